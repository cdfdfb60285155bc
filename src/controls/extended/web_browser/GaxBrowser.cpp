// Sections: the event sink - construction and destruction - listeners - the host window and
// navigation - the page title - browser events - the page's handlers.
#include "controls/extended/web_browser/GaxBrowser.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <iterator>

#include "controls/extended/web_browser/BrowserDocHostUIHandler.h"
#include "controls/extended/web_browser/BrowserErrorHandler.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// The event sink: the browser keeps it as long as it likes; it reaches its GaxBrowser only
// while that lives.
// ---------------------------------------------------------------------------------------

class GaxBrowser::EventSink final : public plat::IBrowserEvents {
 public:
  // The owner is a plain back pointer, never an owning one: GaxBrowser owns the sink through
  // m_sink, and the browser may hold a further reference that outlives the owner.
  explicit EventSink(GaxBrowser* owner) : m_owner(owner) {}
  // After this call every handler below finds a null owner and returns, leaving output flags such
  // as *cancel as the browser set them.
  void Forget() { m_owner = nullptr; }

  void BeforeNavigate2(plat::IHostedBrowser*, const wchar_t* url, BOOL* cancel) override {
    if (m_owner != nullptr) m_owner->OnBeforeNavigate2(url, cancel);
  }
  void StatusTextChange(const wchar_t* text) override {
    if (m_owner != nullptr) m_owner->OnStatusTextChange(text);
  }
  void NavigateComplete2(plat::IHostedBrowser*, const wchar_t* url) override {
    if (m_owner != nullptr) m_owner->OnNavigateComplete2(url);
  }
  void WindowClosing(BOOL isChildWindow, BOOL* cancel) override {
    if (m_owner != nullptr) m_owner->OnWindowClosing(isChildWindow, cancel);
  }
  void CommandStateChange(LONG command, BOOL enable) override {
    if (m_owner != nullptr) m_owner->OnCommandStateChange(command, enable);
  }

 private:
  GaxBrowser* m_owner = nullptr;
};

// ---------------------------------------------------------------------------------------
// Construction and destruction
// ---------------------------------------------------------------------------------------

GaxBrowser::GaxBrowser() : m_sink(std::allocate_shared<EventSink>(ModuleStdAllocator<EventSink>(), this)) {}

GaxBrowser::~GaxBrowser() {
  // This comes first so that an event raised while the sink is disconnected or the window is
  // destroyed can't reach a partly destroyed object.
  m_sink->Forget();
  try {
    // The cookie means something only after Advise succeeded, so m_sinkConnected guards it. The
    // browser has to be asked for here, while m_axHost still exists.
    if (m_sinkConnected) {
      if (std::shared_ptr<plat::IHostedBrowser> browser = QueryBrowser()) browser->Unadvise(m_sinkCookie);
    }
  } catch (...) {
    // The browser failed to let go of the sink; the sink no longer reaches this object.
  }
  m_sinkConnected = 0;
  m_axHost.reset();
  // The handle is tested again because the window may already be gone, for instance destroyed
  // together with its parent window.
  if (m_hostWindow != nullptr && plat::IsWindow(m_hostWindow)) plat::DestroyWindow(m_hostWindow);
  m_hostWindow = nullptr;
  m_listeners.clear();
}

// ---------------------------------------------------------------------------------------
// Listeners
// ---------------------------------------------------------------------------------------

void GaxBrowser::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (listener == nullptr) return;
  // emplace keeps an entry that already exists, so the old one is erased first. A listener filed
  // with cookie 5 and then with 7 ends up once in the map, with 7.
  m_listeners.erase(listener);
  m_listeners.emplace(listener, cookie);
}

int GaxBrowser::RemoveListener(ICallbackBase* listener) { return static_cast<int>(m_listeners.erase(listener)); }

// ---------------------------------------------------------------------------------------
// The host window and navigation
// ---------------------------------------------------------------------------------------

std::shared_ptr<plat::IHostedBrowser> GaxBrowser::QueryBrowser() const {
  return m_axHost ? m_axHost->QueryBrowser() : nullptr;
}

