// The state image: one image per state shifted by 0x10 per state, the normal image standing in
// for states without one, frames of a multi-frame normal image selected by state, the colour
// key handed to later images, sizes, copying, forwarded invalidations and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateImageTestBase.h"
#include "orvic/IImageElements.h"
#include "scene/frames/CImageHost.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/state_images/CStateImage.h"

using namespace Orvic;

namespace {

using OrvicTest::StateImageTestBase;

// The ids of state 0. Another state adds kStep times its number, so the path of state 2 is at
// 0x200005 + 0x20 = 0x200025.
constexpr std::uint32_t kKind = 0x200000;
constexpr std::uint32_t kPart = 0x200005;
constexpr std::uint32_t kColor = 0x20000A;
constexpr std::uint32_t kMode = 0x20000B;
constexpr std::uint32_t kStep = 0x10;

// Gives each state's picture its own width, 30, 40, 50 and 60, so that the width shows which image
// is current; frames.png gets its frames in the tests that need them. Loaded builds an element
// outside any scene, so its later images are still to be made when a test starts. PathOf and
// PictureOf look through the image host to the picture inside.
class StateImageTest : public StateImageTestBase {
 protected:
  void SetUp() override {
    StateImageTestBase::SetUp();
    Factory2D()->AddFile(L"normal.png", 30, 20);
    Factory2D()->AddFile(L"hover.png", 40, 25);
    Factory2D()->AddFile(L"pressed.png", 50, 30);
    Factory2D()->AddFile(L"disabled.png", 60, 35);
    Factory2D()->AddFile(L"frames.png", 30, 20);
  }
  // Adds state s's one-image description (AutoSize, so the image takes the picture's size).
  static void AddPicture(CPropertySet* set, std::uint32_t state, const wchar_t* path) {
    // The kind decides which class of image is made for the state. Without it the path and the
    // mode would have no new image to go to.
    set->SetInt(kKind + kStep * state, kImageKindOne);
    set->SetString(kPart + kStep * state, path);
    set->SetInt(kMode + kStep * state, kDrawModeAutoSize);
  }
  CStateImage* Loaded(const std::vector<std::pair<std::uint32_t, const wchar_t*>>& pictures) {
    auto* element = New<CStateImage>(kStateImageId);
    CPropertySet* set = Set();
    for (const auto& [state, path] : pictures) AddPicture(set, state, path);
    EXPECT_EQ(element->LoadFromPropertySet(set), 1);
    return element;
  }
  // The picture path of a state's image host ("none" without one).
  static std::wstring PathOf(IImageElement* image) {
    // The casts accept null and answer null, so a state without an image ends as "none" and needs
    // no check by the caller.
    auto* host = dynamic_cast<CImageHost*>(image);
    auto* picture = host != nullptr ? dynamic_cast<CImageFile*>(host->GetPicture()) : nullptr;
    return picture != nullptr ? picture->GetPath() : L"none";
  }
  static CImageFile* PictureOf(IImageElement* image) {
    auto* host = dynamic_cast<CImageHost*>(image);
    return host != nullptr ? dynamic_cast<CImageFile*>(host->GetPicture()) : nullptr;
  }
};

TEST_F(StateImageTest, WithOnlyABackgroundEveryStateDrawsTheNormalImageButOnlyStateZeroIsHit) {
  CStateImage* element = Loaded({{0, L"normal.png"}});
  element->SetSize(30, 20);
  const RECT clip{0, 0, 100, 100};
  for (int state = 0; state < 4; ++state) {
    element->SelectState(state);
    EXPECT_EQ(element->GetCurrent(), element->GetStateImage(0)) << state;
    EXPECT_EQ(element->GetWidth(), 30) << state;
    // Drawing and width fall back on the normal image, but hit test, kind and region ask for the
    // state's own one. An element in state 1 without an image is thus visible and cannot be hit.
    EXPECT_EQ(element->HitTest(1, 1), state == 0 ? 1 : 0) << state;
    EXPECT_EQ(element->GetImageKind(), state == 0 ? kImageKindOne : 0) << state;
    EXPECT_EQ(element->CreateRegion() == nullptr, state != 0) << state;
  }
  element->SelectState(0);
  HRGN region = element->CreateRegion();
  ASSERT_NE(region, nullptr);
  // The caller owns the region and has to delete it.
  plat::DeleteObject(region);
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  element->SelectState(7);
  EXPECT_EQ(element->GetCurrent(), element->GetStateImage(0)) << "an unknown state draws the normal image";
  element->Draw(&m_canvas, 0, 0, &clip);
  // The destination is the whole clip of 100x100, not the picture's 30x20 or the size set on the
  // element.
  EXPECT_EQ(Destinations(), (std::vector<std::string>{"0,0 100x100", "0,0 100x100"}));
}

TEST_F(StateImageTest, EachStatesDescriptionIsReadAtTheNormalIdsPlusSixteenPerState) {
  CStateImage* element =
      Loaded({{0, L"normal.png"}, {1, L"hover.png"}, {2, L"pressed.png"}, {3, L"disabled.png"}});
  const wchar_t* paths[] = {L"normal.png", L"hover.png", L"pressed.png", L"disabled.png"};
  const int widths[] = {30, 40, 50, 60};
  // With scene and host in place, the empty lists at the end mean something: the width goes from
  // 30 to 60 during the loop and nobody is told. A caller that selects a state must see to layout
  // and repaint itself.
  element->SetOwner(&m_boundsScene, &m_host);
  for (std::uint32_t state = 0; state < 4; ++state) {
    EXPECT_EQ(PathOf(element->GetStateImage(state)), paths[state]);
    element->SelectState(static_cast<int>(state));
    EXPECT_EQ(element->GetWidth(), widths[state]) << state;
    EXPECT_EQ(element->HitTest(1, 1), 1) << state;
  }
  EXPECT_TRUE(m_boundsScene.changes.empty()) << "selecting a state tells the scene nothing";
  EXPECT_TRUE(m_host.invalidated.empty());
}

TEST_F(StateImageTest, AStateWhosePartsEndEmptyIsRemovedSoTheNormalImageIsDrawn) {
  CStateImage* element = Loaded({{0, L"normal.png"}});
  CPropertySet* set = Set();
  // The description is complete and names a known kind, but its file does not load. An image with
  // nothing in it would hide the normal one, so it must not stay.
  AddPicture(set, 1, L"missing.png");
  element->LoadFromPropertySet(set);
  EXPECT_EQ(element->GetStateImage(1), nullptr);
  element->SelectState(1);
  EXPECT_EQ(element->GetCurrent(), element->GetStateImage(0));
  EXPECT_EQ(element->GetWidth(), 30);
}

TEST_F(StateImageTest, TheSameKindReloadsTheImageAndAnotherKindReplacesIt) {
  CStateImage* element = Loaded({{0, L"normal.png"}, {1, L"hover.png"}});
  IImageElement* hover = element->GetStateImage(1);
  CPropertySet* same = Set();
  AddPicture(same, 1, L"pressed.png");
  element->LoadFromPropertySet(same);
  // The object stays the same when the kind does, so pointers to a state's image survive this
  // load.
  EXPECT_EQ(element->GetStateImage(1), hover);
  EXPECT_EQ(PathOf(hover), L"pressed.png");
  CPropertySet* colour = Set();
  // A new kind means a new object. The pointer in hover must not be used from here on.
  colour->SetInt(kKind + kStep, kImageKindColor);
  colour->SetDWord(kColor + kStep, 0x123456);
  EXPECT_EQ(element->LoadFromPropertySet(colour), 1);
  auto* fill = dynamic_cast<IColorFill*>(element->GetStateImage(1));
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->GetColor(), 0x123456u);
  CPropertySet* unknown = Set();
  // No image exists for kind 9. The fill goes away all the same and the load answers 1, so that
  // answer does not promise an image.
  unknown->SetInt(kKind + kStep, 9);
  EXPECT_EQ(element->LoadFromPropertySet(unknown), 1) << "a change of kind counts even when nothing is made";
  EXPECT_EQ(element->GetStateImage(1), nullptr);
}

