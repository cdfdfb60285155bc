// The platform's own browser for host windows: a browser engine module beside the platform
// library ("libGaxWebView.so", built when the project is configured with its engine) shows
// real pages in host windows whose top-level window is on the X display. Without the module,
// without a display, or when the engine cannot start, no browser is hosted.
#pragma once

#include <memory>
#include <string>

#include "platform/BrowserHost.h"

namespace plat::detail {

// What the engine module's entry is asked, and what it answers.
struct BrowserEngineRequest {
  HWND hostWindow = nullptr;
  std::wstring text;
  // The browser made for the host window, or null.
  std::shared_ptr<IHostedBrowser> browser;
  // Why no browser was made (one line, no line end).
  std::wstring refusal;
};
using BrowserEngineEntry = void (*)(BrowserEngineRequest& request);

inline constexpr const char* kBrowserEngineModule = "libGaxWebView.so";
inline constexpr const char* kBrowserEngineEntry = "GaxWebViewCreateBrowser";

// The engine's browser for a host window being created, or null. A host window that gets
// none while the engine was built writes one debug line saying why.
std::shared_ptr<IHostedBrowser> CreateEngineBrowser(HWND hostWindow, const std::wstring& text);

}  // namespace plat::detail
