// The control manager's delivery: window messages to one control (disabled filter, double-click
// conversion, tooltip relay, focus on press, re-entrant handlers), events to the parent, the
// observers and the hooks up the tree, events to script functions, focus and capture changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "ControlManagerFixture.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IPropertySet.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/CallJournal.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingTooltip.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A control with the component base's guard words and its release rule: a Release during a
// guarded call only uninitialises it; the end of the last guarded call finishes it.
class GuardedControl final : public TFakeControl<IControl>, public ComponentGuardWords {
 public:
  GuardedControl() : TFakeControl<IControl>(kFakeButtonType) {}
  void Release(int) override {
    // Clearing the word comes first and happens in either case. With activeCalls at 0 the release
    // finishes at once; with activeCalls at 1 it leaves finished false. Nothing else sets
    // finished, so a true value after a guarded call shows that Release was entered once more with
    // the count back at 0.
    initialised = 0;
    if (activeCalls == 0) finished = true;
  }
  // Both words are handed out by address, so the guard counts directly in this object and a test
  // can read the balance afterwards.
  int* InitialisedWord() override { return &initialised; }
  int* ActiveCallsWord() override { return &activeCalls; }

  int initialised = 1;
  int activeCalls = 0;
  bool finished = false;
};

// The tree under test is root with the children panel and other, and button below panel. Button is
// the usual target: it has two ancestors for the walk up the tree, while other stands outside its
// branch and serves as the place focus, capture or a stray hook can be.
class DispatchTest : public ControlManagerTest {
 protected:
  void SetUp() override {
    ControlManagerTest::SetUp();
    // Parents come before children because each Add needs the parent's id. The order also fixes
    // the ids 1 to 4 and makes button the third fixture entry, m_entries[2], which a later test
    // uses once the manager no longer knows the id.
    root = Add(L"root", 0);
    panel = Add(L"panel", root);
    button = Add(L"button", panel);
    other = Add(L"other", root);
    // One journal is shared by the four cores, so entries of different controls keep their
    // relative order. The label is what tells them apart, as in "Handle:button:8".
    for (int id : {root, panel, button, other}) {
      Core(id)->journal = &journal;
      Core(id)->label = plat::WideToUtf8(Name(id));
    }
    // The script host is one shared object that outlives a single test, so calls recorded earlier
    // have to go before a test counts its own.
    Scripts().ClearRecords();
  }

  static RecordingScriptHost& Scripts() { return DefaultRecordingScriptHost(); }

  // A caller that passes no result still gives the manager a place to write, the local. The case
  // of a null result pointer therefore can't be tested through this helper and calls
  // DispatchControlMessage directly.
  LRESULT Send(UINT message, int id, LRESULT* result = nullptr, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT local = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, result != nullptr ? result : &local, id);
  }

  CallJournal journal;
  int root = 0, panel = 0, button = 0, other = 0;
};

TEST_F(DispatchTest, ADisabledControlOrDescendantHearsOnlyCreateEnableAndWheel) {
  // The second round disables panel while button's own node is enabled again, so it passes only if
  // the filter looks at the ancestors too.
  for (int disabledNode : {button, panel}) {
    SCOPED_TRACE(disabledNode == button ? "own node disabled" : "ancestor disabled");
    m_tree->SetNodeDisabled(disabledNode, 1);
    Core(button)->handled.clear();
    Core(button)->translated.clear();
    // The focus is parked on another control first; otherwise a press that wrongly took the focus
    // to button could not be told from one that left it alone.
    m_manager->SetFocusControl(other);
    // The three messages that must pass are sent first and the five that must be dropped follow,
    // among them the presses 513 and 516. Both the handler and the translation step are checked,
    // so a dropped message may reach neither.
    for (UINT message : {1u, 10u, 522u, 513u, 516u, 514u, 512u, 256u}) Send(message, button);
    EXPECT_EQ(Core(button)->handled, (std::vector<int>{1, 10, 522}));
    EXPECT_EQ(Core(button)->translated, (std::vector<int>{1, 10, 522}));
    EXPECT_EQ(m_manager->GetFocusControl(), other) << "a press on a disabled control moves no focus";
    // Enabled again so that each round has exactly one disabled node and its result is due to that
    // node alone.
    m_tree->SetNodeDisabled(disabledNode, 0);
  }
}

TEST_F(DispatchTest, ADisabledControlsTooltipHearsTheDestroyMessageOrEverythingWhenAsked) {
  RecordingTooltip tooltip;
  Core(button)->tooltip = &tooltip;
  Core(button)->showTip = 1;
  m_tree->SetNodeDisabled(button, 1);
  Send(513, button);
  Send(1195, button);
  // Two messages were sent and one relay is recorded: 513 was held back by the disabled node, 1195
  // went through.
  EXPECT_EQ(tooltip.tipCalls, (std::vector<std::string>{"RelayMessage(" + std::to_string(button) + ",1195)"}));

  tooltip.tipCalls.clear();
  // The same press that was held back above is now relayed, the node still being disabled; this
  // flag is the sole difference between the two sends.
  Core(button)->tipWhenDisabled = 1;
  Send(513, button);
  EXPECT_EQ(tooltip.tipCalls, (std::vector<std::string>{"RelayMessage(" + std::to_string(button) + ",513)"}));

  tooltip.tipCalls.clear();
  Core(button)->showTip = 2;  // only exactly 1 counts
  // The node is enabled again so that the disabled filter cannot be the reason for the silence
  // below; what is left is the showTip value of 2.
  m_tree->SetNodeDisabled(button, 0);
  Send(513, button);
  EXPECT_TRUE(tooltip.tipCalls.empty());
}

