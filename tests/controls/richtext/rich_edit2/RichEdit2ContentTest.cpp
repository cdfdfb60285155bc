// RichEdit2's content: plain text and markup built into font runs, links, images and line
// breaks, inserted at the caret over the selection or appended, the attributes of the markup,
// the character limit, reading back as text and markup, deleting ranges, clearing, and the
// markup that pasted plain text becomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RichEdit2Fixture.h"
#include "orvic/IScrollContent.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextLinkElement.h"
#include "text/richtext/RichTextMarkupWriter.h"
#include "orvic/IImageElements.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Inserts plain text or markup into a RichEdit2 control and checks the elements it is built into,
// one piece of content at a time. MakeEdit makes a new control the current one, and the helpers
// for the interface, core, content and text all work on that one, so a loop that makes a control
// per case starts from empty content. Positions are character indexes. The caret index names the
// character before the caret, and -1 stands for the place before the first.
class RichEdit2ContentTest : public RichEdit2Fixture {};

// Pieces are compared by element kind and text together, so a line feed that ended up inside a run
// would not pass for a break.
const RichEdit2Piece kBreak{kRichTextLineBreak, L"\n"};
RichEdit2Piece RichEdit2Run(const wchar_t* text) { return {kRichTextFontRun, text}; }

// ---- Building ----

TEST_F(RichEdit2ContentTest, PlainTextBecomesRunsAndABreakForEveryLineFeed) {
  struct Case {
    const wchar_t* text;
    std::vector<RichEdit2Piece> pieces;
  };
  // A carriage return vanishes, every line feed is a break of its own, even at the start or end,
  // and a tab becomes a space. "a\r\n\nb" therefore gives two breaks between its runs.
  const Case cases[] = {
      {L"a\r\n\nb", {RichEdit2Run(L"a"), kBreak, kBreak, RichEdit2Run(L"b")}},
      {L"x\n", {RichEdit2Run(L"x"), kBreak}},
      {L"\n", {kBreak}},
      {L"a\tb", {RichEdit2Run(L"a b")}},
  };
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit(), 0);
    Edit()->InsertText(c.text);
    EXPECT_EQ(Pieces(), c.pieces) << c.text;
  }
  // Line feeds break lines in a single-line control too.
  ASSERT_NE(MakeEdit({{L"MultiLine", L"false"}}), 0);
  Edit()->InsertText(L"a\nb");
  EXPECT_EQ(Pieces(), (std::vector<RichEdit2Piece>{RichEdit2Run(L"a"), kBreak, RichEdit2Run(L"b")}));
}

TEST_F(RichEdit2ContentTest, MarkupBreaksLinesOnlyWithItsTagsAndNotInASingleLine) {
  ASSERT_NE(MakeEdit({{L"MultiLine", L"false"}}), 0);
  // The tag makes no break in a single-line control, but it still ends the run: "a" and "b" stay
  // two runs and are not joined.
  Edit()->InsertHtmlString(L"a<br>b");
  EXPECT_EQ(Pieces(), (std::vector<RichEdit2Piece>{RichEdit2Run(L"a"), RichEdit2Run(L"b")}));
  ASSERT_NE(MakeEdit(), 0);
  // A carriage return and line feed written in the markup itself leave no trace. The one break
  // here comes from the tag.
  Edit()->InsertHtmlString(L"<font>a\r\n<br>b\tc</font>");
  EXPECT_EQ(Pieces(), (std::vector<RichEdit2Piece>{RichEdit2Run(L"a"), kBreak, RichEdit2Run(L"b c")}));
}

