// The splitter: the host lookup at the end of its layout's restore, the drag of a vertical and a
// horizontal bar with the host's edge, the drag range, RestoreLayout, the cursor, and the
// wrapper's release.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "PointerCursorSteps.h"
#include "controls/lists/splitter/CTSplitterCore.h"
#include "controls/lists/splitter/CTSplitterCtrl.h"
#include "controls/lists/splitter/SplitterKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ICursorFactory.h"
#include "orvic/ISplitter.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/RecordingCursorFactory.h"
#include "support/RectCompare.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Drives a splitter inside a 400 by 100 root and plays the library's part by hand: it sends
// WM_CREATE after the creation, raises the restore-end event, and sets the library's cursor before
// each mouse message. Tests give positions in root coordinates.
class SplitterTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    // The route has to be in place before a splitter asks for its cursor. Other ids answer null
    // here.
    m_extraRoute = [this](std::uint32_t id) -> IComponent* { return id == kCursorFactoryId ? &m_cursors : nullptr; };
    m_root = MakeRoot({{L"Width", L"400"}, {L"Height", L"100"}});
    ASSERT_NE(m_root, 0);
    RECT screen{};
    Control(m_root)->GetRect(&screen, TRUE);
    // The root's screen position turns the tests' root coordinates into the screen coordinates
    // that MouseAt hands to the library.
    m_origin = {screen.left, screen.top};
    Logger().Clear();
    // Counted before a splitter exists, so a test can tell a splitter's own library hook from
    // those that came with the root.
    m_rootHooks = m_library.HooksFor(-1).size();
  }

  // A host container at (left, top) of the root, then the splitter texts given; the splitter
  // looks for "Host" unless the texts name another.
  int MakeHost(int left, int top, int width, int height, const wchar_t* name = L"Host", IControl* parent = nullptr) {
    return CreateControl(kContainerCtrlId, name, parent != nullptr ? parent : Control(m_root),
                         Placed(left, top, width, height));
  }
  // The four placement texts; the texts live as long as the test.
  Properties Placed(int left, int top, int width, int height) {
    const wchar_t* keys[] = {L"XOffset", L"YOffset", L"Width", L"Height"};
    const int values[] = {left, top, width, height};
    Properties texts;
    // The properties hold bare pointers into m_texts. A deque's emplace_back leaves its existing
    // elements where they are, while a growing vector could move them and leave the pointers
    // dangling.
    for (int i = 0; i < 4; ++i) texts.emplace_back(keys[i], m_texts.emplace_back(std::to_wstring(values[i])).c_str());
    return texts;
  }
  // Texts passed in replace the default HostName as a whole, so a caller that gives others and
  // still wants a host has to name it again. The pair helpers below do so.
  int MakeSplitter(int left, int top, int width, int height, const Properties& more = {{L"HostName", L"Host"}}) {
    Properties texts = Placed(left, top, width, height);
    texts.insert(texts.end(), more.begin(), more.end());
    // The number of controls made so far goes into the name, so several bars in one test get
    // different names.
    const std::wstring name = L"Bar" + std::to_wstring(m_made.size());
    m_splitter = CreateControl(kSplitterCtrlId, name.c_str(), Control(m_root), texts);
    if (m_splitter != 0) Send(plat::WM_CREATE);  // as the library does after Create
    return m_splitter;
  }
  // The restore-end notice of a root to the library hooks.
  void RestoreEnd(int root) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyRestoreEnd));
    set->SetInt(kSetKeyRestoredRoot, root);
    m_library.DispatchLibraryEvent(set.Get());
  }
  // The usual pair: a host at 0..200 and a 4-pixel vertical bar at 200, found at the restore.
  void MakeVerticalPair(const Properties& more = {}) {
    m_host = MakeHost(0, 10, 200, 80);
    Properties texts = {{L"HostName", L"Host"}};
    texts.insert(texts.end(), more.begin(), more.end());
    ASSERT_NE(MakeSplitter(200, 0, 4, 100, texts), 0);
    RestoreEnd(m_root);
    // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_EQ(Splitter()->GetHostControlId(), m_host);
  }
  // The host lies below the bar here: the bar takes rows 46 to 50 and the host starts at 50, so a
  // drag moves the host's top edge.
  void MakeHorizontalPair(const Properties& more = {}) {
    m_host = MakeHost(0, 50, 400, 50);
    Properties texts = {{L"HostName", L"Host"}, {L"IsHorizon", L"true"}};
    texts.insert(texts.end(), more.begin(), more.end());
    ASSERT_NE(MakeSplitter(0, 46, 400, 4, texts), 0);
    RestoreEnd(m_root);
    ASSERT_EQ(Splitter()->GetHostControlId(), m_host);
  }
  CTSplitterCore* Core() { return CoreOf<CTSplitterCore>(m_splitter); }
  ISplitter* Splitter() { return dynamic_cast<ISplitter*>(Control(m_splitter)); }
  RECT RectOf(int id) {
    RECT rect{};
    Control(id)->GetRect(&rect, FALSE);
    return rect;
  }
  // Mouse messages with the library's cursor at (x, y) of the root.
  LRESULT Send(UINT message, WPARAM wParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, 0, &result, m_splitter);
  }
  void MouseAt(int x, int y) { m_library.SetCursorPosition({m_origin.x + x, m_origin.y + y}); }
  void Press(int x, int y) {
    MouseAt(x, y);
    Send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON);
  }
  void Move(int x, int y, WPARAM keys = plat::MK_LBUTTON) {
    MouseAt(x, y);
    Send(plat::WM_MOUSEMOVE, keys);
  }
  // The left button is already up when this message arrives, so no key flag is passed.
  void Release(int x, int y) {
    MouseAt(x, y);
    Send(plat::WM_LBUTTONUP, 0);
  }

  // Lets a rectangle stand inside the EXPECT macros, where the commas of a bare braced initializer
  // would split the macro's arguments.
  static RECT R(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

  std::deque<std::wstring> m_texts;
  RecordingCursorFactory m_cursors;
  POINT m_origin{};
  int m_root = 0;
  int m_host = 0;
  int m_splitter = 0;
  std::size_t m_rootHooks = 0;  // the library hooks of the root alone
};

