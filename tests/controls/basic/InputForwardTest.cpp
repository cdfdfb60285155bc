// The input forwarding control inside an area of a window: it binds to its parent at creation
// and on every re-parenting, re-fires the window messages of the area's subtree as its own
// events (points in the area's coordinates, modifiers of the moment, the received bag), keeps
// one hover until the pointer really leaves the area, turns the focus back from guarded
// controls and ignores focus moves inside the area.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/input_forward/CTInputForwardCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IButton.h"
#include "orvic/IContainer.h"
#include "orvic/IInputForward.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/ManagerBackedUILib.h"
#include "support/RecordingControlHook.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The script functions the forwarding control's events are bound to, by handler.
const std::vector<std::pair<const wchar_t*, const wchar_t*>> kForwardBindings = {
    {L"OnLButtonDown", L"Fwd_LDown"},   {L"OnLButtonUp", L"Fwd_LUp"},       {L"OnRButtonDown", L"Fwd_RDown"},
    {L"OnRButtonUp", L"Fwd_RUp"},       {L"OnMouseMove", L"Fwd_Move"},      {L"OnMouseWheel", L"Fwd_Wheel"},
    {L"OnDBClick", L"Fwd_DblClick"},    {L"OnChar", L"Fwd_Char"},           {L"OnKeyDown", L"Fwd_KeyDown"},
    {L"OnKeyUp", L"Fwd_KeyUp"},         {L"OnCaptureChanged", L"Fwd_Capture"}, {L"OnMouseHover", L"Fwd_Hover"},
    {L"OnMouseLeave", L"Fwd_Leave"},    {L"OnSetFocus", L"Fwd_SetFocus"},   {L"OnKillFocus", L"Fwd_KillFocus"},
};

class InputForwardTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_pLibrary = &m_lib;
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
    // Area at (20, 10) in the root; Inner at (10, 10) in the area; Deep, a button, at (5, 5) in
    // Inner: Deep's origin lies at (15, 15) in the area.
    m_area = Box(L"Area", m_root, 20, 10, 100, 60);
    m_inner = Box(L"Inner", m_area, 10, 10, 60, 40);
    m_deep = CreateControl(kButtonCtrlId, L"Deep", Control(m_inner),
                           {{L"XOffset", L"5"}, {L"YOffset", L"5"}, {L"Width", L"30"}, {L"Height", L"20"}});
    m_field = Box(L"Field", m_area, 70, 10, 20, 20);
    m_outside = Box(L"Outside", m_root, 130, 10, 20, 20);
    ASSERT_NE(m_deep, 0);
    ASSERT_NE(m_outside, 0);
    m_forward = MakeForward(m_area);
    ASSERT_NE(m_forward, 0);
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    for (UINT key : {plat::VK_CONTROL, plat::VK_RCONTROL, plat::VK_LSHIFT, plat::VK_RSHIFT, plat::VK_LMENU, plat::VK_RMENU})
      m_driver.set_key_held(key, false);
    DefaultRecordingScriptHost().ClearRecords();
    m_pLibrary = nullptr;
    ControlLayoutTest::TearDown();
  }

  int Box(const wchar_t* name, int parent, int x, int y, int width, int height) {
    const std::wstring texts[] = {std::to_wstring(x), std::to_wstring(y), std::to_wstring(width), std::to_wstring(height)};
    return CreateControl(kContainerCtrlId, name, Control(parent),
                         {{L"XOffset", texts[0].c_str()}, {L"YOffset", texts[1].c_str()},
                          {L"Width", texts[2].c_str()}, {L"Height", texts[3].c_str()}});
  }
  // A forwarding control under the parent with every event bound, created as the library makes
  // it (the creation message last).
  int MakeForward(int parent) {
    const int id = CreateControl(kInputForwardCtrlId, L"Forward", Control(parent), kForwardBindings);
    if (id != 0) Send(id, plat::WM_CREATE);
    return id;
  }
  CTInputForwardCtrl* Forward() { return dynamic_cast<CTInputForwardCtrl*>(Control(m_forward)); }
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }
  static LPARAM Point(int x, int y) { return static_cast<LPARAM>((static_cast<unsigned>(y) << 16) | static_cast<unsigned>(x)); }
  static std::vector<RecordedScriptCall> CallsTo(const char* function) {
    return DefaultRecordingScriptHost().GetCallsTo(function);
  }
  // The integer arguments after the object record, booleans as 0 or 1.
  static std::vector<std::int64_t> Values(const RecordedScriptCall& call) {
    std::vector<std::int64_t> values;
    for (std::size_t i = 1; i < call.args.size(); ++i)
      values.push_back(call.args[i].kind == ScriptArgKind::Boolean ? (call.args[i].boolean ? 1 : 0) : call.args[i].integer);
    return values;
  }
  RECT ScreenRectOf(int id) {
    RECT rect{};
    m_manager->GetControlScreenRect(id, &rect);
    return rect;
  }

  ManagerBackedUILib m_lib{&m_manager, &m_tree};
  int m_root = 0;
  int m_area = 0;
  int m_inner = 0;
  int m_deep = 0;
  int m_field = 0;
  int m_outside = 0;
  int m_forward = 0;
};

