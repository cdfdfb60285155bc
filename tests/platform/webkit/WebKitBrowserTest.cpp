// The platform browser on the packaged engine, through the browser host seam only: host
// windows on a private Xvfb host a real browser whose calls, events, handlers and flags act on
// real pages; without a display a host window hosts none and says why in one line. The
// display cases skip with a message when Xvfb is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DebugCapture.h"
#include "HeadlessDriver.h"
#include "RealTimePump.h"
#include "KernelTestFolder.h"
#include "UserTestWindows.h"
#include "XServerProbe.h"
#include "platform/BrowserHost.h"
#include "platform/Display.h"
#include "platform/Gdi.h"
#include "platform/webkit/CWebKitBrowser.h"

// The engine and its toolkit keep process-long caches (fonts, the script engine's, the session
// bus) that they never free: the leak check at exit looks past those libraries only.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libjavascriptcoregtk-4.1.so\n"
         "leak:libwebkit2gtk-4.1.so\n"
         "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgio-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n";
}
// UBSAN_OPTIONS adds to these.
extern "C" const char* __ubsan_default_options() {
  return "suppressions=" ORVIC_SOURCE_DIR "/tests/platform/webkit/EngineUbsan.supp";
}

namespace OrvicTest {
namespace {

using namespace plat;

constexpr int kWaitMs = kRealEventWaitMs;
constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
constexpr std::uint32_t kParentBlue = 0xFF2080C0;  // premultiplied BGRA of the top-level window
constexpr std::uint32_t kHostRed = 0xFFE01010;     // of the host window
constexpr HRESULT kUnknownCookie = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
constexpr LONG kCommandForward = 1;
constexpr LONG kCommandBack = 2;

// ---------------------------------------------------------------------------------------
// The X server: one for the whole program (the engine starts once per process, on one display)
// ---------------------------------------------------------------------------------------
struct SharedServer {
  XServerProbe probe;
  bool started = false;
  std::string reason;
};

SharedServer*& ServerSlot() {
  static SharedServer* server = nullptr;
  return server;
}

SharedServer& Server() {
  SharedServer*& server = ServerSlot();
  if (server == nullptr) {
    server = new SharedServer;
    server->started = server->probe.Start({}, &server->reason);
  }
  return *server;
}

class ServerEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete ServerSlot();
    ServerSlot() = nullptr;
  }
};
[[maybe_unused]] const ::testing::Environment* const kServerEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// ---------------------------------------------------------------------------------------
// Doubles of what the product hands the browser
// ---------------------------------------------------------------------------------------
std::string Narrow(const std::wstring& text) { return WideToUtf8(text); }

// Records the five events in order; answers cancel through the test's choices.
class RecordingSink final : public IBrowserEvents {
 public:
  void BeforeNavigate2(IHostedBrowser* origin, const wchar_t* url, BOOL* cancel) override {
    const std::string text = url != nullptr ? Narrow(url) : "";
    events.push_back("before " + text);
    origins.push_back(origin);
    if (cancel != nullptr && cancelWhen && cancelWhen(text)) *cancel = TRUE;
    if (onEvent) onEvent("before " + text);
  }
  void StatusTextChange(const wchar_t* text) override {
    events.push_back("status " + (text != nullptr ? Narrow(text) : std::string()));
  }
  void NavigateComplete2(IHostedBrowser*, const wchar_t* url) override {
    const std::string text = url != nullptr ? Narrow(url) : "";
    events.push_back("complete " + text);
    if (onEvent) onEvent("complete " + text);
  }
  void WindowClosing(BOOL isChild, BOOL* cancel) override {
    events.push_back("closing " + std::to_string(isChild));
    if (cancel != nullptr) *cancel = keepWindow ? TRUE : FALSE;
  }
  void CommandStateChange(LONG command, BOOL enable) override {
    events.push_back("command " + std::to_string(command) + " " + std::to_string(enable));
  }

  bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
  bool HasPrefix(const std::string& prefix) const {
    return std::any_of(events.begin(), events.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }

  std::vector<std::string> events;
  std::vector<IHostedBrowser*> origins;
  std::function<bool(const std::string& url)> cancelWhen;
  std::function<void(const std::string& event)> onEvent;
  bool keepWindow = true;
};

// A dispatch object that knows some names and records its calls as "name arg|arg|...".
class RecordingDispatch final : public IBrowserDispatch {
 public:
  explicit RecordingDispatch(std::vector<std::wstring> known = {}) : m_known(std::move(known)) {}

