// The web browser control (1025 with a window of its own, 1079 windowless) made as a layout makes
// it under a windowed root: its variants and properties, the host window it makes on the
// creation message and where it puts it, URL resolution and navigation, the windowless
// placement in a scaled library, visibility, enabling, the dialog's redraw, the frame it draws,
// the four events with scripts and hooks answering, and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BrowserWindowPlace.h"
#include "ControlLayoutFixture.h"
#include "controls/extended/web_browser/CTWebBrowserCore.h"
#include "controls/extended/web_browser/CTWinlessWebBrowserCtrl.h"
#include "controls/extended/web_browser/WebBrowserKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IDialog.h"
#include "orvic/IUIConfig.h"
#include "orvic/IWebBrowser.h"
#include "platform/BrowserHost.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingBrowser.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"
#include "uilib/win_control/WinControlKeys.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The paint messages the browser window receives, recorded by a procedure put in front of its
// own.
std::vector<UINT>* g_webBrowserSeen = nullptr;
// The procedure the watched window had before recording began. A window procedure carries no
// context of its own, so this and the record sit in globals, which allows one watched window at a
// time. Watching the same window twice would store the recorder as its own successor and make it
// call itself without end.
plat::WNDPROC g_webBrowserHostProc = nullptr;

// Notes the two paint messages before handing them on, so the record shows arrival order even when
// the window's own procedure triggers further messages. Forwarding does not depend on the record:
// once the record pointer is null, the window still works as before.
LRESULT WebBrowserRecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_webBrowserSeen != nullptr && (msg == plat::WM_ERASEBKGND || msg == plat::WM_PAINT)) g_webBrowserSeen->push_back(msg);
  return plat::CallWindowProcW(g_webBrowserHostProc, hwnd, msg, wParam, lParam);
}

// Gives each test a windowed root whose window also serves as the library's host window. Controls
// are made from property texts as in a layout, and messages are dispatched by hand, so a test
// decides when the browser window comes into being and when the host window appears to have moved.
class WebBrowserTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
    m_rootWindow = m_manager->GetControlWindow(m_root);
    ASSERT_NE(m_rootWindow, nullptr);
    // Windowless browsers have no control window to live in, so their browser window becomes a
    // child of this one. It must be set before a browser receives its creation message.
    m_manager->SetHostWindow(m_rootWindow);
    TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    // The root ends with a slash, so the tests can form the expected full path of a relative URL
    // by plain concatenation.
    m_resRoot = HostDir() + L"res/";
    config->SetResRootPath(m_resRoot.c_str());
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    // The record belongs to the test object, while windows with the recorder still in front may
    // receive messages as they are taken down. Clearing the pointer first keeps the recorder from
    // writing during that time.
    g_webBrowserSeen = nullptr;
    ControlLayoutTest::TearDown();
    DefaultRecordingScriptHost().ClearRecords();
  }

  // A browser (windowless when asked) at rect of the parent (the root when 0), then its
  // creation message unless held back. The control's id.
  int MakeBrowser(bool winless, const Properties& more = {}, int parentId = 0, RECT rect = {20, 10, 120, 70},
                  bool create = true) {
    // The placement comes first and the caller's own properties last. The component asked for is
    // the windowed id in both cases; the CreateType text is what turns the control into its
    // windowless variant.
    Properties texts = PlacedAt(rect);
    if (winless) texts.push_back({L"CreateType", L"winless"});
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"Browser" + std::to_wstring(m_made.size());
    const int id = CreateControl(kWebBrowserCtrlId, name.c_str(), Control(parentId != 0 ? parentId : m_root), texts);
    // The browser window is made in answer to this message, not when the control is created. With
    // create false the control exists with its properties loaded, but GetBrowserWindow still
    // answers null.
    if (id != 0 && create) Dispatch(id, plat::WM_CREATE);
    return id;
  }
  // A windowless container under the root at rect.
  int MakePanel(RECT rect) { return MakeChild(kContainerCtrlId, L"Panel", rect, {}); }
  // A windowed container under the root: a window of its own inside the root's, one that is
  // never activated when asked.
  int MakeWindowOfItsOwn(const wchar_t* name, bool neverActivated) {
    Properties texts = PlacedAt({200, 0, 260, 40});
    texts.push_back({L"CreateType", L"win"});
    return CreateControl(kContainerCtrlId, name, Control(m_root), texts, [neverActivated](IPropertySet* set) {
      // The flag goes in as an integer through the property callback instead of as a layout text.
      // It shows up later as WS_EX_NOACTIVATE on the container's window.
      if (neverActivated) set->SetInt(kPropNoActive, 1);
    });
  }
  // A dialog without a window of its own under the root, shown, over the root's area.
  int MakeDialog() {
    const int dialog = MakeChild(kDialogCtrlId, L"Dialog", {0, 0, 150, 80}, {{L"CreateType", L"winless"}});
    // Shown here so that a browser made inside the dialog afterwards starts visible; the redraw
    // test checks that before it watches for paint messages.
    if (dialog != 0) Control(dialog)->Show(TRUE);
    return dialog;
  }
  int MakeChild(std::uint32_t type, const wchar_t* name, RECT rect, const Properties& more) {
    Properties texts = PlacedAt(rect);
    texts.insert(texts.end(), more.begin(), more.end());
    return CreateControl(type, name, Control(m_root), texts);
  }
  // The placement texts of rect; the texts live as long as the test.
  Properties PlacedAt(RECT rect) {
    // Right and bottom are turned into width and height: {20, 10, 120, 70} becomes the texts 20,
    // 10, 100 and 60.
    for (const LONG value : {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top})
      m_texts.push_back(std::to_wstring(value));
    // Taken after the loop because push_back invalidates the iterators of a deque. The four texts
    // just added are the last four, so counting back from the end finds them however many
    // rectangles were placed before.
    const auto at = m_texts.end();
    return {{L"XOffset", (at - 4)->c_str()},
            {L"YOffset", (at - 3)->c_str()},
            {L"Width", (at - 2)->c_str()},
            {L"Height", (at - 1)->c_str()}};
  }
  // Answers what the dispatcher returns; the result the message itself produced is dropped. An id
  // of 0 is used for messages that belong to no single control, such as the host window's moves.
  LRESULT Dispatch(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }
  // The host window's moves, as the library's message path hands them on.
  void HostWindowMoved() { Dispatch(0, plat::WM_WINDOWPOSCHANGED); }
  // A null control, or one that is not a browser, gives null here. BrowserWindow relies on that
  // and answers null as well.
  IWebBrowser* Browser(int id) { return dynamic_cast<IWebBrowser*>(Control(id)); }
  CTWebBrowserCore* Core(int id) { return CoreOf<CTWebBrowserCore>(id); }
  HWND BrowserWindow(int id) { return Browser(id) != nullptr ? Browser(id)->GetBrowserWindow() : nullptr; }
  // Records the paint messages of a browser window from now on.
  void WatchPaint(HWND window) {
    // Replacing the procedure returns the previous one, which the recorder needs for forwarding.
    // Paint messages already due may still arrive after this call, so the tests run the queue dry
    // and clear m_paints before the step they want to observe.
    g_webBrowserHostProc = reinterpret_cast<plat::WNDPROC>(
        plat::SetWindowLongPtrW(window, plat::GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WebBrowserRecordingProc)));
    g_webBrowserSeen = &m_paints;
  }
  std::vector<RecordedScriptCall> CallsTo(const char* function) {
    return DefaultRecordingScriptHost().GetCallsTo(function);
  }

  int m_root = 0;
  HWND m_rootWindow = nullptr;
  std::wstring m_resRoot;
  // A deque, because adding at its end leaves the existing strings where they are. The property
  // lists hold bare c_str() pointers into them, and a growing vector could move short strings and
  // leave those pointers dangling.
  std::deque<std::wstring> m_texts;
  std::vector<UINT> m_paints;
};