TEST_F(DispatchTest, DisabledDoubleClicksArriveAsPresses) {
  struct Case {
    UINT sent;
    BOOL disable;
    int seen;
  };
  // Each row is the message sent, the control's flag and the message that arrives. With the flag
  // set 515 becomes 513 and 518 becomes 516; without it both arrive as sent. The last row shows
  // that the flag leaves other mouse messages alone: 514 stays 514.
  const Case cases[] = {{515, 1, 513}, {518, 1, 516}, {515, 0, 515}, {518, 0, 518}, {514, 1, 514}};
  m_manager->SetFocusControl(button);  // a converted press then moves no focus
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    Core(button)->disableDblClick = c.disable;
    Core(button)->handled.clear();
    Core(button)->translated.clear();
    Send(c.sent, button);
    // Handler and translation must see the same number, so the conversion has to happen before
    // either of them is called.
    EXPECT_EQ(Core(button)->handled, std::vector<int>{c.seen});
    EXPECT_EQ(Core(button)->translated, std::vector<int>{c.seen});
  }
}

TEST_F(DispatchTest, HoverFiresShowToolTipAndRelaysToTheTooltipAHookNames) {
  RecordingTooltip own, named;
  // The named tooltip is registered as a control of its own because the hook answers with a
  // control id, not a pointer. It needs no core for that.
  const int namedId = m_manager->AddControl(L"tip", root, &named, nullptr);
  ASSERT_NE(namedId, 0);
  Core(button)->showTip = 1;
  Core(button)->tooltip = &own;
  Core(button)->scriptFunctions[39] = L"OnShowToolTip";
  RecordingControlHook hook;
  hook.onEvent = [&](int, IPropertySet* set) {
    // The hook answers by writing into the event set it was given: the manager reads key 0x300019
    // after the hooks have run. The check on key 4 limits the answer to the tooltip event, in case
    // the hover raises other events as well.
    if (set->GetInt(4, 0) == 0x300018) set->SetInt(0x300019, namedId);
  };
  ASSERT_EQ(m_manager->AddControlHook(button, &hook, 0), 1);

  Send(673, button);
  const auto calls = Scripts().GetCallsTo("OnShowToolTip");
  ASSERT_EQ(calls.size(), 1u);
  // The two letters before the ">" match the two arguments passed, an object and the control's id;
  // the one after it stands for the integer the function gives back.
  EXPECT_EQ(calls[0].signature, "oi>i");
  ASSERT_EQ(calls[0].args.size(), 2u);
  EXPECT_EQ(calls[0].args[1].integer, button);
  // The relayed message still names button, the control under the mouse, although the tooltip of
  // another control receives it.
  EXPECT_EQ(named.tipCalls, (std::vector<std::string>{"RelayMessage(" + std::to_string(button) + ",673)"}));
  EXPECT_TRUE(own.tipCalls.empty());

  // Without a hook's answer (or naming an unknown control) the control's own tooltip hears it.
  hook.onEvent = [&](int, IPropertySet* set) { set->SetInt(0x300019, 999); };
  // Id 999 belongs to no control, so the lookup of the hook's answer fails and the relay falls
  // back to the control's own tooltip.
  Send(673, button);
  m_manager->RemoveControlHook(button, &hook);
  // With the hook gone nothing writes the answer key at all, which must end in the same fallback;
  // hence two equal entries below, one for each send.
  Send(673, button);
  EXPECT_EQ(own.tipCalls, (std::vector<std::string>{"RelayMessage(" + std::to_string(button) + ",673)",
                                                    "RelayMessage(" + std::to_string(button) + ",673)"}));
}

TEST_F(DispatchTest, APressFocusesTheControlUnlessItAsksNotTo) {
  m_manager->SetFocusControl(other);
  Send(513, button);
  EXPECT_EQ(m_manager->GetFocusControl(), button);
  m_manager->SetFocusControl(other);
  // The flag also covers the press 516 sent next, not just 513, so the focus has to stay on other.
  Core(button)->noFocusWhenLBD = 1;
  Send(516, button);
  EXPECT_EQ(m_manager->GetFocusControl(), other);
}

