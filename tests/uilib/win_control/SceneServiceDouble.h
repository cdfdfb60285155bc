// The scene-providing service for the windowed control's tests: every scene of kind 1 is a real
// scene (component 215) made by the product module, handed back through ReleaseScene; the
// double counts both and ends what is still out when it ends.
#pragma once

#include <algorithm>
#include <vector>

#include "orvic/IScene.h"
#include "orvic/ISceneService.h"
#include "support/RecordingFactory.h"
#include "support/StandInComponent.h"

namespace OrvicTest {

class SceneServiceDouble final : public TStandInComponent<Orvic::ISceneService> {
 public:
  SceneServiceDouble() : TStandInComponent<Orvic::ISceneService>(kSceneServiceId) {}
  ~SceneServiceDouble() override {
    for (ISceneComponent* scene : m_out) scene->Release(0);
  }

  IScene* CreateScene(int kind, IElementHost** host) override {
    ++creations;
    if (kind != 1) return nullptr;
    IComponent* made = ProductModuleEntries::Get().createComponent(kNormalSceneId, 0);
    auto* scene = dynamic_cast<ISceneComponent*>(made);
    if (scene == nullptr) return nullptr;
    if (host != nullptr) *host = dynamic_cast<IElementHost*>(made);
    m_out.push_back(scene);
    return scene;
  }
  void ReleaseScene(IScene* scene) override {
    const auto found = std::find_if(m_out.begin(), m_out.end(),
                                     [scene](ISceneComponent* held) { return static_cast<IScene*>(held) == scene; });
    if (found == m_out.end()) return;
    ++releases;
    ISceneComponent* component = *found;
    m_out.erase(found);
    component->Release(0);
  }

  int creations = 0;
  int releases = 0;

 private:
  std::vector<ISceneComponent*> m_out;
};

}  // namespace OrvicTest
