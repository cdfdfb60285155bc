// The control manager with real (headless) windows: the host window and one windowed control.
// Screen rectangles, window mapping, the control under a screen point (with the library's
// scale) and the input-method contexts the manager saves and detaches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ControlManagerFixture.h"
#include "orvic/IUIConfig.h"
#include "runtime/component/FactoryClient.h"
#include "platform/User.h"
#include "support/HeadlessDriver.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr std::uint32_t kEditType = 353;
constexpr std::uint32_t kRichEdit2Type = 1248;

std::string WindowsRectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Host window at (100, 100), 400 x 300, showing the root (1) with a windowless child (2) and a
// button (3) in it; a windowed panel (4) with its own window at (600, 100), 200 x 200, holding
// an edit (5) and a button (6). The configuration comes from a temporary host folder.
class WindowsTest : public ControlManagerTest {
 protected:
  void SetUp() override {
    // The factory module loads from beside the test program, before the host folder moves.
    ControlManagerTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-manager-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    plat::test::SetHostExecutablePath(plat::Utf8ToWide((m_dir / "host").string()));
    plat::WNDCLASSW wc;
    wc.lpfnWndProc = &plat::DefWindowProcW;
    wc.lpszClassName = L"ManagerTestWindow";
    plat::RegisterClassW(&wc);
    m_host = CreateWindow(100, 100, 400, 300);
    m_panelWindow = CreateWindow(600, 100, 200, 200);
    ASSERT_NE(m_host, nullptr);
    ASSERT_NE(m_panelWindow, nullptr);
    EXPECT_EQ(m_manager->SetHostWindow(m_host), 1);
    ASSERT_EQ(Add(L"Main", 0, kFakeButtonType, RECT{0, 0, 400, 300}), 1);
    ASSERT_EQ(Add(L"Child", 1, kFakeButtonType, RECT{50, 50, 150, 150}), 2);
    ASSERT_EQ(Add(L"Button", 1, kFakeButtonType, RECT{300, 0, 350, 20}), 3);
    ASSERT_EQ(Add(L"Panel", 1, kFakeButtonType, RECT{500, 0, 700, 200}), 4);
    ASSERT_EQ(Add(L"Edit", 4, kEditType, RECT{10, 10, 50, 50}), 5);
    ASSERT_EQ(Add(L"Ok", 4, kFakeButtonType, RECT{60, 10, 90, 30}), 6);
    ASSERT_EQ(m_manager->SetControlWindow(4, m_panelWindow), 1);
    Control(1)->screenRect = RECT{100, 100, 500, 400};
  }
  void TearDown() override {
    ControlManagerTest::TearDown();
    plat::test::SetHostExecutablePath(L"");
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }

  HWND CreateWindow(int x, int y, int width, int height) {
    return plat::CreateWindowExW(0, L"ManagerTestWindow", L"", plat::WS_POPUP | plat::WS_VISIBLE, x, y, width, height,
                                 nullptr, nullptr, nullptr, nullptr);
  }
  // The configuration the manager will read: "<IME UIDoIt=...>".
  void WriteConfig(int imeUIDoIt) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><OtherCfg><IME UIDoIt=\"" +
                            std::to_string(imeUIDoIt) + "\"/></OtherCfg></root>\n";
    const std::filesystem::path path = m_dir / "config" / "uiconfig.xml";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), xml.data(), xml.size()));
    // The manager's drag and drop holds the configuration from its Init on: read the file again.
    TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    config->SetUIConfigFile(L"config/uiconfig.xml");
  }

  HeadlessDriver m_driver;
  std::filesystem::path m_dir;
  HWND m_host = nullptr;
  HWND m_panelWindow = nullptr;
};

TEST_F(WindowsTest, ScreenRectanglesComeFromTheOwnWindowOrTheOwningOne) {
  RECT out{};
  EXPECT_EQ(WindowsRectText(*m_manager->GetControlScreenRect(2, &out)), "150,150,250,250");
  EXPECT_EQ(WindowsRectText(*m_manager->GetControlScreenRect(4, &out)), "600,100,800,300") << "its own window";
  EXPECT_EQ(WindowsRectText(*m_manager->GetControlScreenRect(5, &out)), "610,110,650,150");
  EXPECT_EQ(m_manager->GetControlScreenRect(5, nullptr), nullptr);
  EXPECT_EQ(m_manager->GetOwningWindow(5), m_panelWindow);
  EXPECT_EQ(m_manager->GetOwningWindow(2), m_host);
  EXPECT_EQ(m_manager->FindWindowedAncestor(6), 4);
  const RECT given{20, 30, 70, 90};
  EXPECT_EQ(WindowsRectText(*m_manager->MapRectToWindow(&out, 4, &given)), "0,0,50,60") << "a window is its own frame";
  EXPECT_EQ(WindowsRectText(*m_manager->MapRectToWindow(&out, 6, &given)), "20,30,70,90");
  EXPECT_EQ(WindowsRectText(*m_manager->MapRectToWindow(&out, 3, &given)), "20,30,70,90");
  POINT point{620, 120};
  m_manager->ScreenToControl(5, &point);
  EXPECT_EQ(point.x, 10);
  EXPECT_EQ(point.y, 10);
}

