// The rich line element: its properties, appending text, links, images and line breaks by
// character and by word, selection and its text, flat indexes, hit testing, text ranges,
// links, removing top lines and alignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IDialog.h"
#include "runtime/memory/CPropertySet.h"
#include "text/richtext/CRichLineElement.h"
#include "text/richtext/RichLineFixture.h"

namespace OrvicTest {
namespace {

using namespace Orvic;
using Texts = std::vector<std::wstring>;

class RichLineElementTest : public RichLineTest {};

// ---------------------------------------------------------------------------------------
// Fresh element and properties
// ---------------------------------------------------------------------------------------

TEST_F(RichLineElementTest, AFreshElementHasOneEmptyLineAsHighAsItsMargins) {
  CRichLineElement* element = NewLines();
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->GetLineCount(), 1);
  EXPECT_EQ(element->GetLine(0).GetItemCount(), 0);
  EXPECT_EQ(element->GetHeight(), 0);
  EXPECT_EQ(element->GetWidth(), 0);
  EXPECT_EQ(element->GetMaxWidth(), 4096);
  EXPECT_EQ(element->GetLineSpacing(), 1);
  EXPECT_EQ(element->GetAlpha(), 255);
  EXPECT_TRUE(element->ShowsClippedLines());
  EXPECT_EQ(element->GetTextLength(), 0);
  EXPECT_EQ(element->HitTest(1, 1), 0) << "the element never takes the mouse";

  CPropertySet set;
  // The order is left, top, right, bottom, so the height of the empty element is 2 + 4 = 6.
  set.SetString(kRichLineMarginId, L"1,2,3,4");
  element->LoadFromPropertySet(&set);
  EXPECT_EQ(element->GetHeight(), 6) << "top + bottom margin";
  // The argument is a number of lines from the top: the top margin plus one empty line of height
  // 0.
  EXPECT_EQ(element->GetLinesHeight(1), 2);
  EXPECT_EQ(element->GetLinesHeight(2), 2) << "past the lines: the top margin";
  EXPECT_EQ(element->GetLinesHeight(-1), 2);
}

TEST_F(RichLineElementTest, ReadsItsPropertiesAndTakesWordBreakOutOfTheSet) {
  CRichLineElement* element = NewLines();
  CPropertySet set;
  set.SetInt(kPropWordBreak, 1);
  set.SetInt(kRichLineShowClipContentId, 0);
  set.SetInt(kPropDialogMaxWidth, 300);
  set.SetInt(kPropHeight, 80);
  set.SetInt(kPropLineSpacing, 4);
  set.SetInt(kRichLineChangeIndentId, 2);
  set.SetString(kRichLineMarginId, L"5,6");
  set.SetByte(kPropAlpha, 90);
  EXPECT_EQ(element->LoadFromPropertySet(&set), 1);
  EXPECT_TRUE(element->IsWordBreak());
  // Loading removes the word break entry, so a set that is reused no longer carries it.
  EXPECT_EQ(set.HasInt(kPropWordBreak), 0);
  EXPECT_FALSE(element->ShowsClippedLines());
  EXPECT_EQ(element->GetMaxWidth(), 300);
  EXPECT_EQ(element->GetLine(0).GetMaxWidth(), 300) << "the current line takes the width";
  EXPECT_EQ(element->GetFixedHeight(), 80);
  EXPECT_EQ(element->GetLineSpacing(), 4);
  EXPECT_EQ(element->GetIndent(), 2);
  const std::int32_t* margins = element->GetMargins();
  EXPECT_EQ(margins[0], 5);
  EXPECT_EQ(margins[1], 6);
  EXPECT_EQ(margins[2] + margins[3], 0) << "missing margins are 0";
  // The alpha property sets the text alpha; GetAlpha keeps reporting 255.
  EXPECT_EQ(element->GetTextAlpha(), 90);
  EXPECT_EQ(element->GetAlpha(), 255);
  // The left margin is taken when a line is started, so the new value 5 first shows on the line
  // after the break. The maximum width, in contrast, reaches the current line at once.
  EXPECT_EQ(element->GetLine(0).GetUsedWidth(), 0) << "the existing line keeps the margins it was started with";
  Break(element);
  EXPECT_EQ(element->GetLine(1).GetUsedWidth(), 5);
  EXPECT_EQ(element->GetLine(1).GetMaxWidth(), 300);

  // Values below 1 are raised to 1; the earlier spacing of 4 is not kept.
  for (const int spacing : {0, -3}) {
    CPropertySet low;
    low.SetInt(kPropLineSpacing, spacing);
    element->LoadFromPropertySet(&low);
    EXPECT_EQ(element->GetLineSpacing(), 1) << spacing;
  }
  EXPECT_EQ(element->LoadFromPropertySet(nullptr), 0);
}

// ---------------------------------------------------------------------------------------
// Appending
// ---------------------------------------------------------------------------------------

TEST_F(RichLineElementTest, ACharacterReachingTheWidthStartsAContinuedLineWithTheIndent) {
  CRichLineElement* element = NewLines(100, 0, 2);
  // The ninth letter ends at 90. The tenth would end at exactly 100, and reaching the width
  // already counts as not fitting, so "j" moves on to a new line behind two indent spaces.
  Text(element, L"abcdefghijkl", 0x123456);
  ASSERT_EQ(element->GetLineCount(), 2);
  EXPECT_EQ(LineTexts(element), (Texts{L"abcdefghi", L"  jkl"}));
  EXPECT_EQ(element->GetLine(0).IsWrapped(), 1);
  EXPECT_EQ(element->GetLine(1).IsWrapped(), 0);
  const auto* space = static_cast<const TextCharItem*>(element->GetItem({1, 1}));
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->character, L' ');
  EXPECT_EQ(space->color, 0u);
  EXPECT_EQ(space->right - space->left, 10);
  const auto* j = static_cast<const TextCharItem*>(element->GetItem({1, 2}));
  EXPECT_EQ(space->font, j->font) << "the indent is in the font of the character placed";
  EXPECT_EQ(j->color, 0x123456u);
  EXPECT_EQ(j->left, 20);
  // Indent spaces are real items: 9 on the first line and 2 + 3 on the second, and they count in
  // the text length as well.
  EXPECT_EQ(element->GetItemCount(), 14);
  EXPECT_EQ(element->GetTextLength(), 14);
}

