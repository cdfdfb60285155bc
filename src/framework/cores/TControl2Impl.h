// TControl2Impl: the control level of the second-generation controls. A control class is
//   TControl2Impl<its interface (starting with IControl), its component id>
// whose core part is a ControlCoreBase2 in the same object. The IControl operations that the
// core carries forward to it under the component call guard; the twenty-one that these
// controls leave open are "UnImplemented!" reporters: they write one line naming the control
// and the operation to the shared logger, ignore their arguments, change nothing and answer 0.
// A final class overrides the reporters it implements.
#pragma once

#include <cstdint>
#include <type_traits>

#include "framework/cores/ControlCoreBase2.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

// Joins the component side and the core in one object. Both have operations of the same names, so
// each override names ControlCoreBase2 explicitly; an unqualified call would find the override
// again and recurse without end.
template <class TInterface, std::uint32_t kId>
class TControl2Impl : public TComponentImpl<TInterface, kId>, public ControlCoreBase2 {
  // Gives a readable error at compile time; otherwise a wrong interface would only show up as
  // failing overrides and casts.
  static_assert(std::is_base_of_v<IControl, TInterface>, "a control's interface starts with IControl");

 public:
  using TComponentImpl<TInterface, kId>::GetComponentId;

  // Hands the core the IControl pointer of this same object. The final class's constructor has not
  // run yet, so during Init its members do not exist and its overrides are not reached.
  TControl2Impl() { ControlCoreBase2::Init(static_cast<IControl*>(this), nullptr, nullptr); }

