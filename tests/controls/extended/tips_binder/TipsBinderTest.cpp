// The tips binder: it binds its host and tips by name at the restore end of its own layout and
// again whenever its names change; it keeps them by id, so one destroyed later is skipped; when
// the host is shown it lays the tips out in a row beside it (the side and alignment where they
// fit, the host making room, the tip under the mouse moving off it, empty tooltips leaving their
// gap), and when the host is hidden it hides them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "StandInTooltip.h"
#include "controls/extended/tips_binder/CTTipsBinderCtrl.h"
#include "controls/extended/tips_binder/TipsBinderKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IButton.h"
#include "orvic/IStaticText.h"
#include "orvic/ITipsBinder.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/LibraryHookBridge.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class TipsBinderTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_extraRoute = &RouteTooltipToStandIn;
    m_root = MakeRoot({{L"Width", L"400"}, {L"Height", L"200"}});
    ASSERT_NE(m_root, 0);
    m_library.SetControlManager(&m_manager);
    m_rootHooks = m_library.HooksFor(kLibraryHookId).size();
    RECT screen{};
    Control(m_root)->GetRect(&screen, 1);
    m_origin = {screen.left, screen.top};
  }
  void TearDown() override {
    if (m_bridged != 0) m_manager->RemoveControlHook(m_bridged, &m_bridge);
    ControlLayoutTest::TearDown();
  }
  // A binder under the root that has had its creation message.
  int MakeBinder(const Properties& texts = {}) {
    m_binder = CreateControl(kTipsBinderCtrlId, L"Binder", Control(m_root), texts);
    LRESULT result = 0;
    if (m_binder != 0) m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, m_binder);
    return m_binder;
  }
  // A control under the root at (x, y) of the root, w x h, hidden unless it is a host.
  int MakeAt(std::uint32_t type, const wchar_t* name, int x, int y, int w, int h) {
    const int id = CreateControl(type, name, Control(m_root),
                                 {{L"XOffset", std::to_wstring(x).c_str()}, {L"YOffset", std::to_wstring(y).c_str()},
                                  {L"Width", std::to_wstring(w).c_str()}, {L"Height", std::to_wstring(h).c_str()}});
    if (id != 0 && type != kButtonCtrlId) Control(id)->Show(0);
    return id;
  }
  int MakeHost(int x, int y, int w = 40, int h = 20) {
    const int host = MakeAt(kButtonCtrlId, L"Host", x, y, w, h);
    m_bridge.SetId(host);
    m_bridged = host;
    m_manager->AddControlHook(host, &m_bridge, 0);
    return host;
  }
  void RestoreEnd(int root) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyRestoreEnd));
    set->SetInt(kSetKeyRestoredRoot, root);
    m_library.DispatchLibraryEvent(set.Get());
  }
  CTTipsBinderCtrl* Binder() { return dynamic_cast<CTTipsBinderCtrl*>(Control(m_binder)); }
  // Hides and shows the host, as a page does; the binder hears both.
  void ShowHost(int host) {
    Control(host)->Show(0);
    Control(host)->Show(1);
  }
  // The control's rectangle in the root's frame.
  RECT InRoot(int id) {
    RECT rect{};
    Control(id)->GetRect(&rect, 1);
    return RECT{rect.left - m_origin.x, rect.top - m_origin.y, rect.right - m_origin.x, rect.bottom - m_origin.y};
  }
  void SetMouse(int x, int y) { m_library.SetCursorPosition(POINT{m_origin.x + x, m_origin.y + y}); }
  void SetText(int id, std::uint32_t key, const wchar_t* text) {
    CPropertySetHolder set;
    set->SetString(key, text);
    Control(id)->SetProperty(set.Get());
  }

  int m_root = 0;
  std::size_t m_rootHooks = 0;
  POINT m_origin{};
  int m_binder = 0;
  int m_bridged = 0;
  LibraryHookBridge m_bridge{m_library, 0};
};

