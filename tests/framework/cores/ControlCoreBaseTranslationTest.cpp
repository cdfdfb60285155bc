// The control core base's message translation: every row of the message table with its handler,
// signature and arguments, signed coordinates, the modifier keys as they are at translation,
// messages outside the table, and the wheel that the scripts pass up the tree.
#include <string>

#include "ControlCoreBaseTestRig.h"
#include "platform/User.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingEventListener.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Packs x into the low word and y into the high word. Only the low 16 bits of each survive, so a
// test can write -1 as 0xFFFF. The DWORD cast keeps the upper half of a 64-bit LPARAM at zero.
LPARAM PackedPoint(int x, int y) {
  return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))));
}

// The number in the name lets a recorded call be traced back to its handler: handler 15 gives
// "Handler15".
std::string FunctionFor(int handler) { return "Handler" + std::to_string(handler); }

// Three nested controls with ids 1 to 3, given in order of creation. Messages go in through Send,
// come back through the manager's dispatch and end as recorded script calls, hook calls and
// events.
class ControlCoreTranslation : public ControlCoreFixture {
 protected:
  void SetUp() override {
    ControlCoreFixture::SetUp();
    m_root = Make(L"root", nullptr, Rect(0, 0, 300, 300));
    m_panel = Make(L"panel", m_root, Rect(10, 10, 200, 200));   // id 2
    m_button = Make(L"button", m_panel, Rect(5, 5, 50, 30));   // id 3
  }

  // Binds every handler of the control to "Handler<n>".
  void BindAll(CTestControl* control) {
    // Covers the whole range of handlers that SetScriptFunction accepts, so that no handler can
    // fire without leaving a record.
    for (int handler = 0; handler <= 127; ++handler) {
      const std::string name = FunctionFor(handler);
      // Copying character by character is enough to widen the name, because it consists of plain
      // ASCII letters and digits.
      control->SetScriptFunction(handler, std::wstring(name.begin(), name.end()).c_str());
    }
  }

  // Routes a message to the control as the control manager does.
  void Send(CTestControl* control, UINT message, WPARAM wParam, LPARAM lParam) {
    control->SendMessage(message, wParam, lParam, nullptr);
  }

  CTestControl* m_root = nullptr;
  CTestControl* m_panel = nullptr;
  CTestControl* m_button = nullptr;
};

TEST_F(ControlCoreTranslation, TheLeftButtonFiresOnLButtonDownWithPointWParamAndModifiers) {
  m_button->SetScriptFunction(15, L"OnDown");
  RecordingControlHook hook;
  // The hook is added for id 3, the button, and is expected to hear the event along with the
  // script.
  m_library.AddHook(3, &hook);
  Send(m_button, plat::WM_LBUTTONDOWN, 1, PackedPoint(12, 34));

  const std::vector<RecordedScriptCall> calls = Script().GetCallsTo("OnDown");
  ASSERT_EQ(calls.size(), 1u);
  // One letter for each argument: the object, four integers (id, x, y, wParam) and three booleans
  // for Ctrl, Shift and Alt, in the order the checks below follow.
  EXPECT_EQ(calls[0].signature, "oiiiibbb");
  EXPECT_TRUE(calls[0].signatureMatched);
  ASSERT_EQ(calls[0].args.size(), 8u);
  EXPECT_EQ(calls[0].args[0].object, m_button->GetScriptObject());
  EXPECT_EQ(calls[0].args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(calls[0].args[1].integer, 3);
  EXPECT_EQ(calls[0].args[2].integer, 12);
  EXPECT_EQ(calls[0].args[3].integer, 34);
  EXPECT_EQ(calls[0].args[4].integer, 1);
  EXPECT_FALSE(calls[0].args[5].boolean);
  EXPECT_FALSE(calls[0].args[6].boolean);
  EXPECT_FALSE(calls[0].args[7].boolean);
  // The sound is looked up by control and handler number, here 3 and 15. The hook gets the event
  // key 0x300010 in place of the handler.
  EXPECT_EQ(m_audio.played, (std::vector<std::pair<int, int>>{{3, 15}}));
  EXPECT_EQ(hook.heard, (std::vector<std::pair<int, int>>{{3, 0x300010}}));
}

// Each half of the lParam is read as a signed 16-bit number, so 0xFFFF becomes -1 and 0x8000
// becomes -32768. Read as unsigned, points left of or above the control would turn into large
// positive ones.
TEST_F(ControlCoreTranslation, PackedCoordinatesAreSigned) {
  m_button->SetScriptFunction(13, L"OnMove");
  Send(m_button, plat::WM_MOUSEMOVE, 0, PackedPoint(0xFFFF, 0xFFFE));
  Send(m_button, plat::WM_MOUSEMOVE, 0, PackedPoint(0x7FFF, 0x8000));
  const std::vector<RecordedScriptCall> calls = Script().GetCallsTo("OnMove");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[2].integer, -1);
  EXPECT_EQ(calls[0].args[3].integer, -2);
  EXPECT_EQ(calls[1].args[2].integer, 32767);
  EXPECT_EQ(calls[1].args[3].integer, -32768);
}

