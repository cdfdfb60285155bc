// ControlCore2Reporters: the second-generation core as its controls take it, with the
// twenty-one IControl operations these controls leave open as "UnImplemented!" reporters: each
// writes one line naming the control and the operation to the shared logger, ignores its
// arguments, changes nothing and answers 0. The capture operations add the platform capture of
// the host window to the control manager's. A control class is
//   TControlImpl<its interface, its component id, ControlCore2Reporters>
// and overrides the IControl operations it implements.
#pragma once

#include "framework/cores/ControlCoreBase2.h"

namespace Orvic {

class ControlCore2Reporters : public ControlCoreBase2 {
 public:
  void SetParent(IControl*) { ReportUnImplemented(L"SetParent"); }
  BOOL GetProperty(IPropertySet*) { return ReportUnImplemented(L"GetProperty"); }
  void Draw(Orvic::IPellCanvas*, int, int) { ReportUnImplemented(L"Draw"); }
  void Move3(const RECT*, UINT, int, int) { ReportUnImplemented(L"Move3"); }
  void Move2(IControl*, UINT, int, int) { ReportUnImplemented(L"Move2"); }
  void SetToolTipText(const wchar_t*) { ReportUnImplemented(L"SetToolTipText"); }
  void ShowToolTip() { ReportUnImplemented(L"ShowToolTip"); }
  void SendUIEvent(IPropertySet*) { ReportUnImplemented(L"SendUIEvent"); }
  void DisableFadeEffect(BOOL) { ReportUnImplemented(L"DisableFadeEffect"); }
  BOOL GetDataSource(wchar_t*, int) { return ReportUnImplemented(L"GetDataSource"); }
  void SetCustomCursorID(int) { ReportUnImplemented(L"SetCustomCursorID"); }
  BOOL SetAnchor(int, int, int, int, float, float) { return ReportUnImplemented(L"SetAnchor"); }
  BOOL RemoveAnchor(int) { return ReportUnImplemented(L"RemoveAnchor"); }
  BOOL ClearAllAnchor() { return ReportUnImplemented(L"ClearAllAnchor"); }
  BOOL SetControlSize(int, float, float) { return ReportUnImplemented(L"SetControlSize"); }
  void UpdateWidgetPos(int) { ReportUnImplemented(L"UpdateWidgetPos"); }
  BOOL Clone(IControl*) { return ReportUnImplemented(L"Clone"); }
  BOOL SetScriptFunction(int, const wchar_t*) { return ReportUnImplemented(L"SetScriptFunction"); }
  // Both ResizeByChildren forms of IControl report here.
  void ResizeByChildren(int, BOOL) { ReportUnImplemented(L"ResizeByChildren"); }
  const wchar_t* GetScriptFuncName(int) {
    ReportUnImplemented(L"GetScriptFuncName");
    return nullptr;
  }

  // The platform capture goes to the host window when that is a window; the control then
  // becomes the control manager's capture control either way.
  void SetCapture() override;
  // The platform capture is released only when the host window holds it; the control manager's
  // capture control is cleared either way.
  void ReleaseCapture() override;

 protected:
  // Writes "Control:(<full name>) Function(<operation>) UnImplemented!" to the shared logger at
  // level 0; nothing without a context, its control manager or a logger. Answers 0.
  int ReportUnImplemented(const wchar_t* operation);
};

}  // namespace Orvic
