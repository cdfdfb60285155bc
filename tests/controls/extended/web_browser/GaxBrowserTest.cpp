// The browser host window: creation over a parent, navigation and the other browser operations,
// the five notices to its listeners, the page's handlers installed on completed navigations,
// the page title, and platform errors of the browser. Without a provider no browser is hosted
// (the platform's own case); a recording browser stands in for one where a test installs it.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessDriver.h"
#include "ProductModuleSetup.h"
#include "TestServices.h"
#include "controls/extended/web_browser/BrowserDocHostUIHandler.h"
#include "controls/extended/web_browser/BrowserErrorHandler.h"
#include "controls/extended/web_browser/GaxBrowser.h"
#include "controls/extended/web_browser/IBrowserHostListener.h"
#include "platform/BrowserHost.h"
#include "platform/User.h"
#include "support/RecordingBrowser.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Records every notice as a line; a test may act inside a notice.
class BrowserNoticeRecorder final : public IBrowserHostListener {
 public:
  // Fixed at 1, so the notices recorded here come from a listener that reports itself alive.
  int IsAlive() override { return 1; }
  void OnBeforeNavigate(const wchar_t* url, int* cancel) override {
    // The line is written before the callback runs, so it holds the flag as the host passed it in,
    // not as the test's callback leaves it. Expected lines therefore end in 0 even where the
    // navigation is then cancelled.
    lines.push_back(L"before " + std::wstring(url) + L" " + std::to_wstring(*cancel));
    if (onBefore) onBefore(cancel);
  }
  void OnNavigateError(GaxBrowser* host) override {
    lines.push_back(L"error");
    errorHost = host;
  }
  void OnWindowClosing(int isChildWindow, int* cancel) override {
    // Recorded ahead of the callback as well, which makes the host's starting value of the flag
    // visible: 1 here, where the navigation notice starts at 0.
    lines.push_back(L"closing " + std::to_wstring(isChildWindow) + L" " + std::to_wstring(*cancel));
    if (onClosing) onClosing(cancel);
  }
  void OnNavigateComplete(const wchar_t* url) override { lines.push_back(L"complete " + std::wstring(url)); }
  void OnCommandStateChange(LONG command, int enable) override {
    lines.push_back(L"command " + std::to_wstring(command) + L" " + std::to_wstring(enable));
  }

  std::vector<std::wstring> lines;
  GaxBrowser* errorHost = nullptr;
  std::function<void(int*)> onBefore;
  std::function<void(int*)> onClosing;
};

class GaxBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PrepareProductModule());
    // The logger belongs to the shared services and outlives a single test. Clearing it lets later
    // checks use exact line counts.
    Logger().Clear();
    // The parent is a real visible window, because creating a host and asking for its parent both
    // need a valid handle.
    m_parent = plat::CreateWindowExW(0, L"Static", L"", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                     nullptr, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
  }

  // A host made over the parent at (10, 20, 200 x 100) with its listener registered.
  std::unique_ptr<GaxBrowser> MakeHost(BOOL haveMenu = 0, BOOL haveScrollBar = 0) {
    auto host = std::make_unique<GaxBrowser>();
    // The listener is registered before Create, so it would also hear notices sent during
    // creation. Tests that expect an empty record depend on this order.
    host->AddListener(&listener, 7);
    m_created = host->Create(m_parent, 10, 20, 200, 100, plat::WS_CHILD | plat::WS_VISIBLE, haveMenu, haveScrollBar);
    return host;
  }

  static Orvic::Host::CConsoleLogger& Logger() { return DefaultSharedServices().DefaultLogger(); }

  // Members are destroyed in reverse order, so the driver goes last. Hosts are locals of the test
  // bodies and are gone before the fixture, which keeps the listener valid for as long as a host
  // can call it.
  HeadlessDriver driver;
  BrowserNoticeRecorder listener;
  HWND m_parent = nullptr;
  BOOL m_created = 0;
};

// ---------------------------------------------------------------------------------------
// No browser can be hosted
// ---------------------------------------------------------------------------------------

