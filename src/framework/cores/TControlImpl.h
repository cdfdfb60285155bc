// TControlImpl: the control level that every control kind shares. A control class is
//   TControlImpl<its interface (starting with IControl), its component id, its core>
// and adds only its own interface's operations. Each IControl operation runs under the
// component call guard, so a control that a script or hook releases while the control fires an
// event is destroyed only when the operation returns, and forwards to the core.
//
// The core is any class that meets ControlCoreOf: a ControlCoreBase-derived core (standard,
// variant, container) or the second-generation core with its reporters (ControlCore2Reporters).
// The constructor gives the core its owner (Init with no window object and no context); a
// windowed control calls Init again with its native window object.
//
// Every core answers Ended (its own registration's ControlRef): code of the control that goes
// on after a call-out asks it and only returns once it is true, as what it walks and the ids it
// names are no longer its own.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// What a control's core supplies beside IControlCore: the control-level operations the
// template forwards the IControl operations to.
template <class TCore>
concept ControlCoreOf =
    std::derived_from<TCore, IControlCore> &&
    requires(TCore& core, const wchar_t* text, wchar_t* buffer, IControl* control, IPropertySet* set,
             Orvic::IPellCanvas* canvas, const RECT* rect, RECT* out, POINT* point, UINT flags, BOOL flag, int n,
             float f, WPARAM wParam, LPARAM lParam, LRESULT* result) {
      { core.Create(text, control) } -> std::same_as<BOOL>;
      core.SetParent(control);
      core.SetProperty(set);
      { core.GetProperty(set) } -> std::same_as<BOOL>;
      { core.GetParent() } -> std::same_as<IControl*>;
      { core.GetControlID() } -> std::same_as<int>;
      { core.Ended() } -> std::same_as<bool>;
      { core.GetRect(out, flag) } -> std::same_as<RECT*>;
      core.Draw(canvas, n, n);
      core.Move3(rect, flags, n, n);
      core.Move2(control, flags, n, n);
      core.SetRect(rect, n);
      core.Show(flag);
      core.Enable(flag);
      core.Invalidate(n);
      core.SetToolTipText(text);
      core.BringToTop();
      core.ShowToolTip();
      core.SendUIEvent(set);
      core.DisableFadeEffect(flag);
      core.SetCustomCursorID(n);
      { core.SendMessage(flags, wParam, lParam, result) } -> std::same_as<LRESULT>;
      core.MapPointToControl(n, point);
      { core.GetDataSource(buffer, n) } -> std::same_as<BOOL>;
      { core.SetAnchor(n, n, n, n, f, f) } -> std::same_as<BOOL>;
      { core.SetControlSize(n, f, f) } -> std::same_as<BOOL>;
      core.UpdateWidgetPos(n);
      { core.Clone(control) } -> std::same_as<BOOL>;
      { core.SetScriptFunction(n, text) } -> std::same_as<BOOL>;
      core.ResizeByChildren(n, flag);
      { core.GetScriptFuncName(n) } -> std::same_as<const wchar_t*>;
    };

template <class TInterface, std::uint32_t kId, ControlCoreOf TCore>
class TControlImpl : public TComponentImpl<TInterface, kId>, public TCore {
  static_assert(std::is_base_of_v<IControl, TInterface>, "a control's interface starts with IControl");

 public:
  using TComponentImpl<TInterface, kId>::GetComponentId;

  TControlImpl() { TCore::Init(static_cast<IControl*>(this), nullptr, nullptr); }

