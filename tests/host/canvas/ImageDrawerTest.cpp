// The image drawers: stretch with bilinear filtering and mirroring, the clip-or-insets
// rectangle, tiling from the tile phase, the circle mask, alpha, colour, frame and turn, and
// the records and images that draw nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "CanvasTestKit.h"
#include "support/DebugCapture.h"
#include "support/RecordingCanvas.h"

namespace OrvicTest {
namespace {

using Orvic::IPellCanvas;

// Left half red, right half blue (opaque).
DWORD RedLeftBlueRight(int x, int width) { return x < width / 2 ? kOpaqueRed : kOpaqueBlue; }

// Fixture for drawing one image record and reading the pixels back. GoogleTest builds a new
// fixture for each test, so a test starts with its own channel-4 drawer and an untouched 20 x 20
// canvas whose pixels read kClear. A test makes a picture, fills a record with ImageRecord,
// changes the fields it is about and draws. The answer is 1 for a record that was carried out,
// even if nothing became visible, and 0 for one that was refused.
class ImageDrawerTest : public ::testing::Test {
 protected:
  // Takes the record by reference so that a temporary from ImageRecord can be passed straight in;
  // it lives until the call has returned.
  int Draw(IPellCanvas* target, IImageObject* image, const ImageDrawParams& p) {
    return drawer->DrawImage(target, image, &p);
  }

  ComponentPtr<IImageDrawer> drawer = MakeCanvasComponent<IImageDrawer>(kImageDrawerChannel4Id);
  ComponentPtr<IPellCanvas> canvas = MakeCanvas(kChannel4CanvasId, 20, 20);
};

TEST_F(ImageDrawerTest, StretchAtNaturalSizeCopiesThePixels) {
  // Red grows by 50 per column and blue by 70 per row, so no two pixels are alike and a shifted or
  // swapped copy shows. Pixel (3, 2) is 0xFF96008C: red 150, blue 140.
  auto colour = [](int x, int y) { return 0xFF000000u | static_cast<DWORD>(x * 50 << 16 | y * 70); };
  auto image = MakePicture(4, 3, colour);
  ASSERT_EQ(Draw(canvas.get(), image.get(), ImageRecord(kImageOpStretch, 5, 6, 4, 3, 4, 3)), 1);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(canvas.get(), 5 + x, 6 + y), colour(x, y)) << x << "," << y;
  }
  // The copy covers columns 5 to 8 and rows 6 to 8, so the pixels directly to the left, to the
  // right and below must stay untouched.
  EXPECT_EQ(Pixel(canvas.get(), 4, 6), kClear);
  EXPECT_EQ(Pixel(canvas.get(), 9, 6), kClear);
  EXPECT_EQ(Pixel(canvas.get(), 5, 9), kClear);
}

TEST_F(ImageDrawerTest, StretchScalesWithBilinearFiltering) {
  auto image = MakePicture(2, 1, [](int x, int) { return RedLeftBlueRight(x, 2); });
  // Two source pixels spread over 20 columns. At the outer columns the filter has no neighbour to
  // mix with and must repeat the edge pixel; mixing in transparency there would soften the ends.
  ASSERT_EQ(Draw(canvas.get(), image.get(), ImageRecord(kImageOpStretch, 0, 0, 20, 4, 2, 1)), 1);
  EXPECT_EQ(Pixel(canvas.get(), 0, 1), kOpaqueRed);  // the edges keep their colour
  EXPECT_EQ(Pixel(canvas.get(), 19, 1), kOpaqueBlue);
  const DWORD middle = Pixel(canvas.get(), 10, 1);  // between the two source pixels: a blend
  // Channel 2 is red and channel 0 is blue. Copying the nearest source pixel would leave one of
  // them at 0, so asking for more than 60 in both proves a blend without fixing the exact weights.
  EXPECT_GT(Channel(middle, 2), 60);
  EXPECT_GT(Channel(middle, 0), 60);
  EXPECT_EQ(Channel(middle, 3), 255);
  EXPECT_EQ(Pixel(canvas.get(), 10, 4), kClear);  // below the destination
}

