// TQuietControlImpl: the control level of a control that draws nothing and takes no input of its
// own (the image lists): a control on the variant core whose placement, focus, capture, z-order,
// cursor and message operations do nothing.
// TInertControlImpl: the same for a composite control (the slider stepper, the soft keyboard, the
// tips binder), whose final release also runs its Destroy, which takes its hooks out of the
// library.
// The hook such a control registers is a TForwardingEventSink (ForwardingEventSink.h).
#pragma once

#include <cstdint>

#include "controls/ForwardingEventSink.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"

namespace Orvic {

template <class TInterface, std::uint32_t kId>
class TQuietControlImpl : public TControlImpl<TInterface, kId, ControlCoreVariant> {
 public:
  // ---- IControl operations that do nothing for a control without drawing or input ----
  void Move3(const RECT*, UINT, int, int) override {}
  void Move2(IControl*, UINT, int, int) override {}
  void SetFocus() override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  void BringToTop() override {}
  LRESULT SendMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return 0; }
  void SetCustomCursorID(int) override {}
};

template <class TInterface, std::uint32_t kId>
class TInertControlImpl : public TQuietControlImpl<TInterface, kId> {
 public:
  // Final release: the control's Destroy, then the control level's.
  void Uninit() override {
    this->Destroy();
    TQuietControlImpl<TInterface, kId>::Uninit();
  }
};

}  // namespace Orvic
