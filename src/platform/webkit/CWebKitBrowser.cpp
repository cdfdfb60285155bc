// The engine browser behind a host window. Events reach the connected sinks from inside the
// message loop; a sink may release the browser meanwhile, so each notice keeps the browser
// alive until it returns, and nothing a sink throws crosses back into the engine.
#include "platform/webkit/CWebKitBrowser.h"

#include <climits>
#include <cmath>
#include <utility>

#include "platform/Display.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/webkit/CWebKitDocument.h"

namespace plat::webkit {
namespace {

void DebugLine(const std::wstring& text) { OutputDebugStringW((L"Web browser: " + text + L"\n").c_str()); }

// "Name: value" lines (CR LF or LF) as pairs; lines without a name are dropped.
std::vector<std::pair<std::string, std::string>> HeaderFields(const std::wstring& headers) {
  // Splits at the first colon, so "A: 1\r\nB: x:y" gives ("A", "1") and ("B", "x:y"). A field with
  // a name but no value is kept with an empty value.
  std::vector<std::pair<std::string, std::string>> fields;
  const auto trim = [](std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    // Text made up of blanks alone has no first character to keep, and substr would throw on npos.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  };
  const std::string all = WideToUtf8(headers);
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find_first_of("\r\n", start);
    if (end == std::string::npos) end = all.size();
    const std::string line = all.substr(start, end - start);
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = trim(line.substr(0, colon));
      if (!name.empty()) fields.emplace_back(std::move(name), trim(line.substr(colon + 1)));
    }
    // Steps over one character, so CR LF leaves an empty line between the two; it has no colon and
    // is dropped.
    start = end + 1;
  }
  return fields;
}

// A page value as a dispatch argument: whole numbers that fit become integers; other numbers
// and objects become nothing.
BrowserValue ToBrowserValue(const PageValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* text = std::get_if<std::string>(&value)) return Utf8ToWide(*text);
  if (const auto* number = std::get_if<double>(&value)) {
    // The range is checked before the cast, because converting a double that does not fit is
    // undefined. 3.0 becomes 3, while 2.5, 3000000000 and NaN fall through to the empty value.
    if (std::isfinite(*number) && std::floor(*number) == *number && *number >= INT32_MIN && *number <= INT32_MAX) {
      return static_cast<std::int32_t>(*number);
    }
  }
  return std::monostate{};
}

}  // namespace

CWebKitBrowser::CWebKitBrowser(HWND hostWindow) : m_host(hostWindow) {}

std::shared_ptr<CWebKitBrowser> CWebKitBrowser::Create(HWND hostWindow, const std::wstring& text,
                                                       std::wstring* refusal) {
  // The shared pointer has to exist before the view can send notices, since their handlers call
  // shared_from_this, and before the document takes its weak reference. make_shared cannot reach
  // the private constructor.
  std::shared_ptr<CWebKitBrowser> browser(new CWebKitBrowser(hostWindow));
  std::string why;
  browser->m_view = CWebView::Create(browser.get(), &why);
  if (!browser->m_view) {
    if (refusal != nullptr) *refusal = Utf8ToWide(why);
    return nullptr;
  }
  // The browser owns the document and the document refers back weakly, so the two do not keep each
  // other alive.
  browser->m_document = std::make_shared<CWebKitDocument>(browser);
  // The result is not looked at: a browser is returned even when this first navigation is refused.
  if (!text.empty()) browser->Navigate2(text, BrowserNavigateArgs{});
  browser->FollowHostWindow();
  return browser;
}

CWebKitBrowser::~CWebKitBrowser() = default;

// ---------------------------------------------------------------------------------------
// Browser calls
// ---------------------------------------------------------------------------------------
HRESULT CWebKitBrowser::Navigate2(const std::wstring& url, const BrowserNavigateArgs& args) {
  // Post data that is present but empty counts as none, and the navigation goes ahead.
  if (args.postData && !args.postData->empty()) {
    DebugLine(L"a navigation with post data is refused: the engine cannot send them");
    return E_NOTIMPL;
  }
  m_view->Load(WideToUtf8(url), args.headers ? HeaderFields(*args.headers)
                                             : std::vector<std::pair<std::string, std::string>>{});
  // Stays set until the load commits, fails, is cancelled by a sink or is stopped; Reload does
  // nothing meanwhile.
  m_navigating = true;
  if (m_closed) {
    m_closed = false;  // a page that closed its window shows again on a new navigation
    FollowHostWindow();
  }
  return S_OK;
}

HRESULT CWebKitBrowser::Stop() {
  m_view->Stop();
  // The view does not report a cancelled load as a failure, so no later notice would clear the
  // flag for this stop.
  m_navigating = false;
  return S_OK;
}

HRESULT CWebKitBrowser::GoBack() { return m_view->GoBack() ? S_OK : E_FAIL; }

HRESULT CWebKitBrowser::GoForward() { return m_view->GoForward() ? S_OK : E_FAIL; }