TEST_F(GaxBrowserTest, WithoutABrowserTheWindowIsMadeOnceAndEveryOperationDoesNothing) {
  auto host = std::make_unique<GaxBrowser>();
  EXPECT_EQ(host->GetWindow(), nullptr);
  host->AddListener(&listener, 1);

  // Creation succeeds although no browser can be hosted: the answer concerns the window, and the
  // later calls then find nothing to act on.
  EXPECT_EQ(host->Create(m_parent, 10, 20, 200, 100, plat::WS_CHILD | plat::WS_VISIBLE, 0, 0), TRUE);
  HWND window = host->GetWindow();
  ASSERT_TRUE(plat::IsWindow(window));
  EXPECT_EQ(plat::GetParent(window), m_parent);
  // A second Create answers 0 and leaves the first window in place, whatever size or flags it is
  // given.
  EXPECT_EQ(host->Create(m_parent, 0, 0, 50, 50, plat::WS_CHILD, 1, 1), 0);
  EXPECT_EQ(host->GetWindow(), window);
  // The flags are kept only once a browser took the start page.
  EXPECT_EQ(host->GetHaveMenu(), 1);
  // Both getters still answer 1 although the successful Create passed 0 for both, so without a
  // browser the initial values stay.
  EXPECT_EQ(host->GetHaveScrollBar(), 1);

  EXPECT_EQ(host->Navigate2(L"http://example.org/", plat::BrowserNavigateArgs{}), 0);
  host->Navigate(L"http://example.org/");
  host->Stop();
  host->GoBack();
  host->GoForward();
  host->Refresh();
  EXPECT_EQ(host->GetWebBrowser(), nullptr);
  wchar_t title[16] = L"kept";
  EXPECT_EQ(host->GetWebTitle(title, 16), 0);
  EXPECT_STREQ(title, L"kept");
  // Having no browser is an ordinary state and is not logged. A browser without a document is
  // treated differently and does leave a log line.
  EXPECT_EQ(Logger().GetLineCount(), 0u);
  EXPECT_TRUE(listener.lines.empty());
  EXPECT_EQ(host->IsUIHandlerInstalled(), 0);

  host.reset();
  EXPECT_FALSE(plat::IsWindow(window));
}

TEST_F(GaxBrowserTest, CreateOverADeadParentAnswersZeroAndIsNotRepeated) {
  // The handle stays non-null but no longer names a window, so the null result below comes from a
  // failed window creation.
  plat::DestroyWindow(m_parent);
  GaxBrowser host;
  EXPECT_EQ(host.Create(m_parent, 0, 0, 10, 10, plat::WS_CHILD, 0, 0), 0);
  EXPECT_EQ(host.GetWindow(), nullptr);
  EXPECT_EQ(host.Create(m_parent, 0, 0, 10, 10, plat::WS_CHILD, 0, 0), 0);
}

TEST_F(GaxBrowserTest, AnExtremeRectangleStillMakesTheWindow) {
  GaxBrowser far;
  // Left plus width would be INT_MAX - 10 + INT_MAX, which does not fit an int. The window must
  // still be made, so edges cannot be computed by plain signed addition.
  EXPECT_EQ(far.Create(m_parent, INT_MAX - 10, INT_MIN + 5, INT_MAX, INT_MAX, plat::WS_CHILD, 0, 0), TRUE);
  GaxBrowser inverted;
  EXPECT_EQ(inverted.Create(m_parent, 50, 50, -20, -30, plat::WS_CHILD, 0, 0), TRUE);
  RECT rect;
  ASSERT_TRUE(plat::GetWindowRect(inverted.GetWindow(), &rect));
  // A width of -20 ends up as an empty window: right equals left, and the difference is 0 rather
  // than -20.
  EXPECT_EQ(rect.right - rect.left, 0);
}

// ---------------------------------------------------------------------------------------
// With a browser
// ---------------------------------------------------------------------------------------

