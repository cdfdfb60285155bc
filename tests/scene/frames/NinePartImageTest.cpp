// The nine-part frame: the grid's positions and draw sizes, drawing and collecting from the
// last part to the first, transparency where parts overlap, the region of corners, edges and
// the solid band, and the parts' coming and going.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameElementTestBase.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "platform/Gdi.h"
#include "runtime/component/ComponentRegistry.h"
#include "scene/frames/CNinePartImage.h"
#include "scene/painting/PaintRecordList.h"

using namespace Orvic;

namespace {

using OrvicTest::FrameElementTestBase;
using OrvicTest::PointText;

// Checks a frame built from up to nine images that are numbered row by row, 0 to 8, and loaded
// from keys 0x200001 to 0x200009. Corners keep their size, and edges and centre take what the
// frame's size leaves over, so positions and draw sizes are read after SetSize. Drawing runs from
// part 8 down to part 0, which puts the lowest index on top; the transparency test follows the
// same order. The region is worked out separately and doesn't look at the centre's pixels.
class NinePartImageTest : public FrameElementTestBase {
 protected:
  void SetUp() override {
    FrameElementTestBase::SetUp();
    Factory2D()->AddFile(L"corner.png", 8, 8);
    Factory2D()->AddFile(L"h.png", 1, 8);
    Factory2D()->AddFile(L"v.png", 8, 1);
    Factory2D()->AddFile(L"centre.png", 1, 1);
  }
  // A frame of 8 x 8 corners, 1 x 8 top and bottom edges, 8 x 1 sides and a 1 x 1 centre.
  CNinePartImage* Frame() {
    auto* frame = New<CNinePartImage>(kNinePartImageId);
    EXPECT_EQ(frame->LoadFromPropertySet(Set(NineParts(L"corner.png", L"h.png", L"v.png", L"centre.png"))), 1);
    return frame;
  }
};

TEST_F(NinePartImageTest, TheGridPlacesCornersEdgesAndCentre) {
  CNinePartImage* frame = Frame();
  frame->SetSize(100, 50);
  struct Case {
    int index;
    std::string position;
    std::string size;
  };
  // Between the 8-pixel corners remain 100 - 16 = 84 across and 50 - 16 = 34 down. The right
  // column so starts at 92 and the bottom row at 42.
  const Case cases[] = {{0, "0,0", "8x8"},   {1, "8,0", "84x8"},   {2, "92,0", "8x8"},
                        {3, "0,8", "8x34"},  {4, "8,8", "84x34"},  {5, "92,8", "8x34"},
                        {6, "0,42", "8x8"},  {7, "8,42", "84x8"},  {8, "92,42", "8x8"}};
  for (const Case& c : cases) {
    EXPECT_EQ(PointText(frame->GetPartPosition(c.index)), c.position) << c.index;
    EXPECT_EQ(DrawSizeOf(frame->GetPart(c.index)), c.size) << c.index;
  }
  EXPECT_EQ(frame->GetWidth(), 100);
  EXPECT_EQ(frame->GetHeight(), 50);
  EXPECT_EQ(frame->GetImageKind(), 5);
}

TEST_F(NinePartImageTest, PartsAreDrawnAndCollectedFromTheLastToTheFirst) {
  CNinePartImage* frame = Frame();
  frame->SetSize(100, 50);
  const RECT clip{0, 0, 100, 50};
  EXPECT_EQ(frame->Draw(&m_canvas, 0, 0, &clip), 1);
  const auto destinations = Destinations();
  ASSERT_EQ(destinations.size(), 9U);
  EXPECT_EQ(destinations.front(), "92,42 8x8");
  EXPECT_EQ(destinations[1], "8,42 84x8");
  EXPECT_EQ(destinations[4], "8,8 84x34");
  EXPECT_EQ(destinations.back(), "0,0 8x8");
  Orvic::PaintRecordList list;
  EXPECT_EQ(frame->CollectPaintRecords(&list, 0, 0, clip), 1);
  ASSERT_EQ(list.GetPairCount(), 9);
  // Record k belongs to part 8 - k, the same order as the draw calls, so painting the list later
  // stacks the parts alike.
  EXPECT_EQ(list.GetPairs()[0].drawer, frame->GetPart(8)->GetImage());
  EXPECT_EQ(list.GetPairs()[8].drawer, frame->GetPart(0)->GetImage());
  EXPECT_EQ(frame->CollectPaintRecords(nullptr, 0, 0, clip), 0);
}

TEST_F(NinePartImageTest, AFrameSmallerThanItsCornersDrawsNoEdges) {
  CNinePartImage* frame = Frame();
  frame->SetSize(10, 10);
  // 10 - 16 = -6 is answered as it is and not raised to 0. Drawing and collecting have to skip
  // parts with such a size, which leaves the four corners.
  EXPECT_EQ(DrawSizeOf(frame->GetPart(4)), "-6x-6");
  const RECT clip{0, 0, 10, 10};
  frame->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_EQ(Destinations().size(), 4U) << "the corners only";
  Orvic::PaintRecordList list;
  frame->CollectPaintRecords(&list, 0, 0, clip);
  EXPECT_EQ(list.GetPairCount(), 4);
}

TEST_F(NinePartImageTest, OnlyACentreFillsTheWholeFrame) {
  auto* frame = New<CNinePartImage>(kNinePartImageId);
  // Key 0x200005 is part 4. With no other part the borders count as 0, so the centre starts at the
  // origin and gets the full 40 x 30.
  frame->LoadFromPropertySet(Set({{0x200005, L"centre.png"}}));
  frame->SetSize(40, 30);
  EXPECT_EQ(PointText(frame->GetPartPosition(4)), "0,0");
  EXPECT_EQ(DrawSizeOf(frame->GetPart(4)), "40x30");
  const RECT clip{0, 0, 40, 30};
  frame->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_EQ(Destinations(), std::vector<std::string>{"0,0 40x30"});
}

TEST_F(NinePartImageTest, WhereCornersOverlapTheLowestIndexAnswers) {
  CNinePartImage* frame = Frame();
  frame->SetSize(12, 20);
  // (5, 2) lies in the top-left corner (0..8) and the top-right one (4..12).
  ImageOf(frame->GetPart(2))->SetPixel(1, 2, 0, 0, 0, 0);
  // In a frame 12 wide the right corner starts at 12 - 8 = 4, so x 5 is its column 1, which was
  // just made clear. The point still counts as opaque because part 0 covers it.
  EXPECT_EQ(frame->IsTransparentAt(5, 2), 0);
  // Now both corners are clear at this point.
  ImageOf(frame->GetPart(0))->SetPixel(5, 2, 0, 0, 0, 0);
  EXPECT_EQ(frame->IsTransparentAt(5, 2), 1);
  EXPECT_EQ(frame->IsTransparentAt(50, 50), 1) << "outside every part";
  EXPECT_EQ(New<CNinePartImage>(kNinePartImageId)->IsTransparentAt(0, 0), 1);
}

TEST_F(NinePartImageTest, TheRegionIsCornersEdgesAndTheSolidBand) {
  CNinePartImage* frame = Frame();
  frame->SetSize(100, 50);
  ImageOf(frame->GetPart(0))->SetPixel(0, 0, 0, 0, 0, 0);
  // The top edge image is one pixel wide, so clearing its row 1 opens that row from x 8 to 91. The
  // cases test both ends, and (92, 1), which is in the next corner.
  ImageOf(frame->GetPart(1))->SetPixel(0, 1, 0, 0, 0, 0);
  // Clearing the centre must not change anything: (50, 20) and (8, 8) stay inside, as the band
  // between the top and bottom rows is solid.
  ImageOf(frame->GetPart(4))->SetPixel(0, 0, 0, 0, 0, 0);
  // Row 7 of the bottom edge is frame row 42 + 7 = 49, so (50, 49) is outside while (50, 48) is
  // inside.
  ImageOf(frame->GetPart(7))->SetPixel(0, 7, 0, 0, 0, 0);
  HRGN region = frame->CreateRegion();
  ASSERT_NE(region, nullptr);
  struct Case {
    int x;
    int y;
    BOOL inside;
  };
  const Case cases[] = {{0, 0, 0},  {1, 0, 1},   {8, 1, 0},   {50, 1, 0},  {91, 1, 0}, {92, 1, 1}, {50, 0, 1},
                        {50, 20, 1}, {8, 8, 1},  {50, 49, 0}, {50, 48, 1}, {99, 49, 1}, {100, 20, 0}};
  for (const Case& c : cases) EXPECT_EQ(plat::PtInRegion(region, c.x, c.y), c.inside) << c.x << "," << c.y;
  plat::DeleteObject(region);

  // A frame without parts gives its whole box as the region, and null once a side is 0.
  auto* bare = New<CNinePartImage>(kNinePartImageId);
  bare->SetSize(30, 20);
  HRGN whole = bare->CreateRegion();
  ASSERT_NE(whole, nullptr);
  RECT box{};
  plat::GetRgnBox(whole, &box);
  EXPECT_EQ(box.right, 30);
  EXPECT_EQ(box.bottom, 20);
  EXPECT_EQ(plat::PtInRegion(whole, 0, 0), 1);
  plat::DeleteObject(whole);
  bare->SetSize(0, 20);
  EXPECT_EQ(bare->CreateRegion(), nullptr);
}

TEST_F(NinePartImageTest, PartsComeAndGoThroughTheLoader) {
  Loader();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  CNinePartImage* frame = Frame();
  // The frame itself and its nine parts.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live + 10);
  const std::wstring longPath(260, L'a');
  // Neither path gives an image. A key whose load fails takes the old part away, while parts
  // without a key in the set stay as they were.
  frame->LoadFromPropertySet(Set({{0x200001, longPath.c_str()}, {0x200002, L"missing.png"}}));
  EXPECT_EQ(frame->GetPart(0), nullptr);
  EXPECT_EQ(frame->GetPart(1), nullptr);
  frame->SetSize(100, 50);
  // Losing parts 0 and 1 doesn't move the grid: parts 3 and 6 are still 8 wide in the left column,
  // so the edges keep 84.
  EXPECT_EQ(PointText(frame->GetPartPosition(2)), "92,0");
  EXPECT_EQ(DrawSizeOf(frame->GetPart(7)), "84x8");
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live + 8);
  Drop(frame);
  frame->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

TEST_F(NinePartImageTest, ModesAlphaOwnerFramesAndCopy) {
  CNinePartImage* frame = Frame();
  CPropertySet* set = Set();
  // A set without part keys changes only the settings and leaves the nine parts loaded. Mode 2
  // turns into the stretch mode for the edges.
  set->SetInt(0x100017, 2);
  set->SetByte(Orvic::kPropAlpha, 90);
  EXPECT_EQ(frame->LoadFromPropertySet(set), 1);
  EXPECT_EQ(frame->GetEdgeMode(), kPictureDrawStretch);
  frame->SetSize(100, 50);
  EXPECT_EQ(dynamic_cast<CImageFile*>(frame->GetPart(1))->GetDrawMode(), kPictureDrawStretch);
  EXPECT_EQ(dynamic_cast<CImageFile*>(frame->GetPart(0))->GetDrawMode(), kPictureDrawNatural) << "corners keep theirs";
  frame->SetOwner(&m_scene, &m_host);
  for (int i = 0; i < 9; ++i) {
    auto* part = dynamic_cast<CImageFile*>(frame->GetPart(i));
    EXPECT_EQ(part->GetAlpha(), 90);
    EXPECT_EQ(part->GetOwner(), &m_scene);
  }
  EXPECT_EQ(frame->GetFrameCount(), 1);
  EXPECT_EQ(frame->SetCurrentFrame(0), 0);
  // The copy already has its own parts and size 0 settings of its own, so the alpha and width seen
  // below can only come from CopyTo.
  CNinePartImage* copy = Frame();
  frame->CopyTo(copy);
  EXPECT_EQ(copy->GetAlpha(), 90);
  EXPECT_EQ(copy->GetWidth(), 100);
  EXPECT_EQ(New<CNinePartImage>(kNinePartImageId)->IsEmpty(), 1);
  EXPECT_EQ(frame->IsEmpty(), 0);
  EXPECT_EQ(frame->LoadFromPropertySet(nullptr), 0);
}

}  // namespace