TEST_F(DispatchTest, AKillFocusHandlerThatMovesTheFocusRedirectsSetFocus) {
  m_manager->SetFocusControl(button);
  journal.Clear();
  // Key 0 of the message set holds the message number and key 1 its first parameter, here the id
  // of the control about to get the focus. At this point that is still panel; the handler then
  // changes the outcome from inside the outer SetFocusControl call.
  Core(button)->onMessage = [&](IPropertySet* message) {
    if (message->GetInt(0, 0) == static_cast<int>(plat::WM_KILLFOCUS)) {
      EXPECT_EQ(message->GetDWord(1, 0), static_cast<DWORD_PTR>(panel));
      Core(button)->onMessage = nullptr;
      m_manager->SetFocusControl(other);
    }
    return 1;
  };
  // The return value is the control that had the focus when the call began, even though the
  // control asked for is not the one that ends up with it.
  EXPECT_EQ(m_manager->SetFocusControl(panel), button);
  EXPECT_EQ(m_manager->GetFocusControl(), other);
  const auto& entries = journal.Entries();
  std::vector<std::string> focusEntries;
  // Just the handler entries matter here; the front, the back and the absence of panel are checked
  // rather than the whole list.
  for (const auto& e : entries) {
    if (e.rfind("Handle:", 0) == 0) focusEntries.push_back(e);
  }
  // button loses the focus to panel; inside, the handler moves it to other: button gets no
  // second kill-focus (it is no longer the focus), other gets set-focus; then the outer call's
  // set-focus goes to other too, the focus at that moment.
  EXPECT_EQ(focusEntries.front(), "Handle:button:8");
  EXPECT_EQ(focusEntries.back(), "Handle:other:7");
  // Panel was the focus for a moment, while button's handler ran, but set-focus is sent to whoever
  // holds the focus afterwards, so panel must not hear it.
  for (const auto& e : focusEntries) EXPECT_NE(e, "Handle:panel:7");
}

// A manager whose trace channel was made while the factory's masks let trace lines through
// (a channel takes the masks when it registers).
class FocusTraceTest : public DispatchTest {
 protected:
  // The order matters. The product module has to be ready before its factory can be found, and the
  // masks have to be in place before the base SetUp creates the manager, whose channel copies them
  // on registering. Afterwards they go back to 0, so channels registered later in the test stay
  // silent while the manager's keeps tracing.
  void SetUp() override {
    ASSERT_TRUE(PrepareProductModule());
    m_loadedFactory = Orvic::FindLoadedFactory();
    ASSERT_NE(m_loadedFactory, nullptr);
    m_loadedFactory->SetTraceMasks(kControlManagerId, TraceContext::kTraceBit, 0);
    DispatchTest::SetUp();
    m_loadedFactory->SetTraceMasks(kControlManagerId, 0, 0);
  }
  IComponentFactory* m_loadedFactory = nullptr;
};

TEST_F(FocusTraceTest, AFocusChangeTracesTheControlThatEndedWithTheFocus) {
  m_manager->SetFocusControl(button);
  Core(button)->onMessage = [&](IPropertySet* message) {
    if (message->GetInt(0, 0) == static_cast<int>(plat::WM_KILLFOCUS)) {
      Core(button)->onMessage = nullptr;
      m_manager->SetFocusControl(other);
    }
    return 1;
  };
  // Capturing begins after the first focus change, so its trace line is not among those compared.
  DebugCapture debug;
  m_manager->SetFocusControl(panel);
  // The thread id is part of each trace line, so the prefix has to be built at run time.
  const std::wstring prefix = L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M294][Trace]";
  // The inner call finishes first and so writes first. Its old focus is panel, because the outer
  // call had already stored panel before telling button; with the ids of this tree that gives 2 to
  // 4, then 3 to 4 for the outer call. Both lines end with other, since the outer one reads the
  // focus after the handlers have run.
  const std::vector<std::wstring> expected{
      prefix + L"SetFocusControl: OldFocusControl = " + std::to_wstring(panel) +
          L", NewFocusControl = " + std::to_wstring(other) + L"\n",
      prefix + L"SetFocusControl: OldFocusControl = " + std::to_wstring(button) +
          L", NewFocusControl = " + std::to_wstring(other) + L"\n"};
  EXPECT_EQ(debug.lines(), expected);
}

TEST_F(DispatchTest, CaptureChangesTellThePreviousHolder) {
  // The 0 means that no control held the capture before.
  EXPECT_EQ(m_manager->SetCaptureControl(button), 0);
  // The previous holder is told with 533; the first parameter is 0 and the second carries the id
  // of the new holder, so it can see where the capture went.
  Core(button)->onMessage = [&](IPropertySet* message) {
    EXPECT_EQ(message->GetInt(0, 0), 533);
    EXPECT_EQ(message->GetDWord(1, 0), 0u);
    EXPECT_EQ(message->GetDWord(2, 0), static_cast<DWORD_PTR>(other));
    return 1;
  };
  EXPECT_EQ(m_manager->SetCaptureControl(other), button);
  EXPECT_EQ(Core(button)->handled, std::vector<int>{533});
  // Setting the current holder again still answers with that holder, but the handled list must not
  // grow.
  EXPECT_EQ(m_manager->SetCaptureControl(other), other);
  EXPECT_EQ(Core(button)->handled, std::vector<int>{533}) << "no change, no message";
}

