// A page with a web browser control and its windowless twin restored by the UI library in a
// library scaled by 1.5: where their browser windows go, the frame the control draws, a
// resize of the control's own window through the window layer, the empty product path, and a
// browser double's notices turned into script events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BrowserWindowPlace.h"
#include "ControlLayoutFixture.h"
#include "orvic/IUIConfig.h"
#include "orvic/IWebBrowser.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "support/CanvasModuleTarget.h"
#include "support/RecordingBrowser.h"
#include "support/RecordingScriptHost.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr std::uint32_t kWebFrameShown = 0xFF000000u;      // opaque black
constexpr std::uint32_t kWebEmptyPageShown = 0xFFFFFFFFu;  // opaque white

// A pixel of a window's screen image as 0xAARRGGBB.
std::uint32_t SurfacePixel(const plat::BitmapSurface& surface, int x, int y) {
  std::uint32_t value = 0;
  std::memcpy(&value, surface.bits + y * surface.stride + x * 4, 4);
  return value;
}

class WebBrowserEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='WebBrowser' ID='1025'/>"
                  "</UIComponentID>");
    WriteHostFile("res/browser/index.html", "<html><head><title>Index</title></head></html>");
    MakeLibrary();
    TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    m_resRoot = HostDir() + L"res/";
    config->SetResRootPath(m_resRoot.c_str());
  }
  static std::string Prop(const char* name, const std::string& value) {
    return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
  }
  static std::string Placed(int x, int y, int width, int height) {
    return Prop("XOffset", std::to_string(x)) + Prop("YOffset", std::to_string(y)) +
           Prop("Width", std::to_string(width)) + Prop("Height", std::to_string(height));
  }
  // A windowed page of 320 x 200 with "Browser" (its own window, URL and the four script
  // functions) and "Twin" (windowless) in a library scaled by 1.5; false when it is not restored.
  bool Restore() {
    WriteHostFile(
        "config/layout/browser_page.xml",
        "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>" + Prop("CreateType", "win") +
            Placed(0, 0, 320, 200) + Prop("Background", "COLOR:RGB:255,255,255;") + "</Properties><Children>" +
            "<UIObject Type=\"WebBrowser\" Name=\"Browser\"><Properties>" + Placed(10, 10, 150, 100) +
            Prop("URL", "browser/index.html") + Prop("OnWBBeforeNavigate", "OnBefore") +
            Prop("OnWBNavigateComplete", "OnComplete") + Prop("OnWBNavigateFail", "OnFail") +
            Prop("OnWBWindowClosing", "OnClosing") + "</Properties></UIObject>" +
            "<UIObject Type=\"WebBrowser\" Name=\"Twin\"><Properties>" + Prop("CreateType", "winless") +
            Placed(170, 10, 120, 80) + "</Properties></UIObject></Children></UIObject></OrvicUILayout>");
    m_lib->SetBaseSize(1024, 768);
    m_scaled = m_lib->SetScale(1.5f);
    if (m_lib->RestoreFromFile(L"browser_page.xml", 0) == 0) return false;
    m_driver.pump_until_idle();
    m_browser = dynamic_cast<IWebBrowser*>(m_lib->GetControl(Find(L"Browser")));
    m_twin = dynamic_cast<IWebBrowser*>(m_lib->GetControl(Find(L"Twin")));
    return m_browser != nullptr && m_twin != nullptr;
  }
  // The window a control of the page lives in: its own, else its nearest windowed ancestor's.
  HWND WindowOf(const wchar_t* name) {
    IControl* control = m_lib->GetControl(Find(name));
    return control != nullptr ? control->GetHostWindow() : nullptr;
  }

  std::wstring m_resRoot;
  IWebBrowser* m_browser = nullptr;
  IWebBrowser* m_twin = nullptr;
  BOOL m_scaled = 0;
};