  HRESULT GetTypeInfoCount(UINT& count) override {
    count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, void** info) override {
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(const std::vector<std::wstring>& names, std::vector<DISPID>& ids) override {
    HRESULT result = S_OK;
    ids.clear();
    for (const std::wstring& name : names) {
      asked.push_back(Narrow(name));
      const auto found = std::find(m_known.begin(), m_known.end(), name);
      ids.push_back(found != m_known.end() ? static_cast<DISPID>(found - m_known.begin() + 1) : DISPID_UNKNOWN);
      if (found == m_known.end()) result = DISP_E_UNKNOWNNAME;
    }
    return result;
  }
  HRESULT Invoke(DISPID id, const std::vector<BrowserValue>& args, BrowserValue* result) override {
    std::string call = id >= 1 && id <= static_cast<DISPID>(m_known.size()) ? Narrow(m_known[id - 1])
                                                                             : "#" + std::to_string(id);
    for (std::size_t i = 0; i < args.size(); ++i) {
      call += i == 0 ? " " : "|";
      if (const auto* text = std::get_if<std::wstring>(&args[i])) call += Narrow(*text);
      if (const auto* number = std::get_if<std::int32_t>(&args[i])) call += std::to_string(*number);
      if (const auto* flag = std::get_if<bool>(&args[i])) call += *flag ? "true" : "false";
      if (std::holds_alternative<std::monostate>(args[i])) call += "(none)";
    }
    invoked.push_back(call);
    if (result != nullptr) *result = true;
    return S_OK;
  }

  std::vector<std::string> asked;
  std::vector<std::string> invoked;

 private:
  std::vector<std::wstring> m_known;
};

class RecordingUIHandler final : public IBrowserUIHandler {
 public:
  HRESULT ShowContextMenu(DWORD, const POINT&, void*, void*) override {
    ++menusAsked;
    return menuAnswer;
  }
  HRESULT GetHostInfo(DOCHOSTUIINFO& info) override {
    info.dwFlags = hostFlags;
    return S_OK;
  }
  HRESULT ShowUI(DWORD, void*, void*, void*, void*) override { return S_FALSE; }
  HRESULT HideUI() override { return S_FALSE; }
  HRESULT UpdateUI() override { return S_FALSE; }
  HRESULT EnableModeless(BOOL) override { return S_FALSE; }
  HRESULT OnDocWindowActivate(BOOL) override { return S_FALSE; }
  HRESULT OnFrameWindowActivate(BOOL) override { return S_FALSE; }
  HRESULT ResizeBorder(const RECT&, void*, BOOL) override { return S_FALSE; }
  HRESULT TranslateAccelerator(const MSG&, DWORD, DWORD) override { return S_FALSE; }
  HRESULT GetOptionKeyPath(std::wstring&, DWORD) override { return S_FALSE; }
  HRESULT GetDropTarget(void*, void**) override { return S_FALSE; }
  HRESULT TranslateUrl(DWORD, const std::wstring&, std::wstring&) override { return S_FALSE; }
  HRESULT FilterDataObject(void*, void**) override { return S_FALSE; }
  HRESULT GetExternal(std::shared_ptr<IBrowserDispatch>& out) override {
    out = external;
    return S_OK;
  }

  HRESULT menuAnswer = S_OK;
  DWORD hostFlags = DOCHOSTUIFLAG_NO3DBORDER;
  int menusAsked = 0;
  std::shared_ptr<RecordingDispatch> external =
      std::make_shared<RecordingDispatch>(std::vector<std::wstring>{L"addFavorite", L"AddToFavoritesBar", L"report"});
};

// Paints a window's whole surface one colour, as its WM_PAINT handler would.
void Fill(HWND hwnd, std::uint32_t pixel) {
  BitmapSurface surface;
  ASSERT_TRUE(headless::GetWindowSurface(hwnd, &surface));
  for (int y = 0; y < surface.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(surface.bits + static_cast<std::size_t>(y) * surface.stride);
    for (int x = 0; x < surface.width; ++x) row[x] = pixel;
  }
}

std::string Command(LONG command, bool enable) {
  return "command " + std::to_string(command) + " " + std::to_string(enable ? 1 : 0);
}

bool IsGreen(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 0x40 && ((pixel >> 8) & 0xFF) > 0xC0 && (pixel & 0xFF) < 0x40;
}

// ---------------------------------------------------------------------------------------
// Without a display
// ---------------------------------------------------------------------------------------
TEST(WebKitBrowserWithoutDisplayTest, AHostWindowHostsNoBrowserAndSaysWhyInOneLine) {
  HeadlessDriver driver;
  CRecordingWindows windows{L"WebKitHeadlessParent"};
  ASSERT_FALSE(display::IsDisplayInUse());
  const HWND parent = windows.Create(0, 0, 300, 200);
  DebugCapture debug;
  BrowserHostWindow host;
  const HWND window = host.Create(parent, RECT{10, 10, 210, 110}, WS_CHILD | WS_VISIBLE, L"about:blank");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(host.QueryBrowser(), nullptr) << "E8's product path: a plain framed window";
  const std::vector<std::wstring> lines = debug.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], L"Web browser: the host window shows no page: the windows are not shown on a display\n");
  DestroyWindow(window);
}

