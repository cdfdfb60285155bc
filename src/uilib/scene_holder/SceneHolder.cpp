/*
 * Borrows one scene at a time from the scene service and returns it through the same service
 * pointer, which is made at the first Create and kept until the holder is destroyed.
 */
#include "uilib/scene_holder/SceneHolder.h"

namespace Orvic {

SceneHolder::~SceneHolder() {
  Release();
  // Only after Release, which still needs the service.
  delete m_service;
}

BOOL SceneHolder::Create(IPresentSink* presentSink) {
  Release();
  if (m_service == nullptr) m_service = new TOrvicPtr<ISceneService>();
  if (!*m_service) return FALSE;
  IElementHost* host = nullptr;
  IScene* scene = (*m_service)->CreateScene(1, &host);
  if (scene == nullptr) return FALSE;
  m_scene = scene;
  m_elementHost = host;
  if (m_scene->GetVersion() == 1) m_scene->SetPresentSink(presentSink);
  return TRUE;
}

void SceneHolder::Release() {
  if (m_scene == nullptr) return;
  IScene* scene = m_scene;
  // Cleared before the service is called, so that a nested Release finds nothing to return.
  m_scene = nullptr;
  m_elementHost = nullptr;
  if (m_service != nullptr && *m_service) (*m_service)->ReleaseScene(scene);
}

}  // namespace Orvic
