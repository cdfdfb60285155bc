// The text layout: rich text wrapped into rows at a width (10 px an ASCII character, 25 px
// high), broken at line breaks and alignment changes, sized and placed, and the editing
// geometry of rows, characters, caret positions and elements.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "runtime/memory/CPropertySet.h"
#include "text/richtext/TextLayoutFixture.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Every row's first and last character, in order.
std::vector<std::pair<int, int>> LayoutRowChars(const TextLayout& layout) {
  std::vector<std::pair<int, int>> chars;
  for (const TextLayoutRow& row : layout.GetRows()) chars.emplace_back(row.first, row.last);
  return chars;
}

using LayoutChars = std::vector<std::pair<int, int>>;

TEST_F(TextLayoutTest, RunsWrapAtTheWidthAndAnExactFitEndsItsRow) {
  Configure(100);
  Append({Run(L"aaaa", 1), Run(L"bbbb", 2)});
  ASSERT_EQ(Layout().GetRowCount(), 1);
  EXPECT_EQ(RowRect(0), (RECT{0, 0, 100, 25}));
  EXPECT_EQ(Segment(0, 0).rect, (RECT{0, 0, 40, 25}));
  EXPECT_EQ(Segment(0, 1).rect, (RECT{40, 0, 80, 25}));

  // 50 + 50 is exactly the width: the second run stays, the third starts the next row.
  Layout().Clear();
  Append({Run(L"aaaaa", 1), Run(L"bbbbb", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 9}}));
  Append({Run(L"cc", 3)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 9}, {10, 11}}));
  EXPECT_EQ(Segment(1, 0).rect, (RECT{0, 25, 20, 50}));

  // A long run is cut at the last character that fits.
  Layout().Clear();
  Append({Run(L"abcdefghijklmnopqrstuvw", 1)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 9}, {10, 19}, {20, 22}}));
}

TEST_F(TextLayoutTest, WordBreakMovesTheWrapBackToASpaceForFontRunsOnly) {
  Configure(80, 1);
  Append({Run(L"hello world")});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 5}, {6, 10}}));

  // A font run that does not start its row and has no space in its fitting part moves whole;
  // a link there is cut at its last fitting character.
  Configure(100);
  Layout().Clear();
  Append({Run(L"aaaaaa", 1), Run(L"bbbbbbb", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 5}, {6, 12}}));
  Layout().Clear();
  Append({Run(L"aaaaaa", 1), Link(L"bbbbbbb")});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 9}, {10, 12}}));

  // Without word break the font run is cut too.
  Configure(-1, 0);
  Layout().Clear();
  Append({Run(L"aaaaaa", 1), Run(L"bbbbbbb", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 9}, {10, 12}}));
}

TEST_F(TextLayoutTest, AWordRunningAcrossElementsMovesToTheNextRowWhole) {
  // "here" is a link and the full stop a run of its own: together one word, which does not fit
  // after "abc defg" + "hi" (exactly 100): the row ends at the space, the word moves whole.
  Configure(100, 1);
  Append({Run(L"abc defg", 1), Link(L"hi"), Run(L".", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 3}, {4, 10}}));
  EXPECT_EQ(Segment(1, 0).rect.left, 0);

  // A word that began its row has no earlier place to break: the run after it moves alone.
  Layout().Clear();
  Append({Run(L"abcdefgh", 1), Link(L"ij"), Run(L"klm", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 9}, {10, 12}}));

  // So does a word that ran out of room before it reached the width.
  Layout().Clear();
  Append({Run(L"abc defg", 1), Link(L"h"), Run(L"ij", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 3}, {4, 10}}));

  // A blank after the link is a place to break: nothing moves back.
  Layout().Clear();
  Append({Run(L"abc defg", 1), Link(L"h"), Run(L" next", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 9}, {10, 13}}));

  // An image ends a word too: the word after it moves without it.
  Layout().Clear();
  Append({Run(L"ab", 1), Image(50, 20), Link(L"cd"), Run(L"efg", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 2}, {3, 7}}));

  // An alignment change begins a row anyway: the row above keeps its word.
  Layout().Clear();
  Append({Run(L"abc defg", 1), Link(L"h"), Run(L"ij", 2, 1)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 8}, {9, 10}}));

  // Without word break the run is placed as the width allows.
  Configure(-1, 0);
  Layout().Clear();
  Append({Run(L"abc defg", 1), Link(L"hi"), Run(L".", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 9}, {10, 10}}));
}

