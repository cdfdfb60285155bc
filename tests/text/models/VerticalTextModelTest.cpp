// The vertical text model: the character limit, cutting into columns, wrapping by a column
// height, the extent, and the fixed answers of the operations it does not perform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditTextModelFixture.h"
#include "orvic/ITextModel.h"
#include "support/FixedAdvanceFont.h"
#include "support/TestServices.h"
#include "text/models/VerticalTextModel.h"

namespace {

using OrvicTest::FixedAdvanceFont;

// Checks the model that sets text in columns: it cuts stored text at line breaks, splits long
// columns by a height limit, measures the result, and answers editing calls with fixed values.
// SetText, SetWrap and a real change of SetMultiLine process the text; characters removed there
// are gone from the stored text for good. SetSpacing and SetMaxChars take effect only at the next
// such step, and SetFont measures without cutting. The extent is the number of columns times this
// width, by the height of the tallest column.
constexpr int kColumnWidth = 20;   // the font's width of an ideograph
constexpr int kCharHeight = 12;

// The model comes from the product module's entry and is given back by Release. TearDown runs
// before the members are destroyed, so m_font outlives the model that points to it.
class VerticalTextModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(OrvicTest::EnsureSharedServices(), nullptr);
    ASSERT_NE(OrvicTest::ProductModuleEntries::Get().createComponent, nullptr);
    m_component = OrvicTest::ProductModuleEntries::Get().createComponent(kVerticalTextModelId, 0);
    ASSERT_NE(m_component, nullptr);
    m_model = dynamic_cast<Orvic::VerticalTextModel*>(m_component);
    ASSERT_NE(m_model, nullptr);
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp stopped at a failed assertion, so there may be
    // nothing to release.
    if (m_component != nullptr) m_component->Release(0);
  }

  // Multi-line, wrapping at the limit, with the font.
  void Columns(int wrapLimit) {
    m_model->SetMultiLine(TRUE);
    m_model->SetFont(&m_font);
    m_model->SetWrap(TRUE, wrapLimit);
  }
  std::vector<std::wstring> Lines() {
    std::vector<std::wstring> lines;
    for (int i = 0; i < m_model->GetLineCount(); ++i) lines.emplace_back(m_model->GetLineText(i, nullptr, nullptr));
    return lines;
  }
  std::vector<int> LineLengths() {
    std::vector<int> lengths;
    for (int i = 0; i < m_model->GetLineCount(); ++i) lengths.push_back(m_model->GetLineLength(i));
    return lengths;
  }
  std::wstring Text() { return m_model->GetText(); }
  SIZE Extent() {
    SIZE size{-7, -7};
    EXPECT_EQ(m_model->GetTextExtent(&size), &size);
    return size;
  }

  // ASCII characters are 10 wide in this font, yet a column made of them still counts 20 wide, as
  // an ideograph.
  FixedAdvanceFont m_font{10, kColumnWidth, kCharHeight};
  IComponent* m_component = nullptr;
  Orvic::VerticalTextModel* m_model = nullptr;
};

TEST_F(VerticalTextModelTest, IsComponentOfKindSixteen) {
  EXPECT_EQ(m_component->GetComponentId(), kVerticalTextModelId);
  EXPECT_EQ(m_model->GetModelKind(), 16);
  EXPECT_EQ(m_model->GetSpacing(), 0);
  m_model->SetSpacing(4);
  EXPECT_EQ(m_model->GetSpacing(), 4);
  EXPECT_EQ(Text(), L"");
  // No text has been processed yet, so there are no lines; setting an empty text on a single-line
  // model makes one.
  EXPECT_EQ(m_model->GetLineCount(), 0);
}

