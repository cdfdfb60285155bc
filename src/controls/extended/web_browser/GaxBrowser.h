// GaxBrowser: the browser host window of the web browser control. It creates a host window
// that shows the platform's web browser, starts it on "about:blank", passes five of the
// browser's events to its listeners (IBrowserHostListener) and drives navigation. On the
// first completed navigation it gives the page a document host UI handler (context menu, scroll
// bars, external object); on every completed navigation the page window gets the script error
// handler.
//
// Every browser operation asks the host window for its browser first and does nothing (or
// answers 0) without one, which is always so on a platform without a browser engine. A
// platform error (an exception) raised by a browser call ends that operation only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controls/extended/web_browser/IBrowserHostListener.h"
#include "orvic/IListenerRegistry.h"
#include "platform/BrowserHost.h"
#include "runtime/services/FiledListeners.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// The id the browser host's log channel registers under.
inline constexpr std::uint32_t kGaxBrowserTraceId = 383;

class GaxBrowser final : public IListenerRegistry {
 public:
  // The start page, which raises no before-navigate or complete notice.
  static constexpr const wchar_t* kStartPage = L"about:blank";
  // Status texts (lower-cased) that show the browser is on one of its own error pages.
  static constexpr const wchar_t* kErrorPageMarkers[] = {L"shdoclc.dll/", L"shdoclc/", L"shdocvw.dll"};
  // How much of a status text is searched for them.
  static constexpr std::size_t kStatusTextChars = 1023;
  static constexpr const wchar_t* kNoDocumentText = L"GaxBrowser::GetWebTitle() get document error";
  static constexpr const wchar_t* kNoTitleText = L"GaxWebBrowser get title error!";

  GaxBrowser();
  // Disconnects the event sink, destroys the host window when it is still a window, then
  // drops the listeners.
  ~GaxBrowser();
  GaxBrowser(const GaxBrowser&) = delete;
  GaxBrowser& operator=(const GaxBrowser&) = delete;

  // ---- IListenerRegistry: IBrowserHostListener objects, called in pointer order ----
  // Files the listener (again) with its cookie, which is never used; null is ignored.
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  // Removes the listener; answers the entries removed (0 or 1).
  int RemoveListener(ICallbackBase* listener) override;

  // ---- The host window ----
  // Creates the host window over parent at (x, y) with the size and style, which starts its
  // browser on "about:blank", connects the event sink and keeps the two flags for the page's UI
  // handler. Answers whether the host window exists; 0 when it was created before.
  BOOL Create(HWND parent, int x, int y, int width, int height, DWORD style, BOOL haveMenu, BOOL haveScrollBar);
  // Refresh, a navigation to url with no pass-through values, then a complete refresh.
  void Navigate(const std::wstring& url);
  // A navigation with the pass-through values; TRUE when the browser accepted it.
  BOOL Navigate2(const std::wstring& url, const plat::BrowserNavigateArgs& args);
  void Stop();
  void GoBack();
  void GoForward();
  void Refresh();
  // The hosted browser (a reference for the caller); null before creation or without one.
  std::shared_ptr<plat::IHostedBrowser> GetWebBrowser();
  // The host window; null before creation.
  HWND GetWindow() const { return m_hostWindow; }
  // Copies the page title into buffer when it is shorter than count - 1 characters: TRUE; 0
  // (buffer untouched) otherwise, without a browser, document or title (the last two logged).
  BOOL GetWebTitle(wchar_t* buffer, int count);

  // ---- State for tests ----
  BOOL GetHaveMenu() const { return m_haveMenu; }
  BOOL GetHaveScrollBar() const { return m_haveScrollBar; }
  BOOL IsUIHandlerInstalled() const { return m_uiHandlerInstalled; }
  std::size_t GetListenerCount() const { return m_listeners.size(); }

 private:
  class EventSink;
  friend class EventSink;

  // The browser's events, as the sink hands them on.
  void OnBeforeNavigate2(const wchar_t* url, BOOL* cancel);
  void OnStatusTextChange(const wchar_t* text);
  void OnNavigateComplete2(const wchar_t* url);
  void OnWindowClosing(BOOL isChildWindow, BOOL* cancel);
  void OnCommandStateChange(LONG command, BOOL enable);

  // Calls notice for every listener still registered when its turn comes, over a copy.
  template <class Notice>
  void Notify(Notice&& notice) {
    CallFiledListeners<IBrowserHostListener>(m_listeners, notice);
  }
  // Gives the page its UI handler (once) and its window the script error handler.
  void InstallUIHandler(plat::IHostedBrowser& browser);
  void InstallErrorHandler(plat::IHostedBrowser& browser);
  // The hosted browser, null without a host window object or a browser.
  std::shared_ptr<plat::IHostedBrowser> QueryBrowser() const;

  FiledListenerMap m_listeners;
  // The sink the browser holds; it forgets this object when the object goes.
  std::shared_ptr<EventSink> m_sink;
  DWORD m_sinkCookie = 0;
  BOOL m_sinkConnected = 0;
  TraceContext m_trace{kGaxBrowserTraceId};
  HWND m_hostWindow = nullptr;
  // The host window object; empty until Create.
  std::optional<plat::BrowserHostWindow> m_axHost;
  BOOL m_haveMenu = 1;
  BOOL m_haveScrollBar = 1;
  BOOL m_uiHandlerInstalled = 0;
};

}  // namespace Orvic