TEST_F(TextLayoutTest, LineBreaksAndAlignmentChangesBeginRows) {
  Configure(200, -1, -1, 18);
  Append({Run(L"ab", 1, 0), Run(L"cd", 2, 1), Break(), Run(L"ef", 3, 1)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 1}, {2, 3}, {4, 6}}));
  EXPECT_EQ(Segment(2, 0).element, 2);  // the break is its row's first segment

  // A document that starts with a line break has an empty row 0 of the line height.
  Layout().Clear();
  Append({Break(), Run(L"x")});
  ASSERT_EQ(Layout().GetRowCount(), 2);
  EXPECT_EQ(Layout().GetRowSegmentCount(0), 0);
  EXPECT_EQ(RowRect(0), (RECT{0, 0, 200, 18}));
  EXPECT_EQ(LayoutRowChars(Layout())[1], std::make_pair(0, 1));
  EXPECT_EQ(RowRect(1), (RECT{0, 18, 200, 43}));
}

TEST_F(TextLayoutTest, AnImageWiderThanTheWidthTakesAWholeRowResizedToIt) {
  Configure(100);
  Append({Run(L"aa", 1), Image(150, 30), Run(L"b", 2)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 1}, {2, 2}, {3, 3}}));
  ASSERT_FALSE(m_images.back()->sizes.empty());
  EXPECT_EQ(m_images.back()->sizes.back(), std::make_pair(100, 30));
  EXPECT_EQ(RowRect(1), (RECT{0, 25, 100, 55}));
}

TEST_F(TextLayoutTest, ACharacterWiderThanTheWidthStandsAloneOnItsRow) {
  Configure(15);
  Append({Run(L"ab\x4E00", 1)});
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 0}, {1, 1}, {2, 2}}));
  EXPECT_EQ(Segment(2, 0).rect, (RECT{0, 50, 20, 75}));
  EXPECT_EQ(Layout().CharFromPoint(POINT{6, 30}), 1);
  EXPECT_EQ(Caret(2), std::make_pair(20, 50));
}

TEST_F(TextLayoutTest, RowsAreSizedByTheirTallestElementAndSpacedBySettings) {
  Configure(100, -1, -1, 18);
  Append({Run(L"ab", 1), Image(30, 40), Break(50), Run(L"c", 2), Break(50), Break(50), Run(L"d", 3)});
  // Row 1 holds a break and a run (the break's height left out); row 2 a break alone.
  EXPECT_EQ(LayoutRowChars(Layout()), (LayoutChars{{0, 2}, {3, 4}, {5, 5}, {6, 7}}));
  const RECT expected[] = {{0, 0, 100, 40}, {0, 40, 100, 65}, {0, 65, 100, 115}, {0, 115, 100, 140}};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(RowRect(row), expected[row]) << row;

  // Multi-line mode waits for the next layout; spacing only moves the rows; a negative
  // spacing counts as 0.
  CPropertySet single;
  single.SetInt(kTextLayoutMultiLineId, 0);
  Layout().SetProperty(&single);
  Configure(-1, -1, 5);
  ASSERT_EQ(Layout().GetRowCount(), 4);
  EXPECT_EQ(RowRect(3), (RECT{0, 130, 100, 155}));
  Configure(-1, -1, -3);
  EXPECT_EQ(Layout().GetLineSpacing(), 0);
  EXPECT_EQ(RowRect(3), (RECT{0, 115, 100, 140}));

  // A wrap width change lays out again, now on a single row as wide as its elements.
  Configure(50);
  ASSERT_EQ(Layout().GetRowCount(), 1);
  EXPECT_EQ(Layout().GetRowSegmentCount(0), 7);
  EXPECT_EQ(RowRect(0), (RECT{0, 0, 20 + 31 + 10 + 10, 40}));
}