TEST_F(VerticalTextModelTest, CharacterLimitCountsWideCharactersDouble) {
  struct Case {
    int maxChars;
    const wchar_t* text;
    const wchar_t* kept;
  };
  // In the first case a and the ideograph use up 1 + 2 = 3, and b no longer fits. A character that
  // would pass the limit is left out whole, so U+0127 gives an empty text for a limit of 1, and a
  // limit of 0 keeps nothing.
  const Case cases[] = {
      {3, L"a\x4E2D" L"b", L"a\x4E2D"},
      {2, L"\x0126\x0126x", L"\x0126\x0126"},  // below U+0127: one each
      {2, L"\x0127x", L"\x0127"},              // from U+0127 up: two
      {1, L"\x0127", L""},
      {0, L"abc", L""},
      {-1, L"a\x4E2D\x4E2D\x4E2D", L"a\x4E2D\x4E2D\x4E2D"},  // negative: no limit
      {-9, L"abc", L"abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxChars);
    m_model->SetMaxChars(c.maxChars);
    m_model->SetText(c.text);
    EXPECT_EQ(Text(), c.kept);
  }
}

TEST_F(VerticalTextModelTest, MultiLineCutsAtBreaks) {
  struct Case {
    const wchar_t* text;
    const wchar_t* stored;
    std::vector<std::wstring> lines;
  };
  // A carriage return before further text is stored as a line feed, with or without one following
  // it. A break opens a line even when nothing comes after it, so two breaks make three empty
  // lines, but an empty text makes none.
  const Case cases[] = {
      {L"a\r\nb", L"a\nb", {L"a", L"b"}},
      {L"a\rb", L"a\nb", {L"a", L"b"}},
      {L"a\nb", L"a\nb", {L"a", L"b"}},
      {L"a\n", L"a\n", {L"a", L""}},
      {L"a\r", L"a\r", {L"a", L""}},  // a final CR is kept and still ends the line
      {L"\n\n", L"\n\n", {L"", L"", L""}},
      {L"", L"", {}},
  };
  m_model->SetMultiLine(TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    m_model->SetText(c.text);
    EXPECT_EQ(Text(), c.stored);
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(VerticalTextModelTest, SingleLineDropsBreaksAndKeepsOneLine) {
  struct Case {
    const wchar_t* text;
    const wchar_t* stored;
  };
  // The breaks disappear from the stored text too, and an empty text still counts as one empty
  // line, unlike in multi-line mode.
  for (const Case c : {Case{L"a\nb", L"ab"}, Case{L"a\r\nb\r", L"ab"}, Case{L"", L""}}) {
    m_model->SetText(c.text);
    EXPECT_EQ(Text(), c.stored);
    EXPECT_EQ(Lines(), std::vector<std::wstring>{c.stored});
  }
}

TEST_F(VerticalTextModelTest, WrapsLongColumnsByTheHeightLimit) {
  Columns(30);  // 12 px a character: two fit
  m_model->SetText(L"abcde");
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"ab", L"cd", L"e"}));
  // The extent is three columns of 20 by the tallest column, two characters of 12, and not the
  // limit of 30.
  EXPECT_EQ(Extent().cx, 3 * kColumnWidth);
  EXPECT_EQ(Extent().cy, 24);
  EXPECT_EQ(Text(), L"abcde");  // wrapping leaves the stored text alone
}

TEST_F(VerticalTextModelTest, SpacingStandsBetweenCharactersOfAColumn) {
  m_model->SetMultiLine(TRUE);
  m_model->SetFont(&m_font);
  m_model->SetText(L"abcd\nxy");
  m_model->SetSpacing(3);
  // With the spacing this column would be 4 * 15 - 3 = 57 high, but the spacing was set after the
  // text had been measured.
  EXPECT_EQ(Extent().cy, 12 * 4) << "the spacing counts from the next processing on";
  m_model->SetWrap(TRUE, 31);  // 15 px a character: two fit
  EXPECT_EQ(LineLengths(), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(Extent().cx, 3 * kColumnWidth);
  // The last character of a column has no spacing after it: 2 * 15 - 3 = 27.
  EXPECT_EQ(Extent().cy, 15 * 2 - 3);
}

TEST_F(VerticalTextModelTest, WrapAndMultiLineProcessTheStoredTextAgain) {
  m_model->SetMultiLine(TRUE);
  m_model->SetFont(&m_font);
  m_model->SetText(L"abcd\r\nef");
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"abcd", L"ef"}));
  // A column of exactly 24 is allowed, so two characters of 12 still fit.
  m_model->SetWrap(TRUE, 24);
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"ab", L"cd", L"ef"}));
  m_model->SetMultiLine(FALSE);
  EXPECT_EQ(Text(), L"abcdef");
  // Single-line mode ignores the wrap limit of 24 but does not clear it, so the columns return
  // once multi-line is set again.
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"abcdef"});
  EXPECT_EQ(Extent().cy, 12 * 6);
  m_model->SetMultiLine(TRUE);  // the removed break stays removed
  EXPECT_EQ(Text(), L"abcdef");
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"ab", L"cd", L"ef"}));
}