// The left and the right key of each pair count alike, and the three modifiers are independent of
// each other. They come from the key state and not from the message.
TEST_F(ControlCoreTranslation, TheModifiersAreTheKeysHeldAtTranslation) {
  m_button->SetScriptFunction(17, L"OnRight");
  struct Case {
    std::vector<UINT> held;
    bool ctrl;
    bool shift;
    bool alt;
  };
  const Case cases[] = {
      {{}, false, false, false},
      {{plat::VK_RCONTROL}, true, false, false},
      {{plat::VK_LCONTROL}, true, false, false},
      {{plat::VK_LSHIFT}, false, true, false},
      {{plat::VK_RSHIFT}, false, true, false},
      {{plat::VK_LMENU}, false, false, true},
      {{plat::VK_RMENU}, false, false, true},
      {{plat::VK_RCONTROL, plat::VK_LSHIFT, plat::VK_RMENU}, true, true, true},
  };
  for (const Case& c : cases) {
    Script().ClearRecords();
    for (UINT key : c.held) plat::headless::SetKeyHeld(key, true);
    // The message itself claims nothing: its wParam carries no key flags.
    Send(m_button, plat::WM_RBUTTONDOWN, 0, PackedPoint(1, 1));
    // The keys are let go before the first ASSERT, because a failing ASSERT leaves the test at
    // once and would otherwise keep them held for the tests that follow.
    for (UINT key : c.held) plat::headless::SetKeyHeld(key, false);
    const std::vector<RecordedScriptCall> calls = Script().GetCallsTo("OnRight");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[5].boolean, c.ctrl) << c.held.size();
    EXPECT_EQ(calls[0].args[6].boolean, c.shift) << c.held.size();
    EXPECT_EQ(calls[0].args[7].boolean, c.alt) << c.held.size();
  }
}