TEST_F(StateImageTest, BeforeItJoinsASceneAStatesImageIsMadeWhenFirstSelectedWithWhatWasGivenSince) {
  CStateImage* element = Loaded({{0, L"normal.png"}, {1, L"hover.png"}, {2, L"missing.png"}});
  EXPECT_FALSE(element->IsPending(0)) << "the normal image stands in for the others";
  EXPECT_TRUE(element->IsPending(1));
  // That missing.png cannot be loaded is not known yet; it comes out when the state is first
  // selected.
  EXPECT_TRUE(element->IsPending(2));
  // Alpha, size, 3D mode, user data and owner all arrive while the image for state 1 does not
  // exist. The element has to keep them and hand them over when it makes the image, or the checks
  // on the host below would find defaults.
  element->SetAlpha(90);
  element->SetSize(70, 45);
  element->Set3DMode(1);
  int user = 0;
  element->SetUserData(&user);
  element->SetOwner(&m_boundsScene, &m_host);
  element->SelectState(1);
  // Checked before GetStateImage is called, because other tests get a state's image from that call
  // without selecting the state first. In this order the selection is what made it.
  EXPECT_FALSE(element->IsPending(1));
  IImageElement* hover = element->GetStateImage(1);
  ASSERT_NE(hover, nullptr);
  EXPECT_EQ(element->GetCurrent(), hover);
  EXPECT_EQ(PathOf(hover), L"hover.png");
  EXPECT_EQ(hover->GetAlpha(), 90);
  // The 70 set on the element does not apply, since the image takes its width from its picture.
  EXPECT_EQ(hover->GetWidth(), 40) << "AutoSize: the picture's width";
  auto* host = dynamic_cast<CImageHost*>(hover);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetOwner(), &m_boundsScene);
  EXPECT_EQ(host->GetUserData(), &user);
  EXPECT_TRUE(host->Is3DMode());
  // A picture that does not load leaves the state to the normal image, as when made at once.
  element->SelectState(2);
  EXPECT_EQ(element->GetStateImage(2), nullptr);
  EXPECT_EQ(element->GetCurrent(), element->GetStateImage(0));
}

