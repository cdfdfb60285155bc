// The control core base's event firing: the order sound, script, hooks, listeners; what each
// missing piece skips; FireEventV's own object record; RaiseEvent and SendUIEvent; and a control
// released from inside its own event.
#include <string>

#include "ControlCoreBaseTestRig.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "support/JournalScriptHost.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingEventListener.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Fires events from a button under a root control and checks who heard them and in what order.
// FireEvent takes an event key, a property set, a handler number and script arguments, and feeds
// the sound, the bound script function, the hooks and the listeners. RaiseEvent builds the set and
// arguments itself, SendUIEvent takes the key from a set it is given, and FireEventV goes straight
// to the script host. The tests read the results back from recorders for audio, script, hook
// manager and listeners. Ids follow the order of creation, so the root is 1 and the button 2.
class ControlCoreEvents : public ControlCoreFixture {
 protected:
  void SetUp() override {
    ControlCoreFixture::SetUp();
    m_root = Make(L"root", nullptr, Rect(0, 0, 300, 300));
    m_button = Make(L"button", m_root, Rect(10, 10, 50, 30));  // id 2
  }

  // The calls made to one function since the test began.
  std::vector<RecordedScriptCall> CallsTo(const std::string& name) { return Script().GetCallsTo(name); }

  CTestControl* m_root = nullptr;
  CTestControl* m_button = nullptr;
};

