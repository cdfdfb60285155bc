// The scene-providing service for tests and benchmarks of the UI library: one recorded scene
// per request (with its own element host, recording present sinks, groups and emptying), the
// scenes given back recorded too. The test owns every object.
#pragma once

#include <memory>
#include <vector>

#include "NullScene.h"
#include "StandInComponent.h"
#include "orvic/IScene.h"
#include "orvic/ISceneService.h"

namespace OrvicTest {

// The scene the recording service hands out, with its own element host.
class ServedScene final : public NullScene, public IElementHost {
 public:
  void SetPresentSink(IPresentSink* sink) override {
    presentSinks.push_back(sink);
  }
  int SetGroup(const VisualElementList* elements, int groupId) override {
    groups.push_back({groupId, elements != nullptr ? std::vector<IVisualElement*>(elements->begin(), elements->end())
                                                   : std::vector<IVisualElement*>{}});
    return 1;
  }
  void RemoveAll() override { ++removeAlls; }
  int BeginUpdate() override { return ++updates; }
  BOOL InvalidateRect(const RECT*) override { return 1; }
  BOOL InvalidateElement(IVisualElement*) override { return 1; }
  int EndUpdate() override { return --updates, 1; }
  void ClearDirty() override {}
  int SuspendInvalidate() override { return 1; }
  void ResumeInvalidate() override {}

  struct Group {
    int id = 0;
    std::vector<IVisualElement*> elements;
  };
  std::vector<IPresentSink*> presentSinks;
  std::vector<Group> groups;
  int removeAlls = 0;
  int updates = 0;
};

// The scene-providing service: one scene per request, recorded; the test owns everything.
class RecordingSceneService final : public TStandInComponentFor<Orvic::ISceneService, kSceneServiceId> {
 public:
  IScene* CreateScene(int kind, IElementHost** host) override {
    kinds.push_back(kind);
    scenes.push_back(std::make_unique<ServedScene>());
    if (host != nullptr) *host = scenes.back().get();
    return scenes.back().get();
  }
  void ReleaseScene(IScene* scene) override { released.push_back(scene); }

  std::vector<int> kinds;
  std::vector<std::unique_ptr<ServedScene>> scenes;
  std::vector<IScene*> released;
};

}  // namespace OrvicTest
