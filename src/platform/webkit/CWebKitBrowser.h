// The platform browser a host window hosts when it is shown on the display: the seam's
// browser calls and its five events over one engine view, which follows the host window's
// place, size and visibility inside the X window of its top-level window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/BrowserHost.h"
#include "platform/webkit/WebView.h"

namespace plat::webkit {

// Result codes the engine's browser answers beside the seam's.
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u);
// Commands of the command-state notice: going forward, going back.
inline constexpr LONG CSC_NAVIGATEFORWARD = 1;
inline constexpr LONG CSC_NAVIGATEBACK = 2;
// Member number under which a page window's error handler is called.
inline constexpr DISPID DISPID_VALUE = 0;
// The status text that tells of a page that failed to load: it names the error-page module,
// which is how listeners recognise a failure; the failing URL follows it.
inline constexpr const wchar_t* kErrorPageStatus = L"res://shdoclc.dll/navcancl.htm#";

class CWebKitDocument;

class CWebKitBrowser final : public IHostedBrowser,
                             public IWebViewClient,
                             public std::enable_shared_from_this<CWebKitBrowser> {
 public:
  // A browser for the host window on the started engine, loading text when it names a
  // page; null with a one-line refusal.
  static std::shared_ptr<CWebKitBrowser> Create(HWND hostWindow, const std::wstring& text, std::wstring* refusal);
  ~CWebKitBrowser() override;

  // ---- IHostedBrowser ----
  // Loads url; post data cannot be sent by the engine: a navigation with post data is refused
  // (E_NOTIMPL, one debug line). Headers go with HTTP requests; flags and target frame are not used.
  HRESULT Navigate2(const std::wstring& url, const BrowserNavigateArgs& args) override;
  HRESULT Stop() override;
  // E_FAIL when there is no page to go to.
  HRESULT GoBack() override;
  HRESULT GoForward() override;
  // A reload while a navigation is under way leaves that navigation running.
  HRESULT Refresh() override;
  HRESULT Refresh2(int level) override;
  // Null until the first page was received.
  std::shared_ptr<IBrowserDocument> GetDocument() override;
  HRESULT Advise(std::shared_ptr<IBrowserEvents> sink, DWORD& cookie) override;
  HRESULT Unadvise(DWORD cookie) override;

  // ---- What the document reaches ----
  // The page's title; empty while the page has none.
  HRESULT Title(std::wstring& title) const;
  void SetUIHandler(std::shared_ptr<IBrowserUIHandler> handler);
  void SetErrorHandler(std::shared_ptr<IBrowserDispatch> handler);

  // Places the view where the host window is (hidden when it is hidden, closed or gone).
  void FollowHostWindow();
  // The display destroys this X window now.
  void LeaveNativeWindow(std::uint64_t nativeWindow);
  HWND HostWindow() const { return m_host; }
  CWebView& View() { return *m_view; }

 private:
  explicit CWebKitBrowser(HWND hostWindow);

  // ---- IWebViewClient ----
  bool OnNavigationStarting(const std::string& url) override;
  void OnLoadFailed(const std::string& url) override;
  void OnLoadCommitted(const std::string& url) override;
  void OnCloseRequested() override;
  void OnHistoryChanged(bool canGoBack, bool canGoForward) override;
  bool OnContextMenu(int screenX, int screenY) override;
  void OnExternalCall(const std::string& name, const std::vector<PageValue>& args) override;
  void OnScriptError(const std::string& message, const std::string& url, int line) override;
  void OnPageProcessEnded(const std::string& why) override;

  // A copy: a sink may disconnect while it is called.
  std::vector<std::shared_ptr<IBrowserEvents>> Sinks() const;
  void NotifyFailure(const std::string& url);
  HRESULT Reload(bool bypassCache);

  HWND m_host = nullptr;
  std::unique_ptr<CWebView> m_view;
  std::map<DWORD, std::shared_ptr<IBrowserEvents>> m_sinks;
  DWORD m_nextCookie = 1;
  std::shared_ptr<CWebKitDocument> m_document;
  bool m_pageReceived = false;
  bool m_navigating = false;  // a navigation was asked for and has not ended
  bool m_closed = false;      // the page closed its window
  std::shared_ptr<IBrowserUIHandler> m_uiHandler;
  std::shared_ptr<IBrowserDispatch> m_errorHandler;
};

}  // namespace plat::webkit