// Answers S_OK even when the reload is skipped, so callers cannot tell the two apart.
HRESULT CWebKitBrowser::Reload(bool bypassCache) {
  // A reload now would stop the page being fetched and show the old one again.
  if (!m_navigating) m_view->Reload(bypassCache);
  return S_OK;
}

HRESULT CWebKitBrowser::Refresh() { return Reload(false); }

HRESULT CWebKitBrowser::Refresh2(int level) { return Reload(level == REFRESH_COMPLETELY); }

std::shared_ptr<IBrowserDocument> CWebKitBrowser::GetDocument() {
  // The document exists from Create on but is held back until the first commit. Later navigations
  // and failures do not hide it again.
  return m_pageReceived ? m_document : nullptr;
}

HRESULT CWebKitBrowser::Advise(std::shared_ptr<IBrowserEvents> sink, DWORD& cookie) {
  if (!sink) return E_POINTER;
  // Erasing a sink leaves the counter alone, so the cookie of a disconnected sink does not match
  // the next one connected. The map is ordered by cookie, which makes sinks hear notices in the
  // order they connected.
  cookie = m_nextCookie++;
  m_sinks[cookie] = std::move(sink);
  return S_OK;
}

HRESULT CWebKitBrowser::Unadvise(DWORD cookie) {
  return m_sinks.erase(cookie) != 0 ? S_OK : CONNECT_E_NOCONNECTION;
}

HRESULT CWebKitBrowser::Title(std::wstring& title) const {
  // A page's title is text even before its title element arrives, or when it has none.
  title = Utf8ToWide(m_view->Title().value_or(std::string()));
  return S_OK;
}

// The handler is asked for its flags once, here; a later change of them has no effect until it is
// set again. A null handler, a result other than S_OK or an exception brings the scroll bars back.
void CWebKitBrowser::SetUIHandler(std::shared_ptr<IBrowserUIHandler> handler) {
  m_uiHandler = std::move(handler);
  bool noScrollBars = false;
  if (m_uiHandler) {
    DOCHOSTUIINFO info;
    try {
      if (m_uiHandler->GetHostInfo(info) == S_OK) noScrollBars = (info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO) != 0;
    } catch (...) {
      noScrollBars = false;
    }
  }
  m_view->HideScrollBars(noScrollBars);
}

void CWebKitBrowser::SetErrorHandler(std::shared_ptr<IBrowserDispatch> handler) { m_errorHandler = std::move(handler); }

// ---------------------------------------------------------------------------------------
// Following the host window
// ---------------------------------------------------------------------------------------
void CWebKitBrowser::FollowHostWindow() {
  ViewPlace place;
  const HWND top = IsWindow(m_host) ? GetAncestor(m_host, GA_ROOT) : nullptr;
  POINT origin{};
  RECT area{};
  // The order matters: the native origin needs the top-level window found above, and the rectangle
  // is read last. If a check fails, place keeps its defaults and the view is hidden.
  if (!m_closed && top != nullptr && IsWindowVisible(m_host) && display::NativeWindowOrigin(top, &origin) &&
      GetWindowRect(m_host, &area)) {
    place.parent = display::NativeWindowOf(top);
    // Screen coordinates become relative to the top-level X window: with its origin at (100,50), a
    // host at {110,80,410,280} is placed at (10,30), sized 300 by 200.
    place.x = area.left - origin.x;
    place.y = area.top - origin.y;
    place.width = area.right - area.left;
    place.height = area.bottom - area.top;
    place.visible = true;
  }
  m_view->Place(place);
}

void CWebKitBrowser::LeaveNativeWindow(std::uint64_t nativeWindow) { m_view->LeaveParent(nativeWindow); }

// ---------------------------------------------------------------------------------------
// Engine notices
// ---------------------------------------------------------------------------------------
std::vector<std::shared_ptr<IBrowserEvents>> CWebKitBrowser::Sinks() const {
  std::vector<std::shared_ptr<IBrowserEvents>> sinks;
  for (const auto& entry : m_sinks) sinks.push_back(entry.second);
  return sinks;
}

bool CWebKitBrowser::OnNavigationStarting(const std::string& url) {
  const std::shared_ptr<CWebKitBrowser> keep = shared_from_this();
  const std::wstring text = Utf8ToWide(url);
  BOOL cancel = FALSE;
  try {
    // The sinks share one cancel flag, so a later sink sees, and may overturn, what an earlier one
    // chose. The value left at the end decides.
    for (const auto& sink : Sinks()) sink->BeforeNavigate2(this, text.c_str(), &cancel);
  } catch (...) {
    // A sink's failure ends the notice; the navigation goes on as decided so far.
  }
  // A refused navigation brings neither a commit nor a failure notice, so its end is recorded
  // here.
  if (cancel != FALSE) m_navigating = false;
  return cancel == FALSE;
}

