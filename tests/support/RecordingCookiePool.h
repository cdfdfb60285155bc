// The cookie pool (the image engine component 1196) for scene tests: hands out 1, 2, 3 ...,
// never reuses a cookie, and records what comes back.
#pragma once

#include <vector>

#include "StandInComponent.h"
#include "orvic/ICookiePool.h"

namespace OrvicTest {

class RecordingCookiePool final : public TStandInComponent<ICookiePool> {
 public:
  explicit RecordingCookiePool(std::uint32_t componentId) : TStandInComponent<ICookiePool>(componentId) {}

  void AllocCookie(int* out) override {
    if (out != nullptr) *out = ++m_nLast;
  }
  void FreeCookie(int* cookie) override {
    if (cookie != nullptr && *cookie != 0) freed.push_back(*cookie);
  }
  void ResetCookies() override { ++resets; }

  std::vector<int> freed;
  int resets = 0;

 private:
  int m_nLast = 0;
};

}  // namespace OrvicTest
