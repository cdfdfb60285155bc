// TControlWrapper: the registered component of the thin controls. The library, the control
// manager and hosts see the wrapper; a separate core object (built on the standard core and
// implementing the same interface) does the control's work. The wrapper passes every operation
// on to the core and, at a few points, also tells its own window service: a windowless wrapper
// the windowless control site (component 300), a windowed wrapper its window (component 299).
//
//   TControlWrapper<interface, component id, core class, kWindowed>
//
// A control class derives from it and adds only its own interface's operations, each passed on
// through Core(), which runs the core's operation under the core's call guard. The core is made
// with the module allocator, not through the factory, so it is not in the live-component map: the
// wrapper is its only owner and ends it in Uninit.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "controls/basic/wrapper/TGuardedCore.h"
#include "framework/cores/StandardControlCore.h"
#include "orvic/IControl.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IWinControl.h"
#include "orvic/IWinlessControlSite.h"
#include "platform/User.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// The window styles a windowed wrapper creates its window with.
inline constexpr DWORD kWrapperWindowStyle = 0x02000000;  // WS_CLIPCHILDREN
inline constexpr DWORD kWrapperWindowExStyle = 0;
// The show command a windowed wrapper gives a visible control's new window.
inline constexpr int kWrapperShowCommand = 5;  // SW_SHOW
// The integer key whose presence in a property set means a new background image kind.
inline constexpr std::uint32_t kWrapperBackgroundKindKey = 0x200000;

// What the wrapper needs of its core: the interface's operations, the standard core's and the
// component life words.
template <class TCore, class TInterface>
concept WrappedCoreOf = std::derived_from<TCore, TInterface> && std::derived_from<TCore, StandardControlCore> &&
                        requires(TCore& core) {
                          core.Uninit();
                          static_cast<ComponentOwnedObjects&>(core).Clear();
                          { core.InitialisedWord() } -> std::same_as<int*>;
                          { core.ActiveCallsWord() } -> std::same_as<int*>;
                        };

// The core of a wrapper: allocation (the module allocator answers null when memory runs out)
// plus constructor.
template <class TCore>
TCore* CreateWrappedCore() {
  return new TCore();
}

// The native window object a windowed wrapper hands its core: showing and hiding go to the
// wrapper's window.
class WrapperWindowObject final : public IControlWindowObject {
 public:
  void Show(int showCode) override {
    if (m_pWindow != nullptr) m_pWindow->ShowWindow(showCode);
  }
  void SetWindow(IWinControl* window) { m_pWindow = window; }

 private:
  IWinControl* m_pWindow = nullptr;
};

template <class TInterface, std::uint32_t kId, class TCore, bool kWindowed>
  requires WrappedCoreOf<TCore, TInterface>
class TControlWrapper : public TComponentImpl<TInterface, kId> {
  static_assert(std::is_base_of_v<IControl, TInterface>, "a control's interface starts with IControl");

 public:
  using Service = std::conditional_t<kWindowed, IWinControl, IWinlessControlSite>;

  TControlWrapper() {
    std::construct_at(&m_service);
    m_serviceHeld = true;
    m_pCore = CreateWrappedCore<TCore>();
    if (m_pCore == nullptr) return;
    if constexpr (kWindowed) {
      m_windowObject.SetWindow(GetService());
      m_pCore->Init(static_cast<IControl*>(this), &m_windowObject, nullptr);
    } else {
      m_pCore->Init(static_cast<IControl*>(this), nullptr, GetService());
    }
  }
  ~TControlWrapper() override {
    // A wrapper that never ran Uninit (a failed construction) still ends what it holds.
    ReleaseCore();
    ReleaseService();
  }
  TControlWrapper(const TControlWrapper&) = delete;
  TControlWrapper& operator=(const TControlWrapper&) = delete;