TEST_F(ImageDrawerTest, NegativeDestinationSizesMirror) {
  // The upper half tells left from right and the green lower half tells top from bottom, so one
  // picture serves both mirror directions.
  auto image = MakePicture(8, 8, [](int x, int y) { return y < 4 ? RedLeftBlueRight(x, 8) : kOpaqueGreen; });
  // Left-right: the destination starts at its right edge.
  ASSERT_EQ(Draw(canvas.get(), image.get(), ImageRecord(kImageOpStretch, 8, 0, -8, 8, 8, 8)), 1);
  // Start 8 with width -8 covers columns 0 to 7, and column x shows source column 7 - x: column 1
  // shows 6, which is blue, and column 6 shows 1, which is red. Column 8 is the start edge itself
  // and lies outside.
  EXPECT_EQ(Pixel(canvas.get(), 1, 1), kOpaqueBlue);
  EXPECT_EQ(Pixel(canvas.get(), 6, 1), kOpaqueRed);
  EXPECT_EQ(Pixel(canvas.get(), 8, 1), kClear);
  // Top-bottom.
  auto flipped = MakeCanvas(kChannel4CanvasId, 8, 8);
  ASSERT_EQ(Draw(flipped.get(), image.get(), ImageRecord(kImageOpStretch, 0, 8, 8, -8, 8, 8)), 1);
  // Height -8 from row 8 covers rows 0 to 7 upside down: row 1 shows source row 6, which is green,
  // and row 6 shows source row 1, red at this column.
  EXPECT_EQ(Pixel(flipped.get(), 1, 1), kOpaqueGreen);
  EXPECT_EQ(Pixel(flipped.get(), 1, 6), kOpaqueRed);
  // Mirrored tiles too.
  auto tiled = MakeCanvas(kChannel4CanvasId, 8, 8);
  ASSERT_EQ(Draw(tiled.get(), image.get(), ImageRecord(kImageOpTile, 8, 0, -8, 8, 8, 8)), 1);
  // The tile is mirrored within itself, so column 0 shows source column 7 and column 7 shows
  // source column 0.
  EXPECT_EQ(Pixel(tiled.get(), 0, 0), kOpaqueBlue);
  EXPECT_EQ(Pixel(tiled.get(), 7, 0), kOpaqueRed);
}