TEST_F(RichEdit2ContentTest, NullAndEmptyTextsChangeNothingAndLogNothing) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abc"}}), 0);
  // Creation may log lines of its own, so the log is emptied to leave only what the calls below
  // write.
  DefaultSharedServices().DefaultLogger().Clear();
  Edit()->InsertHtmlString(nullptr);
  Edit()->InsertHtmlString(L"");
  Edit()->InsertText(nullptr);
  Edit()->InsertText(L"");
  Edit()->AppendText(nullptr);
  EXPECT_EQ(Edit()->AppendHtmlString(nullptr), 0);
  EXPECT_EQ(Edit()->AppendHtmlString(L""), 0);
  EXPECT_EQ(TextOf(), L"abc");
  // Index 2 is "c", the last character: the caret still stands at the end of the caption.
  EXPECT_EQ(Core()->GetCaretIndex(), 2);
  EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(RichEdit2ContentTest, AnInsertionReplacesTheSelectionAndTheCaretFollowsIt) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abcdef"}}), 0);
  // Both ends of a selection are included, so 2 to 3 covers "cd" and the insertion leaves "ab" and
  // "ef" around it.
  Core()->SelectForTest(2, 3);
  Edit()->InsertText(L"XY");
  EXPECT_EQ(TextOf(), L"abXYef");
  // The last inserted character, "Y", is at index 3.
  EXPECT_EQ(Core()->GetCaretIndex(), 3) << "after the inserted characters";
  // A selection start of -1 means that nothing is selected.
  EXPECT_EQ(Core()->GetSelection().x, -1);
  EXPECT_EQ(Core()->GetCaretElement()->GetColor(), Core()->GetCaretColor()) << "the caret colour restored";
  Edit()->InsertHtmlString(L"<a id=\"1\">L</a>");
  EXPECT_EQ(TextOf(), L"abXYLef");
  // The link is inserted after "Y" and counts as ordinary text, so its one character is at index
  // 4.
  EXPECT_EQ(Core()->GetCaretIndex(), 4);
  // Appending goes to the end whatever the caret.
  Edit()->AppendText(L"1");
  EXPECT_EQ(Edit()->AppendHtmlString(L"2"), 1);
  EXPECT_EQ(TextOf(), L"abXYLef12");
  // Appending moves the caret as well: the text now has nine characters and the caret is after the
  // last, at index 8.
  EXPECT_EQ(Core()->GetCaretIndex(), 8);
}

TEST_F(RichEdit2ContentTest, AFullControlRefusesInsertionsButOneBelowTheLimitIsNotCut) {
  ASSERT_NE(MakeEdit({{L"InputMaxCharacters", L"3"}}), 0);
  Edit()->InsertText(L"ab");
  // The limit is compared with the length before the insertion. Two characters are below 3, so all
  // four new ones go in and the text ends up with 6. From then on every way of adding text is
  // refused.
  Edit()->InsertText(L"cdef");
  EXPECT_EQ(TextOf(), L"abcdef") << "inserted whole";
  Edit()->InsertText(L"g");
  Edit()->AppendHtmlString(L"h");
  Edit()->AppendText(L"i");
  EXPECT_EQ(TextOf(), L"abcdef");
}

TEST_F(RichEdit2ContentTest, ElementsAreCountedByKind) {
  UseRecordedPictures();
  ASSERT_NE(MakeEdit(), 0);
  // Kind 0 counts font runs, 1 links and 2 images. "a" and "b" are two runs because the other
  // elements stand between them.
  Edit()->InsertHtmlString(L"<font>a</font><a id=\"2\">l</a><img src=\"pic.png\"><br>b");
  EXPECT_EQ(Edit()->GetElementCount(0), 2);
  EXPECT_EQ(Edit()->GetElementCount(1), 1);
  EXPECT_EQ(Edit()->GetElementCount(2), 1);
  // The break in the content is not counted under 3, and a kind that isn't known answers 0.
  EXPECT_EQ(Edit()->GetElementCount(3), 0);
  EXPECT_EQ(Edit()->GetElementCount(-1), 0);
}

// ---- Attributes ----

