// The scene-providing service: the component through which the UI library and each windowed
// control get the scene they draw and its element host, and give it back. It lives in a module
// of its own (libGaxScene.so, listed in Orvic.ini).
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

struct IScene;
struct IElementHost;

// The service's component id (a shared instance of the scene module).
constexpr std::uint32_t kSceneServiceId = 0x2000001;

namespace Orvic {

struct ISceneService : IComponent {
  static constexpr std::uint32_t kComponentId = kSceneServiceId;

  // 9. Makes a scene of the kind (1: the normal scene 215) and writes its element host through
  //    host (may be null). Null for an unknown kind or when no scene can be had; the caller
  //    gives the scene back through ReleaseScene.
  virtual IScene* CreateScene(int kind, IElementHost** host) = 0;
  // 10. Gives back a scene made by CreateScene; null is ignored.
  virtual void ReleaseScene(IScene* scene) = 0;
};

}  // namespace Orvic