// ---------------------------------------------------------------------------------------
// On the display
// ---------------------------------------------------------------------------------------
class WebKitBrowserTest : public ::testing::Test {
 protected:
  static constexpr RECT kHostArea{20, 30, 320, 230};  // inside the top-level window

  void SetUp() override {
    if (!Server().started) GTEST_SKIP() << "no X server for the browser tests: " << Server().reason;
    ASSERT_TRUE(folder.IsReady());
    std::string why;
    ASSERT_TRUE(display::UseDisplayIfAvailable(&why, Server().probe.DisplayName().c_str())) << why;
    top = windows.Create(50, 40, 400, 300);
    ASSERT_NE(top, nullptr);
    driver.pump_until_idle();
    Fill(top, kParentBlue);
    host = std::make_unique<BrowserHostWindow>();
    hostWindow = host->Create(top, kHostArea, WS_CHILD | WS_VISIBLE, L"about:blank");
    ASSERT_NE(hostWindow, nullptr);
    browser = host->QueryBrowser();
    ASSERT_NE(browser, nullptr) << "the engine hosts a browser on the display";
    ASSERT_EQ(browser->Advise(sink, cookie), S_OK);
  }

  void TearDown() override {
    if (IsWindow(hostWindow)) DestroyWindow(hostWindow);
    browser.reset();
    if (IsWindow(top)) DestroyWindow(top);
    driver.pump_until_idle();
    display::UseHeadless();
  }

  bool PumpUntil(const std::function<bool()>& done) { return PumpInRealTimeUntil(driver, done, kWaitMs); }
  void PumpFor(int ms) { PumpInRealTimeFor(driver, ms); }

  // Writes a page into the test folder; answers its file URL.
  std::wstring Page(const std::string& name, const std::string& html) {
    std::ofstream(folder.Native() + "/" + name) << html;
    return L"file://" + folder.Path(Utf8ToWide(name));
  }
  static std::string Url(const std::wstring& url) { return WideToUtf8(url); }

  bool NavigateAndWait(const std::wstring& url) {
    if (browser->Navigate2(url, BrowserNavigateArgs{}) != S_OK) return false;
    return PumpUntil([&] { return sink->Has("complete " + Url(url)); });
  }

  // Connects the page handlers as the product does on the first complete.
  void GiveHandlers() {
    std::shared_ptr<IBrowserDocument> document = browser->GetDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->SetUIHandler(uiHandler), S_OK);
    ASSERT_EQ(document->SetErrorHandler(errorHandler), S_OK);
  }

  // The pixel of the top-level window's X window at a client point, after a present.
  std::uint32_t PixelAt(int x, int y) {
    driver.pump_until_idle();
    display::PresentWindows();
    Server().probe.Sync();
    return Server().probe.PixelAt(display::NativeWindowOf(top), x, y) & kRgbMask;
  }

  std::wstring Title() {
    std::shared_ptr<IBrowserDocument> document = browser->GetDocument();
    std::wstring title;
    if (!document || document->GetTitle(title) != S_OK) return L"(none)";
    return title;
  }

  KernelTestFolder folder;
  HeadlessDriver driver;
  CRecordingWindows windows{L"WebKitTestTop"};
  HWND top = nullptr;
  std::unique_ptr<BrowserHostWindow> host;
  HWND hostWindow = nullptr;
  std::shared_ptr<IHostedBrowser> browser;
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
  DWORD cookie = 0;
  std::shared_ptr<RecordingUIHandler> uiHandler = std::make_shared<RecordingUIHandler>();
  std::shared_ptr<RecordingDispatch> errorHandler = std::make_shared<RecordingDispatch>();
};

constexpr const char* kGreenPage =
    "<html><head><title>Green page</title><style>html,body{margin:0;background:#00ff00}</style></head>"
    "<body></body></html>";

