// Runs a batch of element changes inside one update of an element host, so that the scene
// collects one dirty area; nothing without a host.
#pragma once

#include "orvic/IScene.h"

namespace Orvic {

class ElementHostUpdate {
 public:
  explicit ElementHostUpdate(IElementHost* host) : m_pHost(host) {
    if (m_pHost != nullptr) m_pHost->BeginUpdate();
  }
  ~ElementHostUpdate() {
    if (m_pHost != nullptr) m_pHost->EndUpdate();
  }
  ElementHostUpdate(const ElementHostUpdate&) = delete;
  ElementHostUpdate& operator=(const ElementHostUpdate&) = delete;

 private:
  IElementHost* m_pHost = nullptr;
};

}  // namespace Orvic
