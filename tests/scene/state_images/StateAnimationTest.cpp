// The state animation: the current state's picture played with the loop mode while shown,
// states without pictures keeping the old one, CurrentFrame freezing a frame, the size in
// natural draw mode, provider indexes winning over paths, failed loads, forwarded
// invalidations and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StateImageTestBase.h"
#include "orvic/IImageEngine.h"
#include "scene/painting/PaintRecordList.h"
#include "platform/User.h"
#include "scene/state_images/CStateAnimation.h"

using namespace Orvic;

namespace {

using OrvicTest::StateImageTestBase;

constexpr std::uint32_t kImage = 0x100A00;
constexpr std::uint32_t kImageHover = 0x100A01;
// The ids do not follow the state numbers: pressed is state 2 but ends in 03, and disabled is
// state 3 but ends in 02. A loop that adds the state to kImage would swap the two.
constexpr std::uint32_t kImagePressed = 0x100A03;
constexpr std::uint32_t kImageDisable = 0x100A02;
constexpr std::uint32_t kAutoLoop = 0x101301;
constexpr std::uint32_t kCurrentFrame = 0x101302;

// What a picture's player records when an element already in a scene loads it. The looping start
// belongs to the picture itself and does not depend on the element's loop mode.
const std::vector<std::string> kJoined{"Init", "Start(loop)"};

// Does nothing when called; the test that uses it compares its address with the one the player
// holds.
class StopListener final : public IAnimationStopListener {
 public:
  void OnAnimationStopped(IPropertySet*) override {}
};

// Hands out one image for every index and records the indexes asked for.
class ImageProvider final : public IImageListData {
 public:
  // No list handle and an empty rectangle leave GetImage as the one way to a picture.
  HIMAGELIST GetImageListHandle() override { return nullptr; }
  IImageObject* GetImage(int index) override {
    asked.push_back(index);
    return image;
  }
  void GetImageRect(RECT* out, int) override {
    if (out != nullptr) *out = RECT{};
  }
  // Not owned here: the test loads the image and gives it back to the factory itself.
  IImageObject* image = nullptr;
  std::vector<int> asked;
};

// Gives the four pictures the sizes 10x5, 20x10, 30x15 and 40x20, so a width alone tells which one
// is shown, and five frames each, so that all of them can play. The Loaded helpers put the element
// into the scene before loading, because the tests read the player calls that joining brings.
class StateAnimationTest : public StateImageTestBase {
 protected:
  void SetUp() override {
    StateImageTestBase::SetUp();
    const wchar_t* paths[] = {L"normal.png", L"hover.png", L"pressed.png", L"disabled.png"};
    for (int i = 0; i < 4; ++i) {
      Factory2D()->AddFile(paths[i], 10 * (i + 1), 5 * (i + 1));
      Factory2D()->SetFileFrames(paths[i], {40, 50, 60, 70, 80});
    }
  }
  // An element in the scene (so its pictures play) loaded from the set.
  CStateAnimation* Loaded(CPropertySet* set) {
    auto* element = New<CStateAnimation>(kStateAnimationId);
    // The owner has to be there before the load, or the player calls that the tests take as their
    // starting point would not be made at this moment.
    element->SetOwner(&m_boundsScene, &m_host);
    EXPECT_EQ(element->LoadFromPropertySet(set), 1);
    return element;
  }
  CStateAnimation* Loaded(const std::vector<std::pair<std::uint32_t, const wchar_t*>>& paths) {
    return Loaded(Set(paths));
  }
  static CImageFile* Picture(CStateAnimation* element, std::uint32_t state) {
    return dynamic_cast<CImageFile*>(element->GetStatePicture(state));
  }
};

TEST_F(StateAnimationTest, WithOnlyTheNormalPictureOtherStatesKeepShowingAndPlayingIt) {
  CStateAnimation* element = Loaded({{kImage, L"normal.png"}});
  IAnimatedElement* normal = element->GetStatePicture(0);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(PlayerCalls(normal), kJoined) << "a picture plays on its own when it joins the scene";
  // State 1 has no picture of its own. The state number still changes, while the picture and its
  // player are left alone.
  element->SelectState(1);
  EXPECT_EQ(element->GetState(), 1);
  EXPECT_EQ(element->GetCurrent(), normal);
  EXPECT_EQ(PlayerCalls(normal), kJoined) << "neither stopped nor restarted";
  element->SelectState(5);
  EXPECT_EQ(element->GetCurrent(), normal) << "a state above 3 keeps the current picture";
  const RECT clip{0, 0, 100, 100};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1);
  ASSERT_EQ(DrawerCalls().size(), 1U);
  // The source width of 10 belongs to normal.png alone, so the number proves which picture was
  // drawn.
  EXPECT_EQ(DrawerCalls()[0].RecordAs<ImageDrawParams>().srcWidth, 10) << "the normal picture";
}

