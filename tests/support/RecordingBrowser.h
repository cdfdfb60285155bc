// A scriptable browser for the browser host seam: it records every call it receives in order,
// answers what the test sets, throws where the test asks (a platform error), keeps the event
// sinks connected to it and fires the browser's events at them. Its document records the
// handlers the page was given. ScopedBrowserProviders installs it (and a recording favourites
// object) for the host windows and favourites lookups made while it lives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/BrowserHost.h"

namespace OrvicTest {

// Thrown by the doubles where a test asks for a platform error.
struct BrowserPlatformError : std::runtime_error {
  BrowserPlatformError() : std::runtime_error("browser platform error") {}
};

class RecordingBrowserDocument final : public plat::IBrowserDocument {
 public:
  HRESULT GetTitle(std::wstring& out) override {
    if (throws) throw BrowserPlatformError();
    if (!title) return static_cast<HRESULT>(0x80004005u);
    out = *title;
    return plat::S_OK;
  }
  HRESULT SetUIHandler(std::shared_ptr<plat::IBrowserUIHandler> handler) override {
    ++uiHandlerSets;
    if (!takesUIHandler) return plat::E_NOINTERFACE;
    uiHandler = std::move(handler);
    return plat::S_OK;
  }
  HRESULT SetErrorHandler(std::shared_ptr<plat::IBrowserDispatch> handler) override {
    ++errorHandlerSets;
    errorHandler = std::move(handler);
    return plat::S_OK;
  }

  std::optional<std::wstring> title;
  bool throws = false;
  bool takesUIHandler = true;
  int uiHandlerSets = 0;
  int errorHandlerSets = 0;
  std::shared_ptr<plat::IBrowserUIHandler> uiHandler;
  std::shared_ptr<plat::IBrowserDispatch> errorHandler;
};

class RecordingBrowser final : public plat::IHostedBrowser {
 public:
  RecordingBrowser() : document(std::make_shared<RecordingBrowserDocument>()) {}

  HRESULT Navigate2(const std::wstring& url, const plat::BrowserNavigateArgs& args) override {
    Record(L"Navigate2 " + url);
    navigations.push_back({url, args});
    return navigateAnswer;
  }
  HRESULT Stop() override { return Record(L"Stop"); }
  HRESULT GoBack() override { return Record(L"GoBack"); }
  HRESULT GoForward() override { return Record(L"GoForward"); }
  HRESULT Refresh() override { return Record(L"Refresh"); }
  HRESULT Refresh2(int level) override { return Record(L"Refresh2 " + std::to_wstring(level)); }
  std::shared_ptr<plat::IBrowserDocument> GetDocument() override {
    Record(L"GetDocument");
    return document;
  }
  HRESULT Advise(std::shared_ptr<plat::IBrowserEvents> sink, DWORD& cookie) override {
    Record(L"Advise");
    cookie = m_nextCookie++;
    sinks[cookie] = std::move(sink);
    return plat::S_OK;
  }
  HRESULT Unadvise(DWORD cookie) override {
    Record(L"Unadvise");
    return sinks.erase(cookie) != 0 ? plat::S_OK : static_cast<HRESULT>(0x80040200u);
  }

  // ---- Events, fired at every connected sink (or at a sink kept by the test) ----
  // Answers the cancel value the sinks left (preset to cancelIn).
  BOOL FireBeforeNavigate(const wchar_t* url, BOOL cancelIn = FALSE, plat::IHostedBrowser* origin = nullptr) {
    BOOL cancel = cancelIn;
    for (auto& sink : Sinks()) sink->BeforeNavigate2(origin != nullptr ? origin : this, url, &cancel);
    return cancel;
  }
  void FireStatusText(const wchar_t* text) {
    for (auto& sink : Sinks()) sink->StatusTextChange(text);
  }
  void FireNavigateComplete(const wchar_t* url, plat::IHostedBrowser* origin = nullptr) {
    for (auto& sink : Sinks()) sink->NavigateComplete2(origin != nullptr ? origin : this, url);
  }
  BOOL FireWindowClosing(BOOL isChildWindow, BOOL cancelIn = FALSE) {
    BOOL cancel = cancelIn;
    for (auto& sink : Sinks()) sink->WindowClosing(isChildWindow, &cancel);
    return cancel;
  }
  void FireCommandStateChange(LONG command, BOOL enable) {
    for (auto& sink : Sinks()) sink->CommandStateChange(command, enable);
  }