TEST_F(ControlCoreEvents, FiringReachesSoundScriptHooksAndListenersInThatOrder) {
  // All the recorders write into one journal, because their separate lists could not show the
  // order between them.
  JournalScriptHost journalHost(&Script(), &m_journal);
  DefaultSharedServices().SetScriptHost(&journalHost);
  m_audio.journal = &m_journal;
  m_manager.SetJournal(&m_journal);
  RecordingControlHook hook;
  hook.journal = &m_journal;
  m_library.AddHook(1, &hook);  // the parent's hook hears its children's events
  RecordingEventListener first("first");
  RecordingEventListener second("second");
  first.journal = &m_journal;
  second.journal = &m_journal;
  m_button->AddEventListener(0x300200, &first);
  m_button->AddEventListener(0x300200, &second);
  // The second listener is also registered under another key. It still appears once in the
  // journal, so listeners are picked by key.
  m_button->AddEventListener(0x300201, &second);
  ASSERT_EQ(m_button->SetScriptFunction(41, L"OnPressFiring"), 1);

  CPropertySetHolder set;
  // Entry 4 of the set carries the event key, the same number that is passed to FireEvent beside
  // it.
  set->SetInt(4, 0x300200);
  const ScriptArg args[] = {ScriptArg::Obj(m_button->GetScriptObject()), ScriptArg::Int(2), ScriptArg::Int(7)};
  // The signature has one letter per argument, o for an object and i for an integer, so "oii" goes
  // with the count of 3.
  m_button->FireEvent(0x300200, set.Get(), 41, L"oii", args, 3);

  // The sound entry shows control id 2 and handler 41. Listeners follow in the order they were
  // added.
  EXPECT_EQ(m_journal.Entries(),
            (std::vector<std::string>{"PlaySound(2,41)", "Script:OnPressFiring", "DispatchControlEvent(2)", "Hook:hook",
                                      "Listener:first", "Listener:second"}));
  const std::vector<RecordedScriptCall> calls = CallsTo("OnPressFiring");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oii");
  ASSERT_TRUE(calls[0].signatureMatched);
  ASSERT_EQ(calls[0].args.size(), 3u);
  EXPECT_EQ(calls[0].args[0].object, m_button->GetScriptObject());
  // The cast to the interface must come before the one to void*, since a base part may lie at
  // another address than the whole object.
  EXPECT_EQ(calls[0].args[0].objectPointer, static_cast<void*>(static_cast<Orvic::IUILib*>(&m_library)));
  EXPECT_EQ(calls[0].args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(calls[0].args[2].integer, 7);
  ASSERT_EQ(first.heard.size(), 1u);
  EXPECT_EQ(first.heard[0].controlId, 2);
  EXPECT_EQ(first.heard[0].eventKey, 0x300200u);
  // The listener gets the caller's own set, not a copy, so the pointers must be equal.
  EXPECT_EQ(first.heard[0].set, set.Get());
  EXPECT_EQ(hook.heard, (std::vector<std::pair<int, int>>{{2, 0x300200}}));
}

TEST_F(ControlCoreEvents, AControlWithoutAnIdFiresNothing) {
  // The last argument false leaves the control uncreated, and so without an id.
  CTestControl* early = Make(L"early", m_root, Rect(0, 0, 5, 5), false);
  early->SetScriptFunction(3, L"OnEarly");
  RecordingEventListener listener;
  early->AddEventListener(0x300010, &listener);
  // RaiseEvent returns true even here, so its result does not tell whether anything was fired.
  EXPECT_TRUE(early->RaiseEvent(0x300010, 3));
  EXPECT_TRUE(m_audio.played.empty());
  EXPECT_TRUE(CallsTo("OnEarly").empty());
  EXPECT_TRUE(m_manager.eventCalls.empty());
  EXPECT_TRUE(listener.heard.empty());
}

TEST_F(ControlCoreEvents, HandlerMinusOneReachesOnlyHooksAndListeners) {
  // This binding would give itself away with a script call if the handler -1 were treated as index
  // 0.
  m_button->SetScriptFunction(0, L"OnHandlerZero");
  RecordingEventListener listener;
  m_button->AddEventListener(0x300013, &listener);
  EXPECT_TRUE(m_button->RaiseEvent(0x300013, Orvic::kHandlerNone));
  EXPECT_TRUE(m_audio.played.empty());
  EXPECT_TRUE(Script().GetCalls().empty());
  ASSERT_EQ(m_manager.eventCalls.size(), 1u);
  EXPECT_EQ(m_manager.eventCalls[0].eventKey, 0x300013);
  EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(ControlCoreEvents, MissingPiecesSkipOnlyTheirOwnStep) {
  // Each row after the first takes one piece away and gives the script calls and sounds that must
  // remain.
  struct Case {
    const char* what;
    bool bind;
    bool scriptHost;
    bool audio;
    const wchar_t* signature;
    std::size_t scriptCalls;
    std::size_t sounds;
  };
  const Case cases[] = {
      {"everything", true, true, true, L"oi", 1, 1},
      {"no binding", false, true, true, L"oi", 0, 1},
      {"no script host", true, false, true, L"oi", 0, 1},
      {"no audio configuration", true, true, false, L"oi", 1, 0},
      {"empty signature", true, true, true, L"", 0, 1},
      {"no signature", true, true, true, nullptr, 0, 1},
  };
  for (const Case& c : cases) {
    // The recorders live as long as the test, so without clearing them the counts of earlier rows
    // would add up.
    Script().ClearRecords();
    m_audio.played.clear();
    m_manager.eventCalls.clear();
    // A new control for each row keeps the binding of one row from reaching the "no binding" row.
    CTestControl* control = Make(L"c", m_root, Rect(0, 0, 5, 5));
    if (c.bind) control->SetScriptFunction(6, L"OnShowMissing");
    // Both services are set again in each row, so a null from one row does not last into the next.
    DefaultSharedServices().SetScriptHost(c.scriptHost ? &DefaultRecordingScriptHost() : nullptr);
    m_library.SetAudioConfig(c.audio ? &m_audio : nullptr);
    const ScriptArg args[] = {ScriptArg::Obj(control->GetScriptObject()), ScriptArg::Int(control->GetControlID())};
    control->FireEvent(0x300012, nullptr, 6, c.signature, args, 2);
    EXPECT_EQ(CallsTo("OnShowMissing").size(), c.scriptCalls) << c.what;
    EXPECT_EQ(m_audio.played.size(), c.sounds) << c.what;
    EXPECT_EQ(m_manager.eventCalls.size(), 1u) << c.what << ": the hooks run in every case";
  }
}

TEST_F(ControlCoreEvents, FireEventVSendsTheCoresOwnRecordFirst) {
  ScriptObjectArg other = Orvic::MakeScriptObjectArg(this, "RECT");
  const ScriptArg withRecord[] = {ScriptArg::Obj(&other), ScriptArg::Int(5)};
  const ScriptArg withNumber[] = {ScriptArg::Int(99), ScriptArg::Int(5)};
  m_button->FireEventV("OnCustomV", "oi", withRecord, 2);
  m_button->FireEventV("OnCustomV", "oi", withNumber, 2);
  // The signature asks for one object but no arguments are passed. The core still supplies its own
  // record, so one argument arrives.
  m_button->FireEventV("OnCustomV", "o", nullptr, 0);
  const std::vector<RecordedScriptCall> calls = CallsTo("OnCustomV");
  ASSERT_EQ(calls.size(), 3u);
  for (const RecordedScriptCall& call : calls) {
    EXPECT_TRUE(call.signatureMatched);
    ASSERT_FALSE(call.args.empty());
    EXPECT_EQ(call.args[0].object, m_button->GetScriptObject());
    EXPECT_EQ(call.args[0].typeName, "Orvic::IUILib");
  }
  // In the second call the 99 gave way to the record, while the 5 behind it kept its place.
  EXPECT_EQ(calls[1].args[1].integer, 5);
  EXPECT_TRUE(m_audio.played.empty());
  EXPECT_TRUE(m_manager.eventCalls.empty());
}

TEST_F(ControlCoreEvents, FireEventVWithoutANameOrSignatureCallsNothing) {
  const ScriptArg args[] = {ScriptArg::Int(0)};
  m_button->FireEventV("OnCustomV", "", args, 1);
  m_button->FireEventV("OnCustomV", nullptr, args, 1);
  m_button->FireEventV("", "o", args, 1);
  m_button->FireEventV(nullptr, "o", args, 1);
  // The host goes last. Taken away earlier, it would hide whether the name and signature checks
  // work by themselves.
  DefaultSharedServices().SetScriptHost(nullptr);
  m_button->FireEventV("OnCustomV", "o", args, 1);
  EXPECT_TRUE(Script().GetCalls().empty());
}

TEST_F(ControlCoreEvents, AnObjectTypeNameOf64CharactersOrMoreIsNotCopied) {
  const std::string name63(63, 'T');
  const std::string name64(64, 'T');
  int object = 0;
  // 63 characters and the terminator make 64, the longest name that is kept. One more character
  // drops the whole name instead of cutting it short.
  EXPECT_EQ(std::string(Orvic::MakeScriptObjectArg(&object, name63.c_str()).szTypeName), name63);
  EXPECT_EQ(std::string(Orvic::MakeScriptObjectArg(&object, name64.c_str()).szTypeName), "");
  EXPECT_EQ(std::string(Orvic::MakeScriptObjectArg(&object, (name64 + "more").c_str()).szTypeName), "");
  EXPECT_EQ(std::string(Orvic::MakeScriptObjectArg(&object, nullptr).szTypeName), "");
  EXPECT_EQ(Orvic::MakeScriptObjectArg(&object, "POINT").pObject, &object);
}

TEST_F(ControlCoreEvents, RaiseEventFiresAFreshSetWithTheKeyAndTheOiArguments) {
  m_button->SetScriptFunction(8, L"OnMoved");
  RecordingControlHook hook;
  m_library.AddHook(2, &hook);
  EXPECT_TRUE(m_button->RaiseEvent(0x300011, 8));
  EXPECT_EQ(hook.heard, (std::vector<std::pair<int, int>>{{2, 0x300011}}));
  const std::vector<RecordedScriptCall> calls = CallsTo("OnMoved");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oi");
  ASSERT_EQ(calls[0].args.size(), 2u);
  // The integer after the object is the control's id, 2 for the button.
  EXPECT_EQ(calls[0].args[1].integer, 2);
  // A sound is recorded as control id and handler number.
  EXPECT_EQ(m_audio.played, (std::vector<std::pair<int, int>>{{2, 8}}));
}

TEST_F(ControlCoreEvents, SendUIEventFiresTheSetsKeyToHooksOnly) {
  m_button->SetScriptFunction(0, L"OnSent");
  RecordingControlHook hook;
  m_library.AddHook(2, &hook);
  CPropertySetHolder set;
  // A set without entry 4 has no key to fire, and a null set is accepted too. Neither reaches the
  // hook.
  m_button->SendUIEvent(set.Get());
  m_button->SendUIEvent(nullptr);
  EXPECT_TRUE(hook.heard.empty());
  set->SetInt(4, 0x300061);
  m_button->SendUIEvent(set.Get());
  EXPECT_EQ(hook.heard, (std::vector<std::pair<int, int>>{{2, 0x300061}}));
  // Script and sound stay silent although handler 0 is bound. Listeners do hear SendUIEvent, as
  // the release test at the end shows.
  EXPECT_TRUE(Script().GetCalls().empty());
  EXPECT_TRUE(m_audio.played.empty());
}

TEST_F(ControlCoreEvents, ListenersMayRemoveListenersWhileTheEventIsFired) {
  RecordingEventListener first("first");
  RecordingEventListener second("second");
  // The first listener removes itself and the second while the firing is still going through them.
  first.onEvent = [&](int, std::uint32_t key, IPropertySet*) {
    m_button->RemoveEventListener(key, &first);
    m_button->RemoveEventListener(key, &second);
  };
  m_button->AddEventListener(0x300011, &first);
  m_button->AddEventListener(0x300011, &second);
  EXPECT_TRUE(m_button->RaiseEvent(0x300011, 8));
  EXPECT_EQ(first.heard.size(), 1u);
  EXPECT_EQ(second.heard.size(), 1u) << "the listeners of one firing are those registered when it began";
  EXPECT_TRUE(m_button->RaiseEvent(0x300011, 8));
  EXPECT_EQ(first.heard.size(), 1u);
  // Removing the last listener of a key drops the key as well.
  EXPECT_EQ(m_button->ListenerKeyCount(), 0u);
}

TEST_F(ControlCoreEvents, AControlReleasedByItsOwnHookEndsWhenTheCallReturns) {
  CTestControl* doomed = Make(L"doomed", m_root, Rect(0, 0, 5, 5));
  // pop_back takes the newest entry, so it must come before another control is made.
  m_controls.pop_back();  // released by the hook below
  // Counted after the control exists and before it is released, so that live - 1 below stands for
  // this one control.
  const std::size_t live = ComponentRegistry::GetLiveCount();
  RecordingControlHook hook;
  hook.onEvent = [&](int, IPropertySet*) { doomed->Release(0); };
  m_library.AddHook(doomed->GetControlID(), &hook);
  RecordingEventListener listener;
  doomed->AddEventListener(0x300061, &listener);
  CPropertySetHolder set;
  set->SetInt(4, 0x300061);

  doomed->SendUIEvent(set.Get());

  EXPECT_EQ(hook.heard.size(), 1u);
  // Listeners come after hooks, so this one is called when the hook has already released the
  // control.
  EXPECT_EQ(listener.heard.size(), 1u) << "the control lives on until SendUIEvent returns";
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live - 1);
  EXPECT_EQ(m_debug.breaks(), 0);
}

}  // namespace
}  // namespace OrvicTest