// ---------------------------------------------------------------------------------------
// Variants and properties
// ---------------------------------------------------------------------------------------

TEST_F(WebBrowserTest, BothVariantsAnswerTheirOwnIdsOverACoreThatAnswers1025) {
  const int windowed = MakeBrowser(false);
  // Placed below the first one, whose bottom edge is at 70, so the two browsers do not overlap.
  const int windowless = MakeBrowser(true, {}, 0, {20, 80, 60, 100});
  ASSERT_NE(windowed, 0);
  ASSERT_NE(windowless, 0);
  EXPECT_EQ(Control(windowed)->GetComponentId(), kWebBrowserCtrlId);
  EXPECT_EQ(Control(windowless)->GetComponentId(), kWinlessWebBrowserCtrlId);
  ASSERT_NE(Core(windowed), nullptr);
  ASSERT_NE(Core(windowless), nullptr);
  // The control and its core answer differently: the windowless control has an id of its own,
  // while its core still gives the windowed id. IsWindowless on the core is what tells the two
  // apart.
  EXPECT_EQ(Core(windowed)->GetComponentId(), kWebBrowserCtrlId);
  EXPECT_EQ(Core(windowless)->GetComponentId(), kWebBrowserCtrlId);
  EXPECT_EQ(Core(windowed)->IsWindowless(), 0);
  EXPECT_EQ(Core(windowless)->IsWindowless(), 1);
  EXPECT_NE(m_manager->GetControlWindow(windowed), nullptr);
  EXPECT_EQ(m_manager->GetControlWindow(windowless), nullptr);
}

TEST_F(WebBrowserTest, MenuAndScrollBarFlagsReachTheHostAndLeaveTheSet) {
  ScopedBrowserProviders providers;
  const int plain = MakeBrowser(true);
  ASSERT_NE(plain, 0);
  EXPECT_EQ(Core(plain)->GetHost().GetHaveMenu(), 0) << "a layout that sets neither gives the host 0";
  EXPECT_EQ(Core(plain)->GetHost().GetHaveScrollBar(), 0);
  const int both = MakeBrowser(false, {{L"HaveMenu", L"1"}, {L"HaveScrollBar", L"1"}}, 0, {20, 80, 60, 100});
  ASSERT_NE(both, 0);
  EXPECT_EQ(Core(both)->GetHost().GetHaveMenu(), 1);
  EXPECT_EQ(Core(both)->GetHost().GetHaveScrollBar(), 1);

  CPropertySetHolder set;
  // Present with the value 0, so the check below shows that the entry is taken out because it was
  // read, not because it was nonzero.
  set->SetInt(kPropWebBrowserHaveMenu, 0);
  set->SetInt(kPropWebBrowserHaveScrollBar, 1);
  set->SetString(kPropWebBrowserURL, L"about:blank");
  // Loads a second set into a control that is already running. The two integers are consumed by
  // the core, while the URL string has to survive in the set.
  Core(plain)->LoadProperties(set.Get());
  EXPECT_EQ(Core(plain)->GetHaveScrollBar(), 1);
  EXPECT_EQ(set->HasInt(kPropWebBrowserHaveMenu), 0);
  EXPECT_EQ(set->HasInt(kPropWebBrowserHaveScrollBar), 0);
  EXPECT_NE(set->HasString(kPropWebBrowserURL), 0) << "the URL stays for later readers";
}

