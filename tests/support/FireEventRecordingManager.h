// A control manager for tests that need what reached its FireEvent: every operation goes to an
// inner manager (a RecordingControlManager as a rule), and FireEvent calls are also recorded with
// their set's integer keys, signature and arguments.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RecordingScriptHost.h"
#include "StandInComponent.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/SharedServices.h"

namespace OrvicTest {

class FireEventRecordingManager final : public TStandInComponent<IControlManager> {
 public:
  struct FireCall {
    int id = 0;
    int eventNumber = 0;
    std::wstring signature;
    std::vector<RecordedScriptArg> args;
    std::map<std::uint32_t, int> ints;  // the set's int entries
  };

  explicit FireEventRecordingManager(IControlManager* inner)
      : TStandInComponent<IControlManager>(kControlManagerId), m_inner(inner) {}

  int AddControl(const wchar_t* name, int parentId, IControl* control, IControlCore* core) override {
    return m_inner->AddControl(name, parentId, control, core);
  }
  IControl* GetControl(int id) override { return m_inner->GetControl(id); }
  IControlCore* GetControlCore(int id) override { return m_inner->GetControlCore(id); }
  int FindControlByName(const wchar_t* name, int parentId) override { return m_inner->FindControlByName(name, parentId); }
  int FindControl(const wchar_t* name) override { return m_inner->FindControl(name); }
  BOOL GetControlName(int id, wchar_t* buffer, int count) override { return m_inner->GetControlName(id, buffer, count); }
  BOOL GetControlFullName(int id, wchar_t* buffer, int count) override {
    return m_inner->GetControlFullName(id, buffer, count);
  }
  HWND GetControlWindow(int id) override { return m_inner->GetControlWindow(id); }
  HWND GetOwningWindow(int nodeId) override { return m_inner->GetOwningWindow(nodeId); }
  RECT* GetControlScreenRect(int id, RECT* out) override { return m_inner->GetControlScreenRect(id, out); }
  RECT* MapRectToWindow(RECT* out, int id, const RECT* rect) override { return m_inner->MapRectToWindow(out, id, rect); }
  int SetFocusControl(int id) override { return m_inner->SetFocusControl(id); }
  int GetFocusControl() override { return m_inner->GetFocusControl(); }
  int SetCaptureControl(int id) override { return m_inner->SetCaptureControl(id); }
  int GetCaptureControl() override { return m_inner->GetCaptureControl(); }
  int GetHoverControlID() override { return m_inner->GetHoverControlID(); }
  int ControlUnderCursor() override { return m_inner->ControlUnderCursor(); }
  BOOL AddObserver(IControlEventSink* observer) override { return m_inner->AddObserver(observer); }
  BOOL RemoveObserver(IControlEventSink* observer) override { return m_inner->RemoveObserver(observer); }
  void DispatchControlEvent(int id, IPropertySet* set) override { m_inner->DispatchControlEvent(id, set); }
  LRESULT DispatchControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int id) override {
    return m_inner->DispatchControlMessage(message, wParam, lParam, result, id);
  }
  void FireEvent(int id, IPropertySet* set, int eventNumber, const wchar_t* signature, const ScriptArg* args,
                 std::size_t count) override {
    FireCall call;
    call.id = id;
    call.eventNumber = eventNumber;
    call.signature = signature != nullptr ? signature : L"";
    for (std::size_t i = 0; args != nullptr && i < count; ++i) {
      RecordedScriptArg arg;
      arg.kind = args[i].kind;
      arg.object = args[i].object;
      if (args[i].object != nullptr) {
        arg.objectPointer = args[i].object->pObject;
        arg.typeName = args[i].object->szTypeName;
      }
      arg.integer = args[i].integer;
      call.args.push_back(arg);
    }
    std::uint32_t key = 0;
    int value = 0;
    if (set != nullptr && set->FirstInt(&key, &value) != 0) {
      do {
        call.ints[key] = value;
      } while (set->NextInt(&key, &value) != 0);
    }
    fireCalls.push_back(call);
    m_inner->FireEvent(id, set, eventNumber, signature, args, count);
  }
  void SetCustomID(int id, int customId) override { m_inner->SetCustomID(id, customId); }
  BOOL GetCustomID(int id, int* out) override { return m_inner->GetCustomID(id, out); }
  void SetDataSource(int id, const wchar_t* name) override { m_inner->SetDataSource(id, name); }
  void RemoveDataSource(int id, const wchar_t* name) override { m_inner->RemoveDataSource(id, name); }
  void AddToSet(int id, int setId) override { m_inner->AddToSet(id, setId); }
  void RemoveFromSet(int id, int setId) override { m_inner->RemoveFromSet(id, setId); }
  IControl* GetDefaultTooltip() override { return m_inner->GetDefaultTooltip(); }
  void ForgetHiddenControl(int id) override { m_inner->ForgetHiddenControl(id); }

  std::vector<FireCall> fireCalls;

 private:
  IControlManager* m_inner = nullptr;
};

}  // namespace OrvicTest
