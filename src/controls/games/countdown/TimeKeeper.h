// The countdown control (component 838): the windowless wrapper over the countdown core. Its
// listener registry (the second base, reached with GetTimeKeeperListeners) and its own
// operations go to the core; its release gives back the core and the service like every other
// wrapper.
#pragma once

#include <cstdint>

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/games/countdown/TimeKeeperCore.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/ITimeKeeper.h"

namespace Orvic {

// Passes the calls on to the core while Core() gives one. Without a core, the operations do
// nothing and those with a result answer 0, so callers need no check of their own.
class TimeKeeper final : public TControlWrapper<ITimeKeeper, kTimeKeeperCtrlId, TimeKeeperCore, false>,
                         public IListenerRegistry {
 public:
  // The core answers 0 both for a new run and for a resume, so the result does not show whether a
  // run began.
  int Start(int bIncrease) override { return Core() != nullptr ? Core()->Start(bIncrease) : 0; }
  void Stop() override {
    if (Core() != nullptr) Core()->Stop();
  }
  // The two bounds are in seconds and may come in either order; the core sorts them.
  void SetRange(std::uint32_t a, std::uint32_t b) override {
    if (Core() != nullptr) Core()->SetRange(a, b);
  }
  // The core ignores a position outside the range instead of moving it to the nearest bound.
  void SetPosition(std::uint32_t seconds) override {
    if (Core() != nullptr) Core()->SetPosition(seconds);
  }
  void SetMode(std::uint32_t mode) override {
    if (Core() != nullptr) Core()->SetMode(mode);
  }
  void SetDirection(std::uint32_t direction) override {
    if (Core() != nullptr) Core()->SetDirection(direction);
  }
  void SetBackgroundImage(const wchar_t* text) override {
    if (Core() != nullptr) Core()->SetBackgroundImage(text);
  }
  void SetCoverLayerImage(const wchar_t* text) override {
    if (Core() != nullptr) Core()->SetCoverLayerImage(text);
  }
  void SetAlphaLayerImage(const wchar_t* text) override {
    if (Core() != nullptr) Core()->SetAlphaLayerImage(text);
  }
  // This is the remaining time below which the core raises the alert.
  void SetFlashTime(std::uint32_t seconds) override {
    if (Core() != nullptr) Core()->SetFlashTime(seconds);
  }
  void SetDigitImage(const wchar_t* text) override {
    if (Core() != nullptr) Core()->SetDigitImage(text);
  }
  void SetDigitNumPosition(int x, int y) override {
    if (Core() != nullptr) Core()->SetDigitNumPosition(x, y);
  }
  void SetDigitSpace(int pixels) override {
    if (Core() != nullptr) Core()->SetDigitSpace(pixels);
  }
  void SetEnableZeroShow(int flag) override {
    if (Core() != nullptr) Core()->SetEnableZeroShow(flag);
  }
  std::uint32_t GetPosition() override { return Core() != nullptr ? Core()->GetPosition() : 0; }
  void Pause() override {
    if (Core() != nullptr) Core()->Pause();
  }

  // The core ignores a null listener, and adding one again replaces its cookie.
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override {
    if (Core() != nullptr) Core()->AddListener(listener, cookie);
  }
  // Answers how many entries were removed, so 0 means the listener was not registered.
  int RemoveListener(ICallbackBase* listener) override { return Core() != nullptr ? Core()->RemoveListener(listener) : 0; }
};

}  // namespace Orvic
