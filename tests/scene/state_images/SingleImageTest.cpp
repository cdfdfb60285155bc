// The single image: owner and host from the property set, the picture placed by the draw
// modes, the image id taken out of the caller's set, pictures kept still unless animation was
// switched on, the colour key remembered for a first picture, copying and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateImageTestBase.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/state_images/CSingleImage.h"

using namespace Orvic;

namespace {

using OrvicTest::StateImageTestBase;

// The property type matters as much as the id: the scene, the host and the image id are stored
// with SetDWord, the draw mode with SetInt and the path as a string.
constexpr std::uint32_t kScene = 0x300006;
constexpr std::uint32_t kHost = 0x300007;
constexpr std::uint32_t kPath = 0x200005;
constexpr std::uint32_t kImageId = 0x10003C;
constexpr std::uint32_t kDrawMode = 0x100017;

// Prepares one still picture, one with three frames and one image known by id. The still picture
// has an odd height, so that centring it in an even height shows the rounding, and 7 is the only
// id registered, so that another id fails to load.
class SingleImageTest : public StateImageTestBase {
 protected:
  void SetUp() override {
    StateImageTestBase::SetUp();
    Factory2D()->AddFile(L"pic.png", 30, 21);
    Factory2D()->AddFile(L"anim.png", 8, 8);
    Factory2D()->SetFileFrames(L"anim.png", {40, 50, 60});
    Factory2D()->AddId(7, 5, 6);
  }
  // A single image of size w x h showing path in the draw mode.
  CSingleImage* Image(const wchar_t* path, int mode, int width, int height) {
    // The size is set before the load, so in the modes that depend on it the picture is placed in
    // the right area from the start.
    auto* element = New<CSingleImage>(kSingleImageId);
    element->SetSize(width, height);
    CPropertySet* set = Set({{kPath, path}});
    set->SetInt(kDrawMode, mode);
    EXPECT_EQ(element->LoadFromPropertySet(set), 1);
    return element;
  }
  // Gives null both without a picture and for one that is not a CImageFile, so a failed load can
  // be told from its result.
  static CImageFile* PictureOf(CSingleImage* element) { return dynamic_cast<CImageFile*>(element->GetPicture()); }
};

TEST_F(SingleImageTest, OwnerAndHostComeFromTheSetAndThePicturesInvalidationsNameTheElement) {
  auto* element = New<CSingleImage>(kSingleImageId);
  CPropertySet* set = Set({{kPath, L"pic.png"}});
  // The cast to the interface comes before the cast to a number: with several base classes the
  // interface can lie at another address than the object, and the number must hold the interface's
  // address.
  set->SetDWord(kScene, reinterpret_cast<DWORD_PTR>(static_cast<ISceneBase*>(&m_boundsScene)));
  set->SetDWord(kHost, reinterpret_cast<DWORD_PTR>(static_cast<IElementHost*>(&m_host)));
  EXPECT_EQ(element->LoadFromPropertySet(set), 1);
  EXPECT_EQ(element->GetOwner(), &m_boundsScene);
  EXPECT_EQ(element->GetHost(), &m_host);
  CImageFile* picture = PictureOf(element);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetOwner(), &m_boundsScene);
  // The element puts itself between picture and host. A picture's invalidation goes to the element
  // first, which passes it on under its own name, as the check of m_host.invalidated shows.
  EXPECT_EQ(picture->GetHost(), static_cast<IElementHost*>(element));
  // A second frame is needed for frame 1 to exist. Its delay of 10 is also what FindFrame looks
  // for below, and the answer 1 is the frame's index.
  ImageOf(picture)->AddFrame(10);
  element->SetCurrentFrame(1);
  EXPECT_EQ(m_host.invalidated, std::vector<IVisualElement*>{element});
  EXPECT_EQ(element->GetFrameCount(), 2);
  EXPECT_EQ(element->FindFrame(10), 1);
}