  BOOL Create(const wchar_t* name, IControl* parent) override {
    return Guarded([&] { return TCore::Create(name, parent); });
  }
  void SetParent(IControl* parent) override {
    Guarded([&] { TCore::SetParent(parent); });
  }
  void SetProperty(IPropertySet* set) override {
    Guarded([&] { TCore::SetProperty(set); });
  }
  BOOL GetProperty(IPropertySet* set) override {
    return Guarded([&] { return TCore::GetProperty(set); });
  }
  IControl* GetParent() override {
    return Guarded([&] { return TCore::GetParent(); });
  }
  int GetControlID() override { return TCore::GetControlID(); }
  RECT* GetRect(RECT* out, BOOL screen) override {
    return Guarded([&] { return TCore::GetRect(out, screen); });
  }
  BOOL IsVisible() override {
    return Guarded([&] { return TCore::IsVisible(); });
  }
  BOOL IsDisabled() override {
    return Guarded([&] { return TCore::IsDisabled(); });
  }
  void Draw(Orvic::IPellCanvas* target, int x, int y) override {
    Guarded([&] { TCore::Draw(target, x, y); });
  }
  void Move3(const RECT* reference, UINT flags, int dx, int dy) override {
    Guarded([&] { TCore::Move3(reference, flags, dx, dy); });
  }
  void Move2(IControl* reference, UINT flags, int dx, int dy) override {
    Guarded([&] { TCore::Move2(reference, flags, dx, dy); });
  }
  // The core's own two-argument SetRect stays callable beside the interface's one-argument form.
  using TCore::SetRect;
  void SetRect(const RECT* rect) override {
    Guarded([&] { TCore::SetRect(rect, 0); });
  }
  void Show(BOOL show) override {
    Guarded([&] { TCore::Show(show); });
  }
  void Enable(BOOL enable) override {
    Guarded([&] { TCore::Enable(enable); });
  }
  void Invalidate(int ignored) override {
    Guarded([&] { TCore::Invalidate(ignored); });
  }
  void SetToolTipText(const wchar_t* text) override {
    Guarded([&] { TCore::SetToolTipText(text); });
  }
  void SetFocus() override {
    Guarded([&] { TCore::SetFocus(); });
  }
  void SetCapture() override {
    Guarded([&] { TCore::SetCapture(); });
  }
  void ReleaseCapture() override {
    Guarded([&] { TCore::ReleaseCapture(); });
  }
  int BeginUpdate() override {
    return Guarded([&] { return TCore::BeginUpdate(); });
  }
  void EndUpdate() override {
    Guarded([&] { TCore::EndUpdate(); });
  }
  void BringToTop() override {
    Guarded([&] { TCore::BringToTop(); });
  }
  BOOL IsAncestorOf(int controlId) override {
    return Guarded([&] { return TCore::IsAncestorOf(controlId); });
  }
  void ShowToolTip() override {
    Guarded([&] { TCore::ShowToolTip(); });
  }
  IControl* GetLastChild() override {
    return Guarded([&] { return TCore::GetLastChild(); });
  }
  IControl* GetFirstChild() override {
    return Guarded([&] { return TCore::GetFirstChild(); });
  }
  IControl* GetPrevSibling() override {
    return Guarded([&] { return TCore::GetPrevSibling(); });
  }
  IControl* GetNextSibling() override {
    return Guarded([&] { return TCore::GetNextSibling(); });
  }
  void SetZOrder(int siblingId) override {
    Guarded([&] { TCore::SetZOrder(siblingId); });
  }
  void SendUIEvent(IPropertySet* set) override {
    Guarded([&] { TCore::SendUIEvent(set); });
  }
  void SetCustomData(int value) override { TCore::SetCustomData(value); }
  int GetCustomData() override { return TCore::GetCustomData(); }
  void DisableFadeEffect(BOOL disable) override {
    Guarded([&] { TCore::DisableFadeEffect(disable); });
  }
  LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    return Guarded([&] { return TCore::SendMessage(message, wParam, lParam, result); });
  }
  void MapPointToControl(int controlId, POINT* point) override {
    Guarded([&] { TCore::MapPointToControl(controlId, point); });
  }
  BOOL GetDataSource(wchar_t* buffer, int count) override {
    return Guarded([&] { return TCore::GetDataSource(buffer, count); });
  }
  BOOL GetName(wchar_t* buffer, int count) override {
    return Guarded([&] { return TCore::GetName(buffer, count); });
  }
  BOOL GetFullName(wchar_t* buffer, int count) override {
    return Guarded([&] { return TCore::GetFullName(buffer, count); });
  }
  // A core that learns its type from the library answers it; the others are of the class's id.
  std::uint32_t GetTypeID() override {
    if constexpr (requires(TCore& core) { core.GetTypeID(); })
      return TCore::GetTypeID();
    else
      return kId;
  }
  void ResizeByChildren(int postType) override {
    Guarded([&] { TCore::ResizeByChildren(postType, 1); });
  }
  void SetCustomCursorID(int cursorId) override {
    Guarded([&] { TCore::SetCustomCursorID(cursorId); });
  }
  int GetTopLevelId() override {
    return Guarded([&] { return TCore::GetTopLevelId(); });
  }
  BOOL SetAnchor(int point, int refCustomId, int refPoint, int mode, float dx, float dy) override {
    return Guarded([&] { return TCore::SetAnchor(point, refCustomId, refPoint, mode, dx, dy); });
  }
  BOOL RemoveAnchor(int point) override {
    return Guarded([&] { return TCore::RemoveAnchor(point); });
  }
  BOOL ClearAllAnchor() override {
    return Guarded([&] { return TCore::ClearAllAnchor(); });
  }
  BOOL SetControlSize(int mode, float width, float height) override {
    return Guarded([&] { return TCore::SetControlSize(mode, width, height); });
  }
  void UpdateWidgetPos(int flag) override {
    Guarded([&] { TCore::UpdateWidgetPos(flag); });
  }
  // Also the core's operation 66.
  BOOL Clone(IControl* target) override {
    return Guarded([&] { return TCore::Clone(target); });
  }
  // Also the core's operation 67.
  BOOL SetScriptFunction(int handler, const wchar_t* name) override {
    return Guarded([&] { return TCore::SetScriptFunction(handler, name); });
  }
  int GetCustomID() override {
    return Guarded([&] { return TCore::GetCustomID(); });
  }
  HWND GetHostWindow() override {
    return Guarded([&] { return TCore::GetHostWindow(); });
  }
  // Also the core's operation 65.
  void ResizeByChildren(int postType, BOOL includeHidden) override {
    Guarded([&] { TCore::ResizeByChildren(postType, includeHidden); });
  }
  const wchar_t* GetScriptFuncName(int handler) override { return TCore::GetScriptFuncName(handler); }
  void Reserved62() override {}
  void Reserved63() override {}
  void Reserved64() override {}

  // Final release: a core that places elements takes every layer out of its scene and host
  // now, so the scene never keeps a pointer to an element the release frees. (Listeners and
  // the rest stay until the object goes: a release during a firing lets that firing finish.)
  // A control that replaces Uninit calls this one last.
  void Uninit() override {
    if constexpr (requires(TCore& core) { core.ReleaseElements(); }) static_cast<TCore*>(this)->ReleaseElements();
  }

 protected:
  // Runs one operation under the call guard; a control already released answers 0 (null).
  template <class TOperation>
  decltype(auto) Guarded(TOperation&& operation) {
    const ComponentCallGuard guard(this);
    using Result = decltype(operation());
    if constexpr (std::is_void_v<Result>) {
      if (guard.Entered()) operation();
    } else {
      if (!guard.Entered()) return Result{};
      return operation();
    }
  }

  TraceContext m_trace{kId};
};

}  // namespace Orvic