TEST_F(WebBrowserTest, AURLGivenBeforeTheWindowIsNavigatedToAfterTheCreationMessage) {
  ScopedBrowserProviders providers;
  const int id = MakeBrowser(true, {{L"URL", L"help/x.html"}}, 0, {20, 10, 120, 70}, false);
  ASSERT_NE(id, 0);
  // The double is already installed, so an early navigation would have been recorded. The URL is
  // held as text until there is a browser to send it to.
  EXPECT_TRUE(providers.browser->calls.empty()) << "nothing is navigated before the host window exists";
  EXPECT_STREQ(Browser(id)->GetURL(), L"help/x.html");
  Dispatch(id, plat::WM_CREATE);
  ASSERT_EQ(providers.hostWindows.size(), 1u);
  EXPECT_EQ(providers.hostWindows[0].second, L"about:blank");
  const std::wstring full = m_resRoot + L"help/x.html";
  std::vector<std::wstring> navigations;
  for (const auto& navigation : providers.browser->navigations) navigations.push_back(navigation.url);
  // The host opens its start page first, and the stored URL follows, resolved under the resource
  // root. GetURL had answered the unresolved text before that.
  EXPECT_EQ(navigations, (std::vector<std::wstring>{L"about:blank", full}));
  // Guards the iterator arithmetic below, which needs at least three recorded calls.
  ASSERT_GE(providers.browser->calls.size(), 3u);
  // Compares just the last three calls, which belong to the navigation to the stored URL. Whatever
  // the host did to set itself up comes earlier and is left open.
  const std::vector<std::wstring> tail(providers.browser->calls.end() - 3, providers.browser->calls.end());
  EXPECT_EQ(tail, (std::vector<std::wstring>{L"Refresh", L"Navigate2 " + full, L"Refresh2 3"}));
}

// ---------------------------------------------------------------------------------------
// URLs
// ---------------------------------------------------------------------------------------

TEST_F(WebBrowserTest, URLsWithASchemeOrAnAbsolutePathStayAndOthersGoUnderTheResourceRoot) {
  const int id = MakeBrowser(true);
  ASSERT_NE(id, 0);
  // Root and path together come to exactly 260 characters, one more than is accepted. With a root
  // of 20 characters this is 240 letters and resolves to empty, while 239 letters make 259 and are
  // kept. The root itself must be shorter than 260, or the unsigned subtraction would wrap around.
  const std::wstring tooLong(260 - m_resRoot.size(), L'a');
  const struct {
    std::wstring url;
    std::wstring expected;
  } cases[] = {
      {L"help/x.html", m_resRoot + L"help/x.html"},
      {L"about:blank", L"about:blank"},  // its first ':' at index 5
      {L"http://example.org/a:b", L"http://example.org/a:b"},
      {L"C:\\pages\\x.html", L"C:\\pages\\x.html"},  // ':' at index 1: a drive path, kept as absolute
      {L"/srv/pages/x.html", L"/srv/pages/x.html"},
      {tooLong, L""},  // root and path would not fit 260 characters
      {std::wstring(259 - m_resRoot.size(), L'b'), m_resRoot + std::wstring(259 - m_resRoot.size(), L'b')},
  };
  for (const auto& test : cases) EXPECT_EQ(Core(id)->ResolveURL(test.url), test.expected) << test.url;
}

TEST_F(WebBrowserTest, ARelativeURLThatDoesNotFitNavigatesToAnEmptyURL) {
  ScopedBrowserProviders providers;
  // Longer than the limit on its own, so the outcome does not depend on how long the resource root
  // is on the machine running the test.
  const std::wstring tooLong(300, L'a');
  const int id = MakeBrowser(true, {{L"URL", tooLong.c_str()}});
  ASSERT_NE(id, 0);
  // The start page and then the failed URL. Resolution failing does not skip the second
  // navigation; it goes out with an empty address.
  ASSERT_EQ(providers.browser->navigations.size(), 2u);
  EXPECT_EQ(providers.browser->navigations[1].url, L"");
  EXPECT_EQ(Browser(id)->GetURL(), tooLong) << "the control keeps the text it was given";
}

TEST_F(WebBrowserTest, BeforeTheHostWindowExistsTheNavigationOperationsDoNothing) {
  ScopedBrowserProviders providers;
  const int id = MakeBrowser(true, {}, 0, {20, 10, 120, 70}, false);
  ASSERT_NE(id, 0);
  IWebBrowser* browser = Browser(id);
  // Without a host window Navigate stops before it stores the URL. Once the window exists the text
  // is stored even if no browser is hosted, which the next test shows.
  EXPECT_EQ(browser->Navigate(L"http://example.org/", nullptr), 0);
  EXPECT_STREQ(browser->GetURL(), L"") << "nothing is stored";
  EXPECT_EQ(browser->GetWebBrowser(), nullptr);
  EXPECT_EQ(browser->GetBrowserWindow(), nullptr);
  browser->Stop();
  browser->GoBack();
  browser->GoForward();
  browser->Refresh();
  // Filled beforehand, so the check can tell an untouched buffer from one that was emptied.
  wchar_t title[16] = L"kept";
  EXPECT_EQ(browser->GetWebTitle(title, 16), 0);
  EXPECT_STREQ(title, L"kept");
  EXPECT_TRUE(providers.browser->calls.empty());
}

TEST_F(WebBrowserTest, InTheProductNavigateStoresTheURLAndAnswers0) {
  // No browser double is installed here, so the creation message yields a host window that hosts
  // nothing. The control then paints the empty page itself and GetWebBrowser stays null.
  const int id = MakeBrowser(true);
  ASSERT_NE(id, 0);
  IWebBrowser* browser = Browser(id);
  ASSERT_NE(browser->GetBrowserWindow(), nullptr) << "the host window exists, empty";
  EXPECT_NE(Core(id)->PaintsEmptyPage(), 0);
  EXPECT_EQ(browser->GetWebBrowser(), nullptr);
  // A null URL is refused before anything is stored. The valid URL after it also answers 0, but
  // leaves its text behind, so the return value alone does not tell whether the URL was taken
  // over.
  EXPECT_EQ(browser->Navigate(nullptr, nullptr), 0);
  EXPECT_STREQ(browser->GetURL(), L"");
  EXPECT_EQ(browser->Navigate(L"http://example.org/", nullptr), 0);
  EXPECT_STREQ(browser->GetURL(), L"http://example.org/");
  browser->Stop();
  browser->Refresh();
  wchar_t title[16] = {};
  EXPECT_EQ(browser->GetWebTitle(title, 16), 0);
}