TEST_F(TextLayoutTest, RowsArePlacedLeftCentredOrRight) {
  Configure(100);
  Append({Run(L"abc", 1, 1), Break(), Image(40, 30, 0, 1), Break(), Run(L"ab", 2, 2), Run(L"cd", 3, 2)});
  EXPECT_EQ(Segment(0, 0).rect.left, 35);
  EXPECT_EQ(Segment(1, 1).rect.left, 29);  // (100 - 41) / 2 rounded down
  EXPECT_EQ(Segment(2, 1).rect, (RECT{60, 55, 80, 80}));
  EXPECT_EQ(Segment(2, 2).rect, (RECT{80, 55, 100, 80}));

  // Against the widest row (41) instead of the width.
  Layout().SetAlignToWidest(1);
  Layout().Relayout(0);
  EXPECT_EQ(Segment(0, 0).rect.left, 5);
  EXPECT_EQ(Segment(1, 1).rect.left, 0);
}

TEST_F(TextLayoutTest, ImagesPlaceTheSegmentsBeforeThemVertically) {
  Configure(300);
  // Row height 40: a row without images sits on its bottom; each image by its own mode, other
  // segments by the next image to their right, those after the last image by the last's.
  Append({Run(L"a", 1), Image(20, 40, 2), Run(L"b", 2), Image(20, 30, 1), Run(L"c", 3), Break(), Run(L"d", 4),
          Break(40)});
  const int tops[] = {0, 0, 7, 5, 7};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Segment(0, i).rect.top, tops[i]) << i;
  EXPECT_EQ(Segment(1, 1).rect, (RECT{0, 40, 10, 65}));
  EXPECT_EQ(Segment(2, 0).rect, (RECT{0, 65, 0, 105}));
}

