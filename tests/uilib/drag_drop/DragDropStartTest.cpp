// When a press turns into a drag (delay, distance, start modes, the control's overrides), what
// the begin asks of the script and the hooks, and the drag image it shows.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DragDropFixture.h"
#include "framework/cores/ControlCoreKeys.h"

namespace OrvicTest {
namespace {

// Each row makes one press at (20,20) and one gesture, then checks twice whether a drag began:
// before the release and again a second after it.
TEST_F(DragDropTest, StartRulesFollowDelayDistanceAndStartMode) {
  // Distances count from the press at (20,20). MoveSix ends at (26,20): 6 is past the default 5
  // but not past PixelNumber 9. MoveTenThenHold goes far beyond 5, so under StartMode 0 only the
  // ignored distance can explain that no drag begins.
  enum class Gesture { HoldStill, MoveSix, MoveOneThenHold, MoveTenThenHold };
  struct Case {
    const char* config;
    Gesture gesture;
    bool begins;
    const char* why;
  };
  const Case cases[] = {
      {"", Gesture::HoldStill, true, "300 ms of stillness"},
      {"", Gesture::MoveSix, true, "more than 5 pixels"},
      {"", Gesture::MoveOneThenHold, false, "one pixel stops the delay timer"},
      {"StartMode=\"0\"", Gesture::MoveTenThenHold, false, "delay only: any move stops it"},
      {"StartMode=\"0\"", Gesture::HoldStill, true, "delay only: stillness starts it"},
      {"StartMode=\"1\"", Gesture::HoldStill, false, "distance only: no delay timer"},
      {"StartMode=\"1\"", Gesture::MoveSix, true, "distance only"},
      {"StartMode=\"7\"", Gesture::MoveSix, true, "other values act as either"},
      {"PixelNumber=\"9\"", Gesture::MoveSix, false, "not past the distance"},
      {"DelayTime=\"50\"", Gesture::MoveSix, true, "distance with a short delay"},
      {"DelayTime=\"50\"", Gesture::HoldStill, true, "a shorter delay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Configure(c.config);
    // Began reads what earlier gestures recorded, so without this a begin from one row would count
    // for the next.
    m_events.clear();
    Press(kSource, 20, 20);
    EXPECT_EQ(m_manager->GetCaptureControl(), kSource) << "the press takes the capture";
    switch (c.gesture) {
      case Gesture::HoldStill: Wait(1000); break;
      // No wait follows this move, so a begin seen here comes from the distance and not from the
      // delay timer, even with DelayTime 50.
      case Gesture::MoveSix: Move(kSource, 26, 20); break;
      case Gesture::MoveOneThenHold: Move(kSource, 20, 21); Wait(1000); break;
      case Gesture::MoveTenThenHold: Move(kSource, 30, 30); Wait(1000); break;
    }
    EXPECT_EQ(Began(kSource), c.begins);
    // The release ends whatever the press armed.
    Release(kSource, 20, 20);
    EXPECT_EQ(m_manager->GetCaptureControl(), 0);
    // The wait is longer than the delays in the table: a timer that outlived the release would
    // fire here and turn a row that expects no begin into a failure.
    Wait(1000);
    EXPECT_EQ(Began(kSource), c.begins) << "nothing begins after the release";
  }
}

// The long hold shows that distance-only mode arms no slow timer either. For the control without
// EnableDrag the missing capture is the sign, since an armed press takes it at once.
TEST_F(DragDropTest, OnlyADragEnabledControlIsArmedAndStillnessNeedsTheDelayTimer) {
  Configure("StartMode=\"1\"");
  Press(kSource);
  Wait(5000);
  EXPECT_FALSE(Began(kSource));
  Release(kSource);
  Press(kTarget);
  EXPECT_EQ(m_manager->GetCaptureControl(), 0) << "a control without EnableDrag is not armed";
}

TEST_F(DragDropTest, AControlThatLeavesDragModeAndStartModeToTheConfigurationFollowsIt) {
  Configure("DragMode=\"0\" StartMode=\"1\"");
  // The second value is the drag mode and the third the start mode; 2 and 4 there leave the choice
  // to the configuration. The later settings replace them with values of the control's own.
  Core(kSource)->dragConfig = ControlDragConfig{0, 2, 4, 1, 1};
  Press(kSource);
  Wait(1000);
  EXPECT_FALSE(Began(kSource)) << "StartMode 1 of the configuration";
  // This is still the first press: a second of stillness neither started the drag nor disarmed it,
  // so movement can start it.
  Move(kSource, 20, 5);
  EXPECT_TRUE(Began(kSource));
  Release(kSource);

  // Its own values win.
  m_events.clear();
  Core(kSource)->dragConfig = ControlDragConfig{0, 0, 0, 1, 1};
  Press(kSource);
  // The configuration's StartMode 1 would begin a drag on this movement, so its absence shows that
  // the control's 0 was used.
  Move(kSource, 30, 5);
  EXPECT_FALSE(Began(kSource)) << "its StartMode 0 never starts on movement";
  Release(kSource);
  Core(kSource)->dragConfig = ControlDragConfig{0, 3, 4, 1, 0};
  m_events.clear();
  // A click has no movement and no delay, so neither the configuration's DragMode 0 nor its
  // StartMode 1 could begin a drag here; only the control's own mode 3 can.
  Click(kSource);
  EXPECT_TRUE(Began(kSource)) << "its DragMode 3 carries on a click";
}

TEST_F(DragDropTest, BeginFiresOnTheSourceWithReasonAndContinueStartingAtZero) {
  std::vector<int> reasons;
  std::vector<int> continues;
  std::vector<std::wstring> signatures;
  Core(kSource)->answer = [&](int handler, IPropertySet* set, const ScriptArg* args, std::size_t count) {
    if (handler != 30) return;
    // A failed ASSERT returns from this handler only, not from the test, but that is enough to
    // keep the reads below within the arguments. The count matches the signature "oii>biisiii":
    // three before the mark and seven after it.
    ASSERT_EQ(count, 10u);
    reasons.push_back(set->GetInt(0x200314, -1));
    // The value is read before anything writes to it, so it is what the drag code put there. The
    // handler leaves it at 0.
    continues.push_back(*args[3].outInt);
    EXPECT_EQ(set->GetInt(4, 0), 0x300026);
    // The cast to the interface must come before the one to void: a base part may lie at another
    // address than the whole object, and a void pointer can no longer be adjusted.
    EXPECT_EQ(args[0].object->pObject, static_cast<void*>(static_cast<Orvic::IUILib*>(&m_library)));
    EXPECT_STREQ(args[0].object->szTypeName, "Orvic::IUILib");
    EXPECT_EQ(args[1].integer, kSource);
    EXPECT_EQ(args[2].integer, 0);
  };
  Press(kSource);
  Wait(290);
  EXPECT_TRUE(reasons.empty()) << "not before the delay";
  Wait(10);
  EXPECT_EQ(reasons, std::vector<int>{0});
  EXPECT_EQ(continues, std::vector<int>{0});
  EXPECT_EQ(Core(kSource)->fired.back().signature, L"oii>biisiii");
}

// No answer is set on the source, so continue keeps its starting 0. The cancel is silent: the
// moves over the target and the release add no event, not even a cancel for the source.
TEST_F(DragDropTest, ABeginAnsweringZeroCancelsAtOnce) {
  DebugCapture debug;
  Press(kSource);
  Move(kSource, 30, 5);
  EXPECT_TRUE(Began(kSource));
  EXPECT_TRUE(m_cursor.standard.empty()) << "no drag cursor";
  EXPECT_TRUE(m_image.loads.empty()) << "no image";
  EXPECT_EQ(m_scene.exclusive, nullptr);
  // This must be checked before the release below, which gives the capture up as well and would
  // hide a cancel that kept it.
  EXPECT_EQ(m_manager->GetCaptureControl(), 0) << "the cancel gave the capture up";
  MoveToScreen(220, 120);  // over the target
  MoveToScreen(222, 122);
  Release(kSource);
  EXPECT_EQ(DragEvents(), std::vector<std::string>{"30@2"}) << "no events on targets";
  bool traced = false;
  for (const std::wstring& line : debug.lines())
    traced = traced || line.find(L"[M0][Trace]CDragDrop begin ControlID=2 continue=0\n") != std::wstring::npos;
  EXPECT_TRUE(traced);
  EXPECT_TRUE(Core(kSource)->dragStates.empty() || Core(kSource)->dragStates.back() == 0);
}

// The cursor tells whether the drag went on. The first two rows set script and hook against each
// other in both directions, and the hook wins each time; with -1 the property stays unset and the
// script's value decides.
TEST_F(DragDropTest, AHookAnswerReplacesTheScriptsContinue) {
  struct Case {
    int script;
    int hook;  // -1: no hook answer
    bool continues;
  };
  for (const Case c : {Case{1, 0, false}, Case{0, 1, true}, Case{1, -1, true}, Case{0, -1, false}}) {
    // The row is captured by value because the handler stays on the core after the loop variable
    // is gone.
    Core(kSource)->answer = [c](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
      if (handler != 30) return;
      *args[3].outInt = c.script;
      if (c.hook >= 0) set->SetInt(0x30002E, c.hook);
    };
    m_cursor.standard.clear();
    Press(kSource);
    Move(kSource, 30, 5);
    EXPECT_EQ(!m_cursor.standard.empty(), c.continues) << c.script << " " << c.hook;
    Release(kSource);
  }
}

TEST_F(DragDropTest, AContinuedBeginShowsTheDragCursorAndTakesDataAndImage) {
  Core(kSource)->answer = [](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler != 30) return;
    *args[3].outInt = 1;
    // The script's text is read as UTF-8: the three bytes E5 9B BE must arrive as the single
    // character U+56FE in the path checked below.
    std::strcpy(args[6].outText, "drag/\xE5\x9B\xBE.png");  // UTF-8
    *args[7].outInt = 1;
    set->SetDWord(0x30002F, 0xABCD);
    set->SetInt(0x300035, 40);
    set->SetInt(0x300036, 30);
  };
  DebugCapture debug;
  Press(kSource);
  Wait(300);
  EXPECT_EQ(m_cursor.standard, std::vector<int>{kCursorDrag});
  EXPECT_EQ(Lines(3), std::vector<std::wstring>{L"ContinueDrag\n"});
  ASSERT_EQ(m_image.loads.size(), 1u);
  EXPECT_TRUE(m_image.loads[0].hasPath);
  EXPECT_EQ(m_image.loads[0].path, L"drag/\u56FE.png");
  EXPECT_FALSE(m_image.loads[0].hasId);
  EXPECT_EQ(m_image.loads[0].drawMode, 2);
  EXPECT_EQ(m_image.sizes, (std::vector<std::pair<int, int>>{{40, 30}}));
  EXPECT_EQ(Core(kSource)->dragStates, std::vector<int>{1});
  // The drag data travels with the later events.
  DWORD_PTR seen = 0;
  Core(kTarget)->answer = [&](int handler, IPropertySet* set, const ScriptArg*, std::size_t) {
    if (handler == 33) seen = set->GetDWord(0x30002F, 0);
  };
  // Two moves are needed: the first only enters the target, and the second raises event 33, whose
  // handler reads the data set at the begin.
  MoveToScreen(210, 120);
  MoveToScreen(212, 122);
  EXPECT_EQ(seen, 0xABCDu);
  bool traced = false;
  for (const std::wstring& line : debug.lines())
    traced = traced || line.find(L"CDragDrop begin ControlID=2 continue=1\n") != std::wstring::npos;
  EXPECT_TRUE(traced);
}

// Width and height are chosen separately. The script gives only a width, 24, so the hook's 40 is
// dropped while its height of 30 stays, which makes 24 x 30.
TEST_F(DragDropTest, AnImageIdIsPreferredToATextAndTheScriptsSizeToTheHooks) {
  Core(kSource)->answer = [](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler != 30) return;
    *args[3].outInt = 1;
    *args[8].outInt = 24;  // the script's width
    set->SetInt(0x300035, 40);
    set->SetInt(0x300036, 30);
    set->SetDWord(0x300031, 77);
    set->SetString(0x300030, L"ignored.png");
  };
  Press(kSource);
  Wait(300);
  ASSERT_EQ(m_image.loads.size(), 1u);
  EXPECT_TRUE(m_image.loads[0].hasId);
  EXPECT_EQ(m_image.loads[0].imageId, 77u);
  EXPECT_FALSE(m_image.loads[0].hasPath);
  EXPECT_EQ(m_image.sizes, (std::vector<std::pair<int, int>>{{24, 30}}));
}

// An overlong text does not stop the drag: of 1500 characters the first 1023 are loaded and the
// last 477 dropped.
TEST_F(DragDropTest, ALongImageTextIsCutAt1023Characters) {
  const std::wstring longText(1500, L'x');
  Core(kSource)->answer = [&](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler != 30) return;
    *args[3].outInt = 1;
    set->SetString(0x300030, longText.c_str());
  };
  Press(kSource);
  Wait(300);
  ASSERT_EQ(m_image.loads.size(), 1u);
  EXPECT_EQ(m_image.loads[0].path, std::wstring(1023, L'x'));
}

