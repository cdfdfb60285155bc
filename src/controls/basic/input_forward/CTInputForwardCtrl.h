// CTInputForwardCtrl: the input forwarding control (component 1379), one object holding the
// control and its variant core (it draws nothing). Its hook on the bound control (always its
// parent) hears the window-message events of that control and of its descendants, and the
// control fires them again as its own events, with mouse positions in the bound control's
// coordinates and the modifier keys of the moment. A focus move from the bound control to a
// guarded control is turned back.
#pragma once

#include <cstdint>
#include <set>

#include "controls/ForwardingEventSink.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IInputForward.h"

namespace Orvic {

class CTInputForwardCtrl final : public TControlImpl<IInputForward, kInputForwardCtrlId, ControlCoreVariant> {
 public:
  CTInputForwardCtrl() = default;
  ~CTInputForwardCtrl() override = default;
  CTInputForwardCtrl(const CTInputForwardCtrl&) = delete;
  CTInputForwardCtrl& operator=(const CTInputForwardCtrl&) = delete;

  // ---- IInputForward ----
  void AddFocusGuardId(int controlId) override;
  void RemoveFocusGuardId(int controlId) override;
  void ClearFocusGuardIds() override;

  // ---- IControl operations the control replaces ----
  // The variant core's re-parenting, then the hook moves to the new parent.
  void SetParent(IControl* parent) override;
  // Final release: the hook leaves the bound control, then the core is destroyed.
  void Uninit() override;

  // ---- Core part ----
  // The creation message binds the control to its parent; every message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // A control whose node is hidden forgets that the pointer was inside.
  int SyncWindowVisibility(int fadeDuration) override;
  // The hook leaves the bound control, then the variant core's destroy.
  void Destroy() override;

  // ---- State for tests ----
  int GetBoundId() const { return m_nBoundId; }
  BOOL IsPointerInside() const { return m_bPointerInside; }
  const std::set<int>& GetFocusGuardIds() const { return m_focusGuards; }

 private:
  // Moves the hook from the bound control to the current parent (none without a parent).
  void Bind();
  // Takes the hook off the bound control.
  void Unbind();
  // Fires a window-message event of the bound control's subtree again as this control's.
  void Forward(int sourceId, IPropertySet* set);
  // Whether the bound control exists and the id is neither that control nor inside it.
  bool IsOutsideBound(int controlId);
  // Whether the last mouse point lies outside the bound control's screen rectangle.
  bool PointerLeftBound();

  int m_nBoundId = 0;
  BOOL m_bPointerInside = 0;
  std::set<int> m_focusGuards;
  // The hook registered on the bound control.
  TForwardingEventSink<CTInputForwardCtrl, &CTInputForwardCtrl::Forward> m_hook{*this};
};

}  // namespace Orvic