TEST_F(WindowsTest, HostWindowAcceptsOnlyWindowsOrNull) {
  EXPECT_EQ(m_manager->SetHostWindow(reinterpret_cast<HWND>(0xBAD0)), 0);
  EXPECT_EQ(m_manager->GetHostWindow(), m_host);
  EXPECT_EQ(m_manager->SetHostWindow(nullptr), 0);
  EXPECT_EQ(m_manager->GetHostWindow(), nullptr);
}

TEST_F(WindowsTest, ControlFromPointHitTestsTheWindowUnderThePointWithTheScale) {
  struct Case {
    POINT screen;
    float heightRatio;
    float scale;
    int expected;
  };
  const Case cases[] = {
      {{130, 130}, 1.0f, 1.0f, 1},    // client (30, 30): the root
      {{130, 130}, 0.5f, 1.0f, 2},    // divided by 0.5: (60, 60), the child
      {{130, 130}, 1.0f, 0.5f, 2},    // the product of both factors
      {{130, 130}, 0.0f, 1.0f, 1},    // a zero product divides nothing
      {{251, 251}, 1.0f, 1.0f, 1},    // client (151, 151): past the child
      {{251, 251}, 1.5f, 2.0f, 2},    // (151 / 3, 151 / 3) = (50, 50) truncated: the child's corner
      {{620, 120}, 1.0f, 1.0f, 5},    // the panel's window: hit-tested from the panel
      {{680, 115}, 1.0f, 1.0f, 6},
      {{700, 250}, 1.0f, 1.0f, 4},
      {{50, 50}, 1.0f, 1.0f, 0},      // no window there
  };
  for (const Case& c : cases) {
    m_library.SetScaleFactors(c.heightRatio, c.scale);
    EXPECT_EQ(m_manager->ControlFromPoint(&c.screen), c.expected) << c.screen.x << "," << c.screen.y;
  }
  EXPECT_EQ(m_manager->ControlFromPoint(nullptr), 0);
  m_library.SetScaleFactors(1.0f, 1.0f);
  m_library.SetCursorPosition(POINT{680, 115});
  EXPECT_EQ(m_manager->ControlUnderCursor(), 6);
}

TEST_F(WindowsTest, InputContextsAreKeptForEditsAndDetachedOtherwise) {
  WriteConfig(1);
  const HIMC panelContext = plat::ImmGetContext(m_panelWindow);
  const HIMC hostContext = plat::ImmGetContext(m_host);
  ASSERT_NE(panelContext, nullptr);
  m_manager->SetFocusControl(5);  // an edit
  m_manager->UpdateInputMethod(4);
  EXPECT_EQ(plat::ImmGetContext(m_panelWindow), panelContext) << "an edit keeps the context attached";
  EXPECT_EQ(m_manager->GetSavedInputContext(6), panelContext);

  m_manager->SetFocusControl(6);  // a button
  m_manager->UpdateInputMethod(4);
  EXPECT_EQ(plat::ImmGetContext(m_panelWindow), nullptr) << "detached";
  EXPECT_EQ(m_manager->GetSavedInputContext(5), panelContext) << "and saved";
  m_manager->UpdateInputMethod(4);  // nothing attached any more: the saved one stays
  EXPECT_EQ(m_manager->GetSavedInputContext(4), panelContext);

  // The host window (id 0) serves the windowless controls.
  m_manager->SetFocusControl(3);
  m_manager->UpdateInputMethod(0);
  EXPECT_EQ(plat::ImmGetContext(m_host), nullptr);
  EXPECT_EQ(m_manager->GetSavedInputContext(2), hostContext);

  // A second rich edit also keeps the window's context; with no focus it is detached.
  plat::ImmAssociateContext(m_panelWindow, panelContext);
  const int rich = Add(L"Rich", 4, kRichEdit2Type);
  m_manager->SetFocusControl(rich);
  m_manager->UpdateInputMethod(4);
  EXPECT_EQ(plat::ImmGetContext(m_panelWindow), panelContext);
  m_manager->SetFocusControl(0);
  m_manager->UpdateInputMethod(4);
  EXPECT_EQ(plat::ImmGetContext(m_panelWindow), nullptr);
  EXPECT_EQ(m_manager->GetSavedInputContext(rich), panelContext);
}

TEST_F(WindowsTest, WithoutTheSettingNothingIsDetached) {
  WriteConfig(0);
  m_manager->SetFocusControl(6);
  m_manager->UpdateInputMethod(4);
  EXPECT_NE(plat::ImmGetContext(m_panelWindow), nullptr);
  EXPECT_EQ(m_manager->GetSavedInputContext(4), nullptr);
}

TEST_F(WindowsTest, RemoveAllControlsForgetsTheSavedContexts) {
  WriteConfig(1);
  m_manager->SetFocusControl(6);
  m_manager->UpdateInputMethod(4);
  ASSERT_NE(m_manager->GetSavedInputContext(4), nullptr);
  m_manager->RemoveAllControls();
  m_tree->ClearAll();
  // The same ids again, with id 4 windowed once more.
  ASSERT_EQ(Add(L"Again", 0), 1);
  for (int id = 2; id <= 4; ++id) ASSERT_EQ(Add((L"C" + std::to_wstring(id)).c_str(), 1), id);
  ASSERT_EQ(m_manager->SetControlWindow(4, m_panelWindow), 1);
  EXPECT_EQ(m_manager->GetSavedInputContext(4), nullptr) << "a context saved before the reset";
}

}  // namespace
}  // namespace OrvicTest