TEST_F(WebKitBrowserTest, TheHostWindowShowsThePageAndItsTitleAndFollowsTheWindow) {
  const std::wstring url = Page("green.html", kGreenPage);
  ASSERT_TRUE(NavigateAndWait(url)) << ::testing::PrintToString(sink->events);
  EXPECT_TRUE(PumpUntil([&] { return Title() == L"Green page"; }));
  ASSERT_TRUE(PumpUntil([&] { return IsGreen(PixelAt(kHostArea.left + 150, kHostArea.top + 100)); }))
      << std::hex << PixelAt(kHostArea.left + 150, kHostArea.top + 100);
  EXPECT_TRUE(IsGreen(PixelAt(kHostArea.left + 2, kHostArea.top + 2)));
  EXPECT_TRUE(IsGreen(PixelAt(kHostArea.right - 3, kHostArea.bottom - 3)));
  EXPECT_EQ(PixelAt(kHostArea.left - 3, kHostArea.top + 50), kParentBlue & kRgbMask) << "the page stays in its window";
  EXPECT_EQ(PixelAt(kHostArea.right + 3, kHostArea.top + 50), kParentBlue & kRgbMask);

  // A moved and resized host window takes the page along.
  SetWindowPos(hostWindow, nullptr, 100, 120, 150, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(PumpUntil([&] { return IsGreen(PixelAt(240, 210)) && PixelAt(30, 40) == (kParentBlue & kRgbMask); }))
      << std::hex << PixelAt(240, 210) << " " << PixelAt(30, 40);
  EXPECT_EQ(PixelAt(260, 130), kParentBlue & kRgbMask) << "the old width is given back";

  // Hidden with its host window, shown again with it.
  ShowWindow(hostWindow, SW_HIDE);
  EXPECT_TRUE(PumpUntil([&] { return PixelAt(150, 150) == (kParentBlue & kRgbMask); }));
  ShowWindow(hostWindow, SW_SHOW);
  EXPECT_TRUE(PumpUntil([&] { return IsGreen(PixelAt(150, 150)); }));
}

TEST_F(WebKitBrowserTest, NavigationNoticesComeInOrderAndACancelStopsTheTopPageOrAFrame) {
  const std::wstring frame = Page("frame.html", "<html><body><script>window.external.report('frame')</script></body></html>");
  const std::wstring blocked =
      Page("blocked.html", "<html><body><script>window.external.report('blocked')</script></body></html>");
  const std::wstring page = Page("framed.html",
                                 "<html><head><title>Framed</title></head><body><iframe src=\"frame.html\"></iframe>"
                                 "<iframe src=\"blocked.html\"></iframe><script>window.external.report('top');"
                                 "window.addEventListener('load', function () { window.external.report('loaded'); });"
                                 "</script></body></html>");
  // Notices come from the message loop, never from inside a call: a host that sets its
  // flags right after asking for the start page has them in place when the page arrives. (The
  // host window asked for about:blank when it was made; its notices, if any, come before the
  // start page's: once that page arrived, no older navigation is heard of.)
  const std::string start = Url(Page("start.html", "<title>Start</title>"));
  ASSERT_EQ(browser->Navigate2(Utf8ToWide(start), BrowserNavigateArgs{}), S_OK);
  EXPECT_TRUE(sink->events.empty()) << ::testing::PrintToString(sink->events);
  EXPECT_EQ(browser->GetDocument(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return sink->Has("complete " + start); })) << "the start page arrives";
  const auto before = std::find(sink->events.begin(), sink->events.end(), "before " + start);
  EXPECT_LT(before, std::find(sink->events.begin(), sink->events.end(), "complete " + start))
      << ::testing::PrintToString(sink->events);
  EXPECT_NE(browser->GetDocument(), nullptr);
  GiveHandlers();
  sink->cancelWhen = [&](const std::string& url) { return url == Url(blocked); };
  sink->events.clear();
  ASSERT_TRUE(NavigateAndWait(page));
  // The page's load event comes after every frame finished or was refused.
  ASSERT_TRUE(PumpUntil([&] { return uiHandler->external->invoked.size() >= 3; }))
      << ::testing::PrintToString(uiHandler->external->invoked);
  EXPECT_EQ(uiHandler->external->invoked, (std::vector<std::string>{"report top", "report frame", "report loaded"}))
      << "the refused frame never loads";
  EXPECT_EQ(sink->events.front(), "before " + Url(page));
  EXPECT_TRUE(sink->Has("before " + Url(frame))) << "frames are notified like the top page";
  EXPECT_TRUE(sink->Has("before " + Url(blocked)));
  for (IHostedBrowser* origin : sink->origins) EXPECT_EQ(origin, browser.get());

  // A refused top page leaves the current one.
  sink->cancelWhen = [](const std::string&) { return true; };
  const std::wstring other = Page("other.html", kGreenPage);
  ASSERT_EQ(browser->Navigate2(other, BrowserNavigateArgs{}), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return sink->Has("before " + Url(other)); }));
  PumpFor(300);
  EXPECT_FALSE(sink->Has("complete " + Url(other)));
  EXPECT_FALSE(sink->HasPrefix("status ")) << "a refused navigation is no failure";
  EXPECT_EQ(Title(), L"Framed");
}

// The platform's browser takes a file's full path where it takes a URL, as the controls hand
// it a path made under the resource root; the page loads as that file's URI.
TEST_F(WebKitBrowserTest, AFullFilePathLoadsTheFileAsItsUri) {
  Page("a page.html", kGreenPage);
  const std::wstring path = folder.Path(L"a page.html");
  ASSERT_EQ(path.front(), L'/');
  ASSERT_EQ(browser->Navigate2(path, BrowserNavigateArgs{}), S_OK);
  std::string uri = "file://" + Url(path);
  uri.replace(uri.find(' '), 1, "%20");
  ASSERT_TRUE(PumpUntil([&] { return sink->Has("complete " + uri); })) << ::testing::PrintToString(sink->events);
  EXPECT_FALSE(sink->HasPrefix("status ")) << "no error page";
  EXPECT_TRUE(PumpUntil([&] { return Title() == L"Green page"; }));
}

