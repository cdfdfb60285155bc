// Sections: construction and release - navigation - drawing and enabling - the empty page -
// messages and the host window - windowless placement and visibility - the host's notices -
// the dialog hook.
#include "controls/extended/web_browser/CTWebBrowserCore.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <string>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IDirtyRectCollector.h"
#include "orvic/IDialog.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/SharedServices.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// The control's frame around rect.
void FrameRectangle(Orvic::IPellCanvas* target, const RECT& rect) {
  target->FrameRect(&rect, kWebFrameColor, kWebFrameAlpha, nullptr);
}

// A coordinate times the placement factor, cut toward zero and kept in the int range.
int ScaleCoordinate(LONG value, double factor) {
  // The clamp comes before the cast because converting a double outside the int range is
  // undefined. Example: -3 at factor 1.5 is -4.5 and becomes -4.
  const double scaled = static_cast<double>(value) * factor;
  return static_cast<int>(std::clamp(scaled, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

CTWebBrowserCore::CTWebBrowserCore() { m_host.AddListener(&m_hostListener, 0); }

// Both the subclassed window and the host's listener list hold pointers into this object, so they
// are undone here as well. After Uninit the first call finds no saved procedure and returns at
// once.
CTWebBrowserCore::~CTWebBrowserCore() {
  StopPaintingEmptyPage();
  m_host.RemoveListener(&m_hostListener);
}

// Cuts the ways back into this core before the base is torn down. The base's Uninit comes last
// because the steps above it still use the manager, the library and the control's id.
void CTWebBrowserCore::Uninit() {
  IControlManager* manager = ControlManager();
  if (m_windowless != 0 && manager != nullptr && GetControlID() != 0) manager->RemoveWindowPosListener(GetControlID());
  m_host.RemoveListener(&m_hostListener);
  // Done before Destroy, while a window that still exists can be given its own procedure back.
  StopPaintingEmptyPage();
  if (Orvic::IUILib* library = UILib(); library != nullptr) {
    if (m_dialogId != 0) library->RemoveHook(m_dialogId, &m_dialogHook);
    library->RemoveHook(-1, &m_dialogHook);
  }
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Navigation
// ---------------------------------------------------------------------------------------

std::wstring CTWebBrowserCore::ResolveURL(const std::wstring& url) const {
  // Only the first colon's position counts. At kWebSchemeColonMinIndex or later the text is taken
  // as a full address and returned unchanged; with an earlier colon or none it is treated as a
  // path.
  const std::size_t colon = url.find(L':');
  if (colon != std::wstring::npos && colon >= kWebSchemeColonMinIndex) return url;
  // A path that cannot be made full (too long, no resource root) leaves the buffer empty.
  std::array<wchar_t, kWebBrowserPathChars> buffer{};
  m_pathHelper.MakeFullPath(url.c_str(), buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

void CTWebBrowserCore::NavigateToURL() {
  // A URL that arrives before the browser window exists simply waits in m_url; OnCreate calls this
  // again once it has tried to make the window.
  if (m_url.empty() || !HasBrowserWindow()) return;
  m_host.Navigate(ResolveURL(m_url));
}

// Unlike NavigateToURL, this passes the text on without ResolveURL and reports the host's answer.
// Without a window it answers 0 and m_url keeps its old value.
BOOL CTWebBrowserCore::Navigate(const wchar_t* url, const plat::BrowserNavigateArgs* args) {
  if (url == nullptr || !HasBrowserWindow()) return 0;
  m_url = url;
  return m_host.Navigate2(m_url, args != nullptr ? *args : plat::BrowserNavigateArgs{});
}

void CTWebBrowserCore::LoadProperties(IPropertySet* set) {
  TControlImpl::LoadProperties(set);
  if (set == nullptr) return;
  // A missing key keeps the present value, and any non-zero number becomes 1. OnCreate hands both
  // flags to the host with the new window, so they have to be loaded before that to shape it.
  if (set->HasInt(kPropWebBrowserHaveMenu) != 0) m_haveMenu = set->GetInt(kPropWebBrowserHaveMenu, 1) != 0 ? 1 : 0;
  if (set->HasInt(kPropWebBrowserHaveScrollBar) != 0)
    m_haveScrollBar = set->GetInt(kPropWebBrowserHaveScrollBar, 1) != 0 ? 1 : 0;
  const wchar_t* url = set->HasString(kPropWebBrowserURL) != 0 ? set->GetStringPtr(kPropWebBrowserURL) : nullptr;
  // An empty text counts as absent, so loading cannot clear an address that is already set.
  if (url != nullptr && url[0] != L'\0') {
    m_url = url;
    NavigateToURL();
  }
}

// ---------------------------------------------------------------------------------------
// Drawing and enabling
// ---------------------------------------------------------------------------------------

void CTWebBrowserCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  RECT frame{};
  GetClientRect(&frame);
  plat::OffsetRect(&frame, x, y);
  FrameRectangle(target, frame);
}

void CTWebBrowserCore::Enable(BOOL enable) {
  TControlImpl::Enable(enable);
  // The page lives in a native window of its own; EnableWindow is what blocks mouse and keyboard
  // input to it.
  if (HasBrowserWindow()) plat::EnableWindow(m_host.GetWindow(), enable != 0 ? TRUE : FALSE);
}

// ---------------------------------------------------------------------------------------
// The empty page: where no browser can be hosted the browser window would show nothing at
// all; it shows the start page it was made with, empty, in the control's frame.
// ---------------------------------------------------------------------------------------

LRESULT CTWebBrowserCore::EmptyPageWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The window procedure is static, so the core is found through the pointer
  // PaintEmptyPageFromNowOn stored in the window's user data.
  auto* core = reinterpret_cast<CTWebBrowserCore*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  // The saved procedure is null while the subclass is being installed or removed; a message
  // arriving just then gets the default handling instead of a call through null.
  if (core == nullptr || core->m_emptyPageProc == nullptr) return plat::DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == plat::WM_PAINT) {
    core->PaintEmptyPage();
    return 0;
  }
  return plat::CallWindowProcW(core->m_emptyPageProc, hwnd, msg, wParam, lParam);
}

void CTWebBrowserCore::PaintEmptyPageFromNowOn() {
  // The first test matters most: a second installation would save EmptyPageWindowProc as the
  // window's own procedure, and forwarding a message would then call itself without end. A window
  // that does host a browser is left to paint itself.
  if (m_emptyPageProc != nullptr || !HasBrowserWindow() || m_host.GetWebBrowser() != nullptr) return;
  const HWND window = m_host.GetWindow();
  // The pointer is stored before the procedure is swapped, so the new procedure can find its core
  // from the first message on.
  plat::SetWindowLongPtrW(window, plat::GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_emptyPageProc = reinterpret_cast<plat::WNDPROC>(
      plat::SetWindowLongPtrW(window, plat::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EmptyPageWindowProc)));
  plat::InvalidateRect(window, nullptr, TRUE);
}

void CTWebBrowserCore::StopPaintingEmptyPage() {
  // The member is cleared before the window is looked at, so a repeated call does nothing, even
  // when the window has gone in the meantime.
  const plat::WNDPROC own = m_emptyPageProc;
  m_emptyPageProc = nullptr;
  if (own == nullptr || !HasBrowserWindow()) return;
  const HWND window = m_host.GetWindow();
  plat::SetWindowLongPtrW(window, plat::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
  // Leaves no pointer to this core in a window that may live longer.
  plat::SetWindowLongPtrW(window, plat::GWLP_USERDATA, 0);
}

void CTWebBrowserCore::PaintEmptyPage() {
  const HWND window = m_host.GetWindow();
  RECT client{};
  plat::GetClientRect(window, &client);
  TOrvicPtr<Orvic::IPellCanvas> canvas(nullptr, kNormalCanvasId);
  IDirtyRectCollector* dirty = canvas ? canvas->GetDirtyRegion() : nullptr;
  if (dirty == nullptr || plat::IsRectEmpty(&client) != 0) {
    // Nothing to paint with, or nothing to paint: the paint is taken all the same.
    plat::PAINTSTRUCT paint{};
    // BeginPaint clears the update region; without the pair Windows would keep sending WM_PAINT.
    plat::BeginPaint(window, &paint);
    plat::EndPaint(window, &paint);
    return;
  }
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  canvas->SetSize(client.right, client.bottom);
  canvas->AttachWindow(window);
  // The whole client area is marked dirty, so each paint redraws the full page and not just the
  // uncovered part.
  dirty->AddRect(&client);
  canvas->BeginDraw();
  canvas->FillRect(&client, kWebEmptyPageColor, kWebFrameAlpha);
  FrameRectangle(canvas.Get(), client);
  canvas->EndDraw();
  canvas->AttachWindow(nullptr);
  // This path does not use BeginPaint, so the update region has to be cleared here or WM_PAINT
  // would come again at once.
  plat::ValidateRect(window, nullptr);
}

// ---------------------------------------------------------------------------------------
// Messages and the host window
// ---------------------------------------------------------------------------------------

bool CTWebBrowserCore::HasBrowserWindow() const {
  // A stored handle is not enough: Windows destroys a child together with its parent, so the
  // handle is tested at every use.
  const HWND window = m_host.GetWindow();
  return window != nullptr && plat::IsWindow(window) != 0;
}

// Size and position messages serve different cases: OnSize acts when the control has a window of
// its own, Reposition when it is windowless. Each returns early in the other's case, so no choice
// is made here. The answer is 0 even for handled messages.
BOOL CTWebBrowserCore::HandleMessage(const Orvic::ControlMessage& message) {
  switch (message.message) {
    case plat::WM_CREATE: OnCreate(); break;
    case plat::WM_SIZE: OnSize(); break;
    case plat::WM_WINDOWPOSCHANGED: Reposition(); break;
    default: break;
  }
  return 0;
}

void CTWebBrowserCore::HookDialogAncestor() {
  // A known id means the search has already succeeded. Otherwise the walk goes upward, the nearest
  // dialog of either kind wins, and an ancestor without an id ends it.
  if (m_dialogId != 0) return;
  for (IControl* ancestor = GetParent(); ancestor != nullptr && ancestor->GetControlID() != 0;
       ancestor = ancestor->GetParent()) {
    const std::uint32_t type = ancestor->GetComponentId();
    if (type != kDialogCtrlId && type != kWinlessDialogCtrlId) continue;
    // Kept as an id, not a pointer; Uninit removes the hook by the same id.
    m_dialogId = ancestor->GetControlID();
    if (UILib() != nullptr) HookControl(m_dialogId, &m_dialogHook);
    return;
  }
}

// Finds the parent window and the rectangle within it, creates the browser window there, then
// matches its visibility, scale and focus to the control, and navigates last. A control without a
// window of its own becomes windowless here, which is what switches on Reposition and
// FollowVisibility.
void CTWebBrowserCore::OnCreate() {
  HookDialogAncestor();
  RECT rect{};
  GetRect(&rect, FALSE);
  IControlManager* manager = ControlManager();
  const HWND own = manager != nullptr && GetControlID() != 0 ? manager->GetControlWindow(GetControlID()) : nullptr;
  HWND parentWindow = own;
  if (own != nullptr) {
    // The browser window is a child of the control's own window and fills it from the corner:
    // 30,40,330,240 becomes 0,0,300,200.
    plat::OffsetRect(&rect, -rect.left, -rect.top);
  } else {
    m_windowless = 1;
    parentWindow = GetHostWindow();
    if (manager != nullptr && GetControlID() != 0) manager->AddWindowPosListener(GetControlID());
    IControl* parent = GetParent();
    if (parent != nullptr && parentWindow != nullptr) {
      RECT parentRect{};
      parent->GetRect(&parentRect, TRUE);
      // Turns the parent's screen position into the host window's frame. With the parent at
      // 500,300 and the host's client corner at 400,200 the origin is 100,100, so a control at
      // left 10 lands at 110.
      POINT origin{parentRect.left, parentRect.top};
      plat::ScreenToClient(parentWindow, &origin);
      plat::OffsetRect(&rect, origin.x, origin.y);
    }
  }
  if (parentWindow != nullptr && plat::IsWindow(parentWindow) != 0) {
    m_host.Create(parentWindow, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  kWebBrowserWindowStyle, m_haveMenu, m_haveScrollBar);
    // Does nothing when the host did get a browser.
    PaintEmptyPageFromNowOn();
    // A windowless control's hidden state does not reach a native window by itself, so the node
    // tree's answer is applied by hand.
    if (m_windowless != 0 && HasBrowserWindow() && NodeTree() != nullptr) {
      const BOOL visible = NodeTree()->IsNodeVisible(GetControlID());
      plat::ShowWindow(m_host.GetWindow(), visible != 0 ? plat::SW_SHOW : plat::SW_HIDE);
    }
    // The window was made at the design rectangle; a scaled library shows it scaled from the
    // start, not only after the host window first moves.
    Reposition();
  }
  if (m_windowless != 0) RestoreHostFocus();
  // Comes last because it needs the window; this is where an address loaded before creation is
  // opened.
  NavigateToURL();
}

void CTWebBrowserCore::OnSize() {
  IControlManager* manager = ControlManager();
  if (manager == nullptr || GetControlID() == 0 || !HasBrowserWindow()) return;
  const HWND own = manager->GetControlWindow(GetControlID());
  // A windowless control has no window to fill and leaves here; Reposition places its browser.
  if (own == nullptr || plat::IsWindow(own) == 0) return;
  RECT client{};
  plat::GetClientRect(own, &client);
  plat::MoveWindow(m_host.GetWindow(), 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
}

void CTWebBrowserCore::RestoreHostFocus() {
  IControlManager* manager = ControlManager();
  // The focus goes back to the host window only when the manager names no focused control, so that
  // a control the user is working in does not lose the keyboard.
  if (m_windowless == 0 || manager == nullptr || manager->GetFocusControl() != 0) return;
  const HWND host = GetHostWindow();
  if (host != nullptr && plat::IsWindow(host) != 0) plat::SetFocus(host);
}

// ---------------------------------------------------------------------------------------
// Windowless placement and visibility
// ---------------------------------------------------------------------------------------

void CTWebBrowserCore::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  // Neither rectangle is used for the placement; Reposition asks for the current one itself.
  TControlImpl::OnRectChanged(oldRect, newRect);
  Reposition();
}

// The rectangle is measured in the frame of the window the browser window lives in (the
// control's host window at creation), so that a browser under a windowed container follows
// that container and not the library's host window.
void CTWebBrowserCore::Reposition() {
  IControlManager* manager = ControlManager();
  if (m_windowless == 0 || manager == nullptr || !HasBrowserWindow()) return;
  const HWND managerWindow = manager->GetHostWindow();
  IControl* parent = GetParent();
  if (managerWindow == nullptr || plat::IsWindow(managerWindow) == 0 || parent == nullptr) return;
  const HWND browser = m_host.GetWindow();
  HWND frame = plat::GetParent(browser);
  // Without a parent window to measure from, the manager's host window serves as the frame.
  if (frame == nullptr) frame = managerWindow;

  RECT rect{};
  GetRect(&rect, FALSE);
  RECT parentRect{};
  parent->GetRect(&parentRect, TRUE);
  POINT origin{parentRect.left, parentRect.top};
  plat::ScreenToClient(frame, &origin);
  plat::OffsetRect(&rect, origin.x, origin.y);

  int designWidth = kWebDesignWidth;
  int designHeight = kWebDesignHeight;
  float scale = 1.0f;
  if (Orvic::IUILib* library = UILib(); library != nullptr) {
    library->GetBaseSize(&designWidth, &designHeight);
    scale = library->GetScale();
  }
  // The design height alone sets the factor, for both axes, which keeps the proportions. The cast
  // makes the division fractional. A design height equal to kWebReferenceHeight at scale 1.5 gives
  // 1.5.
  const double factor = static_cast<double>(designHeight) / kWebReferenceHeight * static_cast<double>(scale);
  // The edges are scaled and the size is taken from their difference, so controls that touch still
  // touch after rounding. At factor 1.5, left 1 and right 4 become 1 and 6, a width of 5, where
  // scaling the width 3 directly would give 4.
  const int left = ScaleCoordinate(rect.left, factor);
  const int top = ScaleCoordinate(rect.top, factor);
  const int right = ScaleCoordinate(rect.right, factor);
  const int bottom = ScaleCoordinate(rect.bottom, factor);

  plat::MoveWindow(browser, left, top, right - left, bottom - top, TRUE);
  plat::InvalidateRect(browser, nullptr, TRUE);
  plat::RedrawWindow(browser, nullptr, nullptr, kWebRedrawAfterMoveFlags);
}

// Brings a windowless control's browser window in line with the node tree. A windowed control
// needs none of this, since a child window disappears with its parent. keepRegistration says
// whether the window position listener is added or removed along with it.
void CTWebBrowserCore::FollowVisibility(bool keepRegistration) {
  IControlManager* manager = ControlManager();
  if (m_windowless == 0 || manager == nullptr || NodeTree() == nullptr || GetControlID() == 0 || !HasBrowserWindow())
    return;
  const HWND browser = m_host.GetWindow();
  const bool visible = NodeTree()->IsNodeVisible(GetControlID()) != 0;
  // Read before ShowWindow changes it. The style bit is the window's own state, whereas
  // IsWindowVisible would also depend on its parents.
  const bool wasVisible = (plat::GetWindowLongW(browser, plat::GWL_STYLE) & static_cast<LONG>(plat::WS_VISIBLE)) != 0;
  plat::ShowWindow(browser, visible ? plat::SW_SHOW : plat::SW_HIDE);
  if (keepRegistration) {
    if (visible)
      manager->AddWindowPosListener(GetControlID());
    else
      manager->RemoveWindowPosListener(GetControlID());
  }
  // Only the change from shown to hidden moves the focus; a repeated notice for a window already
  // hidden leaves it where it is.
  if (wasVisible && !visible) {
    const HWND host = manager->GetHostWindow();
    if (host != nullptr && plat::IsWindow(host) != 0) plat::SetFocus(host);
  }
  // Runs for a hidden window too, so it is in place when it is next shown.
  Reposition();
}

void CTWebBrowserCore::OnVisibleChanged(BOOL visible) {
  TControlImpl::OnVisibleChanged(visible);
  // The listener registration stays as it is here; SyncWindowVisibility is the path that changes
  // it.
  FollowVisibility(false);
}

int CTWebBrowserCore::SyncWindowVisibility(int fadeDuration) {
  FollowVisibility(true);
  return TControlImpl::SyncWindowVisibility(fadeDuration);
}

// ---------------------------------------------------------------------------------------
// The host's notices: each fires its event while the control has a control manager; a
// script's answer comes first, a hook's (in the set) last. The core stays alive until the
// notice is handled, even when a handler releases the control.
// ---------------------------------------------------------------------------------------

template <class Fire>
void CTWebBrowserCore::FireNotice(std::uint32_t eventKey, Fire&& fire) {
  // When the guard is not entered, or there is no manager or no property set, fire is not run and
  // a caller's cancel value stays as the host passed it.
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || ControlManager() == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  fire(set.Get());
}

void CTWebBrowserCore::OnBeforeNavigate(const wchar_t* url, int* cancel) {
  if (cancel == nullptr) return;
  FireNotice(kEventKeyWebBeforeNavigate, [&](IPropertySet* set) {
    const wchar_t* target = url != nullptr ? url : L"";
    set->SetString(kWebEventKeyURL, target);
    // Kept in a named local because args refers to its characters until FireEvent returns.
    const std::string text = plat::WideToUtf8(target);
    // Starts from the host's value, so an event that nobody answers leaves the decision unchanged.
    int flag = *cancel;
    std::array<char, kWebScriptURLBytes> answer{};
    const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                              ScriptArg::Str(text.c_str()), ScriptArg::OutBool(&flag),
                              ScriptArg::OutStr(answer.data(), answer.size())};
    FireEvent(kEventKeyWebBeforeNavigate, set, kHandlerWebBeforeNavigate, kSignatureWebBeforeNavigate, args,
              std::size(args));
    // Guarantees a terminator even if the answer fills the whole buffer. The buffer starts zeroed,
    // so an empty first character means that no address was given.
    answer.back() = '\0';
    if (answer[0] != '\0') m_url = plat::Utf8ToWide(answer.data());
    // Read after the script's answer and so overrides it: a script's 1 with a 0 in the set ends as
    // 0.
    if (set->HasInt(kWebEventKeyCancel) != 0) flag = set->GetInt(kWebEventKeyCancel, 0);
    if (const wchar_t* replaced = set->GetStringPtr(kWebEventKeyURL); replaced != nullptr && replaced[0] != L'\0')
      m_url = replaced;
    *cancel = flag;
  });
}

void CTWebBrowserCore::OnNavigateError() {
  // This event carries no address; the set holds just the event key.
  FireNotice(kEventKeyWebNavigateFail,
             [&](IPropertySet* set) { FireEventOI(kEventKeyWebNavigateFail, set, kHandlerWebNavigateFail); });
}

// Purely a notification: nothing is read back from the set or the script, and a null address is
// reported as an empty text.
void CTWebBrowserCore::OnNavigateComplete(const wchar_t* url) {
  FireNotice(kEventKeyWebNavigateComplete, [&](IPropertySet* set) {
    const wchar_t* done = url != nullptr ? url : L"";
    set->SetString(kWebEventKeyURL, done);
    const std::string text = plat::WideToUtf8(done);
    const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                              ScriptArg::Str(text.c_str())};
    FireEvent(kEventKeyWebNavigateComplete, set, kHandlerWebNavigateComplete, kSignatureWebNavigateComplete, args,
              std::size(args));
  });
}

void CTWebBrowserCore::OnWindowClosing(int isChildWindow, int* cancel) {
  if (cancel == nullptr) return;
  FireNotice(kEventKeyWebWindowClosing, [&](IPropertySet* set) {
    // Reduced to 0 or 1, so hooks see the same truth value as the script.
    set->SetInt(kWebEventKeyChildWindow, isChildWindow != 0 ? 1 : 0);
    int flag = *cancel;
    const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                              ScriptArg::Bool(isChildWindow != 0), ScriptArg::OutBool(&flag)};
    FireEvent(kEventKeyWebWindowClosing, set, kHandlerWebWindowClosing, kSignatureWebWindowClosing, args,
              std::size(args));
    // The result is stored before Ended() is asked, so a cancel still reaches the host when the
    // handler that gave it also ended the control.
    if (set->HasInt(kWebEventKeyCancel) != 0) flag = set->GetInt(kWebEventKeyCancel, 0);
    *cancel = flag;
    // The host window's focus is the next page's once a handler ended this one.
    if (Ended()) return;
    RestoreHostFocus();
  });
}

// ---------------------------------------------------------------------------------------
// The dialog hook: the dialog was let go (it may have moved); the browser window is redrawn
// at once.
// ---------------------------------------------------------------------------------------

void CTWebBrowserCore::OnDialogEvent(int, IPropertySet* set) {
  // The hook hears the dialog's other events as well; the tests let through only a message event
  // that carries the release of the left mouse button.
  if (set == nullptr || !HasBrowserWindow()) return;
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyMessage) return;
  if (static_cast<UINT>(set->GetInt(kSetKeyMessage, 0)) != plat::WM_LBUTTONUP) return;
  const HWND browser = m_host.GetWindow();
  plat::InvalidateRect(browser, nullptr, TRUE);
  plat::RedrawWindow(browser, nullptr, nullptr, kWebRedrawAfterDialogFlags);
}

}  // namespace Orvic
