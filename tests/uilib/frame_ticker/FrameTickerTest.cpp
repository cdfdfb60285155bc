// The frame ticker: timer messages that arrive late fire the missed ticks at once; the first
// listener starts the timer and the last one stops it; cookies choose OnInterval over
// OnUIClock; every burst is bracketed by the element host.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "orvic/IFrameTicker.h"
#include "runtime/StandInServiceFixture.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingElementHost.h"
#include "uilib/frame_ticker/FrameTicker.h"

using namespace Orvic;

namespace {

// Counts its calls; onTick runs inside each.
struct CountingSink final : IUIClockSink {
  int IsAlive() override { return 1; }
  void OnUIClock() override {
    ++clocks;
    if (onTick) onTick();
  }
  void OnInterval(std::uint32_t timerId, std::uint32_t cookie) override {
    intervals.push_back({timerId, cookie});
    if (onTick) onTick();
  }
  int clocks = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> intervals;
  std::function<void()> onTick;
};

class FrameTickerTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    m_driver.emplace(0);
    m_ticker = dynamic_cast<FrameTicker*>(Make<IFrameTicker>(kFrameTickerId));
    ASSERT_NE(m_ticker, nullptr);
  }
  void TearDown() override {
    m_ticker->Release(0);
    m_driver.reset();
    StandInServiceTest::TearDown();
  }
  // Moves the virtual clock to t and delivers the timer messages due.
  void RunTo(DWORD t) {
    m_driver->advance(t - m_driver->now());
    m_driver->pump_until_idle();
  }

  std::optional<OrvicTest::HeadlessDriver> m_driver;
  FrameTicker* m_ticker = nullptr;
};

TEST_F(FrameTickerTest, LateTimerMessagesFireTheMissedTicks) {
  CountingSink sink;
  m_ticker->AddListener(&sink, 0);
  ASSERT_NE(m_ticker->GetMainTimerId(), 0u);
  RunTo(95);
  EXPECT_EQ(sink.clocks, 3);
  RunTo(125);
  EXPECT_EQ(sink.clocks, 4);
  m_ticker->RemoveListener(&sink);
}

TEST_F(FrameTickerTest, FirstListenerStartsAndLastListenerStops) {
  CountingSink a;
  CountingSink b;
  EXPECT_EQ(m_ticker->GetMainTimerId(), 0u);
  m_ticker->AddListener(&a, 0);
  const std::uint32_t timer = m_ticker->GetMainTimerId();
  EXPECT_NE(timer, 0u);
  m_ticker->AddListener(&b, 0);
  EXPECT_EQ(m_ticker->GetMainTimerId(), timer);
  EXPECT_EQ(m_ticker->RemoveListener(&a), 1);
  EXPECT_EQ(m_ticker->GetMainTimerId(), timer);
  CountingSink stranger;
  EXPECT_EQ(m_ticker->RemoveListener(&stranger), 0);
  EXPECT_EQ(m_ticker->GetMainTimerId(), timer);
  EXPECT_EQ(m_ticker->RemoveListener(&b), 1);
  EXPECT_EQ(m_ticker->GetMainTimerId(), 0u);
  RunTo(300);
  EXPECT_EQ(a.clocks + b.clocks, 0);
}

TEST_F(FrameTickerTest, CookieChoosesOnIntervalAndAddingAgainReplacesIt) {
  CountingSink withCookie;
  CountingSink without;
  m_ticker->AddListener(&withCookie, 5);
  m_ticker->AddListener(&without, 0);
  const std::uint32_t timer = m_ticker->GetMainTimerId();
  RunTo(60);
  ASSERT_EQ(withCookie.intervals.size(), 2u);
  EXPECT_EQ(withCookie.intervals[0], std::make_pair(timer, 5u));
  EXPECT_EQ(withCookie.clocks, 0);
  EXPECT_EQ(without.clocks, 2);

  m_ticker->AddListener(&withCookie, 9);
  RunTo(90);
  ASSERT_EQ(withCookie.intervals.size(), 3u);
  EXPECT_EQ(withCookie.intervals[2].second, 9u);
  EXPECT_EQ(m_ticker->GetListenerCount(), 2);
  m_ticker->RemoveListener(&withCookie);
  m_ticker->RemoveListener(&without);
}

TEST_F(FrameTickerTest, ListenerRemovedDuringATickIsNotCalledAndOneAddedIs) {
  CountingSink first;
  CountingSink second;
  CountingSink late;
  first.onTick = [&] {
    m_ticker->RemoveListener(&second);
    if (late.clocks == 0) m_ticker->AddListener(&late, 0);
  };
  m_ticker->AddListener(&first, 0);
  m_ticker->AddListener(&second, 0);
  RunTo(30);
  EXPECT_EQ(first.clocks, 1);
  EXPECT_EQ(second.clocks, 0);
  EXPECT_EQ(late.clocks, 1);  // took the freed entry behind the walk position
  m_ticker->RemoveListener(&first);
  m_ticker->RemoveListener(&late);
}

