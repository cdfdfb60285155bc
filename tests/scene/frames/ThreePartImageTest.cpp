// The three-part frames: where the ends and the middle lie at every width, the middle's draw
// size and mode, what each point's transparency asks, the region the parts make, and the
// parts' coming and going through the image loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameElementTestBase.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "platform/Gdi.h"
#include "runtime/component/ComponentRegistry.h"
#include "scene/frames/CThreePartImage.h"
#include "scene/painting/PaintRecordList.h"

using namespace Orvic;

namespace {

using OrvicTest::FrameElementTestBase;
using H = CThreePartImageH;

class ThreePartImageTest : public FrameElementTestBase {
 protected:
  // The base fixture is set up first, then the image files are registered with their width and
  // height. The end sizes differ (10 and 12 along the bar, 20 and 18 across it), so a swapped or
  // misplaced end shows up in the numbers.
  void SetUp() override {
    FrameElementTestBase::SetUp();
    Factory2D()->AddFile(L"l.png", 10, 20);
    Factory2D()->AddFile(L"m.png", 1, 20);
    Factory2D()->AddFile(L"m4.png", 4, 20);
    Factory2D()->AddFile(L"m0.png", 0, 20);
    Factory2D()->AddFile(L"r.png", 12, 18);
    Factory2D()->AddFile(L"t.png", 20, 10);
    Factory2D()->AddFile(L"v.png", 20, 1);
    Factory2D()->AddFile(L"v4.png", 20, 4);
    Factory2D()->AddFile(L"b.png", 18, 12);
  }
  // A horizontal bar with the parts named (null: none).
  CThreePartImageH* Bar(const wchar_t* left, const wchar_t* middle, const wchar_t* right) {
    // A part named null gets no key in the set at all, which is how a bar without that part is
    // made. The keys are 0x200004 for the left end, 0x200005 for the middle and 0x200006 for the
    // right end.
    auto* bar = New<CThreePartImageH>(kThreePartImageHId);
    std::vector<std::pair<std::uint32_t, const wchar_t*>> parts;
    if (left != nullptr) parts.emplace_back(0x200004, left);
    if (middle != nullptr) parts.emplace_back(0x200005, middle);
    if (right != nullptr) parts.emplace_back(0x200006, right);
    bar->LoadFromPropertySet(Set(parts));
    return bar;
  }
  // The vertical counterpart uses 0x200002 for the top and 0x200008 for the bottom, but shares
  // 0x200005 for the middle with the horizontal bar.
  CThreePartImageV* Column(const wchar_t* top, const wchar_t* middle, const wchar_t* bottom) {
    auto* column = New<CThreePartImageV>(kThreePartImageVId);
    std::vector<std::pair<std::uint32_t, const wchar_t*>> parts;
    if (top != nullptr) parts.emplace_back(0x200002, top);
    if (middle != nullptr) parts.emplace_back(0x200005, middle);
    if (bottom != nullptr) parts.emplace_back(0x200008, bottom);
    column->LoadFromPropertySet(Set(parts));
    return column;
  }
  // Works for both directions, since each class supplies its own kFirst, kMiddle and kLast; the
  // result is the offset along the layout axis in that order.
  template <class T>
  static std::vector<int> Positions(T* element) {
    return {element->GetPartPosition(T::kFirst), element->GetPartPosition(T::kMiddle),
            element->GetPartPosition(T::kLast)};
  }
};

TEST_F(ThreePartImageTest, TheEndsKeepTheirSizeAndTheMiddleFillsTheRest) {
  struct Case {
    const wchar_t* left;
    const wchar_t* right;
    int width;
    std::vector<int> positions;
    std::string middleSize;
  };
  // At width 100 the right end starts at 100 - 12 = 88 and the middle gets 88 - 10 = 78. At 22 the
  // ends just fit and the middle is 0. At 15 they do not, so the right end moves out to 15 and the
  // middle takes 15 - 10 = 5. At 8 the middle stops at 0 and does not go negative. Without a left
  // end the right one stays at width minus 12, even at 8 - 12 = -4.
  const Case cases[] = {
      {L"l.png", L"r.png", 100, {0, 10, 88}, "78x20"},
      {L"l.png", L"r.png", 15, {0, 10, 15}, "5x20"},
      {L"l.png", L"r.png", 22, {0, 10, 10}, "0x20"},
      {L"l.png", L"r.png", 8, {0, 10, 8}, "0x20"},
      {nullptr, L"r.png", 8, {0, 0, -4}, "0x20"},
      {nullptr, L"r.png", 30, {0, 0, 18}, "18x20"},
      {L"l.png", nullptr, 30, {0, 10, 30}, "20x20"},
      {nullptr, nullptr, 30, {0, 0, 30}, "30x20"},
  };
  for (const Case& c : cases) {
    CThreePartImageH* bar = Bar(c.left, L"m.png", c.right);
    // The height of 50 has no effect: the middle's expected draw height stays at its image's 20.
    bar->SetSize(c.width, 50);
    EXPECT_EQ(Positions(bar), c.positions) << c.width;
    EXPECT_EQ(DrawSizeOf(bar->GetPart(H::kMiddle)), c.middleSize) << c.width;
    EXPECT_EQ(bar->GetWidth(), c.width);
  }
}

TEST_F(ThreePartImageTest, DrawingPutsEachPartAtItsPlaceAndCutsTheEndThatDoesNotFit) {
  CThreePartImageH* bar = Bar(L"l.png", L"m.png", L"r.png");
  EXPECT_EQ(bar->GetHeight(), 20) << "the tallest part";
  bar->SetSize(100, 50);
  EXPECT_EQ(bar->GetHeight(), 20) << "SetSize leaves the height to the parts";
  const RECT clip{0, 0, 100, 20};
  EXPECT_EQ(bar->Draw(&m_canvas, 0, 0, &clip), 1);
  // The right end keeps its own height of 18 and sits at the top, so the two rows beneath it stay
  // unpainted.
  EXPECT_EQ(Destinations(), (std::vector<std::string>{"0,0 10x20", "10,0 78x20", "88,0 12x18"}));
  Orvic::PaintRecordList list;
  // The clip is wide enough for the whole bar at 5,5, so each of the three parts gives one pair.
  EXPECT_EQ(bar->CollectPaintRecords(&list, 5, 5, RECT{0, 0, 200, 200}), 1);
  EXPECT_EQ(list.GetPairCount(), 3);
  EXPECT_EQ(bar->CollectPaintRecords(nullptr, 0, 0, clip), 0);

  CThreePartImageH* narrow = Bar(L"l.png", L"m.png", L"r.png");
  // 10 + 12 does not fit into 15, so the right end is placed at x 15, just past the clip's last
  // column 14.
  narrow->SetSize(15, 0);
  // Destinations() also holds the draws of the first bar, so the count is compared with the one
  // taken before.
  const auto before = Destinations().size();
  const RECT narrowClip{0, 0, 15, 20};
  narrow->Draw(&m_canvas, 0, 0, &narrowClip);
  EXPECT_EQ(Destinations().size(), before + 2) << "the right end lies outside";
  Orvic::PaintRecordList narrowList;
  narrow->CollectPaintRecords(&narrowList, 0, 0, narrowClip);
  EXPECT_EQ(narrowList.GetPairCount(), 2);
}

TEST_F(ThreePartImageTest, TransparencyAsksThePartUnderThePoint) {
  CThreePartImageH* bar = Bar(L"l.png", L"m.png", L"r.png");
  bar->SetSize(15, 0);
  // The right end answers at x 12 (its x 9) although it is not drawn at this width.
  ImageOf(bar->GetPart(H::kLast))->SetPixel(9, 5, 0, 0, 0, 0);
  // With width 15 the right end is asked as if it began at 15 - 12 = 3, so x 3 lies under both
  // ends. The left end's cleared pixel decides there, which shows that it is asked first; x 12
  // lies past its 10 pixels and goes to the right end.
  ImageOf(bar->GetPart(H::kFirst))->SetPixel(3, 3, 0, 0, 0, 0);
  struct Case {
    int x;
    int y;
    BOOL transparent;
  };
  // The last four points lie just outside the 15 by 20 area, one on each side, and count as
  // transparent without any pixel being cleared there.
  const Case cases[] = {{12, 5, 1}, {12, 6, 0}, {3, 3, 1}, {3, 4, 0}, {4, -1, 1}, {4, 20, 1}, {15, 5, 1}, {-1, 5, 1}};
  for (const Case& c : cases) EXPECT_EQ(bar->IsTransparentAt(c.x, c.y), c.transparent) << c.x << "," << c.y;
  CThreePartImageH* wide = Bar(L"l.png", L"m.png", L"r.png");
  wide->SetSize(100, 0);
  // The middle image is one pixel wide, so clearing its x 0 in row 7 makes that row transparent
  // along the whole tiled stretch, x 50 included.
  ImageOf(wide->GetPart(H::kMiddle))->SetPixel(0, 7, 0, 0, 0, 0);
  EXPECT_EQ(wide->IsTransparentAt(50, 7), 1) << "the tiled middle";
  EXPECT_EQ(wide->IsTransparentAt(50, 8), 0);
  // x 95 falls on the right end, which begins at 88. Row 19 is inside the bar's height of 20 but
  // past that image's last row 17, so there is no pixel to ask and the point is transparent.
  EXPECT_EQ(wide->IsTransparentAt(95, 19), 1) << "below the 18-pixel right end";
}

TEST_F(ThreePartImageTest, TheDescriptionModeChoosesTileOrStretchForTheMiddle) {
  // The order of the rounds matters. 2 switches to stretch, 1 switches back to tile, and 5 selects
  // neither, so it must leave the tile mode of the round before.
  const std::pair<int, int> cases[] = {{2, kPictureDrawStretch}, {1, kPictureDrawTile}, {5, kPictureDrawStretch}};
  CThreePartImageH* bar = Bar(L"l.png", L"m.png", L"r.png");
  EXPECT_EQ(bar->GetMiddleMode(), kPictureDrawTile) << "tiled by default";
  int previous = kPictureDrawTile;
  for (const auto& [description, expected] : cases) {
    CPropertySet* set = Set();
    set->SetInt(0x100017, description);
    // The set holds only the mode. Parts without a key in the set are kept, which is why the
    // middle is still there below.
    bar->LoadFromPropertySet(set);
    bar->SetSize(100, 0);
    auto* middle = dynamic_cast<CImageFile*>(bar->GetPart(H::kMiddle));
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->GetDrawMode(), description == 5 ? previous : expected) << description;
    previous = middle->GetDrawMode();
  }
}

