// Window painting: present requests paced by the UI clock, invalidate-and-paint for normal
// windows, the paint timer, layered presents read back from the window system, and the window
// region built from background images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "WinControlFixture.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/RecordingCanvas.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Orvic::WinControl;

// Ticks are sent by hand through OnUIClock, so a test decides on which one a present falls. In a
// normal window a present only marks the update region, and the drawing follows when the driver
// pumps WM_PAINT. Tests therefore look at the canvas's dirty rectangles after a tick and at its
// recorded calls after a pump.
class WinControlPaintTest : public WinControlTest {
 protected:
  // A window for root control 1 at rect, with an element of the given size drawn at (0, 0).
  WinControl* WindowWithElement(RECT rect, ShapeElement& element, IPropertySet* set = nullptr) {
    // The element's first present is ticked through and its WM_PAINT pumped before the window is
    // returned, so a test starts with no request left over from adding the element. If the window
    // or its scene is missing, the steps that need them are skipped.
    AddControl(1, rect);
    WinControl* window = OpenWindow(1, set);
    if (window == nullptr || window->GetScene() == nullptr) return window;
    window->ShowWindow(plat::SW_SHOW);
    window->GetScene()->AddElement(&element, 0, 0);
    Settle(window);
    m_driver.pump_until_idle();
    return window;
  }
  // Ticks until nothing is pending, so that the next request starts a fresh spacing.
  static void Settle(WinControl* window) {
    // Eight ticks are two present spacings of four: a pending request is drawn by the fourth tick
    // at the latest, and at least four quiet ticks follow it.
    for (int i = 0; i < 8; ++i) window->OnUIClock();
  }
  static void Ticks(WinControl* window, int count) {
    for (int i = 0; i < count; ++i) window->OnUIClock();
  }
  // Gives null when the window's canvas is of another type, so tests that read calls or dirty
  // rectangles need a window with a recording canvas.
  static RecordingCanvas* Canvas(WinControl* window) { return dynamic_cast<RecordingCanvas*>(window->GetCanvas()); }
  void Invalidate(WinControl* window, RECT rect) { window->GetElementHost()->InvalidateRect(&rect); }
  // The window's canvas, recording afresh from a change to area presented at the next tick.
  RecordingCanvas* PresentChange(WinControl* window, RECT area) {
    // Calls are cleared before the change, so the list holds only what this present and its paint
    // record. The single tick is enough only after a quiet spell, such as the one Settle leaves;
    // sooner after a present the request would wait. The caller still has to pump messages to get
    // the drawing.
    RecordingCanvas* canvas = Canvas(window);
    canvas->ClearCalls();
    Invalidate(window, area);
    Ticks(window, 1);
    return canvas;
  }
  static bool Pending(HWND hwnd) {
    // The query leaves the update region as it is, and FALSE keeps it from asking for the
    // background to be erased, so a test can look without disturbing the paint that is still to
    // come.
    RECT update{};
    return plat::GetUpdateRect(hwnd, &update, FALSE) != 0;
  }
  static std::uint32_t Pixel(const plat::headless::LayeredCapture& capture, int x, int y) {
    // Rows follow each other without padding, four bytes a pixel: in a capture 40 wide, pixel (5,
    // 5) starts at byte (5 * 40 + 5) * 4 = 820. The lowest byte goes into the lowest bits, so blue
    // ends at the bottom and alpha in the top eight bits, and opaque red reads 0xFFFF0000.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(capture.size.cx) + x) * 4;
    return static_cast<std::uint32_t>(capture.pixels[at]) | (static_cast<std::uint32_t>(capture.pixels[at + 1]) << 8) |
           (static_cast<std::uint32_t>(capture.pixels[at + 2]) << 16) |
           (static_cast<std::uint32_t>(capture.pixels[at + 3]) << 24);
  }
};

// ---------------------------------------------------------------------------------------
// Present throttle
// ---------------------------------------------------------------------------------------