TEST_F(ControlCoreTranslation, EveryTableRowFiresItsHandlerWithItsSignatureAndArguments) {
  // With all handlers bound, a message that fired a wrong or an additional handler would show up
  // in the records.
  BindAll(m_button);
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int handler;
    const char* signature;
    std::vector<std::int64_t> integers;  // after the record, the id included
  };
  // Two rows show signed conversion. The key lParam 0xC0000001 reaches the script as -1073741823,
  // and the wheel wParam 0xFF880000 as -7864320, which is -120 * 65536. The wheel signature ends
  // in ">b" because the script answers with a boolean.
  const Case cases[] = {
      {plat::WM_CREATE, 0, 0, 3, "oi", {3}},
      {plat::WM_SETFOCUS, 7, 0, 24, "oii", {3, 7}},
      {plat::WM_KILLFOCUS, 8, 0, 25, "oii", {3, 8}},
      {plat::WM_KEYDOWN, 0x41, static_cast<LPARAM>(0xC0000001u), 21, "oiii", {3, 0x41, -1073741823}},
      {plat::WM_KEYUP, 0x42, 1, 22, "oiii", {3, 0x42, 1}},
      {plat::WM_CHAR, L'a', 0, 20, "oii", {3, L'a'}},
      {plat::WM_MOUSEMOVE, 0, PackedPoint(1, 2), 13, "oiiiibbb", {3, 1, 2, 0}},
      {plat::WM_LBUTTONDOWN, 1, PackedPoint(3, 4), 15, "oiiiibbb", {3, 3, 4, 1}},
      {plat::WM_LBUTTONUP, 0, PackedPoint(5, 6), 16, "oiiiibbb", {3, 5, 6, 0}},
      {plat::WM_LBUTTONDBLCLK, 1, PackedPoint(7, 8), 19, "oiii", {3, 7, 8}},
      {plat::WM_RBUTTONDOWN, 2, PackedPoint(9, 10), 17, "oiiiibbb", {3, 9, 10, 2}},
      {plat::WM_RBUTTONUP, 0, PackedPoint(11, 12), 18, "oiiiibbb", {3, 11, 12, 0}},
      {plat::WM_MOUSEWHEEL, 0xFF880000u, PackedPoint(13, 14), 14, "oiiiibbb>b", {3, 13, 14, -7864320}},
      {plat::WM_CAPTURECHANGED, 9, 0, 26, "oii", {3, 9}},
      {plat::WM_MOUSEHOVER, 0, PackedPoint(1, 1), 11, "oi", {3}},
      {plat::WM_MOUSELEAVE, 0, 0, 12, "oi", {3}},
  };
  for (const Case& c : cases) {
    Script().ClearRecords();
    Send(m_button, c.message, c.wParam, c.lParam);
    // Takes all calls and not just those of the expected name, so the count of 1 also rules out a
    // second handler.
    const std::vector<RecordedScriptCall> calls = Script().GetCalls();
    ASSERT_EQ(calls.size(), 1u) << "message " << c.message;
    EXPECT_EQ(calls[0].name, FunctionFor(c.handler)) << "message " << c.message;
    EXPECT_EQ(calls[0].signature, c.signature) << "message " << c.message;
    EXPECT_TRUE(calls[0].signatureMatched) << "message " << c.message;
    std::vector<std::int64_t> integers;
    // Starts at 1 to skip the object. The booleans are left out, since the modifier keys have a
    // test of their own.
    for (std::size_t i = 1; i < calls[0].args.size(); ++i) {
      if (calls[0].args[i].kind == ScriptArgKind::Integer) integers.push_back(calls[0].args[i].integer);
    }
    EXPECT_EQ(integers, c.integers) << "message " << c.message;
  }
}

// The double click has its own handler, 19, and does not fire the button-down handler 15 as well.
// Its signature is shorter too: object, id, x and y, without wParam or modifiers.
TEST_F(ControlCoreTranslation, ADoubleClickFiresOnlyOnDBClick) {
  m_button->SetScriptFunction(15, L"OnDownOnly");
  m_button->SetScriptFunction(19, L"OnDouble");
  Send(m_button, plat::WM_LBUTTONDBLCLK, 1, PackedPoint(20, 21));
  EXPECT_TRUE(Script().GetCallsTo("OnDownOnly").empty());
  const std::vector<RecordedScriptCall> calls = Script().GetCallsTo("OnDouble");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiii");
  ASSERT_EQ(calls[0].args.size(), 4u);
  EXPECT_EQ(calls[0].args[2].integer, 20);
  EXPECT_EQ(calls[0].args[3].integer, 21);
}