TEST_F(WebBrowserTest, NavigatePassesItsValuesToTheBrowserAndAnswersWhetherItAccepted) {
  ScopedBrowserProviders providers;
  providers.browser->document->title = L"Index";
  const int id = MakeBrowser(false);
  ASSERT_NE(id, 0);
  IWebBrowser* browser = Browser(id);
  EXPECT_EQ(browser->GetWebBrowser(), providers.browser);
  EXPECT_EQ(Core(id)->PaintsEmptyPage(), 0) << "a hosted browser paints its own page";
  plat::BrowserNavigateArgs args;
  args.flags = 4;
  args.targetFrame = L"_top";
  args.headers = L"X-Test: 1";
  // Relative text is passed on unresolved by Navigate. Going under the resource root belongs to
  // the URL property followed after creation.
  EXPECT_EQ(browser->Navigate(L"page.html", &args), 1);
  ASSERT_FALSE(providers.browser->navigations.empty());
  // A reference into the record, so it is read completely before the next Navigate appends another
  // entry and may move this one.
  const auto& last = providers.browser->navigations.back();
  EXPECT_EQ(last.url, L"page.html") << "Navigate hands the text on as it is";
  EXPECT_EQ(last.args.flags, 4);
  EXPECT_EQ(last.args.targetFrame, std::wstring(L"_top"));
  EXPECT_FALSE(last.args.postData.has_value());
  EXPECT_EQ(last.args.headers, std::wstring(L"X-Test: 1"));
  EXPECT_STREQ(browser->GetURL(), L"page.html");
  // E_FAIL, a failing HRESULT, makes Navigate answer 0. The URL is stored before the browser's
  // answer is known, so GetURL gives the refused address.
  providers.browser->navigateAnswer = static_cast<HRESULT>(0x80004005u);
  EXPECT_EQ(browser->Navigate(L"refused.html", nullptr), 0);
  EXPECT_STREQ(browser->GetURL(), L"refused.html");

  providers.browser->calls.clear();
  browser->Stop();
  browser->GoBack();
  browser->GoForward();
  browser->Refresh();
  EXPECT_EQ(providers.browser->calls, (std::vector<std::wstring>{L"Stop", L"GoBack", L"GoForward", L"Refresh"}));
  wchar_t title[16] = {};
  EXPECT_EQ(browser->GetWebTitle(title, 16), 1);
  EXPECT_STREQ(title, L"Index");
}

// ---------------------------------------------------------------------------------------
// Creation and placement
// ---------------------------------------------------------------------------------------

TEST_F(WebBrowserTest, WithAWindowOfItsOwnTheBrowserFillsItAndFollowsItsSize) {
  const int id = MakeBrowser(false);
  ASSERT_NE(id, 0);
  const HWND own = m_manager->GetControlWindow(id);
  const HWND window = BrowserWindow(id);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(plat::GetParent(window), own);
  EXPECT_EQ(PlaceInParent(window), (RECT{0, 0, 100, 60}));
  // The new size is 150 - 20 = 130 by 75 - 10 = 65. The browser window sits at the origin of the
  // control's own window, so the control's position does not enter into its place.
  const RECT larger{20, 10, 150, 75};
  Control(id)->SetRect(&larger);
  m_driver.pump_until_idle();
  RECT client{};
  plat::GetClientRect(own, &client);
  EXPECT_EQ(client, (RECT{0, 0, 130, 65}));
  EXPECT_EQ(PlaceInParent(window), (RECT{0, 0, 130, 65}));
}

TEST_F(WebBrowserTest, WithoutAWindowTheBrowserIsAChildOfTheHostWindowAtTheControlsPlace) {
  // The panel has no window, so its offset has to be added to the browser's place: 30 + 20 = 50
  // and 5 + 10 = 15 for the near corner, 30 + 70 = 100 and 5 + 40 = 45 for the far one.
  const int panel = MakePanel({30, 5, 150, 75});
  ASSERT_NE(panel, 0);
  const int id = MakeBrowser(true, {}, panel, {20, 10, 70, 40});
  ASSERT_NE(id, 0);
  const HWND window = BrowserWindow(id);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(plat::GetParent(window), m_rootWindow);
  EXPECT_EQ(PlaceInParent(window), (RECT{50, 15, 100, 45}));
  EXPECT_NE(plat::IsWindowVisible(window), 0);
}

TEST_F(WebBrowserTest, InAScaledLibraryTheBrowserStandsAtTheScaledRectangleFromItsCreationOn) {
  // Set before the browser is made, so its first placement must already be scaled. The left edge 1
  // + 20 = 21 and the top edge 11 are odd on purpose: times 1.5 they end in a half, and rounding
  // up would give 32 and 17 instead of 31 and 16.
  m_library.SetScaleFactors(1.0f, 1.5f);
  const int panel = MakePanel({1, 0, 151, 80});
  ASSERT_NE(panel, 0);
  const int id = MakeBrowser(true, {}, panel, {20, 11, 121, 72});
  ASSERT_NE(id, 0);
  const HWND window = BrowserWindow(id);
  ASSERT_NE(window, nullptr);
  // (21, 11, 122, 72) times 1.5, each coordinate cut toward zero, before the host window moves.
  EXPECT_EQ(PlaceInParent(window), (RECT{31, 16, 183, 108}));
  EXPECT_NE(plat::IsWindowVisible(window), 0);

  // The host window's moves keep it there.
  const RECT elsewhere{0, 0, 10, 10};
  // Moves the window behind the control's back, so that it can return to its place only through
  // the handling of the host window's move. The rectangle starts at 0, so its right and bottom
  // serve as width and height.
  plat::MoveWindow(window, elsewhere.left, elsewhere.top, elsewhere.right, elsewhere.bottom, FALSE);
  WatchPaint(window);
  m_driver.pump_until_idle();
  m_paints.clear();
  HostWindowMoved();
  // Checked before the queue runs, which shows that the window is moved back during the dispatch
  // itself.
  EXPECT_EQ(PlaceInParent(window), (RECT{31, 16, 183, 108}));
  RECT due{};
  // Asked without erasing, so the query sends no WM_ERASEBKGND of its own. The one found after the
  // queue has run therefore comes from the repaint.
  EXPECT_NE(plat::GetUpdateRect(window, &due, FALSE), 0) << "the browser window is invalidated";
  m_driver.pump_until_idle();
  EXPECT_NE(std::find(m_paints.begin(), m_paints.end(), plat::WM_ERASEBKGND), m_paints.end());
  EXPECT_NE(std::find(m_paints.begin(), m_paints.end(), plat::WM_PAINT), m_paints.end());
}

