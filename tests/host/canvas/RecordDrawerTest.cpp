// The paint-record drawers draw what the direct canvas operations draw: a consumer that
// renders (drawer, record) pairs shows the same pixels as the elements' own drawing.
#include <gtest/gtest.h>

#include <functional>

#include "CanvasTestKit.h"
#include "support/RecordingCanvas.h"

namespace OrvicTest {
namespace {

using Orvic::IPellCanvas;

// One paint-record pair and the direct drawing it stands for.
struct RecordCase {
  const char* what;
  std::uint32_t drawerId;
  // Returns plain bytes instead of a record type, so that records of different types fit into one
  // table and reach the drawer the way a list would store them.
  std::function<std::vector<std::uint8_t>()> record;
  // Draws with the same values straight on the canvas; the values must be changed together with
  // those in record.
  std::function<void(IPellCanvas*)> direct;
};

// Copies the record's memory as it stands, padding included. This works for trivially copyable
// records; a member that owns memory would leave the bytes pointing at something already
// destroyed.
template <class TRecord>
std::vector<std::uint8_t> Bytes(const TRecord& record) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  return std::vector<std::uint8_t>(bytes, bytes + sizeof record);
}

// Builds five kinds of record for each of two alphas, ten cases in all. Alpha 255 covers what lies
// below, and 90 makes the blending visible. The lambdas take alpha by value because they run long
// after the loop variable is gone.
std::vector<RecordCase> Cases() {
  std::vector<RecordCase> cases;
  for (BYTE alpha : {BYTE{255}, BYTE{90}}) {
    cases.push_back({"fill", kFillRecordDrawerId,
                     [alpha] {
                       FillRecord r;
                       r.alpha = alpha;
                       r.rect = RECT{3, 2, 17, 9};
                       r.color = 0x3366CC;
                       return Bytes(r);
                     },
                     [alpha](IPellCanvas* c) {
                       const RECT rect{3, 2, 17, 9};
                       c->FillRect(&rect, 0x3366CC, alpha);
                     }});
    // The clip cuts off the frame's top edge at row 1 and its right edge at column 14, leaving
    // parts of the left and bottom edges. A record drawer that dropped the clip would show the
    // missing edges.
    cases.push_back({"frame", kFrameRecordDrawerId,
                     [alpha] {
                       FrameRecord r;
                       r.alpha = alpha;
                       r.rect = RECT{1, 1, 15, 12};
                       r.color = 0x00AA00;
                       r.clip = RECT{0, 4, 10, 20};
                       return Bytes(r);
                     },
                     [alpha](IPellCanvas* c) {
                       const RECT rect{1, 1, 15, 12};
                       const RECT clip{0, 4, 10, 20};
                       c->FrameRect(&rect, 0x00AA00, alpha, &clip);
                     }});
    // Uses the fill record, but its rectangle holds the two end points of a line. Left equals
    // right here, so filling it as a rectangle would paint nothing.
    cases.push_back({"caret line", kCaretLineRecordDrawerId,
                     [alpha] {
                       FillRecord r;
                       r.alpha = alpha;
                       r.rect = RECT{6, 2, 6, 14};  // from (6, 2) to (6, 14)
                       r.color = 0x0000FF;
                       return Bytes(r);
                     },
                     [alpha](IPellCanvas* c) {
                       const POINT from{6, 2};
                       const POINT to{6, 14};
                       c->DrawLine(&from, &to, 0x0000FF, alpha);
                     }});
    // The direct counterpart is FillRectPoints and not DrawLine: it takes the two points together
    // with the pen, and the alpha is passed separately.
    cases.push_back({"grid line", kGridLineRecordDrawerId,
                     [alpha] {
                       GridLineRecord r;
                       r.alpha = alpha;
                       r.from = POINT{0, 7};
                       r.to = POINT{20, 7};
                       r.pen = LinePen{0, 0xFF00FF, 3, kLineStyleDashDot};
                       return Bytes(r);
                     },
                     [alpha](IPellCanvas* c) {
                       const POINT from{0, 7};
                       const POINT to{20, 7};
                       const LinePen pen{0, 0xFF00FF, 3, kLineStyleDashDot};
                       c->FillRectPoints(&from, &to, &pen, alpha);
                     }});
    // The record is accepted and answers 1 but draws nothing, so its direct counterpart is empty
    // and the canvas must keep its background.
    cases.push_back({"custom", kCustomRecordDrawerId,
                     [alpha] {
                       CustomPaintRecord r;
                       r.alpha = alpha;
                       r.clip = RECT{0, 0, 20, 16};
                       return Bytes(r);
                     },
                     [](IPellCanvas*) {}});
  }
  return cases;
}

TEST(RecordDrawers, EachRecordDrawsWhatItsDirectOperationDraws) {
  for (const RecordCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    for (std::uint32_t canvasId : {kNormalCanvasId, kChannel4CanvasId}) {
      auto viaRecord = MakeCanvas(canvasId, 20, 16);
      auto direct = MakeCanvas(canvasId, 20, 16);
      // Grey at alpha 200 covers rows 0 to 7 of 16, so shapes reaching further down, such as the
      // fill in rows 2 to 8, are blended over painted and over clear pixels. Both canvases need
      // the same background or the comparison means nothing.
      const RECT under{0, 0, 20, 8};
      for (IPellCanvas* target : {viaRecord.get(), direct.get()}) target->FillRect(&under, 0x808080, 200);

      auto drawer = MakeCanvasComponent<IRecordDrawer>(c.drawerId);
      ASSERT_NE(drawer, nullptr);
      EXPECT_EQ(drawer->GetComponentId(), c.drawerId);
      // Records sit in the lists' own storage: hand the drawer an unaligned copy.
      const std::vector<std::uint8_t> record = c.record();
      // One spare byte in front moves the record to an odd address. A drawer has to copy the bytes
      // into a record of its own before using the fields.
      std::vector<std::uint8_t> storage(record.size() + 1);
      std::copy(record.begin(), record.end(), storage.begin() + 1);
      EXPECT_EQ(drawer->DrawRecord(viaRecord.get(), storage.data() + 1), 1);
      c.direct(direct.get());
      EXPECT_EQ(Differences(AllPixels(viaRecord.get()), AllPixels(direct.get()), 20), std::vector<std::string>{});
    }
  }
}

TEST(RecordDrawers, TheyDrawThroughAnyModulesCanvas) {
  // One canvas collects the calls of all ten cases. Unlike the image drawers, which refuse a
  // canvas of another module, these have to work through the canvas interface alone.
  RecordingCanvas canvas(kCanvasFormatChannel4);
  for (const RecordCase& c : Cases()) {
    auto drawer = MakeCanvasComponent<IRecordDrawer>(c.drawerId);
    const std::vector<std::uint8_t> record = c.record();
    EXPECT_EQ(drawer->DrawRecord(&canvas, record.data()), 1);
  }
  // Fill, frame, caret line and grid line per alpha; the custom record calls nothing.
  EXPECT_EQ(canvas.Calls().size(), 8u);
}

TEST(RecordDrawers, NullArgumentsAnswerZero) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 4, 4);
  // The same fill record goes to every drawer, though most expect another type. That works because
  // it is passed with a null canvas, which must be refused before the record is read.
  FillRecord record;
  record.alpha = 255;
  record.rect = RECT{0, 0, 4, 4};
  for (const RecordCase& c : Cases()) {
    auto drawer = MakeCanvasComponent<IRecordDrawer>(c.drawerId);
    EXPECT_EQ(drawer->DrawRecord(nullptr, &record), 0);
    EXPECT_EQ(drawer->DrawRecord(canvas.get(), nullptr), 0);
  }
  for (DWORD px : AllPixels(canvas.get())) EXPECT_EQ(px, kClear);
}

}  // namespace
}  // namespace OrvicTest