TEST_F(DispatchTest, EventsReachParentThenObserversThenHooksUpTheTree) {
  // Without this flag the panel's handler is not told of its child's events; the other tests that
  // compare the shared journal leave it off and expect hook entries alone.
  ASSERT_EQ(m_manager->SetNotifyParent(panel, 1), 1);
  RecordingControlHook observer("observer"), own("own"), up("panel"), top("root");
  for (auto* h : {&observer, &own, &up, &top}) h->journal = &journal;
  ASSERT_EQ(m_manager->AddEventObserver(&observer), 1);
  m_manager->AddControlHook(button, &own, 0);
  m_manager->AddControlHook(panel, &up, 0);
  m_manager->AddControlHook(root, &top, 0);
  CPropertySetHolder event;
  event->SetInt(4, 0x1234);
  IPropertySet* seenByParent = nullptr;
  // The parent hears the event as message 78: key 1 holds the id of the child it came from and key
  // 2 the address of the event set, passed as a number and turned back into a pointer here.
  Core(panel)->onMessage = [&](IPropertySet* message) {
    EXPECT_EQ(message->GetInt(0, 0), 78);
    EXPECT_EQ(message->GetDWord(1, 0), static_cast<DWORD_PTR>(button));
    seenByParent = reinterpret_cast<IPropertySet*>(message->GetDWord(2, 0));
    return 1;
  };
  wchar_t nameSeen[64] = {};
  // While the hooks run, the set carries the source's name under key 5, the library's address
  // under key 6 and the hook pass under key 7. The checks sit inside the callback because the
  // first two are gone once the dispatch returns.
  own.onEvent = [&](int, IPropertySet* set) {
    set->GetString(5, nameSeen, 64, 0);
    EXPECT_EQ(set->GetDWord(6, 0), reinterpret_cast<DWORD_PTR>(&m_library));
    EXPECT_EQ(set->HasInt(7), 1);
  };
  journal.Clear();
  m_manager->DispatchControlEvent(button, event.Get());
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"Handle:panel:78", "Hook:observer", "Hook:own", "Hook:panel",
                                                         "Hook:root"}));
  // The parent is given the caller's own set, not a copy, so whatever it writes there would be
  // seen by the listeners after it.
  EXPECT_EQ(seenByParent, event.Get());
  EXPECT_EQ(std::wstring(nameSeen), L"button");
  for (auto* h : {&own, &up, &top}) EXPECT_EQ(h->heard.back().first, button) << "the source is the control";
  // The name and the library are taken out again at the end, while the hook pass stays in the set.
  EXPECT_EQ(event->HasString(5), 0);
  EXPECT_EQ(event->HasDWord(6), 0);
  EXPECT_EQ(event->HasInt(7), 1);
  m_manager->RemoveEventObserver(&observer);
}

// Whether or not a hook listens somewhere up the tree, the event set ends the same: no name,
// no library, the hook pass at 0, even when the caller's set held a name and library before;
// a hook anywhere up the tree reads the name of the control the event came from.
TEST_F(DispatchTest, AnEventSetEndsTheSameWithOrWithoutAHookUpTheTree) {
  for (const bool hooked : {false, true}) {
    SCOPED_TRACE(hooked ? "a hook on the root" : "no hook");
    RecordingControlHook top("root");
    wchar_t nameSeen[64] = {};
    top.onEvent = [&](int, IPropertySet* set) { set->GetString(5, nameSeen, 64, 0); };
    if (hooked) m_manager->AddControlHook(root, &top, 0);
    CPropertySetHolder event;
    // The set starts with leftovers under the same keys. A dispatch that merely skipped its
    // cleanup when no hook listens would leave "stale", 99 and 3 behind and fail below.
    event->SetString(5, L"stale");
    event->SetDWord(6, 99);
    event->SetInt(7, 3);
    m_manager->DispatchControlEvent(button, event.Get());
    // With the hook, the name read is the source's and not the leftover; without it the buffer
    // stays empty because nobody read the set.
    EXPECT_EQ(std::wstring(nameSeen), hooked ? L"button" : L"");
    EXPECT_EQ(event->HasString(5), 0);
    EXPECT_EQ(event->HasDWord(6), 0);
    // The default of -1 tells a key that is missing from one that is present with the value 0, and
    // it must be present.
    EXPECT_EQ(event->GetInt(7, -1), 0);
    // The hook is local to this round, so it has to leave the manager before it is destroyed.
    if (hooked) m_manager->RemoveControlHook(root, &top);
  }
}

