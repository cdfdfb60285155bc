// What the scene tests share: a scene made as the factory makes it, with its collector and a
// recording cookie pool behind the drawing selector, named recording elements, and the z-order
// read back as element names (bottom first).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "orvic/IScene.h"
#include "runtime/StandInServiceFixture.h"
#include "scene/layers/CNormalScene.h"
#include "support/RecordingCookiePool.h"
#include "support/RecordingVisualElement.h"

namespace OrvicTest {

// Records every present request of a scene.
class RecordingPresentSink final : public IPresentSink {
 public:
  void Present(IDirtyRectCollector* collector) override {
    ++presents;
    last = collector;
  }
  int presents = 0;
  IDirtyRectCollector* last = nullptr;
};

class SceneTestBase : public StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    BeforeConfig();
    // The drawing selector hands out the cookie pool only for image engines 3 and 4.
    Config()->SetImgEngine(3);
    m_scene = MakeScene();
  }
  void TearDown() override {
    ReleaseScenes();
    StandInServiceTest::TearDown();
  }

  // Ends every scene made so far. A scene holds singletons it was made with: it ends before
  // they do, as a host ends its scenes before the factory ends the singletons.
  void ReleaseScenes() {
    for (Orvic::CNormalScene* scene : m_scenes) scene->Release(0);
    m_scenes.clear();
    m_scene = nullptr;
  }

  // Runs before the configuration is first read (files written here are what it reads).
  virtual void BeforeConfig() {}

  // A new scene with a rectangle-list collector; released at the end of the test.
  Orvic::CNormalScene* MakeScene() {
    auto* scene = dynamic_cast<Orvic::CNormalScene*>(Make<ISceneComponent>(kNormalSceneId));
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    EXPECT_EQ(scene->Init(0, 1), 1);
    m_scenes.push_back(scene);
    return scene;
  }

  // A shown 10 x 10 element called name; the fixture owns it.
  RecordingVisualElement* Element(const std::string& name, int width = 10, int height = 10) {
    m_elements.emplace_back();
    RecordingVisualElement* element = &m_elements.back();
    element->width = width;
    element->height = height;
    element->ownerShow = 1;
    element->clip = RECT{0, 0, width, height};
    m_names.emplace_back(element, name);
    return element;
  }

  std::string NameOf(IVisualElement* element) const {
    for (const auto& [known, name] : m_names) {
      if (known == element) return name;
    }
    return element == nullptr ? "null" : "?";
  }

  // The scene's layers bottom first, as "A B C".
  std::string Order(Orvic::CNormalScene* scene = nullptr) const {
    Orvic::CNormalScene* which = scene != nullptr ? scene : m_scene;
    std::string text;
    for (int index : which->GetZOrder()) {
      if (!text.empty()) text += " ";
      text += NameOf(which->Layers().Entry(index)->element);
    }
    return text;
  }

  // The stand-in cookie pool behind the selector (made on the scene's first cookie), or null.
  RecordingCookiePool* Pool() {
    auto made = m_standIns.Made(kImageEngineComponentId);
    return made.empty() ? nullptr : dynamic_cast<RecordingCookiePool*>(made.back());
  }

  Orvic::CNormalScene* m_scene = nullptr;
  std::vector<Orvic::CNormalScene*> m_scenes;
  std::deque<RecordingVisualElement> m_elements;
  std::vector<std::pair<IVisualElement*, std::string>> m_names;
};

}  // namespace OrvicTest