TEST_F(RichLineElementTest, ItemsAreMeasuredAsPrefixWidthsAndAnItemNoLineTakesIsDropped) {
  CRichLineElement* element = NewLines(100);
  Text(element, L"a\u4E2Db");
  // Each item starts where the previous one ends; the ideograph is 20 wide, so "b" starts at 30.
  const int lefts[] = {0, 10, 30};
  const int rights[] = {10, 30, 40};
  for (int i = 0; i < 3; ++i) {
    const TextLineItem* item = element->GetItem({0, i});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->left, lefts[i]) << i;
    EXPECT_EQ(item->right, rights[i]) << i;
    EXPECT_EQ(item->bottom - item->top, 25) << i;
  }

  // At a width of 15 the 20 wide ideograph fits neither the first line nor the fresh one started
  // for it. The character is dropped but the fresh line stays, giving two lines and no items.
  CRichLineElement* narrow = NewLines(15);
  Text(narrow, L"\u4E2D");
  EXPECT_EQ(narrow->GetLineCount(), 2);
  EXPECT_EQ(narrow->GetItemCount(), 0);
  Text(narrow, nullptr);
  EXPECT_EQ(narrow->GetItemCount(), 0);
}

TEST_F(RichLineElementTest, EveryLinkCallUsesANewKeyAndItsItemsKeepValueKeyAndHoverColour) {
  CRichLineElement* element = NewLines(100);
  EXPECT_EQ(element->AppendLink(L"go", nullptr, 0x10, 0x20, 77, kAtEnd), 1);
  // An empty link adds nothing and returns 0, yet it still uses up key 2, so the next link gets 3.
  EXPECT_EQ(element->AppendLink(L"", nullptr, 0x10, 0x20, 78, kAtEnd), 0);
  EXPECT_EQ(element->AppendLinkOneColour(L"x", nullptr, 0x30, 79, kAtEnd), 3);
  const auto* link = static_cast<const TextLinkCharItem*>(element->GetItem({0, 1}));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->kind, kTextItemLinkChar);
  EXPECT_EQ(link->character, L'o');
  EXPECT_EQ(link->color, 0x10u);
  EXPECT_EQ(link->value, 77u);
  EXPECT_EQ(link->linkNumber, 1u);
  EXPECT_EQ(link->value2, 0x20u);
  const auto* single = static_cast<const TextLinkCharItem*>(element->GetItem({0, 2}));
  EXPECT_EQ(single->linkNumber, 3u);
  EXPECT_EQ(single->value2, 0x30u) << "one colour: hover colour = colour";
}