TEST_F(DispatchTest, HooksRemovedBeforeTheirTurnAreSkippedAndAddedOnesWaitForTheNextEvent) {
  RecordingControlHook first("first"), second("second"), late("late");
  for (auto* h : {&first, &second, &late}) h->journal = &journal;
  // Both changes are made while button's list is being walked: second loses its place before its
  // turn, late gains one behind the running hook.
  first.onEvent = [&](int, IPropertySet*) {
    m_manager->RemoveControlHook(button, &second);
    m_manager->AddControlHook(button, &late, 0);
  };
  m_manager->AddControlHook(button, &first, 0);
  m_manager->AddControlHook(button, &second, 0);
  CPropertySetHolder event;
  m_manager->DispatchControlEvent(button, event.Get());
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"Hook:first"}));
  journal.Clear();
  // Without this the second event would again remove and add hooks during its walk. Now it just
  // shows the list the first event left behind: first, then late.
  first.onEvent = nullptr;
  m_manager->DispatchControlEvent(button, event.Get());
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"Hook:first", "Hook:late"}));
}

// A hook that takes the later hooks of its own level away (clearing them, clearing every hook,
// or removing the hooked control above the button) while the level is walked: the later ones
// are not called, and the walk goes on to the levels above.
TEST_F(DispatchTest, HooksTakenAwayWithTheirLevelDuringTheWalkAreSkipped) {
  struct Case {
    const char* name;
    std::function<void()> takeAway;
  };
  const Case cases[] = {
      {"the level's hooks cleared", [&] { m_manager->ClearControlHooks(panel); }},
      {"every hook cleared", [&] { m_manager->ClearAllControlHooks(); }},
      {"the hooked control removed (last: the panel stays gone)", [&] { m_manager->RemoveControl(panel); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingControlHook first("first"), second("second");
    for (auto* h : {&first, &second}) h->journal = &journal;
    journal.Clear();
    first.onEvent = [&](int, IPropertySet*) { c.takeAway(); };
    m_manager->AddControlHook(panel, &first, 0);
    m_manager->AddControlHook(panel, &second, 0);
    CPropertySetHolder event;
    // The event comes from button, one level below the hooks, so the list that is taken away
    // belongs to an ancestor in the middle of the walk.
    m_manager->DispatchControlEvent(button, event.Get());
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"Hook:first"}));
    // The two hooks end with this round, so any that a case left registered must go before the
    // next.
    m_manager->ClearAllControlHooks();
  }
}

// However hooks come and go (removed, cleared for a control or for all, or gone with their
// control), an event from the button reaches exactly the hooks still standing up its tree.
TEST_F(DispatchTest, AnEventReachesExactlyTheHooksLeftAfterHooksComeAndGo) {
  RecordingControlHook own("own"), up("panel"), top("root"), aside("other");
  for (auto* h : {&own, &up, &top, &aside}) h->journal = &journal;
  // Each call starts with an empty journal and a new event set, and hands back a copy of the
  // entries, so one answer does not depend on the event before it.
  const auto heard = [&]() {
    journal.Clear();
    CPropertySetHolder event;
    m_manager->DispatchControlEvent(button, event.Get());
    return journal.Entries();
  };
  using Heard = std::vector<std::string>;
  EXPECT_EQ(heard(), Heard{}) << "nothing hooked";
  m_manager->AddControlHook(button, &own, 0);
  m_manager->AddControlHook(root, &top, 0);
  m_manager->AddControlHook(other, &aside, 0);
  // Three hooks are registered but two are heard, nearest first: other is a sibling of panel and
  // is not on the way from button to root.
  EXPECT_EQ(heard(), (Heard{"Hook:own", "Hook:root"}));
  m_manager->RemoveControlHook(button, &own);
  EXPECT_EQ(heard(), Heard{"Hook:root"});
  m_manager->ClearControlHooks(root);
  EXPECT_EQ(heard(), Heard{}) << "the other control's hook is not up the button's tree";
  m_manager->AddControlHook(panel, &up, 0);
  EXPECT_EQ(heard(), Heard{"Hook:panel"});
  m_manager->RemoveControl(other);
  EXPECT_EQ(heard(), Heard{"Hook:panel"}) << "a hooked control going away leaves the others";
  m_manager->ClearAllControlHooks();
  EXPECT_EQ(heard(), Heard{});
  // Hooking again after everything was cleared shows that the clearing left nothing behind that
  // would keep a new hook from being found.
  m_manager->AddControlHook(button, &own, 0);
  EXPECT_EQ(heard(), Heard{"Hook:own"});
  m_manager->RemoveControlHook(button, &own);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(DispatchTest, ObserversChangedDuringTheWalkAreReadByIndex) {
  RecordingControlHook first("first"), second("second");
  std::vector<std::unique_ptr<RecordingControlHook>> added;
  // The first observer changes the list from inside the walk: it takes its successor out and then
  // adds 150 more. A walk holding a pointer or iterator into the array would be left with one that
  // is no longer valid.
  first.onEvent = [&](int, IPropertySet*) {
    m_manager->RemoveEventObserver(&second);
    // Enough new observers to grow (and move) the array under the walk.
    for (int i = 0; i < 150; ++i) {
      // Each observer is allocated on its own, so its address stays the same when this vector
      // grows; the manager has been given that address.
      added.push_back(std::make_unique<RecordingControlHook>());
      m_manager->AddEventObserver(added.back().get());
    }
  };
  m_manager->AddEventObserver(&first);
  m_manager->AddEventObserver(&second);
  CPropertySetHolder event;
  m_manager->DispatchControlEvent(button, event.Get());
  EXPECT_EQ(first.heard.size(), 1u);
  EXPECT_TRUE(second.heard.empty());
  m_manager->RemoveEventObserver(&first);
  // The manager was given plain pointers to these local objects, so they are taken out before they
  // are destroyed.
  for (auto& h : added) m_manager->RemoveEventObserver(h.get());
}

TEST_F(DispatchTest, EachHookedLevelWritesItsDebugLine) {
  RecordingControlHook hook;
  m_manager->AddControlHook(panel, &hook, 0);
  CPropertySetHolder event;
  // Key 4 holds the event id and chooses the form of the line: for 0x300010 it ends with the
  // message number from key 0, here 513 printed as 00000201.
  event->SetInt(4, 0x300010);
  event->SetInt(0, 513);
  Logger().Clear();
  m_manager->DispatchControlEvent(button, event.Get());
  // Key 0 still holds 513, yet this line has to show the event id instead, so the choice rests on
  // key 4 and not on whether a message number is present.
  event->SetInt(4, 0x300012);
  m_manager->DispatchControlEvent(button, event.Get());
  wchar_t expected[2][256] = {};
  // Widened to match the %llx in the format below, whatever the size of a pointer is.
  const auto library = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&m_library));
  std::swprintf(expected[0], 256, L"uilib=0x%08llx, 产生事件的控件ID=%d, 处理ID=%d, basemessage: nMessage=%08x", library,
                button, panel, 513u);
  std::swprintf(expected[1], 256, L"uilib=0x%08llx, 产生事件的控件ID=%d, 处理ID=%d, Eventid=0x%08x", library, button,
                panel, 0x300012u);
  const auto lines = Lines();
  // Two events give two lines although each walks three levels: button and root have no hook and
  // write nothing.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], expected[0]);
  EXPECT_EQ(lines[1], expected[1]);
  ASSERT_EQ(Logger().GetLines().size(), 2u);
  EXPECT_EQ(Logger().GetLines()[0].level, 3);
}