BOOL GaxBrowser::Create(HWND parent, int x, int y, int width, int height, DWORD style, BOOL haveMenu,
                        BOOL haveScrollBar) {
  // The host object, not the window handle, marks that Create has run. It stays in place when
  // window creation fails, so a second call answers 0 and doesn't try again.
  if (m_axHost) return 0;
  m_axHost.emplace();
  // Far edges of an extreme rectangle stop at the end of the coordinate range.
  const auto farEdge = [](int origin, int extent) {
    // The sum is made in 64 bits because an int sum could overflow. With origin 2147483600 and
    // extent 100 it is 2147483700, which is cut to 2147483647.
    return static_cast<LONG>(std::clamp<std::int64_t>(std::int64_t{origin} + extent, INT32_MIN, INT32_MAX));
  };
  const RECT rect{x, y, farEdge(x, width), farEdge(y, height)};
  m_hostWindow = m_axHost->Create(parent, rect, style, kStartPage);
  try {
    std::shared_ptr<plat::IHostedBrowser> browser = QueryBrowser();
    // A window without a browser still counts as created. The sink, the start navigation and the
    // two flags are then skipped.
    if (!browser) return plat::IsWindow(m_hostWindow) ? TRUE : FALSE;
    DWORD cookie = 0;
    // A refused connection isn't fatal: the page still loads, but no browser events arrive and the
    // destructor has nothing to disconnect.
    if (browser->Advise(m_sink, cookie) == plat::S_OK) {
      m_sinkCookie = cookie;
      m_sinkConnected = 1;
    }
    Navigate(kStartPage);
    m_haveMenu = haveMenu;
    m_haveScrollBar = haveScrollBar;
  } catch (...) {
    return 0;
  }
  return plat::IsWindow(m_hostWindow) ? TRUE : FALSE;
}

void GaxBrowser::Navigate(const std::wstring& url) {
  // The three calls share one try block, so an exception in an earlier one skips the later ones.
  // Their results are dropped; a caller that needs to know the outcome uses Navigate2.
  try {
    std::shared_ptr<plat::IHostedBrowser> browser = QueryBrowser();
    if (!browser) return;
    browser->Refresh();
    browser->Navigate2(url, plat::BrowserNavigateArgs{});
    browser->Refresh2(plat::REFRESH_COMPLETELY);
  } catch (...) {
  }
}

BOOL GaxBrowser::Navigate2(const std::wstring& url, const plat::BrowserNavigateArgs& args) {
  try {
    std::shared_ptr<plat::IHostedBrowser> browser = QueryBrowser();
    return browser && browser->Navigate2(url, args) == plat::S_OK ? TRUE : FALSE;
  } catch (...) {
    return 0;
  }
}

namespace {

// Runs one browser operation on the host's browser; a platform error ends it.
template <class Operation>
void OnHostedBrowser(const std::shared_ptr<plat::IHostedBrowser>& browser, Operation operation) {
  // The caller's temporary shared_ptr lives until its whole statement ends, so the browser stays
  // alive during the operation even if the host lets go of it meanwhile.
  if (!browser) return;
  try {
    operation(*browser);
  } catch (...) {
  }
}

}  // namespace

void GaxBrowser::Stop() {
  OnHostedBrowser(QueryBrowser(), [](plat::IHostedBrowser& browser) { browser.Stop(); });
}

void GaxBrowser::GoBack() {
  OnHostedBrowser(QueryBrowser(), [](plat::IHostedBrowser& browser) { browser.GoBack(); });
}

void GaxBrowser::GoForward() {
  OnHostedBrowser(QueryBrowser(), [](plat::IHostedBrowser& browser) { browser.GoForward(); });
}

void GaxBrowser::Refresh() {
  OnHostedBrowser(QueryBrowser(), [](plat::IHostedBrowser& browser) { browser.Refresh(); });
}

std::shared_ptr<plat::IHostedBrowser> GaxBrowser::GetWebBrowser() { return QueryBrowser(); }

// ---------------------------------------------------------------------------------------
// The page title
// ---------------------------------------------------------------------------------------

BOOL GaxBrowser::GetWebTitle(wchar_t* buffer, int count) {
  // Refusing a count of zero or less here also keeps the later cast to size_t from turning a
  // negative count into a huge one.
  if (buffer == nullptr || count <= 0) return 0;
  try {
    std::shared_ptr<plat::IHostedBrowser> browser = QueryBrowser();
    if (!browser) return 0;
    std::shared_ptr<plat::IBrowserDocument> document = browser->GetDocument();
    if (!document) {
      LogToSharedLogger(kNoDocumentText, 0);
      return 0;
    }
    std::wstring title;
    if (document->GetTitle(title) != plat::S_OK) {
      LogToSharedLogger(kNoTitleText, 0);
      return 0;
    }
    // The buffer holds count - 1 characters and the terminator; a title that fills them all
    // counts as not fitting.
    if (title.size() + 1 >= static_cast<std::size_t>(count)) return 0;
    // With count 10, a title of 8 characters is copied and its terminator goes to index 8, while
    // one of 9 characters has already been refused.
    std::copy(title.begin(), title.end(), buffer);
    buffer[title.size()] = L'\0';
    return TRUE;
  } catch (...) {
    return 0;
  }
}

