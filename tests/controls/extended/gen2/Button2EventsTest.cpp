// The second-generation button's events: the common event of each window message, the wheel
// handed on to the parent, the order sound, script, hooks, listeners, and the script names.
#include <algorithm>
#include <string>
#include <vector>

#include "Button2Fixture.h"
#include "orvic/IControlEventSink.h"
#include "support/CallJournal.h"
#include "support/JournalScriptHost.h"
#include "support/RecordingControlHook.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Fires window messages at a button made from a layout and reads back what the recording script
// host, the audio double and the listeners received. FireMessageEvent is called directly with a
// property set carrying the message's parameters, which tests the translation alone, while Send
// goes through the manager's dispatch where a press and a release must add up to a click. Script
// names are stored on the button per handler number, so a test names a handler, fires, then looks
// for a call under that name. The recording host is shared, so its records and prepared results
// are cleared between steps.
TEST_F(Button2Test, EachMessageFiresItsCommonEvent) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  // The script object and the control id lead each call, so the expected argument count is 2 +
  // integers + booleans: for the mouse move 2 + 3 + 3 = 8, matching "oiiiibbb". The ">b" of the
  // wheel describes a result and adds no argument.
  struct Case {
    UINT message;
    int handler;
    const char* signature;
    std::vector<std::int64_t> integers;  // the integer arguments after the control id
    std::size_t booleans;
  };
  const WPARAM w = 0x21;
  // Packs to 0x0009FFFC: 9 in the high word, -4 as 0xFFFC in the low one. The mouse cases expect
  // -4 back, so the low word must be read as a signed 16-bit value; read unsigned it would be
  // 65532.
  const LPARAM l = Button2Point(-4, 9);
  const std::vector<Case> cases = {
      {plat::WM_CREATE, 3, "oi", {}, 0},
      {plat::WM_SETFOCUS, 24, "oii", {0x21}, 0},
      {plat::WM_KILLFOCUS, 25, "oii", {0x21}, 0},
      {plat::WM_KEYDOWN, 21, "oiii", {0x21, static_cast<std::int32_t>(l)}, 0},
      {plat::WM_KEYUP, 22, "oiii", {0x21, static_cast<std::int32_t>(l)}, 0},
      {plat::WM_CHAR, 20, "oii", {0x21}, 0},
      {plat::WM_MOUSEMOVE, 13, "oiiiibbb", {-4, 9, 0x21}, 3},
      {plat::WM_LBUTTONDOWN, 15, "oiiiibbb", {-4, 9, 0x21}, 3},
      {plat::WM_LBUTTONUP, 16, "oiiiibbb", {-4, 9, 0x21}, 3},
      {plat::WM_LBUTTONDBLCLK, 19, "oiii", {-4, 9}, 0},
      {plat::WM_RBUTTONDOWN, 17, "oiiiibbb", {-4, 9, 0x21}, 3},
      {plat::WM_RBUTTONUP, 18, "oiiiibbb", {-4, 9, 0x21}, 3},
      {plat::WM_MOUSEWHEEL, 14, "oiiiibbb>b", {-4, 9, 0x21}, 3},
      {plat::WM_CAPTURECHANGED, 26, "oii", {0x21}, 0},
      {plat::WM_MOUSEHOVER, 11, "oi", {}, 0},
      {plat::WM_MOUSELEAVE, 12, "oi", {}, 0},
  };
  Listen(id, Orvic::kEventKeyMessage);
  for (const Case& c : cases) {
    const std::string name = "Message" + std::to_string(c.handler);
    ASSERT_EQ(Control(id)->SetScriptFunction(c.handler, std::wstring(name.begin(), name.end()).c_str()), 1);
    DefaultRecordingScriptHost().ClearRecords();
    // Both logs are emptied for each case, so the counts of one below belong to this message
    // alone.
    m_events.heard.clear();
    CPropertySetHolder set;
    set->SetDWord(Orvic::kSetKeyWParam, w);
    set->SetDWord(Orvic::kSetKeyLParam, static_cast<DWORD_PTR>(l));
    Button2(id)->FireMessageEvent(c.message, set.Get());
    // The event key is written into the caller's own set, where hooks and listeners can find it.
    EXPECT_EQ(set->GetInt(Orvic::kSetKeyEventKey, 0), static_cast<int>(Orvic::kEventKeyMessage)) << name;
    const auto calls = CallsTo(name);
    ASSERT_EQ(calls.size(), 1u) << name;
    EXPECT_EQ(calls[0].signature, c.signature) << name;
    // Fatal on a wrong count, because the lines below index the arguments.
    ASSERT_EQ(calls[0].args.size(), 2 + c.integers.size() + c.booleans) << name;
    EXPECT_EQ(calls[0].args[1].integer, id) << name;
    for (std::size_t i = 0; i < c.integers.size(); ++i) EXPECT_EQ(calls[0].args[2 + i].integer, c.integers[i]) << name;
    EXPECT_EQ(m_events.heard.size(), 1u) << name;
  }
}