  // Calls in order ("Navigate2 <url>", "Refresh2 <level>", "Advise", ...).
  std::vector<std::wstring> calls;
  struct Navigation {
    std::wstring url;
    plat::BrowserNavigateArgs args;
  };
  std::vector<Navigation> navigations;
  HRESULT navigateAnswer = plat::S_OK;
  // Names of calls ("Stop", "Navigate2", "GetDocument" ...) that throw a platform error.
  std::set<std::wstring> throwing;
  // Called with each call's record before the call answers.
  std::function<void(const std::wstring& call)> onCall;
  std::shared_ptr<RecordingBrowserDocument> document;
  std::map<DWORD, std::shared_ptr<plat::IBrowserEvents>> sinks;

 private:
  HRESULT Record(const std::wstring& call) {
    calls.push_back(call);
    if (onCall) onCall(call);
    if (throwing.count(call.substr(0, call.find(L' '))) != 0) throw BrowserPlatformError();
    return plat::S_OK;
  }
  // A copy: a sink may disconnect while it is called.
  std::vector<std::shared_ptr<plat::IBrowserEvents>> Sinks() const {
    std::vector<std::shared_ptr<plat::IBrowserEvents>> copy;
    for (const auto& entry : sinks) copy.push_back(entry.second);
    return copy;
  }

  DWORD m_nextCookie = 1;
};

class RecordingFavorites final : public plat::IBrowserFavorites {
 public:
  HRESULT AddFavorite(const std::wstring& url, const std::wstring& title) override {
    added.emplace_back(url, title);
    return plat::S_OK;
  }
  std::vector<std::pair<std::wstring, std::wstring>> added;
};

// Installs the providers for its lifetime: every host window created meanwhile hosts the
// browser `browser` (unless hostsBrowser is cleared), and the favourites lookup answers
// `favorites` (unless favoritesAvailable is cleared). The previous providers come back at the end.
class ScopedBrowserProviders {
 public:
  ScopedBrowserProviders() {
    m_previousBrowser = plat::SetHostedBrowserProviderForTest(
        [this](HWND hostWindow, const std::wstring& text) -> std::shared_ptr<plat::IHostedBrowser> {
          hostWindows.emplace_back(hostWindow, text);
          return hostsBrowser ? browser : nullptr;
        });
    m_previousFavorites = plat::SetBrowserFavoritesProviderForTest([this]() -> std::shared_ptr<plat::IBrowserFavorites> {
      ++favoritesCreated;
      return favoritesAvailable ? favorites : nullptr;
    });
  }
  ~ScopedBrowserProviders() {
    plat::SetHostedBrowserProviderForTest(std::move(m_previousBrowser));
    plat::SetBrowserFavoritesProviderForTest(std::move(m_previousFavorites));
  }
  ScopedBrowserProviders(const ScopedBrowserProviders&) = delete;
  ScopedBrowserProviders& operator=(const ScopedBrowserProviders&) = delete;

  std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
  std::shared_ptr<RecordingFavorites> favorites = std::make_shared<RecordingFavorites>();
  bool hostsBrowser = true;
  bool favoritesAvailable = true;
  // The host windows created, with their window text.
  std::vector<std::pair<HWND, std::wstring>> hostWindows;
  int favoritesCreated = 0;

 private:
  plat::HostedBrowserProvider m_previousBrowser;
  plat::BrowserFavoritesProvider m_previousFavorites;
};

}  // namespace OrvicTest