TEST_F(TextLayoutTest, PointsMapToRowsCharactersAndCaretPlaces) {
  Configure(100, -1, 4);
  Append({Run(L"abc", 1), Image(30, 40), Break(), Run(L"de", 2, 1)});
  // Row 0 (0..40): "abc" on the bottom, the image; gap 40..44; row 1 (44..69) centred "de".
  EXPECT_EQ(Layout().RowFromPoint(POINT{5, 500}), 1);
  EXPECT_EQ(Layout().RowFromPoint(POINT{5, 42}), -1);
  EXPECT_EQ(Layout().RowFromPoint(POINT{5, -1}), -1);
  POINT gap{15, 42};
  Layout().SnapPointToChar(&gap);
  EXPECT_EQ(XY(gap), std::make_pair(20, 15));

  struct Case {
    POINT point;
    int character;
  } cases[] = {{{14, 20}, 0}, {{15, 20}, 1}, {{3, 20}, 0}, {{45, 20}, 3}, {{80, 20}, -1},
               {{10, 50}, 4}, {{46, 50}, 5}, {{56, 50}, 6}, {{90, 50}, -1}, {{5, 42}, -1}};
  for (const Case& c : cases) EXPECT_EQ(Layout().CharFromPoint(c.point), c.character) << c.point.x << "," << c.point.y;

  EXPECT_EQ(Caret(-1), std::make_pair(0, 15));
  EXPECT_EQ(Caret(1), std::make_pair(20, 15));
  EXPECT_EQ(Caret(3), std::make_pair(61, 0));
  EXPECT_EQ(Caret(4), std::make_pair(0, 44));  // a break before text: the text's caret height
  EXPECT_EQ(Caret(99), std::make_pair(0, 0));
  EXPECT_EQ(RowRect(7), (RECT{0, 0, 1, 15}));

  // Snapping: into the character's nearest edge, an image's edge, the row's first segment left
  // of a centred row.
  struct Snap {
    POINT in, out;
  } snaps[] = {{{14, 5}, {10, 15}}, {{29, 5}, {29, 15}}, {{40, 5}, {30, 25}}, {{55, 5}, {60, 25}},
               {{2, 60}, {0, 44}}, {{99, 60}, {59, 44}}};
  for (const Snap& s : snaps) {
    POINT point = s.in;
    Layout().SnapPointToChar(&point);
    EXPECT_EQ(XY(point), XY(s.out)) << s.in.x << "," << s.in.y;
  }

  EXPECT_EQ(Layout().HitTestElement(POINT{35, 10}), Layout().GetDocument().GetElement(1));
  EXPECT_EQ(Layout().HitTestElement(POINT{35, 41}), nullptr);
  EXPECT_EQ(Layout().ElementFromPoint(POINT{30, 0}), Layout().GetDocument().GetElement(0));
  EXPECT_EQ(Layout().ElementFromChar(-1), Layout().GetDocument().GetElement(0));
  EXPECT_EQ(Layout().ElementFromChar(6), Layout().GetDocument().GetElement(3));
  EXPECT_EQ(Layout().ElementIndexAt(1, 5), 3);
  EXPECT_EQ(Layout().RowOfElement(3), 1);
  RECT rect{};
  EXPECT_EQ(*Layout().GetRunRect(&rect, 3), (RECT{30, 0, 61, 40}));
  EXPECT_EQ(*Layout().ElementRect(&rect, 3), (RECT{40, 44, 60, 69}));
  EXPECT_EQ(Layout().GetRowWidth(0), 61);
  EXPECT_EQ(Layout().GetMaxRowWidth(), 61);
  EXPECT_EQ(Layout().GetCharCount(), 7);
  EXPECT_EQ(Layout().RowFromChar(5), 1);
  EXPECT_EQ(Layout().RowFromChar(7), 0);

  // The image under the point becomes the selected object until cleared.
  EXPECT_EQ(Layout().SelectObjectAtPoint(POINT{5, 20}), 0);
  ASSERT_EQ(Layout().SelectObjectAtPoint(POINT{35, 20}), 1);
  auto* image = static_cast<RichTextImageElement*>(Layout().GetDocument().GetElement(1));
  EXPECT_EQ(image->IsSelected(), 1);
  Layout().ClearSelectedObjects();
  EXPECT_EQ(image->IsSelected(), 0);
}

TEST_F(TextLayoutTest, WithoutRowsEveryQueryAnswersItsNeutralValue) {
  auto expectNeutral = [this]() {
    TextLayout& layout = Layout();
    EXPECT_EQ(layout.GetRowCount(), 0);
    EXPECT_EQ(layout.IsEmpty(), 1);
    EXPECT_EQ(layout.IsValidRow(0), 0);
    EXPECT_EQ(layout.IsRowVisible(0), 0);
    EXPECT_EQ(layout.GetRowFirstChar(0), -1);
    EXPECT_EQ(layout.GetRowLastChar(0), -1);
    EXPECT_EQ(layout.GetRowHeight(0), 0);
    EXPECT_EQ(layout.GetRowSegmentCount(0), 0);
    EXPECT_EQ(RowRect(0), (RECT{0, 0, 1, 15}));
    EXPECT_EQ(layout.GetRowWidth(0), 0);
    EXPECT_EQ(layout.GetMaxRowWidth(), 0);
    EXPECT_EQ(layout.GetCharCount(), 0);
    EXPECT_EQ(layout.RowFromChar(0), -1);
    EXPECT_EQ(layout.RowFromPoint(POINT{1, 1}), -1);
    EXPECT_EQ(layout.CharFromPoint(POINT{1, 1}), -1);
    POINT point{5, 5};
    layout.SnapPointToChar(&point);
    EXPECT_EQ(XY(point), std::make_pair(0, 0));
    EXPECT_EQ(Caret(-1), std::make_pair(0, 0));
    EXPECT_EQ(Caret(0), std::make_pair(0, 0));
    EXPECT_EQ(layout.HitTestElement(POINT{1, 1}), nullptr);
    EXPECT_EQ(layout.ElementFromPoint(POINT{1, 1}), nullptr);
    EXPECT_EQ(layout.ElementFromChar(-1), nullptr);
    EXPECT_EQ(layout.ElementIndexAt(0, 0), -1);
    RECT rect{1, 1, 1, 1};
    EXPECT_EQ(*layout.GetRunRect(&rect, 0), (RECT{}));
    rect = RECT{1, 1, 1, 1};
    EXPECT_EQ(*layout.ElementRect(&rect, 0), (RECT{}));
    EXPECT_EQ(layout.RowOfElement(0), 0);
    EXPECT_EQ(layout.SelectObjectAtPoint(POINT{1, 1}), 0);
  };
  // A wrap width of 0 lays nothing out.
  Configure(0);
  Append({Run(L"abc")});
  expectNeutral();
  Configure(100);
  ASSERT_EQ(Layout().GetRowCount(), 1);
  // Neither does a document without elements.
  Layout().GetDocument().DeleteRange(-1, -1);
  expectNeutral();
}