TEST_F(RichEdit2ContentTest, ColoursAreDecimalOrHexadecimalAfterTheirPrefix) {
  struct Case {
    const wchar_t* value;
    std::uint32_t colour;
  };
  // Only a value that starts with 0x or 0X is read as hexadecimal. "ff" without it is read as
  // decimal, has no digit to start with and gives 0.
  const Case cases[] = {{L"0xFF", 0x0000FF}, {L"255", 0x0000FF}, {L"ff", 0}, {L"0XFF", 0xFF}, {L"0x123456", 0x123456}};
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit(), 0);
    Edit()->InsertHtmlString((std::wstring(L"<font color=\"") + c.value + L"\">a</font>").c_str());
    auto* run = First<RichTextFontElement>(kRichTextFontRun);
    ASSERT_NE(run, nullptr) << c.value;
    EXPECT_EQ(run->GetTextColor(), c.colour) << c.value;
  }
  ASSERT_NE(MakeEdit({{L"TextColor", L"RGB:1,2,3"}}), 0);
  Edit()->InsertHtmlString(L"<font>a</font><a c=\"9\" hc=\"0x10\">b</a>");
  // A font tag without a colour takes the control's own text colour.
  EXPECT_EQ(First<RichTextFontElement>(kRichTextFontRun)->GetTextColor(), Core()->GetTextColor()) << "the default";
  auto* link = First<RichTextLinkElement>(kRichTextLink);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetNormalColor(), 9u) << "the short name";
  EXPECT_EQ(link->GetHoverColor(), 0x10u);
}

TEST_F(RichEdit2ContentTest, FontAttributesChangeTheDefaultFontAndHaveNoShortNames) {
  struct Case {
    const wchar_t* attributes;
    LONG height;
    LONG weight;
    BYTE underline;
  };
  // A size of 0 keeps the default height, and any other value is taken with its sign as given, so
  // "18" stays positive. Bold is a switch: a value other than 0 gives 700, whatever its size. "sz"
  // is no known name and changes nothing.
  const Case cases[] = {
      {L"size=\"0\"", -20, 400, 0},   {L"size=\"-30\"", -30, 400, 0}, {L"size=\"18\"", 18, 400, 0},
      {L"sz=\"30\"", -20, 400, 0},    {L"bold=\"0\"", -20, 400, 0},  {L"bold=\"2\"", -20, 700, 0},
      {L"underline=\"1\"", -20, 400, 1},
  };
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit(), 0);
    Edit()->InsertHtmlString((std::wstring(L"<font ") + c.attributes + L">a</font>").c_str());
    auto* run = First<RichTextFontElement>(kRichTextFontRun);
    ASSERT_NE(run, nullptr) << c.attributes;
    EXPECT_EQ(run->GetLogFont().lfHeight, c.height) << c.attributes;
    EXPECT_EQ(run->GetLogFont().lfWeight, c.weight) << c.attributes;
    EXPECT_EQ(run->GetLogFont().lfUnderline, c.underline) << c.attributes;
  }
  // A face of 32 characters or more is cut to the 31 the field holds.
  ASSERT_NE(MakeEdit(), 0);
  const std::wstring face(40, L'F');
  Edit()->InsertHtmlString((L"<font face=\"" + face + L"\">a</font>").c_str());
  EXPECT_EQ(FontFaceText(First<RichTextFontElement>(kRichTextFontRun)->GetLogFont()), face.substr(0, 31));
}

TEST_F(RichEdit2ContentTest, LinksTakeTheirIdsLowBitsAndTheirNamesAndTips) {
  struct Case {
    const wchar_t* markup;
    int id;
  };
  // 4294967297 is 2 to the power of 32 plus 1, so its low 32 bits leave 1. A link without an ID
  // gets -1.
  const Case cases[] = {{L"<a id=\"4294967297\">x</a>", 1}, {L"<a>x</a>", -1}, {L"<a id=\"12\" n=\"nm\" t=\"tp\">x</a>", 12}};
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit(), 0);
    Edit()->InsertHtmlString(c.markup);
    auto* link = First<RichTextLinkElement>(kRichTextLink);
    ASSERT_NE(link, nullptr) << c.markup;
    EXPECT_EQ(link->GetId(), c.id) << c.markup;
  }
  // The loop leaves the control of its last case current, and that is the one with a name and a
  // tip. That case has to stay last for these checks.
  auto* link = First<RichTextLinkElement>(kRichTextLink);
  EXPECT_EQ(link->GetName(), L"nm");
  EXPECT_EQ(link->GetTipText(), L"tp");
}