TEST_F(Button2Test, ModifierKeysComeInTheOrderCtrlShiftAlt) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  // The arguments are object, id, x, y, wParam and then the three modifiers, which puts ctrl,
  // shift and alt at 5, 6 and 7.
  Control(id)->SetScriptFunction(13, L"Moved");
  const struct {
    UINT key;
    bool ctrl, shift, alt;
  } cases[] = {{plat::VK_CONTROL, true, false, false}, {plat::VK_RCONTROL, true, false, false},
               {plat::VK_LSHIFT, false, true, false},  {plat::VK_RSHIFT, false, true, false},
               {plat::VK_LMENU, false, false, true},   {plat::VK_RMENU, false, false, true}};
  for (const auto& c : cases) {
    DefaultRecordingScriptHost().ClearRecords();
    m_driver.set_key_held(c.key, true);
    // The set stays empty, so the flags can come only from the keys held at the time of the call,
    // not from the wParam. Left and right keys must both count.
    CPropertySetHolder set;
    Button2(id)->FireMessageEvent(plat::WM_MOUSEMOVE, set.Get());
    // Let go before the fatal checks, so a failure does not leave the key held for what runs next.
    m_driver.set_key_held(c.key, false);
    const auto calls = CallsTo("Moved");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 8u);
    EXPECT_EQ(calls[0].args[5].boolean, c.ctrl) << c.key;
    EXPECT_EQ(calls[0].args[6].boolean, c.shift) << c.key;
    EXPECT_EQ(calls[0].args[7].boolean, c.alt) << c.key;
  }
}

TEST_F(Button2Test, OtherMessagesReachOnlyHooksAndListeners) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  // Handler 0 is a valid slot. Naming it shows that a message with no handler of its own does not
  // fall through to slot 0 and call this script.
  Control(id)->SetScriptFunction(0, L"Zero");
  Listen(id, Orvic::kEventKeyMessage);
  m_audio.played.clear();
  CPropertySetHolder set;
  // This message is not among those in the table of the first test, so it has no script call or
  // sound, yet the listener still hears the common message event.
  Button2(id)->FireMessageEvent(0x0400, set.Get());
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty());
  EXPECT_TRUE(m_audio.played.empty());
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{Orvic::kEventKeyMessage}));
}

TEST_F(Button2Test, AWheelTheScriptPassesOnReachesTheParentsTranslation) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  Control(id)->SetScriptFunction(14, L"ButtonWheel");
  Control(m_root)->SetScriptFunction(14, L"RootWheel");
  CPropertySetHolder set;
  set->SetDWord(Orvic::kSetKeyLParam, static_cast<DWORD_PTR>(Button2Point(3, 4)));
  // The script keeps the wheel: the parent hears nothing.
  Button2(id)->FireMessageEvent(plat::WM_MOUSEWHEEL, set.Get());
  EXPECT_EQ(CallsTo("ButtonWheel").size(), 1u);
  EXPECT_TRUE(CallsTo("RootWheel").empty());
  // The script passes it on.
  DefaultRecordingScriptHost().SetResults("ButtonWheel", {ScriptValue::Bool(true)});
  Button2(id)->FireMessageEvent(plat::WM_MOUSEWHEEL, set.Get());
  // The results live in the shared host, so they are withdrawn before the checks, which may end
  // the test early.
  DefaultRecordingScriptHost().SetResults("ButtonWheel", {});
  const auto root = CallsTo("RootWheel");
  ASSERT_EQ(root.size(), 1u);
  // The parent's script gets the parent's own id, not the button's, while the point 3,4 comes
  // through unchanged.
  EXPECT_EQ(root[0].args[1].integer, m_root);
  EXPECT_EQ(root[0].args[2].integer, 3);
  EXPECT_EQ(root[0].args[3].integer, 4);
}