TEST_F(TipsBinderTest, BindsTheNamedHostAndTipsAtItsOwnRestoreEnd) {
  ASSERT_NE(MakeBinder({{L"HostTipName", L"Host"}, {L"BindTipsList", L"a,,b, a,missing,"}}), 0);
  EXPECT_EQ(m_library.HooksFor(kLibraryHookId).size(), m_rootHooks + 1);
  EXPECT_EQ(Binder()->GetTipNames(), (std::vector<std::wstring>{L"a", L"b", L" a", L"missing"}));
  const int host = MakeHost(300, 50);
  const int a = MakeAt(kStandInTooltipType, L"a", 0, 100, 60, 20);
  const int b = MakeAt(kStandInTooltipType, L"b", 0, 130, 50, 30);
  EXPECT_EQ(Binder()->GetHostId(), 0) << "the names did not resolve yet";

  RestoreEnd(m_root + 1000);
  EXPECT_EQ(Binder()->GetHostId(), 0) << "another layout's restore";
  EXPECT_NE(Binder()->IsWaitingForRestore(), 0);

  RestoreEnd(m_root);
  EXPECT_EQ(Binder()->GetHostId(), host);
  EXPECT_EQ(Binder()->GetTipIds(), (std::vector<int>{a, b})) << "\" a\" is not \"a\"; missing is skipped";
  EXPECT_EQ(Binder()->IsWaitingForRestore(), 0);
  EXPECT_EQ(m_library.HooksFor(kLibraryHookId).size(), m_rootHooks);
  EXPECT_EQ(m_library.HooksFor(host).size(), 1u);
  auto* binder = dynamic_cast<ITipsBinder*>(Control(m_binder));
  EXPECT_EQ(binder->GetHostControl(), Control(host));

  // Names set later bind at once; a host name that does not resolve keeps the host, and tips
  // added by hand are dropped at the next binding.
  const int other = MakeAt(kButtonCtrlId, L"Other", 10, 10, 20, 20);
  binder->AddTip(Control(other));
  binder->AddTip(Control(other));
  binder->AddTip(nullptr);
  EXPECT_EQ(Binder()->GetTipIds(), (std::vector<int>{a, b, other}));
  SetText(m_binder, kPropHostTipName, L"Nowhere");
  EXPECT_EQ(Binder()->GetHostId(), host);
  EXPECT_EQ(Binder()->GetTipIds(), (std::vector<int>{a, b}));
  SetText(m_binder, kPropHostTipName, L"Main\\Other");
  EXPECT_EQ(Binder()->GetHostId(), other) << "a path names the host too";
  EXPECT_TRUE(m_library.HooksFor(host).empty()) << "the hook moved with the host";
  EXPECT_EQ(m_library.HooksFor(other).size(), 1u);
  SetText(m_binder, kPropBindTipsList, L"b");
  EXPECT_EQ(Binder()->GetTipIds(), (std::vector<int>{b}));
  SetText(m_binder, kPropBindTipsList, L"");
  EXPECT_EQ(Binder()->GetTipNames(), (std::vector<std::wstring>{L"b"})) << "an empty list keeps the names";
  // A text that does not fit 1,024 characters is not read.
  SetText(m_binder, kPropBindTipsList, (std::wstring(1023, L'x') + L",a").c_str());
  EXPECT_EQ(Binder()->GetTipNames(), (std::vector<std::wstring>{L"b"}));
  SetText(m_binder, kPropBindTipsList, (std::wstring(1020, L'x') + L",a").c_str());
  EXPECT_EQ(Binder()->GetTipIds(), (std::vector<int>{a}));

  binder->ClearTips();
  EXPECT_TRUE(Binder()->GetTipIds().empty());
  binder->ClearBinding();
  EXPECT_EQ(binder->GetHostControl(), nullptr);
  EXPECT_TRUE(m_library.HooksFor(other).empty());
}

// One arrangement: where the host starts, the tips' sizes and whether each is empty, the mouse;
// where the host and each tip end (the root's frame; a tip that is not placed stays hidden).
struct ArrangeCase {
  const char* label;
  RECT host;
  std::vector<SIZE> tips;
  POINT mouse;
  RECT hostAfter;
  std::vector<POINT> tipsAfter;  // top-left corners
  std::vector<bool> empty = {};
};