// The press at 202 is 2 pixels into the bar, and the move to 232 adds 30: the bar goes from 200 to
// 230 and the host's right edge follows. The host's top and bottom, 10 and 90, stay.
TEST_F(SplitterTest, AVerticalBarDragsTheHostsRightEdge) {
  MakeVerticalPair();
  EXPECT_EQ(m_library.HooksFor(-1).size(), m_rootHooks) << "the hook goes once the host is found";
  Press(202, 50);
  EXPECT_EQ(m_manager->GetCaptureControl(), m_splitter);
  Move(232, 50);
  EXPECT_EQ(RectOf(m_splitter), R(230, 0, 234, 100));
  EXPECT_EQ(RectOf(m_host), R(0, 10, 230, 90));
  Move(232, 70);  // along the bar: nothing moves
  EXPECT_EQ(RectOf(m_splitter), R(230, 0, 234, 100));
  Release(232, 70);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
  EXPECT_EQ(RectOf(m_host), R(0, 10, 230, 90));
}

// Moving from y 48 to 28 is a step of -20: the bar goes from 46 to 26 and the host's top from 50
// to 30. The host's bottom stays at 100, so it grows by those 20 pixels.
TEST_F(SplitterTest, AHorizontalBarDragsTheHostsTopEdge) {
  MakeHorizontalPair();
  Press(100, 48);
  Move(100, 28);
  EXPECT_EQ(RectOf(m_splitter), R(0, 26, 400, 30));
  EXPECT_EQ(RectOf(m_host), R(0, 30, 400, 100));
  Move(150, 28);  // along the bar
  EXPECT_EQ(RectOf(m_host), R(0, 30, 400, 100));
  Release(150, 28);
}