// A message without a table row has no handler, so even a control with all handlers bound calls no
// script and plays no sound. The event still goes out under 0x300010 with the raw message and both
// parameters.
TEST_F(ControlCoreTranslation, AMessageOutsideTheTableReachesHooksAndListenersOnly) {
  BindAll(m_button);
  RecordingControlHook hook;
  m_library.AddHook(3, &hook);
  RecordingEventListener listener;
  m_button->AddEventListener(0x300010, &listener);
  Send(m_button, plat::WM_SIZE, 2, PackedPoint(40, 50));

  EXPECT_TRUE(Script().GetCalls().empty());
  EXPECT_TRUE(m_audio.played.empty());
  ASSERT_EQ(m_manager.eventCalls.size(), 1u);
  const RecordingControlManager::EventCall& event = m_manager.eventCalls[0];
  EXPECT_EQ(event.id, 3);
  EXPECT_EQ(event.eventKey, 0x300010);
  EXPECT_TRUE(event.hasMessage);
  EXPECT_EQ(event.message, static_cast<int>(plat::WM_SIZE));
  EXPECT_EQ(event.wParam, 2u);
  EXPECT_EQ(event.lParam, static_cast<DWORD_PTR>(PackedPoint(40, 50)));
  EXPECT_EQ(hook.heard.size(), 1u);
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].eventKey, 0x300010u);
}

// The script binding and the event are separate: a message from the table with no function bound
// to its handler still reaches the manager and the hooks with its original values.
TEST_F(ControlCoreTranslation, AnUnboundEventStillReachesTheHooksWithTheMessage) {
  RecordingControlHook hook;
  m_library.AddHook(3, &hook);
  Send(m_button, plat::WM_LBUTTONDOWN, 1, PackedPoint(2, 3));
  EXPECT_TRUE(Script().GetCalls().empty());
  ASSERT_EQ(m_manager.eventCalls.size(), 1u);
  EXPECT_EQ(m_manager.eventCalls[0].eventKey, 0x300010);
  EXPECT_EQ(m_manager.eventCalls[0].message, static_cast<int>(plat::WM_LBUTTONDOWN));
  EXPECT_EQ(m_manager.eventCalls[0].lParam, static_cast<DWORD_PTR>(PackedPoint(2, 3)));
  EXPECT_EQ(hook.heard.size(), 1u);
}

// Two ways to stop the event: a control that has no id yet, and a created control given no set.
// The event key is stored under 4 before the id is checked, so the first set has it although
// nothing was dispatched.
TEST_F(ControlCoreTranslation, TranslationWithoutAnIdOrASetFiresNothing) {
  CTestControl* early = Make(L"early", m_root, Rect(0, 0, 5, 5), false);
  CPropertySetHolder set;
  set->SetInt(0, static_cast<int>(plat::WM_LBUTTONDOWN));
  early->FireMessageEvent(plat::WM_LBUTTONDOWN, set.Get());
  m_button->FireMessageEvent(plat::WM_LBUTTONDOWN, nullptr);
  EXPECT_TRUE(m_manager.eventCalls.empty());
  EXPECT_EQ(set->GetInt(4, 0), 0x300010) << "the set still gets its event key";
}