TEST_F(SingleImageTest, CenterModeShiftsALargerPictureByHalfTheDifferenceAndClipsIt) {
  CSingleImage* element = Image(L"pic.png", kDrawModeCenter, 20, 10);
  // The picture starts at (20 - 30) / 2 = -5, so the clip's left edge at 2 meets picture column 7
  // and leaves 18 of the 20 columns. Vertically half of 21 - 10 is 5 after rounding toward zero,
  // which is the phase expected for row 0.
  const RECT clip{2, 0, 20, 10};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  ASSERT_EQ(DrawerCalls().size(), 1U);
  const auto record = DrawerCalls()[0].RecordAs<ImageDrawParams>();
  EXPECT_EQ(Destinations(), std::vector<std::string>{"2,0 18x10"});
  EXPECT_EQ(record.tilePhaseX, 7) << "picture column 7 lies at x 2 when the picture starts at -5";
  EXPECT_EQ(record.tilePhaseY, 5);
  EXPECT_EQ(element->IsTransparentAt(0, 0), 0);
  // Transparency is judged against the shifted picture, which begins at x -5: -6 is outside it,
  // while 0,0 is inside.
  EXPECT_EQ(element->IsTransparentAt(-6, 0), 1);
  Orvic::PaintRecordList list;
  // The answer 1 does not mean that something was recorded; a caller has to look at the list for
  // that.
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, RECT{40, 40, 50, 50}), 1);
  EXPECT_EQ(list.GetPairCount(), 0) << "nothing where the clip misses the picture";
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 1);
  EXPECT_EQ(list.GetPairCount(), 1);
}

TEST_F(SingleImageTest, AutoSizeFollowsThePictureWhileSetSizeOnlySizesItsDrawMode) {
  CSingleImage* element = Image(L"pic.png", kDrawModeAutoSize, 100, 50);
  EXPECT_EQ(element->GetWidth(), 30);
  EXPECT_EQ(element->GetHeight(), 21);
  element->SetRect(&OrvicTest::kWholeRect);
  element->SetOwner(&m_boundsScene, &m_host);
  // The new size does not change the element's own size, and the one change the scene hears of
  // carries the picture's width of 30, not 70.
  element->SetSize(70, 60);
  EXPECT_EQ(element->GetWidth(), 30);
  // The right edge is exclusive: with a width of 30, column 29 is the last one hit.
  EXPECT_EQ(element->HitTest(29, 20), 1);
  EXPECT_EQ(element->HitTest(30, 20), 0);
  ASSERT_EQ(m_boundsScene.changes.size(), 1U);
  EXPECT_EQ(m_boundsScene.changes[0].second.right, 30);
  int drawSize[2] = {};
  element->GetPicture()->GetDrawSize(drawSize);
  EXPECT_EQ(PictureOf(element)->GetDrawMode(), kPictureDrawNatural);
}

TEST_F(SingleImageTest, DrawModesMapToPictureModes) {
  struct Case {
    int mode;
    int pictureMode;
  };
  // Modes 3 and 4 both draw the picture at its natural size, and 2 and 6 both stretch it, so the
  // picture's mode does not tell which element mode was set.
  const Case cases[] = {{1, kPictureDrawTile},    {2, kPictureDrawStretch}, {3, kPictureDrawNatural},
                        {4, kPictureDrawNatural}, {5, kPictureDrawCircle},  {6, kPictureDrawStretch}};
  for (const Case& c : cases) {
    CSingleImage* element = Image(L"pic.png", kDrawModeStretch, 40, 40);
    // This set names no picture, so the mode has to reach the picture that is already held.
    CPropertySet* set = Set();
    set->SetInt(kDrawMode, c.mode);
    element->LoadFromPropertySet(set);
    EXPECT_EQ(PictureOf(element)->GetDrawMode(), c.pictureMode) << c.mode;
    EXPECT_EQ(element->GetDrawMode(), c.mode);
  }
}