TEST_F(GaxBrowserTest, CreateStartsTheBrowserOnTheStartPageThenKeepsTheFlags) {
  // Installed before the host is created, since Create is where the browser is obtained. Declared
  // first, it is also destroyed after the host, so the recording browser is still there when the
  // host disconnects.
  ScopedBrowserProviders providers;
  auto& browser = *providers.browser;
  std::vector<BOOL> menuFlagDuringNavigation;
  GaxBrowser* seen = nullptr;
  // The hook reads the host's menu flag at the moment of the start page navigation. It needs the
  // pointer assigned below before Create runs, as Create makes that navigation itself.
  browser.onCall = [&](const std::wstring& call) {
    if (call.rfind(L"Navigate2", 0) == 0 && seen != nullptr) menuFlagDuringNavigation.push_back(seen->GetHaveMenu());
  };
  auto host = std::make_unique<GaxBrowser>();
  seen = host.get();

  EXPECT_EQ(host->Create(m_parent, 10, 20, 200, 100, plat::WS_CHILD | plat::WS_VISIBLE, 0, 0), TRUE);

  ASSERT_EQ(providers.hostWindows.size(), 1u);
  EXPECT_EQ(providers.hostWindows[0].first, host->GetWindow());
  EXPECT_EQ(providers.hostWindows[0].second, L"about:blank");
  // The event sink is connected first, so the start page navigation already has a receiver. The
  // remaining three calls are the same sequence that a plain Navigate makes.
  EXPECT_EQ(browser.calls,
            (std::vector<std::wstring>{L"Advise", L"Refresh", L"Navigate2 about:blank", L"Refresh2 3"}));
  ASSERT_EQ(browser.navigations.size(), 1u);
  const plat::BrowserNavigateArgs& args = browser.navigations[0].args;
  EXPECT_FALSE(args.flags || args.targetFrame || args.postData || args.headers);
  // The flag still reads 1 during the navigation although Create was given 0, and reads 0 once
  // Create has returned. The arguments are stored after the start page call, so code running
  // inside that call sees the old values.
  EXPECT_EQ(menuFlagDuringNavigation, (std::vector<BOOL>{1}));
  EXPECT_EQ(host->GetHaveMenu(), 0);
  EXPECT_EQ(host->GetHaveScrollBar(), 0);
  EXPECT_EQ(host->GetWebBrowser(), providers.browser);
  EXPECT_EQ(browser.sinks.size(), 1u);

  HWND window = host->GetWindow();
  host.reset();
  // Disconnecting is the last call the browser receives. Without it the browser would keep a sink
  // belonging to a host that is gone.
  EXPECT_EQ(browser.calls.back(), L"Unadvise");
  EXPECT_TRUE(browser.sinks.empty());
  EXPECT_FALSE(plat::IsWindow(window));
}