TEST_F(WinControlPaintTest, RequestsInTheThreeTicksAfterAPresentAreDrawnOnceAtTheFourth) {
  ShapeElement element(100, 80, 0x0000FF, 255);
  WinControl* window = WindowWithElement(RECT{0, 0, 100, 80}, element);
  RecordingCanvas* canvas = Canvas(window);
  ASSERT_NE(canvas, nullptr);

  // This present sets the point from which the spacing is counted. Its rectangle is removed from
  // the canvas below, so the later counts cover only the two requests that have to wait.
  Invalidate(window, RECT{0, 0, 10, 10});
  Ticks(window, 1);  // a request after a quiet spell is presented at the next tick
  ASSERT_EQ(canvas->dirtyRegion.rects.size(), 1u);
  m_driver.pump_until_idle();
  canvas->dirtyRegion.rects.clear();

  // The requests come right after the present and one tick after it. Ticks 1, 2 and 3 hold both
  // back, which the pending count of 2 shows, and tick 4 presents them together, bringing the
  // count to 0.
  Invalidate(window, RECT{10, 0, 20, 10});
  Ticks(window, 1);
  Invalidate(window, RECT{20, 0, 30, 10});
  Ticks(window, 2);
  EXPECT_TRUE(canvas->dirtyRegion.rects.empty()) << "three ticks after the present";
  EXPECT_FALSE(Pending(window->GetHwnd()));
  EXPECT_EQ(window->GetPendingPresents(), 2u);
  Ticks(window, 1);
  EXPECT_EQ(window->GetPendingPresents(), 0u);
  EXPECT_EQ(canvas->dirtyRegion.rects.size(), 2u) << "both rectangles, one present";
  EXPECT_TRUE(Pending(window->GetHwnd()));
}

TEST_F(WinControlPaintTest, ARequestAfterFourQuietTicksIsPresentedAtTheNextTick) {
  ShapeElement element(100, 80, 0x0000FF, 255);
  WinControl* window = WindowWithElement(RECT{0, 0, 100, 80}, element);
  RecordingCanvas* canvas = Canvas(window);
  canvas->dirtyRegion.rects.clear();
  // These ticks pass with nothing requested. The spacing runs from the last present, not from the
  // request, so it is already over when the request arrives and one tick is enough.
  Ticks(window, 4);
  Invalidate(window, RECT{0, 0, 10, 10});
  EXPECT_TRUE(canvas->dirtyRegion.rects.empty()) << "outside a tick nothing is drawn";
  Ticks(window, 1);
  EXPECT_EQ(canvas->dirtyRegion.rects.size(), 1u);
}

TEST_F(WinControlPaintTest, TheSceneClockDrivesThePresents) {
  ShapeElement element(100, 80, 0x0000FF, 255);
  WinControl* window = WindowWithElement(RECT{0, 0, 100, 80}, element);
  RecordingCanvas* canvas = Canvas(window);
  canvas->dirtyRegion.rects.clear();
  Invalidate(window, RECT{0, 0, 10, 10});
  // OnUIClock is not called here: the driver moves the time, and the window's own clock has to
  // deliver the ticks and the messages that follow.
  m_driver.run_for(200, 10);
  EXPECT_EQ(window->GetPendingPresents(), 0u);
  EXPECT_GE(element.draws, 1) << "presented by the clock and painted in WM_PAINT";
}

TEST_F(WinControlPaintTest, ANormalWindowInvalidatesAndDrawsInPaintBetweenBeginAndEndDraw) {
  ShapeElement element(100, 80, 0x0000FF, 255);
  WinControl* window = WindowWithElement(RECT{0, 0, 100, 80}, element);
  RecordingCanvas* canvas = PresentChange(window, RECT{5, 5, 15, 15});
  EXPECT_TRUE(Pending(window->GetHwnd()));
  m_driver.pump_until_idle();
  EXPECT_FALSE(Pending(window->GetHwnd()));
  // The lower limit of three calls keeps calls[1] within the list. The fill is compared by its
  // beginning only, since rfind at position 0 is a starts-with test, so what follows the
  // coordinates is left open.
  const std::vector<std::string>& calls = canvas->Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "BeginDraw");
  EXPECT_EQ(calls.back(), "EndDraw");
  EXPECT_EQ(calls[1].rfind("FillRect(5,5,15,15", 0), 0u) << calls[1];
  EXPECT_TRUE(canvas->dirtyRegion.rects.empty()) << "cleared after drawing";
}