TEST_F(WebBrowserTest, MessagesWithoutABrowserWindowOrControlManagerDoNothing) {
  const int id = MakeBrowser(true, {}, 0, {20, 10, 120, 70}, false);
  ASSERT_NE(id, 0);
  Dispatch(id, plat::WM_SIZE);
  HostWindowMoved();
  EXPECT_EQ(BrowserWindow(id), nullptr);

  // A core that was never given a control manager.
  auto* bare = dynamic_cast<CTWinlessWebBrowserCtrl*>(Make<IWebBrowser>(kWinlessWebBrowserCtrlId));
  ASSERT_NE(bare, nullptr);
  CTWebBrowserCore* core = bare->Core();
  CPropertySetHolder message;
  ControlMessage::Write(message.Get(), plat::WM_CREATE, 0, 0, 0);
  core->HandleControlMessage(message.Get());
  ControlMessage::Write(message.Get(), plat::WM_WINDOWPOSCHANGED, 0, 0, 0);
  core->HandleControlMessage(message.Get());
  EXPECT_EQ(core->GetBrowserWindow(), nullptr);
  bare->Release(0);
}

TEST_F(WebBrowserTest, CreationGivesTheFocusBackToTheHostWindowWhenNoControlHasIt) {
  // Starts with no window holding the keyboard, so finding it at the host window afterwards is the
  // work of the creation.
  plat::SetFocus(nullptr);
  const int id = MakeBrowser(true);
  ASSERT_NE(id, 0);
  EXPECT_EQ(plat::GetFocus(), m_rootWindow);
}

