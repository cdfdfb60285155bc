/*
 * Makes scenes through the process factory, takes them back, and counts those still out in one
 * atomic shared by all service objects. CreateScene counts a scene only when it is about to return
 * it, and ReleaseScene takes it off the count before giving the component back.
 */
#include "scene_service/CSceneService.h"

#include <atomic>

#include "common/FactoryAccess.h"
#include "orvic/IScene.h"

namespace Orvic::Host {

namespace {

// The scene kind the library and the windowed controls ask for.
constexpr int kNormalSceneKind = 1;

std::atomic<int> g_liveScenes{0};

}  // namespace

void CSceneService::Release(int) { delete this; }

IScene* CSceneService::CreateScene(int kind, IElementHost** host) {
  if (host != nullptr) *host = nullptr;
  if (kind != kNormalSceneKind) return nullptr;
  IComponentFactory* factory = FindProcessFactory();
  if (factory == nullptr) return nullptr;
  IComponent* component = factory->CreateComponent(kNormalSceneId, nullptr);
  auto* scene = dynamic_cast<ISceneComponent*>(component);
  if (scene == nullptr) {
    // A component that is not a scene goes back as in ReleaseScene: when ReleaseComponent answers
    // 0, its Release is left to this code.
    if (component != nullptr && factory->ReleaseComponent(component) == 0) component->Release(0);
    return nullptr;
  }
  if (host != nullptr) *host = dynamic_cast<IElementHost*>(component);
  ++g_liveScenes;
  return scene;
}

void CSceneService::ReleaseScene(IScene* scene) {
  auto* component = dynamic_cast<IComponent*>(scene);
  if (component == nullptr) return;
  --g_liveScenes;
  IComponentFactory* factory = FindProcessFactory();
  if (factory == nullptr || factory->ReleaseComponent(component) == 0) component->Release(0);
}

int LiveSceneCount() { return g_liveScenes.load(); }

}  // namespace Orvic::Host
