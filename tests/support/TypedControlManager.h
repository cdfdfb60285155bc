// A control manager for code that only looks controls up: GetControl answers, for each id a
// test registered, a control of the component id given for it, and records every id asked
// for. Every other operation does nothing and answers 0 or null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "StandInComponent.h"
#include "StandInTypedControl.h"
#include "orvic/IControlManager.h"

namespace OrvicTest {

class TypedControlManager final : public TStandInComponent<IControlManager> {
 public:
  TypedControlManager() : TStandInComponent<IControlManager>(kControlManagerId) {}

  // Registers (or replaces) the control of that id as one of the component id.
  void AddTypedControl(int id, std::uint32_t componentId) {
    m_controls[id] = std::make_unique<StandInTypedControl>(componentId);
  }
  // Every id GetControl was asked for, in order.
  const std::vector<int>& Lookups() const { return m_lookups; }

  // The registered control of that id, or null; the manager owns it.
  IControl* GetControl(int id) override {
    m_lookups.push_back(id);
    const auto found = m_controls.find(id);
    return found != m_controls.end() ? found->second.get() : nullptr;
  }

  // Inert operations.
  int AddControl(const wchar_t*, int, IControl*, IControlCore*) override { return 0; }
  IControlCore* GetControlCore(int) override { return nullptr; }
  int FindControlByName(const wchar_t*, int) override { return 0; }
  int FindControl(const wchar_t*) override { return 0; }
  BOOL GetControlName(int, wchar_t*, int) override { return 0; }
  BOOL GetControlFullName(int, wchar_t*, int) override { return 0; }
  HWND GetControlWindow(int) override { return 0; }
  HWND GetOwningWindow(int) override { return 0; }
  RECT* GetControlScreenRect(int, RECT*) override { return nullptr; }
  RECT* MapRectToWindow(RECT*, int, const RECT*) override { return nullptr; }
  int SetFocusControl(int) override { return 0; }
  int GetFocusControl() override { return 0; }
  int SetCaptureControl(int) override { return 0; }
  int GetCaptureControl() override { return 0; }
  int GetHoverControlID() override { return 0; }
  int ControlUnderCursor() override { return 0; }
  BOOL AddObserver(IControlEventSink*) override { return 0; }
  BOOL RemoveObserver(IControlEventSink*) override { return 0; }
  void DispatchControlEvent(int, IPropertySet*) override {}
  LRESULT DispatchControlMessage(UINT, WPARAM, LPARAM, LRESULT*, int) override { return 0; }
  void FireEvent(int, IPropertySet*, int, const wchar_t*, const ScriptArg*, std::size_t) override {}
  void SetCustomID(int, int) override {}
  BOOL GetCustomID(int, int*) override { return 0; }
  void SetDataSource(int, const wchar_t*) override {}
  void RemoveDataSource(int, const wchar_t*) override {}
  void AddToSet(int, int) override {}
  void RemoveFromSet(int, int) override {}
  IControl* GetDefaultTooltip() override { return nullptr; }
  void ForgetHiddenControl(int) override {}

 private:
  std::map<int, std::unique_ptr<StandInTypedControl>> m_controls;
  std::vector<int> m_lookups;
};

}  // namespace OrvicTest