// ---------------------------------------------------------------------------------------
// The wheel
// ---------------------------------------------------------------------------------------
TEST_F(ControlCoreTranslation, AWheelTheScriptPassesOnIsFiredByTheParentWithTheSameValues) {
  m_button->SetScriptFunction(14, L"OnWheelButton");
  m_panel->SetScriptFunction(14, L"OnWheelPanel");
  m_root->SetScriptFunction(14, L"OnWheelRoot");
  // TRUE from the script means that the wheel is passed on to the parent, FALSE that it is kept.
  // The button passes it on and the panel keeps it, so the root must stay silent.
  Script().SetResults("OnWheelButton", {ScriptValue::Bool(true)});
  Script().SetResults("OnWheelPanel", {ScriptValue::Bool(false)});
  // The high word 0x0078 is 120, one step of the wheel.
  Send(m_button, plat::WM_MOUSEWHEEL, 0x00780000u, PackedPoint(15, 16));

  const std::vector<RecordedScriptCall> panel = Script().GetCallsTo("OnWheelPanel");
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0].signature, "oiiiibbb>b");
  ASSERT_EQ(panel[0].args.size(), 8u);
  // The object and the id are now the panel's own, while the point (15, 16) stays as the button
  // got it and is not converted to the panel's coordinates.
  EXPECT_EQ(panel[0].args[0].object, m_panel->GetScriptObject());
  EXPECT_EQ(panel[0].args[1].integer, 2);
  EXPECT_EQ(panel[0].args[2].integer, 15);
  EXPECT_EQ(panel[0].args[3].integer, 16);
  EXPECT_EQ(panel[0].args[4].integer, 0x00780000);
  EXPECT_TRUE(Script().GetCallsTo("OnWheelRoot").empty()) << "the panel's script kept the wheel";
  ASSERT_EQ(m_manager.eventCalls.size(), 2u);
  EXPECT_EQ(m_manager.eventCalls[1].id, 2);
  EXPECT_EQ(m_manager.eventCalls[1].message, static_cast<int>(plat::WM_MOUSEWHEEL));
  // Takes the scripted answers back, so that they cannot answer a later call under the same names.
  Script().SetResults("OnWheelButton", {});
  Script().SetResults("OnWheelPanel", {});
}

// The root's script also asks to pass the wheel on, so it is the end of the tree and not an answer
// that stops the climb. Button, panel and root give the three events.
TEST_F(ControlCoreTranslation, TheWheelClimbsWhileEachScriptAsksAndStopsAtTheRoot) {
  m_button->SetScriptFunction(14, L"OnClimbButton");
  m_panel->SetScriptFunction(14, L"OnClimbPanel");
  m_root->SetScriptFunction(14, L"OnClimbRoot");
  for (const char* name : {"OnClimbButton", "OnClimbPanel", "OnClimbRoot"})
    Script().SetResults(name, {ScriptValue::Bool(true)});
  Send(m_button, plat::WM_MOUSEWHEEL, 0x00780000u, PackedPoint(1, 1));
  EXPECT_EQ(Script().GetCallsTo("OnClimbPanel").size(), 1u);
  EXPECT_EQ(Script().GetCallsTo("OnClimbRoot").size(), 1u);
  EXPECT_EQ(m_manager.eventCalls.size(), 3u) << "the root's parent is no node";
  for (const char* name : {"OnClimbButton", "OnClimbPanel", "OnClimbRoot"}) Script().SetResults(name, {});
}

TEST_F(ControlCoreTranslation, TheWheelStopsWithoutAScriptAnswerOrAtAParentWithoutACore) {
  m_button->SetScriptFunction(14, L"OnStopButton");
  m_panel->SetScriptFunction(14, L"OnStopPanel");
  Send(m_button, plat::WM_MOUSEWHEEL, 0, PackedPoint(1, 1));  // no scripted answer: FALSE
  EXPECT_TRUE(Script().GetCallsTo("OnStopPanel").empty());

  // The button now does ask, so what stops the wheel in this half is the parent and not the
  // answer.
  Script().SetResults("OnStopButton", {ScriptValue::Bool(true)});
  RECT any = Rect(0, 0, 1, 1);
  m_tree.AddBottomUINode(1, 99, any);  // a node no control stands for
  // The chain is now button, node 99, root. The climb stops at the first parent without a control
  // and does not skip over it.
  m_tree.MoveNodeToTopOf(3, 99);
  m_manager.eventCalls.clear();
  Send(m_button, plat::WM_MOUSEWHEEL, 0, PackedPoint(1, 1));
  EXPECT_TRUE(Script().GetCallsTo("OnStopPanel").empty());
  // The panel is no longer an ancestor of the button, so its silence alone would prove little. The
  // single event, the button's own, shows that nothing above it fired.
  EXPECT_EQ(m_manager.eventCalls.size(), 1u);
  Script().SetResults("OnStopButton", {});
}

}  // namespace
}  // namespace OrvicTest