// An animation that ticks after the window's own tick changes the scene between the present
// and the paint it asked for: the paint shows the scene as it is then, so it paints the new
// area too, or the window would show the new state cut off at the present's areas.
TEST_F(WinControlPaintTest, AnAreaChangedBetweenThePresentAndItsPaintIsPaintedWithIt) {
  ShapeElement element(100, 80, 0x0000FF, 255);
  WinControl* window = WindowWithElement(RECT{0, 0, 100, 80}, element);
  RecordingCanvas* canvas = PresentChange(window, RECT{5, 5, 15, 15});
  // No tick comes between this change and the pump, so the second area has had no present of its
  // own and can be drawn only by the paint the first one asked for.
  Invalidate(window, RECT{40, 30, 50, 40});
  m_driver.pump_until_idle();
  const std::vector<std::string>& calls = canvas->Calls();
  // The list is held by reference, so after ClearCalls the same lambda sees only what is recorded
  // from then on.
  const auto drawn = [&](const std::string& fill) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(fill, 0) == 0; });
  };
  EXPECT_TRUE(drawn("FillRect(5,5,15,15")) << "the present's area";
  EXPECT_TRUE(drawn("FillRect(40,30,50,40")) << "the area changed after the present";
  EXPECT_FALSE(Pending(window->GetHwnd()));

  // Painted once: the next present has nothing left to draw.
  canvas->ClearCalls();
  // Four ticks reach the next present slot, so an area still waiting after the paint would be
  // drawn again here.
  Ticks(window, 4);
  m_driver.pump_until_idle();
  EXPECT_FALSE(drawn("FillRect(")) << "drawn again at the next present";
}

TEST_F(WinControlPaintTest, TimerModeClockPresentsDrawNothingAndTheTimerRepaintsEverything) {
  // The mode is set before the window opens, so set-up already runs in it.
  Config()->SetUpdateUIMode(1);
  ShapeElement element(100, 80, 0x0000FF, 255);
  WinControl* window = WindowWithElement(RECT{0, 0, 100, 80}, element);
  RecordingCanvas* canvas = Canvas(window);
  canvas->dirtyRegion.rects.clear();
  canvas->ClearCalls();
  Invalidate(window, RECT{0, 0, 10, 10});
  // In the normal mode four ticks would be enough for a present. Here they must leave neither a
  // dirty rectangle nor an update region, so the repaint further down can only come from the
  // timer.
  Ticks(window, 4);
  EXPECT_TRUE(canvas->dirtyRegion.rects.empty());
  EXPECT_FALSE(Pending(window->GetHwnd()));
  const int before = element.draws;
  m_driver.advance(20);
  m_driver.pump_until_idle();
  EXPECT_EQ(canvas->Calls().front(), "BeginDraw");
  EXPECT_GT(element.draws, before);
  // The second round compares with a new count, to show that the timer keeps repainting without
  // any further request.
  const int afterFirst = element.draws;
  m_driver.advance(20);
  m_driver.pump_until_idle();
  EXPECT_GT(element.draws, afterFirst) << "again 20 ms later";
}

// ---------------------------------------------------------------------------------------
// Layered present
// ---------------------------------------------------------------------------------------

class WinControlLayeredTest : public WinControlPaintTest {
 protected:
  // The switch is set before the base SetUp so that it holds for everything made there. These
  // tests judge the pixels handed to the window system, so the canvases have to really draw, and
  // recorded calls play no part.
  void SetUp() override {
    m_realCanvases = true;
    WinControlPaintTest::SetUp();
  }
  WinControl* LayeredWindow(RECT rect, ShapeElement& element) {
    // The flag is in the set given at opening, so the window is layered before its element is
    // added and first presented.
    CPropertySetHolder set;
    set->SetInt(Orvic::kPropLayeredWindow, 1);
    WinControl* window = WindowWithElement(rect, element, set.Get());
    plat::ShowWindow(window->GetHwnd(), plat::SW_SHOW);
    return window;
  }
};