TEST_F(Button2Test, AnEventPlaysScriptsHooksThenListenersInRegistrationOrder) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  CallJournal journal;
  JournalScriptHost scriptHost(&DefaultRecordingScriptHost(), &journal);
  RecordingControlHook observer;
  observer.journal = &journal;
  // Everything the test puts in place goes again however the test ends.
  struct Restore {
    IControlManager* manager;
    RecordingControlHook* observer;
    RecordingUIAudio* audio;
    ~Restore() {
      DefaultSharedServices().SetScriptHost(&DefaultRecordingScriptHost());
      manager->RemoveEventObserver(observer);
      audio->journal = nullptr;
    }
  } restore{m_manager, &observer, &m_audio};
  DefaultSharedServices().SetScriptHost(&scriptHost);
  m_audio.journal = &journal;
  ASSERT_EQ(m_manager->AddEventObserver(&observer), 1);
  RecordingEventListener first("first");
  RecordingEventListener second("second");
  first.journal = &journal;
  second.journal = &journal;
  Orvic::CTButton2Ctrl* button = Button2(id);
  EXPECT_EQ(button->AddEventListener(Orvic::kEventKeyButtonClick, &first), 1);
  EXPECT_EQ(button->AddEventListener(Orvic::kEventKeyButtonClick, &second), 1);
  button->AddEventListener(Orvic::kEventKeyButtonClick, &first);  // once is enough
  EXPECT_EQ(button->AddEventListener(Orvic::kEventKeyButtonClick, nullptr), 0);
  Control(id)->SetScriptFunction(Orvic::kHandlerButtonClick, L"Clicked");
  Send(id, plat::WM_LBUTTONDOWN, 0, Button2Point(1, 1));
  // Drops what the press wrote, which must still be sent first, since a release alone makes no
  // click.
  journal.Clear();
  Send(id, plat::WM_LBUTTONUP, 0, Button2Point(1, 1));
  // The release first lets the capture go (its own common event), then clicks; the mouse
  // message's own common event comes last.
  const std::vector<std::string>& entries = journal.Entries();
  // The click's sound is the anchor: entries before it belong to the capture being released and
  // are skipped.
  const auto click = std::find(entries.begin(), entries.end(), "PlaySound(" + std::to_string(id) + ",41)");
  // If the sound is missing, find returns the end and the distance is 0, so this stops the test
  // before the slice of five runs past the end.
  ASSERT_LE(5, entries.end() - click);
  EXPECT_EQ(std::vector<std::string>(click, click + 5),
            (std::vector<std::string>{"PlaySound(" + std::to_string(id) + ",41)", "Script:Clicked", "Hook:hook",
                                      "Listener:first", "Listener:second"}));
  // The listeners are locals and the button lives until the fixture tears down, so they must be
  // unregistered here or the button would keep dangling pointers.
  button->RemoveEventListener(Orvic::kEventKeyButtonClick, &first);
  button->RemoveEventListener(Orvic::kEventKeyButtonClick, &second);
}

TEST_F(Button2Test, ScriptNamesKeepToTheirRangeAndTheCallersBuffer) {
  const int id = MakeButton();
  ASSERT_NE(id, 0);
  IControl* control = Control(id);
  Orvic::CTButton2Ctrl* button = Button2(id);
  wchar_t buffer[8] = {};
  EXPECT_EQ(button->GetScriptFunction(5, buffer, 8), 0);  // nothing stored yet
  // Valid handler numbers run from 0 to 127. One past either end is refused with 0, and so are an
  // empty and a null name.
  EXPECT_EQ(control->SetScriptFunction(128, L"Late"), 0);
  EXPECT_EQ(control->SetScriptFunction(-1, L"Early"), 0);
  EXPECT_EQ(control->SetScriptFunction(5, L""), 0);
  EXPECT_EQ(control->SetScriptFunction(5, nullptr), 0);
  EXPECT_EQ(control->SetScriptFunction(127, L"Last"), 1);
  EXPECT_EQ(control->SetScriptFunction(5, L"Fifth"), 1);
  // A second name for the same handler replaces the first, as the read below shows.
  EXPECT_EQ(control->SetScriptFunction(5, L"Five"), 1);
  EXPECT_EQ(button->GetScriptFunction(5, buffer, 8), 1);
  EXPECT_STREQ(buffer, L"Five");
  EXPECT_EQ(button->GetScriptFunction(127, buffer, 8), 1);
  EXPECT_EQ(button->GetScriptFunction(128, buffer, 8), 0);
  // A handler in range that was never named answers 0, just like one out of range.
  EXPECT_EQ(button->GetScriptFunction(6, buffer, 8), 0);
  EXPECT_EQ(button->GetScriptFunction(5, nullptr, 8), 0);
  EXPECT_EQ(button->GetScriptFunction(5, buffer, 4), 0);  // "Five" and its end do not fit in 4
  // Four letters and the terminator need exactly 5 characters, so 5 is the smallest size that
  // succeeds.
  EXPECT_EQ(button->GetScriptFunction(5, buffer, 5), 1);
}

TEST_F(Button2Test, ALayoutBindsScriptNamesAndSounds) {
  // The layout's property texts end up in the same slots that SetScriptFunction fills, so they
  // read back through the handler numbers.
  const int id = MakeButton({{L"OnClick", L"LayoutClick"}, {L"OnSignaled", L"LayoutSignal"}});
  ASSERT_NE(id, 0);
  wchar_t buffer[64] = {};
  ASSERT_EQ(Button2(id)->GetScriptFunction(Orvic::kHandlerButtonClick, buffer, 64), 1);
  EXPECT_STREQ(buffer, L"LayoutClick");
  ASSERT_EQ(Button2(id)->GetScriptFunction(Orvic::kHandlerOnSignaled, buffer, 64), 1);
  EXPECT_STREQ(buffer, L"LayoutSignal");
}

}  // namespace
}  // namespace OrvicTest
