// CTSliderStepperCtrl: the slider stepper (component 1387), one object holding the control and
// its variant core (it draws nothing, has no properties and fires no events). Its library hook,
// registered on the creation message, waits for the first restore end and then binds the
// children; from then on its hook on each bound button turns the button's clicks into slider
// steps and decisions. The bound children are found again by id whenever they are used, so a
// child destroyed before the stepper is simply missing.
#pragma once

#include <cstdint>

#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "controls/TInertControlImpl.h"
#include "orvic/ISliderStepper.h"

struct IButton;
struct ISlider;

namespace Orvic {

class CTSliderStepperCtrl final : public TInertControlImpl<ISliderStepper, kSliderStepperCtrlId> {
 public:
  CTSliderStepperCtrl() = default;
  ~CTSliderStepperCtrl() override = default;
  CTSliderStepperCtrl(const CTSliderStepperCtrl&) = delete;
  CTSliderStepperCtrl& operator=(const CTSliderStepperCtrl&) = delete;

  // ---- ISliderStepper ----
  void EnableChildren(BOOL enable) override;
  void ShowButtons(BOOL show) override;

  // ---- Core part ----
  // The creation message registers the library hook that waits for the restore end; every
  // message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // The hooks of the bound buttons and the library hook go, then the variant core's destroy
  // (also at the final release).
  void Destroy() override;

  // ---- State for tests ----
  int GetSliderId() const { return m_nSliderId; }
  int GetStepBackId() const { return m_nStepBackId; }
  int GetStepForwardId() const { return m_nStepForwardId; }
  int GetDecideOneId() const { return m_nDecideOneId; }
  int GetDecideZeroId() const { return m_nDecideZeroId; }
  BOOL IsWaitingForRestore() const { return m_restoreBinder.IsRegistered(); }

 private:
  // Binds the children (newest first) and hooks the bound buttons.
  void BindChildControls();
  void OnButtonEvent(int controlId, IPropertySet* set);
  // The bound slider when it still exists and is not disabled, else null.
  ISlider* ActiveSlider();
  // The bound buttons that still exist, in the order step-forward, step-back, decide-one,
  // decide-zero; calls act on each.
  template <class TAct>
  void ForEachButton(TAct&& act);
  // A bound id's control as T, null when the id is 0 or the control is gone.
  template <class T>
  T* Bound(int id);

  int m_nSliderId = 0;
  int m_nStepForwardId = 0;
  int m_nStepBackId = 0;
  int m_nDecideOneId = 0;
  int m_nDecideZeroId = 0;
  // The hook on each bound button.
  TForwardingEventSink<CTSliderStepperCtrl, &CTSliderStepperCtrl::OnButtonEvent> m_hook{*this};
  RestoreEndBinder m_restoreBinder{this, RestoreEndBinder::Roots::Any, [this] { BindChildControls(); }};
};

}  // namespace Orvic
