// The browser host seam: the host window class, the host window as a plain child window, the
// browser it hosts (none on this platform, a double's when a provider is installed) and the
// favourites object.
#include <gtest/gtest.h>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"
#include "platform/BrowserHost.h"
#include "support/RecordingBrowser.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Fixes COM result codes at compile time, then exercises the browser host window with and without
// an installed browser provider. A BrowserHostWindow creates one child window; creation asks the
// provider, if there is one, for a browser, which can then be reached through the object or
// through the window handle. Without a provider the window still exists but hosts nothing. The
// provider is shared state, so the tests install it through a scope object, and before the host
// window is created.
static_assert(S_OK == 0 && S_FALSE == 1);
// The failure codes have the top bit set and are negative as signed values, hence the cast before
// comparing.
static_assert(static_cast<std::uint32_t>(E_NOTIMPL) == 0x80004001u);
static_assert(static_cast<std::uint32_t>(E_NOINTERFACE) == 0x80004002u);
static_assert(static_cast<std::uint32_t>(DISP_E_UNKNOWNNAME) == 0x80020006u);

class UserBrowserHostTest : public ::testing::Test {
 protected:
  HWND MakeParent() { return windows.Create(0, 0, 400, 300); }

  // Declared before the recording windows, so it is built first and destroyed after them.
  HeadlessDriver driver;
  CRecordingWindows windows{L"BrowserHostParent"};
};

TEST_F(UserBrowserHostTest, HostWindowIsAPlainChildWithTheTextAndRectangleAndHostsNoBrowser) {
  HWND parent = MakeParent();
  BrowserHostWindow host;
  EXPECT_EQ(host.GetHwnd(), nullptr);
  EXPECT_EQ(host.QueryBrowser(), nullptr);

  // A RECT holds edges, not a size: 10 to 110 and 20 to 70 make a window 100 wide and 50 high.
  HWND hwnd = host.Create(parent, RECT{10, 20, 110, 70}, WS_CHILD | WS_VISIBLE, L"about:blank");

  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(host.GetHwnd(), hwnd);
  EXPECT_EQ(GetParent(hwnd), parent);
  wchar_t className[32] = {};
  GetClassNameW(hwnd, className, 32);
  // Spelled out instead of using the constant, so a change of the registered name fails here.
  EXPECT_STREQ(className, L"AtlAxWin80");
  wchar_t text[32] = {};
  GetWindowTextW(hwnd, text, 32);
  EXPECT_STREQ(text, L"about:blank");
  RECT rect;
  ASSERT_TRUE(GetWindowRect(hwnd, &rect));
  POINT origin{rect.left, rect.top};
  // GetWindowRect answers in screen coordinates; the corner has to be made relative to the parent
  // before it compares with 10 and 20.
  ScreenToClient(parent, &origin);
  EXPECT_EQ(origin.x, 10);
  EXPECT_EQ(origin.y, 20);
  EXPECT_EQ(rect.right - rect.left, 100);
  EXPECT_EQ(rect.bottom - rect.top, 50);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  // No engine: the window hosts nothing and no favourites object can be made.
  EXPECT_EQ(host.QueryBrowser(), nullptr);
  EXPECT_EQ(QueryHostedBrowser(hwnd), nullptr);
  EXPECT_EQ(CreateBrowserFavorites(), nullptr);
  // One window per object.
  EXPECT_EQ(host.Create(parent, RECT{0, 0, 10, 10}, WS_CHILD, L"about:blank"), nullptr);
}

TEST_F(UserBrowserHostTest, ClassIsRegisteredOnceAndAgainAfterTheWindowSystemForgotIt) {
  EXPECT_TRUE(RegisterBrowserHostClass());
  EXPECT_TRUE(RegisterBrowserHostClass());
  WNDCLASSW wc;
  EXPECT_TRUE(GetClassInfoW(nullptr, kBrowserHostClassName, &wc));
  BrowserHostWindow host;
  // The reset drops the class. Create succeeds below all the same, so it registers the class again
  // instead of relying on the earlier registration.
  headless::ResetWindowSystem();
  EXPECT_FALSE(GetClassInfoW(nullptr, kBrowserHostClassName, &wc));
  CRecordingWindows again{L"BrowserHostParentAgain"};
  EXPECT_NE(host.Create(again.Create(0, 0, 50, 50), RECT{0, 0, 10, 10}, WS_CHILD, L"about:blank"), nullptr);
}

TEST_F(UserBrowserHostTest, ChildOfADeadParentIsRefused) {
  BrowserHostWindow host;
  // Both a handle that never was a window and one whose window is destroyed are refused.
  EXPECT_EQ(host.Create(UnknownWindow(), RECT{0, 0, 10, 10}, WS_CHILD, L"about:blank"), nullptr);
  HWND parent = MakeParent();
  DestroyWindow(parent);
  EXPECT_EQ(host.Create(parent, RECT{0, 0, 10, 10}, WS_CHILD, L"about:blank"), nullptr);
  EXPECT_EQ(host.QueryBrowser(), nullptr);
}

TEST_F(UserBrowserHostTest, InstalledProviderHostsItsBrowserUntilTheWindowGoes) {
  // Has to be installed before Create, which is when the provider is asked for a browser.
  ScopedBrowserProviders providers;
  HWND parent = MakeParent();
  BrowserHostWindow host;
  HWND hwnd = host.Create(parent, RECT{0, 0, 10, 10}, WS_CHILD, L"about:blank");
  ASSERT_NE(hwnd, nullptr);
  ASSERT_EQ(providers.hostWindows.size(), 1u);
  EXPECT_EQ(providers.hostWindows[0].first, hwnd);
  EXPECT_EQ(providers.hostWindows[0].second, L"about:blank");
  EXPECT_EQ(host.QueryBrowser(), providers.browser);
  EXPECT_EQ(QueryHostedBrowser(hwnd), providers.browser);
  EXPECT_EQ(QueryHostedBrowser(parent), nullptr);
  EXPECT_EQ(CreateBrowserFavorites(), providers.favorites);

  // Destroying the parent destroys the host window, which lets go of its browser.
  const long before = providers.browser.use_count();
  DestroyWindow(parent);
  // The host object is still alive here; it answers null because its window is gone.
  EXPECT_EQ(host.QueryBrowser(), nullptr);
  EXPECT_EQ(providers.browser.use_count(), before - 1);
}

TEST_F(UserBrowserHostTest, ProvidersAreRestoredWhenTheScopeEnds) {
  HWND parent = MakeParent();
  {
    ScopedBrowserProviders providers;
    // The double now refuses, but still counts the request. The count of 1 shows that the null
    // came from the provider and not from its absence.
    providers.favoritesAvailable = false;
    EXPECT_EQ(CreateBrowserFavorites(), nullptr);
    EXPECT_EQ(providers.favoritesCreated, 1);
  }
  BrowserHostWindow host;
  ASSERT_NE(host.Create(parent, RECT{0, 0, 10, 10}, WS_CHILD, L"about:blank"), nullptr);
  EXPECT_EQ(host.QueryBrowser(), nullptr);
  EXPECT_EQ(CreateBrowserFavorites(), nullptr);
}

}  // namespace
}  // namespace OrvicTest