TEST_F(InputForwardTest, AClickDeepInsideTheAreaFiresInTheAreasCoordinatesWithTheModifiersAndTheBag) {
  ASSERT_NE(Forward(), nullptr);
  EXPECT_EQ(Control(m_forward)->GetTypeID(), kInputForwardCtrlId);
  EXPECT_EQ(Forward()->GetBoundId(), m_area);
  IPropertySet* deepBag = nullptr;
  IPropertySet* forwardedBag = nullptr;
  int forwardedMessage = 0;
  RecordingControlHook deepHook("deep");
  deepHook.onEvent = [&](int id, IPropertySet* set) {
    if (id == m_deep && set->GetInt(kSetKeyMessage, 0) == static_cast<int>(plat::WM_LBUTTONDOWN)) deepBag = set;
  };
  RecordingControlHook forwardHook("forward");
  forwardHook.onEvent = [&](int id, IPropertySet* set) {
    if (id != m_forward) return;
    forwardedBag = set;
    forwardedMessage = set->GetInt(kSetKeyMessage, 0);
  };
  ASSERT_EQ(m_lib.AddHook(m_deep, &deepHook), 1);
  ASSERT_EQ(m_lib.AddHook(m_forward, &forwardHook), 1);
  m_driver.set_key_held(plat::VK_RCONTROL, true);
  m_driver.set_key_held(plat::VK_LMENU, true);

  Send(m_deep, plat::WM_LBUTTONDOWN, 1, Point(3, 4));
  const auto calls = CallsTo("Fwd_LDown");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "oiiiibbb");
  EXPECT_EQ(calls[0].args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(Values(calls[0]), (std::vector<std::int64_t>{m_forward, 18, 19, 1, 1, 0, 1}));
  EXPECT_NE(deepBag, nullptr);
  EXPECT_EQ(forwardedBag, deepBag) << "the forwarding control fires the bag it received";
  EXPECT_EQ(forwardedMessage, static_cast<int>(plat::WM_LBUTTONDOWN));
  m_lib.RemoveHook(m_deep, &deepHook);
  m_lib.RemoveHook(m_forward, &forwardHook);
}

TEST_F(InputForwardTest, EachForwardedMessageHasItsHandlerSignatureAndArguments) {
  m_driver.set_key_held(plat::VK_LSHIFT, true);
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* function;
    const char* signature;
    bool point;                        // the point (3, 4) of the target comes first
    std::vector<std::int64_t> values;  // the further arguments
  };
  const std::vector<Case> cases = {
      {plat::WM_LBUTTONUP, 0, Point(3, 4), "Fwd_LUp", "oiiiibbb", true, {0, 0, 1, 0}},
      {plat::WM_RBUTTONDOWN, 2, Point(3, 4), "Fwd_RDown", "oiiiibbb", true, {2, 0, 1, 0}},
      {plat::WM_RBUTTONUP, 0, Point(3, 4), "Fwd_RUp", "oiiiibbb", true, {0, 0, 1, 0}},
      {plat::WM_MOUSEMOVE, 0, Point(3, 4), "Fwd_Move", "oiiiibbb", true, {0, 0, 1, 0}},
      {plat::WM_MOUSEWHEEL, static_cast<WPARAM>(120u << 16), Point(3, 4), "Fwd_Wheel", "oiiiibbb", true,
       {120 << 16, 0, 1, 0}},
      {plat::WM_LBUTTONDBLCLK, 1, Point(3, 4), "Fwd_DblClick", "oiii", true, {}},
      {plat::WM_CHAR, L'a', 0, "Fwd_Char", "oii", false, {L'a'}},
      {plat::WM_KEYDOWN, plat::VK_RETURN, 0x1C0001, "Fwd_KeyDown", "oiii", false, {plat::VK_RETURN, 0x1C0001}},
      {plat::WM_KEYUP, plat::VK_RETURN, 0x1C0001, "Fwd_KeyUp", "oiii", false, {plat::VK_RETURN, 0x1C0001}},
      {plat::WM_CAPTURECHANGED, 7, 0, "Fwd_Capture", "oii", false, {7}},
  };
  // Deep's origin lies at (15, 15) in the area, Inner's at (10, 10).
  const std::pair<int, POINT> targets[] = {{m_deep, POINT{15, 15}}, {m_inner, POINT{10, 10}}};
  for (const auto& [target, origin] : targets) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.function) + (target == m_deep ? " on Deep" : " on Inner"));
      DefaultRecordingScriptHost().ClearRecords();
      Send(target, c.message, c.wParam, c.lParam);
      const auto calls = CallsTo(c.function);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].signature, c.signature);
      std::vector<std::int64_t> expected = {m_forward};
      if (c.point) expected.insert(expected.end(), {origin.x + 3, origin.y + 4});
      expected.insert(expected.end(), c.values.begin(), c.values.end());
      EXPECT_EQ(Values(calls[0]), expected);
    }
  }
  // A message outside the table is heard and dropped.
  DefaultRecordingScriptHost().ClearRecords();
  Send(m_deep, plat::WM_MBUTTONDOWN, 0, Point(3, 4));
  for (const auto& call : DefaultRecordingScriptHost().GetCalls()) EXPECT_NE(call.name.rfind("Fwd_", 0), 0u) << call.name;
}