TEST_F(WebKitBrowserTest, ALoadErrorRaisesTheFailureStatusAndHistoryChangesTheCommandStates) {
  const std::wstring missing = L"file://" + folder.Path(L"missing.html");
  ASSERT_EQ(browser->Navigate2(missing, BrowserNavigateArgs{}), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return sink->HasPrefix("status "); })) << ::testing::PrintToString(sink->events);
  EXPECT_TRUE(sink->Has("status res://shdoclc.dll/navcancl.htm#" + Url(missing)));

  const std::wstring first = Page("first.html", "<title>First</title>");
  const std::wstring second = Page("second.html", "<title>Second</title>");
  ASSERT_TRUE(NavigateAndWait(first)) << ::testing::PrintToString(sink->events);
  ASSERT_TRUE(NavigateAndWait(second));
  ASSERT_TRUE(PumpUntil([&] { return sink->Has(Command(kCommandBack, true)); })) << ::testing::PrintToString(sink->events);
  EXPECT_EQ(browser->GoForward(), static_cast<HRESULT>(0x80004005u)) << "nothing to go forward to";
  sink->events.clear();
  ASSERT_EQ(browser->GoBack(), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return sink->Has(Command(kCommandForward, true)) && Title() == L"First"; }))
      << ::testing::PrintToString(sink->events);
  ASSERT_EQ(browser->GoForward(), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return Title() == L"Second"; }));
}

TEST_F(WebKitBrowserTest, TheExternalObjectAndTheErrorHandlerServeThePage) {
  ASSERT_TRUE(PumpUntil([&] { return browser->GetDocument() != nullptr; }));
  GiveHandlers();
  const std::wstring page =
      Page("external.html",
           "<html><body><script>"
           "window.external.addFavorite('http://example.invalid/a', 'Title A');"
           "window.external.AddFavorite('http://example.invalid/b', 'Refused');"
           "window.external.AddToFavoritesBar('http://example.invalid/c', 'Title C', 7);"
           "window.external.addFavorite({}, 2.5);"
           "setTimeout(function () { undefinedFunction(); }, 0);"
           "</script></body></html>");
  ASSERT_TRUE(NavigateAndWait(page));
  ASSERT_TRUE(PumpUntil([&] { return uiHandler->external->invoked.size() >= 3 && !errorHandler->invoked.empty(); }))
      << ::testing::PrintToString(uiHandler->external->invoked);
  EXPECT_EQ(uiHandler->external->asked,
            (std::vector<std::string>{"addFavorite", "AddFavorite", "AddToFavoritesBar", "addFavorite"}));
  EXPECT_EQ(uiHandler->external->invoked,
            (std::vector<std::string>{"addFavorite http://example.invalid/a|Title A",
                                      "AddToFavoritesBar http://example.invalid/c|Title C|7",
                                      "addFavorite (none)|(none)"}))
      << "an unknown name is never invoked; values that are not texts arrive as nothing";
  // Called as a page window's onerror is, with the message, the URL and the line (a file page
  // is its own origin, so the engine gives the message only in its shortened form here).
  ASSERT_EQ(errorHandler->invoked.size(), 1u) << ::testing::PrintToString(errorHandler->invoked);
  EXPECT_EQ(errorHandler->invoked[0].rfind("#0 ", 0), 0u) << errorHandler->invoked[0];
  EXPECT_EQ(std::count(errorHandler->invoked[0].begin(), errorHandler->invoked[0].end(), '|'), 2)
      << errorHandler->invoked[0];
}

TEST_F(WebKitBrowserTest, WindowClosingKeepsThePageUnlessASinkAgrees) {
  const std::wstring page = Page("closing.html", kGreenPage);
  ASSERT_TRUE(NavigateAndWait(page));
  ASSERT_TRUE(PumpUntil([&] { return IsGreen(PixelAt(150, 150)); }));
  sink->keepWindow = true;
  ASSERT_EQ(browser->Navigate2(L"javascript:window.close()", BrowserNavigateArgs{}), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return sink->Has("closing 0"); })) << ::testing::PrintToString(sink->events);
  PumpFor(200);
  EXPECT_TRUE(IsGreen(PixelAt(150, 150))) << "kept: the page stays";

  sink->keepWindow = false;
  sink->events.clear();
  ASSERT_EQ(browser->Navigate2(L"javascript:window.close()", BrowserNavigateArgs{}), S_OK);
  ASSERT_TRUE(PumpUntil([&] { return sink->Has("closing 0"); }));
  // The host window's own pixels show again where the page was.
  Fill(hostWindow, kHostRed);
  EXPECT_TRUE(PumpUntil([&] { return PixelAt(150, 150) == (kHostRed & kRgbMask); })) << "the page's window closed";
  // A new navigation shows a page again.
  ASSERT_TRUE(NavigateAndWait(Page("again.html", kGreenPage)));
  EXPECT_TRUE(PumpUntil([&] { return IsGreen(PixelAt(150, 150)); }));
}