TEST_F(RichEdit2ContentTest, ImagesTakeTheirAlignmentAndASizeOnlyWithBothLengths) {
  UseRecordedPictures();
  ASSERT_NE(MakeEdit({{L"DefaultElemVAlign", L"top"}}), 0);
  // Pins the default to a value that "center" and "mid" don't give, so the cases show whether an
  // alignment came from the tag or from the control.
  ASSERT_EQ(Core()->GetDefaultVAlign(), 2);
  const std::wstring src = L"pic.png";
  struct Case {
    std::wstring attributes;
    int align;
    int width;
  };
  // Alignments are 0 for center, 1 for mid and 2 for top, and an image without one takes the
  // default. A width given without a height is ignored, which leaves the picture's 10 pixels plus
  // one; with both lengths the given 30 counts.
  const Case cases[] = {
      {L"valign=\"center\"", 0, 11},      {L"", 2, 11}, {L"val=\"mid\"", 1, 11}, {L"valign=\"top\" width=\"30\"", 2, 11},
      {L"w=\"30\" h=\"8\"", 2, 31},
  };
  for (const Case& c : cases) {
    // All the cases share one control, so the image of the case before must go, or First would
    // find that one again.
    Edit()->Clear();
    Edit()->InsertHtmlString((L"<img src=\"" + src + L"\" " + c.attributes + L" id=\"5\">").c_str());
    auto* image = First<RichTextImageElement>(kRichTextImage);
    ASSERT_NE(image, nullptr) << c.attributes;
    EXPECT_EQ(image->GetVertAlign(), c.align) << c.attributes;
    EXPECT_EQ(image->GetWidth(), c.width) << c.attributes << ": the picture's width (10 here, or the given one) and one pixel";
    EXPECT_EQ(image->GetId(), 5);
  }
}

// ---- Reading back, deleting and clearing ----

TEST_F(RichEdit2ContentTest, GetTextClampsSwapsAndCutsToTheBuffer) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abcdef"}}), 0);
  struct Case {
    // The size counts the terminator, and so does the answer. Both ends of the range are included,
    // so 0 to 5 is the whole of "abcdef": six characters and the terminator make 7.
    int size;
    int first;
    int last;
    int answer;
    const wchar_t* text;
  };
  // An end of 100 is brought down to the last character, and a size of 4 then leaves room for
  // three. A range of 3 to 1 is turned round and gives "bcd", and a start of -5 becomes 0.
  const Case cases[] = {
      {0, 0, 5, 1, L""}, {4, 0, 100, 4, L"abc"}, {100, 3, 1, 4, L"bcd"}, {100, -5, 1, 3, L"ab"}, {7, 0, 5, 7, L"abcdef"},
  };
  for (const Case& c : cases) {
    wchar_t buffer[16];
    // Filled with a visible character, so a terminator found in the buffer was written by the
    // call.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(Edit()->GetText(buffer, c.size, c.first, c.last), c.answer) << c.size << "," << c.first << "," << c.last;
    EXPECT_STREQ(buffer, c.text);
  }
  EXPECT_EQ(Edit()->GetText(nullptr, 10, 0, 3), 0);
  Edit()->Clear();
  wchar_t buffer[4] = {L'#', L'#', L'#', L'\0'};
  EXPECT_EQ(Edit()->GetText(buffer, 4, 0, 3), 0);
  EXPECT_EQ(buffer[0], L'#') << "nothing written for an empty content";
}

