// The caption buttons (350) over a windowless dialog and over a windowed one, restored through
// the UI library: finding the host and the four buttons, the host's operations a click asks
// for, the buttons' look after each change of the host's state, their arrangement along the
// host's right edge, and the close message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/caption_buttons/CTCaptionButtonsCtrl.h"
#include "orvic/ICaptionButtons.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The frame lies at (100, 80) on the screen, the windowless host at (20, 20) in it.
constexpr POINT kCaptionFrameOrigin{100, 80};
constexpr std::uint32_t kMaxColour = 0xFF00FF00u;
constexpr std::uint32_t kRestoreColour = 0xFF0000FFu;

std::string CaptionButton(const char* name, int x, const char* colour) {
  return std::string("<UIObject Type=\"Button\" Name=\"") + name + "\"><Properties>" +
         "<Property Name=\"XOffset\" Value=\"" + std::to_string(x) + "\"/><Property Name=\"YOffset\" Value=\"2\"/>"
         "<Property Name=\"Width\" Value=\"20\"/><Property Name=\"Height\" Value=\"16\"/>"
         "<Property Name=\"Background\" Value=\"COLOR:RGB:" + colour + ";\"/></Properties></UIObject>";
}

// A dialog named Host holding the four buttons (Close only when withClose) and the caption
// buttons control. With lined, the row stands where the control lines it up after a change of
// the host's state (close on the right edge, the others 2 pixels apart), as a skin places it so
// that the row looks the same before and after.
std::string CaptionHost(const char* createType, bool withClose, bool lined = false) {
  const int min = lined ? 136 : 100;
  const int max = lined ? 158 : 124;
  const int restore = lined ? 158 : 148;
  const int close = lined ? 180 : 172;
  return std::string("<UIObject Type=\"Dialog\" Name=\"Host\"><Properties>") +
         "<Property Name=\"CreateType\" Value=\"" + createType + "\"/>"
         "<Property Name=\"XOffset\" Value=\"20\"/><Property Name=\"YOffset\" Value=\"20\"/>"
         "<Property Name=\"Width\" Value=\"200\"/><Property Name=\"Height\" Value=\"120\"/>"
         "<Property Name=\"Background\" Value=\"COLOR:RGB:128,128,128;\"/><Property Name=\"Visible\" Value=\"true\"/>"
         "<Property Name=\"OnDialogClose\" Value=\"Host_OnClose\"/></Properties><Children>" +
         CaptionButton("Min", min, "255,0,0") + CaptionButton("Max", max, "0,255,0") +
         CaptionButton("Restore", restore, "0,0,255") + (withClose ? CaptionButton("Close", close, "255,255,0") : "") +
         "<UIObject Type=\"CaptionButtons\" Name=\"Caption\"><Properties>"
         "<Property Name=\"XOffset\" Value=\"0\"/><Property Name=\"YOffset\" Value=\"0\"/>"
         "<Property Name=\"Width\" Value=\"10\"/><Property Name=\"Height\" Value=\"20\"/>"
         "<Property Name=\"HostName\" Value=\"Host\"/><Property Name=\"MinButtonName\" Value=\"Min\"/>"
         "<Property Name=\"MaxButtonName\" Value=\"Max\"/><Property Name=\"RestoreButtonName\" Value=\"Restore\"/>"
         "<Property Name=\"CloseButtonName\" Value=\"Close\"/></Properties></UIObject></Children></UIObject>";
}

class CaptionButtonsTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    UseRealImageModules();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                  "<UIClass Name='Button' ID='290'/><UIClass Name='CaptionButtons' ID='350'/></UIComponentID>");
    const auto frame = [](const std::string& children) {
      return std::string("<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Frame\" "
                         "ScriptFile=\"caption.lua\"><Properties><Property Name=\"CreateType\" Value=\"win\"/>"
                         "<Property Name=\"XOffset\" Value=\"100\"/><Property Name=\"YOffset\" Value=\"80\"/>"
                         "<Property Name=\"Width\" Value=\"400\"/><Property Name=\"Height\" Value=\"300\"/>"
                         "<Property Name=\"Background\" Value=\"COLOR:RGB:255,255,255;\"/></Properties>"
                         "<Children>") +
             children + "</Children></UIObject></OrvicUILayout>";
    };
    WriteHostFile("config/layout/caption.xml", frame(CaptionHost("winless", true)));
    WriteHostFile("config/layout/caption_noclose.xml", frame(CaptionHost("winless", false)));
    WriteHostFile("config/layout/caption_win.xml", frame(CaptionHost("win", true)));
    WriteHostFile("config/layout/caption_lined.xml", frame(CaptionHost("winless", true, true)));
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
  CTCaptionButtonsCtrl* Restore(const wchar_t* layout) {
    if (m_lib->RestoreFromFile(layout, 0) != TRUE) return nullptr;
    return dynamic_cast<CTCaptionButtonsCtrl*>(m_lib->GetControl(Find(L"Caption")));
  }
  IControl* Control(const wchar_t* name) { return m_lib->GetControl(Find(name)); }
  // Each of Min, Max, Restore and Close: visible (1), hidden (0) or missing (-1).
  std::vector<int> Look() {
    std::vector<int> look;
    for (const wchar_t* name : {L"Min", L"Max", L"Restore", L"Close"}) {
      IControl* button = Control(name);
      look.push_back(button == nullptr ? -1 : LibraryTree()->GetNodeOwnVisible(Find(name)));
    }
    return look;
  }
  RECT RectOf(const wchar_t* name) {
    RECT rect{};
    Control(name)->GetRect(&rect, 0);
    return rect;
  }
  int HostWidth() { return RectOf(L"Host").right - RectOf(L"Host").left; }
  // A pixel of the frame's window as the user sees it once time has passed: only what the
  // controls invalidated themselves has been painted again.
  std::uint32_t Shown(POINT inFrame) { return SettledPixel(Control(L"Frame")->GetHostWindow(), inFrame); }
  // A pixel of the frame's window as it shows now, time having passed already.
  std::uint32_t ShownNow(POINT inFrame) {
    return m_driver.screen_pixel(Control(L"Frame")->GetHostWindow(), inFrame.x, inFrame.y).value_or(0);
  }
  RECT ScreenRectOf(const wchar_t* name) {
    RECT rect{};
    Control(name)->GetRect(&rect, 1);
    return rect;
  }
  // The user clicks the middle of a control through the input queue.
  void ClickOn(const wchar_t* name) {
    const RECT at = ScreenRectOf(name);
    ClickAtScreen(POINT{(at.left + at.right) / 2, (at.top + at.bottom) / 2});
  }
  // What the window holding the host shows over the host once time has passed, row by row.
  std::vector<std::uint32_t> HostPicture() {
    const HWND window = Control(L"Host")->GetHostWindow();
    LetTimePass();
    auto capture = m_driver.layered_capture(window);
    if (!capture.has_value()) capture = m_driver.window_capture(window);
    std::vector<std::uint32_t> pixels;
    if (!capture.has_value()) return pixels;
    POINT origin{0, 0};
    plat::ClientToScreen(window, &origin);
    const RECT host = ScreenRectOf(L"Host");
    for (int y = host.top - origin.y; y < host.bottom - origin.y; ++y) {
      for (int x = host.left - origin.x; x < host.right - origin.x; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < capture->size.cx && y < capture->size.cy;
        pixels.push_back(inside ? Pixel(*capture, x, y) : 0);
      }
    }
    return pixels;
  }
};

testing::AssertionResult SamePicture(const std::vector<std::uint32_t>& first, const std::vector<std::uint32_t>& now,
                                     int width) {
  if (first.size() != now.size()) return testing::AssertionFailure() << "the host changed its size";
  int differing = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i] != now[i] && differing++ == 0) at = i;
  }
  if (differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differing << " pixels differ, the first at (" << at % width << ", "
                                     << at / width << ")";
}

TEST_F(CaptionButtonsTest, TheHostThatIsTheParentAndTheFourButtonsAreFound) {
  CTCaptionButtonsCtrl* caption = Restore(L"caption.xml");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponentId(), kCaptionButtonsCtrlId);
  EXPECT_EQ(caption->GetHostId(), Find(L"Host")) << "the parent's own name is the host's";
  EXPECT_EQ(caption->GetMinId(), Find(L"Min"));
  EXPECT_EQ(caption->GetMaxId(), Find(L"Max"));
  EXPECT_EQ(caption->GetRestoreId(), Find(L"Restore"));
  EXPECT_EQ(caption->GetCloseId(), Find(L"Close"));
  EXPECT_EQ(caption->IsLibraryHooked(), 0) << "the restore end of its layout drops the library hook";
  EXPECT_EQ(Look(), (std::vector<int>{1, 1, 0, 1})) << "the restore button waits hidden";
  EXPECT_EQ(caption->GetHostState(), kCaptionStateNormal);
}

