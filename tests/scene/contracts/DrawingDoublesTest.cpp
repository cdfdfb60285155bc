// The drawing doubles that the scene and element tests rely on answer as the contracts say:
// the canvas records its calls and answers its layered surface by format, the record drawers
// copy the bytes of their record kind, and the image double tests transparency by alpha and
// colour key and counts references through its factory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ImageObjectDouble.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingDrawer.h"
#include "support/RecordingImageEngine.h"

namespace {

using OrvicTest::RecordingCanvas;

// Calls are kept as text in one list, so a single comparison checks the order as well as the
// arguments.
TEST(DrawingDoubles, TheCanvasRecordsEachCallAndAnswersItsSurfaceByFormat) {
  RecordingCanvas canvas(kCanvasFormatChannel4);
  EXPECT_EQ(canvas.GetComponentId(), kChannel4CanvasId);
  const RECT rect{2, 2, 6, 6};
  const POINT from{3, 2};
  const POINT to{3, 7};
  // The pen is printed in member order, kind, colour, width, style, which gives 0,0xff00,2,2 in
  // the expected text; the 9 after it is the separate last argument.
  const LinePen pen{0, 0x00FF00, 2, kLineStyleDot};
  canvas.FillRect(&rect, 0x0000FF, 255);
  canvas.FrameRect(&rect, 0x10, 128, nullptr);
  canvas.DrawLine(&from, &to, 0x20, 7);
  canvas.FillRectPoints(&from, &to, &pen, 9);
  canvas.SetSize(8, 4);
  canvas.BeginRect(&rect, 0, 0);
  canvas.EndRect(&rect);
  // Colours appear as unpadded lower-case hex, so 0x0000FF reads 0xff, and a null clip reads null.
  // The earlier GetComponentId call leaves no entry.
  EXPECT_EQ(canvas.Calls(),
            (std::vector<std::string>{"FillRect(2,2,6,6,0xff,255)", "FrameRect(2,2,6,6,0x10,128,null)",
                                      "DrawLine(3,2,3,7,0x20,7)", "FillRectPoints(3,2,3,7,0,0xff00,2,2,9)",
                                      "SetSize(8,4)", "BeginRect(2,2,6,6,0,0)", "EndRect(2,2,6,6)"}));
  int size[2] = {};
  canvas.GetSize(size);
  EXPECT_EQ(size[0], 8);
  EXPECT_EQ(size[1], 4);
  // This canvas is its own layered surface, while one of the normal format answers null, so code
  // under test meets both cases.
  EXPECT_EQ(canvas.GetLayeredSurface(), &canvas);
  RecordingCanvas normal(kCanvasFormatNormal);
  EXPECT_EQ(normal.GetLayeredSurface(), nullptr);
  EXPECT_EQ(normal.GetComponentId(), kNormalCanvasId);
}

TEST(DrawingDoubles, RecordDrawersCopyTheBytesOfTheirRecordKind) {
  // No size is passed to DrawRecord, so the id given here decides how many bytes are copied: 28
  // for a fill and 40 for a grid line.
  OrvicTest::RecordingRecordDrawer fill(kFillRecordDrawerId);
  OrvicTest::RecordingRecordDrawer grid(kGridLineRecordDrawerId);
  FillRecord fillRecord;
  fillRecord.alpha = 9;
  fillRecord.rect = RECT{1, 2, 3, 4};
  fillRecord.color = 0xABCDEF;
  GridLineRecord gridRecord;
  gridRecord.to = POINT{5, 6};
  // The double answers 1 even without a canvas, since it only stores the record.
  EXPECT_EQ(fill.DrawRecord(nullptr, &fillRecord), 1);
  EXPECT_EQ(grid.DrawRecord(nullptr, &gridRecord), 1);
  // Fatal on purpose, because the next lines index the first call.
  ASSERT_EQ(fill.Calls().size(), 1u);
  EXPECT_EQ(fill.Calls()[0].record.size(), sizeof(FillRecord));
  EXPECT_EQ(fill.Calls()[0].RecordAs<FillRecord>().color, 0xABCDEFu);
  EXPECT_EQ(grid.Calls()[0].record.size(), sizeof(GridLineRecord));
  EXPECT_EQ(grid.Calls()[0].RecordAs<GridLineRecord>().to.y, 6);
}

TEST(DrawingDoubles, TheImageIsTransparentWhereItsAlphaIsZeroOrItsColourIsTheKey) {
  OrvicTest::ImageObjectDouble image(4, 2);
  image.SetPixel(0, 0, 0, 0, 0, 0);             // transparent black
  image.SetPixel(1, 0, 0xFF, 0x00, 0xFF, 255);  // opaque magenta
  EXPECT_TRUE(image.IsTransparentAt(0, 0, 0));
  EXPECT_FALSE(image.IsTransparentAt(1, 0, 0));
  // The key makes pixel (1, 0) transparent although its alpha is 255; either condition is enough.
  image.SetColorKey(RGB(0xFF, 0x00, 0xFF));
  EXPECT_TRUE(image.IsTransparentAt(1, 0, 0));
  // Pixel (2, 0) was never set, so a fresh pixel counts as opaque and does not match the key.
  EXPECT_FALSE(image.IsTransparentAt(2, 0, 0));
  BYTE buffer[4] = {};
  const BYTE* pixel = image.GetPixel(buffer, 1, 0, 0, 0);
  ASSERT_NE(pixel, nullptr);
  EXPECT_EQ(pixel[0], 0xFF);
  EXPECT_EQ(pixel[1], 0x00);
  EXPECT_EQ(pixel[3], 255);
  // The width is 4, so x runs from 0 to 3 and 4 is the first column outside.
  EXPECT_EQ(image.GetPixel(buffer, 4, 0, 0, 0), nullptr);
}

TEST(DrawingDoubles, TheImageFactoryCountsReferences) {
  OrvicTest::RecordingImageFactory factory(331);
  factory.AddFile(L"a.png", 64, 32);
  IImageObject* image = factory.LoadImage(L"a.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 64);
  EXPECT_EQ(image->GetKind(), 1);
  EXPECT_EQ(factory.LoadImage(L"missing.png"), nullptr);
  // Loading already took the first reference, so this one makes 2 and the two releases below bring
  // the count to 0.
  EXPECT_EQ(factory.AddRefImage(image), 2);
  factory.ReleaseImage(image);
  factory.ReleaseImage(image);
  EXPECT_EQ(factory.References(image), 0);
  // A count that has reached 0 is not revived: the answer is 0, the same as for null.
  EXPECT_EQ(factory.AddRefImage(image), 0);
  EXPECT_EQ(factory.AddRefImage(nullptr), 0);
}

}  // namespace