TEST_F(RichEdit2ContentTest, GetHtmlStringWritesAgainstTheControlsDefaults) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->InsertHtmlString(L"<font color=\"0xff\">red</font>plain<a id=\"3\">go</a>");
  // Without a buffer the call only answers the length, which is then used both to size the buffer
  // and as the size passed in.
  const int length = Edit()->GetHtmlString(nullptr, 0);
  ASSERT_GT(length, 0);
  std::wstring markup(static_cast<std::size_t>(length), L'\0');
  EXPECT_EQ(Edit()->GetHtmlString(markup.data(), length), length);
  const LOGFONTW font = Core()->GetDefaultFont();
  // The defaults hold a pointer to the font, so the local copy must live until GetAllText has
  // returned.
  const RichTextMarkupDefaults defaults{&font, Core()->GetTextColor(), Core()->GetLinkColor(), Core()->GetLinkHoverColor()};
  std::wstring expected(static_cast<std::size_t>(length), L'\0');
  Content()->GetAllText(&defaults, expected.data(), length);
  // The content writes attributes relative to the defaults it is given. Equal buffers show that
  // the control passes its own font and colours.
  EXPECT_EQ(markup, expected);
  EXPECT_NE(markup.find(L"red"), std::wstring::npos);
  // Written back, the markup builds the same text.
  const int made = m_edit;
  ASSERT_NE(MakeEdit(), 0);
  Edit()->InsertHtmlString(markup.c_str());
  const std::wstring again = TextOf();
  m_edit = made;
  EXPECT_EQ(again, TextOf());
}

// A box with a text effect writes "ef" only for the runs drawn in another effect: a run in the
// box's own effect reads back into the same effect without it.
TEST_F(RichEdit2ContentTest, GetHtmlStringWritesAnEffectOnlyWhereItDiffersFromTheBoxs) {
  const Properties border = {{L"TextEffect", L"Border:ff,ff00,2;"}};
  ASSERT_NE(MakeEdit(border), 0);
  // The first run names no effect and so takes the box's border. The second brings a projection of
  // its own, which replaces the border instead of adding to it.
  Edit()->InsertHtmlString(L"<font>plain</font><font ef=\"Projection:ff0000,2,2;\">shadow</font>");
  const int length = Edit()->GetHtmlString(nullptr, 0);
  ASSERT_GT(length, 0);
  std::wstring markup(static_cast<std::size_t>(length), L'\0');
  ASSERT_EQ(Edit()->GetHtmlString(markup.data(), length), length);
  const std::size_t shadow = markup.find(L"shadow");
  ASSERT_NE(shadow, std::wstring::npos);
  const std::size_t plain = markup.find(L"plain");
  ASSERT_LT(plain, shadow);
  // The first and the last match are the same when there is a single one. They would be the same
  // with no match too, but the check that the match lies before "shadow" rules that out.
  EXPECT_EQ(markup.find(L"ef="), markup.rfind(L"ef=")) << "one run writes an effect: " << std::string(markup.begin(), markup.end());
  EXPECT_GT(markup.find(L"ef="), plain) << "not the run in the box's effect";
  EXPECT_LT(markup.find(L"ef="), shadow);

  // Read back into a box of the same effect, each run has the effect it had.
  ASSERT_NE(MakeEdit(border), 0);
  Edit()->InsertHtmlString(markup.c_str());
  std::vector<const RichTextFontElement*> runs;
  for (int i = 0; i < Content()->GetElementCount(); ++i) {
    // Elements of other kinds fail the cast and are left out.
    if (const auto* run = dynamic_cast<const RichTextFontElement*>(Content()->GetElement(i))) runs.push_back(run);
  }
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]->GetEffectRecord().borderOn, 1);
  EXPECT_EQ(runs[0]->GetEffectRecord().borderColor2, 0xFF00u);
  EXPECT_EQ(runs[1]->GetEffectRecord().borderOn, 0);
  EXPECT_EQ(runs[1]->GetEffectRecord().projectionOn, 1);
}