TEST_F(WebKitBrowserTest, TheMenuAndScrollBarFlagsShapeThePage) {
  ASSERT_TRUE(PumpUntil([&] { return browser->GetDocument() != nullptr; }));
  uiHandler->hostFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
  uiHandler->menuAnswer = S_OK;  // handled: no menu
  GiveHandlers();
  const std::wstring page = Page("tall.html",
                                 "<html><body style=\"margin:0;background:#00ff00\"><div style=\"height:5000px\"></div>"
                                 "<script>window.addEventListener('load', function () {"
                                 "window.external.report(window.innerWidth - document.documentElement.clientWidth);"
                                 " });</script>"
                                 "</body></html>");
  ASSERT_TRUE(NavigateAndWait(page));
  ASSERT_TRUE(PumpUntil([&] { return !uiHandler->external->invoked.empty(); }));
  EXPECT_EQ(uiHandler->external->invoked[0], "report 0") << "no scroll bars, no room kept for them";

  // A right-click asks the handler, which keeps the menu away.
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed: no right-click";
  ASSERT_TRUE(PumpUntil([&] { return IsGreen(PixelAt(150, 150)); }));
  Server().probe.Sync();
  const POINT screen{50 + kHostArea.left + 100, 40 + kHostArea.top + 100};
  ASSERT_EQ(Server().probe.Run("xdotool mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) +
                               " click 3"),
            0);
  EXPECT_TRUE(PumpUntil([&] { return uiHandler->menusAsked == 1; }));
}

TEST_F(WebKitBrowserTest, HeadersGoWithTheRequestAndPostDataIsRefusedInOneLine) {
  const std::wstring page = Page("plain.html", "<title>Plain</title>");
  BrowserNavigateArgs withData;
  withData.postData = std::vector<std::uint8_t>{'a', '=', '1'};
  DebugCapture debug;
  EXPECT_EQ(browser->Navigate2(page, withData), E_NOTIMPL);
  EXPECT_EQ(debug.lines(),
            (std::vector<std::wstring>{L"Web browser: a navigation with post data is refused: the engine cannot send them\n"}));
  BrowserNavigateArgs withHeaders;
  withHeaders.headers = L"X-Orvic-Test: yes\r\nbroken line\r\n";
  withHeaders.postData = std::vector<std::uint8_t>{};  // given but empty: nothing to send
  ASSERT_TRUE(browser->Navigate2(page, withHeaders) == S_OK);
  EXPECT_TRUE(PumpUntil([&] { return sink->Has("complete " + Url(page)); }));
}

TEST_F(WebKitBrowserTest, UrlsOfAnyLengthReachTheEngineUnchanged) {
  ASSERT_TRUE(PumpUntil([&] { return browser->GetDocument() != nullptr; }));
  const std::wstring page = Page("long.html", "<title>Long</title>");
  const std::wstring url = page + L"?q=" + std::wstring(100000, L'x');
  ASSERT_TRUE(NavigateAndWait(url)) << "the complete notice names the same URL";
  EXPECT_TRUE(sink->Has("before " + Url(url)));
  EXPECT_TRUE(PumpUntil([&] { return Title() == L"Long"; }));
  // Empty and malformed URLs reach the engine too; the page stays and the browser goes on.
  EXPECT_EQ(browser->Navigate2(L"", BrowserNavigateArgs{}), S_OK);
  EXPECT_EQ(browser->Navigate2(L"no scheme \u00e9 %zz", BrowserNavigateArgs{}), S_OK);
  PumpFor(300);
  ASSERT_TRUE(NavigateAndWait(page));
  EXPECT_TRUE(PumpUntil([&] { return Title() == L"Long"; }));
}

TEST_F(WebKitBrowserTest, AnEndedPageProcessIsAFailureInOneLineAndTheNextNavigationWorks) {
  ASSERT_TRUE(NavigateAndWait(Page("before.html", "<title>Before</title>")));
  auto* engineBrowser = dynamic_cast<webkit::CWebKitBrowser*>(browser.get());
  ASSERT_NE(engineBrowser, nullptr);
  DebugCapture debug;
  sink->events.clear();
  engineBrowser->View().EndPageProcessForTest();  // what a crash does
  ASSERT_TRUE(PumpUntil([&] { return sink->HasPrefix("status res://shdoclc.dll/"); }))
      << ::testing::PrintToString(sink->events);
  EXPECT_EQ(debug.lines(), (std::vector<std::wstring>{L"Web browser: the page's process ended (it was ended); the next "
                                                      L"navigation starts a new one\n"}));
  ASSERT_TRUE(NavigateAndWait(Page("after.html", "<title>After</title>")));
  EXPECT_TRUE(PumpUntil([&] { return Title() == L"After"; }));
}