TEST_F(CaptionButtonsTest, MaximizeMinimizeRestoreOnAWindowlessHostEndsMaximized) {
  CTCaptionButtonsCtrl* caption = Restore(L"caption.xml");
  ASSERT_NE(caption, nullptr);
  caption->Click(Find(L"Max"));
  EXPECT_EQ(caption->GetHostState(), kCaptionStateMaximized);
  EXPECT_EQ(HostWidth(), 400) << "the dialog filled its parent";
  EXPECT_EQ(Look(), (std::vector<int>{1, 0, 1, 1}));
  caption->Click(Find(L"Min"));
  EXPECT_EQ(caption->GetHostState(), kCaptionStateMinimize);
  EXPECT_EQ(Look(), (std::vector<int>{0, 1, 1, 1}));
  caption->Click(Find(L"Restore"));
  EXPECT_EQ(caption->GetHostState(), kCaptionStateMaximized) << "restored to the state before minimizing";
  EXPECT_EQ(Look(), (std::vector<int>{1, 0, 1, 1}));
  // Arranged from the right edge: close, then restore in the maximize button's place, then min.
  const int width = HostWidth();
  EXPECT_EQ(RectOf(L"Close").right, width);
  EXPECT_EQ(RectOf(L"Restore").right, RectOf(L"Close").left - 2);
  EXPECT_EQ(RectOf(L"Min").right, RectOf(L"Restore").left - 2);
  EXPECT_EQ(RectOf(L"Min").top, 2) << "the buttons keep their height and vertical place";
  EXPECT_EQ(RectOf(L"Min").bottom - RectOf(L"Min").top, 16);
  const RECT own = RectOf(L"Caption");
  EXPECT_EQ(own.left, 0);
  EXPECT_EQ(own.right, width);
  EXPECT_EQ(own.top, 0);
  EXPECT_EQ(own.bottom, 20);
}

TEST_F(CaptionButtonsTest, WithoutACloseButtonTheRowEndsTwoPixelsFromTheEdge) {
  CTCaptionButtonsCtrl* caption = Restore(L"caption_noclose.xml");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetCloseId(), 0);
  caption->Click(Find(L"Max"));
  caption->Click(Find(L"Restore"));
  EXPECT_EQ(Look(), (std::vector<int>{1, 1, 0, -1}));
  EXPECT_EQ(RectOf(L"Max").right, HostWidth() - 2);
  EXPECT_EQ(RectOf(L"Min").right, RectOf(L"Max").left - 2);
}

TEST_F(CaptionButtonsTest, AnInjectedClickMaximizesAndTheNextFrameShowsRestoreInPlace) {
  ASSERT_NE(Restore(L"caption.xml"), nullptr);
  const POINT maxOnScreen{kCaptionFrameOrigin.x + 20 + 124 + 10, kCaptionFrameOrigin.y + 20 + 2 + 8};
  ClickAt(maxOnScreen);
  ASSERT_EQ(HostWidth(), 400);
  const RECT restore = RectOf(L"Restore");
  EXPECT_EQ(restore.right, 400 - 20 - 2) << "beside the close button, where maximize goes";
  EXPECT_EQ(Shown(POINT{restore.left + 10, restore.top + 8}), kRestoreColour);
  for (int x = 0; x < 400; x += 4) ASSERT_NE(ShownNow(POINT{x, 10}), kMaxColour) << x;
}

// A click on maximize or minimize, then one on restore, all through the input queue, gives the
// host back its first rectangle, and its caption strip (the buttons' places and looks) the first
// picture: for a windowless host, whose buttons the control lines up again, and for a host with
// its own window, which the platform maximizes and restores.
TEST_F(CaptionButtonsTest, RestoringAfterMaximizeOrMinimizeGivesBackTheFirstPicture) {
  struct Case {
    const char* what;
    const wchar_t* layout;
    const wchar_t* away;
  };
  const Case cases[] = {{"windowless, maximized", L"caption_lined.xml", L"Max"},
                        {"windowless, minimized", L"caption_lined.xml", L"Min"},
                        {"own window, maximized", L"caption_win.xml", L"Max"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Restore(c.layout), nullptr);
    plat::headless::InjectMouseMove(POINT{0, 0});
    const RECT firstRect = ScreenRectOf(L"Host");
    const std::vector<int> firstLook = Look();
    const std::vector<std::uint32_t> first = HostPicture();
    ASSERT_FALSE(first.empty());
    ClickOn(c.away);
    ASSERT_EQ(Look()[2], 1) << "the restore button shows";
    ASSERT_NE(ScreenRectOf(L"Host").right, firstRect.right);
    ClickOn(L"Restore");
    plat::headless::InjectMouseMove(POINT{0, 0});
    m_driver.pump_until_idle();
    const RECT back = ScreenRectOf(L"Host");
    EXPECT_EQ(back.left, firstRect.left);
    EXPECT_EQ(back.top, firstRect.top);
    EXPECT_EQ(back.right, firstRect.right);
    EXPECT_EQ(back.bottom, firstRect.bottom);
    EXPECT_EQ(Look(), firstLook);
    EXPECT_TRUE(SamePicture(first, HostPicture(), firstRect.right - firstRect.left));
  }
}