TEST_F(GaxBrowserTest, NavigationCallsPassTheirValuesThrough) {
  ScopedBrowserProviders providers;
  auto host = MakeHost();
  auto& browser = *providers.browser;
  // Drops what Create recorded, so that the positions used below count from this test's own calls.
  browser.calls.clear();
  browser.navigations.clear();

  plat::BrowserNavigateArgs args;
  args.flags = 2;
  args.targetFrame = L"_blank";
  args.postData = std::vector<std::uint8_t>{1, 2, 3};
  args.headers = L"X-A: 1\r\n";
  const std::wstring longUrl = L"http://example.org/" + std::wstring(5000, L'a');
  EXPECT_EQ(host->Navigate2(longUrl, args), TRUE);
  EXPECT_EQ(host->Navigate2(L"", plat::BrowserNavigateArgs{}), TRUE);
  // S_FALSE is formally a success code, yet Navigate2 answers 0 for it. The navigation counts as
  // accepted on S_OK, not merely on the absence of a failure code.
  browser.navigateAnswer = plat::S_FALSE;
  EXPECT_EQ(host->Navigate2(L"http://refused/", plat::BrowserNavigateArgs{}), 0);
  host->Navigate(L"");
  host->Stop();
  host->GoBack();
  host->GoForward();
  host->Refresh();

  // Three navigations come from Navigate2 and the fourth from Navigate, which ends in the same
  // browser call. The refused one is recorded too.
  ASSERT_EQ(browser.navigations.size(), 4u);
  EXPECT_EQ(browser.navigations[0].url, longUrl);
  EXPECT_EQ(browser.navigations[0].args.flags, 2);
  EXPECT_EQ(browser.navigations[0].args.targetFrame, L"_blank");
  EXPECT_EQ(browser.navigations[0].args.postData, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(browser.navigations[0].args.headers, L"X-A: 1\r\n");
  EXPECT_EQ(browser.navigations[1].url, L"");
  // The first three entries are skipped because each Navigate2 makes exactly one browser call.
  // What follows shows the difference: Navigate wraps its call between Refresh and Refresh2, while
  // the other operations map to one call each.
  EXPECT_EQ(std::vector<std::wstring>(browser.calls.begin() + 3, browser.calls.end()),
            (std::vector<std::wstring>{L"Refresh", L"Navigate2 ", L"Refresh2 3", L"Stop", L"GoBack", L"GoForward",
                                       L"Refresh"}));
}

TEST_F(GaxBrowserTest, TheStartPageIsNotNotifiedButAnyOtherTextIs) {
  ScopedBrowserProviders providers;
  auto host = MakeHost();
  auto& browser = *providers.browser;

  // For the start page the cancel flag is not touched in either direction: FALSE stays FALSE here
  // and TRUE stays TRUE in the next call. Other URLs have the flag rewritten.
  EXPECT_EQ(browser.FireBeforeNavigate(L"about:blank"), FALSE);
  EXPECT_EQ(browser.FireBeforeNavigate(L"about:blank", TRUE), TRUE);  // left as the browser set it
  browser.FireNavigateComplete(L"about:blank");
  EXPECT_TRUE(listener.lines.empty());

  // The start page is recognised by an exact, case-sensitive match of the whole text. A fragment
  // or different capitals make it an ordinary URL that listeners hear about.
  browser.FireBeforeNavigate(L"about:blank#x");
  browser.FireBeforeNavigate(L"About:Blank");
  browser.FireNavigateComplete(L"about:blank#x");
  EXPECT_EQ(listener.lines, (std::vector<std::wstring>{L"before about:blank#x 0", L"before About:Blank 0",
                                                       L"complete about:blank#x"}));
}

// ---------------------------------------------------------------------------------------
// Before navigation
// ---------------------------------------------------------------------------------------

TEST_F(GaxBrowserTest, BeforeNavigateCancelsExactlyWhenAListenerSetsTheFlag) {
  ScopedBrowserProviders providers;
  auto host = MakeHost();
  auto& browser = *providers.browser;

  // The browser hands in TRUE and gets FALSE back. The listener starts from 0 regardless of the
  // browser's value, and its final value replaces the browser's, so silence from the listeners
  // means the navigation goes ahead.
  EXPECT_EQ(browser.FireBeforeNavigate(L"http://a/", TRUE), FALSE);
  // A value of 5 checks that a non-zero flag is turned into TRUE and not copied through as it is.
  listener.onBefore = [](int* cancel) { *cancel = 5; };
  EXPECT_EQ(browser.FireBeforeNavigate(L"http://b/"), TRUE);
  // A frame inside the page is notified like the page.
  RecordingBrowser frame;
  listener.onBefore = nullptr;
  EXPECT_EQ(browser.FireBeforeNavigate(L"http://frame/", FALSE, &frame), FALSE);
  EXPECT_EQ(listener.lines,
            (std::vector<std::wstring>{L"before http://a/ 0", L"before http://b/ 0", L"before http://frame/ 0"}));

  // Without a URL or a cancel pointer nothing happens.
  for (auto& sink : browser.sinks) {
    BOOL cancel = TRUE;
    // A null URL returns before the cancel flag is written, which is why it is still TRUE
    // afterwards. The next call has nowhere to write an answer and sends no notice either.
    sink.second->BeforeNavigate2(&browser, nullptr, &cancel);
    sink.second->BeforeNavigate2(&browser, L"http://c/", nullptr);
    EXPECT_EQ(cancel, TRUE);
  }
  EXPECT_EQ(listener.lines.size(), 3u);
}

TEST_F(GaxBrowserTest, ListenersAreNotifiedOverACopyOfTheRegistrations) {
  ScopedBrowserProviders providers;
  // Array elements have ascending addresses, which fixes who is notified first. The removal below
  // needs that order: the first recorder must run before the second to take it out in time.
  BrowserNoticeRecorder pair[2];  // ordered by address, as the registrations are
  auto host = MakeHost();
  // MakeHost registers the fixture's listener by itself. It is removed here so that it can join
  // later as the newcomer.
  host->RemoveListener(&listener);
  host->AddListener(&pair[0], 1);
  host->AddListener(&pair[1], 2);
  host->AddListener(&pair[1], 3);  // replaces the earlier registration
  host->AddListener(nullptr, 4);
  // Five registrations in total leave two: the fixture's listener was removed, the repeated one
  // replaced its predecessor and the null one was ignored.
  EXPECT_EQ(host->GetListenerCount(), 2u);

  providers.browser->FireCommandStateChange(1, 1);
  // One line, not two, shows that registering the same listener twice does not notify it twice.
  EXPECT_EQ(pair[1].lines.size(), 1u);

  // The first removes the second, which is then skipped; and it adds a newcomer, which the
  // running notice does not reach.
  pair[0].onBefore = [&](int*) {
    // Both changes happen while the host is going through its listeners. It walks a copy, so the
    // loop survives them, and it checks that a listener is still registered before calling it, so
    // a removed one that may already be destroyed is not touched.
    host->RemoveListener(&pair[1]);
    host->AddListener(&listener, 5);
  };
  providers.browser->FireBeforeNavigate(L"http://a/");
  // The first recorder has the command and this navigation. The second still has just the command,
  // as it was removed before its turn came.
  EXPECT_EQ(pair[0].lines.size(), 2u);
  EXPECT_EQ(pair[1].lines.size(), 1u);
  EXPECT_TRUE(listener.lines.empty());
  providers.browser->FireBeforeNavigate(L"http://b/");
  // The newcomer hears the second navigation but not the first, because it was missing from the
  // copy taken for the first.
  EXPECT_EQ(listener.lines, (std::vector<std::wstring>{L"before http://b/ 0"}));
}

// ---------------------------------------------------------------------------------------
// Completion, failure, closing and commands
// ---------------------------------------------------------------------------------------

TEST_F(GaxBrowserTest, CompletionInstallsTheUIHandlerOnceAndTheErrorHandlerEveryTime) {
  ScopedBrowserProviders providers;
  // The two flags differ, so a mix-up between them would show in the handler checks below.
  auto host = MakeHost(/*haveMenu*/ 1, /*haveScrollBar*/ 0);
  auto& document = *providers.browser->document;

  // The start page is hidden from listeners, but its completion still installs both handlers. The
  // page objects are therefore in place before the first real navigation.
  providers.browser->FireNavigateComplete(L"about:blank");
  EXPECT_EQ(host->IsUIHandlerInstalled(), 1);
  EXPECT_EQ(document.uiHandlerSets, 1);
  EXPECT_EQ(document.errorHandlerSets, 1);
  auto* handler = dynamic_cast<BrowserDocHostUIHandler*>(document.uiHandler.get());
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->HasMenu(), 1);
  EXPECT_EQ(handler->HasScrollBar(), 0);
  EXPECT_EQ(document.errorHandler, BrowserErrorHandler::Instance());

  providers.browser->FireNavigateComplete(L"http://example.org/page");
  // The UI handler is kept after the first completion, while the error handler is set again each
  // time, giving counts of 1 and 2. The listener has one line because the start page was not
  // announced.
  EXPECT_EQ(document.uiHandlerSets, 1);
  EXPECT_EQ(document.errorHandlerSets, 2);
  EXPECT_EQ(listener.lines, (std::vector<std::wstring>{L"complete http://example.org/page"}));
}