TEST_F(WebKitBrowserTest, ASinkThatDestroysTheHostWindowDuringANoticeEndsTheBrowserSafely) {
  const std::wstring page = Page("destroy.html", kGreenPage);
  sink->onEvent = [&](const std::string& event) {
    if (event == "complete " + Url(page)) DestroyWindow(hostWindow);
  };
  ASSERT_TRUE(NavigateAndWait(page));
  std::weak_ptr<IHostedBrowser> weak = browser;
  browser.reset();
  EXPECT_TRUE(PumpUntil([&] { return weak.expired(); })) << "the window took its browser along";
  EXPECT_FALSE(IsWindow(hostWindow));
  EXPECT_TRUE(PumpUntil([&] { return PixelAt(150, 150) == (kParentBlue & kRgbMask); })) << "the page went";
}

TEST_F(WebKitBrowserTest, TheTopLevelWindowGoingFirstLeavesTheBrowserWorking) {
  ASSERT_TRUE(NavigateAndWait(Page("first.html", kGreenPage)));
  ShowWindow(top, SW_HIDE);  // its X window goes
  PumpFor(100);
  ShowWindow(top, SW_SHOW);
  Fill(top, kParentBlue);
  EXPECT_TRUE(PumpUntil([&] { return IsGreen(PixelAt(150, 150)); })) << "shown again in the new X window";
  display::UseHeadless();  // every X window goes
  PumpFor(50);
  EXPECT_EQ(browser->Stop(), S_OK);
  std::string why;
  ASSERT_TRUE(display::UseDisplayIfAvailable(&why, Server().probe.DisplayName().c_str())) << why;
  EXPECT_EQ(browser->Unadvise(cookie), S_OK);
  EXPECT_EQ(browser->Unadvise(cookie), kUnknownCookie);
}

}  // namespace
}  // namespace OrvicTest