TEST_F(CaptionButtonsTest, TheCloseButtonSendsTheHostTheCloseMessageAndOtherClicksDoNothing) {
  CTCaptionButtonsCtrl* caption = Restore(L"caption.xml");
  ASSERT_NE(caption, nullptr);
  caption->Click(Find(L"Frame"));
  caption->Click(Find(L"Host"));
  EXPECT_EQ(caption->GetHostState(), kCaptionStateNormal);
  EXPECT_EQ(Look(), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("Host_OnClose").empty());
  caption->Click(Find(L"Close"));
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Host_OnClose").size(), 1u);
}

TEST_F(CaptionButtonsTest, OnAWindowedHostTheLookFollowsTheWindowPlacement) {
  CTCaptionButtonsCtrl* caption = Restore(L"caption_win.xml");
  ASSERT_NE(caption, nullptr);
  const HWND window = m_manager->GetControlWindow(Find(L"Host"));
  const HWND hostWindow = m_lib->GetControl(Find(L"Host"))->GetHostWindow();
  ASSERT_TRUE(window != nullptr || hostWindow != nullptr);
  const HWND own = window != nullptr ? window : hostWindow;
  const RECT min = RectOf(L"Min");
  const RECT max = RectOf(L"Max");
  struct Case {
    int show;
    std::vector<int> look;
    const RECT* restoreAt;
  };
  const Case cases[] = {
      {plat::SW_MINIMIZE, {0, 1, 1, 1}, &min},
      {plat::SW_RESTORE, {1, 1, 0, 1}, nullptr},
      {plat::SW_MAXIMIZE, {1, 0, 1, 1}, &max},
      {plat::SW_SHOWNORMAL, {1, 1, 0, 1}, nullptr},
  };
  for (const Case& c : cases) {
    plat::ShowWindow(own, c.show);
    caption->UpdateButtons(Find(L"Host"));
    EXPECT_EQ(Look(), c.look) << c.show;
    if (c.restoreAt != nullptr) {
      EXPECT_EQ(RectOf(L"Restore").left, c.restoreAt->left) << c.show;
      EXPECT_EQ(RectOf(L"Restore").top, c.restoreAt->top) << c.show;
    }
  }
  EXPECT_EQ(caption->GetHostState(), kCaptionStateNormal) << "the placement decides, not the state asked for";
}

TEST_F(CaptionButtonsTest, LongNamesAreNotReadAndAMissingHostMakesClicksDoNothing) {
  CTCaptionButtonsCtrl* caption = Restore(L"caption.xml");
  ASSERT_NE(caption, nullptr);
  CPropertySetHolder set;
  set->SetString(kPropHostName, std::wstring(kCaptionNameChars, L'h').c_str());
  set->SetString(kPropMaxButtonName, std::wstring(kCaptionNameChars, L'm').c_str());
  caption->SetProperty(set.Get());
  EXPECT_EQ(caption->GetHostId(), Find(L"Host")) << "64 characters: not read";
  EXPECT_EQ(caption->GetMaxId(), Find(L"Max"));
  set->Clear();
  set->SetString(kPropHostName, std::wstring(kCaptionNameChars - 1, L'h').c_str());
  caption->SetProperty(set.Get());
  EXPECT_EQ(caption->GetHostId(), 0);
  caption->Click(Find(L"Max"));
  EXPECT_EQ(caption->GetHostState(), kCaptionStateNormal) << "no host: nothing happens";
  EXPECT_EQ(HostWidth(), 200);
}

}  // namespace
}  // namespace OrvicTest