// A focus control takes the keyboard for its window, except where the hand-over leaves it
// alone: a window that is never activated, a child window of it that holds the keyboard
// already, or the window holding it. A browser made then leaves the keyboard where it rests,
// also when that is not the host window.
TEST_F(WebBrowserTest, WithAFocusControlCreationLeavesTheKeyboardWhereTheHandOverLeftIt) {
  const int other = MakeWindowOfItsOwn(L"Other", false);
  const int quiet = MakeWindowOfItsOwn(L"Quiet", true);
  const int first = MakeBrowser(true);
  ASSERT_NE(other, 0);
  ASSERT_NE(quiet, 0);
  ASSERT_NE(first, 0);
  const HWND otherWindow = m_manager->GetControlWindow(other);
  const HWND browserWindow = BrowserWindow(first);
  ASSERT_NE(otherWindow, nullptr);
  ASSERT_NE(otherWindow, m_rootWindow);
  // Confirms that the container really has the style, since the second case below would mean
  // nothing if the flag had not reached the window.
  ASSERT_NE(plat::GetWindowLongPtrW(m_manager->GetControlWindow(quiet), plat::GWL_EXSTYLE) & plat::WS_EX_NOACTIVATE, 0);
  ASSERT_NE(browserWindow, nullptr);
  ASSERT_NE(plat::IsChild(m_rootWindow, browserWindow), 0);

  struct Case {
    const char* what;
    HWND keyboard;      // where the keyboard rests before the focus control is set
    int focusControl;
    HWND expected;      // where it rests after the hand-over, and after the browser is made
  };
  // In each row the resting place differs from the root window. A creation that always gave the
  // focus to the host window would therefore fail every case.
  const Case cases[] = {
      {"the focus control's window takes it", m_rootWindow, other, otherWindow},
      {"a window that is never activated leaves it where it was", otherWindow, quiet, otherWindow},
      {"a child window already holding it keeps it", browserWindow, m_root, browserWindow},
      {"the focus control's window holds it already", otherWindow, other, otherWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before the keyboard is placed, so each round starts without the previous round's
    // focus control and the later call is a real change.
    m_manager->SetFocusControl(0);
    plat::SetFocus(c.keyboard);
    ASSERT_EQ(plat::GetFocus(), c.keyboard);
    m_manager->SetFocusControl(c.focusControl);
    EXPECT_EQ(plat::GetFocus(), c.expected) << "after the hand-over";
    const int browser = MakeBrowser(true, {}, 0, {20, 80, 60, 100});
    ASSERT_NE(browser, 0);
    EXPECT_EQ(m_manager->GetFocusControl(), c.focusControl);
    EXPECT_EQ(plat::GetFocus(), c.expected) << "after the browser is made";
  }
}

// ---------------------------------------------------------------------------------------
// Visibility, enabling, redraw and drawing
// ---------------------------------------------------------------------------------------

TEST_F(WebBrowserTest, HidingTheWindowlessControlHidesTheBrowserAndStopsFollowingTheHostWindow) {
  const int id = MakeBrowser(true);
  ASSERT_NE(id, 0);
  const HWND window = BrowserWindow(id);
  ASSERT_NE(window, nullptr);
  // The scale changes without the control being told, so the browser window keeps its old place
  // until something repositions it. A later move to the doubled rectangle is then proof that the
  // control reacted.
  m_library.SetScaleFactors(1.0f, 2.0f);
  plat::SetFocus(window);

  Control(id)->Show(FALSE);
  EXPECT_EQ(plat::IsWindowVisible(window), 0);
  EXPECT_EQ(plat::GetFocus(), m_rootWindow) << "the focus goes to the host window";
  const RECT hiddenPlace = PlaceInParent(window);
  // Were the control still registered, this would move the window to the doubled rectangle {40,
  // 20, 240, 140}. The place noted after hiding has to stay.
  HostWindowMoved();
  EXPECT_EQ(PlaceInParent(window), (hiddenPlace)) << "no longer registered for the host window's moves";

  // Back to 1 before showing, so the rectangle expected on Show is the plain one, and differs from
  // the doubled one that the renewed registration produces afterwards.
  m_library.SetScaleFactors(1.0f, 1.0f);
  Control(id)->Show(TRUE);
  EXPECT_NE(plat::IsWindowVisible(window), 0);
  EXPECT_EQ(PlaceInParent(window), (RECT{20, 10, 120, 70})) << "repositioned when shown";
  m_library.SetScaleFactors(1.0f, 2.0f);
  HostWindowMoved();
  EXPECT_EQ(PlaceInParent(window), (RECT{40, 20, 240, 140})) << "registered again";
}

TEST_F(WebBrowserTest, HidingAParentHidesTheWindowlessBrowser) {
  const int panel = MakePanel({0, 0, 150, 80});
  ASSERT_NE(panel, 0);
  const int id = MakeBrowser(true, {}, panel);
  ASSERT_NE(id, 0);
  const HWND window = BrowserWindow(id);
  // The browser control itself is not touched. Its browser window is a child of the root window,
  // not of the panel, so the system does not hide it along with the panel and the control has to
  // pass the change on.
  Control(panel)->Show(FALSE);
  EXPECT_EQ(plat::IsWindowVisible(window), 0);
  Control(panel)->Show(TRUE);
  EXPECT_NE(plat::IsWindowVisible(window), 0);
}

TEST_F(WebBrowserTest, EnablingReachesTheBrowserWindow) {
  for (const bool winless : {false, true}) {
    SCOPED_TRACE(winless ? "windowless" : "windowed");
    // The windowed control of the first round is still there in the second, so the windowless one
    // gets a place below it.
    const int id = MakeBrowser(winless, {}, 0, winless ? RECT{20, 80, 60, 100} : RECT{20, 10, 120, 70});
    ASSERT_NE(id, 0);
    const HWND window = BrowserWindow(id);
    Control(id)->Enable(FALSE);
    EXPECT_EQ(plat::IsWindowEnabled(window), 0);
    EXPECT_NE(Control(id)->IsDisabled(), 0);
    Control(id)->Enable(TRUE);
    EXPECT_NE(plat::IsWindowEnabled(window), 0);
  }
}

TEST_F(WebBrowserTest, ADialogAncestorsLeftButtonReleaseRedrawsTheBrowserAtOnce) {
  const int dialog = MakeDialog();
  ASSERT_NE(dialog, 0);
  ASSERT_EQ(Control(dialog)->GetComponentId(), kWinlessDialogCtrlId);
  const int id = MakeBrowser(true, {}, dialog);
  ASSERT_NE(id, 0);
  EXPECT_EQ(Core(id)->GetDialogId(), dialog);
  ASSERT_NE(plat::IsWindowVisible(BrowserWindow(id)), 0);
  // The browser control listens to its dialog through a single hook. The test calls that hook
  // directly with made-up message events instead of sending mouse input.
  const std::vector<IControlEventSink*> hooks = m_library.HooksFor(dialog);
  ASSERT_EQ(hooks.size(), 1u);
  WatchPaint(BrowserWindow(id));
  m_driver.pump_until_idle();
  m_paints.clear();

  CPropertySetHolder pressed;
  pressed->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
  pressed->SetInt(kSetKeyMessage, static_cast<int>(plat::WM_LBUTTONDOWN));
  hooks[0]->OnEvent(dialog, pressed.Get());
  EXPECT_TRUE(m_paints.empty()) << "only a release redraws";
  CPropertySetHolder released;
  released->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
  released->SetInt(kSetKeyMessage, static_cast<int>(plat::WM_LBUTTONUP));
  hooks[0]->OnEvent(dialog, released.Get());
  // Read before the queue runs: the erase has already happened inside the hook call, while
  // WM_PAINT follows when the queue is pumped.
  EXPECT_EQ(m_paints, (std::vector<UINT>{plat::WM_ERASEBKGND})) << "erased at once";
  m_driver.pump_until_idle();
  EXPECT_NE(std::find(m_paints.begin(), m_paints.end(), plat::WM_PAINT), m_paints.end());
}

TEST_F(WebBrowserTest, DrawFramesTheClientRectangleInOpaqueBlack) {
  const int id = MakeBrowser(true);
  ASSERT_NE(id, 0);
  RecordingCanvas canvas(kCanvasFormatNormal);
  // The control measures 100 x 60, so drawing at (5, 7) frames 5 to 105 and 7 to 67. The single
  // recorded call also shows that the inside is left unpainted.
  Control(id)->Draw(&canvas, 5, 7);
  EXPECT_EQ(canvas.Calls(), (std::vector<std::string>{"FrameRect(5,7,105,67,0x0,255,null)"}));
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

class WebBrowserEventsTest : public WebBrowserTest {
 protected:
  void SetUp() override {
    WebBrowserTest::SetUp();
    // Installed before the browser is made, because the host looks for a browser while handling
    // the creation message. In the other order the window would stay empty and no notice could be
    // fired.
    m_providers = std::make_unique<ScopedBrowserProviders>();
    m_id = MakeBrowser(true, {{L"OnWBBeforeNavigate", L"Before"},
                              {L"OnWBNavigateComplete", L"Complete"},
                              {L"OnWBNavigateFail", L"Fail"},
                              {L"OnWBWindowClosing", L"Closing"}});
    ASSERT_NE(m_id, 0);
    ASSERT_EQ(m_manager->AddControlHook(m_id, &m_hook, 0), 1);
  }
  void TearDown() override {
    // Skipped when a test has released the control itself and set m_id to 0. The providers are
    // dropped last, so the double still exists while the base takes the controls down.
    if (m_manager != nullptr && m_id != 0) m_manager->RemoveControlHook(m_id, &m_hook);
    WebBrowserTest::TearDown();
    m_providers.reset();
  }
  RecordingBrowser& Page() { return *m_providers->browser; }

  std::unique_ptr<ScopedBrowserProviders> m_providers;
  RecordingControlHook m_hook;
  int m_id = 0;
};

TEST_F(WebBrowserEventsTest, BeforeNavigateAsksTheScriptThenTheHook) {
  struct Case {
    const char* name;
    bool scriptCancels;
    int hookCancel;  // -1: the hook leaves the flag alone
    BOOL expected;
  };
  // The script answers first and the hook last, so a hook that sets the flag wins in either
  // direction. In the third row the script's true is overwritten by the hook's 0 and the
  // navigation goes ahead.
  const Case cases[] = {
      {"nobody objects", false, -1, FALSE},
      {"the script cancels", true, -1, TRUE},
      {"the hook lets it go over the script", true, 0, FALSE},
      {"the hook cancels over the script", false, 1, TRUE},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    DefaultRecordingScriptHost().ClearRecords();
    DefaultRecordingScriptHost().SetResults("Before", {ScriptValue::Bool(test.scriptCancels)});
    m_hook.onEvent = [&](int, IPropertySet* set) {
      if (test.hookCancel >= 0) set->SetInt(kWebEventKeyCancel, test.hookCancel);
    };
    EXPECT_EQ(Page().FireBeforeNavigate(L"http://example.org/\u00e9t\u00e9.html"), test.expected);
    const auto calls = CallsTo("Before");
    ASSERT_EQ(calls.size(), 1u);
    // The values before the '>' are passed to the script and those after it come back: a cancel
    // flag and a URL text. The three arguments checked below are the incoming ones.
    EXPECT_EQ(calls[0].signature, "ois>bs");
    ASSERT_EQ(calls[0].args.size(), 3u);
    EXPECT_EQ(calls[0].args[1].integer, m_id);
    EXPECT_EQ(calls[0].args[2].text, "http://example.org/\xc3\xa9t\xc3\xa9.html") << "the URL reaches scripts as UTF-8";
    // Holds in the cancelled cases too: the control's URL changes to the target before it is known
    // whether the navigation proceeds.
    EXPECT_STREQ(Browser(m_id)->GetURL(), L"http://example.org/\u00e9t\u00e9.html");
  }
  ASSERT_FALSE(m_hook.heard.empty());
  EXPECT_EQ(m_hook.heard.back(), (std::pair<int, int>{m_id, static_cast<int>(kEventKeyWebBeforeNavigate)}));
}

TEST_F(WebBrowserEventsTest, TheURLTextComesFromTheHookThenTheTargetThenTheScript) {
  // The second result is the script's replacement URL. A nonempty target overrides it, and a text
  // set by the hook overrides both, so the script's text counts just when the other two give
  // nothing.
  DefaultRecordingScriptHost().SetResults("Before", {ScriptValue::Bool(false), ScriptValue::Text("from-script.html")});
  Page().FireBeforeNavigate(L"http://example.org/target.html");
  EXPECT_STREQ(Browser(m_id)->GetURL(), L"http://example.org/target.html") << "the target in the set comes last";

  m_hook.onEvent = [](int, IPropertySet* set) { set->SetString(kWebEventKeyURL, L"from-hook.html"); };
  Page().FireBeforeNavigate(L"http://example.org/target.html");
  EXPECT_STREQ(Browser(m_id)->GetURL(), L"from-hook.html");

  m_hook.onEvent = nullptr;
  Page().FireBeforeNavigate(L"");
  EXPECT_STREQ(Browser(m_id)->GetURL(), L"from-script.html") << "an empty target leaves the script's text";
}

TEST_F(WebBrowserEventsTest, CompleteAndFailureFireTheirEvents) {
  Page().FireNavigateComplete(L"http://example.org/done.html");
  auto complete = CallsTo("Complete");
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete[0].signature, "ois");
  ASSERT_EQ(complete[0].args.size(), 3u);
  EXPECT_EQ(complete[0].args[1].integer, m_id);
  EXPECT_EQ(complete[0].args[2].text, "http://example.org/done.html");

  // The double reports no separate failure notice. The control recognises a failed navigation by
  // this status text, and the event it fires carries no URL, so the script gets two arguments.
  Page().FireStatusText(L"res://SHDOCLC.DLL/navcancl.htm");
  const auto fail = CallsTo("Fail");
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].signature, "oi");
  ASSERT_EQ(fail[0].args.size(), 2u);
  EXPECT_EQ(fail[0].args[1].integer, m_id);

  std::vector<int> keys;
  for (const auto& [control, key] : m_hook.heard) keys.push_back(key);
  // Exactly two events in this order, so the failure text does not set off a completion as well.
  EXPECT_EQ(keys, (std::vector<int>{static_cast<int>(kEventKeyWebNavigateComplete),
                                    static_cast<int>(kEventKeyWebNavigateFail)}));
}