TEST_F(TipsBinderTest, ShowingTheHostLaysTheTipsOutBesideIt) {
  const ArrangeCase cases[] = {
      // Left, tops aligned: the host makes room up to the area's edge; 4 pixels between.
      {"mode 1", {300, 50, 340, 70}, {{60, 20}, {50, 30}}, {0, 0}, {360, 50, 400, 70}, {{296, 50}, {242, 50}}},
      // One tip: the host stays.
      {"one tip", {300, 50, 340, 70}, {{60, 20}}, {0, 0}, {300, 50, 340, 70}, {{236, 50}}},
      // Left, bottoms aligned near the bottom edge.
      {"mode 2", {300, 175, 340, 195}, {{60, 20}, {50, 30}}, {0, 0}, {360, 175, 400, 195}, {{296, 175}, {242, 165}}},
      // Right, tops aligned; a host at 120 or less stays.
      {"mode 3 stays", {10, 50, 50, 70}, {{60, 20}, {50, 30}}, {0, 0}, {10, 50, 50, 70}, {{54, 50}, {118, 50}}},
      // Right, tops aligned; a host further right moves 100 left and 5 down.
      {"mode 3 moves", {130, 50, 170, 70}, {{100, 20}, {80, 30}}, {0, 0}, {30, 55, 70, 75}, {{74, 50}, {178, 50}}},
      // Right, bottoms aligned: the host never moves.
      {"mode 4", {130, 175, 170, 195}, {{100, 20}, {80, 30}}, {0, 0}, {130, 175, 170, 195}, {{174, 175}, {278, 165}}},
      // The mouse in the first tip's place: it and the host move left of the mouse.
      {"mouse on first", {300, 50, 340, 70}, {{60, 20}, {50, 30}}, {320, 60}, {322, 50, 362, 70}, {{258, 50}, {204, 50}}},
      // The mouse in the second tip's place: the first tip stays.
      {"mouse on second", {300, 50, 340, 70}, {{60, 20}, {50, 30}}, {260, 60}, {326, 50, 366, 70}, {{296, 50}, {208, 50}}},
      // An empty tooltip is neither moved nor shown and leaves its gap.
      {"empty tip", {300, 50, 340, 70}, {{60, 20}, {50, 30}}, {0, 0}, {360, 50, 400, 70}, {{0, 100}, {242, 50}}, {true, false}},
      // Left row leaving the area: again on the right from where the host stood, which moves
      // from there (mode 1 then 3).
      {"mode 1 then 3", {150, 50, 250, 70}, {{150, 20}, {150, 30}}, {0, 0}, {50, 55, 150, 75}, {{154, 50}, {308, 50}}},
      // Mode 2 then 4: the host goes back to its place and the row starts beside it.
      {"mode 2 then 4", {190, 175, 290, 195}, {{150, 20}, {150, 30}}, {0, 0}, {190, 175, 290, 195}, {{294, 175}, {448, 165}}},
  };
  for (const ArrangeCase& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_NE(MakeBinder(), 0);
    const int host = MakeHost(c.host.left, c.host.top, c.host.right - c.host.left, c.host.bottom - c.host.top);
    auto* binder = dynamic_cast<ITipsBinder*>(Control(m_binder));
    binder->SetHostControl(Control(host));
    std::vector<int> tips;
    for (std::size_t i = 0; i < c.tips.size(); ++i) {
      tips.push_back(MakeAt(kStandInTooltipType, (L"t" + std::to_wstring(i)).c_str(), 0, 100, c.tips[i].cx, c.tips[i].cy));
      dynamic_cast<StandInTooltip*>(Control(tips.back()))->empty = i < c.empty.size() && c.empty[i];
      binder->AddTip(Control(tips.back()));
    }
    SetMouse(c.mouse.x, c.mouse.y);
    ShowHost(host);
    EXPECT_EQ(InRoot(host), c.hostAfter);
    for (std::size_t i = 0; i < tips.size(); ++i) {
      SCOPED_TRACE(i);
      const RECT rect = InRoot(tips[i]);
      EXPECT_EQ(rect.left, c.tipsAfter[i].x);
      EXPECT_EQ(rect.top, c.tipsAfter[i].y);
      EXPECT_EQ(rect.right - rect.left, c.tips[i].cx) << "a tip keeps its size";
      const bool placed = i >= c.empty.size() || !c.empty[i];
      EXPECT_EQ(Control(tips[i])->IsVisible() != 0, placed);
    }
    // Hiding the host hides every tip.
    Control(host)->Show(0);
    for (int tip : tips) EXPECT_EQ(Control(tip)->IsVisible(), 0);
    // Next case on a fresh page.
    m_manager->RemoveControlHook(host, &m_bridge);
    m_bridged = 0;
    for (int id : tips) m_manager->RemoveControl(id);
    for (int id : {host, m_binder}) m_manager->RemoveControl(id);
    m_made = {m_root};
  }
}

// Until its own layout's restore ends the binder is a library hook, and that one hook also
// serves as the host's: the showing and hiding the library hooks are given arrange and hide the
// tips as the hook on the host does (the "mode 1" row above). Once bound, the library hook is
// gone and only the host's own events count.
TEST_F(TipsBinderTest, WhileStillALibraryHookTheBinderArrangesTheTipsOnAShowGivenToTheLibraryHooks) {
  const int host = MakeAt(kButtonCtrlId, L"Host", 300, 50, 40, 20);
  const int first = MakeAt(kStandInTooltipType, L"a", 0, 100, 60, 20);
  const int second = MakeAt(kStandInTooltipType, L"b", 0, 100, 50, 30);
  const auto toLibraryHooks = [&](std::uint32_t eventKey) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
    m_library.DispatchLibraryEvent(set.Get());
  };
  ASSERT_NE(MakeBinder(), 0);
  toLibraryHooks(kEventKeyShow);
  EXPECT_EQ(Control(first)->IsVisible(), 0) << "no host bound yet";

  SetText(m_binder, kPropHostTipName, L"Host");
  SetText(m_binder, kPropBindTipsList, L"a,b");
  ASSERT_EQ(Binder()->GetHostId(), host);
  ASSERT_NE(Binder()->IsWaitingForRestore(), 0);
  toLibraryHooks(kEventKeyShow);
  EXPECT_EQ(InRoot(host), (RECT{360, 50, 400, 70}));
  EXPECT_EQ(InRoot(first), (RECT{296, 50, 356, 70}));
  EXPECT_EQ(InRoot(second), (RECT{242, 50, 292, 80}));
  EXPECT_NE(Control(first)->IsVisible(), 0);
  EXPECT_NE(Control(second)->IsVisible(), 0);
  toLibraryHooks(kEventKeyHide);
  EXPECT_EQ(Control(first)->IsVisible(), 0);
  EXPECT_EQ(Control(second)->IsVisible(), 0);

  RestoreEnd(m_root);
  EXPECT_EQ(Binder()->IsWaitingForRestore(), 0);
  toLibraryHooks(kEventKeyShow);
  EXPECT_EQ(Control(first)->IsVisible(), 0) << "no longer a library hook";
  EXPECT_EQ(InRoot(host), (RECT{360, 50, 400, 70}));
}