// ---------------------------------------------------------------------------------------
// Word break
// ---------------------------------------------------------------------------------------

TEST_F(RichLineElementTest, WordBreakBreaksAtIdeographsSpacesOrTheWidthAndDropsBlanksAtTheBreak) {
  struct Case {
    const wchar_t* text;
    Texts lines;
  };
  // Ideographs allow a break on either side, so "cdefgh" moves down whole in the second case. With
  // no break point the word is cut at the width, as in the third. "hello " keeps its blank because
  // the blank still fits, while blanks that would reach the width are dropped, a tab among them.
  const Case cases[] = {
      {L"\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587", {L"\u4E2D\u6587\u4E2D\u6587", L"\u4E2D\u6587"}},
      {L"ab\u4E2D\u6587cdefgh", {L"ab\u4E2D\u6587", L"cdefgh"}},
      {L"abcdefghijklmno", {L"abcdefghi", L"jklmno"}},
      {L"hello world again", {L"hello ", L"world ", L"again"}},
      {L"abcdefghi jkl", {L"abcdefghi", L"jkl"}},
      {L"abcdefghi \t jkl", {L"abcdefghi", L"jkl"}},
  };
  for (const Case& c : cases) {
    CRichLineElement* element = NewLines(100, 1);
    Text(element, c.text);
    EXPECT_EQ(LineTexts(element), c.lines) << std::wstring(c.text).size();
    EXPECT_EQ(element->GetLine(0).IsWrapped(), 1);
  }
}

TEST_F(RichLineElementTest, WordBreakContinuesTheLineAndDiscardsWhatNoFreshLineTakes) {
  CRichLineElement* element = NewLines(100, 1, 1);
  // The second append carries on the open line: "abc defgh" is 90 wide, the blank that would reach
  // 100 is dropped, and "ijk" starts a new line after one indent space.
  Text(element, L"abc ");
  Text(element, L"defgh ijk");
  EXPECT_EQ(LineTexts(element), (Texts{L"abc defgh", L" ijk"})) << "the indent starts the new line";

  CRichLineElement* narrow = NewLines(15, 1);
  // One fresh line is tried, then the leftover text is discarded, so two characters that are too
  // wide still leave two lines, not three.
  Text(narrow, L"\u4E2D\u4E2D");
  EXPECT_EQ(narrow->GetLineCount(), 2);
  EXPECT_EQ(narrow->GetItemCount(), 0);
}

// ---------------------------------------------------------------------------------------
// Images and line breaks
// ---------------------------------------------------------------------------------------