TEST_F(ThreePartImageTest, TheVerticalElementLaysOutDownAndTakesTheWidestPart) {
  CThreePartImageV* column = Column(L"t.png", L"v.png", L"b.png");
  EXPECT_EQ(column->GetWidth(), 20);
  // The 300 is ignored, as the width comes from the widest part; only the height of 100 drives the
  // layout, giving 100 - 12 = 88 for the bottom end and 78 for the middle.
  column->SetSize(300, 100);
  EXPECT_EQ(column->GetWidth(), 20);
  EXPECT_EQ(column->GetHeight(), 100);
  EXPECT_EQ(Positions(column), (std::vector<int>{0, 10, 88}));
  EXPECT_EQ(DrawSizeOf(column->GetPart(CThreePartImageV::kMiddle)), "20x78");
  const RECT clip{0, 0, 20, 100};
  column->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_EQ(Destinations(), (std::vector<std::string>{"0,0 20x10", "0,10 20x78", "0,88 18x12"}));
  EXPECT_EQ(column->GetImageKind(), 4);
  // The bottom end starts at y 88, so its row 2 is the column's y 90.
  ImageOf(column->GetPart(CThreePartImageV::kLast))->SetPixel(4, 2, 0, 0, 0, 0);
  EXPECT_EQ(column->IsTransparentAt(4, 90), 1);
  EXPECT_EQ(column->IsTransparentAt(4, 91), 0);
  EXPECT_EQ(column->IsTransparentAt(20, 50), 1);
  EXPECT_EQ(column->IsTransparentAt(19, 99), 1) << "beside the 18-pixel bottom end";
}

