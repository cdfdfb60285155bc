// A control manager that hands every operation to an inner manager: the base of doubles
// that record some operations on their way through.
#pragma once

#include <cstddef>

#include "StandInComponent.h"
#include "orvic/IControlManager.h"

namespace OrvicTest {

// Keeps no control state of its own: ids, names, focus, capture and popups are what the inner
// manager answers. A derived double overrides the operation it watches, records the call and
// passes it to m_inner, as FireEventRecordingManager does with FireEvent. Only calls that enter
// through this object can be recorded. When the inner manager calls one of its own operations, an
// override here does not run.
class ForwardingControlManager : public TStandInComponent<IControlManager> {
 public:
  // The inner manager is borrowed: its pointer is stored as given and nothing in this class frees
  // it. It must not be null and must outlive this object, since the operations call through it
  // without a check. The base gets kControlManagerId directly, not an id read from the inner
  // manager.
  explicit ForwardingControlManager(IControlManager* inner)
      : TStandInComponent<IControlManager>(kControlManagerId), m_inner(inner) {}

  // The library and the tree reach only the inner manager; no copy stays here. Calling Init on
  // both objects would therefore initialise the inner manager twice.
  BOOL Init(Orvic::IUILib* library, IUINodeTree* tree) override { return m_inner->Init(library, tree); }
  // outId is handed on untouched, so whether it is written when the search fails is up to the
  // inner manager. The same goes for the other out parameters and buffers in this class.
  BOOL FindChildByName(const wchar_t* name, int parentId, BOOL allocate, int* outId) override {
    return m_inner->FindChildByName(name, parentId, allocate, outId);
  }
  // The id returned is the inner manager's own, without translation, so it means the same control
  // on either object.
  int AddControl(const wchar_t* name, int parentId, IControl* control, IControlCore* core) override {
    return m_inner->AddControl(name, parentId, control, core);
  }
  BOOL SetControlWindow(int id, HWND window) override { return m_inner->SetControlWindow(id, window); }
  BOOL SetNotifyParent(int id, BOOL notify) override { return m_inner->SetNotifyParent(id, notify); }
  BOOL RemoveControl(int id) override { return m_inner->RemoveControl(id); }
  void RemoveAllControls() override { m_inner->RemoveAllControls(); }
  // The inner manager receives the caller's hook pointer itself, both here and in
  // RemoveControlHook, so a hook may be added through one object and removed through the other.
  BOOL AddControlHook(int id, IControlEventSink* hook, int cookie) override {
    return m_inner->AddControlHook(id, hook, cookie);
  }
  BOOL RemoveControlHook(int id, IControlEventSink* hook) override { return m_inner->RemoveControlHook(id, hook); }
  BOOL ClearAllControlHooks() override { return m_inner->ClearAllControlHooks(); }
  BOOL ClearControlHooks(int id) override { return m_inner->ClearControlHooks(id); }
  HWND GetControlWindow(int id) override { return m_inner->GetControlWindow(id); }
  int FindControlByWindow(HWND window) override { return m_inner->FindControlByWindow(window); }
  int FindControl(const wchar_t* text) override { return m_inner->FindControl(text); }
  int FindControlByName(const wchar_t* name, int scopeId) override { return m_inner->FindControlByName(name, scopeId); }
  int FindControlByPath(const wchar_t* path, int scopeId) override { return m_inner->FindControlByPath(path, scopeId); }
  IControl* GetControl(int id) override { return m_inner->GetControl(id); }
  IControlCore* GetControlCore(int id) override { return m_inner->GetControlCore(id); }
  BOOL GetControlName(int id, wchar_t* buffer, int count) override {
    return m_inner->GetControlName(id, buffer, count);
  }
  BOOL GetControlFullName(int id, wchar_t* buffer, int count) override {
    return m_inner->GetControlFullName(id, buffer, count);
  }
  BOOL SetControlName(int id, const wchar_t* name) override { return m_inner->SetControlName(id, name); }
  BOOL SetHostWindow(HWND window) override { return m_inner->SetHostWindow(window); }
  HWND GetHostWindow() override { return m_inner->GetHostWindow(); }
  // An override of a setter that returns a value should pass back the inner manager's answer, or
  // callers will see a different result once the double is put in between.
  int SetFocusControl(int id) override { return m_inner->SetFocusControl(id); }
  int GetFocusControl() override { return m_inner->GetFocusControl(); }
  int SetCaptureControl(int id) override { return m_inner->SetCaptureControl(id); }
  int GetCaptureControl() override { return m_inner->GetCaptureControl(); }
  int SetCurrentControl(int id) override { return m_inner->SetCurrentControl(id); }
  int GetCurrentControl() override { return m_inner->GetCurrentControl(); }
  // Set and arguments are passed as the caller's own memory, not as copies, so anything a handler
  // writes through them is visible to the caller. An override that copies them for its record must
  // still forward the originals.
  void FireEvent(int id, IPropertySet* set, int eventNumber, const wchar_t* signature, const ScriptArg* args, std::size_t count) override {
    m_inner->FireEvent(id, set, eventNumber, signature, args, count);
  }
  // Goes to the inner manager's FireEventOI and not to FireEvent of this object. A double that
  // overrides only FireEvent, such as FireEventRecordingManager, records nothing for events fired
  // this way.
  void FireEventOI(int id, IPropertySet* set, int eventNumber) override { m_inner->FireEventOI(id, set, eventNumber); }
  void DispatchControlEvent(int id, IPropertySet* set) override { m_inner->DispatchControlEvent(id, set); }
  // There are two answers, the return value and the one behind result. An override that does not
  // forward has to supply both.
  LRESULT DispatchControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int id) override {
    return m_inner->DispatchControlMessage(message, wParam, lParam, result, id);
  }
  // Observers are registered with the inner manager alone. An override that drops an event instead
  // of forwarding it keeps that event from the inner manager, and so from them.
  BOOL AddEventObserver(IControlEventSink* observer) override { return m_inner->AddEventObserver(observer); }
  int RemoveEventObserver(IControlEventSink* observer) override { return m_inner->RemoveEventObserver(observer); }
  IControl* GetDefaultToolTip() override { return m_inner->GetDefaultToolTip(); }
  void SetDefaultToolTip(IControl* tooltip) override { m_inner->SetDefaultToolTip(tooltip); }
  void SetDefaultButton(int buttonId) override { m_inner->SetDefaultButton(buttonId); }
  void RemoveDefaultButton(int buttonId) override { m_inner->RemoveDefaultButton(buttonId); }
  int GetDefaultButton(int scopeId) override { return m_inner->GetDefaultButton(scopeId); }
  void PushPopup(int id) override { m_inner->PushPopup(id); }
  void RemovePopup(int id) override { m_inner->RemovePopup(id); }
  int GetTopPopup() override { return m_inner->GetTopPopup(); }
  int FindWindowedAncestor(int id) override { return m_inner->FindWindowedAncestor(id); }
  RECT* MapRectToWindow(RECT* out, int id, const RECT* rect) override {
    return m_inner->MapRectToWindow(out, id, rect);
  }
  HWND GetOwningWindow(int nodeId) override { return m_inner->GetOwningWindow(nodeId); }
  RECT* GetControlScreenRect(int id, RECT* out) override { return m_inner->GetControlScreenRect(id, out); }
  void Reserved55() override { m_inner->Reserved55(); }
  void SetCustomID(int id, int customId) override { m_inner->SetCustomID(id, customId); }
  BOOL GetCustomID(int id, int* out) override { return m_inner->GetCustomID(id, out); }
  int FindControlByCustomID(int customId) override { return m_inner->FindControlByCustomID(customId); }
  void ScreenToControl(int id, POINT* point) override { m_inner->ScreenToControl(id, point); }
  void SetDataSource(int id, const wchar_t* name) override { m_inner->SetDataSource(id, name); }
  int FindControlbyDataSource(const wchar_t* name, IControl** out, int count, BOOL prefix) override {
    return m_inner->FindControlbyDataSource(name, out, count, prefix);
  }
  void RemoveDataSource(int id, const wchar_t* name) override { m_inner->RemoveDataSource(id, name); }
  void SetHoverControlID(int id) override { m_inner->SetHoverControlID(id); }
  int GetHoverControlID() override { return m_inner->GetHoverControlID(); }
  int ControlUnderCursor() override { return m_inner->ControlUnderCursor(); }
  int ControlFromPoint(const POINT* screen) override { return m_inner->ControlFromPoint(screen); }
  int CheckScriptFunction(int id, int eventNumber, BOOL flag) override {
    return m_inner->CheckScriptFunction(id, eventNumber, flag);
  }
  int FindControlbySetID(int setId, IControl** out, int count) override {
    return m_inner->FindControlbySetID(setId, out, count);
  }
  void AddToSet(int id, int setId) override { m_inner->AddToSet(id, setId); }
  void RemoveFromSet(int id, int setId) override { m_inner->RemoveFromSet(id, setId); }
  BOOL BeginControlDrag(int id) override { return m_inner->BeginControlDrag(id); }
  void Reserved72() override { m_inner->Reserved72(); }
  void UpdateInputMethod(int windowControlId) override { m_inner->UpdateInputMethod(windowControlId); }
  HIMC GetSavedInputContext(int id) override { return m_inner->GetSavedInputContext(id); }
  BOOL AddWindowPosListener(int id) override { return m_inner->AddWindowPosListener(id); }
  void RemoveWindowPosListener(int id) override { m_inner->RemoveWindowPosListener(id); }
  void PushFocusHistory(int id) override { m_inner->PushFocusHistory(id); }
  void RemoveFromFocusHistory(int id) override { m_inner->RemoveFromFocusHistory(id); }
  void Reserved79() override { m_inner->Reserved79(); }
  int Reserved80() override { return m_inner->Reserved80(); }
  // All three ids are plain ints, so the compiler would not notice a swap of the old and the new
  // parent; keep the order.
  void ReparentControl(int id, int oldParentId, int newParentId) override {
    m_inner->ReparentControl(id, oldParentId, newParentId);
  }
  std::uint64_t GetControlSerial(int id) override { return m_inner->GetControlSerial(id); }

 protected:
  // Protected so that overrides in derived doubles can forward through it. Calling the same
  // operation on this object from its own override would run that override again without end.
  IControlManager* m_inner = nullptr;
};

}  // namespace OrvicTest