TEST_F(InputForwardTest, ItsOwnEventsBaglessEventsAndOtherEventKindsAreNotForwarded) {
  // The control's own message fires its own event once; the hook drops it as its own.
  Send(m_forward, plat::WM_LBUTTONDOWN, 0, Point(3, 4));
  const auto own = CallsTo("Fwd_LDown");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(Values(own[0]), (std::vector<std::int64_t>{m_forward, 3, 4, 0, 0, 0, 0}));
  DefaultRecordingScriptHost().ClearRecords();
  m_manager->DispatchControlEvent(m_deep, nullptr);
  CPropertySetHolder other;
  other->SetInt(kSetKeyEventKey, 0x300099);
  other->SetInt(kSetKeyMessage, static_cast<int>(plat::WM_LBUTTONDOWN));
  m_manager->DispatchControlEvent(m_deep, other.Get());
  EXPECT_TRUE(DefaultRecordingScriptHost().GetCalls().empty());
}

TEST_F(InputForwardTest, TheHookMovesWithTheParentAndLeavesAtRelease) {
  const int other = Box(L"Other", m_root, 0, 0, 10, 10);
  Control(m_forward)->SetParent(Control(other));
  EXPECT_EQ(Forward()->GetBoundId(), other);
  Send(m_deep, plat::WM_LBUTTONDOWN, 0, Point(3, 4));
  EXPECT_TRUE(CallsTo("Fwd_LDown").empty()) << "the old parent's hook is gone";
  Send(other, plat::WM_LBUTTONDOWN, 0, Point(3, 4));
  EXPECT_EQ(CallsTo("Fwd_LDown").size(), 1u);
  Control(m_forward)->SetParent(Control(m_area));
  EXPECT_EQ(Forward()->GetBoundId(), m_area);
  DefaultRecordingScriptHost().ClearRecords();
  Send(other, plat::WM_LBUTTONDOWN, 0, Point(3, 4));
  EXPECT_TRUE(CallsTo("Fwd_LDown").empty());
  // Released: the area's events no longer reach the freed hook (the sanitizer build would
  // see it used after free).
  m_manager->RemoveControl(m_forward);
  Send(m_deep, plat::WM_LBUTTONDOWN, 0, Point(3, 4));
  EXPECT_TRUE(CallsTo("Fwd_LDown").empty());
}