TEST_F(TextLayoutTest, AppendingLaysOutOnlyFromTheRowOfTheRelayoutStart) {
  Configure(10);
  std::vector<RichTextElement*> runs;
  for (int i = 0; i < 5000; ++i) runs.push_back(Run(L"r", static_cast<std::uint32_t>(i % 2)));
  Append(std::move(runs));
  ASSERT_EQ(Layout().GetRowCount(), 5000);
  // Relaid rows lose their selection; the kept ones show it.
  Layout().GetDocument().SetSelection(0, 4999);
  Append({Run(L"s", 7)});
  ASSERT_EQ(Layout().GetRowCount(), 5001);
  EXPECT_EQ(Row(4998).selectionFirst, 4998);
  EXPECT_EQ(Row(4999).selectionFirst, -1);
  EXPECT_EQ(Row(5000).first, 5000);
  EXPECT_EQ(RowRect(5000), (RECT{0, 125000, 10, 125025}));
}

TEST_F(TextLayoutTest, TenThousandElementsAtOnePixelTakeARowEach) {
  Configure(1);
  std::vector<RichTextElement*> runs;
  for (int i = 0; i < 10000; ++i) runs.push_back(Run(L"x", static_cast<std::uint32_t>(i % 2)));
  Append(std::move(runs));
  ASSERT_EQ(Layout().GetRowCount(), 10000);
  EXPECT_EQ(LayoutRowChars(Layout()).back(), std::make_pair(9999, 9999));
  EXPECT_EQ(RowRect(9999), (RECT{0, 249975, 1, 250000}));
  EXPECT_EQ(Layout().RowFromPoint(POINT{0, 249980}), 9999);
}

TEST_F(TextLayoutTest, AVisibleRangeIsStoredOnlyWhenEveryRowOfItExists) {
  Configure(10);
  Append({Run(L"abcd")});
  ASSERT_EQ(Layout().GetRowCount(), 4);
  Layout().SetVisibleRows(1, 2);
  struct Case {
    int first, count;
  } refused[] = {{-1, 1}, {4, 1}, {0, 0}, {0, -1}, {2, 3}, {2, 5}, {1, INT_MAX}};
  for (const Case& c : refused) {
    Layout().SetVisibleRows(c.first, c.count);
    EXPECT_EQ(Layout().GetFirstVisibleRow(), 1) << c.first << "," << c.count;
    EXPECT_EQ(Layout().GetVisibleRowCount(), 2) << c.first << "," << c.count;
  }
  EXPECT_EQ(Layout().IsRowVisible(2), 1);
  EXPECT_EQ(Layout().IsRowVisible(3), 0);
  Layout().SetVisibleRows(0, 4);
  EXPECT_EQ(Layout().GetVisibleRowCount(), 4);
}

}  // namespace
}  // namespace OrvicTest