TEST_F(ImageDrawerTest, TheLastRectangleClipsWhenItIsOneAndIsIgnoredAsInsets) {
  auto image = MakePicture(4, 4, [](int, int) { return kOpaqueGreen; });
  struct Case {
    const char* what;
    RECT clipOrInsets;
    int firstDrawn;
    int lastDrawn;
  };
  // The rectangle counts as a clip when right is greater than left and bottom greater than top.
  // The clip (2, 0, 4, 10) leaves columns 2 and 3 of the four drawn. In the insets right is -1,
  // below left, and the last case has a width of 2 but no height, so both leave the image whole.
  const std::vector<Case> cases = {
      {"a clip", {2, 0, 4, 10}, 2, 3},
      {"insets", {1, 0, -1, 0}, 0, 3},
      {"all zero", {0, 0, 0, 0}, 0, 3},
      {"a clip without height", {2, 3, 4, 3}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new canvas per case, since green left over from an earlier case would be counted again.
    auto target = MakeCanvas(kChannel4CanvasId, 8, 4);
    ImageDrawParams p = ImageRecord(kImageOpStretch, 0, 0, 4, 4, 4, 4);
    p.clipOrInsets = c.clipOrInsets;
    ASSERT_EQ(Draw(target.get(), image.get(), p), 1);
    std::vector<int> expected;
    for (int x = c.firstDrawn; x <= c.lastDrawn; ++x) expected.push_back(x);
    // The whole row of 8 is searched, not just the 4 columns of the image, so pixels drawn too far
    // to the right fail as well.
    EXPECT_EQ(SetInRow(target.get(), 1, 0, 8, kOpaqueGreen), expected);
  }
}

TEST_F(ImageDrawerTest, AStretchRecordWithInsetsShowsWhatTheClippedDirectDrawingShows) {
  // An element at (3, 2) drawing a 12 x 8 image at its size, asked for the clip (5, 4, 11, 9):
  // directly with the clip in the record, or as a paint record of the clip's part.
  auto image = MakePicture(
      12, 8, [](int x, int y) { return 0xFF000000u | static_cast<DWORD>(x * 21 << 16 | y * 31 << 8 | (x + y) * 9); });
  const RECT clip{5, 4, 11, 9};
  ImageDrawParams direct = ImageRecord(kImageOpStretch, 3, 2, 12, 8, 12, 8);
  direct.clipOrInsets = clip;
  ASSERT_EQ(Draw(canvas.get(), image.get(), direct), 1);

  auto viaRecord = MakeCanvas(kChannel4CanvasId, 20, 20);
  // The clip is 11 - 5 = 6 wide and 9 - 4 = 5 high. Its corner (5, 4) lies 2 columns and 2 rows
  // inside the element at (3, 2), which gives the source start (2, 2) set below.
  ImageDrawParams record = ImageRecord(kImageOpStretch, clip.left, clip.top, 6, 5, 6, 5);
  record.srcX = 2;
  record.srcY = 2;
  // The source part runs from (2, 2) to (8, 7) in a 12 x 8 image, hence 8 - 12 = -4 and 7 - 8 =
  // -1. Right and bottom lie below left and top, so the drawer must not take this for a clip.
  record.clipOrInsets = RECT{2, 2, -4, -1};  // distances from the source rectangle's edges
  ASSERT_EQ(Draw(viaRecord.get(), image.get(), record), 1);
  EXPECT_EQ(Differences(AllPixels(viaRecord.get()), AllPixels(canvas.get()), 20), std::vector<std::string>{});
  // Two empty canvases would also be equal, so this makes sure that the clip's first pixel was
  // drawn and that the column before it was not.
  EXPECT_NE(Pixel(canvas.get(), 5, 4), kClear);
  EXPECT_EQ(Pixel(canvas.get(), 4, 4), kClear);
}

TEST_F(ImageDrawerTest, TilesStartAtThePhaseAndRepeat) {
  // Ten columns, each its own red value; rows carry their own blue value.
  auto image = MakePicture(
      10, 3, [](int x, int y) { return 0xFF000000u | static_cast<DWORD>((x * 20 + 10) << 16 | (y * 60 + 5)); });
  ImageDrawParams p = ImageRecord(kImageOpTile, 0, 0, 20, 6, 10, 3);
  // Destination column x shows source column (x + 5) mod 10 and row y shows source row (y + 2) mod
  // 3. Column 19 therefore shows 24 mod 10 = 4 and row 5 shows 7 mod 3 = 1.
  p.tilePhaseX = 5;
  p.tilePhaseY = 2;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  // Turns a pixel back into its source column by undoing the picture's formula: column 7 was
  // stored as red 150, and (150 - 10) / 20 is 7. The row helper does the same with blue.
  auto column = [&](int x) { return (Channel(Pixel(canvas.get(), x, 0), 2) - 10) / 20; };
  auto row = [&](int y) { return (Channel(Pixel(canvas.get(), 0, y), 0) - 5) / 60; };
  EXPECT_EQ(column(0), 5);
  EXPECT_EQ(column(4), 9);
  EXPECT_EQ(column(5), 0);
  EXPECT_EQ(column(15), 0);
  EXPECT_EQ(column(19), 4);
  EXPECT_EQ(row(0), 2);
  EXPECT_EQ(row(1), 0);
  EXPECT_EQ(row(5), 1);
  EXPECT_EQ(Pixel(canvas.get(), 0, 6), kClear);
}

TEST_F(ImageDrawerTest, FarTilePhasesRepeatAsTheirRemainder) {
  auto image = MakePicture(10, 1, [](int x, int) { return 0xFF000000u | static_cast<DWORD>((x * 20 + 10) << 16); });
  // Both phases amount to 5 for a tile of 10. The C++ remainder of -999999995 is -5, which needs
  // another 10 added to become 5. At this size a float can no longer tell neighbouring integers
  // apart, so the phase has to be reduced before any single-precision arithmetic.
  for (int phase : {1000000005, -999999995}) {
    SCOPED_TRACE(phase);
    auto target = MakeCanvas(kChannel4CanvasId, 4, 1);
    ImageDrawParams p = ImageRecord(kImageOpTile, 0, 0, 4, 1, 10, 1);
    p.tilePhaseX = phase;
    ASSERT_EQ(Draw(target.get(), image.get(), p), 1);
    EXPECT_EQ((Channel(Pixel(target.get(), 0, 0), 2) - 10) / 20, 5);
    EXPECT_EQ((Channel(Pixel(target.get(), 3, 0), 2) - 10) / 20, 8);

    // The circle's box lies as far away: nothing shows.
    auto circle = MakeCanvas(kChannel4CanvasId, 4, 1);
    // The circle is one box moved by the phase, not a repeated tile, so here the phase must not be
    // reduced to its remainder. The box ends up far off the canvas, and the draw still answers 1.
    p.operation = kImageOpCircle;
    ASSERT_EQ(Draw(circle.get(), image.get(), p), 1);
    EXPECT_EQ(AllPixels(circle.get()), std::vector<DWORD>(4, kClear));
  }
}

TEST_F(ImageDrawerTest, TilesOfASourcePartRepeatOnlyThatPart) {
  auto image = MakePicture(10, 1, [](int x, int) { return 0xFF000000u | static_cast<DWORD>((x * 20 + 10) << 16); });
  ImageDrawParams p = ImageRecord(kImageOpTile, 0, 0, 6, 1, 3, 1);
  p.srcX = 4;  // columns 4, 5, 6
  // The phase counts in image columns, not from the start of the part. Destination column x shows
  // 4 + (x + 5 - 4) mod 3, so the row begins with column 5, goes on to 6 and wraps to 4.
  p.tilePhaseX = 5;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  std::vector<int> columns;
  for (int x = 0; x < 6; ++x) columns.push_back((Channel(Pixel(canvas.get(), x, 0), 2) - 10) / 20);
  EXPECT_EQ(columns, (std::vector<int>{5, 6, 4, 5, 6, 4}));
}

TEST_F(ImageDrawerTest, TheCircleMasksTheTileBoxByItsInscribedEllipse) {
  auto image = MakePicture(10, 10, [](int, int) { return kOpaqueRed; });
  // The box spans 2 to 12 both ways, with its centre at (7, 7) and a radius of 5. The middle of
  // corner pixel (2, 2) is about 6.4 away from the centre and is masked; the middle of pixel (7,
  // 3) is about 3.5 away and is drawn.
  ImageDrawParams p = ImageRecord(kImageOpCircle, 2, 2, 10, 10, 10, 10);
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  EXPECT_EQ(Pixel(canvas.get(), 7, 7), kOpaqueRed);  // the centre
  for (POINT corner : {POINT{2, 2}, POINT{11, 2}, POINT{2, 11}, POINT{11, 11}}) {
    EXPECT_EQ(Pixel(canvas.get(), corner.x, corner.y), kClear) << corner.x << "," << corner.y;
  }
  EXPECT_EQ(Pixel(canvas.get(), 7, 3), kOpaqueRed);  // just inside the middle of the top edge

  // The phase moves the box: phase 5 puts its centre on the destination's left edge.
  auto moved = MakeCanvas(kChannel4CanvasId, 20, 20);
  p.tilePhaseX = 5;
  ASSERT_EQ(Draw(moved.get(), image.get(), p), 1);
  EXPECT_EQ(Pixel(moved.get(), 2, 7), kOpaqueRed);
  // With phase 5 the box covers columns -3 to 6. Column 9 is still inside the destination, so it
  // stays clear only because the circle is neither stretched nor repeated to fill the rest.
  EXPECT_EQ(Pixel(moved.get(), 9, 7), kClear);
}

TEST_F(ImageDrawerTest, AlphaMultipliesTheImage) {
  const RECT all{0, 0, 20, 20};
  // Over opaque black the result is simply the white's share: 255 * 128 / 255 = 128, or 0x80 in
  // each colour channel, while the pixel stays opaque.
  canvas->FillRect(&all, kBlack, 255);
  auto image = MakePicture(4, 4, [](int, int) { return kOpaqueWhite; });
  ImageDrawParams p = ImageRecord(kImageOpStretch, 0, 0, 4, 4, 4, 4);
  p.alpha = 128;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  EXPECT_TRUE(Near(Pixel(canvas.get(), 1, 1), 0xFF808080u)) << std::hex << Pixel(canvas.get(), 1, 1);
  p.alpha = 0;
  // Moved to columns 8 to 11, where the background is still black, so that the earlier grey cannot
  // hide a wrong result. Alpha 0 is no failure: the draw answers 1 and leaves the background as it
  // was.
  p.destX = 8;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  EXPECT_EQ(Pixel(canvas.get(), 9, 1), kOpaqueBlack);
}

TEST_F(ImageDrawerTest, StraightAlphaPixelsArePremultipliedAndBlendOver) {
  const RECT all{0, 0, 20, 20};
  canvas->FillRect(&all, kBlue, 255);
  auto image = MakePicture(2, 2, [](int, int) { return 0x80FF0000u; });  // red at half alpha
  ASSERT_EQ(Draw(canvas.get(), image.get(), ImageRecord(kImageOpStretch, 0, 0, 2, 2, 2, 2)), 1);
  const DWORD p = Pixel(canvas.get(), 0, 0);
  // Alpha 0x80 is 128, so red gives 255 * 128 / 255 = 128 and the blue below keeps 255 * 127 / 255
  // = 127. If the colour were not multiplied by its alpha before blending, red would come out near
  // 255.
  EXPECT_NEAR(Channel(p, 2), 128, 1);
  EXPECT_NEAR(Channel(p, 0), 127, 1);
  EXPECT_EQ(Channel(p, 3), 255);
}

TEST_F(ImageDrawerTest, TheColourMultipliesEachChannel) {
  auto image = MakePicture(2, 2, [](int, int) { return kOpaqueWhite; });
  struct Case {
    COLORREF colour;
    DWORD drawn;
  };
  // A COLORREF keeps blue in its high colour byte, while a canvas pixel keeps it in the lowest, so
  // 0x00800000 has to appear as 0xFF000080. kImageNoColor draws like white and leaves the image
  // unchanged.
  for (const Case& c : {Case{kRed, kOpaqueRed}, Case{kImageNoColor, kOpaqueWhite}, Case{0x00FFFFFF, kOpaqueWhite},
                        Case{0x00800000, 0xFF000080u}}) {
    auto target = MakeCanvas(kChannel4CanvasId, 2, 2);
    ImageDrawParams p = ImageRecord(kImageOpStretch, 0, 0, 2, 2, 2, 2);
    p.color = c.colour;
    ASSERT_EQ(Draw(target.get(), image.get(), p), 1);
    EXPECT_TRUE(Near(Pixel(target.get(), 1, 1), c.drawn)) << std::hex << c.colour << " " << Pixel(target.get(), 1, 1);
  }
}

TEST_F(ImageDrawerTest, TheFrameIndexSelectsTheFrame) {
  auto image = MakePicture(2, 2, [](int, int) { return kOpaqueRed; });
  image->AddFrame(100);
  // The colour arguments run blue, green, red, alpha, followed by the frame. Pixel (1, 1) of frame
  // 1 is never set and is expected red below, so the added frame has to start with the picture of
  // frame 0.
  image->SetPixel(0, 0, 255, 0, 0, 255, 1);  // frame 1 starts blue
  ImageDrawParams p = ImageRecord(kImageOpStretch, 0, 0, 2, 2, 2, 2);
  p.frame = 1;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  EXPECT_EQ(Pixel(canvas.get(), 0, 0), kOpaqueBlue);
  EXPECT_EQ(Pixel(canvas.get(), 1, 1), kOpaqueRed);
}

TEST_F(ImageDrawerTest, ANonZeroTurnFlagTurnsTheImageAroundThePoint) {
  // Top half red, bottom half blue, turned a quarter clockwise around the centre.
  auto image = MakePicture(10, 10, [](int, int y) { return y < 5 ? kOpaqueRed : kOpaqueBlue; });
  ImageDrawParams p = ImageRecord(kImageOpStretch, 4, 4, 10, 10, 10, 10);
  // In this record the inset fields carry the turn: inset1 switches it on, inset2 and inset3 are
  // the point, counted from the image's corner, and insetFloat is the angle in degrees. Turned
  // clockwise, the red top half moves to the right and the blue bottom half to the left.
  p.inset1 = 1;
  p.inset2 = 5;
  p.inset3 = 5;
  p.insetFloat = 90.0f;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  EXPECT_EQ(Pixel(canvas.get(), 4 + 8, 4 + 5), kOpaqueRed);
  EXPECT_EQ(Pixel(canvas.get(), 4 + 1, 4 + 5), kOpaqueBlue);

  // The flag off: the angle is not used.
  auto plain = MakeCanvas(kChannel4CanvasId, 20, 20);
  p.inset1 = 0;
  ASSERT_EQ(Draw(plain.get(), image.get(), p), 1);
  EXPECT_EQ(Pixel(plain.get(), 4 + 5, 4 + 1), kOpaqueRed);
  EXPECT_EQ(Pixel(plain.get(), 4 + 5, 4 + 8), kOpaqueBlue);
}

TEST_F(ImageDrawerTest, AnotherMixEffectIsDrawnAsPlainDrawingAndReportedOnce) {
  auto image = MakePicture(3, 3, [](int x, int y) { return 0xFF000000u | static_cast<DWORD>(x * 80 << 8 | y * 80); });
  auto plain = MakeCanvas(kChannel4CanvasId, 20, 20);
  ASSERT_EQ(Draw(plain.get(), image.get(), ImageRecord(kImageOpStretch, 1, 1, 6, 6, 3, 3)), 1);
  // Created after the plain drawing, so the count at the end covers just the two draws below.
  DebugCapture capture;
  ImageDrawParams p = ImageRecord(kImageOpStretch, 1, 1, 6, 6, 3, 3);
  p.mixEffect = 3;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  p.mixEffect = 0;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  // The picture is opaque, so drawing it twice in the same place leaves the same pixels as drawing
  // it once. Effects 3 and 0 must both look plain, and together they may give one line of output.
  EXPECT_EQ(AllPixels(canvas.get()), AllPixels(plain.get()));
  EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ImageDrawerTest, EveryImageDrawerDrawsOnEveryCanvasOfTheModule) {
  auto image = MakePicture(
      4, 4, [](int x, int) { return RedLeftBlueRight(x, 4); }, kImageKindRemembered);
  // Three drawers times three canvases make nine pairs. A drawer must accept a canvas created
  // under a different id, as long as it comes from the same module.
  for (std::uint32_t drawerId : {kImageDrawerNormalId, kImageDrawerChannel4Id, kImageDrawerKind4Id}) {
    auto other = MakeCanvasComponent<IImageDrawer>(drawerId);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetComponentId(), drawerId);
    for (std::uint32_t canvasId : {kNormalCanvasId, kChannel4CanvasId, kThirdCanvasId}) {
      auto target = MakeCanvas(canvasId, 4, 4);
      const ImageDrawParams p = ImageRecord(kImageOpStretch, 0, 0, 4, 4, 4, 4);
      ASSERT_EQ(other->DrawImage(target.get(), image.get(), &p), 1);
      EXPECT_EQ(Pixel(target.get(), 0, 0), kOpaqueRed);
      EXPECT_EQ(Pixel(target.get(), 3, 3), kOpaqueBlue);
    }
  }
}

