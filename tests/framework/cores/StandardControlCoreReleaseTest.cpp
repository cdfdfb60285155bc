// A standard control takes every layer it placed out of the scene when it is released or loses
// its scene, so the scene never walks into a released element.
#include "StandardControlCoreTestRig.h"

#include <algorithm>

namespace OrvicTest {
namespace {

using namespace Orvic;

class StandardCoreRelease : public StandardCoreFixture {
 protected:
  // A created control with a loaded background placed over its rectangle.
  CStdControl* MakePlaced(const wchar_t* name) {
    CStdControl* control = Make(name, nullptr, MakeRect(10, 10, 70, 50));
    CPropertySetHolder set;
    set->SetString(kImageKeyPart, L"bg.png");
    control->SetProperty(set.Get());
    const RECT rect = MakeRect(10, 10, 70, 50);
    control->SetBackgroundRect(&rect);
    return control;
  }

  void ReleaseOwn(IControl* control) {
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), control), m_controls.end());
    control->Release(0);
  }

  bool SceneHolds(const IVisualElement* element) const {
    return std::find(m_scene.layers.begin(), m_scene.layers.end(), element) != m_scene.layers.end();
  }

  // Asks every layer the scene still holds something, as a redraw would.
  int WalkScene() {
    int shown = 0;
    for (IVisualElement* layer : m_scene.layers) shown += layer->IsShown() != 0 ? 1 : 0;
    return shown;
  }
};

TEST_F(StandardCoreRelease, ReleasedControlLeavesNoLayerInTheScene) {
  CStdControl* control = MakePlaced(L"c");
  RecordingImageElement* background = control->BackgroundDouble();
  ASSERT_NE(background, nullptr);
  RecordingVisualElement& normal = NewElement();
  RecordingVisualElement& top = NewElement();
  control->AddElement(&normal, 2, 2, 0);
  control->AddElement(&top, 3, 3, 1);
  ASSERT_TRUE(SceneHolds(background));

  ReleaseOwn(control);
  EXPECT_FALSE(SceneHolds(background));
  EXPECT_FALSE(SceneHolds(&normal));
  EXPECT_FALSE(SceneHolds(&top));
  EXPECT_EQ(background->element.scene, nullptr);
  EXPECT_EQ(background->element.host, nullptr);
  EXPECT_EQ(background->Releases(), std::vector<int>{0});

  // The released background goes with its maker; the scene walk must not reach it.
  m_doubles.images.clear();
  EXPECT_EQ(WalkScene(), 0);
}

TEST_F(StandardCoreRelease, ReleasedControlKeepsTheLayersOfItsSiblings) {
  CStdControl* stays = MakePlaced(L"stays");
  CStdControl* goes = MakePlaced(L"goes");
  IVisualElement* kept = stays->GetBackground();
  ReleaseOwn(goes);
  EXPECT_TRUE(SceneHolds(kept));
  EXPECT_EQ(m_scene.layers.size(), 1U);
}

TEST_F(StandardCoreRelease, DetachingTheSceneTakesTheBackgroundOutAndANewSceneGetsIt) {
  CStdControl* control = MakePlaced(L"c");
  RecordingImageElement* background = control->BackgroundDouble();
  ASSERT_NE(background, nullptr);

  control->SetScene(nullptr, nullptr);
  EXPECT_FALSE(SceneHolds(background));
  EXPECT_EQ(background->element.scene, nullptr);
  EXPECT_EQ(background->element.host, nullptr);
  EXPECT_EQ(control->GetElementCount(), 1) << "kept for the next scene, not forgotten";

  RecordingLayerScene other;
  RecordingElementHost otherHost;
  control->SetScene(&other, &otherHost);
  EXPECT_EQ(background->element.scene, &other);
  EXPECT_EQ(background->element.host, &otherHost);
  EXPECT_EQ(other.layers, std::vector<IVisualElement*>{static_cast<IVisualElement*>(background)})
      << "the new scene takes it at once";
  const RECT rect = MakeRect(10, 10, 70, 50);
  control->SetBackgroundRect(&rect);
  EXPECT_EQ(other.layers, std::vector<IVisualElement*>{static_cast<IVisualElement*>(background)});
  EXPECT_FALSE(SceneHolds(background));

  // Straight to a third scene: the layer leaves the second one too.
  control->SetScene(&m_scene, &m_host);
  EXPECT_TRUE(other.layers.empty());
  control->SetBackgroundRect(&rect);
  EXPECT_TRUE(SceneHolds(background));

  // Releasing after the move leaves neither scene holding the element.
  ReleaseOwn(control);
  EXPECT_TRUE(other.layers.empty());
  EXPECT_FALSE(SceneHolds(background));
}

TEST_F(StandardCoreRelease, SettingTheSameSceneAgainKeepsThePlacedBackground) {
  CStdControl* control = MakePlaced(L"c");
  IVisualElement* background = control->GetBackground();
  control->SetScene(&m_scene, &m_host);
  EXPECT_TRUE(SceneHolds(background));
  EXPECT_EQ(control->GetElementCount(), 1);
}

}  // namespace
}  // namespace OrvicTest