// ---------------------------------------------------------------------------------------
// Browser events
// ---------------------------------------------------------------------------------------

void GaxBrowser::OnBeforeNavigate2(const wchar_t* url, BOOL* cancel) {
  if (url == nullptr || cancel == nullptr) return;
  // The copy keeps the URL text valid through the whole round of listeners, whatever the browser
  // does with its own string.
  const std::wstring target = url;
  // The comparison is exact, and *cancel is left untouched for the start page.
  if (target == kStartPage) return;
  // All listeners share this one flag, so a later listener can overwrite an earlier one's answer
  // and the last value written counts.
  int flag = 0;
  Notify([&](IBrowserHostListener& listener) { listener.OnBeforeNavigate(target.c_str(), &flag); });
  *cancel = flag != 0 ? TRUE : FALSE;
}

void GaxBrowser::OnStatusTextChange(const wchar_t* text) {
  if (text == nullptr) return;
  std::wstring lowered;
  // Lowering the text lets "SHDOCLC.DLL/" match the lower-case markers. A marker must lie wholly
  // within the first 1023 characters to be found.
  for (const wchar_t* p = text; *p != L'\0' && lowered.size() < kStatusTextChars; ++p) {
    lowered.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*p))));
  }
  const bool errorPage = std::any_of(std::begin(kErrorPageMarkers), std::end(kErrorPageMarkers),
                                     [&](const wchar_t* marker) { return lowered.find(marker) != std::wstring::npos; });
  // A text holding several markers gives one notice, but each further status text with a marker
  // gives another.
  if (errorPage) Notify([this](IBrowserHostListener& listener) { listener.OnNavigateError(this); });
}

void GaxBrowser::OnNavigateComplete2(const wchar_t* url) {
  // Both handlers go in before the start page test below, so a completed "about:blank" already
  // uses up the single UI handler installation.
  if (std::shared_ptr<plat::IHostedBrowser> browser = QueryBrowser()) {
    InstallUIHandler(*browser);
    InstallErrorHandler(*browser);
  }
  // A null URL is passed on as an empty string, so listeners are still told and never receive
  // null.
  const std::wstring done = url != nullptr ? url : L"";
  if (done == kStartPage) return;
  Notify([&](IBrowserHostListener& listener) { listener.OnNavigateComplete(done.c_str()); });
}

void GaxBrowser::OnWindowClosing(BOOL isChildWindow, BOOL* cancel) {
  // With no listener, or none that clears the flag, the answer stays 1 and the window is kept
  // open. Listeners are told even when the browser passes no cancel pointer.
  int flag = 1;
  Notify([&](IBrowserHostListener& listener) { listener.OnWindowClosing(isChildWindow != 0 ? 1 : 0, &flag); });
  if (cancel != nullptr) *cancel = flag != 0 ? TRUE : FALSE;
}

void GaxBrowser::OnCommandStateChange(LONG command, BOOL enable) {
  Notify([&](IBrowserHostListener& listener) { listener.OnCommandStateChange(command, enable); });
}

// ---------------------------------------------------------------------------------------
// The page's handlers
// ---------------------------------------------------------------------------------------

void GaxBrowser::InstallUIHandler(plat::IHostedBrowser& browser) {
  if (m_uiHandlerInstalled) return;
  m_uiHandlerInstalled = 1;  // once, even when the page takes no handler
  try {
    std::shared_ptr<plat::IBrowserDocument> document = browser.GetDocument();
    if (!document) return;
    // The scroll bar flag comes before the menu flag here, the reverse of their order in Create.
    // Both are BOOL, so the compiler wouldn't notice a swap.
    document->SetUIHandler(std::allocate_shared<BrowserDocHostUIHandler>(
        ModuleStdAllocator<BrowserDocHostUIHandler>(), m_haveScrollBar, m_haveMenu));
  } catch (...) {
  }
}

// Unlike the UI handler this has no installed flag: it is set again after each completed
// navigation, because the browser may then hold a new document.
void GaxBrowser::InstallErrorHandler(plat::IHostedBrowser& browser) {
  try {
    std::shared_ptr<plat::IBrowserDocument> document = browser.GetDocument();
    if (document) document->SetErrorHandler(BrowserErrorHandler::Instance());
  } catch (...) {
  }
}

}  // namespace Orvic
