// A windowless page restored in the host's window under the resting pointer, outside any message
// the window routes: the hover the pointer gives the page reaches it once the page is whole, so
// that a control made after the root, one that follows the root's hover (an input forwarding
// control bound to it), hears the pointer come onto the page as it does when the page is
// restored from inside an event.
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

std::string FollowPage() {
  return "<OrvicUILayout Version=\"1\">" +
         Box("Container", "Followed",
             Prop("CreateType", "winless") + Prop("XOffset", "0") + Prop("YOffset", "0") + Prop("Width", "300") +
                 Prop("Height", "300") + Prop("Background", "COLOR:RGB:255,255,255;"),
             Placed("Button", "Top", 40, 40, 80, 30, Prop("Background", "COLOR:RGB:255,0,255;")) +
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
    WriteHostFile("config/layout/follow.xml", FollowPage());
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
  void Restore() {
    ASSERT_EQ(m_lib->RestoreFromFile(L"follow.xml", 0), TRUE);
    m_driver.pump_until_idle();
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

}  // namespace
}  // namespace restored_under_the_pointer
}  // namespace OrvicTest