TEST_F(DragDropTest, TheDragImageBecomesTheExclusiveElementPlacedByDragObjPos) {
  // The source's screen rectangle (110,110,160,160) shrunk to 20 x 15 around its centre:
  // 15 off the left and right, floor(35 / 2) = 17 off the top and bottom.
  struct Case {
    const char* config;
    BOOL option;
    POINT grab;
    POINT offset;
  };
  // The shrunk rectangle is (125,127,145,143), one pixel taller than the image because 17 is taken
  // off twice. Modes 2 and 3 use the image's own 20 x 15, giving its middle (10,7) and its far
  // corner (20,15). Mode 0 uses the rectangle: a grab at (190,190) is clamped to (145,143), which
  // leaves (20,16).
  const Case cases[] = {
      {"DragObjPos=\"1\"", 0, {130, 130}, {0, 0}},
      {"DragObjPos=\"2\"", 1, {130, 130}, {10, 7}},
      {"DragObjPos=\"3\"", 0, {130, 130}, {20, 15}},
      {"DragObjPos=\"0\"", 1, {130, 130}, {5, 3}},    // grab minus (125, 127)
      {"DragObjPos=\"9\"", 0, {100, 100}, {0, 0}},    // clamped at the corner
      {"DragObjPos=\"0\"", 0, {190, 190}, {20, 16}},  // clamped to the shrunk rectangle (20 x 16)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    Configure(c.config);
    m_library.option = c.option;
    Core(kSource)->answer = [](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
      if (handler != 30) return;
      *args[3].outInt = 1;
      *args[8].outInt = 20;
      *args[9].outInt = 15;
      set->SetDWord(0x300031, 5);
    };
    // Offsets pile up over the rows, and the check below expects exactly one for this drag.
    m_scene.offsets.clear();
    // The grab point is the cursor at the press.
    m_library.cursor = c.grab;
    LRESULT result = 0;
    m_manager->DispatchControlMessage(plat::WM_LBUTTONDOWN, 0, plat::MAKELPARAM(5, 5), &result, kSource);
    Wait(300);
    EXPECT_EQ(m_image.element.mode3D, c.option);
    EXPECT_EQ(m_scene.exclusive, static_cast<IVisualElement*>(&m_image));
    ASSERT_EQ(m_scene.offsets.size(), 1u);
    EXPECT_EQ(m_scene.offsets[0].x, c.offset.x);
    EXPECT_EQ(m_scene.offsets[0].y, c.offset.y);
    Release(kSource);
    EXPECT_EQ(m_scene.exclusive, nullptr) << "the release clears it";
  }
}