TEST_F(SingleImageTest, TheImageIdIsTakenOutOfTheCallersSetAndAFailedIdReleasesThePicture) {
  auto* element = New<CSingleImage>(kSingleImageId);
  CPropertySet* set = Set({{kPath, L"pic.png"}});
  // The set now names both an id and a path, which lets the test see which of the two is used and
  // what is left for a second load.
  set->SetDWord(kImageId, 7);
  EXPECT_EQ(element->LoadFromPropertySet(set), 1);
  EXPECT_EQ(set->HasDWord(kImageId), 0);
  EXPECT_EQ(element->GetImageId(), 7u);
  ASSERT_NE(element->GetPicture(), nullptr);
  EXPECT_EQ(element->GetPicture()->GetElement()->GetWidth(), 5);
  EXPECT_TRUE(Factory2D()->loadedPaths.empty()) << "the id wins over the path";
  // With the id gone from the set, the path is what remains, so loadedIds still holds the single
  // 7. A caller who wants the id again must set it again.
  element->LoadFromPropertySet(set);
  EXPECT_EQ(Factory2D()->loadedIds, std::vector<int>{7}) << "a reused set loads by path, not by id again";
  CPropertySet* missing = Set();
  missing->SetDWord(kImageId, 99);
  // The answer is 1 although the id is not registered and the picture held before is gone; success
  // has to be read from GetPicture.
  EXPECT_EQ(element->LoadFromPropertySet(missing), 1);
  EXPECT_EQ(element->GetPicture(), nullptr);
  EXPECT_EQ(element->IsTransparentAt(0, 0), 1);
  EXPECT_EQ(element->IsEmpty(), 1);
}

TEST_F(SingleImageTest, APictureStaysStillUnlessAnimationWasSwitchedOnBeforeItsLoad) {
  auto* element = New<CSingleImage>(kSingleImageId);
  // The element is in a scene before it loads, so the missing player calls come from the animation
  // switch and not from a missing owner.
  element->SetOwner(&m_boundsScene, &m_host);
  element->LoadFromPropertySet(Set({{kPath, L"anim.png"}}));
  ASSERT_NE(element->GetPicture(), nullptr);
  EXPECT_EQ(element->GetFrameCount(), 3);
  EXPECT_EQ(PictureOf(element)->GetCurrentFrame(), 0);
  EXPECT_TRUE(PlayerCalls(element->GetPicture()).empty());
  // The switch is read when a picture is loaded. Turning it on later leaves the held picture still
  // until the next load brings in a new one.
  element->SetAnimated(1);
  EXPECT_TRUE(PlayerCalls(element->GetPicture()).empty()) << "the picture held is not touched";
  element->LoadFromPropertySet(Set({{kPath, L"anim.png"}}));
  EXPECT_EQ(PlayerCalls(element->GetPicture()), (std::vector<std::string>{"Init", "Start(loop)"}));
}

TEST_F(SingleImageTest, AFailedPathLeavesNoPictureAndTransparencyEverywhere) {
  CSingleImage* element = Image(L"pic.png", kDrawModeTile, 30, 21);
  // A path that fails still answers 1 and releases the old picture, while a set with neither id
  // nor path answers 0 below.
  EXPECT_EQ(element->LoadFromPropertySet(Set({{kPath, L"missing.png"}})), 1);
  EXPECT_EQ(element->GetPicture(), nullptr);
  EXPECT_EQ(element->IsTransparentAt(3, 3), 1);
  EXPECT_EQ(element->CreateRegion(), nullptr);
  const RECT clip{0, 0, 30, 21};
  // Draw answers 1 here too, although nothing reaches the drawer.
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  EXPECT_TRUE(DrawerCalls().empty());
  EXPECT_EQ(element->LoadFromPropertySet(nullptr), 0);
  EXPECT_EQ(element->LoadFromPropertySet(Set()), 0) << "no id and no path";
}

