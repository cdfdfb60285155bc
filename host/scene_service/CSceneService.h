// The scene-providing service (component 0x2000001 of the scene module): makes the scenes the
// UI library and the windowed controls draw (the normal scene 215 of the product module, made
// through the process factory) and takes them back. It keeps no state of its own, so each
// reference may be a new object.
#pragma once

#include <cstdint>

#include "orvic/ISceneService.h"

namespace Orvic::Host {

class CSceneService final : public Orvic::ISceneService {
 public:
  CSceneService() = default;
  CSceneService(const CSceneService&) = delete;
  CSceneService& operator=(const CSceneService&) = delete;

  std::uint32_t GetComponentId() override { return kSceneServiceId; }
  int GetVersion() override { return 1; }
  // Ends the object.
  void Release(int force) override;
  int GetTag() override { return m_tag; }
  void SetTag(int tag) override { m_tag = tag; }
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

  // Kind 1: a scene 215 and its element host (the scene's own); null for another kind or
  // without a factory or scene.
  IScene* CreateScene(int kind, IElementHost** host) override;
  // Gives the scene's component back through the factory (its Release when the factory leaves
  // that to the caller).
  void ReleaseScene(IScene* scene) override;

 private:
  ~CSceneService() = default;

  int m_tag = 0;
};

// The number of scenes made and not yet given back, over every service object.
int LiveSceneCount();

}  // namespace Orvic::Host
