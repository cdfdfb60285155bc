// A display test with another program beside it: the window layer shows its windows on the
// suite's private Xvfb and a peer client of the same server reads and offers the clipboard
// and looks at the pointer. Without Xvfb the cases are skipped.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "HeadlessDriver.h"
#include "RealTimePump.h"
#include "XDesktopPeer.h"
#include "XServerProbe.h"
#include "platform/Display.h"

namespace OrvicTest {

class DisplayPeerTest : public XServerSuite {
 protected:
  static constexpr int kPeerWaitMs = kRealEventWaitMs;

  void SetUp() override {
    if (!s_started) GTEST_SKIP() << "no X server for the display tests: " << s_reason;
    std::string why;
    ASSERT_TRUE(plat::display::UseDisplayIfAvailable(&why, s_probe->DisplayName().c_str())) << why;
    peer.emplace(s_probe->DisplayName());
    ASSERT_TRUE(peer->IsConnected());
  }
  void TearDown() override {
    peer.reset();
    plat::display::UseHeadless();
  }

  // Pumps the loop in real time until done holds; false after kPeerWaitMs.
  bool PumpUntil(const std::function<bool()>& done) { return PumpInRealTimeUntil(driver, done, kPeerWaitMs); }
  // The loop's turn while the peer waits for an answer this process gives.
  std::function<void()> Pump() {
    return [this] { driver.pump_until_idle(); };
  }

  HeadlessDriver driver;
  std::optional<XDesktopPeer> peer;
};

}  // namespace OrvicTest