TEST_F(DispatchTest, TheEventTraceIsHandedOnlyToALoggerThatTakesDebugLines) {
  // A host's logger that counts the lines it is handed, by level; one written before loggers
  // were asked which levels they take says nothing and takes every line.
  class CountingLogger : public ILogger {
   public:
    void Log(const wchar_t*, int level) override { ++handed[level == kLogLevelDebug ? 1 : 0]; }
    int handed[2] = {};  // other levels, debug lines
  };
  // One that takes lines up to a level.
  class LevelLogger final : public CountingLogger {
   public:
    explicit LevelLogger(int upTo) : m_upTo(upTo) {}
    BOOL WantsLevel(int level) override { return level <= m_upTo ? 1 : 0; }

   private:
    int m_upTo = 0;
  };
  RecordingControlHook hook;
  m_manager->AddControlHook(panel, &hook, 0);
  // A value outside the real levels, used just to pick the logger that does not override
  // WantsLevel, so that the interface's own answer is tested.
  constexpr int kUnsaid = -1;
  for (const int upTo : {kLogLevelTiming, kLogLevelDebug, kUnsaid}) {
    SCOPED_TRACE(upTo);
    LevelLogger levelLogger(upTo);
    CountingLogger unsaid;
    CountingLogger& logger = upTo == kUnsaid ? unsaid : levelLogger;
    // The logger is a local put into services shared by all tests. The fixture's logger has to be
    // back in place before this one goes out of scope at the end of the round.
    DefaultSharedServices().SetLogger(&logger);
    CPropertySetHolder event;
    event->SetInt(4, 0x300010);
    event->SetInt(0, 513);
    m_manager->DispatchControlEvent(button, event.Get());
    event->SetInt(4, 0x300012);
    m_manager->DispatchControlEvent(button, event.Get());
    m_manager->SetHoverControlID(button);
    DefaultSharedServices().SetLogger(&Logger());
    // Lines of other levels are counted apart, so a debug line passed on under a different level
    // would show here.
    EXPECT_EQ(logger.handed[0], 0);
    // Two hooked events and a hover change.
    EXPECT_EQ(logger.handed[1], upTo == kLogLevelTiming ? 0 : 3);
  }
  // Three rounds with two hooked events each: refusing debug lines saves the text, not the
  // delivery.
  EXPECT_EQ(hook.heard.size(), 6u) << "the hook hears every event either way";
}