TEST_F(WebBrowserEventsTest, AClosingWindowStaysOpenUnlessAScriptOrHookClearsTheFlag) {
  struct Case {
    const char* name;
    int scriptAnswer;  // -1: the script answers nothing
    int hookCancel;    // -1: the hook leaves the flag alone
    BOOL expected;
  };
  // The flag starts as TRUE, meaning the window stays open. A script's false clears it and the
  // hook has the last word, so in the third row false from the script followed by 1 from the hook
  // ends as TRUE.
  const Case cases[] = {
      {"nobody answers", -1, -1, TRUE},
      {"the script lets it close", 0, -1, FALSE},
      {"the hook keeps it over the script", 0, 1, TRUE},
      {"the hook lets it close", -1, 0, FALSE},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    DefaultRecordingScriptHost().ClearRecords();
    // Results persist in the script host between rounds. Without the empty list the last row would
    // still receive the false of the row before and could pass without the hook having done
    // anything.
    if (test.scriptAnswer >= 0)
      DefaultRecordingScriptHost().SetResults("Closing", {ScriptValue::Bool(test.scriptAnswer != 0)});
    else
      DefaultRecordingScriptHost().SetResults("Closing", {});
    // Neither 0 nor 1, so a hook that was never called cannot be mistaken for one that saw a flag.
    int childFlag = -1;
    m_hook.onEvent = [&](int, IPropertySet* set) {
      childFlag = set->GetInt(kWebEventKeyChildWindow, 0);
      if (test.hookCancel >= 0) set->SetInt(kWebEventKeyCancel, test.hookCancel);
    };
    EXPECT_EQ(Page().FireWindowClosing(TRUE), test.expected);
    EXPECT_EQ(childFlag, 1);
    const auto calls = CallsTo("Closing");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].signature, "oib>b");
    ASSERT_EQ(calls[0].args.size(), 3u);
    EXPECT_TRUE(calls[0].args[2].boolean);
  }
}