TEST_F(SingleImageTest, AFirstPictureTakesTheColourKeyOfAnEarlierSet) {
  auto* element = New<CSingleImage>(kSingleImageId);
  // This set has a colour key but no picture. The load answers 0, yet the key is remembered for
  // the picture that comes later.
  CPropertySet* first = Set();
  first->SetDWord(0x100015, 0x00FF00);
  EXPECT_EQ(element->LoadFromPropertySet(first), 0);
  EXPECT_EQ(element->GetTransColor(), 0x00FF00u);
  CPropertySet* second = Set({{kPath, L"pic.png"}});
  element->LoadFromPropertySet(second);
  // The remembered key is written into the caller's own set, so a set shared between elements
  // carries it on to the next one.
  EXPECT_EQ(second->GetDWord(0x100015, 0), 0x00FF00u);
  EXPECT_EQ(PictureOf(element)->GetTransColor(), 0x00FF00u);
}

TEST_F(SingleImageTest, PendingFlagAlphaAndRegionReachThePicture) {
  CSingleImage* element = Image(L"pic.png", kDrawModeTile, 30, 21);
  // The flag waits in the element until the next draw, which hands it to the picture's parameters
  // and clears it here. That is why Draw has to come before the two checks.
  element->SetPendingFlag(1);
  const RECT clip{0, 0, 10, 10};
  element->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_FALSE(element->IsPending());
  EXPECT_EQ(PictureOf(element)->GetParams().pending, 1);
  element->SetAlpha(90);
  EXPECT_EQ(PictureOf(element)->GetAlpha(), 90);
  EXPECT_EQ(element->GetAlpha(), 90);
  HRGN region = element->CreateRegion();
  ASSERT_NE(region, nullptr);
  // The region belongs to the caller, who must delete it.
  plat::DeleteObject(region);
  // The three colour bytes come back packed in the order given, the first one highest: 33, 22, 11
  // becomes 0x332211.
  ImageOf(element->GetPicture())->SetPixel(1, 2, 0x33, 0x22, 0x11, 255);
  ASSERT_NE(element->GetImage(), nullptr);
  EXPECT_EQ(element->GetImage()->GetPixel(1, 2), 0x332211u);
  RECT source{};
  element->GetInnerImage()->GetSourceRect(&source);
  EXPECT_EQ(source.right, 30);
  EXPECT_EQ(element->GetImageKind(), kImageKindOne);
}

TEST_F(SingleImageTest, CopyAndReleaseLeaveNothingAlive) {
  Loader();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  auto* source = New<CSingleImage>(kSingleImageId);
  CPropertySet* set = Set();
  // The source is loaded by id, so the copy has to bring the id along with the mode, the alpha,
  // the size and a picture.
  set->SetDWord(kImageId, 7);
  set->SetInt(kDrawMode, kDrawModeStretch);
  source->LoadFromPropertySet(set);
  source->SetSize(20, 10);
  source->SetAlpha(50);
  auto* copy = New<CSingleImage>(kSingleImageId);
  source->CopyTo(copy);
  EXPECT_EQ(copy->GetImageId(), 7u);
  EXPECT_EQ(copy->GetDrawMode(), kDrawModeStretch);
  EXPECT_EQ(copy->GetAlpha(), 50);
  EXPECT_EQ(copy->GetWidth(), 20);
  ASSERT_NE(copy->GetPicture(), nullptr);
  // A third element loaded by path makes the final counts cover both ways of getting a picture.
  CSingleImage* byPath = Image(L"anim.png", kDrawModeTile, 8, 8);
  for (IComponent* element : {static_cast<IComponent*>(source), static_cast<IComponent*>(copy),
                              static_cast<IComponent*>(byPath)}) {
    Drop(element);
    element->Release(0);
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  // No image may keep a reference, whether it was loaded by id, by path or for the copy.
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

}  // namespace