TEST_F(WinControlLayeredTest, TheShownBitmapIsPremultipliedAndTransparentWhereNothingIsDrawn) {
  ShapeElement element(40, 30, 0x0000FF, 255);  // red
  // Only the left half is drawn, x from 0 to 19. Pixel (5, 5) lies inside it and must be opaque
  // red, while (30, 5) lies in the hole and must have alpha 0. A constant alpha of 255 adds no
  // fading to the alpha of the pixels.
  element.opaque = {RECT{0, 0, 20, 30}};
  WinControl* window = LayeredWindow(RECT{50, 60, 90, 90}, element);
  Invalidate(window, RECT{0, 0, 40, 30});
  Ticks(window, 1);
  const auto capture = m_driver.layered_capture(window->GetHwnd());
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(capture->position.x, 50);
  EXPECT_EQ(capture->position.y, 60);
  EXPECT_EQ(capture->size.cx, 40);
  EXPECT_EQ(capture->size.cy, 30);
  EXPECT_EQ(capture->blend.AlphaFormat, plat::AC_SRC_ALPHA);
  EXPECT_EQ(capture->blend.SourceConstantAlpha, 255);
  EXPECT_EQ(Pixel(*capture, 5, 5), 0xFFFF0000u);
  EXPECT_EQ(Pixel(*capture, 30, 5) >> 24, 0u) << "alpha 0 where the element leaves a hole";
}

