// The text drawers on the canvas module's canvases: they reach the pixels through the canvas
// module's surface entries, keep to the drawable area a layered surface opened, and draw the
// same pixels as on a bare pixel buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LinesTextModel.h"
#include "TextTestKit.h"
#include "canvas/CanvasTestKit.h"
#include "text/CFontEngine.h"
#include "text/CTextRenderer.h"
#include "text/TextModuleIds.h"

namespace {

using OrvicTest::MakeLogFont;

// Draws text on real canvases made by the canvas module and reads the pixels back. Each test makes
// a canvas, a line model with a font object from the fixture's engine, a drawer whose id fits the
// canvas format, and a record, then calls DrawText. The surface accessor is static state shared by
// the drawers, so the constructor clears it and drawing goes the canvas module's way. Only the
// comparison with a bare buffer sets it, for one draw, and clears it again.
class TextOnCanvasTest : public ::testing::Test {
 protected:
  TextOnCanvasTest() { Orvic::Host::CTextRenderer::SetSurfaceAccessor(nullptr); }

  IFontObject* Font(const LOGFONTW& font) {
    TextDrawRecord record{};
    record.font = font;
    return m_engine.CreateFontObject(&record, 0);
  }

  Orvic::Host::CFontEngine m_engine{kFontEngine0Id, nullptr};
};

TEST_F(TextOnCanvasTest, EachFormatsDrawerDrawsIntoItsCanvas) {
  struct Case {
    std::uint32_t canvasId;
    std::uint32_t drawerId;
  };
  const LOGFONTW font = MakeLogFont(u"TestFixed", -20);
  for (const Case& c : {Case{kNormalCanvasId, Orvic::Host::kTextDrawerFormat1Id},
                        Case{kChannel4CanvasId, Orvic::Host::kTextDrawerFormat2Id},
                        Case{kThirdCanvasId, Orvic::Host::kTextDrawerFormat3Id}}) {
    auto canvas = OrvicTest::MakeCanvas(c.canvasId, 60, 40);
    ASSERT_TRUE(canvas) << c.canvasId;
    Orvic::Host::CTextRenderer drawer(c.drawerId, nullptr);
    OrvicTest::LinesTextModel model({L"AB"});
    model.SetFont(Font(font));
    const TextDrawRecord record = OrvicTest::MakeRecord(font, 2, 3, RECT{0, 0, 60, 40}, OrvicTest::kRed);
    ASSERT_EQ(drawer.DrawText(canvas.get(), &model, &record), 1) << c.canvasId;
    // The text starts at (2, 3) and boxes sit one pixel inside their cells, so "A" covers columns
    // 3 to 10 and "B" columns 13 to 20, both on rows 4 to 22. These two pixels are the top left
    // corner of "A" and the bottom left corner of "B".
    EXPECT_EQ(OrvicTest::Pixel(canvas.get(), 3, 4), OrvicTest::kOpaqueRed) << c.canvasId;
    EXPECT_EQ(OrvicTest::Pixel(canvas.get(), 13, 22), OrvicTest::kOpaqueRed) << c.canvasId;
    // Column 12 is the margin between the two boxes, and row 3 is the one above them.
    EXPECT_EQ(OrvicTest::Pixel(canvas.get(), 12, 10), OrvicTest::kClear) << c.canvasId;
    EXPECT_EQ(OrvicTest::Pixel(canvas.get(), 3, 3), OrvicTest::kClear) << c.canvasId;
  }
}

TEST_F(TextOnCanvasTest, TheRectangleALayeredSurfaceOpenedClipsTheText) {
  auto canvas = OrvicTest::MakeCanvas(kChannel4CanvasId, 60, 40);
  ASSERT_TRUE(canvas);
  const RECT whole{0, 0, 60, 40};
  // The blue ground shows where text was held back: such a pixel stays opaque blue.
  canvas->FillRect(&whole, OrvicTest::kBlue, 255);
  const RECT open{0, 0, 6, 40};
  // The drawing has to fall between BeginRect and EndRect, since the opened rectangle limits it
  // only while it is open.
  canvas->GetLayeredSurface()->BeginRect(&open, 0, 0);
  const LOGFONTW font = MakeLogFont(u"TestFixed", -20);
  OrvicTest::LinesTextModel model({L"AB"});
  model.SetFont(Font(font));
  Orvic::Host::CTextRenderer drawer(Orvic::Host::kTextDrawerFormat2Id, nullptr);
  const TextDrawRecord record = OrvicTest::MakeRecord(font, 0, 0, RECT{0, 0, 60, 40}, OrvicTest::kRed);
  ASSERT_EQ(drawer.DrawText(canvas.get(), &model, &record), 1);
  canvas->GetLayeredSurface()->EndRect(&open);
  // The box of "A" covers columns 1 to 8, but the open rectangle ends before column 6. Column 5 is
  // therefore red, while column 6 of the same box and the box of "B" at column 12 stay blue.
  EXPECT_EQ(OrvicTest::Pixel(canvas.get(), 5, 5), OrvicTest::kOpaqueRed);
  EXPECT_EQ(OrvicTest::Pixel(canvas.get(), 6, 5), OrvicTest::kOpaqueBlue);
  EXPECT_EQ(OrvicTest::Pixel(canvas.get(), 12, 5), OrvicTest::kOpaqueBlue);
}

TEST_F(TextOnCanvasTest, ACanvasAndABarePixelBufferGetTheSamePixels) {
  const LOGFONTW font = MakeLogFont(u"DejaVu Sans", -15);
  OrvicTest::LinesTextModel model({L"Antialiased text, \u4E2D\u6587 too", L"second line"});
  model.SetFont(Font(font));
  // Selects columns 2 to 5 of the second line, the "cond" of "second". With the alpha and the
  // projection set below, the comparison also covers blended backgrounds and shadows.
  model.SelectColumns(1, 2, 6);
  TextDrawRecord record = OrvicTest::MakeRecord(font, 3, 2, RECT{0, 0, 220, 50}, 0x205080);
  record.alpha = 200;
  record.projectionOn = 1;
  record.projectionColor = 0x808080;
  record.projectionOffsetX = 1;
  record.projectionOffsetY = 1;

  auto canvas = OrvicTest::MakeCanvas(kChannel4CanvasId, 220, 50);
  ASSERT_TRUE(canvas);
  Orvic::Host::CTextRenderer drawer(Orvic::Host::kTextDrawerFormat2Id, nullptr);
  ASSERT_EQ(drawer.DrawText(canvas.get(), &model, &record), 1);

  OrvicTest::PixelCanvas bare(220, 50);
  // A bare buffer starts out in its own background colour, so it is cleared to 0 to begin like the
  // fresh canvas.
  std::fill(const_cast<std::uint32_t*>(bare.Pixels().data()),
            const_cast<std::uint32_t*>(bare.Pixels().data()) + bare.Pixels().size(), 0u);
  // Set only after the canvas has been drawn on; from here the same drawer writes into the bare
  // buffer.
  Orvic::Host::CTextRenderer::SetSurfaceAccessor(&OrvicTest::PixelCanvas::Accessor);
  ASSERT_EQ(drawer.DrawText(bare.Canvas(), &model, &record), 1);
  Orvic::Host::CTextRenderer::SetSurfaceAccessor(nullptr);

  int differing = 0, drawn = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 220; ++x) {
      differing += OrvicTest::Pixel(canvas.get(), x, y) != bare.At(x, y);
      drawn += bare.At(x, y) != 0;
    }
  }
  EXPECT_EQ(differing, 0);
  // Two blank images would also be equal, so a minimum of drawn pixels is required.
  EXPECT_GT(drawn, 200);
}