TEST_F(RichLineElementTest, ARefusedImageMovesToASoftLineInElementCoordinates) {
  CRichLineElement* element = NewLines(100);
  CPropertySet set;
  set.SetString(kRichLineMarginId, L"0,3");
  element->LoadFromPropertySet(&set);
  Text(element, L"abcdefgh");
  // The text takes 80 and the image 30, which passes 100, so the image goes to a new line and the
  // first line is marked as wrapped, not as a hard end.
  RichLineImageItem& image = NewImage(30, 20);
  EXPECT_EQ(element->AppendObject(&image, kAtEnd), 1);
  ASSERT_EQ(element->GetLineCount(), 2);
  EXPECT_EQ(element->GetLine(0).IsWrapped(), 1);
  EXPECT_EQ(element->GetItem({1, 0}), &image);
  EXPECT_EQ(image.left, 0);
  EXPECT_EQ(image.right, 30);
  EXPECT_EQ(image.top, 3 + 25 + 1) << "top margin + line 0 + spacing";
  EXPECT_EQ(image.bottom, 3 + 25 + 1 + 20);
  EXPECT_EQ(element->GetLinesHeight(2), 3 + 25 + 1 + 20);
  EXPECT_EQ(element->GetTextLength(), 8) << "images add no characters";

  // Wider than a whole line, so a fresh line can't take it either and the append reports 0.
  RichLineImageItem& huge = NewImage(200, 5);
  EXPECT_EQ(element->AppendObject(&huge, kAtEnd), 0);
  TextCharItem other;
  other.kind = kTextItemChar;
  // Counted after the oversized image, so that the check below covers just the wrong item kind and
  // the null pointer, both of which must leave the lines alone.
  const int lines = element->GetLineCount();
  EXPECT_EQ(element->AppendObject(&other, kAtEnd), 0);
  EXPECT_EQ(element->AppendObject(nullptr, kAtEnd), 0);
  EXPECT_EQ(element->GetLineCount(), lines);
}

TEST_F(RichLineElementTest, ALineBreakStartsAHardLineAndIsNotKept) {
  CRichLineElement* element = NewLines(100);
  Text(element, L"ab");
  Break(element);
  Text(element, L"c");
  ASSERT_EQ(element->GetLineCount(), 2);
  EXPECT_EQ(element->GetLine(0).IsWrapped(), 0);
  // Just a, b and c are counted: the break ends the line but adds no item.
  EXPECT_EQ(element->GetItemCount(), 3);
  // The spacing goes between the lines and is not added after the last one.
  EXPECT_EQ(element->GetHeight(), 25 + 1 + 25);
}

// ---------------------------------------------------------------------------------------
// Selection and flat indexes
// ---------------------------------------------------------------------------------------

// "abc" ending hard, then "defghijklmnop" wrapped after 9 characters.
class RichLineSelectionTest : public RichLineTest {
 protected:
  // The base SetUp runs first because NewLines depends on the fixture it prepares. The layout is
  // asserted here since the positions and indexes in the tests rely on lines of 3, 9 and 4
  // characters.
  void SetUp() override {
    RichLineTest::SetUp();
    m_element = NewLines(100);
    Text(m_element, L"abc");
    Break(m_element);
    Text(m_element, L"defghijklmnop");
    ASSERT_EQ(LineTexts(m_element), (Texts{L"abc", L"defghijkl", L"mnop"}));
  }
  CRichLineElement* m_element = nullptr;
};

TEST_F(RichLineSelectionTest, SelectingEverythingPutsANewLineOnlyAtHardEnds) {
  // An end of {-1, -1} means the end of the text when the start is a real position; with both at
  // {-1, -1} nothing is selected.
  m_element->SetSelection({0, 0}, {-1, -1});
  EXPECT_EQ(SelectedText(m_element), L"abc\ndefghijklmnop");
  int start = 0;
  int end = 0;
  m_element->GetSelectionIndexes(&start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 17) << "one extra index at the hard end";
  EXPECT_EQ(m_element->PositionToIndex({2, 4}), 17);
  EXPECT_EQ(m_element->PositionToIndex({1, 0}), 4);
  EXPECT_EQ(m_element->PositionToIndex({2, 0}), 13);
}

TEST_F(RichLineSelectionTest, EitherOrderSelectsTheSameAndAllMinusOneSelectsNothing) {
  // The positions are put in order before use and the later one is exclusive: column 2 of the last
  // line selects "mn" there.
  m_element->SetSelection({2, 2}, {0, 1});
  EXPECT_EQ(SelectedText(m_element), L"bc\ndefghijklmn");
  m_element->SetSelection({0, 1}, {2, 2});
  EXPECT_EQ(SelectedText(m_element), L"bc\ndefghijklmn");
  m_element->SetSelection({1, 2}, {1, 4});
  EXPECT_EQ(SelectedText(m_element), L"fg");

  m_element->SetSelection({-1, -1}, {-1, -1});
  EXPECT_EQ(m_element->GetSelectedTextLength(), 0);
  int start = 0;
  int end = 0;
  m_element->GetSelectionIndexes(&start, &end);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
  EXPECT_EQ(m_element->PositionToIndex({-1, -1}), -1);
  // A line past the end gives -1, the same as no position.
  EXPECT_EQ(m_element->PositionToIndex({7, 0}), -1);
}