TEST_F(DispatchTest, FireEventTellsTheListenersThenCallsTheScriptFunction) {
  RecordingControlHook hook;
  m_manager->AddControlHook(button, &hook, 0);
  Core(button)->scriptFunctions[15] = L"OnPress";
  CPropertySetHolder event;
  // This callback stays in place for the later events too. It holds because the recorded calls are
  // cleared before each group and the calls that follow the second clearing reach no script
  // function.
  hook.onEvent = [&](int, IPropertySet*) { EXPECT_TRUE(Scripts().GetCalls().empty()) << "listeners first"; };
  // The letters of the signature describe these in order: i for the integer, s for the string, b
  // for the boolean.
  const ScriptArg args[] = {ScriptArg::Int(7), ScriptArg::Str("x"), ScriptArg::Bool(true)};
  m_manager->FireEvent(button, event.Get(), 15, L"isb", args, 3);
  EXPECT_EQ(hook.heard.size(), 1u);
  const auto calls = Scripts().GetCallsTo("OnPress");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "isb");
  ASSERT_EQ(calls[0].args.size(), 3u);
  EXPECT_EQ(calls[0].args[0].integer, 7);
  EXPECT_EQ(calls[0].args[1].text, "x");
  EXPECT_TRUE(calls[0].args[2].boolean);

  Scripts().ClearRecords();
  // This form takes no arguments from the caller; the manager supplies the library object and the
  // control's id itself, as the checks below show.
  m_manager->FireEventOI(button, event.Get(), 15);
  const auto oi = Scripts().GetCallsTo("OnPress");
  ASSERT_EQ(oi.size(), 1u);
  EXPECT_EQ(oi[0].signature, "oi");
  EXPECT_EQ(oi[0].args[0].objectPointer, static_cast<void*>(&m_library));
  EXPECT_EQ(oi[0].args[1].integer, button);

  // No signature, no function, or no core: only the listeners hear it.
  Scripts().ClearRecords();
  m_manager->FireEvent(button, event.Get(), 15, nullptr, nullptr, 0);
  m_manager->FireEvent(button, event.Get(), 16, L"i", args, 1);
  const int coreless = m_manager->AddControl(L"coreless", root, Control(other), nullptr);
  m_manager->FireEvent(coreless, event.Get(), 15, L"i", args, 1);
  EXPECT_TRUE(Scripts().GetCalls().empty());
  // Four of the five events come from button: the two that reached a script function, the one
  // without a signature and the one for function 16. The fifth comes from the coreless control,
  // whose tree path does not include button.
  EXPECT_EQ(hook.heard.size(), 4u);
}

TEST_F(DispatchTest, LongScriptFunctionNamesAreCutAndFailedCallsChangeNothing) {
  const std::wstring longName(80, L'f');
  Core(button)->scriptFunctions[15] = longName;
  // The answer is set up under the cut name: 63 characters remain of the 80. A lookup by the full
  // name would not match this entry.
  Scripts().SetAnswer(std::string(63, 'f'), 0);
  CPropertySetHolder event;
  m_manager->FireEventOI(button, event.Get(), 15);
  const auto calls = Scripts().GetCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, std::string(63, 'f'));
  // The script host is shared, so the failing answer is replaced before another test can meet it.
  Scripts().SetAnswer(std::string(63, 'f'), 1);
}

TEST_F(DispatchTest, AHandlerThatRemovesItsControlEndsTheDispatchWithoutAScriptEvent) {
  // Focus is set beforehand so that the press does not first send a set-focus message, which would
  // run the handler below with the wrong message.
  m_manager->SetFocusControl(button);
  Core(button)->handled.clear();
  Core(button)->translated.clear();
  Core(button)->onMessage = [&](IPropertySet* message) {
    // Key 3 of the message set is where a handler leaves the message's result. It must still reach
    // the caller as 42 although the control is gone by then.
    message->SetDWord(3, 42);
    m_manager->RemoveControl(button);
    return 1;
  };
  LRESULT result = 0;
  EXPECT_EQ(Send(513, button, &result), 1);
  EXPECT_EQ(result, 42);
  // The core is reached through the fixture's entry because the manager no longer answers for this
  // id; the fixture keeps removed fakes alive.
  EXPECT_EQ(m_entries[2].core->handled, std::vector<int>{513});
  // An empty list shows that the dispatch stopped after the handler and did not go on to the
  // translation step.
  EXPECT_TRUE(m_entries[2].core->translated.empty());
  EXPECT_EQ(m_manager->GetControl(button), nullptr);
}

TEST_F(DispatchTest, AControlReleasedByItsHandlerEndsWhenTheDispatchReturns) {
  GuardedControl control;
  auto core = std::make_unique<FakeControlCore>();
  const int id = m_manager->AddControl(L"guarded", root, &control, core.get());
  ASSERT_NE(id, 0);
  // AddControl only registers; the node is added separately, as the fixture's Add does for its own
  // fakes.
  ASSERT_EQ(m_tree->AddBottomUINode(root, id, RECT{0, 0, 5, 5}), 1);
  // Keeps the press from moving the focus, so the handler runs for the press alone and the removal
  // happens once.
  core->noFocusWhenLBD = 1;
  // Starts as true so that the false expected below also proves that the handler ran.
  bool finishedInHandler = true;
  core->onMessage = [&](IPropertySet*) {
    m_manager->RemoveControl(id);
    finishedInHandler = control.finished;
    return 1;
  };
  EXPECT_EQ(Send(513, id), 1);
  EXPECT_FALSE(finishedInHandler) << "the control outlives its own handler";
  EXPECT_TRUE(control.finished);
  EXPECT_EQ(control.activeCalls, 0);
}

