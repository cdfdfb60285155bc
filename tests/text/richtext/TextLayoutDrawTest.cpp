// The text layout's drawing side: the selected part of every row, the visible rows drawn on a
// recording canvas and collected as paint records (selection fills, then images, then text),
// and the rectangles of animated images handed to the element host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "scene/painting/PaintRecordList.h"
#include "support/RecordingElementHost.h"
#include "text/richtext/TextLayoutFixture.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Far larger than any layout built here, so only a test that passes a clip of its own cuts
// something off.
constexpr RECT kLayoutDrawWideClip{0, 0, 1000, 1000};

// The rectangles of the selection rows: (first, last) of every row, in order.
std::vector<std::pair<int, int>> LayoutRowSelections(const TextLayout& layout) {
  std::vector<std::pair<int, int>> selections;
  // A row without a selection still adds its -1, -1 pair, so an index in the result is the row
  // number.
  for (const TextLayoutRow& row : layout.GetRows()) selections.emplace_back(row.selectionFirst, row.selectionLast);
  return selections;
}

using LayoutSelections = std::vector<std::pair<int, int>>;

class TextLayoutDrawTest : public TextLayoutTest {
 protected:
  // Four rows of five characters: 0..4, 5..9, 10..14, 15..19, each 50 x 25, all visible.
  void FourRows() {
    // Each character is 10 wide, so a width of 50 breaks the twenty characters into four rows of
    // five.
    Configure(50);
    Append({Run(L"abcdefghijklmnopqrst")});
    // A failed ASSERT in a helper leaves only the helper, so the calling test would carry on
    // without visible rows being set.
    ASSERT_EQ(Layout().GetRowCount(), 4);
    Layout().SetVisibleRows(0, 4);
  }
  std::vector<std::string> Fills() const {
    std::vector<std::string> fills;
    for (const std::string& call : m_canvas.Calls()) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      if (call.rfind("FillRect", 0) == 0) fills.push_back(call);
    }
    return fills;
  }
};

TEST_F(TextLayoutDrawTest, ASelectionOverThreeRowsFillsEachRowsSelectedPart) {
  FourRows();
  Layout().GetDocument().SetSelection(7, 17);
  EXPECT_EQ(LayoutRowSelections(Layout()), (LayoutSelections{{-1, -1}, {7, 9}, {10, 14}, {15, 17}}));
  RECT rect{};
  // Row 1 starts at character 5, so 7 begins at (7 - 5) * 10 = 20 and the end of 9 lies at 50. The
  // last character is included.
  EXPECT_EQ(*Layout().GetSelectionRectInRow(&rect, 1, 7, 9), (RECT{20, 25, 50, 50}));
  EXPECT_EQ(*Layout().GetSelectionRectInRow(&rect, 1, -1, 9), (RECT{}));

  Layout().Draw(&m_canvas, 3, 4, kLayoutDrawWideClip);
  // The same rectangle moved by the drawing origin 3, 4 gives 23, 29, 53, 54. The last row covers
  // 15 to 17, three characters, so it is 30 wide.
  EXPECT_EQ(Fills(), (std::vector<std::string>{"FillRect(23,29,53,54,0xcc6a24,255)", "FillRect(3,54,53,79,0xcc6a24,255)",
                                               "FillRect(3,79,33,104,0xcc6a24,255)"}));
  const auto calls = DrawCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].text, L"fghij");
  EXPECT_EQ(calls[1].record.x, 3);
  EXPECT_EQ(calls[1].record.y, 29);

  PaintRecordList list;
  ASSERT_EQ(Layout().DrawRows(&list, 3, 4, kLayoutDrawWideClip), 1);
  // Three fills, as row 0 has no selected part, followed by the text of all four rows.
  ASSERT_EQ(list.GetPairCount(), 3 + 4);
  const RECT fills[] = {{23, 29, 53, 54}, {3, 54, 53, 79}, {3, 79, 33, 104}};
  for (int i = 0; i < 3; ++i) {
    const auto* fill = static_cast<const FillRecord*>(list.GetPairs()[i].record);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->rect, fills[i]) << i;
    EXPECT_EQ(fill->alpha, 255);
    EXPECT_EQ(fill->color, 0xCC6A24u);
  }
  // The fills take pairs 0 to 2 and row 0's text pair 3, so pair 4 is row 1: 25 + 4 = 29.
  const auto* text = static_cast<const TextDrawRecord*>(list.GetPairs()[4].record);
  EXPECT_EQ(text->y, 29);
}

