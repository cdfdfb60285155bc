// A control manager that does nothing: every operation answers 0, null or nothing. The base of
// the control manager doubles, which override what their tests look at.
#pragma once

#include <cstddef>

#include "StandInComponent.h"
#include "orvic/IControlManager.h"

namespace OrvicTest {

// Gives a test a complete IControlManager whose methods keep nothing, so a double derived from it
// overrides just the calls its subject makes. No state links the methods: a control passed to
// AddControl can't be found afterwards, a focus id that was set isn't read back, and a fired event
// reaches no sink. Pointer arguments are left unwritten throughout, so a caller has to go by the
// returned 0 or null and not by its out variables.
class NullControlManager : public TStandInComponent<IControlManager> {
 public:
  NullControlManager() : TStandInComponent<IControlManager>(kControlManagerId) {}

  BOOL Init(Orvic::IUILib*, IUINodeTree*) override { return 0; }
  // With 0 returned, the int behind the last pointer keeps the caller's old value; a subject that
  // reads it without checking the result needs an override that writes it.
  BOOL FindChildByName(const wchar_t*, int, BOOL, int*) override { return 0; }
  int AddControl(const wchar_t*, int, IControl*, IControlCore*) override { return 0; }
  BOOL SetControlWindow(int, HWND) override { return 0; }
  BOOL SetNotifyParent(int, BOOL) override { return 0; }
  BOOL RemoveControl(int) override { return 0; }
  void RemoveAllControls() override {}
  // The sink isn't kept, so no event can come back through it. A double that tests hooks has to
  // store the sink itself and override RemoveControlHook to match.
  BOOL AddControlHook(int, IControlEventSink*, int) override { return 0; }
  BOOL RemoveControlHook(int, IControlEventSink*) override { return 0; }
  // Answers 1 where the other BOOL operations here answer 0, so a subject that checks the result
  // of clearing all hooks carries on as after a success.
  BOOL ClearAllControlHooks() override { return 1; }
  BOOL ClearControlHooks(int) override { return 0; }
  HWND GetControlWindow(int) override { return nullptr; }
  int FindControlByWindow(HWND) override { return 0; }
  int FindControl(const wchar_t*) override { return 0; }
  int FindControlByName(const wchar_t*, int) override { return 0; }
  int FindControlByPath(const wchar_t*, int) override { return 0; }
  IControl* GetControl(int) override { return nullptr; }
  IControlCore* GetControlCore(int) override { return nullptr; }
  // The buffer gets no terminator: a caller that ignores the 0 reads whatever the buffer held
  // before. GetControlFullName behaves the same way.
  BOOL GetControlName(int, wchar_t*, int) override { return 0; }
  BOOL GetControlFullName(int, wchar_t*, int) override { return 0; }
  BOOL SetControlName(int, const wchar_t*) override { return 0; }
  BOOL SetHostWindow(HWND) override { return 0; }
  HWND GetHostWindow() override { return nullptr; }
  int SetFocusControl(int) override { return 0; }
  int GetFocusControl() override { return 0; }
  int SetCaptureControl(int) override { return 0; }
  int GetCaptureControl() override { return 0; }
  int SetCurrentControl(int) override { return 0; }
  int GetCurrentControl() override { return 0; }
  void FireEvent(int, IPropertySet*, int, const wchar_t*, const ScriptArg*, std::size_t) override {}
  void FireEventOI(int, IPropertySet*, int) override {}
  void DispatchControlEvent(int, IPropertySet*) override {}
  // Two results are involved: the 0 returned, and the LRESULT behind the pointer, which stays as
  // the caller set it.
  LRESULT DispatchControlMessage(UINT, WPARAM, LPARAM, LRESULT*, int) override { return 0; }
  BOOL AddEventObserver(IControlEventSink*) override { return 0; }
  int RemoveEventObserver(IControlEventSink*) override { return 0; }
  IControl* GetDefaultToolTip() override { return nullptr; }
  void SetDefaultToolTip(IControl*) override {}
  void SetDefaultButton(int) override {}
  void RemoveDefaultButton(int) override {}
  int GetDefaultButton(int) override { return 0; }
  void PushPopup(int) override {}
  void RemovePopup(int) override {}
  int GetTopPopup() override { return 0; }
  int FindWindowedAncestor(int) override { return 0; }
  // Null comes back even when the caller supplies a result rectangle, so code that goes on to use
  // the returned pointer needs an override. The same goes for GetControlScreenRect.
  RECT* MapRectToWindow(RECT*, int, const RECT*) override { return nullptr; }
  HWND GetOwningWindow(int) override { return nullptr; }
  RECT* GetControlScreenRect(int, RECT*) override { return nullptr; }
  void Reserved55() override {}
  void SetCustomID(int, int) override {}
  BOOL GetCustomID(int, int*) override { return 0; }
  int FindControlByCustomID(int) override { return 0; }
  void ScreenToControl(int, POINT*) override {}
  void SetDataSource(int, const wchar_t*) override {}
  int FindControlbyDataSource(const wchar_t*, IControl**, int, BOOL) override { return 0; }
  void RemoveDataSource(int, const wchar_t*) override {}
  void SetHoverControlID(int) override {}
  int GetHoverControlID() override { return 0; }
  int ControlUnderCursor() override { return 0; }
  int ControlFromPoint(const POINT*) override { return 0; }
  int CheckScriptFunction(int, int, BOOL) override { return 0; }
  int FindControlbySetID(int, IControl**, int) override { return 0; }
  void AddToSet(int, int) override {}
  void RemoveFromSet(int, int) override {}
  BOOL BeginControlDrag(int) override { return 0; }
  void Reserved72() override {}
  void UpdateInputMethod(int) override {}
  HIMC GetSavedInputContext(int) override { return nullptr; }
  BOOL AddWindowPosListener(int) override { return 0; }
  void RemoveWindowPosListener(int) override {}
  void PushFocusHistory(int) override {}
  void RemoveFromFocusHistory(int) override {}
  void Reserved79() override {}
  int Reserved80() override { return 0; }
  void ReparentControl(int, int, int) override {}
  std::uint64_t GetControlSerial(int) override { return 0; }
};

}  // namespace OrvicTest