TEST_F(WebBrowserEventsTest, AClosingGivesTheFocusBackToTheHostWindowWhenNoControlHasIt) {
  plat::SetFocus(BrowserWindow(m_id));
  Page().FireWindowClosing(FALSE);
  EXPECT_EQ(plat::GetFocus(), m_rootWindow);
}

TEST_F(WebBrowserEventsTest, AHookMayReleaseTheControlWhileThePageClosesItsWindow) {
  const HWND window = BrowserWindow(m_id);
  // The control is removed while its own event is still being delivered. The cancel flag is
  // cleared first, because it must be read back for the answer, and the hook unregisters itself
  // before its control disappears.
  m_hook.onEvent = [&](int, IPropertySet* set) {
    set->SetInt(kWebEventKeyCancel, 0);
    m_manager->RemoveControlHook(m_id, &m_hook);
    m_manager->RemoveControl(m_id);
  };
  EXPECT_EQ(Page().FireWindowClosing(FALSE), FALSE) << "the answer given before the release stands";
  // The control is already gone, so it is taken off the fixture's list and m_id is zeroed.
  // Otherwise the teardown would try to unhook and release it a second time.
  m_made.erase(std::find(m_made.begin(), m_made.end(), m_id));
  m_id = 0;
  EXPECT_EQ(plat::IsWindow(window), 0) << "the control went, and its browser window with it";
  EXPECT_TRUE(Page().sinks.empty());
}

TEST_F(WebBrowserEventsTest, CommandStateChangesFireNothing) {
  Page().FireCommandStateChange(1, TRUE);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty());
  EXPECT_TRUE(m_hook.heard.empty());
}

TEST_F(WebBrowserTest, WithoutAControlManagerNoEventFires) {
  ScopedBrowserProviders providers;
  auto* bare = dynamic_cast<CTWinlessWebBrowserCtrl*>(Make<IWebBrowser>(kWinlessWebBrowserCtrlId));
  ASSERT_NE(bare, nullptr);
  CTWebBrowserCore* core = bare->Core();
  // The host window is made directly, since a core without a manager makes none on the creation
  // message. The double is then connected and its notices do reach the core.
  ASSERT_NE(core->GetHost().Create(m_rootWindow, 0, 0, 10, 10, kWebBrowserWindowStyle, 0, 0), 0);
  // With a handler name in place, the empty script record below is due to the absent manager and
  // not to a missing function.
  core->SetScriptFunction(kHandlerWebBeforeNavigate, L"Before");
  EXPECT_EQ(providers.browser->FireBeforeNavigate(L"http://example.org/"), FALSE);
  EXPECT_EQ(providers.browser->FireWindowClosing(FALSE), TRUE) << "the host's preset stands";
  providers.browser->FireNavigateComplete(L"http://example.org/");
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty());
  EXPECT_STREQ(core->GetURL(), L"");
  bare->Release(0);
}

// ---------------------------------------------------------------------------------------
// Release
// ---------------------------------------------------------------------------------------

TEST_F(WebBrowserTest, ReleaseRemovesTheRegistrationsAndTheBrowserWindow) {
  ScopedBrowserProviders providers;
  const int dialog = MakeDialog();
  ASSERT_NE(dialog, 0);
  const int id = MakeBrowser(true, {}, dialog);
  ASSERT_NE(id, 0);
  const HWND window = BrowserWindow(id);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(providers.browser->sinks.size(), 1u);
  // Drops the registrations recorded while the controls were made, so the list compared below
  // holds just what the release does.
  m_library.ClearHookChanges();

  m_manager->RemoveControl(id);
  // Removed from the fixture's list as well, so the teardown does not release the same control
  // again.
  m_made.erase(std::find(m_made.begin(), m_made.end(), id));
  EXPECT_TRUE(m_library.HooksFor(dialog).empty());
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"RemoveHook(" + std::to_string(dialog) + ")",
                                                               "RemoveHook(-1)"}));
  EXPECT_EQ(plat::IsWindow(window), 0) << "the browser window goes with the host";
  EXPECT_TRUE(providers.browser->sinks.empty());
  HostWindowMoved();  // no longer registered: nothing is reached
  // With the sink disconnected nobody can object, so the double gets the answer FALSE and no
  // released object is called.
  EXPECT_EQ(providers.browser->FireBeforeNavigate(L"http://example.org/"), FALSE);
}

}  // namespace
}  // namespace OrvicTest