TEST_F(TextLayoutDrawTest, ClearingTheSelectionUnselectsEveryRow) {
  FourRows();
  Layout().GetDocument().SetSelection(7, 17);
  Layout().GetDocument().SetSelection(-1, -1);
  EXPECT_EQ(LayoutRowSelections(Layout()), (LayoutSelections(4, {-1, -1})));
  Layout().GetDocument().SetSelection(16, 17);
  EXPECT_EQ(LayoutRowSelections(Layout()), (LayoutSelections{{-1, -1}, {-1, -1}, {-1, -1}, {16, 17}}));
  // A narrower selection straight after a wider one leaves no row of the wider one selected.
  Layout().GetDocument().SetSelection(3, 12);
  Layout().GetDocument().SetSelection(11, 12);
  EXPECT_EQ(LayoutRowSelections(Layout()), (LayoutSelections{{-1, -1}, {-1, -1}, {11, 12}, {-1, -1}}));
  Layout().Draw(&m_canvas, 0, 0, kLayoutDrawWideClip);
  // Characters 11 and 12 are the second and third of row 2, hence 10 to 30 across and 50 to 75
  // down.
  EXPECT_EQ(Fills(), (std::vector<std::string>{"FillRect(10,50,30,75,0xcc6a24,255)"}));
}

TEST_F(TextLayoutDrawTest, SegmentsOutsideTheClipAreNeitherDrawnNorCollected) {
  FourRows();
  // The bottom edge of 40 runs through row 1, which covers 25 to 50, and leaves out rows 2 and 3
  // entirely.
  const RECT clip{0, 0, 1000, 40};
  Layout().Draw(&m_canvas, 0, 0, clip);
  const auto calls = DrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].record.clip, (RECT{0, 25, 50, 40}));
  PaintRecordList list;
  ASSERT_EQ(Layout().DrawRows(&list, 0, 0, clip), 1);
  EXPECT_EQ(list.GetPairCount(), 2);
}

TEST_F(TextLayoutDrawTest, NothingIsDrawnOutsideAStoredVisibleRange) {
  // A width of 10 holds one character, so three letters and the image make four rows.
  Configure(10);
  Append({Run(L"abc"), Image(5, 5, 0, 0, true)});
  ASSERT_EQ(Layout().GetRowCount(), 4);
  // The range reaches past the four rows, and then nothing is drawn, not even rows 2 and 3.
  Layout().SetVisibleRows(2, 5);
  Layout().Draw(&m_canvas, 0, 0, kLayoutDrawWideClip);
  EXPECT_TRUE(m_canvas.Calls().empty());
  EXPECT_TRUE(DrawCalls().empty());
  PaintRecordList list;
  // A result of 1 does not mean that something was collected; the calls below return 0 for a null
  // target.
  EXPECT_EQ(Layout().DrawRows(&list, 0, 0, kLayoutDrawWideClip), 1);
  EXPECT_EQ(list.GetPairCount(), 0);
  RecordingElementHost host;
  EXPECT_EQ(Layout().CollectAnimatedRects(&host, 0, 0, kLayoutDrawWideClip), 1);
  EXPECT_TRUE(host.rects.empty());
  EXPECT_EQ(Layout().CollectAnimatedRects(nullptr, 0, 0, kLayoutDrawWideClip), 0);
  EXPECT_EQ(Layout().DrawRows(nullptr, 0, 0, kLayoutDrawWideClip), 0);
}

TEST_F(TextLayoutDrawTest, PaintRecordsComeSelectionFirstThenImagesThenText) {
  Configure(200);
  Append({Run(L"ab", 1), Image(40, 30), Run(L"cd", 2)});
  Layout().SetVisibleRows(0, 1);
  Layout().GetDocument().SetSelection(0, 4);
  PaintRecordList list;
  ASSERT_EQ(Layout().DrawRows(&list, 0, 0, kLayoutDrawWideClip), 1);
  ASSERT_EQ(list.GetPairCount(), 4);
  const PaintRecordPair* pairs = list.GetPairs();
  const auto* fill = static_cast<const FillRecord*>(pairs[0].record);
  // Two letters, the image with its extra unit and two more letters add up to 20 + 41 + 20 = 81.
  // The image sets the row height of 30.
  EXPECT_EQ(fill->rect, (RECT{0, 0, 81, 30}));
  // Although the image stands between the two runs, its record comes ahead of both texts.
  EXPECT_EQ(pairs[1].drawer, static_cast<void*>(m_images.at(0).get()));
  EXPECT_EQ(static_cast<const TextDrawRecord*>(pairs[2].record)->x, 0);
  EXPECT_EQ(static_cast<const TextDrawRecord*>(pairs[3].record)->x, 61);
}

TEST_F(TextLayoutDrawTest, AnimatedImagesOfTheVisibleRowsReportTheirClippedRectangles) {
  Configure(200);
  Append({Run(L"ab", 1), Image(40, 30, 0, 0, true), Image(20, 20)});
  Layout().SetVisibleRows(0, 1);
  RecordingElementHost host;
  EXPECT_EQ(Layout().CollectAnimatedRects(&host, 5, 6, RECT{0, 0, 60, 100}), 1);
  ASSERT_EQ(host.rects.size(), 1u);
  // The image starts at 5 + 20 = 25 and would reach beyond 60, where the clip cuts it; vertically
  // 6 + 30 = 36 fits. The second image is not animated and reports nothing.
  EXPECT_EQ(host.rects[0], (RECT{25, 6, 60, 36}));
}

}  // namespace
}  // namespace OrvicTest