TEST_F(VerticalTextModelTest, TheLimitAppliesAtTheNextProcessingOnly) {
  m_model->SetMultiLine(TRUE);
  m_model->SetText(L"abcdef");
  m_model->SetMaxChars(2);
  EXPECT_EQ(Text(), L"abcdef");
  m_model->SetMultiLine(TRUE);  // the current value: nothing is processed
  EXPECT_EQ(Text(), L"abcdef");
  // Switching the wrap off processes the text as well, and only now does the limit of 2 cut the
  // stored text itself.
  m_model->SetWrap(FALSE, 0);
  EXPECT_EQ(Text(), L"ab");
  EXPECT_EQ(Lines(), std::vector<std::wstring>{L"ab"});
}

TEST_F(VerticalTextModelTest, SetFontMeasuresWithoutCuttingAgain) {
  m_model->SetMultiLine(TRUE);
  m_model->SetWrap(TRUE, 24);
  m_model->SetText(L"abcdef\nx");  // no font: nothing wrapped, nothing measured
  EXPECT_EQ(LineLengths(), (std::vector<int>{6, 1}));
  EXPECT_EQ(Extent().cx, 0);
  EXPECT_EQ(Extent().cy, 0);
  m_model->SetFont(&m_font);
  EXPECT_EQ(m_model->GetFont(), &m_font);
  // The six characters stay in one column although 24 has room for two, because a new font only
  // measures the existing lines. The next SetText or SetWrap would cut them.
  EXPECT_EQ(LineLengths(), (std::vector<int>{6, 1}));
  EXPECT_EQ(Extent().cx, 2 * kColumnWidth);
  EXPECT_EQ(Extent().cy, 12 * 6);
}

TEST_F(VerticalTextModelTest, NullTextAndNullFontChangeNothing) {
  m_model->SetMultiLine(TRUE);
  m_model->SetFont(&m_font);
  m_model->SetText(L"ab\ncd");
  m_model->SetText(nullptr);
  m_model->SetFont(nullptr);
  EXPECT_EQ(Text(), L"ab\ncd");
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"ab", L"cd"}));
  EXPECT_EQ(m_model->GetFont(), &m_font);
  EXPECT_EQ(Extent().cx, 2 * kColumnWidth);
  EXPECT_EQ(Extent().cy, 24);
}

TEST_F(VerticalTextModelTest, LineQueriesOutsideTheLinesAnswerNothing) {
  m_model->SetMultiLine(TRUE);
  m_model->SetText(L"ab\ncde");
  // With two lines, only 0 and 1 are valid; a negative index, the first one behind the lines and a
  // far one are turned away alike.
  for (const int line : {-1, 2, 100}) {
    int start = 5;
    int end = 5;
    EXPECT_EQ(m_model->GetLineText(line, &start, &end), nullptr) << line;
    EXPECT_EQ(m_model->GetLineLength(line), 0) << line;
  }
  int start = 5;
  int end = 5;
  EXPECT_EQ(std::wstring(m_model->GetLineText(1, &start, &end)), L"cde");
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
  EXPECT_EQ(m_model->GetLineLength(1), 3);
}

