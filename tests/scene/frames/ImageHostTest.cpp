// The image host: its picture placed by the five draw modes, loading by id or path, the
// colour key remembered for a new picture, the pending flag, the picture's invalidations
// named after the host, and the picture's release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameElementTestBase.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "platform/Gdi.h"
#include "runtime/component/ComponentRegistry.h"
#include "scene/frames/CImageHost.h"
#include "scene/painting/PaintRecordList.h"

using namespace Orvic;

namespace {

using OrvicTest::FrameElementTestBase;

// Exercises a host element that holds one picture and passes its own settings on to it. Most tests
// load the picture from a set, size the host, and then look both at the host's answers and at the
// inner picture, or at the drawer calls on the recording canvas. Settings can outlive the picture
// they were meant for: the colour key, the owner and the draw mode are kept by the host and reach
// a picture made later. SetUp registers two paths and the id 7, and loads of other names or ids
// fail.
class ImageHostTest : public FrameElementTestBase {
 protected:
  void SetUp() override {
    FrameElementTestBase::SetUp();
    Factory2D()->AddFile(L"pic.png", 30, 21);
    Factory2D()->AddFile(L"other.png", 6, 4);
    Factory2D()->AddId(7, 5, 6);
  }
  // A host of box w x h showing pic.png in the description mode.
  CImageHost* Host(int mode, int width = 100, int height = 50) {
    auto* host = New<CImageHost>(kImageHostId);
    CPropertySet* set = Set({{0x200005, L"pic.png"}});
    set->SetInt(0x100017, mode);
    EXPECT_EQ(host->LoadFromPropertySet(set), 1);
    host->SetSize(width, height);
    return host;
  }
  // Null when the host has no picture, so tests that release or fail to load one check GetPicture
  // instead of going through this.
  CImageFile* PictureOf(CImageHost* host) { return dynamic_cast<CImageFile*>(host->GetPicture()); }
};

TEST_F(ImageHostTest, CenterModePlacesThePictureInTheMiddleOfTheBox) {
  CImageHost* host = Host(kDrawModeCenter);
  const RECT clip{0, 0, 100, 50};
  EXPECT_EQ(host->Draw(&m_canvas, 0, 0, &clip), 1);
  // The offsets are (100 - 30) / 2 = 35 and (50 - 21) / 2 = 14, the half pixel being dropped.
  EXPECT_EQ(Destinations(), std::vector<std::string>{"35,14 30x21"});
  // The picture covers x 35 to 64 and y 14 to 34. The four points are one just left of it, its
  // first pixel, its last pixel and one just right of it.
  EXPECT_EQ(host->IsTransparentAt(34, 20), 1);
  EXPECT_EQ(host->IsTransparentAt(35, 14), 0);
  EXPECT_EQ(host->IsTransparentAt(64, 34), 0);
  EXPECT_EQ(host->IsTransparentAt(65, 34), 1);
  // This clip ends at x 30 and y 10, before the picture starts, so the number of calls stays at
  // the one from the first draw.
  const RECT corner{0, 0, 30, 10};
  host->Draw(&m_canvas, 0, 0, &corner);
  EXPECT_EQ(Destinations().size(), 1U) << "a clip beside the picture draws nothing";
  Orvic::PaintRecordList list;
  EXPECT_EQ(host->CollectPaintRecords(&list, 10, 10, clip), 1);
  ASSERT_EQ(list.GetPairCount(), 1);
  // The origin 10 is added to the centre offset 35.
  EXPECT_EQ(static_cast<const ImageDrawParams*>(list.GetPairs()[0].record)->destX, 45);
  EXPECT_EQ(host->GetWidth(), 100);
  EXPECT_EQ(host->GetHeight(), 50);
}

TEST_F(ImageHostTest, EachModeGivesThePictureItsOwnMode) {
  struct Case {
    int mode;
    int pictureMode;
    int width;
    int height;
  };
  // Only the auto-size mode ignores the 100 x 50 given by Host and answers the picture's own 30 x
  // 21. Centre and auto-size give the picture the same natural mode, because the host does the
  // placing.
  const Case cases[] = {{kDrawModeTile, kPictureDrawTile, 100, 50},
                        {kDrawModeStretch, kPictureDrawStretch, 100, 50},
                        {kDrawModeCenter, kPictureDrawNatural, 100, 50},
                        {kDrawModeAutoSize, kPictureDrawNatural, 30, 21},
                        {kDrawModeCircle, kPictureDrawCircle, 100, 50}};
  for (const Case& c : cases) {
    CImageHost* host = Host(c.mode);
    EXPECT_EQ(PictureOf(host)->GetDrawMode(), c.pictureMode) << c.mode;
    EXPECT_EQ(host->GetWidth(), c.width) << c.mode;
    EXPECT_EQ(host->GetHeight(), c.height) << c.mode;
  }
}

TEST_F(ImageHostTest, AnUnknownModeIsStoredWhileThePictureKeepsItsMode) {
  CImageHost* host = Host(kDrawModeStretch);
  CPropertySet* set = Set();
  // 6 is outside the five modes. The second set names no image, so the picture from the first load
  // stays and still has the stretch mode it got there.
  set->SetInt(0x100017, 6);
  host->LoadFromPropertySet(set);
  host->SetSize(80, 40);
  EXPECT_EQ(host->GetDrawMode(), 6);
  EXPECT_EQ(PictureOf(host)->GetDrawMode(), kPictureDrawStretch);
  const RECT clip{0, 0, 80, 40};
  host->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_EQ(Destinations().size(), 1U) << "drawn as in the modes that are not centred";
}

TEST_F(ImageHostTest, AnIdWinsOverAPathAndLeavesTheCallersSet) {
  auto* host = New<CImageHost>(kImageHostId);
  CPropertySet* set = Set({{0x200005, L"pic.png"}});
  set->SetDWord(0x10003C, 7);
  EXPECT_EQ(host->LoadFromPropertySet(set), 1);
  // Loading takes the id out of the caller's set, so a set that is to be loaded again needs its id
  // put back.
  EXPECT_EQ(set->HasDWord(0x10003C), 0);
  ASSERT_NE(host->GetPicture(), nullptr);
  // Width 5 belongs to the image registered under id 7; pic.png would give 30. The empty path list
  // below shows that the path wasn't even tried.
  EXPECT_EQ(host->GetPicture()->GetElement()->GetWidth(), 5);
  EXPECT_EQ(host->GetImageId(), 7u);
  EXPECT_EQ(Factory2D()->loadedIds, std::vector<int>{7});
  EXPECT_TRUE(Factory2D()->loadedPaths.empty());
  CPropertySet* missing = Set();
  // No image has id 99. The load still answers 1, so its result doesn't tell whether a picture is
  // there.
  missing->SetDWord(0x10003C, 99);
  EXPECT_EQ(host->LoadFromPropertySet(missing), 1);
  EXPECT_EQ(host->GetPicture(), nullptr) << "a failed load by id releases the picture";
  EXPECT_EQ(host->IsEmpty(), 1);
}

TEST_F(ImageHostTest, ANewPictureTakesTheColourKeyRememberedFromAnEarlierSet) {
  auto* host = New<CImageHost>(kImageHostId);
  CPropertySet* first = Set({{0x200005, L"pic.png"}});
  first->SetDWord(0x100015, 0xFF00FF);
  host->LoadFromPropertySet(first);
  EXPECT_EQ(PictureOf(host)->GetTransColor(), 0xFF00FFu);
  // Releasing the picture doesn't clear the colour key, which the host holds apart from it.
  host->ReleaseInnerImage();
  EXPECT_EQ(host->GetPicture(), nullptr);
  CPropertySet* second = Set({{0x200005, L"other.png"}});
  EXPECT_EQ(host->LoadFromPropertySet(second), 1);
  EXPECT_EQ(PictureOf(host)->GetTransColor(), 0xFF00FFu);
  // The second set was built without a key. The host writes the remembered one into it before the
  // picture loads, so the caller's set is changed.
  EXPECT_EQ(second->GetDWord(0x100015, 0), 0xFF00FFu) << "handed over through the set";
}

TEST_F(ImageHostTest, ThePicturesInvalidationsNameTheHost) {
  CImageHost* host = Host(kDrawModeTile);
  ImageOf(host->GetPicture())->AddFrame(40);
  host->SetOwner(&m_scene, &m_host);
  // The picture has the host as its element host. A frame change is therefore reported to the host
  // first, which passes it on to m_host under its own name, so the scene side doesn't see the
  // inner picture.
  EXPECT_EQ(PictureOf(host)->GetHost(), static_cast<IElementHost*>(host));
  EXPECT_EQ(host->SetCurrentFrame(1), 0);
  EXPECT_EQ(m_host.invalidated, std::vector<IVisualElement*>{host});
  EXPECT_EQ(host->GetFrameCount(), 2);
  EXPECT_EQ(host->FindFrame(40), 1);
}

TEST_F(ImageHostTest, APendingFlagReachesThePictureOnce) {
  CImageHost* host = Host(kDrawModeTile);
  host->SetPendingFlag(1);
  const RECT clip{0, 0, 10, 10};
  host->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_FALSE(host->IsPending());
  EXPECT_EQ(PictureOf(host)->GetParams().pending, 1);
  // The picture's flag is cleared by hand so that the second draw would show it if the host handed
  // the flag over again.
  PictureOf(host)->SetPendingFlag(0);
  host->Draw(&m_canvas, 0, 0, &clip);
  EXPECT_EQ(PictureOf(host)->GetParams().pending, 0);
}

TEST_F(ImageHostTest, ShownStateAlphaUserDataAndRegionFollowThePicture) {
  CImageHost* host = Host(kDrawModeCenter);
  int core = 0;
  host->SetUserData(&core);
  host->SetAlpha(40);
  EXPECT_EQ(PictureOf(host)->GetUserData(), &core);
  EXPECT_EQ(PictureOf(host)->GetAlpha(), 40);
  host->SetVisible(0);
  EXPECT_EQ(PictureOf(host)->IsShown(), 0);
  host->SetVisible(1);
  EXPECT_EQ(PictureOf(host)->IsShown(), 1);
  HRGN region = host->CreateRegion();
  ASSERT_NE(region, nullptr);
  // The region is in the picture's own coordinates, x 0 to 29, although the picture is drawn at x
  // 35. A caller that needs it in place has to add the offset.
  EXPECT_EQ(plat::PtInRegion(region, 0, 0), 1) << "not moved by the centre offset";
  EXPECT_EQ(plat::PtInRegion(region, 30, 0), 0);
  // CreateRegion hands the region to the caller, who has to delete it.
  plat::DeleteObject(region);
  EXPECT_NE(host->GetInnerImage(), nullptr);
  RECT source{};
  host->GetInnerImage()->GetSourceRect(&source);
  EXPECT_EQ(source.right, 30);
  ImageOf(host->GetPicture())->SetPixel(1, 2, 0x33, 0x22, 0x11, 255);
  ASSERT_NE(host->GetImage(), nullptr);
  // Blue 0x33 was the first argument of SetPixel and comes back in the high byte, with red 0x11 in
  // the low one.
  EXPECT_EQ(host->GetImage()->GetPixel(1, 2), 0x332211u);
  host->SetSize(0, 10);
  EXPECT_EQ(host->CreateRegion(), nullptr);
}

TEST_F(ImageHostTest, LoadInnerImageAndTheProviderIndexMakeOrReplaceThePicture) {
  auto* host = New<CImageHost>(kImageHostId);
  host->SetSize(50, 50);
  // The owner is set while there is no picture; the one made by LoadInnerImage below has to
  // receive it.
  host->SetOwner(&m_scene, &m_host);
  EXPECT_EQ(host->LoadInnerImage(nullptr), 0);
  EXPECT_EQ(host->LoadInnerImage(L"other.png"), 1);
  EXPECT_EQ(PictureOf(host)->GetPath(), L"other.png");
  EXPECT_EQ(PictureOf(host)->GetOwner(), &m_scene);
  EXPECT_EQ(PictureOf(host)->GetDrawMode(), kPictureDrawTile);
  // This reaches the picture only. The host's own mode stays at tile.
  host->SetInnerDrawMode(kPictureDrawStretch);
  EXPECT_EQ(PictureOf(host)->GetDrawMode(), kPictureDrawStretch);
  EXPECT_EQ(host->GetDrawMode(), kDrawModeTile);
  EXPECT_EQ(host->LoadInnerImage(L"missing.png"), 0);
  EXPECT_EQ(host->GetPicture(), nullptr);
  CPropertySet* set = Set();
  set->SetInt(0x100A08, 2);
  // The answer 0 doesn't mean that nothing happened: a picture without an image now exists.
  EXPECT_EQ(host->LoadFromPropertySet(set), 0);
  ASSERT_NE(host->GetPicture(), nullptr) << "an empty picture receives the index";
  EXPECT_EQ(host->GetPicture()->GetImage(), nullptr);
  EXPECT_EQ(host->LoadFromPropertySet(nullptr), 0);
}

TEST_F(ImageHostTest, CopyAndReleaseLeaveNothingAlive) {
  Loader();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  CImageHost* host = Host(kDrawModeStretch);
  CPropertySet* set = Set();
  set->SetDWord(0x10003C, 7);
  auto* copy = New<CImageHost>(kImageHostId);
  auto* source = New<CImageHost>(kImageHostId);
  source->LoadFromPropertySet(set);
  source->SetSize(20, 10);
  source->SetAlpha(50);
  source->CopyTo(copy);
  EXPECT_EQ(copy->GetImageId(), 7u);
  // The source was loaded from a set with an id alone, so the mode copied is the default one,
  // tile.
  EXPECT_EQ(copy->GetDrawMode(), kDrawModeTile);
  EXPECT_EQ(copy->GetAlpha(), 50);
  EXPECT_EQ(copy->GetWidth(), 20);
  ASSERT_NE(copy->GetPicture(), nullptr);
  for (IComponent* element : {static_cast<IComponent*>(host), static_cast<IComponent*>(copy),
                              static_cast<IComponent*>(source)}) {
    // Taken off the list first, because TearDown would otherwise release the same element again.
    Drop(element);
    element->Release(0);
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

}  // namespace