TEST_F(TextOnCanvasTest, CanvasOperationsAfterTheTextSeeItsPixels) {
  auto canvas = OrvicTest::MakeCanvas(kChannel4CanvasId, 40, 30);
  ASSERT_TRUE(canvas);
  const LOGFONTW font = MakeLogFont(u"TestFixed", -20);
  OrvicTest::LinesTextModel model({L"A"});
  model.SetFont(Font(font));
  Orvic::Host::CTextRenderer drawer(Orvic::Host::kTextDrawerFormat2Id, nullptr);
  const TextDrawRecord record = OrvicTest::MakeRecord(font, 0, 0, RECT{0, 0, 40, 30}, OrvicTest::kRed);
  ASSERT_EQ(drawer.DrawText(canvas.get(), &model, &record), 1);
  // A second canvas composites this one: the text comes along.
  auto target = OrvicTest::MakeCanvas(kChannel4CanvasId, 40, 30);
  // The copy lands 10 pixels further right: the source's (1, 1), inside the box of "A", arrives at
  // (11, 1), and its empty (0, 1) at (10, 1).
  target->BlitSurface(canvas.get(), 0, 0, 10, 0, 30, 30);
  EXPECT_EQ(OrvicTest::Pixel(target.get(), 11, 1), OrvicTest::kOpaqueRed);
  EXPECT_EQ(OrvicTest::Pixel(target.get(), 10, 1), OrvicTest::kClear);
}

}  // namespace