// A dropped move still becomes the starting point of the next step. From 310 back to 280 is -30,
// so the bar goes from 288 to 258; counted from the last accepted point, 290, it would stop at
// 278.
TEST_F(SplitterTest, MovementOutsideTheRangeIsDroppedNotSavedUp) {
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    int outside;  // a mouse x beyond the limit
    int back;     // then a mouse x inside again
    int barAtLimit, barAfter;
  };
  // Upper 300: 202 -> 290 (+88) -> 320 (dropped) -> 310 (dropped) -> 280 (-30).
  // Lower 150: 202 -> 160 (-42) -> 120 (dropped) -> 110 (dropped) -> 170 (+60).
  const Case cases[] = {{L"UpperRange", L"300", 320, 280, 288, 258},
                        {L"LowerRange", L"150", 120, 170, 158, 218}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's controls, newest first, and stops at the root, which was made
    // first. The list is then cut to the root by hand.
    for (auto it = m_made.rbegin(); it != m_made.rend() && *it != m_root;) m_manager->RemoveControl(*it++);
    m_made.resize(1);
    MakeVerticalPair({{c.name, c.value}});
    Press(202, 50);
    Move(c.outside > 200 ? 290 : 160, 50);
    EXPECT_EQ(RectOf(m_splitter).left, c.barAtLimit);
    Move(c.outside, 50);
    // The step from 320 to 310 would put the bar at 278, below 300, yet it is dropped. That fits a
    // limit on the mouse coordinate and not on the bar's resulting edge.
    Move(c.outside > 200 ? 310 : 110, 50);
    EXPECT_EQ(RectOf(m_splitter).left, c.barAtLimit) << "stopped at the limit";
    Move(c.back, 50);
    EXPECT_EQ(RectOf(m_splitter).left, c.barAfter);
    EXPECT_EQ(RectOf(m_splitter).right, c.barAfter + 4);
    EXPECT_EQ(RectOf(m_host).right, c.barAfter);
    Release(c.back, 50);
  }
}

TEST_F(SplitterTest, OnlyTheLeftButtonAloneDrags) {
  MakeVerticalPair();
  Press(202, 50);
  for (WPARAM keys : {WPARAM{plat::MK_LBUTTON | plat::MK_CONTROL}, WPARAM{plat::MK_LBUTTON | plat::MK_SHIFT},
                      WPARAM{0}}) {
    SCOPED_TRACE(keys);
    Move(240, 50, keys);
    EXPECT_EQ(RectOf(m_splitter), R(200, 0, 204, 100));
    EXPECT_EQ(RectOf(m_host).right, 200);
  }
  // The dropped moves did not count: the next step starts from the press.
  Move(212, 50);
  // 212 - 202 = 10, counted from the press. Moves with the wrong keys leave the starting point
  // alone, unlike moves beyond the range, which shift it.
  EXPECT_EQ(RectOf(m_splitter).left, 210);
}

// The splitter works from rectangles it keeps itself, not from where the controls stand at the
// moment. A step that changes nothing along the axis still writes them back.
TEST_F(SplitterTest, EveryStepAndTheReleaseGiveBothTheirRectanglesAgain) {
  MakeVerticalPair();
  Press(202, 50);
  Move(222, 50);
  // A layout change behind the splitter's back is undone by the next step and the release.
  RECT elsewhere{0, 0, 50, 50};
  Control(m_host)->SetRect(&elsewhere);
  // Only y changes, so the step is 0 and the host's right edge returns to the 220 reached before.
  Move(222, 60);
  EXPECT_EQ(RectOf(m_host), R(0, 10, 220, 90));
  Control(m_host)->SetRect(&elsewhere);
  Control(m_splitter)->SetRect(&elsewhere);
  Release(222, 60);
  EXPECT_EQ(RectOf(m_host), R(0, 10, 220, 90));
  EXPECT_EQ(RectOf(m_splitter), R(220, 0, 224, 100));
}