TEST_F(StateAnimationTest, AutoLoopChoosesBetweenPlayingOnceAndForever) {
  struct Case {
    int autoLoop;
    std::string start;
  };
  // Only 1 loops; 2 plays once, so the setting must not be treated as a plain true or false.
  const Case cases[] = {{0, "Start(once)"}, {1, "Start(loop)"}, {2, "Start(once)"}};
  for (const Case& c : cases) {
    CPropertySet* set = Set({{kImage, L"normal.png"}, {kImagePressed, L"pressed.png"}});
    set->SetInt(kAutoLoop, c.autoLoop);
    CStateAnimation* element = Loaded(set);
    EXPECT_EQ(element->GetLoopMode(), c.autoLoop);
    element->SelectState(2);
    EXPECT_EQ(element->GetCurrent(), element->GetStatePicture(2));
    // Leaving a state stops its picture before the test looks at the new one, so two states do not
    // go on playing together.
    EXPECT_EQ(PlayerCalls(element->GetStatePicture(0)).back(), "Stop") << c.autoLoop;
    EXPECT_EQ(PlayerCalls(element->GetStatePicture(2)).back(), c.start) << c.autoLoop;
    element->SelectState(2);
    // The first selection left three recorded calls in all, and selecting the state again adds
    // none, so a repeated selection does not start the animation over.
    EXPECT_EQ(PlayerCalls(element->GetStatePicture(2)).size(), 3U) << "the same state again does nothing";
  }
}

TEST_F(StateAnimationTest, HidingStopsTheCurrentPictureAndShowingRestartsIt) {
  CPropertySet* set = Set({{kImage, L"normal.png"}});
  // Playing once makes the restart recognisable, because the start on joining is recorded as a
  // loop.
  set->SetInt(kAutoLoop, 0);
  CStateAnimation* element = Loaded(set);
  IAnimatedElement* normal = element->GetCurrent();
  element->SetVisible(0);
  EXPECT_EQ(PlayerCalls(normal).back(), "Stop");
  element->SetVisible(1);
  EXPECT_EQ(PlayerCalls(normal).back(), "Start(once)");
  // There is no picture for the disabled state, so the one on show is stopped in place.
  element->SetEnabled(0);
  EXPECT_EQ(PlayerCalls(normal).back(), "Stop");
}

TEST_F(StateAnimationTest, CurrentFrameStopsFreezesAndShowsTheFrame) {
  CPropertySet* set = Set({{kImage, L"normal.png"}});
  // Naming a frame in the set has a lasting effect: the picture is stopped at that frame and later
  // requests to play are ignored.
  set->SetInt(kCurrentFrame, 3);
  CStateAnimation* element = Loaded(set);
  CImageFile* normal = Picture(element, 0);
  EXPECT_EQ(normal->GetCurrentFrame(), 3);
  // Joining the scene starts the picture as usual; the two stops come after that, from the load
  // that freezes it.
  EXPECT_EQ(PlayerCalls(normal), (std::vector<std::string>{"Init", "Start(loop)", "Stop", "Stop"}));
  // Of these three calls only the hide reaches the player, as its fifth call. Neither Play nor
  // showing the element again starts the frozen picture.
  element->Play(1);
  element->SetVisible(0);
  element->SetVisible(1);
  EXPECT_EQ(PlayerCalls(normal).size(), 5U) << "play stays disabled; only the hide stops it";
  // The answer is the frame on show before the call, 0 here, while the picture goes on to frame 1.
  // Without a picture the answer is -1, as another test shows.
  EXPECT_EQ(element->ShowFrame(1), 0) << "the hide stopped it at frame 0";
  EXPECT_EQ(normal->GetCurrentFrame(), 1);
}