TEST_F(GaxBrowserTest, AUIHandlerThePageRefusesIsNotOfferedAgain) {
  ScopedBrowserProviders providers;
  providers.browser->document->takesUIHandler = false;
  auto host = MakeHost();
  providers.browser->FireNavigateComplete(L"http://a/");
  providers.browser->FireNavigateComplete(L"http://b/");
  // Two completions gave one attempt. The host remembers that it offered the handler, not whether
  // the document accepted it.
  EXPECT_EQ(providers.browser->document->uiHandlerSets, 1);
  // Without a document nothing is installed, and the notice still goes out.
  providers.browser->document.reset();
  // With no document the installing step is skipped without ending the event, so listeners still
  // learn that the navigation completed.
  providers.browser->FireNavigateComplete(L"http://c/");
  EXPECT_EQ(listener.lines.back(), L"complete http://c/");
}

TEST_F(GaxBrowserTest, StatusTextsNamingAnErrorPageModuleReportAFailure) {
  ScopedBrowserProviders providers;
  auto host = MakeHost();
  // Together with 12 or 13 more characters and the 11 of the module name, this filler makes texts
  // of 1,023 and 1,024 characters. In the longer one the last letter falls outside the searched
  // part, so the name is incomplete and does not match.
  const std::wstring padding(1000, L'x');
  struct Case {
    std::wstring text;
    bool failure;
  };
  // The match ignores case and may begin anywhere in the text. A module name directly followed by
  // a slash counts without its extension, while a cut-off extension does not.
  const Case cases[] = {
      {L"res://shdoclc.dll/dnserror.htm", true},
      {L"res://SHDOCLC.DLL/navcancl.htm", true},
      {L"res://ShDocLc/http_404.htm", true},
      {L"Opening res://shdocvw.dll/", true},
      {L"Done", false},
      {L"shdoclc.dl/", false},
      {L"", false},
      // Only the first 1,023 characters are searched.
      {padding + std::wstring(12, L'y') + L"shdocvw.dll", true},    // ends at 1,023
      {padding + std::wstring(13, L'y') + L"shdocvw.dll", false},   // ends at 1,024
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    listener.lines.clear();
    providers.browser->FireStatusText(cases[i].text.c_str());
    EXPECT_EQ(listener.lines.size(), cases[i].failure ? 1u : 0u) << "case " << i;
    if (cases[i].failure) {
      EXPECT_EQ(listener.errorHost, host.get());
    }
  }
  listener.lines.clear();
  // A null status text is ignored, just like one that names no module.
  providers.browser->FireStatusText(nullptr);
  EXPECT_TRUE(listener.lines.empty());
}