TEST_F(RichEdit2ContentTest, DeleteTextRemovesAClampedRangeAndLeavesTheCaretBeforeIt) {
  ASSERT_NE(MakeEdit({{L"Caption", L"abcd"}}), 0);
  // Three ranges that remove nothing: one with its ends reversed, one that starts past the last
  // character and one that ends before the first. Unlike GetText, a reversed range is not turned
  // round.
  for (auto [first, last] : {std::pair{2, 1}, std::pair{4, 7}, std::pair{-3, -1}}) {
    Edit()->DeleteText(first, last);
    EXPECT_EQ(TextOf(), L"abcd") << first << ".." << last;
  }
  // Both ends are included, so "b" and "c" go and the caret stands after "a", at index 0.
  Edit()->DeleteText(1, 2);
  EXPECT_EQ(TextOf(), L"ad");
  EXPECT_EQ(Core()->GetCaretIndex(), 0);
  // Clamped to the whole text. Nothing is left for the caret to stand after, so its index is -1.
  Edit()->DeleteText(-4, 9);
  EXPECT_EQ(TextOf(), L"");
  EXPECT_EQ(Core()->GetCaretIndex(), -1);
}

TEST_F(RichEdit2ContentTest, ClearEmptiesTheContentAndReportsOffsetZero) {
  ASSERT_NE(MakeEdit({{L"EditMargin", L"3,4"}, {L"Caption", L"a\nb\nc\nd\ne\nf"}}), 0);
  // The handler is set before the scroll, so scrolling may call it too. For this reason only the
  // last call is checked.
  ASSERT_EQ(Control(m_edit)->SetScriptFunction(kHandlerContentOffsetChanged, L"OnOffset"), 1);
  Core()->SetScrollY(40);
  Edit()->Clear();
  EXPECT_EQ(Edit()->GetTextLength(), 0);
  EXPECT_EQ(Core()->GetCaretIndex(), -1);
  // Without an offset the content starts at the margin of 3 and 4.
  EXPECT_EQ(Core()->GetOrigin().x, 3);
  EXPECT_EQ(Core()->GetOrigin().y, 4);
  const auto offsets = Calls("OnOffset");
  ASSERT_FALSE(offsets.empty());
  EXPECT_EQ(Ints(offsets.back()), (std::vector<std::int64_t>{m_edit, 0, 0}));
}

TEST_F(RichEdit2ContentTest, DeleteTextTakesARangeInsideALinkLikeAnyOther) {
  ASSERT_NE(MakeEdit(), 0);
  Edit()->InsertHtmlString(L"ab<a id=\"1\">link</a>cd");
  // The link covers indexes 2 to 5, so 3 to 4 takes "in" out of its middle and leaves "lk" on both
  // sides of the cut.
  Edit()->DeleteText(3, 4);
  EXPECT_EQ(TextOf(), L"ablkcd") << "a range inside a link goes like any other";
}

// ---- Pasted plain text ----

TEST_F(RichEdit2ContentTest, PlainTextBecomesMarkupForPasting) {
  struct Case {
    const wchar_t* multiLine;
    const wchar_t* text;
    const wchar_t* markup;
  };
  // A multi-line control puts the text into one font tag and turns each line feed into a break,
  // even the last. A single-line control skips leading line feeds, takes the text up to the next
  // one and drops the rest, so "\n\nxy\nz" gives "xy", and it adds no tag.
  const Case cases[] = {
      {L"1", L"a\nb", L"<font>a<br>b</font>"},
      {L"1", L"a\n", L"<font>a<br></font>"},
      {L"1", L"abc", L"<font>abc</font>"},
      {L"false", L"a\nb", L"a"},
      {L"false", L"\n\nxy\nz", L"xy"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit({{L"MultiLine", c.multiLine}}), 0);
    EXPECT_EQ(Core()->PlainTextToMarkup(c.text), c.markup) << c.text;
  }
}

}  // namespace
}  // namespace OrvicTest