TEST_F(StateImageTest, AStateLoadedAgainOrCopiedBeforeItsImageIsMadeGetsItAsIfMadeAtOnce) {
  CStateImage* element = Loaded({{0, L"normal.png"}, {1, L"hover.png"}, {3, L"disabled.png"}});
  CPropertySet* same = Set();
  // The set holds an alpha and no kind, so state 1 keeps the kind it has. Its picture has to be
  // made during this load, and the alpha of 30 must land on it.
  same->SetByte(kPropAlpha, 30);
  EXPECT_EQ(element->LoadFromPropertySet(same), 1);
  EXPECT_FALSE(element->IsPending(1)) << "a load that keeps the kind finds the image made";
  EXPECT_EQ(element->GetStateImage(1)->GetAlpha(), 30);
  CPropertySet* other = Set();
  // State 3 is still waiting for its picture when its kind changes. The old description must be
  // dropped, or the picture would turn up later in place of the fill.
  other->SetInt(kKind + kStep * 3, kImageKindColor);
  other->SetDWord(kColor + kStep * 3, 0x123456);
  EXPECT_EQ(element->LoadFromPropertySet(other), 1);
  auto* copy = New<CStateImage>(kStateImageId);
  // Copying comes after the kind change, so the copy shows what state 3 has become, as well as
  // whether state 1 arrives.
  element->CopyTo(copy);
  auto* fill = dynamic_cast<IColorFill*>(copy->GetStateImage(3));
  ASSERT_NE(fill, nullptr) << "another kind replaced the picture still to be made";
  EXPECT_EQ(fill->GetColor(), 0x123456u);
  ASSERT_NE(copy->GetStateImage(1), nullptr) << "the picture still to be made is copied";
  EXPECT_EQ(copy->GetStateImage(1)->GetImageKind(), kImageKindOne);
}