TEST_F(VerticalTextModelTest, ReturnedTextStaysUntilTheNextTextQuery) {
  m_model->SetMultiLine(TRUE);
  m_model->SetText(L"first\nsecond");
  // The pointer shows text held by the model: line counts and lengths leave it intact, but the
  // next GetText or GetLineText may replace it, so a caller that needs it longer has to copy it.
  const wchar_t* whole = m_model->GetText();
  m_model->GetLineCount();
  m_model->GetLineLength(1);
  EXPECT_EQ(std::wstring(whole), L"first\nsecond");
  const wchar_t* line = m_model->GetLineText(1, nullptr, nullptr);
  EXPECT_EQ(std::wstring(line), L"second");
  EXPECT_EQ(std::wstring(m_model->GetText()), L"first\nsecond");
}

TEST_F(VerticalTextModelTest, LineHeightAndMaxLines) {
  EXPECT_EQ(m_model->GetLineHeight(), 0);
  m_model->SetFont(&m_font);
  // The line height is the height of one character, and it is 0 while no font is set.
  EXPECT_EQ(m_model->GetLineHeight(), kCharHeight);
  struct Case {
    int given;
    int stored;
  };
  // Negative values are folded to -1, while 0 is kept as it is.
  for (const Case c : {Case{-5, -1}, Case{-1, -1}, Case{0, 0}, Case{7, 7}}) {
    m_model->SetMaxLines(c.given);
    EXPECT_EQ(m_model->GetMaxLines(), c.stored) << c.given;
  }
}

TEST_F(VerticalTextModelTest, EditingAndHitTestingAnswerFixedPositions) {
  m_model->SetMultiLine(TRUE);
  m_model->SetFont(&m_font);
  m_model->SetText(L"ab\ncd");
  const TextPosition given{1, 1};
  const TextPosition origin{0, 0};
  // This differs from zero, so a caret that was set to 0, 0 can be told from one that was not
  // written.
  const POINT untouched{-3, -3};
  const POINT zero{0, 0};
  using Op = TextPosition* (*)(IVerticalTextModel&, TextPosition*, POINT*);
  struct Case {
    const char* name;
    Op op;
    TextPosition position;
    POINT caret;
  };
  // Three positions can come back: the one given, the origin, and no position. Apart from that, a
  // call either sets the caret to 0, 0 or leaves it alone; DeleteBackward and DeleteForward differ
  // in both respects.
  const Case cases[] = {
      {"PositionFromPoint", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.PositionFromPoint(o, POINT{30, 40}, p); }, origin, zero},
      {"MoveLeft", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.MoveLeft(o, TextPosition{1, 1}, p); }, given, zero},
      {"MoveRight", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.MoveRight(o, TextPosition{1, 1}, p); }, given, zero},
      {"MoveUp", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.MoveUp(o, TextPosition{1, 1}, p); }, given, zero},
      {"MoveDown", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.MoveDown(o, TextPosition{1, 1}, p); }, given, zero},
      {"InsertWideChar", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.InsertWideChar(o, TextPosition{1, 1}, p, L'x'); }, given, untouched},
      {"InsertInputChar", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.InsertInputChar(o, TextPosition{1, 1}, p, L'x'); }, given, untouched},
      {"DeleteBackward", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.DeleteBackward(o, TextPosition{1, 1}, p); }, kNoTextPosition, zero},
      {"DeleteForward", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.DeleteForward(o, TextPosition{1, 1}, p); }, given, untouched},
      {"DeleteSelection", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.DeleteSelection(o, p); }, kNoTextPosition, untouched},
      {"InsertText", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.InsertText(o, TextPosition{1, 1}, p, L"xyz"); }, given, untouched},
      {"MoveLineEnd", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.MoveLineEnd(o, TextPosition{1, 1}, p); }, origin, untouched},
      {"MoveTextEnd", [](IVerticalTextModel& m, TextPosition* o, POINT* p) { return m.MoveTextEnd(o, p); }, kNoTextPosition, untouched},
      {"IndexToPosition", [](IVerticalTextModel& m, TextPosition* o, POINT*) { return m.IndexToPosition(o, 4); }, origin, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextPosition out{9, 9};
    POINT caret = untouched;
    EXPECT_EQ(c.op(*m_model, &out, &caret), &out);
    EXPECT_EQ(out, c.position);
    EXPECT_EQ(caret.x, c.caret.x);
    EXPECT_EQ(caret.y, c.caret.y);
    // Both outputs may be null, and the call then returns null instead of writing.
    EXPECT_EQ(c.op(*m_model, nullptr, nullptr), nullptr);
  }
  EXPECT_EQ(m_model->PositionToIndex(given), 0);
  wchar_t buffer[kSelectedTextChars] = L"kept";
  EXPECT_EQ(m_model->GetSelectedText(buffer), buffer);
  EXPECT_EQ(std::wstring(buffer), L"kept");

  // The setters of editing options change nothing that can be seen.
  POINT point = untouched;
  m_model->PointFromPosition(given, &point);
  m_model->SetSelection(origin, kNoTextPosition);
  m_model->SetNumberOnly(TRUE);
  m_model->SetPassword(TRUE);
  m_model->SetWrapMode(1);
  m_model->SetLineSpacing(9);
  EXPECT_EQ(point.x, untouched.x);
  // The calls in the table ran on this same model, so the unchanged text and lines also show that
  // none of them edits.
  EXPECT_EQ(Text(), L"ab\ncd");
  EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"ab", L"cd"}));
  EXPECT_EQ(Extent().cx, 2 * kColumnWidth);
  EXPECT_EQ(Extent().cy, 24);
}