TEST_F(InputForwardTest, OneHoverUntilThePointerLeavesTheAreaAndHidingForgetsIt) {
  Send(m_deep, plat::WM_MOUSEHOVER);
  Send(m_inner, plat::WM_MOUSEHOVER);
  EXPECT_EQ(CallsTo("Fwd_Hover").size(), 1u);
  EXPECT_EQ(CallsTo("Fwd_Hover")[0].signature, "oi");
  EXPECT_EQ(Forward()->IsPointerInside(), 1);
  // The pointer moved from Deep onto the area's own ground: still inside.
  const RECT area = ScreenRectOf(m_area);
  m_lib.cursor = {area.left + 2, area.top + 2};
  Send(m_deep, plat::WM_MOUSELEAVE);
  EXPECT_TRUE(CallsTo("Fwd_Leave").empty());
  EXPECT_EQ(Forward()->IsPointerInside(), 1);
  m_lib.cursor = {area.right, area.top + 2};  // the right edge lies outside
  Send(m_area, plat::WM_MOUSELEAVE);
  ASSERT_EQ(CallsTo("Fwd_Leave").size(), 1u);
  EXPECT_EQ(CallsTo("Fwd_Leave")[0].signature, "oi");
  EXPECT_EQ(Forward()->IsPointerInside(), 0);
  Send(m_deep, plat::WM_MOUSEHOVER);
  EXPECT_EQ(CallsTo("Fwd_Hover").size(), 2u);
  // Hidden with its area: the flag goes, so the next hover fires again.
  Control(m_area)->Show(0);
  EXPECT_EQ(Forward()->IsPointerInside(), 0);
  Control(m_area)->Show(1);
  Send(m_deep, plat::WM_MOUSEHOVER);
  EXPECT_EQ(CallsTo("Fwd_Hover").size(), 3u);
  Control(m_forward)->Show(0);
  EXPECT_EQ(Forward()->IsPointerInside(), 0);
}

TEST_F(InputForwardTest, AGuardedControlGivesTheFocusBackAndMovesInsideTheAreaStaySilent) {
  Forward()->AddFocusGuardId(m_field);
  Forward()->AddFocusGuardId(m_field);
  EXPECT_EQ(Forward()->GetFocusGuardIds().size(), 1u);
  m_manager->SetFocusControl(m_area);
  DefaultRecordingScriptHost().ClearRecords();
  m_manager->SetFocusControl(m_field);
  EXPECT_EQ(m_manager->GetFocusControl(), m_area) << "turned back to the area";
  EXPECT_TRUE(CallsTo("Fwd_KillFocus").empty());
  EXPECT_TRUE(CallsTo("Fwd_SetFocus").empty());

  // Between two children of the area: neither event.
  m_manager->SetFocusControl(m_inner);
  m_manager->SetFocusControl(m_deep);
  EXPECT_EQ(m_manager->GetFocusControl(), m_deep);
  EXPECT_TRUE(CallsTo("Fwd_KillFocus").empty());
  EXPECT_TRUE(CallsTo("Fwd_SetFocus").empty());

  // Out of the area and back in: both, each with the other control's id.
  m_manager->SetFocusControl(m_outside);
  m_manager->SetFocusControl(m_inner);
  const auto lost = CallsTo("Fwd_KillFocus");
  const auto set = CallsTo("Fwd_SetFocus");
  ASSERT_EQ(lost.size(), 1u);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(lost[0].signature, "oii");
  EXPECT_EQ(Values(lost[0]), (std::vector<std::int64_t>{m_forward, m_outside}));
  EXPECT_EQ(Values(set[0]), (std::vector<std::int64_t>{m_forward, m_outside}));

  // Without the guard the field keeps the focus it was given.
  Forward()->RemoveFocusGuardId(m_field);
  Forward()->RemoveFocusGuardId(m_field);
  m_manager->SetFocusControl(m_field);
  EXPECT_EQ(m_manager->GetFocusControl(), m_field);
  Forward()->AddFocusGuardId(m_deep);
  Forward()->ClearFocusGuardIds();
  EXPECT_TRUE(Forward()->GetFocusGuardIds().empty());
}

TEST_F(InputForwardTest, AHandlerThatDestroysTheControlWhileItFiresEndsItAfterTheEvent) {
  RecordingControlHook destroyer("destroyer");
  destroyer.onEvent = [this](int id, IPropertySet*) {
    if (id == m_forward && Control(m_forward) != nullptr) m_manager->RemoveControl(m_forward);
  };
  // The focus is there already: the press is the first thing forwarded.
  m_manager->SetFocusControl(m_deep);
  DefaultRecordingScriptHost().ClearRecords();
  ASSERT_EQ(m_lib.AddHook(m_forward, &destroyer), 1);
  Send(m_deep, plat::WM_LBUTTONDOWN, 0, Point(3, 4));
  EXPECT_EQ(Control(m_forward), nullptr);
  EXPECT_EQ(destroyer.heard.size(), 1u);
  Send(m_deep, plat::WM_LBUTTONDOWN, 0, Point(3, 4));
  EXPECT_EQ(CallsTo("Fwd_LDown").size(), 1u);
}

}  // namespace
}  // namespace OrvicTest