TEST_F(ImageDrawerTest, ASourceReachingBeyondTheImageIsCutToIt) {
  auto image = MakePicture(4, 4, [](int, int) { return kOpaqueGreen; });
  // The 100 x 100 source is cut to the two columns that exist, and the tile then repeats with
  // width 2, three times across the 6 columns. A tile left 100 wide would set columns 0 and 1 and
  // leave the others empty.
  ImageDrawParams p = ImageRecord(kImageOpTile, 0, 0, 6, 1, 100, 100);
  p.srcX = 2;  // columns 2 and 3 remain
  p.tilePhaseX = 2;
  ASSERT_EQ(Draw(canvas.get(), image.get(), p), 1);
  EXPECT_EQ(SetInRow(canvas.get(), 0, 0, 8, kOpaqueGreen), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ImageDrawerTest, BadRecordsAndImagesDrawNothing) {
  auto image = MakePicture(4, 4, [](int, int) { return kOpaqueRed; });
  // Implements the canvas interface but does not come from the module, and it records the calls
  // made on it.
  RecordingCanvas foreign(kCanvasFormatChannel4);
  struct Case {
    const char* what;
    std::function<int()> draw;
  };
  const ImageDrawParams good = ImageRecord(kImageOpStretch, 0, 0, 4, 4, 4, 4);
  // Changes a fresh copy of the working record, so a case differs from a drawable one in a single
  // field and its 0 can have no other cause.
  auto with = [&](const std::function<void(ImageDrawParams&)>& change) {
    ImageDrawParams p = good;
    change(p);
    return Draw(canvas.get(), image.get(), p);
  };
  // Several values sit right at the limit: the picture has one frame and columns 0 to 3, so frame
  // 1 and srcX 4 are the first ones outside.
  const std::vector<Case> cases = {
      {"null canvas", [&] { return drawer->DrawImage(nullptr, image.get(), &good); }},
      {"null image", [&] { return drawer->DrawImage(canvas.get(), nullptr, &good); }},
      {"null record", [&] { return drawer->DrawImage(canvas.get(), image.get(), nullptr); }},
      {"frame out of range", [&] { return with([](ImageDrawParams& p) { p.frame = 1; }); }},
      {"negative frame", [&] { return with([](ImageDrawParams& p) { p.frame = -1; }); }},
      {"source width 0", [&] { return with([](ImageDrawParams& p) { p.srcWidth = 0; }); }},
      {"source height 0", [&] { return with([](ImageDrawParams& p) { p.srcHeight = 0; }); }},
      {"negative source width", [&] { return with([](ImageDrawParams& p) { p.srcWidth = -4; }); }},
      {"source outside the image", [&] { return with([](ImageDrawParams& p) { p.srcX = 4; }); }},
      {"unknown operation", [&] { return with([](ImageDrawParams& p) { p.operation = 7; }); }},
      {"destination beyond reach", [&] { return with([](ImageDrawParams& p) { p.destWidth = 2000000000; }); }},
      {"a canvas of another module", [&] { return drawer->DrawImage(&foreign, image.get(), &good); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.draw(), 0);
    // The canvas is shared by the cases and checked after each one, so a case that draws is named
    // by its own trace.
    for (DWORD px : AllPixels(canvas.get())) ASSERT_EQ(px, kClear);
  }
  EXPECT_TRUE(foreign.Calls().empty());
  // An empty destination draws nothing but is no failure.
  EXPECT_EQ(with([](ImageDrawParams& p) { p.destWidth = 0; }), 1);
  for (DWORD px : AllPixels(canvas.get())) ASSERT_EQ(px, kClear);
}

}  // namespace
}  // namespace OrvicTest