TEST_F(DispatchTest, AManagerReleasedDuringADispatchEndsWhenTheDispatchReturns) {
  RecordingControlHook hook;
  m_manager->AddControlHook(button, &hook, 0);
  Core(button)->noFocusWhenLBD = 1;
  Core(button)->onMessage = [&](IPropertySet*) {
    m_manager->Release(0);
    return 1;
  };
  // The core is fetched while the manager still exists, because Core looks it up through the
  // manager, which is gone after the dispatch.
  FakeControlCore* core = Core(button);
  core->translated.clear();
  EXPECT_EQ(Send(513, button), 1);
  // TearDown releases any manager that is not null, so clearing the pointer prevents a second
  // release.
  m_manager = nullptr;  // already ended
  EXPECT_TRUE(core->translated.empty()) << "the release forgot the control";
}

TEST_F(DispatchTest, WindowPositionChangesWithoutATargetReachOnlyTheListeners) {
  ASSERT_EQ(m_manager->AddWindowPosListener(other), 1);
  ASSERT_EQ(m_manager->AddWindowPosListener(button), 1);
  // The handler claims the message and leaves a result, yet the dispatch must answer 0 and leave
  // the caller's 5 alone: what listeners say about a message without a target is not passed on.
  Core(button)->onMessage = [](IPropertySet* message) {
    message->SetDWord(3, 99);
    return 1;
  };
  journal.Clear();
  LRESULT result = 5;
  EXPECT_EQ(Send(71, 0, &result), 0);
  EXPECT_EQ(result, 5);
  // The listeners hear it in the order they were added, other before button, not in the order of
  // their ids.
  EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"Handle:other:71", "Handle:button:71"}));
  journal.Clear();
  // Any other message without a target reaches nobody, the listeners included.
  EXPECT_EQ(Send(513, 0, &result), 0);
  EXPECT_TRUE(journal.Entries().empty());
}

// A listener of the window's position (an extension's control may be one) ends the page as it
// hears the move, and the next page gives the same ids to controls of its own: the listeners
// after it are not walked on by those ids.
TEST_F(DispatchTest, AWindowPositionListenerThatEndsThePageLeavesTheNextPagesControlsUnheard) {
  ASSERT_EQ(m_manager->AddWindowPosListener(other), 1);
  ASSERT_EQ(m_manager->AddWindowPosListener(button), 1);
  int ended = 0;
  Core(other)->onMessage = [&](IPropertySet*) {
    // The count lets the page be ended once; a further call is recorded but changes nothing, and
    // the later check expects exactly one.
    if (ended++ != 0) return 0;
    m_manager->RemoveAllControls();
    m_tree->ClearAll();
    for (const wchar_t* name : {L"next root", L"next panel", L"next button"}) {
      // The tree was just emptied, so the first control finds no root (-1) and becomes it with
      // parent 0; the other two go under id 1. The new ids are 1, 2 and 3, the last being the old
      // button's.
      const int id = Add(name, m_tree->GetRootNode() == -1 ? 0 : 1);
      Core(id)->journal = &journal;
      Core(id)->label = plat::WideToUtf8(name);
    }
    return 0;
  };
  journal.Clear();
  LRESULT result = 0;
  Send(71, 0, &result);
  ASSERT_EQ(ended, 1);
  // Confirms the setup: the listener's id is in use again, so a walk that looked up ids alone
  // would have found this control and logged "Handle:next button:71".
  EXPECT_EQ(Name(button), L"next button");
  EXPECT_EQ(journal.Entries(), std::vector<std::string>{"Handle:other:71"});
}

TEST_F(DispatchTest, UnknownTargetsAndMissingSetsAreIgnored) {
  // A control that is registered but has no core counts as a target that cannot be reached, like
  // the unknown ids beside it.
  const int coreless = m_manager->AddControl(L"coreless", root, Control(other), nullptr);
  LRESULT result = 3;
  for (int id : {0, 999, -1, coreless}) EXPECT_EQ(Send(513, id, &result), 0) << id;
  EXPECT_EQ(result, 3);
  EXPECT_EQ(m_manager->DispatchControlMessage(513, 0, 0, nullptr, button), 0) << "a null result is not written";
  RecordingControlHook hook;
  m_manager->AddControlHook(button, &hook, 0);
  // Without a set there is nothing to hand on, so the hook must stay silent even for a known
  // control, through each of the event entry points.
  m_manager->DispatchControlEvent(button, nullptr);
  m_manager->DispatchControlEvent(0, nullptr);
  m_manager->FireEvent(button, nullptr, 15, L"oi", nullptr, 0);
  m_manager->FireEventOI(0, nullptr, 15);
  EXPECT_TRUE(hook.heard.empty());
}

}  // namespace
}  // namespace OrvicTest