namespace OrvicTest {
namespace {

using namespace plat;

// The X server going away under a page that has arrived (its process runs, it shows in the
// window): the toolkit would end the process; here the display backend falls back to headless
// with its one line, the engine stops, and the program goes on. The browser's calls still
// answer as before and reach no engine, and the browser and its windows go safely. Runs in a
// process of its own, on a server of its own, which it loses; the exit status names the step
// that failed and the reason goes to standard error.
int Failed(int status, const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return status;
}

int LoseTheServerUnderALoadedPage() {
  // Only this process is watched for the toolkit's complaints, not the engine's own processes.
  unsetenv("G_DEBUG");
  XServerProbe doomed;
  std::string why;
  if (!doomed.Start({}, &why)) return Failed(3, why);
  if (!display::UseDisplayIfAvailable(&why, doomed.DisplayName().c_str())) return Failed(4, why);
  KernelTestFolder folder;
  HeadlessDriver driver;
  CRecordingWindows windows{L"WebKitDoomedTop"};
  const HWND top = windows.Create(10, 10, 300, 200);
  BrowserHostWindow host;
  host.Create(top, RECT{10, 10, 210, 110}, WS_CHILD | WS_VISIBLE, L"about:blank");
  std::shared_ptr<IHostedBrowser> browser = host.QueryBrowser();
  if (!browser) return Failed(5, "no browser on the display");
  auto sink = std::make_shared<RecordingSink>();
  DWORD cookie = 0;
  browser->Advise(sink, cookie);
  const std::string page = WideToUtf8(L"file://" + folder.Path(L"green.html"));
  std::ofstream(folder.Native() + "/green.html") << kGreenPage;
  browser->Navigate2(Utf8ToWide(page), BrowserNavigateArgs{});
  const bool shown = PumpInRealTimeUntil(driver, [&] {
    if (!sink->Has("complete " + page)) return false;
    display::PresentWindows();
    doomed.Sync();
    return IsGreen(doomed.PixelAt(display::NativeWindowOf(top), 110, 60) & kRgbMask);
  });
  if (!shown) return Failed(6, "the page never showed: " + ::testing::PrintToString(sink->events));

  DebugCapture debug;
  doomed.Stop();
  if (!PumpInRealTimeUntil(driver, [] { return !display::IsDisplayInUse(); })) {
    return Failed(7, "the display backend never noticed the loss");
  }
  const std::vector<std::wstring> lines = debug.lines();
  if (std::count(lines.begin(), lines.end(), L"[Orvic_Display] lost the X display; going on without it\n") != 1) {
    return Failed(8, "not the backend's one line: " + ::testing::PrintToString(lines));
  }
  std::wstring title;
  const std::vector<HRESULT> answers = {browser->Navigate2(L"about:blank", BrowserNavigateArgs{}),
                                        browser->Refresh(),
                                        browser->Stop(),
                                        browser->GoBack(),
                                        browser->GetDocument() ? browser->GetDocument()->GetTitle(title) : kFail,
                                        browser->Unadvise(cookie)};
  driver.pump_until_idle();
  if (answers != std::vector<HRESULT>{S_OK, S_OK, S_OK, kFail, S_OK, S_OK}) {
    return Failed(9, "calls after the loss answered " + ::testing::PrintToString(answers));
  }
  browser.reset();
  DestroyWindow(top);
  driver.pump_until_idle();
  return display::IsDisplayInUse() ? Failed(10, "the display came back") : 0;
}

TEST(WebKitBrowserDeathTest, LosingTheServerUnderAPageEndsNeitherTheProgramNorTheDisplayBackendsLine) {
  if (!XServerProbe::ProgramExists("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The toolkit's complaints (an object used after it went) end the process that loses the
  // server: the toolkit reads this when the process starts.
  const char* before = std::getenv("G_DEBUG");
  const std::string kept = before != nullptr ? before : "";
  setenv("G_DEBUG", "fatal-criticals", 1);
  EXPECT_EXIT(std::exit(LoseTheServerUnderALoadedPage()), ::testing::ExitedWithCode(0), "");
  if (before != nullptr) {
    setenv("G_DEBUG", kept.c_str(), 1);
  } else {
    unsetenv("G_DEBUG");
  }
}

}  // namespace
}  // namespace OrvicTest

namespace OrvicTest {
namespace {

// A page taller than its view scrolls as in any browser, whether its scroll bars are allowed or
// not: three wheel notches over it take its top out of view and three back bring it again, and
// after a click PageDown or Down scroll it. Without scroll bars none shows, even while it scrolls.
TEST_F(WebKitBrowserTest, ATallPageScrollsUnderTheWheelAndTheKeysWithOrWithoutItsScrollBars) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed: no wheel";
  constexpr std::uint32_t kBlue = 0x0000FF;
  // A green mark at the page's top left, the rest blue and far taller than the view; the page
  // tells where it scrolled to.
  constexpr const char* kTallPage =
      "<html><body style=\"margin:0;background:#0000ff\"><div style=\"width:100px;height:30px;background:#00ff00\">"
      "</div><div style=\"height:5000px\"></div><script>window.addEventListener('scroll', function () {"
      "window.external.report(window.scrollY); });</script></body></html>";
  const POINT mark{kHostArea.left + 50, kHostArea.top + 10};  // green while the page is at its top
  const std::string pointer = "xdotool mousemove " + std::to_string(50 + kHostArea.left + 150) + " " +
                              std::to_string(40 + kHostArea.top + 100) + " ";
  auto run = [&](const std::string& actions) { return Server().probe.Run(pointer + actions); };
  auto scrolled = [&] { return PixelAt(mark.x, mark.y) == kBlue; };
  int pages = 0;
  auto openAtTop = [&] {
    return NavigateAndWait(Page("tall" + std::to_string(++pages) + ".html", kTallPage)) &&
           PumpUntil([&] { return IsGreen(PixelAt(mark.x, mark.y)); });
  };
  // Whether the page's right edge, where a bar would show, holds anything but the page's blue.
  auto barShows = [&] {
    driver.pump_until_idle();
    display::PresentWindows();
    Server().probe.Sync();
    const std::vector<std::uint32_t> edge = Server().probe.PixelsIn(
        display::NativeWindowOf(top), kHostArea.right - 16, kHostArea.top, 16, kHostArea.bottom - kHostArea.top);
    return edge.empty() ||
           std::any_of(edge.begin(), edge.end(), [&](std::uint32_t pixel) { return (pixel & kRgbMask) != kBlue; });
  };

  struct Case {
    DWORD flags;
    bool barsAllowed;
  };
  for (const Case& c : {Case{DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO, false},
                        Case{DOCHOSTUIFLAG_NO3DBORDER, true}}) {
    SCOPED_TRACE(c.barsAllowed ? "scroll bars allowed" : "no scroll bars");
    ASSERT_TRUE(PumpUntil([&] { return browser->GetDocument() != nullptr; }));
    uiHandler->hostFlags = c.flags;
    GiveHandlers();
    ASSERT_TRUE(openAtTop());

    ASSERT_EQ(run("click --repeat 3 5"), 0);
    EXPECT_TRUE(PumpUntil(scrolled)) << "three notches down scroll the page";
    if (c.barsAllowed) {
      EXPECT_TRUE(PumpUntil(barShows)) << "the bar shows while the page scrolls";
    } else {
      EXPECT_FALSE(barShows()) << "no bar shows while the page scrolls";
    }
    uiHandler->external->invoked.clear();
    ASSERT_EQ(run("click --repeat 3 4"), 0);
    EXPECT_TRUE(PumpUntil([&] {
      return IsGreen(PixelAt(mark.x, mark.y)) && !uiHandler->external->invoked.empty() &&
             uiHandler->external->invoked.back() == "report 0";
    })) << "three notches up bring the page's top back";

    for (const char* key : {"Next", "Down"}) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(openAtTop());
      ASSERT_EQ(run(std::string("click 1 key ") + key), 0);
      EXPECT_TRUE(PumpUntil(scrolled)) << "the key scrolls the page after a click";
    }
  }
}

}  // namespace
}  // namespace OrvicTest