  // ---- Operations the core carries ----
  BOOL Create(const wchar_t* name, IControl* parent) override {
    return Guarded([&] { return ControlCoreBase2::Create(name, parent); });
  }
  void SetProperty(IPropertySet* set) override {
    Guarded([&] { ControlCoreBase2::SetProperty(set); });
  }
  IControl* GetParent() override {
    return Guarded([&] { return ControlCoreBase2::GetParent(); });
  }
  // Not guarded, so the id can still be asked for when the guard no longer admits calls. The
  // custom data operations below work the same way.
  int GetControlID() override { return ControlCoreBase2::GetControlID(); }
  RECT* GetRect(RECT* out, BOOL screen) override {
    // When the guard refuses, the answer is null and out is not written, so a caller should test
    // the result before using its rectangle.
    return Guarded([&] { return ControlCoreBase2::GetRect(out, screen); });
  }
  BOOL IsVisible() override {
    // A released control answers 0 here and also in IsDisabled, so it counts as neither visible
    // nor disabled.
    return Guarded([&] { return ControlCoreBase2::IsVisible(); });
  }
  BOOL IsDisabled() override {
    return Guarded([&] { return ControlCoreBase2::IsDisabled(); });
  }
  void SetRect(const RECT* rect) override {
    // The core's version takes a second argument that the interface does not have; it is fixed to
    // 0 for calls from outside.
    Guarded([&] { ControlCoreBase2::SetRect(rect, 0); });
  }
  void Show(BOOL show) override {
    Guarded([&] { ControlCoreBase2::Show(show); });
  }
  void Enable(BOOL enable) override {
    Guarded([&] { ControlCoreBase2::Enable(enable); });
  }
  void Invalidate(int ignored) override {
    Guarded([&] { ControlCoreBase2::Invalidate(ignored); });
  }
  void SetFocus() override {
    Guarded([&] { ControlCoreBase2::SetFocus(); });
  }
  void SetCapture() override {
    Guarded([&] { ControlCoreBase2::SetCapture(); });
  }
  void ReleaseCapture() override {
    Guarded([&] { ControlCoreBase2::ReleaseCapture(); });
  }
  int BeginUpdate() override {
    return Guarded([&] { return ControlCoreBase2::BeginUpdate(); });
  }
  void EndUpdate() override {
    Guarded([&] { ControlCoreBase2::EndUpdate(); });
  }
  void BringToTop() override {
    Guarded([&] { ControlCoreBase2::BringToTop(); });
  }
  BOOL IsAncestorOf(int controlId) override {
    return Guarded([&] { return ControlCoreBase2::IsAncestorOf(controlId); });
  }
  IControl* GetLastChild() override {
    return Guarded([&] { return ControlCoreBase2::GetLastChild(); });
  }
  IControl* GetFirstChild() override {
    return Guarded([&] { return ControlCoreBase2::GetFirstChild(); });
  }
  IControl* GetPrevSibling() override {
    return Guarded([&] { return ControlCoreBase2::GetPrevSibling(); });
  }
  IControl* GetNextSibling() override {
    return Guarded([&] { return ControlCoreBase2::GetNextSibling(); });
  }
  void SetZOrder(int siblingId) override {
    Guarded([&] { ControlCoreBase2::SetZOrder(siblingId); });
  }
  void SetCustomData(int value) override { ControlCoreBase2::SetCustomData(value); }
  int GetCustomData() override { return ControlCoreBase2::GetCustomData(); }
  LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // A refused call returns 0 and leaves *result as the caller set it, so the caller should
    // initialise it.
    return Guarded([&] { return ControlCoreBase2::SendMessage(message, wParam, lParam, result); });
  }
  void MapPointToControl(int controlId, POINT* point) override {
    Guarded([&] { ControlCoreBase2::MapPointToControl(controlId, point); });
  }
  BOOL GetName(wchar_t* buffer, int count) override {
    // A refused call returns 0 without touching the buffer, so its content must not be used then.
    // GetFullName behaves alike.
    return Guarded([&] { return ControlCoreBase2::GetName(buffer, count); });
  }
  BOOL GetFullName(wchar_t* buffer, int count) override {
    return Guarded([&] { return ControlCoreBase2::GetFullName(buffer, count); });
  }
  // Comes from the template argument, so it needs neither the core nor the guard.
  std::uint32_t GetTypeID() override { return kId; }
  int GetTopLevelId() override {
    return Guarded([&] { return ControlCoreBase2::GetTopLevelId(); });
  }
  int GetCustomID() override {
    return Guarded([&] { return ControlCoreBase2::GetCustomID(); });
  }
  HWND GetHostWindow() override {
    return Guarded([&] { return ControlCoreBase2::GetHostWindow(); });
  }
  // Deliberately silent, unlike the reporters below: a call does nothing and logs nothing.
  void Reserved62() override {}
  void Reserved63() override {}
  void Reserved64() override {}

  // ---- "UnImplemented!" reporters ----
  void SetParent(IControl*) override { ReportUnImplemented(L"SetParent"); }
  // Where a result is expected, the reporter's own 0 is passed on, which callers see as a failed
  // operation.
  BOOL GetProperty(IPropertySet*) override { return ReportUnImplemented(L"GetProperty"); }
  void Draw(Orvic::IPellCanvas*, int, int) override { ReportUnImplemented(L"Draw"); }
  void Move3(const RECT*, UINT, int, int) override { ReportUnImplemented(L"Move3"); }
  void Move2(IControl*, UINT, int, int) override { ReportUnImplemented(L"Move2"); }
  void SetToolTipText(const wchar_t*) override { ReportUnImplemented(L"SetToolTipText"); }
  void ShowToolTip() override { ReportUnImplemented(L"ShowToolTip"); }
  void SendUIEvent(IPropertySet*) override { ReportUnImplemented(L"SendUIEvent"); }
  void DisableFadeEffect(BOOL) override { ReportUnImplemented(L"DisableFadeEffect"); }
  BOOL GetDataSource(wchar_t*, int) override { return ReportUnImplemented(L"GetDataSource"); }
  void ResizeByChildren(int) override { ReportUnImplemented(L"ResizeByChildren"); }
  void SetCustomCursorID(int) override { ReportUnImplemented(L"SetCustomCursorID"); }
  BOOL SetAnchor(int, int, int, int, float, float) override { return ReportUnImplemented(L"SetAnchor"); }
  BOOL RemoveAnchor(int) override { return ReportUnImplemented(L"RemoveAnchor"); }
  BOOL ClearAllAnchor() override { return ReportUnImplemented(L"ClearAllAnchor"); }
  BOOL SetControlSize(int, float, float) override { return ReportUnImplemented(L"SetControlSize"); }
  void UpdateWidgetPos(int) override { ReportUnImplemented(L"UpdateWidgetPos"); }
  BOOL Clone(IControl*) override { return ReportUnImplemented(L"Clone"); }
  BOOL SetScriptFunction(int, const wchar_t*) override { return ReportUnImplemented(L"SetScriptFunction"); }
  // Reports the same name as the overload with one argument, so the log line does not tell which
  // of the two was called.
  void ResizeByChildren(int, BOOL) override { ReportUnImplemented(L"ResizeByChildren"); }
  // The reporter's 0 is not a pointer, so this one returns null separately. Callers have to expect
  // null.
  const wchar_t* GetScriptFuncName(int) override {
    ReportUnImplemented(L"GetScriptFuncName");
    return nullptr;
  }

 protected:
  // Runs one operation under the call guard; a control already released answers 0 (null).
  template <class TOperation>
  decltype(auto) Guarded(TOperation&& operation) {
    // The guard is a local of this function, so it is held until the operation has returned and
    // its result is ready. Leaving the scope ends it on every path, including an exception.
    const ComponentCallGuard guard(this);
    using Result = decltype(operation());
    // Void operations need a branch of their own, because there is no void value to build for the
    // refused case.
    if constexpr (std::is_void_v<Result>) {
      if (guard.Entered()) operation();
    } else {
      // An empty Result is 0 for numbers and null for pointers, which is where the answer of a
      // released control comes from. A result type used here must therefore be default
      // constructible.
      if (!guard.Entered()) return Result{};
      return operation();
    }
  }

  // Carries the component id, so each control class traces under its own. It is initialised before
  // the constructor body runs and is therefore ready during Init.
  TraceContext m_trace{kId};
};