TEST_F(StateImageTest, ANewImageTakesTheColourKeyOfAnEarlierLoadWhenItsBagHasNone) {
  auto* element = New<CStateImage>(kStateImageId);
  CPropertySet* first = Set();
  AddPicture(first, 0, L"normal.png");
  first->SetDWord(0x100015, 0xFF00FF);
  element->LoadFromPropertySet(first);
  EXPECT_EQ(PictureOf(element->GetStateImage(0))->GetTransColor(), 0xFF00FFu);
  CPropertySet* second = Set();
  // This set describes state 2 and has no colour key, so the key can only come from what the
  // element remembers of the first load.
  AddPicture(second, 2, L"pressed.png");
  element->LoadFromPropertySet(second);
  EXPECT_EQ(element->GetTransColor(), 0xFF00FFu);
  EXPECT_EQ(PictureOf(element->GetStateImage(2))->GetTransColor(), 0xFF00FFu);
  // The single image behaves differently: it writes the remembered key into the set it was given.
  EXPECT_EQ(second->HasDWord(0x100015), 0) << "handed over in the element's own set, not the caller's";
}

TEST_F(StateImageTest, AMultiFrameNormalImageSelectsTheFrameOfTheState) {
  struct Case {
    std::vector<int> delays;
    int frames[4];  // frame shown in state 0..3
  };
  // With all delays 0, state n shows frame n. Otherwise the delay names the state: in {2, 0, 1}
  // state 0 is found at frame 1, state 1 at frame 2 and state 2 at frame 0. State 3 has no frame
  // and falls back to frame 0. In {9, 3, 9, 9, 1} the states 0 and 2 fall back in the same way.
  const Case cases[] = {{{0, 0, 0, 0}, {0, 1, 2, 3}},
                        {{2, 0, 1}, {1, 2, 0, 0}},
                        {{9, 3, 9, 9, 1}, {0, 4, 0, 1}}};
  for (const Case& c : cases) {
    // The frames must be set before the element loads the file, since the number of frames decides
    // whether states select frames.
    Factory2D()->SetFileFrames(L"frames.png", c.delays);
    CStateImage* element = Loaded({{0, L"frames.png"}, {1, L"hover.png"}});
    ASSERT_TRUE(element->SelectsFrames());
    CImageFile* picture = PictureOf(element->GetStateImage(0));
    for (int state = 3; state >= 0; --state) {
      element->SelectState(state);
      // hover.png was loaded for state 1, yet the normal image stays current in all four states
      // while frames are selected.
      EXPECT_EQ(element->GetCurrent(), element->GetStateImage(0));
      EXPECT_EQ(picture->GetCurrentFrame(), c.frames[state]) << c.delays.size() << " frames, state " << state;
    }
  }
  Factory2D()->SetFileFrames(L"frames.png", {0});
  CStateImage* still = Loaded({{0, L"frames.png"}, {1, L"hover.png"}});
  EXPECT_FALSE(still->SelectsFrames());
  still->SelectState(1);
  EXPECT_EQ(still->GetCurrent(), still->GetStateImage(1)) << "one frame: the state's own image";
}

