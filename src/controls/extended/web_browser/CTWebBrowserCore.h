// CTWebBrowserCore: the working object of the web browser control, shared by the windowed
// wrapper (1025) and the windowless one (1079). On top of the standard core it owns the browser
// host (GaxBrowser): on the creation message it makes the host window, a child of the
// control's own window at its client area, or, for a control without a window, a child of its
// host window that follows the control's rectangle (scaled as the library scales), its
// visibility and the host window's moves; then it navigates to the control's URL. The host's
// notices become the four script events, in which a script and then a hook may cancel a
// navigation, replace the URL text or let a page close its window. The control draws only a
// frame: the page is the browser window's. A browser window that hosts no browser (no engine
// can be hosted) shows the empty start page, white in the control's frame.
#pragma once

#include <cstdint>
#include <string>

#include "controls/ForwardingEventSink.h"
#include "controls/extended/web_browser/GaxBrowser.h"
#include "controls/extended/web_browser/IBrowserHostListener.h"
#include "controls/extended/web_browser/WebBrowserKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IWebBrowser.h"
#include "platform/User.h"
#include "runtime/services/UIPathHelper.h"

namespace Orvic {

class CTWebBrowserCore final : public TControlImpl<IWebBrowser, kWebBrowserCtrlId, StandardControlCore> {
 public:
  // Registers the host listener with the browser host.
  CTWebBrowserCore();
  ~CTWebBrowserCore() override;
  CTWebBrowserCore(const CTWebBrowserCore&) = delete;
  CTWebBrowserCore& operator=(const CTWebBrowserCore&) = delete;

  // ---- IWebBrowser ----
  void Stop() override { m_host.Stop(); }
  void GoBack() override { m_host.GoBack(); }
  void GoForward() override { m_host.GoForward(); }
  void Refresh() override { m_host.Refresh(); }
  BOOL GetWebTitle(wchar_t* buffer, int count) override { return m_host.GetWebTitle(buffer, count); }
  BOOL Navigate(const wchar_t* url, const plat::BrowserNavigateArgs* args) override;
  std::shared_ptr<plat::IHostedBrowser> GetWebBrowser() override { return m_host.GetWebBrowser(); }
  HWND GetBrowserWindow() override { return m_host.GetWindow(); }
  const wchar_t* GetURL() override { return m_url.c_str(); }

  // ---- IControl operations the browser replaces ----
  // Frames the client rectangle, moved by (x, y), in black.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // The standard enabling, then the browser window's.
  void Enable(BOOL enable) override;

  // ---- Core hooks ----
  // The control has no background element: nothing is placed.
  void SetBackgroundRect(const RECT*) override {}
  // The standard rectangle step, then the windowless browser window follows.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  // The windowless browser window shows exactly when the control is visible, then follows.
  void OnVisibleChanged(BOOL visible) override;
  // The windowless browser window's visibility and move registration follow the control's
  // effective visibility; then the standard step.
  int SyncWindowVisibility(int fadeDuration) override;
  // "URL" (kept, navigated to at once once the host window exists), "HaveMenu" and
  // "HaveScrollBar" (taken out of the set).
  void LoadProperties(IPropertySet* set) override;
  // Final release: the move registration, the host listener and the hooks go, then the
  // standard teardown; the browser host (and its window) goes with the core.
  void Uninit() override;

  // ---- State for the wrappers and tests ----
  GaxBrowser& GetHost() { return m_host; }
  int GetDialogId() const { return m_dialogId; }
  BOOL GetHaveMenu() const { return m_haveMenu; }
  BOOL GetHaveScrollBar() const { return m_haveScrollBar; }
  BOOL IsWindowless() const { return m_windowless; }
  // The URL a text is navigated to: unchanged with a scheme, else made a full path under the
  // resource root (empty when that fails).
  std::wstring ResolveURL(const std::wstring& url) const;
  // TRUE while the browser window hosts no browser and the control paints it.
  BOOL PaintsEmptyPage() const { return m_emptyPageProc != nullptr ? TRUE : FALSE; }

  // The procedure put in front of a browser window that hosts no browser: it paints the empty
  // page and hands every other message to the window's own procedure.
  static LRESULT EmptyPageWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  // Creation (1), size (5, with a window of its own) and window moves (71); always 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  // The host's notices, handed to the core.
  struct HostListener final : IBrowserHostListener {
    explicit HostListener(CTWebBrowserCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnBeforeNavigate(const wchar_t* url, int* cancel) override { owner.OnBeforeNavigate(url, cancel); }
    void OnNavigateError(GaxBrowser*) override { owner.OnNavigateError(); }
    void OnWindowClosing(int isChildWindow, int* cancel) override { owner.OnWindowClosing(isChildWindow, cancel); }
    void OnNavigateComplete(const wchar_t* url) override { owner.OnNavigateComplete(url); }
    void OnCommandStateChange(LONG, int) override {}
    CTWebBrowserCore& owner;
  };

  void OnCreate();
  void OnSize();
  // Hooks the nearest dialog ancestor (289 or 829), when there is one.
  void HookDialogAncestor();
  // Navigates to the control's URL; nothing while it is empty.
  void NavigateToURL();
  // Moves the windowless browser window to the control's scaled rectangle and redraws it.
  void Reposition();
  // Shows the windowless browser window exactly when the control is visible, keeps the move
  // registration in step when asked, then repositions.
  void FollowVisibility(bool keepRegistration);
  // With no focus control, the keyboard focus goes to the control's host window.
  void RestoreHostFocus();
  // TRUE when the browser window exists.
  bool HasBrowserWindow() const;
  // Paints a browser window that hosts no browser: white, framed; takes its paint.
  void PaintEmptyPage();
  // Puts EmptyPageWindowProc in front of the browser window when it hosts no browser, and takes
  // it away again.
  void PaintEmptyPageFromNowOn();
  void StopPaintingEmptyPage();

  // Fires the notice's event: under the call guard (a handler may release the control), with a
  // control manager only, fire handed a fresh set holding the event key.
  template <class Fire>
  void FireNotice(std::uint32_t eventKey, Fire&& fire);
  void OnBeforeNavigate(const wchar_t* url, int* cancel);
  void OnNavigateError();
  void OnNavigateComplete(const wchar_t* url);
  void OnWindowClosing(int isChildWindow, int* cancel);
  void OnDialogEvent(int controlId, IPropertySet* set);

  UIPathHelper m_pathHelper;
  GaxBrowser m_host;
  std::wstring m_url;
  int m_dialogId = 0;
  BOOL m_haveMenu = 0;
  BOOL m_haveScrollBar = 0;
  BOOL m_windowless = 0;
  // The browser window's own procedure while the control paints its empty page.
  plat::WNDPROC m_emptyPageProc = nullptr;
  HostListener m_hostListener{*this};
  // The hook on the dialog ancestor: a release of the left button there redraws the browser.
  TForwardingEventSink<CTWebBrowserCore, &CTWebBrowserCore::OnDialogEvent> m_dialogHook{*this};
};

}  // namespace Orvic
