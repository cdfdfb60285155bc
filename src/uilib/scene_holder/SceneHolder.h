// The scene a UI library or a windowed control draws, with its element host, borrowed from the
// scene-providing service and handed back through it.
#pragma once

#include "orvic/IScene.h"
#include "orvic/ISceneService.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class SceneHolder : public ModuleAllocated {
 public:
  SceneHolder() = default;
  SceneHolder(const SceneHolder&) = delete;
  SceneHolder& operator=(const SceneHolder&) = delete;
  // Hands the scene back when one is still held.
  ~SceneHolder();

  // Asks the service for a scene of kind 1; when it answers version 1, the present sink (null:
  // none) is given to it. A scene already held is handed back first. FALSE when no scene could
  // be had (the holder is then empty).
  BOOL Create(IPresentSink* presentSink);
  // Hands the scene back through the service and clears both pointers; nothing when empty.
  void Release();

  // The held scene and its element host, or null; owned by the holder.
  IScene* GetScene() const { return m_scene; }
  IElementHost* GetElementHost() const { return m_elementHost; }

 private:
  IScene* m_scene = nullptr;
  IElementHost* m_elementHost = nullptr;
  TOrvicPtr<ISceneService>* m_service = nullptr;
};

}  // namespace Orvic