TEST_F(WebBrowserEndToEndTest, InTheProductThePageShowsTwoEmptyFramedBrowsersAndNoEventFires) {
  ASSERT_TRUE(Restore());
  ASSERT_NE(m_scaled, 0);
  EXPECT_FLOAT_EQ(m_lib->GetScale(), 1.5f);
  const HWND window = m_browser->GetBrowserWindow();
  const HWND own = WindowOf(L"Browser");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(plat::GetParent(window), own);
  RECT client{};
  plat::GetClientRect(own, &client);
  EXPECT_EQ(PlaceInParent(window), (RECT{0, 0, client.right, client.bottom}));
  EXPECT_EQ(m_browser->GetWebBrowser(), nullptr);
  EXPECT_STREQ(m_browser->GetURL(), L"browser/index.html");
  const HWND twinWindow = m_twin->GetBrowserWindow();
  ASSERT_NE(twinWindow, nullptr);
  EXPECT_EQ(plat::GetParent(twinWindow), WindowOf(L"Page")) << "the twin's browser lives in the page's window";
  EXPECT_NE(plat::IsWindowVisible(twinWindow), 0);

  // The control's own drawing: a black frame on its edge, nothing inside.
  RECT rect{};
  m_browser->GetRect(&rect, FALSE);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  CanvasModuleTarget target(width + 4, height + 4);
  ASSERT_NE(target.Get(), nullptr);
  ASSERT_NE(m_lib->DrawControl(m_browser->GetControlID(), target.Get(), 2, 2), 0);
  for (const POINT at : {POINT{2, 2}, POINT{2 + width - 1, 2}, POINT{2, 2 + height - 1},
                         POINT{2 + width - 1, 2 + height - 1}, POINT{2 + width / 2, 2}})
    EXPECT_EQ(target.Pixel(at.x, at.y), kWebFrameShown) << at.x << "," << at.y;
  EXPECT_EQ(target.Pixel(2 + width / 2, 2 + height / 2), 0u);
  EXPECT_EQ(target.Pixel(1, 1), 0u);
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty()) << "no notice reaches a script";

  // What the page shows at the browsers' places: each browser window, hosting no browser,
  // shows the empty start page in the control's frame.
  m_driver.pump_until_idle();
  for (const HWND shown : {window, twinWindow}) {
    plat::BitmapSurface surface;
    ASSERT_NE(plat::headless::GetWindowSurface(shown, &surface), 0);
    ASSERT_NE(surface.bits, nullptr);
    RECT area{};
    plat::GetClientRect(shown, &area);
    ASSERT_EQ(surface.width, area.right);
    for (const POINT at : {POINT{0, 0}, POINT{area.right - 1, 0}, POINT{0, area.bottom - 1},
                           POINT{area.right - 1, area.bottom - 1}, POINT{area.right / 2, area.bottom - 1}})
      EXPECT_EQ(SurfacePixel(surface, at.x, at.y), kWebFrameShown) << at.x << "," << at.y;
    EXPECT_EQ(SurfacePixel(surface, area.right / 2, area.bottom / 2), kWebEmptyPageShown);
    EXPECT_EQ(SurfacePixel(surface, 1, 1), kWebEmptyPageShown);
  }
}

TEST_F(WebBrowserEndToEndTest, ResizingTheControlsWindowResizesItsBrowserWindow) {
  ASSERT_TRUE(Restore());
  const HWND own = WindowOf(L"Browser");
  ASSERT_NE(own, nullptr);
  RECT place{};
  plat::GetWindowRect(own, &place);
  POINT origin{place.left, place.top};
  plat::ScreenToClient(plat::GetParent(own), &origin);
  ASSERT_NE(plat::MoveWindow(own, origin.x, origin.y, 90, 70, TRUE), 0);
  m_driver.pump_until_idle();
  EXPECT_EQ(PlaceInParent(m_browser->GetBrowserWindow()), (RECT{0, 0, 90, 70}));
}

TEST_F(WebBrowserEndToEndTest, ABrowserDoublesNoticesBecomeTheScriptEvents) {
  ScopedBrowserProviders providers;
  providers.browser->document->title = L"Second page";
  ASSERT_TRUE(Restore());
  ASSERT_EQ(providers.hostWindows.size(), 2u);
  // Both host windows host the double: each starts on the start page, and the browser control
  // goes on to its URL under the resource root.
  std::vector<std::wstring> navigations;
  for (const auto& navigation : providers.browser->navigations) navigations.push_back(navigation.url);
  EXPECT_EQ(std::count(navigations.begin(), navigations.end(), L"about:blank"), 2);
  EXPECT_EQ(std::count(navigations.begin(), navigations.end(), m_resRoot + L"browser/index.html"), 1);
  DefaultRecordingScriptHost().ClearRecords();

  const std::wstring second = L"http://example.org/zwei\u00df.html";
  EXPECT_EQ(providers.browser->FireBeforeNavigate(second.c_str()), FALSE);
  providers.browser->FireNavigateComplete(second.c_str());
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallNames(), (std::vector<std::string>{"OnBefore", "OnComplete"}))
      << "only the control with script functions calls them";
  for (const auto& call : DefaultRecordingScriptHost().GetCalls()) {
    ASSERT_EQ(call.args.size(), 3u) << call.name;
    EXPECT_EQ(call.args[1].integer, m_browser->GetControlID());
    EXPECT_EQ(call.args[2].text, "http://example.org/zwei\xc3\x9f.html") << call.name;
  }
  EXPECT_EQ(std::wstring(m_browser->GetURL()), second);
  wchar_t title[32] = {};
  EXPECT_EQ(m_browser->GetWebTitle(title, 32), 1);
  EXPECT_STREQ(title, L"Second page");
}

}  // namespace
}  // namespace OrvicTest