TEST_F(GaxBrowserTest, AClosingIsRefusedUnlessAListenerClearsTheFlag) {
  ScopedBrowserProviders providers;
  auto host = MakeHost();
  auto& browser = *providers.browser;

  // No listener touches the flag, so the 1 it started with is returned and the window stays open.
  // Refusing is the default here, the reverse of a navigation, which proceeds by default.
  EXPECT_EQ(browser.FireWindowClosing(FALSE), TRUE);
  listener.onClosing = [](int* cancel) { *cancel = 0; };
  // The listener clears the flag, which turns the browser's TRUE into FALSE and allows the
  // closing.
  EXPECT_EQ(browser.FireWindowClosing(TRUE, TRUE), FALSE);
  browser.FireCommandStateChange(2, 0);
  // Command numbers are passed on without a range check, negative ones included.
  browser.FireCommandStateChange(-1, 1);
  EXPECT_EQ(listener.lines, (std::vector<std::wstring>{L"closing 0 1", L"closing 1 1", L"command 2 0",
                                                       L"command -1 1"}));
  for (auto& sink : browser.sinks) sink.second->WindowClosing(FALSE, nullptr);
  // A null cancel pointer does not suppress this notice: the listener gets a flag of its own
  // starting at 1, and no answer is written back. The before-navigation event differs, as it drops
  // the notice in that case.
  EXPECT_EQ(listener.lines.back(), L"closing 0 1");
}

