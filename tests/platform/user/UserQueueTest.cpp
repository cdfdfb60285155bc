// The message queue: retrieval order, sent messages, paint generation, quit and thread
// messages, filters, and posts from other threads.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"

namespace OrvicTest {
namespace {

using namespace plat;

// Drives the message queue through Win32-style calls and checks what comes out and in which order.
// The fixture makes one window, pumps away its first messages and clears the log, so a test starts
// with an idle queue and an empty record. Some tests post or inject input and let the driver pump
// it into the recording windows, whose handler can act on a message or answer it; others take
// messages themselves with GetMessageW or PeekMessageW. The tests on the real clock switch the
// virtual one off first, then rely on GetMessageW to wait for a timer or for another thread's
// post.
class UserQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = windows.Create(0, 0, 100, 100);
    ASSERT_NE(window, nullptr);
    driver.pump_until_idle();  // the first paint
    windows.Clear();
  }

  // Declared before the windows, so it is constructed first and destroyed after them.
  HeadlessDriver driver;
  CRecordingWindows windows;
  HWND window = nullptr;
};

TEST_F(UserQueueTest, OnePumpDeliversPostedThenPaintThenTimer) {
  ASSERT_EQ(SetTimer(window, 7, 30, nullptr), 7u);
  // The timer is due before the paint and the post are even asked for, yet it must come last: the
  // order follows the kind of message, not the time it became ready.
  driver.advance(30);
  InvalidateRect(window, nullptr, FALSE);
  PostMessageW(window, WM_USER + 1, 0, 0);

  driver.pump_until_idle();

  EXPECT_EQ(windows.Messages(window), (std::vector<UINT>{WM_USER + 1, WM_PAINT, WM_TIMER}));
  EXPECT_EQ(WM_PAINT, 15u);
  EXPECT_EQ(WM_TIMER, 275u);
}

TEST_F(UserQueueTest, SendCallsTheProcedureAtOnceAlsoFromInsideAnotherMessage) {
  HWND other = windows.Create(200, 0, 50, 50);
  windows.Clear();
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // The inner send must finish before this one can answer: other returns 5 * 10 = 50, and the 1
    // added here makes the 51 the outer send gets back.
    if (hwnd == window && msg == WM_USER) return SendMessageW(other, WM_USER + 2, 5, 0) + 1;
    if (hwnd == other && msg == WM_USER + 2) return static_cast<LRESULT>(wParam) * 10;
    return std::nullopt;
  };

  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 51);
  EXPECT_EQ(windows.Messages(nullptr, {WM_USER, WM_USER + 2}), (std::vector<UINT>{WM_USER, WM_USER + 2}));
}

TEST_F(UserQueueTest, PostedMessagesAndInputKeepTheirOrder) {
  PostMessageW(window, WM_USER + 1, 0, 0);
  driver.mouse_move(10, 10);
  PostMessageW(window, WM_USER + 2, 0, 0);

  driver.pump_until_idle();

  EXPECT_EQ(windows.Messages(window, {WM_USER + 1, WM_MOUSEMOVE, WM_USER + 2}),
            (std::vector<UINT>{WM_USER + 1, WM_MOUSEMOVE, WM_USER + 2}));
}

TEST_F(UserQueueTest, TheMessagesOfOneInputShareItsMarkAndNoOtherMessageHasIt) {
  // Pairs of message and extra info. The mark is read inside the handler, because it belongs to
  // the message being processed at that moment.
  std::vector<std::pair<UINT, LPARAM>> marks;
  windows.handler = [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_USER)
      marks.emplace_back(msg, GetMessageExtraInfo());
    return std::nullopt;
  };
  driver.mouse_move(10, 10);
  driver.mouse_down(40, 40);  // the press at a new place brings its move
  driver.key_down('A');       // the key-down brings its character
  PostMessageW(window, WM_USER, 0, 0);
  driver.pump_until_idle();

  ASSERT_EQ(marks.size(), 6u);
  const std::vector<UINT> order{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR, WM_USER};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(marks[i].first, order[i]) << i;
  // Three inputs give three marks: entry 0 is the first move, 1 and 2 are the second move and its
  // press, 3 and 4 are the key-down and its character. The posted WM_USER comes from no input and
  // reads 0.
  EXPECT_NE(marks[0].second, 0);
  EXPECT_NE(marks[1].second, marks[0].second);
  EXPECT_EQ(marks[2].second, marks[1].second);
  EXPECT_NE(marks[3].second, marks[2].second);
  EXPECT_EQ(marks[4].second, marks[3].second);
  EXPECT_EQ(marks[5].second, 0);
}