// Each press marks a new place to return to. After drags from 200 to 240 and on to 260, the
// restore gives 240, the place at the second press, and not the original 200.
TEST_F(SplitterTest, RestoreLayoutGoesBackToTheLastPress) {
  MakeVerticalPair();
  Press(202, 50);
  Move(242, 50);
  Release(242, 50);
  Press(242, 50);
  Move(262, 50);
  Release(262, 50);
  EXPECT_EQ(RectOf(m_host).right, 260);
  Splitter()->RestoreLayout();
  EXPECT_EQ(RectOf(m_host), R(0, 10, 240, 90));
  EXPECT_EQ(RectOf(m_splitter), R(240, 0, 244, 100));
  EXPECT_EQ(Core()->GetOwnRect(), R(240, 0, 244, 100));
  // The next drag starts from the restored place.
  Press(100, 50);
  Move(110, 50);
  EXPECT_EQ(RectOf(m_splitter).left, 250);
}

// No control named Host exists and no restore end is sent. Capture has to work without a host all
// the same, so that the release can give it back.
TEST_F(SplitterTest, WithoutAHostThePressOnlyCapturesAndNothingMoves) {
  ASSERT_NE(MakeSplitter(200, 0, 4, 100), 0);
  EXPECT_EQ(Splitter()->GetHostControlId(), 0);
  EXPECT_EQ(Splitter()->GetHostControl(), nullptr);
  Press(202, 50);
  EXPECT_EQ(m_manager->GetCaptureControl(), m_splitter);
  Move(242, 50);
  Splitter()->RestoreLayout();
  EXPECT_EQ(RectOf(m_splitter), R(200, 0, 204, 100));
  Release(242, 50);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0);
}

TEST_F(SplitterTest, AHostMadeLaterIsFoundAtItsOwnLayoutsRestoreEnd) {
  ASSERT_NE(MakeSplitter(200, 0, 4, 100), 0);
  ASSERT_EQ(m_library.HooksFor(-1).size(), m_rootHooks + 1) << "the creation registers the library hook";
  m_host = MakeHost(0, 0, 200, 100);
  // The hook hears of every root's restore, so it has to compare the root's id. A foreign id must
  // neither start the lookup nor use up the hook.
  RestoreEnd(m_root + 1000);  // another layout's restore
  EXPECT_EQ(Splitter()->GetHostControlId(), 0);
  EXPECT_EQ(m_library.HooksFor(-1).size(), m_rootHooks + 1);
  RestoreEnd(m_root);
  EXPECT_EQ(Splitter()->GetHostControlId(), m_host);
  EXPECT_EQ(Splitter()->GetHostControl(), Control(m_host));
  EXPECT_EQ(m_library.HooksFor(-1).size(), m_rootHooks);
}

TEST_F(SplitterTest, ANameThatFindsNoSiblingLeavesNoHost) {
  const int inner = MakeHost(300, 0, 100, 100, L"Box");
  struct Case {
    const wchar_t* hostName;
    bool shared;  // the shared logger's line instead of the trace line
  };
  // This control exists, but under Box and not under the root. The lookup goes through the
  // splitter's siblings, so it has to miss it.
  MakeHost(0, 0, 10, 10, L"Nested", Control(inner));
  // A name of kSplitterHostNameSize characters already counts as too long.
  const std::wstring tooLong(kSplitterHostNameSize, L'H');
  const Case cases[] = {{L"Nobody", false}, {L"Nested", false}, {L"", true}, {tooLong.c_str(), true}};
  // The trace line for a failed lookup is awaited below, so tracing is switched on for the
  // splitter's type. The masks are set back to 0 at the end.
  FindLoadedFactory()->SetTraceMasks(kSplitterCtrlId, TraceContext::kTraceBit, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hostName);
    DebugCapture debug;
    Logger().Clear();
    const std::wstring name = L"Bar" + std::to_wstring(m_made.size());
    m_splitter = CreateControl(kSplitterCtrlId, name.c_str(), Control(m_root),
                               {{L"HostName", c.hostName}, {L"XOffset", L"0"}, {L"Width", L"4"}});
    ASSERT_NE(m_splitter, 0);
    Send(plat::WM_CREATE);
    RestoreEnd(m_root);
    EXPECT_EQ(Splitter()->GetHostControlId(), 0);
    if (c.shared) {
      const auto lines = Logger().GetLines();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, kSplitterNoHostName);
      EXPECT_EQ(lines[0].level, 0);
      EXPECT_STREQ(Core()->GetHostName(), L"");
    } else {
      // The two reports exclude each other: a usable name without a matching sibling goes to the
      // trace alone, and the shared logger stays empty.
      EXPECT_EQ(Logger().GetLineCount(), 0u);
      ASSERT_EQ(debug.lines().size(), 1u);
      EXPECT_NE(debug.lines()[0].find(L"[Trace]Create host control failure!"), std::wstring::npos) << debug.lines()[0];
    }
  }
  FindLoadedFactory()->SetTraceMasks(kSplitterCtrlId, 0, 0);
}