TEST_F(RichLineSelectionTest, AParagraphRunsBetweenHardLineEnds) {
  m_element->SelectParagraph(2);
  EXPECT_EQ(SelectedText(m_element), L"defghijklmnop");
  m_element->SelectParagraph(1);
  EXPECT_EQ(SelectedText(m_element), L"defghijklmnop");
  m_element->SelectParagraph(0);
  EXPECT_EQ(SelectedText(m_element), L"abc");
  m_element->SelectParagraph(9);
  EXPECT_EQ(SelectedText(m_element), L"abc") << "a line outside changes nothing";
}

TEST_F(RichLineSelectionTest, SelectedTextNeverPassesTheBufferAndImagesGiveTheirText) {
  RichLineImageItem& image = NewImage(5, 5);
  image.text = L"[img]";
  m_element->AppendObject(&image, kAtEnd);
  // The image is the fifth item of the last line, column 4. It takes one column however long its
  // text is, so an end of 5 includes all of "[img]".
  m_element->SetSelection({2, 2}, {2, 5});
  EXPECT_EQ(SelectedText(m_element), L"op[img]");

  m_element->SetSelection({0, 0}, {-1, -1});
  wchar_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  // The size counts the terminator: four characters and the zero fill five places, and the sixth
  // must keep its marker.
  EXPECT_EQ(m_element->GetSelectedText(buffer, 5), 5);
  EXPECT_EQ(std::wstring(buffer), L"abc\n");
  EXPECT_EQ(buffer[5], L'#');
  EXPECT_EQ(m_element->GetSelectedText(buffer, 0), 0);
  EXPECT_EQ(m_element->GetSelectedText(nullptr, 5), 0);
}

// ---------------------------------------------------------------------------------------
// Hit testing, text ranges and links
// ---------------------------------------------------------------------------------------

TEST_F(RichLineSelectionTest, HitTestFindsLinesBandsAndItemHalves) {
  struct Case {
    POINT point;
    TextPosition position;
    POINT caret;
  };
  // Line tops 0, 26, 52; bands 26 high.
  const Case cases[] = {
      {{14, 30}, {1, 1}, {10, 26}},  {{16, 30}, {1, 2}, {20, 26}}, {{-5, 5}, {0, 0}, {0, 0}},
      {{500, 5}, {0, 3}, {30, 0}},   {{5, -1}, {-1, 0}, {0, 0}},   {{5, 200}, {3, 0}, {0, 52}},
      {{25, 51}, {1, 2}, {20, 26}},  {{25, 77}, {2, 2}, {20, 52}},
  };
  for (const Case& c : cases) {
    // Values that no case expects, so an output left unwritten would show as a failure.
    TextPosition position{9, 9};
    POINT caret{-7, -7};
    int height = 0;
    m_element->HitTestPosition(&position, c.point, &caret, &height);
    EXPECT_EQ(position.line, c.position.line) << c.point.x << "," << c.point.y;
    EXPECT_EQ(position.column, c.position.column) << c.point.x << "," << c.point.y;
    EXPECT_EQ(caret.x, c.caret.x) << c.point.x << "," << c.point.y;
    EXPECT_EQ(caret.y, c.caret.y) << c.point.x << "," << c.point.y;
    EXPECT_EQ(height, 25);
  }
  m_element->HitTestPosition(nullptr, POINT{1, 1}, nullptr, nullptr);
}

