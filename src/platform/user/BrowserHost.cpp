// The browser host window class and the browser and favourites lookups. A host window asks
// the installed provider for its browser while it is created and keeps it until the window
// goes; without a provider the platform's own engine is asked (BrowserEngine.h), which hosts
// none when it was not built or cannot show pages.
#include "platform/BrowserHost.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/User.h"
#include "platform/user/BrowserEngine.h"

namespace plat {
namespace {

struct BrowserHostState {
  HostedBrowserProvider browserProvider;
  BrowserFavoritesProvider favoritesProvider;
  // The browser of each host window that has one, dropped with the window.
  std::map<HWND, std::shared_ptr<IHostedBrowser>> browsers;
};

BrowserHostState& BrowserHosting() {
  static auto* state = new BrowserHostState;  // never destroyed: windows may outlive statics
  return *state;
}

// Drops the browsers of windows the window layer forgot without destroying them.
void ForgetDeadWindows(BrowserHostState& state) {
  for (auto it = state.browsers.begin(); it != state.browsers.end();) {
    it = IsWindow(it->first) ? std::next(it) : state.browsers.erase(it);
  }
}

LRESULT BrowserHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  BrowserHostState& state = BrowserHosting();
  if (msg == WM_CREATE) {
    ForgetDeadWindows(state);
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    const std::wstring text = create != nullptr && create->lpszName != nullptr ? create->lpszName : L"";
    std::shared_ptr<IHostedBrowser> browser;
    try {
      browser = state.browserProvider ? state.browserProvider(hwnd, text) : detail::CreateEngineBrowser(hwnd, text);
    } catch (...) {
      browser.reset();  // a provider that fails hosts nothing; the window still exists
    }
    if (browser) state.browsers[hwnd] = std::move(browser);
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    // Moved out first: the browser's destructor may call back into the window layer.
    std::shared_ptr<IHostedBrowser> leaving;
    if (auto it = state.browsers.find(hwnd); it != state.browsers.end()) {
      leaving = std::move(it->second);
      state.browsers.erase(it);
    }
    leaving.reset();
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

std::shared_ptr<IBrowserFavorites> CreateBrowserFavorites() {
  const BrowserFavoritesProvider& provider = BrowserHosting().favoritesProvider;
  return provider ? provider() : nullptr;
}

BOOL RegisterBrowserHostClass() {
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, kBrowserHostClassName, &existing)) return TRUE;
  WNDCLASSW wc;
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = &BrowserHostProc;
  wc.lpszClassName = kBrowserHostClassName;
  return RegisterClassW(&wc) != 0 ? TRUE : FALSE;
}

BrowserHostWindow::BrowserHostWindow() { RegisterBrowserHostClass(); }

HWND BrowserHostWindow::Create(HWND parent, const RECT& rect, DWORD style, const wchar_t* text) {
  if (IsWindow(m_hwnd)) return nullptr;
  // A class forgotten since construction (the window system was reset) is registered again.
  RegisterBrowserHostClass();
  const auto extent = [](LONG from, LONG to) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{to} - from, 0, INT32_MAX));
  };
  m_hwnd = CreateWindowExW(0, kBrowserHostClassName, text != nullptr ? text : L"", style, rect.left, rect.top,
                           extent(rect.left, rect.right), extent(rect.top, rect.bottom), parent, nullptr, nullptr,
                           nullptr);
  return m_hwnd;
}

std::shared_ptr<IHostedBrowser> BrowserHostWindow::QueryBrowser() const { return QueryHostedBrowser(m_hwnd); }

std::shared_ptr<IHostedBrowser> QueryHostedBrowser(HWND hostWindow) {
  if (hostWindow == nullptr || !IsWindow(hostWindow)) return nullptr;
  BrowserHostState& state = BrowserHosting();
  auto it = state.browsers.find(hostWindow);
  return it != state.browsers.end() ? it->second : nullptr;
}

HostedBrowserProvider SetHostedBrowserProviderForTest(HostedBrowserProvider provider) {
  return std::exchange(BrowserHosting().browserProvider, std::move(provider));
}

BrowserFavoritesProvider SetBrowserFavoritesProviderForTest(BrowserFavoritesProvider provider) {
  return std::exchange(BrowserHosting().favoritesProvider, std::move(provider));
}

}  // namespace plat