TEST_F(StateAnimationTest, InNaturalModeTheSizeFollowsTheCurrentPictureAndSelectStateReportsIt) {
  auto* element = New<CStateAnimation>(kStateAnimationId);
  element->SetRect(&OrvicTest::kWholeRect);
  element->SetOwner(&m_boundsScene, &m_host);
  element->LoadFromPropertySet(Set({{kImage, L"normal.png"}, {kImageDisable, L"disabled.png"}}));
  EXPECT_EQ(element->GetWidth(), 10);
  EXPECT_EQ(element->GetHeight(), 5);
  // Drops the changes reported by the load, so that the one counted below can come only from the
  // selection.
  m_boundsScene.changes.clear();
  element->SelectState(3);
  EXPECT_EQ(element->GetWidth(), 40);
  const std::vector<RECT> changes = m_boundsScene.ChangesOf(static_cast<IVisualElement*>(element));
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0].right, 40);
  EXPECT_EQ(changes[0].bottom, 20);
  element->SetSize(70, 30);
  EXPECT_EQ(element->GetWidth(), 40) << "natural mode ignores the size";
  // This set carries nothing but the draw mode. Once it is loaded, the same SetSize call that was
  // ignored above takes effect.
  CPropertySet* stretch = Set();
  stretch->SetInt(0x100017, kPictureDrawStretch);
  element->LoadFromPropertySet(stretch);
  element->SetSize(70, 30);
  EXPECT_EQ(element->GetWidth(), 70);
  // State 0 is not the current one, so this shows that mode and size reach the pictures that are
  // not on show as well.
  for (std::uint32_t state : {0u, 3u}) {
    EXPECT_EQ(Picture(element, state)->GetDrawMode(), kPictureDrawStretch) << state;
    int size[2] = {};
    Picture(element, state)->GetDrawSize(size);
    EXPECT_EQ(size[0], 70) << state;
  }
}

TEST_F(StateAnimationTest, AProviderIndexWinsOverThePath) {
  ImageProvider provider;
  // Loading through the factory gives the test a reference of its own, which it has to return at
  // the end. It also adds a path to the record, which is why loadedPaths is cleared before the
  // element loads.
  provider.image = Factory2D()->LoadImage(L"hover.png");
  CPropertySet* set = Set({{kImage, L"normal.png"}});
  // The index for a state's provider image lies 8 above the id of its path, 0x100A08 for the
  // normal state.
  set->SetInt(kImage + 8, 6);
  set->SetDWord(0x10002F, reinterpret_cast<DWORD_PTR>(static_cast<IImageListData*>(&provider)));
  Factory2D()->loadedPaths.clear();
  CStateAnimation* element = Loaded(set);
  EXPECT_TRUE(Factory2D()->loadedPaths.empty());
  ASSERT_NE(element->GetCurrent(), nullptr);
  EXPECT_EQ(element->GetCurrent()->GetImage(), provider.image);
  EXPECT_NE(std::find(provider.asked.begin(), provider.asked.end(), 6), provider.asked.end());
  // The width of hover.png, not the 10 of the path that was also named.
  EXPECT_EQ(element->GetWidth(), 20);
  Drop(element);
  // The element goes first and gives up its share of the image. The test's own reference goes
  // last, and only then may the count be 0.
  element->Release(0);
  Factory2D()->ReleaseImage(provider.image);
  EXPECT_EQ(Factory2D()->References(provider.image), 0);
}

TEST_F(StateAnimationTest, AFailedPathKeepsDrawingTheOldPictureUntilTheCurrentOneIsReplaced) {
  CStateAnimation* element = Loaded({{kImage, L"normal.png"}});
  IAnimatedElement* normal = element->GetCurrent();
  // One failing state does not make the load fail. Selecting that state afterwards changes the
  // number and leaves the normal picture on show.
  EXPECT_EQ(element->LoadFromPropertySet(Set({{kImageHover, L"missing.png"}})), 1)
      << "the states the set does not name answer 1";
  element->SelectState(1);
  EXPECT_EQ(element->GetState(), 1);
  EXPECT_EQ(element->GetCurrent(), normal);
  // Here the failing path replaces the picture on show. It is released and nothing takes its
  // place, so the calls below all have to cope with no current picture.
  EXPECT_EQ(element->LoadFromPropertySet(Set({{kImage, L"missing.png"}})), 1);
  EXPECT_EQ(element->GetCurrent(), nullptr);
  const RECT clip{0, 0, 100, 100};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 0);
  EXPECT_EQ(element->IsTransparentAt(0, 0), 1);
  EXPECT_EQ(element->HitTest(0, 0), 0);
  EXPECT_EQ(element->GetWidth(), 0);
  EXPECT_EQ(element->ShowFrame(2), -1);
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, clip), 0);
  EXPECT_EQ(element->LoadFromPropertySet(nullptr), 0);
  EXPECT_EQ(element->LoadFromPropertySet(Set()), 1) << "no picture named: nothing failed";
  // All four states are named and none of them loads, which is the case that answers 0. An empty
  // set answers 1, since it tries nothing.
  EXPECT_EQ(element->LoadFromPropertySet(Set({{kImage, L"missing.png"},
                                              {kImageHover, L""},
                                              {kImagePressed, L"missing.png"},
                                              {kImageDisable, L"missing.png"}})),
            0) << "every state failed";
}