TEST_F(StateImageTest, ACopyHasTheSameImagesStateAndSizeButSelectsWholeImages) {
  Factory2D()->SetFileFrames(L"frames.png", {0, 0, 0, 0});
  auto* source = New<CStateImage>(kStateImageId);
  CPropertySet* set = Set();
  AddPicture(set, 0, L"frames.png");
  // The source has a fill for state 1 that it does not draw, because its four frames take
  // precedence. The copy brings that fill to light.
  set->SetInt(kKind + kStep, kImageKindColor);
  set->SetDWord(kColor + kStep, 0x00FF00);
  source->LoadFromPropertySet(set);
  source->SetSize(70, 80);
  source->SelectState(1);
  ASSERT_EQ(source->GetCurrent(), source->GetStateImage(0));
  auto* copy = New<CStateImage>(kStateImageId);
  source->CopyTo(copy);
  ASSERT_NE(copy->GetStateImage(0), nullptr);
  EXPECT_EQ(copy->GetStateImage(0)->GetImageKind(), kImageKindOne);
  auto* fill = dynamic_cast<IColorFill*>(copy->GetStateImage(1));
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->GetColor(), 0x00FF00u);
  EXPECT_EQ(copy->GetState(), 1);
  // Frame selection is not copied, so the same state draws a frame in the source and the fill in
  // the copy. Two elements that look alike in their settings can differ on screen.
  EXPECT_FALSE(copy->SelectsFrames());
  EXPECT_EQ(copy->GetCurrent(), copy->GetStateImage(1));
  EXPECT_EQ(copy->GetWidth(), 70);
  EXPECT_EQ(copy->GetHeight(), 80);
}

TEST_F(StateImageTest, SizeSettingsAndOwnerReachEveryImage) {
  CStateImage* element = Loaded({{0, L"normal.png"}, {3, L"disabled.png"}});
  // The owner is set before the size, or the scene would have no change to count.
  element->SetOwner(&m_boundsScene, &m_host);
  element->SetSize(90, 45);
  // Two images receive the new size, but the scene hears of one change, made in the name of the
  // element.
  EXPECT_EQ(m_boundsScene.ChangesOf(static_cast<IVisualElement*>(element)).size(), 1U);
  element->SetSize(90, 45);
  EXPECT_EQ(m_boundsScene.ChangesOf(static_cast<IVisualElement*>(element)).size(), 1U)
      << "the same size changes nothing";
  int core = 0;
  element->SetUserData(&core);
  element->SetAlpha(70);
  element->Set3DMode(1);
  for (std::uint32_t state : {0u, 3u}) {
    CImageFile* picture = PictureOf(element->GetStateImage(state));
    EXPECT_EQ(picture->GetUserData(), &core) << state;
    EXPECT_EQ(picture->GetAlpha(), 70) << state;
    auto* host = dynamic_cast<CImageHost*>(element->GetStateImage(state));
    EXPECT_TRUE(host->Is3DMode()) << state;
    EXPECT_EQ(host->GetOwner(), &m_boundsScene) << state;
    // Each image has the element as its host and not the scene's host, which is what lets the
    // element forward invalidations under its own name.
    EXPECT_EQ(host->GetHost(), static_cast<IElementHost*>(element)) << state;
  }
  element->SetVisible(0);
  EXPECT_EQ(element->GetStateImage(0)->IsShown(), 0);
  // State 0 is drawn and becomes hidden with the element. The image of state 3 keeps its own
  // visibility.
  EXPECT_EQ(element->GetStateImage(3)->IsShown(), 1) << "only the drawn image follows";
  EXPECT_NE(element->GetImage(), nullptr);
  EXPECT_NE(element->GetInnerImage(), nullptr);
  EXPECT_EQ(element->GetFrameCount(), 1);
  EXPECT_EQ(element->FindFrame(0), -1);
  EXPECT_EQ(element->IsEmpty(), 0);
}

TEST_F(StateImageTest, AnImagesInvalidationReachesTheSceneNamingTheStateImage) {
  // Four frames are needed here: selecting a state then changes the picture's frame, and the frame
  // change is what invalidates. Selecting among whole images reports nothing.
  Factory2D()->SetFileFrames(L"frames.png", {0, 0, 0, 0});
  CStateImage* element = Loaded({{0, L"frames.png"}});
  element->SetOwner(&m_boundsScene, &m_host);
  element->SelectState(2);
  EXPECT_EQ(m_host.invalidated, std::vector<IVisualElement*>{element});
  m_host.invalidated.clear();
  // Taking the host away cuts the path at the element. The frame still changes with the next
  // selection, but the invalidation ends there.
  element->SetOwner(nullptr, nullptr);
  element->SelectState(3);
  EXPECT_TRUE(m_host.invalidated.empty()) << "without a host nothing is forwarded";
}