TEST_F(GaxBrowserTest, NoticesAfterDestructionReachNobody) {
  ScopedBrowserProviders providers;
  auto& browser = *providers.browser;
  auto host = MakeHost();
  // The browser fails to disconnect, so it keeps the sink.
  browser.throwing.insert(L"Unadvise");
  host.reset();
  ASSERT_EQ(browser.sinks.size(), 1u);
  browser.FireBeforeNavigate(L"http://a/");
  browser.FireStatusText(L"res://shdoclc.dll/");
  browser.FireNavigateComplete(L"http://a/");
  // A live host would answer TRUE by default. The sink that has lost its host leaves the browser's
  // FALSE alone, so an orphaned sink cannot hold a window open.
  EXPECT_EQ(browser.FireWindowClosing(FALSE), FALSE);
  browser.FireCommandStateChange(1, 1);
  EXPECT_TRUE(listener.lines.empty());
}

// ---------------------------------------------------------------------------------------
// The page title
// ---------------------------------------------------------------------------------------

TEST_F(GaxBrowserTest, TheTitleIsCopiedOnlyWhenShorterThanCountMinusOne) {
  ScopedBrowserProviders providers;
  auto host = MakeHost();
  auto& document = *providers.browser->document;
  struct Case {
    std::wstring title;
    int count;
    BOOL answer;
  };
  // The rule is length < count - 1, one stricter than the terminator requires. A title of 4
  // characters needs a count of 6, although 5 would hold it with its terminator, and an empty
  // title needs 2.
  const Case cases[] = {
      {L"Page", 6, TRUE},                    // 4 < 5
      {L"Page", 5, 0},                       // exactly count - 1
      {L"Page", 4, 0},
      {L"", 2, TRUE},
      {L"", 1, 0},
      {std::wstring(3000, L't'), 3002, TRUE},
      {std::wstring(3000, L't'), 3001, 0},
  };
  for (const Case& c : cases) {
    document.title = c.title;
    // The buffer is filled with a marker and has one element more than the host is told about. A
    // refused title must leave the marker in the first place, so no partial copy and no terminator
    // is written.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(c.count) + 1, L'#');
    EXPECT_EQ(host->GetWebTitle(buffer.data(), c.count), c.answer) << c.title.size() << " in " << c.count;
    if (c.answer) {
      EXPECT_EQ(std::wstring(buffer.data()), c.title);
    } else {
      EXPECT_EQ(buffer[0], L'#');
    }
  }
  wchar_t small[4] = L"ab";
  // A null buffer and a count of zero or less are refused before anything is written.
  EXPECT_EQ(host->GetWebTitle(nullptr, 10), 0);
  EXPECT_EQ(host->GetWebTitle(small, 0), 0);
  EXPECT_EQ(host->GetWebTitle(small, -3), 0);
  EXPECT_STREQ(small, L"ab");
  // A title that does not fit and unusable arguments are answered with 0 alone. Log lines are kept
  // for a missing document or title.
  EXPECT_EQ(Logger().GetLineCount(), 0u);
}

TEST_F(GaxBrowserTest, AMissingDocumentOrTitleIsLogged) {
  ScopedBrowserProviders providers;
  auto host = MakeHost();
  wchar_t buffer[16] = L"kept";

  // The document stays but has no title, which is different from an empty title: that one is
  // copied successfully when the buffer allows it.
  providers.browser->document->title.reset();
  EXPECT_EQ(host->GetWebTitle(buffer, 16), 0);
  providers.browser->document.reset();
  EXPECT_EQ(host->GetWebTitle(buffer, 16), 0);

  EXPECT_STREQ(buffer, L"kept");
  const auto lines = Logger().GetLines();
  // Each failing call adds exactly one line, in call order, and the two causes have separate
  // texts. Code that looks for these messages can tell them apart.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, L"GaxWebBrowser get title error!");
  EXPECT_EQ(lines[0].level, 0);
  EXPECT_EQ(lines[1].text, L"GaxBrowser::GetWebTitle() get document error");
  EXPECT_EQ(lines[1].level, 0);
}

// ---------------------------------------------------------------------------------------
// Platform errors
// ---------------------------------------------------------------------------------------

