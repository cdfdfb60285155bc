// A page restored under the resting pointer, outside any message a window routes: the hover the
// pointer gives the page reaches it once the page is whole, so that a control made after the
// root, one that follows the root's hover (an input forwarding control bound to it), hears the
// pointer come onto the page as it does when the page is restored from inside an event. The
// control under the pointer shows its hover look, and a click there with no move clicks it: on a
// windowless page in the host's window and on a page in a window of its own inside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ControlLayoutFixture.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"
#include "uilib/ui_lib/ForwardingHost.h"
#include "uilib/ui_lib/PageLayoutText.h"

namespace OrvicTest {
namespace restored_under_the_pointer {
namespace {

// The host's window lies at (420, 80) on the screen, 300 x 300; the page fills it.
constexpr POINT kHostOrigin{420, 80};
constexpr POINT kOnThePage{kHostOrigin.x + 150, kHostOrigin.y + 200};
constexpr POINT kOffThePage{2, 2};
constexpr const char kFollowHover[] = "Follow_OnHover";
constexpr const char kTopClick[] = "Top_OnClick";
// The button "Top" at (40, 40), 80 x 30, magenta, green under the pointer; the pointer rests on
// it at kOnTop.
constexpr POINT kTopInPage{60, 55};
constexpr POINT kOnTop{kHostOrigin.x + kTopInPage.x, kHostOrigin.y + kTopInPage.y};
constexpr std::uint32_t kTopHoverLook = 0xFF00C800u;

// The page in the host's window, or in a window of its own inside the host's window.
std::string FollowPage(bool windowed) {
  return "<OrvicUILayout Version=\"1\">" +
         Box("Container", "Followed",
             Prop("CreateType", windowed ? "win" : "winless") + Prop("XOffset", "0") + Prop("YOffset", "0") +
                 Prop("Width", "300") + Prop("Height", "300") + Prop("Background", "COLOR:RGB:255,255,255;"),
             Placed("Button", "Top", 40, 40, 80, 30,
                    Prop("Background", "COLOR:RGB:255,0,255;") + Prop("BackgroundHover", "COLOR:RGB:0,200,0;") +
                        Prop("OnClick", kTopClick)) +
                 Box("InputForward", "Follow", Prop("OnMouseHover", kFollowHover))) +
         "</OrvicUILayout>";
}

class PageRestoredUnderThePointerTest : public LibraryLayoutTest {
 public:
  using LibraryLayoutTest::m_driver;
  using LibraryLayoutTest::m_lib;

  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "<UIClass Name='InputForward' ID='1379'/></UIComponentID>");
    WriteHostFile("config/layout/follow.xml", FollowPage(false));
    WriteHostFile("config/layout/follow_win.xml", FollowPage(true));
    m_host = MakeForwardingHost(kHostOrigin, 300, 300);
    ASSERT_NE(m_host, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    m_lib->AttachWindow(m_host);
    ForwardedSink() = m_lib->GetMessageSink();
  }
  void TearDown() override {
    ForwardedSink() = nullptr;
    if (m_host != nullptr) plat::DestroyWindow(m_host);
    m_driver.pump_until_idle();
    LibraryLayoutTest::TearDown();
  }
  void MoveTo(POINT at) {
    m_driver.mouse_move(at.x, at.y);
    m_driver.pump_until_idle();
  }
  void Restore(const wchar_t* page = L"follow.xml") {
    ASSERT_EQ(m_lib->RestoreFromFile(page, 0), TRUE);
    m_driver.pump_until_idle();
  }
  // What the button shows once time has passed: its window's pixel, or for the windowless page
  // what the library's scene draws there (the host's window draws that scene).
  std::uint32_t TopLook(bool windowed) {
    if (windowed) {
      IControl* page = m_lib->GetControl(m_lib->FindControlByName(L"Followed", 0));
      return page != nullptr ? SettledPixel(page->GetHostWindow(), kTopInPage) : 0;
    }
    LetTimePass();
    return HostScenePixel(m_lib, kTopInPage, 300, 300);
  }

  HWND m_host = nullptr;
};

TEST_F(PageRestoredUnderThePointerTest, TheControlThatFollowsThePagesHoverHearsThePointerRestingOnIt) {
  struct Before {
    const char* name;
    std::function<void(PageRestoredUnderThePointerTest&)> make;
  };
  const Before befores[] = {
      {"no page before", [](PageRestoredUnderThePointerTest&) {}},
      {"restored over itself", [](PageRestoredUnderThePointerTest& t) { t.Restore(); }},
      {"restored after it was destroyed",
       [](PageRestoredUnderThePointerTest& t) {
         t.Restore();
         t.m_lib->DestroyControl(1);
         t.m_driver.pump_until_idle();
       }},
  };
  for (const Before& before : befores) {
    SCOPED_TRACE(before.name);
    MoveTo(kOffThePage);
    m_lib->clearall();
    before.make(*this);
    MoveTo(kOnThePage);
    DefaultRecordingScriptHost().ClearRecords();
    Restore();
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo(kFollowHover).size(), 1u)
        << "the input forwarding control heard the pointer come onto the page it follows";
    MoveTo(kOffThePage);
  }
}

TEST_F(PageRestoredUnderThePointerTest, TheControlUnderTheRestingPointerIsHoveredOnceAndTakesAClickWithNoMove) {
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "a page in a window of its own" : "a windowless page in the host's window");
    MoveTo(kOffThePage);
    m_lib->clearall();
    m_driver.pump_until_idle();
    plat::headless::InjectMouseMove(kOnTop);
    m_driver.pump_until_idle();
    DefaultRecordingScriptHost().ClearRecords();
    Restore(windowed ? L"follow_win.xml" : L"follow.xml");
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo(kFollowHover).size(), 1u)
        << "the input forwarding control heard the pointer come onto the page once";
    EXPECT_EQ(Hex(TopLook(windowed)), Hex(kTopHoverLook)) << "the button under the pointer shows its hover look";
    m_driver.click(kOnTop.x, kOnTop.y);
    m_driver.pump_until_idle();
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo(kTopClick).size(), 1u) << "the click with no move clicked the button";
  }
  MoveTo(kOffThePage);
}

}  // namespace
}  // namespace restored_under_the_pointer
}  // namespace OrvicTest