TEST_F(StateImageTest, NoImagesNullBagsAndCreatedImages) {
  auto* element = New<CStateImage>(kStateImageId);
  EXPECT_EQ(element->LoadFromPropertySet(nullptr), 0);
  element->SetSize(12, 8);
  const RECT clip{0, 0, 20, 20};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 0);
  // Without a current image the element answers with the size it was given.
  EXPECT_EQ(element->GetWidth(), 12);
  EXPECT_EQ(element->HitTest(1, 1), 0);
  // A state image without images does not count as transparent, while a single image without a
  // picture does.
  EXPECT_EQ(element->IsTransparentAt(1, 1), 0);
  EXPECT_EQ(element->GetImage(), nullptr);
  IImageElement* made = element->CreateStateImage(2, kImageKindColor);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(element->GetStateImage(2), made);
  // The unknown kind answers null and also removes the fill made before, so the pointer in made is
  // no longer valid after this call.
  EXPECT_EQ(element->CreateStateImage(2, 9), nullptr);
  EXPECT_EQ(element->GetStateImage(2), nullptr);
  element->ClearImages();
  EXPECT_EQ(element->GetCurrent(), nullptr);
}

TEST_F(StateImageTest, ImagesOfAnyStateNumberAreKeptSelectedCopiedAndGivenBack) {
  // Held for the whole test and created before the count, so the factory does not appear in the
  // differences below.
  TOrvicPtr<IImageElementFactory> factory;
  const std::size_t live = ComponentRegistry::GetLiveCount();
  auto* element = New<CStateImage>(kStateImageId);
  auto* copy = New<CStateImage>(kStateImageId);
  // A state a load walks, and states past them that only a caller names.
  const std::uint32_t states[] = {1, 6, 0x40};
  for (const std::uint32_t state : states) {
    // A colour fill needs no file, so the counts below depend on the elements and their images
    // alone.
    IImageElement* made = element->CreateStateImage(state, kImageKindColor);
    ASSERT_NE(made, nullptr) << state;
    EXPECT_EQ(element->GetStateImage(state), made) << state;
    element->SelectState(static_cast<int>(state));
    EXPECT_EQ(element->GetCurrent(), made) << state;
  }
  EXPECT_EQ(element->GetStateImage(2), nullptr);
  element->CopyTo(copy);
  for (const std::uint32_t state : states) {
    EXPECT_NE(copy->GetStateImage(state), nullptr) << state;
    // The copy must have images of its own. If it shared them, clearing both elements would give
    // the same image back twice.
    EXPECT_NE(copy->GetStateImage(state), element->GetStateImage(state)) << state;
  }
  EXPECT_EQ(copy->GetStateImage(2), nullptr);
  // Two elements and three images in each make live + 8. State 2 was only asked for, and asking
  // must not create an image.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live + 2 + 2 * std::size(states));
  for (CStateImage* each : {element, copy}) {
    each->ClearImages();
    for (const std::uint32_t state : states) EXPECT_EQ(each->GetStateImage(state), nullptr) << state;
  }
  // Just the two elements remain, so the images with high state numbers went back as well.
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live + 2) << "every image went back";
}

TEST_F(StateImageTest, ReleaseGivesEveryImageBackThroughTheFactory) {
  Loader();
  TOrvicPtr<IImageElementFactory> factory;
  const std::size_t live = ComponentRegistry::GetLiveCount();
  // States 1 and 2 have not been selected, so copying and releasing also have to deal with images
  // that were still to be made.
  CStateImage* element = Loaded({{0, L"normal.png"}, {1, L"hover.png"}, {2, L"pressed.png"}});
  auto* copy = New<CStateImage>(kStateImageId);
  element->CopyTo(copy);
  // The source goes before its copy, so an image that the copy merely borrowed from it would be
  // gone when the copy is released.
  for (IComponent* made : {static_cast<IComponent*>(element), static_cast<IComponent*>(copy)}) {
    Drop(made);
    made->Release(0);
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

}  // namespace