TEST_F(UserQueueTest, PaintComesOnlyWhileTheUpdateRegionIsNotEmpty) {
  // A result of 0 means the pump had nothing to deliver, so a window with nothing invalid gets no
  // paint.
  EXPECT_EQ(driver.pump_until_idle(), 0);

  InvalidateRect(window, nullptr, TRUE);
  driver.pump_until_idle();
  EXPECT_EQ(windows.Messages(window, {WM_PAINT}).size(), 1u);
  EXPECT_EQ(windows.Messages(window, {WM_ERASEBKGND}).size(), 1u);  // DefWindowProcW's BeginPaint erases

  windows.Clear();
  EXPECT_EQ(driver.pump_until_idle(), 0);  // validated by DefWindowProcW: no endless repaint
}

TEST_F(UserQueueTest, HiddenWindowsKeepTheirUpdateRegionUntilShown) {
  ShowWindow(window, SW_HIDE);
  InvalidateRect(window, nullptr, FALSE);
  driver.pump_until_idle();
  EXPECT_TRUE(windows.Of(WM_PAINT).empty());

  ShowWindow(window, SW_SHOW);
  driver.pump_until_idle();
  // One paint in all: the region marked while hidden is delivered once after the show, not lost
  // and not doubled.
  EXPECT_EQ(windows.Of(WM_PAINT).size(), 1u);
}

TEST_F(UserQueueTest, AProcedureThatNeverValidatesIsReportedByThePump) {
  windows.handler = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_PAINT) return 0;  // answers without painting
    return std::nullopt;
  };
  InvalidateRect(window, nullptr, FALSE);

  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // The pump gives up after 50 messages and reports a test failure. The reporter catches that
    // failure only while it lives, so the inner scope ends before the assertions below, which must
    // reach the real test result.
    driver.pump_until_idle(50);
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("still busy after 50"), std::string::npos);
  // The update region stays non-empty after an answer without painting, so WM_PAINT is generated
  // again until the limit of 50 is used up.
  EXPECT_EQ(windows.Of(WM_PAINT).size(), 50u);
}

TEST_F(UserQueueTest, MessagesForADestroyedWindowAreDropped) {
  HWND doomed = windows.Create(200, 0, 50, 50);
  windows.Clear();
  windows.handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == window && msg == WM_USER) DestroyWindow(doomed);
    return std::nullopt;
  };
  // All three posts are queued while doomed is still alive. The first one destroys it, so the
  // other two have to vanish from the queue rather than be refused when posted.
  PostMessageW(window, WM_USER, 0, 0);
  PostMessageW(doomed, WM_USER + 1, 0, 0);
  PostMessageW(doomed, WM_USER + 2, 0, 0);

  driver.pump_until_idle();

  EXPECT_TRUE(windows.Of(WM_USER + 1).empty());
  EXPECT_TRUE(windows.Of(WM_USER + 2).empty());
  EXPECT_EQ(windows.Of(WM_NCDESTROY, doomed).size(), 1u);
}

TEST_F(UserQueueTest, QuitComesAfterTheQueuedMessagesWithItsCode) {
  PostMessageW(window, WM_USER, 0, 0);
  PostQuitMessage(42);

  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER);
  // GetMessageW answers FALSE for WM_QUIT but still fills msg, which is how the exit code 42
  // reaches wParam.
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 42u);
}

TEST_F(UserQueueTest, ThreadMessagesHaveNoWindowAndOnlyTheUiThreadTakesThem) {
  // Message number 0 is a valid post, so the loop must tell it from an empty queue by the return
  // value and not by msg.message.
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), 0, 0, 0));
  EXPECT_FALSE(PostThreadMessageW(GetCurrentThreadId() + 1, WM_USER, 0, 0));

  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.message, 0u);
  // With no window there is no procedure to call, so dispatching does nothing and answers 0.
  EXPECT_EQ(DispatchMessageW(&msg), 0);
}