TEST_F(WinControlLayeredTest, TwoOverlappingRectanglesGiveThePixelsOfOneCoveringBoth) {
  ShapeElement first(60, 40, 0x00FF00, 128);
  ShapeElement second(60, 40, 0x00FF00, 128);
  WinControl* split = LayeredWindow(RECT{0, 0, 60, 40}, first);
  // The second window is another root control: its own fixture slot.
  auto* whole = dynamic_cast<WinControl*>(Make<IWinControl>(kWinControlId));
  ASSERT_NE(whole, nullptr);
  // The fixture's list gets the window before the remaining set-up, so the fixture knows of it
  // even if the assertion on CreateHostWindow ends the test early.
  m_windows.push_back(whole);
  AddControl(5, RECT{100, 0, 160, 40}, 1);
  whole->SetControlId(5);
  CPropertySetHolder set;
  AddServices(set.Get());
  set->SetInt(Orvic::kPropLayeredWindow, 1);
  whole->SetProperty(set.Get());
  ASSERT_EQ(whole->CreateHostWindow(0, 0, nullptr), TRUE);
  whole->GetScene()->AddElement(&second, 0, 0);
  plat::ShowWindow(whole->GetHwnd(), plat::SW_SHOW);
  Settle(split);
  Settle(whole);

  IElementHost* host = split->GetElementHost();
  // The update bracket puts both rectangles into one present. They overlap in x 20 to 39 and y 10
  // to 29, the part that could be blended twice.
  host->BeginUpdate();
  Invalidate(split, RECT{0, 0, 40, 30});
  Invalidate(split, RECT{20, 10, 60, 40});
  host->EndUpdate();
  Invalidate(whole, RECT{0, 0, 60, 40});
  Ticks(split, 4);
  Ticks(whole, 4);
  const auto a = m_driver.layered_capture(split->GetHwnd());
  const auto b = m_driver.layered_capture(whole->GetHwnd());
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  // (5, 5) lies only in the first rectangle, (50, 35) only in the second, and (30, 20) and (25,
  // 15) in both. Blending alpha 128 over itself gives about 128 + 128 * 127 / 255 = 192, so a
  // value near 128 shows that the overlap was drawn once and that the pixels from set-up were
  // cleared first.
  for (POINT p : {POINT{5, 5}, POINT{30, 20}, POINT{50, 35}, POINT{25, 15}}) {
    EXPECT_EQ(Pixel(*a, p.x, p.y), Pixel(*b, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_NEAR(static_cast<int>(Pixel(*a, p.x, p.y) >> 24), 128, 1);
  }
}

TEST_F(WinControlLayeredTest, AMinimizedWindowKeepsTheBitmapUntilItIsRestored) {
  ShapeElement element(40, 30, 0xFF0000, 255);
  WinControl* window = LayeredWindow(RECT{0, 0, 40, 30}, element);
  const HWND hwnd = window->GetHwnd();
  ASSERT_TRUE(m_driver.layered_capture(hwnd).has_value());
  // The element's colour 0xFF0000 has blue in its high byte, while a captured pixel has blue in
  // its low byte, hence 0xFF0000FF for opaque blue.
  EXPECT_EQ(Pixel(*m_driver.layered_capture(hwnd), 10, 10), 0xFF0000FFu);
  plat::ShowWindow(hwnd, plat::SW_MINIMIZE);
  element.opaque.clear();  // the element now leaves the window transparent
  Invalidate(window, RECT{0, 0, 40, 30});
  Ticks(window, 4);
  EXPECT_EQ(Pixel(*m_driver.layered_capture(hwnd), 10, 10), 0xFF0000FFu) << "nothing shown while minimized";
  // No tick follows, so the transparent pixel has to come from the restore itself and not from a
  // later present.
  plat::ShowWindow(hwnd, plat::SW_RESTORE);
  EXPECT_EQ(Pixel(*m_driver.layered_capture(hwnd), 10, 10), 0u) << "the kept bitmap is shown on restore";
}

// ---------------------------------------------------------------------------------------
// Regions
// ---------------------------------------------------------------------------------------

class WinControlRegionTest : public WinControlPaintTest {
 protected:
  void SetUp() override {
    WinControlPaintTest::SetUp();
    // Each background is opaque only in its top left corner, smaller than the element, so a region
    // built from whole control rectangles would not match.
    m_background.opaque = {RECT{0, 0, 50, 50}};
    m_a.opaque = {RECT{0, 0, 10, 10}};
    m_b.opaque = {RECT{0, 0, 20, 20}};
  }
  WinControl* ShapedWindow() {
    AddControl(1, RECT{100, 100, 300, 300}).background = &m_background;
    AddControl(2, RECT{60, 0, 80, 20}, 1).background = &m_a;
    AddControl(3, RECT{0, 60, 30, 90}, 1).background = &m_b;
    // Only "a" gets a control here. A test that wants the full region adds "b" itself, and without
    // it the lookup of the second name fails.
    m_manager.names[L"a"] = 2;
    CPropertySetHolder set;
    // The region is in window coordinates, so the root's place at (100, 100) does not count.
    // Control 2 at (60, 0) with a 10 x 10 corner adds (60, 0, 70, 10), and control 3 at (0, 60)
    // with a 20 x 20 corner adds (0, 60, 20, 80).
    set->SetString(Orvic::kPropRegionSet, L"FROMBGIMAGES:ff00ff,a,b");
    WinControl* window = OpenWindow(1, set.Get());
    window->ShowWindow(plat::SW_SHOW);
    return window;
  }
  static bool WindowRegionIs(HWND hwnd, std::initializer_list<RECT> rects) {
    // GetWindowRgn copies into a region that must already exist, hence the empty one. Both regions
    // belong to this function and are deleted on the single way out. A window without a region
    // gives ERROR and so never counts as equal.
    HRGN actual = plat::CreateRectRgn(0, 0, 0, 0);
    HRGN expected = UnionOfRects(rects);
    const bool same = plat::GetWindowRgn(hwnd, actual) != plat::ERROR && plat::EqualRgn(actual, expected);
    plat::DeleteObject(actual);
    plat::DeleteObject(expected);
    return same;
  }

  ShapeElement m_background{200, 200, 0, 255};
  ShapeElement m_a{20, 20, 0, 255};
  ShapeElement m_b{30, 30, 0, 255};
};

TEST_F(WinControlRegionTest, TheRegionUnitesTheBackgroundsOfTheNamedControls) {
  m_manager.names[L"b"] = 3;
  IComponentFactory* factory = Orvic::FindLoadedFactory();
  ASSERT_NE(factory, nullptr);
  factory->SetTraceMasks(kWinControlId, TraceContext::kTraceBit, 0);
  WinControl* window = ShapedWindow();
  // The mask is off again before ResetRegion runs, yet the trace line is still expected: the
  // window keeps the setting it was made with.
  factory->SetTraceMasks(kWinControlId, 0, 0);
  // Capturing starts only after the window is open, so the list holds nothing but the line from
  // ResetRegion.
  DebugCapture debug;
  window->ResetRegion();
  EXPECT_TRUE(WindowRegionIs(window->GetHwnd(), {RECT{0, 0, 50, 50}, RECT{60, 0, 70, 10}, RECT{0, 60, 20, 80}}));
  EXPECT_EQ(window->IsRegionDirty(), FALSE);
  const std::wstring line =
      L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M299][Trace]WinControl ResetRegion ControlID=1\n";
  EXPECT_EQ(debug.lines(), std::vector<std::wstring>{line});
}

TEST_F(WinControlRegionTest, AMissingNamedControlKeepsTheRegionDirtyUntilItExists) {
  WinControl* window = ShapedWindow();
  window->ResetRegion();
  EXPECT_EQ(window->IsRegionDirty(), TRUE);
  EXPECT_TRUE(WindowRegionIs(window->GetHwnd(), {RECT{0, 0, 50, 50}, RECT{60, 0, 70, 10}}))
      << "what was combined so far is applied";

  m_manager.names[L"b"] = 3;
  Invalidate(window, RECT{0, 0, 10, 10});
  Ticks(window, 8);
  m_driver.pump_until_idle();  // the next paint builds the region again
  EXPECT_EQ(window->IsRegionDirty(), FALSE);
  EXPECT_TRUE(WindowRegionIs(window->GetHwnd(), {RECT{0, 0, 50, 50}, RECT{60, 0, 70, 10}, RECT{0, 60, 20, 80}}));
}

TEST_F(WinControlRegionTest, RestoreEndRebuildsTheRegionAndLeavesItDirtyForThePaint) {
  m_manager.names[L"b"] = 3;
  WinControl* window = ShapedWindow();
  CPropertySetHolder set;
  set->SetInt(4, 0x300060);
  set->SetInt(0x300062, 1);
  // Neither a tick nor a pump follows, so the region must be in place when the dispatch returns.
  // Unlike a direct ResetRegion that finds every name, this way leaves the dirty flag set, and the
  // next paint builds the region once more.
  m_library.DispatchLibraryEvent(set.Get());
  EXPECT_TRUE(WindowRegionIs(window->GetHwnd(), {RECT{0, 0, 50, 50}, RECT{60, 0, 70, 10}, RECT{0, 60, 20, 80}}));
  EXPECT_EQ(window->IsRegionDirty(), TRUE);
}

TEST_F(WinControlRegionTest, ALayeredWindowIsNotShaped) {
  m_manager.names[L"b"] = 3;
  AddControl(1, RECT{0, 0, 200, 200}).background = &m_background;
  CPropertySetHolder set;
  set->SetString(Orvic::kPropRegionSet, L"FROMBGIMAGES:ff00ff");
  set->SetInt(Orvic::kPropLayeredWindow, 1);
  WinControl* window = OpenWindow(1, set.Get());
  window->ResetRegion();
  HRGN region = plat::CreateRectRgn(0, 0, 0, 0);
  // ERROR is the answer for a window that has no region, so ResetRegion must have set none,
  // although the text asks for one.
  EXPECT_EQ(plat::GetWindowRgn(window->GetHwnd(), region), plat::ERROR);
  plat::DeleteObject(region);
}

}  // namespace
}  // namespace OrvicTest