// The return value of the dispatch is the answer: 1 when the drag keeps the cursor, 0 when it does
// not. It is asked while the press is only armed, during a press-and-drag and during a carry.
TEST_F(DragDropTest, WithAnImageTheCursorIsKeptOnlyByTheModesThatSaySo) {
  Core(kSource)->answer = [](int handler, IPropertySet* set, const ScriptArg* args, std::size_t) {
    if (handler != 30) return;
    *args[3].outInt = 1;
    set->SetDWord(0x300031, 5);
  };
  Press(kSource);
  LRESULT result = 0;
  EXPECT_EQ(m_manager->DispatchControlMessage(plat::WM_SETCURSOR, 0, 0, &result, kSource), 0) << "not begun";
  Wait(300);
  EXPECT_EQ(m_manager->DispatchControlMessage(plat::WM_SETCURSOR, 0, 0, &result, kSource), 0)
      << "press-and-drag never keeps it";
  Release(kSource);
  Configure("DragMode=\"3\"");
  Click(kSource);
  EXPECT_EQ(m_manager->DispatchControlMessage(plat::WM_SETCURSOR, 0, 0, &result, kSource), 1)
      << "click-to-carry keeps it";
}

// The begin comes from the delay timer, so the manager is released while its own call to the
// handler is still running, and the handler has also asked for the drag to go on.
TEST_F(DragDropTest, AManagerReleasedByADelayedBeginEndsWhenTheBeginReturns) {
  Core(kSource)->answer = [this](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
    if (handler != 30) return;
    *args[3].outInt = 1;
    // The exchange empties m_manager before Release runs, so the fixture holds no pointer to a
    // manager that is ending.
    std::exchange(m_manager, nullptr)->Release(0);
  };
  Press(kSource);
  Wait(300);
  EXPECT_TRUE(Began(kSource));
  EXPECT_EQ(m_manager, nullptr);
  // Nothing is checked after this wait; it gives a timer left behind by the released manager the
  // time to fire and fail the run.
  Wait(1000);
}

}  // namespace
}  // namespace OrvicTest