TEST_F(UserQueueTest, FiltersLeaveOtherMessagesQueuedInOrder) {
  HWND child = windows.Create(0, 0, 10, 10, window);
  HWND other = windows.Create(200, 0, 50, 50);
  driver.pump_until_idle();
  PostMessageW(other, WM_USER + 1, 0, 0);
  PostMessageW(child, WM_USER + 2, 0, 0);
  PostMessageW(nullptr, WM_USER + 3, 0, 0);

  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, window, 0, 0, PM_NOREMOVE));  // a window filter takes its children too
  EXPECT_EQ(msg.message, WM_USER + 2);
  // This filter matches only messages posted without a window, so it skips the two older window
  // messages and leaves them queued.
  ASSERT_TRUE(PeekMessageW(&msg, HWND_THREAD_ONLY, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 3);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  // The peek above used PM_NOREMOVE, so the child's message is still here. The range has equal
  // ends and picks WM_USER + 2 ahead of the older WM_USER + 1.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, child);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

// A thread that posts the message to the UI thread's queue a little later, while its loop waits.
std::thread PostLater(UINT message, LPARAM lParam) {
  return std::thread([message, lParam] {
    // The delay gives the caller time to enter GetMessageW, so the post normally has to wake a
    // waiting loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessageW(nullptr, message, 1, lParam);
  });
}

TEST_F(UserQueueTest, APostFromAnotherThreadWakesARealTimeLoop) {
  SetVirtualClock(false);
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes this the UI thread
  std::thread poster = PostLater(WM_USER + 9, 2);

  const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  // Joined before any check, since a std::thread destroyed while still joinable ends the program.
  poster.join();

  EXPECT_EQ(got, TRUE);
  EXPECT_EQ(msg.message, WM_USER + 9);
  EXPECT_EQ(msg.lParam, 2);
}

TEST_F(UserQueueTest, OnTheRealClockTheLoopTakesItsOwnPostsAndInputAtOnceAndStillWakesForAnotherThreads) {
  SetVirtualClock(false);
  MSG msg;
  SetFocus(window);
  // The drain below takes messages without dispatching them, so no procedure would validate the
  // window; a pending WM_PAINT could then come back forever.
  ValidateRect(window, nullptr);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }  // this is the UI thread, with nothing left to take
  PostMessageW(nullptr, WM_USER + 5, 0, 0);
  // The key goes to the focus window, which is why SetFocus came first and why the hwnd checked
  // below is window.
  headless::InjectKey('A', true);
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER + 5);
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  EXPECT_EQ(msg.hwnd, window);
  std::thread poster = PostLater(WM_USER + 6, 0);
  const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  poster.join();
  EXPECT_EQ(got, TRUE);
  EXPECT_EQ(msg.message, WM_USER + 6);
}

TEST_F(UserQueueTest, PostsFromSeveralThreadsWhileTheLoopTakesArriveEachOnceInTheirThreadsOrder) {
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes this the UI thread
  constexpr int kThreads = 3;
  constexpr int kPosts = 2000;
  const DWORD ui = GetCurrentThreadId();
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    // The UI thread's id is captured from outside, because GetCurrentThreadId called in here would
    // name the posting thread.
    posters.emplace_back([t, ui] {
      for (int i = 0; i < kPosts; ++i) PostThreadMessageW(ui, WM_USER + 20 + t, static_cast<WPARAM>(i), 0);
    });
  }
  int next[kThreads] = {};
  int taken = 0;
  bool inOrder = true;
  while (taken < kThreads * kPosts && inOrder) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      std::this_thread::yield();
      continue;
    }
    const int t = static_cast<int>(msg.message) - (WM_USER + 20);
    // The message number tells the thread and wParam its running count: WM_USER + 21 is thread 1
    // and must carry next[1]. A lost, repeated or swapped post breaks this match and ends the
    // loop. Order between threads is left open.
    inOrder = t >= 0 && t < kThreads && msg.wParam == static_cast<WPARAM>(next[t]);
    EXPECT_TRUE(inOrder) << "message " << msg.message << " number " << msg.wParam;
    if (inOrder) ++next[t];
    ++taken;
  }
  // Reached after a mismatch too, because the loop uses EXPECT and a flag instead of an ASSERT
  // that would return with threads still joinable.
  for (std::thread& poster : posters) poster.join();
  EXPECT_EQ(taken, kThreads * kPosts);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "nothing taken twice";
}

TEST_F(UserQueueTest, OnTheRealClockTheLoopSleepsUntilTheNextTimer) {
  SetVirtualClock(false);
  SetTimer(window, 4, 15, nullptr);
  MSG msg;
  // Nothing advances the clock here, so GetMessageW itself has to wait out the 15 ms and then
  // produce the timer message.
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
}  // namespace OrvicTest