void CWebKitBrowser::NotifyFailure(const std::string& url) {
  const std::shared_ptr<CWebKitBrowser> keep = shared_from_this();
  // Cleared before the sinks run: one of them may start a new navigation from the notice, and
  // clearing afterwards would wipe the flag that Navigate2 had just set.
  m_navigating = false;
  const std::wstring status = kErrorPageStatus + Utf8ToWide(url);
  try {
    for (const auto& sink : Sinks()) sink->StatusTextChange(status.c_str());
  } catch (...) {
  }
}

void CWebKitBrowser::OnLoadFailed(const std::string& url) { NotifyFailure(url); }

void CWebKitBrowser::OnLoadCommitted(const std::string& url) {
  const std::shared_ptr<CWebKitBrowser> keep = shared_from_this();
  m_navigating = false;
  // Set before the sinks are called, so that GetDocument already answers inside NavigateComplete2.
  m_pageReceived = true;
  const std::wstring text = Utf8ToWide(url);
  try {
    for (const auto& sink : Sinks()) sink->NavigateComplete2(this, text.c_str());
  } catch (...) {
  }
}

void CWebKitBrowser::OnCloseRequested() {
  const std::shared_ptr<CWebKitBrowser> keep = shared_from_this();
  BOOL cancel = FALSE;
  try {
    for (const auto& sink : Sinks()) sink->WindowClosing(FALSE, &cancel);
  } catch (...) {
    cancel = TRUE;  // nobody agreed to the closing
  }
  if (cancel != FALSE) return;
  // The page's window closes: the view stops and hides until the next navigation.
  m_closed = true;
  m_view->Stop();
  m_navigating = false;
  FollowHostWindow();
}

void CWebKitBrowser::OnHistoryChanged(bool canGoBack, bool canGoForward) {
  const std::shared_ptr<CWebKitBrowser> keep = shared_from_this();
  try {
    // A sink that throws ends the loop, so sinks after it miss this change.
    for (const auto& sink : Sinks()) {
      sink->CommandStateChange(CSC_NAVIGATEBACK, canGoBack ? TRUE : FALSE);
      sink->CommandStateChange(CSC_NAVIGATEFORWARD, canGoForward ? TRUE : FALSE);
    }
  } catch (...) {
  }
}

bool CWebKitBrowser::OnContextMenu(int screenX, int screenY) {
  // The local copy keeps the handler alive if it is replaced during its own call. No member is
  // touched after that call.
  const std::shared_ptr<IBrowserUIHandler> handler = m_uiHandler;
  if (!handler) return true;
  try {
    // True lets the engine show its own menu. S_OK means the handler dealt with the click, so the
    // engine's menu is suppressed; an exception suppresses it too.
    return handler->ShowContextMenu(0, POINT{screenX, screenY}, nullptr, nullptr) != S_OK;
  } catch (...) {
    return false;
  }
}

void CWebKitBrowser::OnExternalCall(const std::string& name, const std::vector<PageValue>& args) {
  const std::shared_ptr<CWebKitBrowser> keep = shared_from_this();
  const std::shared_ptr<IBrowserUIHandler> handler = m_uiHandler;
  if (!handler) return;  // no host object: the page's external object answers nothing
  try {
    std::shared_ptr<IBrowserDispatch> external;
    if (handler->GetExternal(external) != S_OK || !external) return;
    std::vector<DISPID> ids;
    // The member is called by number, so its name is resolved first; an unknown name is dropped
    // silently, as the page expects no answer.
    if (external->GetIDsOfNames({Utf8ToWide(name)}, ids) != S_OK || ids.size() != 1 || ids[0] == DISPID_UNKNOWN) {
      return;
    }
    std::vector<BrowserValue> values;
    values.reserve(args.size());
    // Arguments keep their order and count: one that cannot be converted becomes an empty value
    // and does not shift those after it.
    for (const PageValue& arg : args) values.push_back(ToBrowserValue(arg));
    BrowserValue result;
    // The result is discarded, because the page's script only posts a message and has already
    // returned.
    external->Invoke(ids[0], values, &result);
  } catch (...) {
  }
}

void CWebKitBrowser::OnScriptError(const std::string& message, const std::string& url, int line) {
  const std::shared_ptr<CWebKitBrowser> keep = shared_from_this();
  const std::shared_ptr<IBrowserDispatch> handler = m_errorHandler;
  if (!handler) return;
  try {
    BrowserValue handled;
    // The answer is not used: the page script has already marked the error as handled before this
    // notice arrives.
    handler->Invoke(DISPID_VALUE, {Utf8ToWide(message), Utf8ToWide(url), static_cast<std::int32_t>(line)}, &handled);
  } catch (...) {
  }
}

void CWebKitBrowser::OnPageProcessEnded(const std::string& why) {
  DebugLine(L"the page's process ended (" + Utf8ToWide(why) + L"); the next navigation starts a new one");
  // There is no failing URL to name, so the status text ends right after its '#'. Going through
  // NotifyFailure also ends a navigation under way, which lets Reload work again.
  NotifyFailure(std::string());
}

}  // namespace plat::webkit