TEST_F(TipsBinderTest, OtherControlsAsTipsAndControlsGoneSinceBinding) {
  ASSERT_NE(MakeBinder({{L"HostTipName", L"Host"}, {L"BindTipsList", L"a,Label,b"}}), 0);
  const int host = MakeHost(300, 50);
  const int a = MakeAt(kStandInTooltipType, L"a", 0, 100, 60, 20);
  const int label = MakeAt(kStaticTextCtrlId, L"Label", 0, 130, 50, 30);
  const int b = MakeAt(kStandInTooltipType, L"b", 0, 160, 30, 20);
  RestoreEnd(m_root);
  ASSERT_EQ(Binder()->GetTipIds(), (std::vector<int>{a, label, b}));

  // A control that is not a tooltip is placed and shown without being asked.
  ShowHost(host);
  EXPECT_EQ(InRoot(label), (RECT{242, 50, 292, 80}));
  EXPECT_NE(Control(label)->IsVisible(), 0);

  // A tip destroyed since binding is skipped; the others close up.
  m_manager->RemoveControl(a);
  std::erase(m_made, a);
  const RECT back{300, 50, 340, 70};
  Control(host)->SetRect(&back);
  ShowHost(host);
  EXPECT_EQ(InRoot(label), (RECT{306, 50, 356, 80}));
  EXPECT_EQ(InRoot(b), (RECT{272, 50, 302, 70}));

  // With the host gone nothing is arranged and nothing is called.
  m_manager->RemoveControlHook(host, &m_bridge);
  m_bridged = 0;
  m_manager->RemoveControl(host);
  std::erase(m_made, host);
  auto* binder = dynamic_cast<ITipsBinder*>(Control(m_binder));
  EXPECT_EQ(binder->GetHostControl(), nullptr);
  CPropertySetHolder set;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyShow));
  for (IControlEventSink* hook : m_library.HooksFor(host)) hook->OnEvent(host, set.Get());
  EXPECT_EQ(InRoot(b), (RECT{272, 50, 302, 70}));

  // The release takes its hooks away.
  m_manager->RemoveControl(m_binder);
  std::erase(m_made, m_binder);
  EXPECT_TRUE(m_library.HooksFor(host).empty());
}

TEST_F(TipsBinderTest, ChoosesTheSideWhereTheRowFitsAndTheAlignmentThatKeepsItInside) {
  using P = CTTipsBinderCtrl::Placement;
  struct Case {
    RECT host;
    int tipsWidth;
    int tipsHeight;
    P placement;
  };
  // Area 400 x 200.
  for (const Case& c : {Case{{300, 50, 340, 70}, 110, 30, P::LeftTop}, Case{{10, 50, 50, 70}, 110, 30, P::RightTop},
                        Case{{10, 50, 50, 70}, 5, 30, P::LeftTop}, Case{{200, 50, 210, 70}, 300, 30, P::LeftTop},
                        Case{{10, 175, 50, 195}, 110, 30, P::RightBottom}, Case{{300, 171, 340, 191}, 110, 30, P::LeftBottom},
                        Case{{300, 10, 340, 20}, 110, 195, P::LeftTop}, Case{{300, 100, 340, 190}, 110, 195, P::LeftBottom},
                        Case{{300, 5, 340, 15}, 110, 250, P::LeftTop}, Case{{300, 150, 340, 160}, 110, 250, P::LeftBottom}}) {
    SCOPED_TRACE(testing::Message() << c.host.left << "," << c.host.top << " tips " << c.tipsWidth << "x" << c.tipsHeight);
    EXPECT_EQ(CTTipsBinderCtrl::ChoosePlacement(c.host, 400, 200, c.tipsWidth, c.tipsHeight), c.placement);
  }
}

}  // namespace
}  // namespace OrvicTest