TEST_F(ThreePartImageTest, TheRegionRepeatsTheMiddleUpToTheRightEnd) {
  CThreePartImageH* bar = Bar(L"l.png", L"m4.png", L"r.png");
  // The hole at 3,3 is repeated in every full copy, at x 13, 17 and so on up to 85, always in row
  // 3.
  ImageOf(bar->GetPart(H::kMiddle))->SetPixel(3, 3, 0, 0, 0, 0);
  bar->SetSize(100, 0);
  // The caller owns the region that comes back and has to delete it, as done at the end of the
  // test.
  HRGN region = bar->CreateRegion();
  ASSERT_NE(region, nullptr);
  struct Case {
    int x;
    int y;
    BOOL inside;
  };
  // Copies of the 4-wide middle start at 10, 14, .., 86; the last is cut at 88.
  const Case cases[] = {{5, 3, 1},  {13, 3, 0}, {85, 3, 0}, {86, 3, 1}, {87, 3, 1}, {88, 3, 1},
                        {50, 4, 1}, {95, 17, 1}, {95, 18, 0}, {99, 0, 1}, {100, 0, 0}, {50, 20, 0}};
  for (const Case& c : cases) EXPECT_EQ(plat::PtInRegion(region, c.x, c.y), c.inside) << c.x << "," << c.y;
  plat::DeleteObject(region);
}