  // ---- IControl ----
  // The operations that go on after their core call (to the service, or to the core again)
  // run under the wrapper's call guard: a Release arriving from a handler meanwhile ends core
  // and service at once (the service and core pointers read null from then on) and deletes
  // the wrapper when the operation returns.
  BOOL Create(const wchar_t* name, IControl* parent) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || m_pCore == nullptr) return 0;
    if constexpr (kWindowed) {
      if (Service* service = GetService(); service != nullptr) {
        m_pCore->SetScene(service->GetScene(), service->GetElementHost());
        m_pCore->SetMessageSink(service->GetMessageSink());
      }
      if (m_pCore->Create(name, parent) == 0 || m_pCore == nullptr) return 0;
      if (GetService() != nullptr) GetService()->SetControlId(m_pCore->GetControlID());
      const BOOL result = CreateHostWindow(parent);
      if (result != 0) PlaceBackgroundInWindow();
      if (IsVisible() != 0 && GetService() != nullptr) GetService()->ShowWindow(kWrapperShowCommand);
      return result;
    } else {
      IControlCore* core = m_pCore;
      if (Service* service = GetService(); service != nullptr) {
        service->InheritScene(core, parent);
        service->InheritMessageSink(core, parent);
      }
      if (m_pCore->Create(name, parent) == 0 || m_pCore == nullptr) return 0;
      if (Service* service = GetService(); service != nullptr) {
        service->SetControlId(m_pCore->GetControlID());
        service->UpdateCoreRect(core);
      }
      PlaceBackgroundInParentWindow();
      return 1;
    }
  }
  void SetParent(IControl* parent) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || m_pCore == nullptr) return;
    if constexpr (kWindowed) {
      if (GetService() != nullptr) GetService()->SetParentWindow(parent);
      if (m_pCore != nullptr) m_pCore->SetParent(parent);
    } else {
      if (parent == nullptr) return;
      m_pCore->SetParent(parent);
      if (GetService() != nullptr) GetService()->OnParentChanged(parent);
    }
  }
  // The core (which may take entries out) and the service read a copy: the caller's set never
  // changes.
  void SetProperty(IPropertySet* set) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || set == nullptr || m_pCore == nullptr) return;
    CPropertySetHolder copy;
    if (copy.Get() == nullptr) return;
    set->CopyAllTo(copy.Get(), 0);
    if constexpr (kWindowed) {
      if (GetService() != nullptr) GetService()->SetProperty(copy.Get());
      if (m_pCore != nullptr) m_pCore->SetProperty(copy.Get());
      if (set->HasInt(kWrapperBackgroundKindKey) != 0 && GetService() != nullptr) GetService()->ResetRegion();
    } else {
      if (GetService() != nullptr) GetService()->SetServices(copy.Get());
      if (copy->HasDWord(kServiceKeyControlManager) != 0)
        m_pManager = reinterpret_cast<IControlManager*>(copy->GetDWord(kServiceKeyControlManager, 0));
      if (m_pCore != nullptr) m_pCore->SetProperty(copy.Get());
    }
  }
  BOOL GetProperty(IPropertySet* set) override { return m_pCore != nullptr ? m_pCore->GetProperty(set) : 0; }
  IControl* GetParent() override { return m_pCore != nullptr ? m_pCore->GetParent() : nullptr; }
  int GetControlID() override { return m_pCore != nullptr ? m_pCore->GetControlID() : 0; }
  RECT* GetRect(RECT* out, BOOL screen) override { return m_pCore != nullptr ? m_pCore->GetRect(out, screen) : out; }
  BOOL IsVisible() override { return m_pCore != nullptr ? m_pCore->IsVisible() : 0; }
  BOOL IsDisabled() override { return m_pCore != nullptr ? m_pCore->IsDisabled() : 0; }
  void Draw(Orvic::IPellCanvas* target, int x, int y) override {
    if (m_pCore != nullptr) m_pCore->Draw(target, x, y);
  }
  void Move3(const RECT* reference, UINT flags, int dx, int dy) override {
    if (m_pCore != nullptr) m_pCore->Move3(reference, flags, dx, dy);
  }
  void Move2(IControl* reference, UINT flags, int dx, int dy) override {
    if (m_pCore != nullptr) m_pCore->Move2(reference, flags, dx, dy);
  }
  // The core's own placement already lays the children out again (the relayout that follows a
  // changed rectangle), so the wrapper adds only the service's part.
  void SetRect(const RECT* rect) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || m_pCore == nullptr || rect == nullptr || GetControlID() == 0) return;
    RECT old{};
    GetRect(&old, 0);
    if constexpr (kWindowed) {
      // The window is told even of an unchanged rectangle; a changed one is laid out as one
      // update.
      const bool changed = plat::EqualRect(&old, rect) == 0;
      if (changed) BeginUpdate();
      m_pCore->SetRect(rect);
      // The window goes where the core keeps the control, not where the caller asked.
      RECT stored = *rect;
      GetRect(&stored, 0);
      if (GetService() != nullptr) GetService()->SetWindowRect(&old, &stored);
      if (changed) EndUpdate();
    } else {
      if (plat::EqualRect(&old, rect) != 0) return;
      BeginUpdate();
      m_pCore->SetRect(rect);
      RECT stored = *rect;
      GetRect(&stored, 0);
      if (GetService() != nullptr) GetService()->SetWindowRect(&stored);
      EndUpdate();
    }
  }
  void Show(BOOL show) override {
    if (m_pCore != nullptr) m_pCore->Show(show);
  }
  void Enable(BOOL enable) override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || m_pCore == nullptr) return;
    m_pCore->Enable(enable);
    if constexpr (kWindowed) {
      if (GetService() != nullptr) GetService()->EnableWindow(enable);
    }
  }
  void Invalidate(int ignored) override {
    if constexpr (kWindowed) {
      if (GetService() != nullptr) GetService()->InvalidateRect(nullptr, FALSE);
    } else {
      if (m_pCore != nullptr) m_pCore->Invalidate(ignored);
    }
  }
  void SetToolTipText(const wchar_t* text) override {
    if constexpr (!kWindowed) {
      if (m_pCore != nullptr) m_pCore->SetToolTipText(text);
    } else {
      (void)text;
    }
  }
  void SetFocus() override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || m_pCore == nullptr) return;
    m_pCore->SetFocus();
    if constexpr (kWindowed) {
      if (GetService() != nullptr) GetService()->SetFocus();
    }
  }
  void SetCapture() override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || m_pCore == nullptr) return;
    if (GetService() != nullptr) GetService()->SetCapture();
    if (m_pCore != nullptr) m_pCore->SetCapture();
  }
  void ReleaseCapture() override {
    const ComponentCallGuard guard(this);
    if (!guard.Entered() || m_pCore == nullptr || m_pCore->HasCapture() == 0) return;
    if (GetService() != nullptr) GetService()->ReleaseCapture();
    if (m_pCore != nullptr) m_pCore->ReleaseCapture();
  }
  int BeginUpdate() override { return m_pCore != nullptr ? m_pCore->BeginUpdate() : 0; }
  void EndUpdate() override {
    if (m_pCore != nullptr) m_pCore->EndUpdate();
  }
  void BringToTop() override {
    if constexpr (kWindowed) {
      if (GetService() != nullptr) GetService()->BringWindowToTop();
    } else {
      if (m_pCore != nullptr) m_pCore->BringToTop();
    }
  }
  BOOL IsAncestorOf(int controlId) override { return m_pCore != nullptr ? m_pCore->IsAncestorOf(controlId) : 0; }
  void ShowToolTip() override {
    if (m_pCore != nullptr) m_pCore->ShowToolTip();
  }
  IControl* GetLastChild() override { return m_pCore != nullptr ? m_pCore->GetLastChild() : nullptr; }
  IControl* GetFirstChild() override { return m_pCore != nullptr ? m_pCore->GetFirstChild() : nullptr; }
  IControl* GetPrevSibling() override { return m_pCore != nullptr ? m_pCore->GetPrevSibling() : nullptr; }
  IControl* GetNextSibling() override { return m_pCore != nullptr ? m_pCore->GetNextSibling() : nullptr; }
  void SetZOrder(int siblingId) override {
    if (m_pCore != nullptr) m_pCore->SetZOrder(siblingId);
  }
  void SendUIEvent(IPropertySet* set) override {
    if (m_pCore != nullptr) m_pCore->SendUIEvent(set);
  }
  void SetCustomData(int value) override {
    if (m_pCore != nullptr) m_pCore->SetCustomData(value);
  }
  int GetCustomData() override { return m_pCore != nullptr ? m_pCore->GetCustomData() : 0; }
  void DisableFadeEffect(BOOL disable) override {
    if (m_pCore != nullptr) m_pCore->DisableFadeEffect(disable);
  }
  LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    return m_pCore != nullptr ? m_pCore->SendMessage(message, wParam, lParam, result) : 0;
  }
  void MapPointToControl(int controlId, POINT* point) override {
    if (m_pCore != nullptr) m_pCore->MapPointToControl(controlId, point);
  }
  BOOL GetDataSource(wchar_t* buffer, int count) override {
    return m_pCore != nullptr ? m_pCore->GetDataSource(buffer, count) : 0;
  }
  BOOL GetName(wchar_t* buffer, int count) override { return m_pCore != nullptr ? m_pCore->GetName(buffer, count) : 0; }
  BOOL GetFullName(wchar_t* buffer, int count) override {
    return m_pCore != nullptr ? m_pCore->GetFullName(buffer, count) : 0;
  }
  std::uint32_t GetTypeID() override { return m_pCore != nullptr ? m_pCore->GetTypeID() : kId; }
  // The one-argument form is the two-argument one with hidden children included.
  void ResizeByChildren(int postType) override { ResizeByChildren(postType, TRUE); }
  void SetCustomCursorID(int cursorId) override {
    if (m_pCore != nullptr) m_pCore->SetCustomCursorID(cursorId);
  }
  int GetTopLevelId() override { return m_pCore != nullptr ? m_pCore->GetTopLevelId() : 0; }
  BOOL SetAnchor(int point, int refCustomId, int refPoint, int mode, float dx, float dy) override {
    return m_pCore != nullptr ? m_pCore->SetAnchor(point, refCustomId, refPoint, mode, dx, dy) : 0;
  }
  BOOL RemoveAnchor(int point) override { return m_pCore != nullptr ? m_pCore->RemoveAnchor(point) : 0; }
  BOOL ClearAllAnchor() override { return m_pCore != nullptr ? m_pCore->ClearAllAnchor() : 0; }
  BOOL SetControlSize(int mode, float width, float height) override {
    return m_pCore != nullptr ? m_pCore->SetControlSize(mode, width, height) : 0;
  }
  void UpdateWidgetPos(int flag) override {
    if (m_pCore != nullptr) m_pCore->UpdateWidgetPos(flag);
  }
  BOOL Clone(IControl* target) override { return m_pCore != nullptr ? m_pCore->Clone(target) : 0; }
  BOOL SetScriptFunction(int handler, const wchar_t* name) override {
    return m_pCore != nullptr ? m_pCore->SetScriptFunction(handler, name) : 0;
  }
  int GetCustomID() override { return m_pCore != nullptr ? m_pCore->GetCustomID() : 0; }
  HWND GetHostWindow() override { return m_pCore != nullptr ? m_pCore->GetHostWindow() : nullptr; }
  void ResizeByChildren(int postType, BOOL includeHidden) override {
    if (m_pCore != nullptr) m_pCore->ResizeByChildren(postType, includeHidden);
  }
  const wchar_t* GetScriptFuncName(int handler) override {
    return m_pCore != nullptr ? m_pCore->GetScriptFuncName(handler) : nullptr;
  }
  void Reserved62() override {}
  void Reserved63() override {}
  void Reserved64() override {}

  // ---- Behind the interface ----
  // Ends the core, then gives the service back; each exactly once.
  void Uninit() override {
    ReleaseCore();
    ReleaseService();
  }
  // Creates the control's window under parent; FALSE without a window service or when the
  // window cannot be made, and always in a windowless wrapper (which has no window).
  virtual BOOL CreateHostWindow(IControl* parent) {
    if constexpr (kWindowed) {
      return GetService() != nullptr
                 ? GetService()->CreateHostWindow(kWrapperWindowStyle, kWrapperWindowExStyle, parent)
                 : FALSE;
    } else {
      (void)parent;
      return FALSE;
    }
  }

  // The core, null once the wrapper was released; owned by the wrapper. Called through, it is
  // guarded until the end of the statement.
  TGuardedCore<TCore> Core() const { return TGuardedCore<TCore>(m_pCore); }
  // The window service, null when the factory could not make it or once released.
  Service* GetService() const { return m_serviceHeld ? m_service.Get() : nullptr; }

 protected:
  // The window places nothing of the core's own: the background goes in at the client area.
  void PlaceBackgroundInWindow() {
    HWND window = GetService() != nullptr ? GetService()->GetHwnd() : nullptr;
    if (window == nullptr || m_pCore == nullptr) return;
    RECT client{};
    plat::GetClientRect(window, &client);
    BeginUpdate();
    static_cast<IControlCore*>(m_pCore)->SetBackgroundRect(&client);
    EndUpdate();
  }

 private:
  // The site lays the core's elements out but leaves the background (and the elements a core
  // inserts with it) to the core: it goes in at the control's rectangle in its window's frame.
  void PlaceBackgroundInParentWindow() {
    if (m_pManager == nullptr || m_pCore == nullptr) return;
    RECT rect{};
    m_pCore->GetRect(&rect, 0);
    RECT inWindow = rect;
    m_pManager->MapRectToWindow(&inWindow, m_pCore->GetControlID(), &rect);
    static_cast<IControlCore*>(m_pCore)->SetBackgroundRect(&inWindow);
  }
  // Ends the core as a component's Release would, without the live map it never entered: its
  // own Uninit once, its owned objects, then the object itself unless one of its calls is
  // still running (the call guard finishes it then).
  void ReleaseCore() {
    TCore* core = std::exchange(m_pCore, nullptr);
    if (core == nullptr) {
      // The wrapper goes: the core it kept after its teardown goes with it, unless a call of
      // the core still runs (whose guard then ends it).
      core = std::exchange(m_pEndedCore, nullptr);
      if (core != nullptr && (*core->ActiveCallsWord() -= kHeldCalls) == 0) delete core;
      return;
    }
    if (*core->InitialisedWord() != 0) {
      core->Uninit();
      // The owned objects' Clear: an interface may name an operation of its own Clear.
      static_cast<ComponentOwnedObjects*>(core)->Clear();
      *core->InitialisedWord() = 0;
    }
    // While a call of the wrapper runs (a removed control is held so), code of the core may be
    // on the stack under it without a call of the core counted: the core's memory is held, as
    // the library holds a control it ended, until the wrapper goes.
    if (this->GetActiveCalls() != 0) {
      *core->ActiveCallsWord() += kHeldCalls;
      m_pEndedCore = core;
      return;
    }
    if (*core->ActiveCallsWord() == 0) delete core;
  }
  void ReleaseService() {
    if constexpr (kWindowed) m_windowObject.SetWindow(nullptr);
    if (!m_serviceHeld) {
      // The wrapper goes: the service it kept after its teardown goes with it, unless a call of
      // the service still runs (whose guard then ends it).
      if (ComponentGuardWords* words = std::exchange(m_pEndedService, nullptr)) {
        if ((*words->ActiveCallsWord() -= kHeldCalls) == 0 && *words->InitialisedWord() == 0)
          dynamic_cast<IComponent*>(words)->Release(0);
      }
      return;
    }
    // Marked first: whatever the release calls back meets a wrapper without its service.
    m_serviceHeld = false;
    // While the wrapper is held (see ReleaseCore), code of the controls drawn in its window may
    // still be on the stack (a host's call into one of them whose event ended the page): the
    // service's release ends what it does for the library now, and its window and scene wait, as
    // its memory does, until the wrapper goes.
    auto* words = dynamic_cast<ComponentGuardWords*>(m_service.Get());
    if (this->GetActiveCalls() != 0 && words != nullptr) {
      *words->ActiveCallsWord() += kHeldCalls;
      m_pEndedService = words;
    }
    std::destroy_at(&m_service);
  }

  TraceContext m_trace{kId};
  // Inside the wrapper rather than a block of its own: one allocation fewer per control, and
  // the reference sits on the wrapper's cache lines.
  union {
    TOrvicPtr<Service> m_service;
  };
  bool m_serviceHeld = false;
  TCore* m_pCore = nullptr;
  // The core after its teardown, kept until the wrapper goes (ReleaseCore).
  TCore* m_pEndedCore = nullptr;
  // The service after its teardown, kept until the wrapper goes (ReleaseService).
  ComponentGuardWords* m_pEndedService = nullptr;
  // The library's control manager from the creation set (windowless wrappers); not owned.
  IControlManager* m_pManager = nullptr;
  std::conditional_t<kWindowed, WrapperWindowObject, char> m_windowObject{};
};

// The creator of a wrapper class: null when the wrapper or its core cannot be made (a wrapper
// without core is released again).
template <class TWrapper>
IComponent* CreateControlWrapper() {
  auto* wrapper = new TWrapper();
  if (wrapper == nullptr) return nullptr;
  if (wrapper->Core() == nullptr) {
    wrapper->Release(1);
    return nullptr;
  }
  return wrapper;
}

}  // namespace Orvic
