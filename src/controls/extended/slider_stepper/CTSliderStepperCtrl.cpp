#include "controls/extended/slider_stepper/CTSliderStepperCtrl.h"

#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IButton.h"
#include "orvic/IPropertySet.h"
#include "orvic/ISlider.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Binding and life
// ---------------------------------------------------------------------------------------

BOOL CTSliderStepperCtrl::HandleControlMessage(IPropertySet* message) {
  m_restoreBinder.RegisterOnCreate(message, UILib());
  return 0;
}

void CTSliderStepperCtrl::BindChildControls() {
  Orvic::IUILib* library = UILib();
  if (library == nullptr || NodeTree() == nullptr || GetControlID() == 0) return;
  // The node tree lists the newest (topmost) child first: the last button in layout order
  // takes the first slot, and the first slider in layout order is met last and wins.
  int* const slots[] = {&m_nStepBackId, &m_nStepForwardId, &m_nDecideOneId, &m_nDecideZeroId};
  for (int child = NodeTree()->GetFirstChildNode(GetControlID()); child != -1;
       child = NodeTree()->GetNextSiblingNode(child)) {
    IControl* control = library->GetControl(child);
    if (control == nullptr) continue;
    const std::uint32_t type = control->GetTypeID();
    if (type == kButtonCtrlId && dynamic_cast<IButton*>(control) != nullptr) {
      for (int* slot : slots) {
        if (*slot != 0) continue;
        *slot = child;
        library->AddHook(child, &m_hook);
        break;
      }
    } else if (type == kSliderCtrlId && dynamic_cast<ISlider*>(control) != nullptr) {
      m_nSliderId = child;
    }
  }
}

void CTSliderStepperCtrl::Destroy() {
  Orvic::IUILib* library = UILib();
  m_restoreBinder.Remove();
  // A null hook clears every hook of the button, also those others registered on it.
  for (int* id : {&m_nStepForwardId, &m_nStepBackId, &m_nDecideOneId, &m_nDecideZeroId}) {
    if (*id != 0 && library != nullptr) library->AddHook(*id, nullptr);
    *id = 0;
  }
  m_nSliderId = 0;
  ControlCoreVariant::Destroy();
}

// ---------------------------------------------------------------------------------------
// Clicks and slider actions
// ---------------------------------------------------------------------------------------

template <class T>
T* CTSliderStepperCtrl::Bound(int id) {
  Orvic::IUILib* library = UILib();
  return id != 0 && library != nullptr ? dynamic_cast<T*>(library->GetControl(id)) : nullptr;
}

ISlider* CTSliderStepperCtrl::ActiveSlider() {
  ISlider* slider = Bound<ISlider>(m_nSliderId);
  return slider != nullptr && slider->IsDisabled() == 0 ? slider : nullptr;
}

void CTSliderStepperCtrl::OnButtonEvent(int controlId, IPropertySet* set) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || set == nullptr || controlId == 0) return;
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyButtonClick) return;
  const int direction = controlId == m_nStepForwardId ? 1 : controlId == m_nStepBackId ? -1 : 0;
  const int decision = controlId == m_nDecideOneId ? 1 : controlId == m_nDecideZeroId ? 0 : -1;
  if (direction == 0 && decision < 0) return;
  ISlider* slider = ActiveSlider();
  if (slider == nullptr) return;
  // The slider's virtual position and its decision are dead operations that only log, so the
  // steps go through its real position, which it clamps to its range and snaps to its line
  // size; a decision takes the slider to the end it names (1 the upper, 0 the lower end).
  if (direction != 0) {
    slider->SetPos(slider->GetPos() + direction * slider->GetLineSize(), 1);
  } else {
    slider->SetPos(decision != 0 ? slider->GetUpperRange() : slider->GetLowerRange(), 1);
  }
}

template <class TAct>
void CTSliderStepperCtrl::ForEachButton(TAct&& act) {
  // What a button hears may end the stepper with its page: the other ids are then the next page's.
  for (int id : {m_nStepForwardId, m_nStepBackId, m_nDecideOneId, m_nDecideZeroId}) {
    if (Ended()) return;
    if (IButton* button = Bound<IButton>(id)) act(button);
  }
}

void CTSliderStepperCtrl::EnableChildren(BOOL enable) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  ForEachButton([enable](IButton* button) { button->Enable(enable); });
  if (Ended()) return;
  if (ISlider* slider = Bound<ISlider>(m_nSliderId)) slider->Enable(enable);
}

void CTSliderStepperCtrl::ShowButtons(BOOL show) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  ForEachButton([show](IButton* button) { button->Show(show); });
}

}  // namespace Orvic