TEST_F(SplitterTest, PropertiesAreReadAndALaterApplicationLooksTheHostUp) {
  ASSERT_NE(MakeSplitter(200, 0, 4, 100, {{L"HostName", L"Late"}, {L"LowerRange", L"-5"}}), 0);
  EXPECT_EQ(Core()->GetLowerRange(), -5);
  EXPECT_EQ(Core()->GetUpperRange(), kSplitterDefaultUpper);
  EXPECT_EQ(Core()->IsHorizontal(), 0);
  RestoreEnd(m_root);
  EXPECT_EQ(Splitter()->GetHostControlId(), 0);
  m_host = MakeHost(0, 0, 200, 100, L"Late");
  CPropertySetHolder set;
  set->SetInt(kPropSplitterIsHorizon, 1);
  set->SetInt(kPropSplitterUpperRange, 600);
  // No restore end follows the host's creation, so applying the properties must have done the
  // lookup. The set has no host name, and the one from the layout is kept.
  Control(m_splitter)->SetProperty(set.Get());
  EXPECT_EQ(Core()->IsHorizontal(), 1);
  EXPECT_EQ(Core()->GetUpperRange(), 600);
  EXPECT_STREQ(Core()->GetHostName(), L"Late");
  EXPECT_EQ(Splitter()->GetHostControlId(), m_host);
}

// The cursor is named after the direction of the movement, not of the bar: a vertical bar moves
// sideways and asks for kCursorHorizon. The second case makes another bar beside the first.
TEST_F(SplitterTest, TheCursorFollowsTheAxis) {
  struct Case {
    const wchar_t* horizon;
    int cursor;
  };
  for (const Case& c : {Case{L"false", kCursorHorizon}, Case{L"true", kCursorVertical}}) {
    SCOPED_TRACE(c.horizon);
    m_cursors.standard.clear();
    ASSERT_NE(MakeSplitter(200, 0, 4, 100, {{L"IsHorizon", c.horizon}}), 0);
    EXPECT_EQ(Send(plat::WM_SETCURSOR), 1);
    EXPECT_EQ(m_cursors.standard, std::vector<int>{c.cursor});
  }
}

TEST_F(SplitterTest, AReleasedHostIsForgotten) {
  MakeVerticalPair();
  m_manager->RemoveControl(m_host);
  // The test removed the host through the manager itself, so the fixture's list is brought in line
  // by hand.
  m_made.erase(std::find(m_made.begin(), m_made.end(), m_host));
  EXPECT_EQ(Splitter()->GetHostControlId(), 0);
  // The host went after it had been found, so the press, the move and the restore must all cope
  // with its absence and leave the bar in place.
  Press(202, 50);
  Move(232, 50);
  Splitter()->RestoreLayout();
  EXPECT_EQ(RectOf(m_splitter), R(200, 0, 204, 100));
  Release(232, 50);
}

