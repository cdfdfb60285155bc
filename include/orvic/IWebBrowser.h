// The web browser control (components 1025, with a window of its own, and 1079, windowless): a
// browser host window placed over the control, navigated to the control's "URL", and four
// script events ("OnWBBeforeNavigate", "OnWBNavigateComplete", "OnWBNavigateFail",
// "OnWBWindowClosing") in which scripts and hooks may cancel a navigation or let a page close
// its window. Where no browser engine can be hosted the host window stays empty: navigation
// answers 0 and no event fires.
#pragma once

#include <cstdint>
#include <memory>

#include "orvic/IControl.h"

namespace plat {
class IHostedBrowser;
struct BrowserNavigateArgs;
}  // namespace plat

constexpr std::uint32_t kWebBrowserCtrlId = 1025;
constexpr std::uint32_t kWinlessWebBrowserCtrlId = 1079;

// The events (key 4 of the event's set) and the values their sets carry.
constexpr std::uint32_t kEventKeyWebBeforeNavigate = 0x300A00;    // "OnWBBeforeNavigate", "ois>bs"
constexpr std::uint32_t kEventKeyWebNavigateFail = 0x300A03;      // "OnWBNavigateFail", "oi"
constexpr std::uint32_t kEventKeyWebNavigateComplete = 0x300A04;  // "OnWBNavigateComplete", "ois"
constexpr std::uint32_t kEventKeyWebWindowClosing = 0x300A05;     // "OnWBWindowClosing", "oib>b"
// string: the URL of a navigation; a hook's text here becomes the control's URL.
constexpr std::uint32_t kWebEventKeyURL = 0x300A01;
// int: a hook's answer to a navigation or a closing (non-zero cancels); read after the script.
constexpr std::uint32_t kWebEventKeyCancel = 0x300A02;
// int: 1 when the window that closes is a child window.
constexpr std::uint32_t kWebEventKeyChildWindow = 0x300A06;

struct IWebBrowser : IControl {
  // 65. Stops the page's loading; nothing without a browser.
  virtual void Stop() = 0;
  // 66. Goes back in the page history; nothing without a browser.
  virtual void GoBack() = 0;
  // 67. Goes forward in the page history; nothing without a browser.
  virtual void GoForward() = 0;
  // 68. Reloads the page; nothing without a browser.
  virtual void Refresh() = 0;
  // 69. Copies the page title into buffer when it is shorter than count - 1 characters; 0
  //     (buffer untouched) otherwise, and without a browser, document or title.
  virtual BOOL GetWebTitle(wchar_t* buffer, int count) = 0;
  // 70. Makes url the control's URL and navigates to it with the pass-through values (null:
  //     none given); TRUE when the browser accepted it, 0 for a null url, before the host
  //     window exists (nothing is stored then) or without a browser.
  virtual BOOL Navigate(const wchar_t* url, const plat::BrowserNavigateArgs* args) = 0;
  // 71. The hosted browser, a reference the caller keeps or drops; null before the host window
  //     exists or without a browser.
  virtual std::shared_ptr<plat::IHostedBrowser> GetWebBrowser() = 0;
  // 72. The browser host window (owned by the control); null before it exists.
  virtual HWND GetBrowserWindow() = 0;
  // 73. The control's current URL text (owned by the control, valid until the URL changes);
  //     empty, never null, while none was given.
  virtual const wchar_t* GetURL() = 0;

 protected:
  ~IWebBrowser() = default;
};