TEST_F(StateAnimationTest, FrameChangesOfThePicturesNameTheElement) {
  CStateAnimation* element = Loaded({{kImage, L"normal.png"}});
  // Loading may have invalidated the element already, so the list is emptied before the frame
  // change.
  m_host.invalidated.clear();
  element->GetCurrent()->SetCurrentFrame(2);
  EXPECT_EQ(m_host.invalidated, std::vector<IVisualElement*>{element});
}

TEST_F(StateAnimationTest, SettingsListenerAndReloadReachThePictures) {
  CStateAnimation* element = Loaded({{kImage, L"normal.png"}, {kImageHover, L"hover.png"}});
  StopListener listener;
  // The player learns of the listener with the next Play, not from this call. The same holds for
  // clearing it, so each change is followed by a Play before the check.
  element->SetPlayListener(&listener);
  element->Play(1);
  EXPECT_EQ(PlayerOf(element->GetCurrent())->listener, &listener);
  element->ClearPlayListener();
  element->Play(0);
  EXPECT_EQ(PlayerOf(element->GetCurrent())->listener, nullptr);
  EXPECT_EQ(PlayerCalls(element->GetCurrent()).back(), "Start(once)");
  EXPECT_EQ(element->UnloadImages(), 1);
  // Unloading drops the image but keeps the picture element, which can therefore be asked here and
  // filled again by ReloadImages.
  EXPECT_EQ(Picture(element, 1)->GetImage(), nullptr);
  EXPECT_EQ(element->ReloadImages(), 1);
  EXPECT_NE(Picture(element, 1)->GetImage(), nullptr);
  int core = 0;
  element->SetUserData(&core);
  element->SetAlpha(60);
  element->Set3DMode(1);
  CPropertySet* alpha = Set();
  // The set is loaded after SetAlpha(60), so its 90 is the value both pictures must end with.
  alpha->SetByte(0x100007, 90);
  element->LoadFromPropertySet(alpha);
  for (std::uint32_t state : {0u, 1u}) {
    EXPECT_EQ(Picture(element, state)->GetUserData(), &core);
    EXPECT_EQ(Picture(element, state)->GetAlpha(), 90);
    EXPECT_TRUE(Picture(element, state)->Is3DMode());
  }
  // From here on Play adds no player call, which the unchanged count shows.
  element->DisablePlay();
  const std::size_t calls = PlayerCalls(element->GetCurrent()).size();
  element->Play(1);
  EXPECT_EQ(PlayerCalls(element->GetCurrent()).size(), calls);
}

TEST_F(StateAnimationTest, UnloadingAndReloadingThePicturesKeepsTheirCuts) {
  // The numbers after the question mark are the left, top, right and bottom of the cut. 1,1,6,4 is
  // 6 - 1 = 5 wide, against 10 for the whole picture, so a reload that lost the cut would show in
  // the width.
  CStateAnimation* element = Loaded({{kImage, L"normal.png?1,1,6,4"}, {kImageHover, L"hover.png?2,0,12,10"}});
  ASSERT_EQ(element->UnloadImages(), 1);
  ASSERT_EQ(element->ReloadImages(), 1);
  const RECT expected[] = {{1, 1, 6, 4}, {2, 0, 12, 10}};
  for (std::uint32_t state : {0u, 1u}) {
    CImageFile* picture = Picture(element, state);
    ASSERT_NE(picture, nullptr);
    RECT source{};
    picture->GetSourceRect(&source);
    EXPECT_TRUE(plat::EqualRect(&source, &expected[state])) << state;
    EXPECT_EQ(picture->GetWidth(), expected[state].right - expected[state].left) << state;
  }
}

TEST_F(StateAnimationTest, ReleaseGivesEveryPictureBackThroughTheLoader) {
  Loader();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  CStateAnimation* element = Loaded(
      {{kImage, L"normal.png"}, {kImageHover, L"hover.png"}, {kImagePressed, L"pressed.png"}, {kImageDisable, L"disabled.png"}});
  // Replacing the hover picture has to return hover.png at once, and it makes two states use
  // pressed.png. The final counts therefore cover a replaced image and a shared one too.
  element->LoadFromPropertySet(Set({{kImageHover, L"pressed.png"}}));
  Drop(element);
  element->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

}  // namespace
