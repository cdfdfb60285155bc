// Component 1196: the cookie pool of the image engines 3 and 4. Cookies are the smallest
// numbers from 1 up not in use.
#pragma once

#include <set>

#include "canvas/TCanvasComponent.h"
#include "orvic/ICookiePool.h"

namespace Orvic::Host {

class CCookiePool final : public TCanvasComponent<ICookiePool> {
 public:
  CCookiePool() : TCanvasComponent(ICookiePool::kComponentId) {}

  void AllocCookie(int* out) override;
  void FreeCookie(int* cookie) override;
  void ResetCookies() override;

 private:
  std::set<int> m_inUse;
};

}  // namespace Orvic::Host