TEST_F(FrameTickerTest, EveryBurstRunsInsideTheElementHostBracket) {
  OrvicTest::RecordingElementHost host;
  m_ticker->SetElementHost(&host);
  CountingSink sink;
  m_ticker->AddListener(&sink, 0);
  RunTo(95);
  EXPECT_EQ(sink.clocks, 3);
  EXPECT_EQ(host.begins, 1);
  EXPECT_EQ(host.ends, 1);
  m_ticker->ClearElementHost();
  RunTo(125);
  EXPECT_EQ(host.begins, 1);
  m_ticker->RemoveListener(&sink);
}

// An extra timer counts its own periods: OnInterval with its id once per period on each
// listener with a cookie, also when the main ticks arrive on time; the main ticks are as
// before (OnUIClock, or OnInterval with the main timer's id).
TEST_F(FrameTickerTest, ExtraTimerCallsOnIntervalWithItsIdOncePerPeriod) {
  CountingSink withCookie;
  CountingSink without;
  m_ticker->AddListener(&withCookie, 1);
  m_ticker->AddListener(&without, 0);
  const std::uint32_t main = m_ticker->GetMainTimerId();
  RunTo(10);
  const std::uint32_t extra = m_ticker->SetTimer(100, 0);
  ASSERT_NE(extra, 0u);
  ASSERT_NE(extra, main);
  RunTo(310);
  EXPECT_EQ(without.clocks, 10) << "main ticks unchanged";
  EXPECT_EQ(std::count(withCookie.intervals.begin(), withCookie.intervals.end(), std::make_pair(main, 1u)), 10);
  EXPECT_EQ(std::count(withCookie.intervals.begin(), withCookie.intervals.end(), std::make_pair(extra, 1u)), 3);
  EXPECT_EQ(m_ticker->GetFiredCount(), 10);

  // A late expiry fires every missed period; after KillTimer nothing more comes.
  m_driver->advance(250);  // to 560: two more periods due, one coalesced timer message
  m_driver->pump_until_idle();
  EXPECT_EQ(std::count(withCookie.intervals.begin(), withCookie.intervals.end(), std::make_pair(extra, 1u)), 5);
  m_ticker->KillTimer(extra);
  EXPECT_EQ(m_ticker->GetExtraTimerCount(), 0);
  RunTo(900);
  EXPECT_EQ(std::count(withCookie.intervals.begin(), withCookie.intervals.end(), std::make_pair(extra, 1u)), 5);
  m_ticker->RemoveListener(&withCookie);
  m_ticker->RemoveListener(&without);
}

// A ticker never started: its extra timer counts from when it was set, not from the clock's
// beginning, and fires no main tick.
TEST_F(FrameTickerTest, ExtraTimerOfATickerNeverStartedCountsFromItsSetting) {
  m_driver->advance(1000);
  m_ticker->Release(0);
  m_ticker = dynamic_cast<FrameTicker*>(Make<IFrameTicker>(kFrameTickerId));
  ASSERT_NE(m_ticker, nullptr);
  const std::uint32_t extra = m_ticker->SetTimer(60, 0);
  ASSERT_NE(extra, 0u);
  RunTo(1130);
  EXPECT_EQ(m_ticker->GetFiredCount(), 0);
  CountingSink sink;
  sink.onTick = [&] { m_ticker->KillTimer(extra); };
  m_ticker->AddListener(&sink, 7);
  m_ticker->Stop();  // listeners without main ticks: only the extra timer speaks
  RunTo(1330);  // three periods due at one timer message
  ASSERT_EQ(sink.intervals.size(), 1u) << "killed during its period: the missed ones are dropped";
  EXPECT_EQ(sink.intervals[0], std::make_pair(extra, 7u));
  m_ticker->RemoveListener(&sink);
}

TEST_F(FrameTickerTest, IntervalZeroFiresNothingAndUpdateFiresTheDueTicks) {
  CountingSink sink;
  m_ticker->AddListener(&sink, 0);
  m_ticker->SetInterval(0);
  m_driver->advance(100);
  m_ticker->Update();
  EXPECT_EQ(sink.clocks, 0);
  m_ticker->SetInterval(50);
  m_ticker->Update();
  EXPECT_EQ(sink.clocks, 2);
  m_ticker->RemoveListener(&sink);
}

}  // namespace
