// A component of the product's component base that records its life: construction, Uninit and
// destruction per component id, and a guarded operation that runs a test's code inside a
// ComponentCallGuard. Each id is its own class, so tests pick ids no real component uses.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/component/ComponentBase.h"

namespace OrvicTest {

struct ComponentLifeEvents {
  int constructed = 0;
  int uninits = 0;
  int destroyed = 0;
};

template <std::uint32_t kId>
class TRecordingComponent : public Orvic::TComponentImpl<IComponent, kId> {
 public:
  TRecordingComponent() { ++Events().constructed; }
  ~TRecordingComponent() override { ++Events().destroyed; }

  void Uninit() override { ++Events().uninits; }

  // Runs body inside a guarded call; body is skipped when the guard was refused.
  void GuardedCall(const std::function<void()>& body) {
    Orvic::ComponentCallGuard guard(this);
    if (!guard.Entered()) return;
    body();
  }

  // The life events of every object of this class since the last ResetEvents.
  static ComponentLifeEvents& Events() {
    static ComponentLifeEvents events;
    return events;
  }
  static void ResetEvents() { Events() = ComponentLifeEvents{}; }
};

}  // namespace OrvicTest
