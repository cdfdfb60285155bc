// The cookie pool: hands out the numbers by which a scene names its layers to a paint-record
// consumer. It is the image engine component (1196) of another module, handed out by the
// drawing selector (IImplementationSelector213::GetEngineComponent); a scene reaches it by a
// checked cast of that component and works without cookies (0) when the cast fails.
#pragma once

#include "orvic/IComponent.h"
#include "orvic/IImplementationSelectors.h"

struct ICookiePool : IComponent {
  static constexpr std::uint32_t kComponentId = kImageEngineComponentId;

  // 9. Writes a cookie not in use into out (not 0); nothing for null.
  virtual void AllocCookie(int* out) = 0;
  // 10. Takes the cookie back; the caller zeroes its copy. Nothing for null or 0.
  virtual void FreeCookie(int* cookie) = 0;
  // 11. Takes every cookie back at once (the scene was emptied).
  virtual void ResetCookies() = 0;

 protected:
  ~ICookiePool() = default;
};