TEST_F(SplitterTest, TheWrappersReleaseReleasesTheCoreWithItsHook) {
  // A splitter still waiting for its layout holds a library hook; only the core's release
  // takes it out, so the hook shows the core went with the wrapper.
  ASSERT_NE(MakeSplitter(200, 0, 4, 100), 0);
  ASSERT_EQ(m_library.HooksFor(-1).size(), m_rootHooks + 1);
  m_manager->RemoveControl(m_splitter);
  m_made.pop_back();
  EXPECT_EQ(m_library.HooksFor(-1).size(), m_rootHooks);
}

// Two panes with a vertical bar between them and a horizontal bar across the right one,
// restored by the library: the pointer, moved through the input queue one step at a time,
// shows a bar's sizing cursor on the step that reaches the bar and the arrow on the step that
// leaves it.
class SplitterPageTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    // Gives the type names used in the layout their numeric ids. Both files are written before
    // MakeLibrary, so they are there when the library is made.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Splitter' ID='1235'/>"
                  "</UIComponentID>");
    const auto placed = [](const char* type, const char* name, int x, int y, int width, int height,
                           const std::string& more = {}) {
      return std::string("<UIObject Type='") + type + "' Name='" + name + "'><Properties>" +
             "<Property Name='XOffset' Value='" + std::to_string(x) + "'/><Property Name='YOffset' Value='" +
             std::to_string(y) + "'/><Property Name='Width' Value='" + std::to_string(width) +
             "'/><Property Name='Height' Value='" + std::to_string(height) + "'/>" + more +
             "</Properties></UIObject>";
    };
    // Across takes columns 160 to 164 and Down rows 78 to 82 right of it. Down names Bottom, which
    // comes after it in the layout, so its host can only be found once the whole page is restored.
    WriteHostFile("config/layout/panes.xml",
                  "<OrvicUILayout Version='1'><UIObject Type='Container' Name='Page'><Properties>"
                  "<Property Name='CreateType' Value='win'/><Property Name='XOffset' Value='40'/>"
                  "<Property Name='YOffset' Value='40'/><Property Name='Width' Value='320'/>"
                  "<Property Name='Height' Value='160'/></Properties><Children>" +
                      placed("Container", "LeftPane", 0, 0, 160, 160) +
                      placed("Splitter", "Across", 160, 0, 4, 160, "<Property Name='HostName' Value='LeftPane'/>") +
                      placed("Container", "Top", 164, 0, 156, 78) +
                      placed("Splitter", "Down", 164, 78, 156, 4,
                             "<Property Name='HostName' Value='Bottom'/><Property Name='IsHorizon' Value='true'/>") +
                      placed("Container", "Bottom", 164, 82, 156, 78) + "</Children></UIObject></OrvicUILayout>");
    MakeLibrary();
  }
};

TEST_F(SplitterPageTest, OneMoveOntoABarShowsItsSizingCursorAndOneMoveOffTheArrow) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"panes.xml", 0), TRUE);
  const HWND window = m_lib->GetControl(Find(L"Page"))->GetHostWindow();
  ASSERT_NE(window, nullptr);
  // The points count from the page's own window, so its offset of 40 is not added. 163 is the last
  // column of the vertical bar and 81 the last row of the horizontal one. The step from (200, 79)
  // to (162, 79) goes from bar to bar with no pane between.
  ExpectCursorsAlong(m_driver, window,
                     {{"the left pane", {100, 80}, plat::IDC_ARROW},
                      {"the vertical bar", {161, 80}, plat::IDC_SIZEWE},
                      {"the bar's other column", {163, 40}, plat::IDC_SIZEWE},
                      {"the top right pane", {200, 40}, plat::IDC_ARROW},
                      {"the horizontal bar", {200, 79}, plat::IDC_SIZENS},
                      {"the vertical bar from the horizontal one", {162, 79}, plat::IDC_SIZEWE},
                      {"the bottom right pane", {250, 120}, plat::IDC_ARROW},
                      {"the horizontal bar from below", {250, 81}, plat::IDC_SIZENS},
                      {"the left pane again", {20, 20}, plat::IDC_ARROW}});
}

}  // namespace
}  // namespace OrvicTest
