// The message box on doubles: what loading binds and undoes, the countdown on the frame
// ticker's one-second timer inside the dialog's modal loop, the three buttons, the modeless
// show with its listeners, and the operations forwarded to the dialog.
#include <string>
#include <utility>
#include <vector>

#include "MessageBoxFixture.h"

namespace OrvicTest {
namespace {

using Shown = std::vector<std::pair<std::wstring, DWORD>>;

TEST_F(MessageBoxTest, LoadFromFileMakesItsOwnLibraryOnceAndBindsTheRoot) {
  EXPECT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  EXPECT_EQ(m_librariesMade, 1);
  EXPECT_EQ(m_own.restores, (std::vector<std::wstring>{L"File(box.xml,0)"}));
  EXPECT_EQ(m_dialog.calls, (std::vector<std::string>{"MoveToCenter", "Show(0)"})) << "centred and hidden";
  EXPECT_EQ(m_own.hookChanges, (std::vector<std::string>{"AddHook(5)"}));
  EXPECT_EQ(Ticker()->GetListenerCount(), 1);
  EXPECT_EQ(Box()->GetUILib(), &m_own);
  EXPECT_EQ(Box()->GetDialog(), static_cast<IDialog*>(&m_dialog));
  EXPECT_EQ(Box()->GetTimeText(), static_cast<IStaticText*>(&m_timeText));
  EXPECT_EQ(Box()->GetRichEdit(), nullptr) << "the name finds no rich edit";
  EXPECT_EQ(Box()->GetOKId(), kOKId);
  EXPECT_EQ(Box()->GetCancelId(), kCancelId);
  EXPECT_EQ(Box()->GetCloseId(), kCloseId);

  // Another layout into the same library: the old registrations go before the restore (which
  // empties the library), the new dialog is bound; the library is not made again.
  m_own.hookChanges.clear();
  EXPECT_EQ(m_box->LoadFromFile(L"other.xml"), 1);
  EXPECT_EQ(m_librariesMade, 1);
  EXPECT_EQ(m_own.hookChanges, (std::vector<std::string>{"RemoveHook(5)", "AddHook(5)"}));
  EXPECT_EQ(Ticker()->GetListenerCount(), 1);

  // The release undoes both registrations and releases the library it made.
  m_box->Release(0);
  m_box = nullptr;
  EXPECT_TRUE(m_own.hooks.empty());
  EXPECT_EQ(Ticker()->GetListenerCount(), 0);
  EXPECT_EQ(m_own.Releases().size(), 1u);
}

TEST_F(MessageBoxTest, AFailedLoadFromFileAnswersZeroAndLeavesNothingOfTheEmptiedLibraryBound) {
  m_own.fileResult = 0;
  EXPECT_EQ(m_box->LoadFromFile(L"missing.xml"), 0);
  EXPECT_EQ(Box()->GetDialog(), nullptr);
  EXPECT_TRUE(m_own.hooks.empty());
  EXPECT_EQ(m_box->DoModal(), 0);

  // A bound layout, then a restore that fails: the library emptied itself before it failed,
  // so its old dialog is gone and nothing of it stays bound.
  m_own.fileResult = 1;
  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  m_own.fileResult = 0;
  EXPECT_EQ(m_box->LoadFromFile(L"missing.xml"), 0);
  EXPECT_EQ(Box()->GetDialog(), nullptr);
  EXPECT_TRUE(m_own.hooks.empty());
  EXPECT_EQ(Ticker()->GetListenerCount(), 0);
  EXPECT_EQ(m_box->DoModal(), 0);
}

TEST_F(MessageBoxTest, LoadFromLibraryRestoresUnderTheParentAndRebindsOnlyOnSuccess) {
  EXPECT_EQ(m_box->LoadFromLibrary(nullptr, 3, L"box.xml"), 0);

  MessageBoxLibraryDouble host;
  Furnish(host);
  host.nodeResult = kDialogId;
  EXPECT_EQ(m_box->LoadFromLibrary(&host, 3, L"box.xml"), kDialogId);
  EXPECT_EQ(host.restores, (std::vector<std::wstring>{L"Node(3,box.xml,1)"}));
  EXPECT_EQ(m_librariesMade, 0) << "a host library is kept, none made";
  EXPECT_EQ(Box()->GetUILib(), &host);
  EXPECT_EQ(Box()->GetDialog(), static_cast<IDialog*>(&m_dialog));
  EXPECT_EQ(host.hookChanges, (std::vector<std::string>{"AddHook(5)"}));

  // A failed restore keeps the previous dialog and its controls bound.
  host.nodeResult = 0;
  EXPECT_EQ(m_box->LoadFromLibrary(&host, 3, L"bad.xml"), 0);
  EXPECT_EQ(Box()->GetDialog(), static_cast<IDialog*>(&m_dialog));
  EXPECT_EQ(Box()->GetOKId(), kOKId);
  EXPECT_EQ(host.hooks.size(), 1u);

  // Another layout: the old hook and clock listener go, the new dialog takes their place.
  MessageBoxDialogDouble second;
  second.id = 12;
  host.controls[12] = &second;
  host.names.erase(kMessageBoxOKName);
  host.nodeResult = 12;
  host.hookChanges.clear();
  EXPECT_EQ(m_box->LoadFromLibrary(&host, 3, L"second.xml"), 12);
  EXPECT_EQ(host.hookChanges, (std::vector<std::string>{"RemoveHook(5)", "AddHook(12)"}));
  EXPECT_EQ(Box()->GetDialog(), static_cast<IDialog*>(&second));
  EXPECT_EQ(Box()->GetOKId(), 0) << "a name not found leaves its reference empty";
  EXPECT_EQ(Ticker()->GetListenerCount(), 1);

  // The host's library outlives the box: nothing of the box stays registered with it.
  m_box->Release(0);
  m_box = nullptr;
  EXPECT_TRUE(host.hooks.empty());
  EXPECT_EQ(Ticker()->GetListenerCount(), 0);
}

TEST_F(MessageBoxTest, ACountdownShowsEachSecondAndClosesWithOneAtZero) {
  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  m_box->SetCountdown(3);
  const DWORD start = plat::GetTickCount();
  EXPECT_EQ(m_box->DoModal(), kMessageBoxResultOK);
  EXPECT_EQ(TimesSince(start), (Shown{{L"3", 0}, {L"2", 1000}, {L"1", 2000}, {L"0", 3000}}));
  EXPECT_EQ(Ticker()->GetExtraTimerCount(), 0) << "the timer is killed";
  EXPECT_EQ(Box()->GetTimerId(), 0u);
  EXPECT_EQ(m_dialog.visible, false);
  EXPECT_EQ(Box()->IsModal(), 0);

  // Without a time text the countdown still runs out and closes the box.
  m_own.names.erase(kMessageBoxTimeTextName);
  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  m_timeText.texts.clear();
  const DWORD again = plat::GetTickCount();
  EXPECT_EQ(m_box->DoModal(), kMessageBoxResultOK);
  EXPECT_EQ(plat::GetTickCount() - again, 3000u);
  EXPECT_TRUE(m_timeText.texts.empty());
}

TEST_F(MessageBoxTest, NoCountdownForZeroOrLessSecondsOrWithoutAClock) {
  struct Case {
    int seconds;
    bool clock;
  };
  for (const Case& c : {Case{0, true}, Case{-2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.seconds);
    m_own.clock = c.clock ? m_clock : nullptr;
    ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
    m_box->SetCountdown(c.seconds);
    m_timeText.texts.clear();
    int timersInLoop = -1;
    After(50, [&] {
      timersInLoop = Ticker()->GetExtraTimerCount();
      Fire(kCancelId);
    });
    EXPECT_EQ(m_box->DoModal(), kMessageBoxResultCancel) << "the buttons still close the box";
    EXPECT_EQ(timersInLoop, 0);
    EXPECT_TRUE(m_timeText.texts.empty()) << "the time text stays as the layout has it";
  }
}

TEST_F(MessageBoxTest, EachButtonClosesWithItsResultAndStopsTheCountdown) {
  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  m_box->SetCountdown(3);
  for (const auto& [button, result] : {std::pair{kOKId, 1}, std::pair{kCancelId, 2}, std::pair{kCloseId, 4}}) {
    SCOPED_TRACE(button);
    After(1500, [&, button = button] { Fire(button); });
    EXPECT_EQ(m_box->DoModal(), result);
    EXPECT_EQ(Ticker()->GetExtraTimerCount(), 0);
    EXPECT_EQ(Box()->GetRemaining(), 3) << "rewound for the next show";
  }
  // The next DoModal counts the full three seconds again.
  m_timeText.texts.clear();
  const DWORD start = plat::GetTickCount();
  EXPECT_EQ(m_box->DoModal(), kMessageBoxResultOK);
  EXPECT_EQ(TimesSince(start), (Shown{{L"3", 0}, {L"2", 1000}, {L"1", 2000}, {L"0", 3000}}));
}

TEST_F(MessageBoxTest, OtherControlsAndOtherEventsChangeNothing) {
  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  m_box->SetCountdown(3);
  bool stillModal = false;
  After(400, [&] {
    Fire(kTimeTextId);
    Fire(kOKId, Orvic::kEventKeyButtonClick + 1);
    Fire(kCancelId, Orvic::kEventKeyShow);
    Fire(0);
  });
  After(600, [&] {
    stillModal = Box()->IsModal() != 0 && Ticker()->GetExtraTimerCount() == 1;
    Fire(kCloseId);
  });
  EXPECT_EQ(m_box->DoModal(), kMessageBoxResultClose);
  EXPECT_TRUE(stillModal);
}

// Released from inside its own modal loop: the box undoes its registrations at once and is
// destroyed only when DoModal has returned (the sanitizer build sees any use after that).
TEST_F(MessageBoxTest, AReleaseDuringDoModalWaitsForTheLoopToReturn) {
  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  m_box->SetCountdown(3);
  IMessageBox* box = m_box;
  After(500, [&] {
    box->Release(0);
    m_box = nullptr;
    EXPECT_TRUE(m_own.hooks.empty());
    EXPECT_EQ(Ticker()->GetListenerCount(), 0);
    EXPECT_EQ(Ticker()->GetExtraTimerCount(), 0);
    m_dialog.EndModal(7);
  });
  EXPECT_EQ(box->DoModal(), 7);
  EXPECT_EQ(m_own.Releases().size(), 1u);
}

TEST_F(MessageBoxTest, DoModalAndShowWithoutADialogDoNothing) {
  m_own.root = nullptr;
  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  m_box->SetCountdown(3);
  EXPECT_EQ(m_box->DoModal(), 0);
  m_box->Show();
  EXPECT_EQ(Ticker()->GetExtraTimerCount(), 0);
  EXPECT_TRUE(m_own.hooks.empty()) << "no dialog to hook";
}

TEST_F(MessageBoxTest, AModelessCloseHidesTheDialogAndTellsEachListenerOnce) {
  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  IListenerRegistry* registry = GetMessageBoxListeners(m_box);
  ASSERT_NE(registry, nullptr);
  MessageBoxListenerDouble first;
  MessageBoxListenerDouble removed;
  MessageBoxListenerDouble last;
  registry->AddListener(nullptr, 0);
  for (MessageBoxListenerDouble* listener : {&first, &removed, &last}) registry->AddListener(listener, 3);
  registry->AddListener(&last, 4);
  EXPECT_EQ(Box()->GetListenerCount(), 3) << "one registration per listener, none for null";
  // Whichever of the two comes first in the registry's order takes the other out.
  first.onClosed = [&] { registry->RemoveListener(&removed); };
  removed.onClosed = [&] { registry->RemoveListener(&first); };

  m_dialog.calls.clear();
  m_box->Show();
  EXPECT_EQ(m_dialog.calls, (std::vector<std::string>{"Show(1)"}));
  Fire(kCancelId);
  EXPECT_EQ(m_dialog.calls, (std::vector<std::string>{"Show(1)", "Show(0)"}));
  EXPECT_EQ(first.results.size() + removed.results.size(), 1u) << "the one removed first is not called";
  EXPECT_EQ(last.results, (std::vector<int>{kMessageBoxResultCancel}));
  EXPECT_EQ(registry->RemoveListener(&last), 1);
  EXPECT_EQ(registry->RemoveListener(&last), 0);
}

TEST_F(MessageBoxTest, AModelessCountdownClosesWithOneAndTellsTheListeners) {
  MessageBoxListenerDouble listener;
  ASSERT_NO_FATAL_FAILURE(ShowCounting(listener, 2));
  m_driver.run_for(1999, 100);
  EXPECT_TRUE(listener.results.empty());
  m_driver.run_for(1, 1);
  EXPECT_EQ(listener.results, (std::vector<int>{kMessageBoxResultOK}));
  EXPECT_FALSE(m_dialog.visible);
}

// A countdown turned off while it runs: the running timer goes with the close, so the box is
// closed once and a later modal loop ends only by its own button.
TEST_F(MessageBoxTest, ACountdownTurnedOffWhileItRunsLeavesNoTimerBehindTheClose) {
  for (const int off : {0, -4}) {
    SCOPED_TRACE(off);
    MessageBoxListenerDouble listener;
    ASSERT_NO_FATAL_FAILURE(ShowCounting(listener, 3));
    m_driver.run_for(1500, 100);
    m_box->SetCountdown(off);
    Fire(kOKId);
    EXPECT_EQ(listener.results, (std::vector<int>{kMessageBoxResultOK}));
    EXPECT_EQ(Ticker()->GetExtraTimerCount(), 0) << "no timer of the box is left";
    EXPECT_EQ(Box()->GetTimerId(), 0u);

    m_driver.run_for(5000, 100);
    EXPECT_EQ(listener.results, (std::vector<int>{kMessageBoxResultOK})) << "told once";

    // The next modal loop runs until its button, not until a stale second runs out.
    const DWORD start = plat::GetTickCount();
    After(4500, [&] { Fire(kCancelId); });
    EXPECT_EQ(m_box->DoModal(), kMessageBoxResultCancel);
    EXPECT_EQ(plat::GetTickCount() - start, 4500u);
    EXPECT_EQ(listener.results, (std::vector<int>{kMessageBoxResultOK, kMessageBoxResultCancel}));
    GetMessageBoxListeners(m_box)->RemoveListener(&listener);
  }
}

TEST_F(MessageBoxTest, TheForwardingOperationsReachTheDialogAndDoNothingWithoutOne) {
  // Without a dialog: nothing happens, the answers are empty.
  EXPECT_EQ(m_box->GetCustomData(), 0);
  const RECT none = m_box->GetRect(1);
  EXPECT_EQ(none.left | none.top | none.right | none.bottom, 0);
  const RECT reference{1, 2, 3, 4};
  const auto forward = [&] {
    m_box->MoveToCenter();
    m_box->Move3(&reference, 2, 3, 4);
    m_box->Move2(nullptr, 5, 6, 7);
    m_box->SetRect(&reference);
    m_box->BringToTop();
    m_box->SetCustomData(42);
    m_box->DisableFadeEffect(1);
    m_box->SetText(L"<b>no rich edit</b>");
  };
  forward();

  ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
  m_dialog.calls.clear();
  forward();
  EXPECT_EQ(m_dialog.calls, (std::vector<std::string>{"MoveToCenter", "Move3(2,3,4)", "Move2(5,6,7)", "SetRect(1,2,3)",
                                                      "BringToTop", "DisableFadeEffect(1,0,0)"}));
  EXPECT_EQ(m_box->GetCustomData(), 42);
  const RECT rect = m_box->GetRect(1);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.bottom, 70);
  EXPECT_EQ(m_dialog.calls.back(), "GetRect(1)");
}

}  // namespace
}  // namespace OrvicTest