TEST_F(ThreePartImageTest, RegionsOfMissingOrEmptyPartsAndOfTheVerticalElement) {
  // A middle image with width 0 could never advance a repeating loop, so the region has to come
  // from the two ends alone.
  CThreePartImageH* flat = Bar(L"l.png", L"m0.png", L"r.png");
  flat->SetSize(100, 0);
  HRGN ends = flat->CreateRegion();
  ASSERT_NE(ends, nullptr);
  EXPECT_EQ(plat::PtInRegion(ends, 5, 5), 1);
  EXPECT_EQ(plat::PtInRegion(ends, 50, 5), 0) << "a middle 0 wide adds nothing";
  EXPECT_EQ(plat::PtInRegion(ends, 95, 5), 1);
  plat::DeleteObject(ends);

  // With no bottom end the 4-high copies start at 10, 14, 18, 22 and 26 and fill exactly up to 30.
  // Row 2 of each has the hole, so 12 and 28 are outside while 29 is the last row inside.
  CThreePartImageV* column = Column(L"t.png", L"v4.png", nullptr);
  ImageOf(column->GetPart(CThreePartImageV::kMiddle))->SetPixel(3, 2, 0, 0, 0, 0);
  column->SetSize(0, 30);
  HRGN down = column->CreateRegion();
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(plat::PtInRegion(down, 3, 5), 1);
  EXPECT_EQ(plat::PtInRegion(down, 3, 12), 0);
  EXPECT_EQ(plat::PtInRegion(down, 3, 28), 0) << "the copies run to the height";
  EXPECT_EQ(plat::PtInRegion(down, 3, 29), 1);
  EXPECT_EQ(plat::PtInRegion(down, 3, 30), 0);
  plat::DeleteObject(down);

  CThreePartImageH* tiny = Bar(L"l.png", L"m.png", L"r.png");
  // Zero and negative widths both answer null and not an empty region, so callers must check
  // before using the handle.
  EXPECT_EQ(tiny->CreateRegion(), nullptr) << "no width yet";
  tiny->SetSize(-5, 0);
  EXPECT_EQ(tiny->CreateRegion(), nullptr);
}