TEST_F(GaxBrowserTest, ABrowserCallThatThrowsEndsThatOperationOnly) {
  ScopedBrowserProviders providers;
  auto host = MakeHost();
  auto& browser = *providers.browser;
  wchar_t buffer[16] = L"kept";
  browser.document->title = L"Page";
  std::vector<BOOL> answers;

  // Each entry pairs the browser call that is made to throw with the operation that reaches it
  // first. Navigate is paired with Refresh because that is the first of its three calls.
  const std::vector<std::pair<std::wstring, std::function<void()>>> operations = {
      {L"Navigate2", [&] { answers.push_back(host->Navigate2(L"http://a/", {})); }},
      {L"Refresh", [&] { host->Navigate(L"http://a/"); }},
      {L"Stop", [&] { host->Stop(); }},
      {L"GoBack", [&] { host->GoBack(); }},
      {L"GoForward", [&] { host->GoForward(); }},
      {L"Refresh", [&] { host->Refresh(); }},
      {L"GetDocument", [&] { answers.push_back(host->GetWebTitle(buffer, 16)); }},
  };
  for (std::size_t i = 0; i < operations.size(); ++i) {
    const auto& [call, operation] = operations[i];
    browser.throwing = {call};
    browser.calls.clear();
    operation();
    // The recorder notes a call even when it throws, so a count of 1 means the operation stopped
    // right there. Navigate, for instance, does not go on to Navigate2 after a failed Refresh.
    EXPECT_EQ(browser.calls.size(), 1u) << "operation " << i;
    browser.throwing.clear();
    browser.calls.clear();
    // The same operation runs again without the fault, which shows that an exception leaves the
    // host usable and does not detach the browser.
    operation();
    EXPECT_GE(browser.calls.size(), 1u);
  }
  // Each answers 0 when it throws, and works the next time.
  EXPECT_EQ(answers, (std::vector<BOOL>{0, TRUE, 0, TRUE}));
  EXPECT_STREQ(buffer, L"Page");
  buffer[0] = L'\0';
  // Now the document is delivered but throws when used, a later point of failure than GetDocument.
  // The answer is again 0 and the emptied buffer stays empty.
  browser.document->throws = true;
  EXPECT_EQ(host->GetWebTitle(buffer, 16), 0);
  EXPECT_STREQ(buffer, L"");
  // A failing document still lets the completion notice out.
  browser.throwing = {L"GetDocument"};
  browser.FireNavigateComplete(L"http://c/");
  EXPECT_EQ(listener.lines.back(), L"complete http://c/");
}

TEST_F(GaxBrowserTest, CreateEndsWhenTheBrowserThrowsButKeepsItsWindow) {
  ScopedBrowserProviders providers;
  providers.browser->throwing = {L"Advise"};
  GaxBrowser host;
  // The exception at Advise makes Create answer 0, yet the window made before it is kept. A zero
  // answer therefore does not imply that GetWindow is null.
  EXPECT_EQ(host.Create(m_parent, 0, 0, 10, 10, plat::WS_CHILD, 0, 0), 0);
  EXPECT_TRUE(plat::IsWindow(host.GetWindow()));
  EXPECT_EQ(host.Create(m_parent, 0, 0, 10, 10, plat::WS_CHILD, 0, 0), 0);
  providers.browser->throwing.clear();
  // The browser obtained before the failure is still attached, so navigation works once the fault
  // is gone, even though Create reported failure.
  EXPECT_EQ(host.Navigate2(L"http://a/", {}), TRUE);
  // A navigation that throws inside Create ends only the navigation.
  ScopedBrowserProviders second;
  // Navigation is guarded on its own inside Create, so this fault has a smaller effect than one at
  // Advise: Create still answers TRUE, stores the flags and keeps the sink connected earlier.
  second.browser->throwing = {L"Navigate2"};
  GaxBrowser other;
  EXPECT_EQ(other.Create(m_parent, 0, 0, 10, 10, plat::WS_CHILD, 0, 0), TRUE);
  EXPECT_EQ(other.GetHaveMenu(), 0);
  EXPECT_EQ(second.browser->sinks.size(), 1u);
}

}  // namespace
}  // namespace OrvicTest