TEST_F(RichLineSelectionTest, TextRangesEndAtTheLengthAndNeedRoomInTheBuffer) {
  // Text ranges count characters alone. The hard end adds nothing here, so the length is 16
  // although the last selection index is 17.
  ASSERT_EQ(m_element->GetTextLength(), 16);
  wchar_t buffer[20];
  EXPECT_TRUE(m_element->GetTextRange(buffer, 20, 0, 16));
  EXPECT_EQ(std::wstring(buffer), L"abcdefghijklmnop");
  EXPECT_TRUE(m_element->GetTextRange(buffer, 20, 2, 5));
  EXPECT_EQ(std::wstring(buffer), L"cde");
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  struct Case {
    int size, start, end;
  };
  // In turn: an end past the length, which is refused and not cut short; a buffer too small; an
  // empty range; a negative start; and an end before the start.
  for (const Case c : {Case{20, 0, 17}, Case{2, 0, 3}, Case{20, 16, 16}, Case{20, -1, 2}, Case{20, 5, 3}}) {
    EXPECT_FALSE(m_element->GetTextRange(buffer, c.size, c.start, c.end)) << c.start << ".." << c.end;
  }
  EXPECT_EQ(buffer[0], L'#') << "a refused range writes nothing";
  EXPECT_FALSE(m_element->GetTextRange(nullptr, 20, 0, 2));
}

TEST_F(RichLineElementTest, ALinkWrappingOntoTheNextLineIsFollowedToItsEnd) {
  CRichLineElement* element = NewLines(100);
  Text(element, L"abcdefg");
  // "hi" fills the first line up to 90 and "jklm" wraps, so the link has items on both lines.
  const int key = element->AppendLink(L"hijklm", nullptr, 1, 2, 5, kAtEnd);
  Text(element, L"xyz");
  element->AppendLink(L"q", nullptr, 1, 2, 6, kAtEnd);
  ASSERT_EQ(LineTexts(element), (Texts{L"abcdefghi", L"jklmxyzq"}));
  int start = 0;
  int end = 0;
  EXPECT_TRUE(element->GetLinkRange(key, &start, &end));
  // The range is half open: seven characters come before the link and it has six, giving 7 to 13.
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 13);
  EXPECT_EQ(element->CountLinkItems(key), 6);
  ASSERT_NE(element->GetLinkItem(key, 5), nullptr);
  // Item numbers run on across the wrap: h and i are 0 and 1, j to m are 2 to 5.
  EXPECT_EQ(element->GetLinkItem(key, 5)->character, L'm');
  EXPECT_EQ(element->GetLinkItem(key, 6), nullptr);
  EXPECT_EQ(element->GetLinkItem(key, -1), nullptr);
  EXPECT_EQ(element->FindLinkLine(key), 0);
  EXPECT_EQ(element->FindLinkLine(key + 1), 1);
  // An unknown key gives the line count, so a caller must compare the result with it before using
  // it as a line number.
  EXPECT_EQ(element->FindLinkLine(99), 2);
  EXPECT_FALSE(element->GetLinkRange(99, &start, &end));
  EXPECT_EQ(start, -1);
  EXPECT_EQ(end, -1);
  EXPECT_EQ(element->CountLinkItems(99), 0);
}

TEST_F(RichLineElementTest, OutOfRangeQueriesGiveNullZeroOrNoPosition) {
  CRichLineElement* element = NewLines(100);
  Text(element, L"ab");
  // The last two are one past the end, of the lines and of the columns.
  for (const TextPosition p : {TextPosition{-1, 0}, TextPosition{0, -1}, TextPosition{1, 0}, TextPosition{0, 2}}) {
    EXPECT_EQ(element->GetItem(p), nullptr) << p.line << "," << p.column;
  }
  EXPECT_EQ(element->GetLineHeight(-1), 0);
  EXPECT_EQ(element->GetLineHeight(1), 0);
  EXPECT_EQ(element->GetLineHeight(0), 25);
  TextPosition out{3, 3};
  EXPECT_EQ(element->QueryPosition1(&out, 0, 0), &out);
  EXPECT_EQ(out.line + out.column, -2);
  for (auto query : {&IRichLineElement::QueryPosition2, &IRichLineElement::QueryPosition3,
                     &IRichLineElement::QueryPosition4}) {
    // Reset for each query, so a result left over from the previous one can't pass.
    out = TextPosition{3, 3};
    (static_cast<IRichLineElement*>(element)->*query)(&out, 1, 1);
    EXPECT_EQ(out.line, -1);
    EXPECT_EQ(out.column, -1);
  }
  EXPECT_EQ(element->QueryPosition1(nullptr, 0, 0), nullptr);
}