TEST_F(VerticalTextModelTest, StepsThatCannotFillAColumnWrapNothing) {
  struct Case {
    int charHeight;
    int spacing;
    int wrapLimit;
  };
  // A step is the character height plus the spacing, here 0, -8 or 12. It has to be positive in
  // itself: dividing -30 by -8 would come out as 3 and cut the text where nothing should be cut.
  const Case cases[] = {
      {12, -12, 30},  // step 0
      {12, -20, -30},  // negative step
      {12, 0, 11},     // not one character fits
      {12, 0, 0},
      {12, 0, -40},
      {0, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.charHeight << " " << c.spacing << " " << c.wrapLimit);
    FixedAdvanceFont font(10, kColumnWidth, c.charHeight);
    m_model->SetMultiLine(TRUE);
    // The font lives for one round only, so the new one has to be set before SetWrap and SetText
    // process the text with it.
    m_model->SetFont(&font);
    m_model->SetSpacing(c.spacing);
    m_model->SetWrap(TRUE, c.wrapLimit);
    m_model->SetText(L"abcdef");
    EXPECT_EQ(LineLengths(), std::vector<int>{6});
    // With a spacing of -20, six characters would come to 6 * 12 - 5 * 20 = -28, so the height has
    // to be kept from going negative.
    EXPECT_GE(Extent().cy, 0);
  }
}

TEST_F(VerticalTextModelTest, ALongCaptionIsCutIntoColumnsWithoutOverflow) {
  Columns(30);
  const std::wstring caption(10000, L'\x4E2D');
  m_model->SetText(caption.c_str());
  // Two characters fit into 30, so 10000 of them make 5000 columns and a width of 100000, more
  // than 16 bits can hold.
  ASSERT_EQ(m_model->GetLineCount(), 5000);
  EXPECT_EQ(Extent().cx, 5000 * kColumnWidth);
  EXPECT_EQ(Extent().cy, 24);
  m_model->SetWrap(FALSE, 30);
  EXPECT_EQ(m_model->GetLineCount(), 1);
  EXPECT_EQ(Extent().cx, kColumnWidth);
  EXPECT_EQ(Extent().cy, 12 * 10000);
}

}  // namespace