TEST_F(ThreePartImageTest, PartsComeAndGoThroughTheLoader) {
  // Called before the live count is taken, so anything it creates is already part of the baseline.
  Loader();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  CThreePartImageH* bar = Bar(L"l.png", L"missing.png", L"r.png");
  // The load of the other two parts goes on after the failure, and the layout below is the same as
  // with a middle.
  EXPECT_EQ(bar->GetPart(H::kMiddle), nullptr) << "a part that fails is missing";
  bar->SetSize(100, 0);
  EXPECT_EQ(Positions(bar), (std::vector<int>{0, 10, 88}));
  // The pointer is kept only to look up its reference count after the part is gone; it is not
  // called through.
  IImageObject* left = bar->GetPart(H::kFirst)->GetImage();
  const std::wstring longPath(300, L'a');
  bar->LoadFromPropertySet(Set({{0x200004, longPath.c_str()}}));
  // The refused path does not leave the old image in place: the left end is released, and its
  // image's reference count falls to 0.
  EXPECT_EQ(bar->GetPart(H::kFirst), nullptr) << "a path of 260 characters or more empties the slot";
  EXPECT_EQ(Factory2D()->References(left), 0);
  // One remaining part is enough for the bar not to count as empty.
  EXPECT_EQ(bar->IsEmpty(), 0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live + 2) << "the bar and its right end";
  // The other tests leave their elements to the fixture. This one drops the bar and releases it by
  // hand, so that the counts can be checked before the test ends.
  Drop(bar);
  bar->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

TEST_F(ThreePartImageTest, AlphaUserDataOwnerFramesAndCopyReachTheParts) {
  CThreePartImageH* bar = Bar(L"l.png", L"m.png", L"r.png");
  CPropertySet* set = Set();
  set->SetByte(Orvic::kPropAlpha, 77);
  EXPECT_EQ(bar->LoadFromPropertySet(set), 1);
  // Only the address of this variable matters, as a value to recognise in each part.
  int core = 0;
  bar->SetUserData(&core);
  bar->SetOwner(&m_scene, &m_host);
  // The slots 0 to 2 are the three parts. Each one must have received the bar's alpha, user data,
  // owner and host, although these were set on the bar alone and after the parts were loaded.
  for (int slot = 0; slot < 3; ++slot) {
    auto* part = dynamic_cast<CImageFile*>(bar->GetPart(slot));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetAlpha(), 77);
    EXPECT_EQ(part->GetUserData(), &core);
    EXPECT_EQ(part->GetOwner(), &m_scene);
    EXPECT_EQ(part->GetHost(), &m_host);
  }
  // A bar with parts behaves as a picture with a single frame: count 1, frame 0 found at 0. The
  // empty bar at the end has count 0 and finds nothing.
  EXPECT_EQ(bar->GetFrameCount(), 1);
  EXPECT_EQ(bar->FindFrame(0), 0);
  EXPECT_EQ(bar->SetCurrentFrame(0), 0);
  EXPECT_EQ(bar->LoadFromPropertySet(nullptr), 0);
  bar->SetSize(60, 0);
  CThreePartImageH* copy = Bar(L"l.png", nullptr, L"r.png");
  // Alpha and size are taken over, but the copy's missing middle stays missing, so CopyTo does not
  // turn the target into a full duplicate.
  bar->CopyTo(copy);
  EXPECT_EQ(copy->GetAlpha(), 77);
  EXPECT_EQ(copy->GetWidth(), 60);
  EXPECT_EQ(copy->GetPart(H::kMiddle), nullptr) << "a part the other lacks is not made";
  CThreePartImageH* empty = New<CThreePartImageH>(kThreePartImageHId);
  EXPECT_EQ(empty->IsEmpty(), 1);
  EXPECT_EQ(empty->GetFrameCount(), 0);
  EXPECT_EQ(empty->FindFrame(3), -1);
}

}  // namespace