// ---------------------------------------------------------------------------------------
// Removing top lines and alignment
// ---------------------------------------------------------------------------------------

TEST_F(RichLineElementTest, RemovingTopLinesMovesTheRestUpAndEmptiesRemovedImages) {
  CRichLineElement* element = NewLines(100);
  RichLineImageItem* images[2] = {&NewImage(10, 10), &NewImage(10, 10)};
  for (int l = 0; l < 10; ++l) {
    if (l > 0) Break(element);
    Text(element, std::to_wstring(l).c_str());
    if (l == 1 || l == 4) {
      element->AppendObject(images[l == 1 ? 0 : 1], kAtEnd);
    }
  }
  ASSERT_EQ(element->GetLineCount(), 10);
  const int imageTop = images[1]->top;
  struct Bad {
    int first, count;
  };
  // The first number must not be negative, the count must be positive, and their sum must not
  // exceed the ten lines: 9 + 2 and 5 + 6 both give 11.
  for (const Bad bad : {Bad{-1, 1}, Bad{0, 0}, Bad{0, -2}, Bad{9, 2}, Bad{5, 6}}) {
    EXPECT_EQ(element->RemoveTopLines(bad.first, bad.count), 0) << bad.first << "," << bad.count;
    EXPECT_EQ(element->GetLineCount(), 10);
  }
  EXPECT_EQ(element->RemoveTopLines(5, 2), 1);
  EXPECT_EQ(element->GetLineCount(), 8);
  EXPECT_EQ(element->GetLine(0).GetText(), L"2") << "lines 0 and 1 went";
  // The element gives up the removed image by clearing its rectangle; the item itself still exists
  // and can be read.
  EXPECT_EQ(images[0]->left + images[0]->top + images[0]->right + images[0]->bottom, 0);
  // An image keeps its place in element coordinates, so it has to move up with its line, here by
  // two lines of 25 + 1.
  EXPECT_EQ(images[1]->top, imageTop - 2 * (25 + 1));
  // Removing every line leaves one empty line, the same state as a fresh element.
  EXPECT_EQ(element->RemoveTopLines(0, 8), 1);
  EXPECT_EQ(element->GetLineCount(), 1);
  EXPECT_EQ(element->GetItemCount(), 0);
  EXPECT_EQ(element->GetHeight(), 0);
}

TEST_F(RichLineElementTest, CentringAlignsTheContentInTheFixedHeightAndEveryLine) {
  CRichLineElement* element = NewLines(100);
  CPropertySet set;
  set.SetInt(kPropHeight, 200);
  element->LoadFromPropertySet(&set);
  Text(element, L"abcd");
  Break(element);
  RichLineImageItem& image = NewImage(20, 25);
  element->AppendObject(&image, kAtEnd);
  // Taken before aligning, so the checks can show both the shift and the exact return to the old
  // place.
  const int imageTop = image.top;
  // This value centres both ways. The content is 51 high, so it moves down by (200 - 51) / 2 = 74;
  // across the width of 100, the 20 wide image starts at 40 and the 40 wide text at 30.
  element->SetAlignment(4);
  const int offset = (200 - (25 + 1 + 25)) / 2;
  EXPECT_EQ(element->GetVerticalOffset(), offset);
  EXPECT_EQ(image.top, imageTop + offset);
  EXPECT_EQ(image.left, 40);
  EXPECT_EQ(element->GetItem({0, 0})->left, 30);
  EXPECT_EQ(element->GetHeight(), 200) << "the fixed height while offset";
  EXPECT_EQ(element->GetWidth(), 100);

  element->SetAlignment(9);
  EXPECT_EQ(element->GetVerticalOffset(), offset) << "above 8 the offset stays";
  element->SetAlignment(0);
  EXPECT_EQ(element->GetVerticalOffset(), 0);
  EXPECT_EQ(image.top, imageTop);
  EXPECT_EQ(element->GetItem({0, 0})->left, 0);
  // With no offset left, the height is that of the content again, although the fixed height is
  // still set.
  EXPECT_EQ(element->GetHeight(), 51);
}

}  // namespace
}  // namespace OrvicTest
