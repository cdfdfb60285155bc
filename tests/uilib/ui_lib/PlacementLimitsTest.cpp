// Layouts whose places, sizes and margins reach the ends of the int range, restored through the
// library into a window of their own or into a windowless control of an ordinary page, and the
// rectangles a host hands a restored page's controls and windows: the numbers are held to the
// layout limit as they are read, so the restore makes windows and controls of sane sizes and
// paints, with no arithmetic past the int range on the way (the sanitizer build would stop on it).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "ControlLayoutFixture.h"
#include "orvic/IListBox.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"
#include "uilib/ui_lib/PageLayoutText.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr const char* kIntMax = "2147483647";
constexpr const char* kIntMin = "-2147483648";
constexpr std::uint32_t kInnerBlue = 0xFF0000C8u;
constexpr std::uint32_t kPageWhite = 0xFFFFFFFFu;
// Where the page is probed for the colour of what covers it.
constexpr POINT kProbe{20, 20};

std::string Placed(const std::string& x, const std::string& y, const std::string& width, const std::string& height) {
  return Prop("XOffset", x) + Prop("YOffset", y) + Prop("Width", width) + Prop("Height", height);
}

std::string RectText(const RECT& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + ")";
}

// The width and height of a rectangle, worked out wide.
std::string Size(const RECT& rc) {
  return std::to_string(static_cast<long long>(rc.right) - rc.left) + " x " +
         std::to_string(static_cast<long long>(rc.bottom) - rc.top);
}

// A top-level window's width or height: what it was asked for, held to the screen's where
// windows are made and moved. A child window keeps what it was asked for.
LONG HeldToTheScreen(LONG size, bool width) {
  return std::min<LONG>(size, plat::GetSystemMetrics(width ? plat::SM_CXSCREEN : plat::SM_CYSCREEN));
}
LONG HeldIfTopLevel(HWND window, LONG size, bool width) {
  return plat::GetAncestor(window, plat::GA_PARENT) == nullptr ? HeldToTheScreen(size, width) : size;
}

// Every edge inside the layout limit; with sizes, right and bottom not before left and top.
testing::AssertionResult WithinTheLimit(const RECT& rc, bool sized) {
  const auto inside = [](LONG edge) { return edge >= -kLayoutLimit && edge <= kLayoutLimit; };
  if (!inside(rc.left) || !inside(rc.top) || !inside(rc.right) || !inside(rc.bottom))
    return testing::AssertionFailure() << RectText(rc) << " leaves the layout limit";
  if (sized && (rc.right < rc.left || rc.bottom < rc.top)) return testing::AssertionFailure() << RectText(rc) << " has a negative size";
  return testing::AssertionSuccess();
}

class PlacementLimitsTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='ListBox' ID='368'/>"
                  "</UIComponentID>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  // Restores a page of one windowed container "Page" with the properties; false when the
  // library restored nothing.
  bool RestorePage(const std::string& pageProperties, const std::string& children) {
    const std::string page = Box("Container", "Page", Prop("CreateType", "win") + pageProperties, children);
    WriteHostFile("config/layout/limits.xml", "<OrvicUILayout Version=\"1\">" + page + "</OrvicUILayout>");
    const bool restored = m_lib->RestoreFromFile(L"limits.xml", 0) != FALSE;
    LetTimePass();
    return restored;
  }
  RECT RectOf(const wchar_t* name) {
    RECT rc{};
    if (IControl* control = m_lib->GetControl(Find(name))) control->GetRect(&rc, FALSE);
    return rc;
  }

  // Every control of the host's page within the layout limit and not inverted, and every
  // window of it not inverted.
  void ExpectThePageHeld(const std::string& after) {
    SCOPED_TRACE("after " + after);
    for (const wchar_t* name : {L"Page", L"Outer", L"Child", L"List"}) {
      EXPECT_TRUE(WithinTheLimit(RectOf(name), true)) << plat::WideToUtf8(name);
    }
    for (const wchar_t* name : {L"Page", L"Child"}) {
      IControl* control = m_lib->GetControl(Find(name));
      RECT shown{};
      ASSERT_NE(control, nullptr);
      plat::GetWindowRect(control->GetHostWindow(), &shown);
      EXPECT_TRUE(shown.right >= shown.left && shown.bottom >= shown.top)
          << plat::WideToUtf8(name) << "'s window " << RectText(shown) << " is inverted";
    }
  }
  // The user meets the page where it was restored: it is repainted, the list's first row is
  // clicked, the wheel turned over it and a key pressed.
  void UseThePage(const std::string& after, POINT listRow) {
    ASSERT_TRUE(Repaint(PageWindow(L"Page")));
    ClickAtScreen(listRow);
    m_driver.wheel(listRow.x, listRow.y, -120);
    m_driver.pump_until_idle();
    m_driver.key_press(plat::VK_DOWN);
    LetTimePass();
    ExpectThePageHeld(after);
  }
};

// The fuzzer's finding was a windowed container at XOffset 2147483647 with Width 240. Places and
// sizes at both ends of the range and far past any screen, on each axis, for the page's own
// window and for a windowless container on an ordinary page: every edge stays within the
// layout limit, a size is never negative, and the window is as large as its control up to the
// screen's size.
TEST_F(PlacementLimitsTest, PlacesAndSizesAtTheEndsOfTheIntRangeRestoreIntoSaneWindowsAndControls) {
  struct Case {
    const char* what;
    std::string x, y, width, height;
    // Whether the placed container covers the probe point.
    bool coversProbe;
  };
  const Case cases[] = {
      {"XOffset at the top of the range with a width", kIntMax, "0", "240", "180", false},
      {"YOffset at the top of the range with a height", "0", kIntMax, "240", "180", false},
      {"both places at the bottom of the range", kIntMin, kIntMin, "240", "180", false},
      {"widths and heights at the top of the range", "0", "0", kIntMax, kIntMax, true},
      {"a width at the bottom of the range", "0", "0", kIntMin, "180", false},
      {"a height at the bottom of the range", "0", "0", "240", kIntMin, false},
      // The size is held before it is added: the far edges end at 0.
      {"from the bottom of the range as far as the range goes", kIntMin, kIntMin, kIntMax, kIntMax, false},
      {"places and sizes past any screen", "99999999", "-99999999", "99999999", "99999999", false},
      {"a number past the int range", "4294967295", "0", "240", "180", false},
  };
  for (const Case& c : cases) {
    for (const bool windowed : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (windowed ? ", the page's window" : ", a windowless container"));
      const std::string placed = Placed(c.x, c.y, c.width, c.height);
      const std::string blue = Prop("Background", "COLOR:RGB:0,0,200;");
      const std::string inner = Box("Container", "Inner", Placed("4", "4", "40", "20") + blue);
      const bool restored =
          windowed ? RestorePage(placed + blue, inner)
                   : RestorePage(Placed("0", "0", "240", "180") + Prop("Background", "COLOR:RGB:255,255,255;"),
                                 Box("Container", "Outer", placed + blue, inner));
      ASSERT_TRUE(restored);
      for (const wchar_t* name : {L"Page", L"Outer", L"Inner"}) {
        if (Find(name) != 0) {
          EXPECT_TRUE(WithinTheLimit(RectOf(name), true)) << plat::WideToUtf8(name);
        }
      }

      Orvic::WinControl* window = PageWindow(L"Page");
      ASSERT_NE(window, nullptr);
      RECT shown{};
      plat::GetWindowRect(window->GetHwnd(), &shown);
      const RECT page = RectOf(L"Page");
      EXPECT_EQ(shown.right - shown.left, HeldToTheScreen(page.right - page.left, true));
      EXPECT_EQ(shown.bottom - shown.top, HeldToTheScreen(page.bottom - page.top, false));
      if (windowed) {
        EXPECT_EQ(RectText(RECT{shown.left, shown.top, 0, 0}), RectText(RECT{page.left, page.top, 0, 0}))
            << "the window sits where its control does";
      } else {
        EXPECT_EQ(SettledPixel(window->GetHwnd(), kProbe), c.coversProbe ? kInnerBlue : kPageWhite);
      }
      m_lib->clearall();
    }
  }
}

// Margins and percentages are layout numbers too: the areas and places the percentage layout
// works out from them stay within the layout limit, whichever way each child is laid out.
TEST_F(PlacementLimitsTest, MarginsAndPercentagesAtTheEndsOfTheIntRangeLayOutWithinTheLimit) {
  const char* const modes[] = {"Left", "Right", "Top", "Bottom", "Fill", "TopLeft", "BottomRight", "Post"};
  for (const char* value : {kIntMax, kIntMin, "99999999"}) {
    const std::string four = std::string(value) + "," + value + "," + value + "," + value;
    for (const char* mode : modes) {
      SCOPED_TRACE(std::string(mode) + " with " + value);
      const std::string laidOut = Prop("LayoutMode", mode) + Prop("OuterMargins", four) +
                                  Prop("PostType", "MiddleMiddle") + Prop("BaseProportion", "1") +
                                  Prop("XPostPercent", value) + Prop("YPostPercent", value);
      ASSERT_TRUE(RestorePage(Placed("0", "0", "240", "180") + Prop("InnerMargins", four),
                              Box("Container", "First", Placed("10", "10", "40", "20") + laidOut) +
                                  Box("Container", "Second", Placed("10", "10", "40", "20") + laidOut)));
      for (const wchar_t* name : {L"Page", L"First", L"Second"}) {
        EXPECT_TRUE(WithinTheLimit(RectOf(name), false)) << plat::WideToUtf8(name);
      }
      m_lib->clearall();
    }
  }
}

// What a careless host hands a restored page: four numbers at the ends of the int range, as a
// rectangle to SetRect and Move3, as offsets to Move3 and Move2 and as a place and a size to
// the platform's MoveWindow, on a windowless container, a windowed container and a list box.
// The controls hold a rectangle as a layout's places and sizes are held (a size within the
// limit is kept, a negative one is none, the place moves in so that the far edge stays within
// the limit), the windows keep what they are given without wrapping, and the page still
// paints and takes a click, a wheel turn and a key.
TEST_F(PlacementLimitsTest, RectanglesAHostHandsThePageAreHeldAndThePageStillTakesInput) {
  constexpr LONG kLimit = kLayoutLimit;
  struct Case {
    const char* what;
    RECT given;
    RECT held;  // what SetRect keeps
  };
  const Case cases[] = {
      {"the whole int range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-kLimit, -kLimit, 0, 0}},
      {"the whole range reversed", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {kLimit, kLimit, kLimit, kLimit}},
      {"the far corner", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {kLimit, kLimit, kLimit, kLimit}},
      {"a size at the far corner",
       {INT_MAX - 240, INT_MAX - 180, INT_MAX, INT_MAX},
       {kLimit - 240, kLimit - 180, kLimit, kLimit}},
      {"a size near the minimum",
       {INT_MIN, INT_MIN, INT_MIN + 240, INT_MIN + 180},
       {-kLimit, -kLimit, -kLimit + 240, -kLimit + 180}},
      {"inverted", {60, 40, 10, 10}, {60, 40, 60, 40}},
  };
  // Every edge and middle of the reference each placement can meet.
  const UINT placements[] = {0x1 | 0x4, 0x2 | 0x8, 0x10 | 0x40, 0x20 | 0x80, 0x200 | 0x100, 0x1000 | 0x400, 0x2000 | 0x800};
  const std::string blue = Prop("Background", "COLOR:RGB:0,0,200;");
  const std::string children =
      Box("Container", "Outer", Placed("10", "10", "60", "40") + blue) +
      Box("Container", "Child", Prop("CreateType", "win") + Placed("80", "10", "60", "40") + blue) +
      Box("ListBox", "List",
          Placed("10", "80", "100", "60") + Prop("ItemHeight", "20") + Prop("Content", "a,b,c,d,e,f") +
              Prop("SelectBackground", "COLOR:RGB:0,0,255;"));
  for (const Case& c : cases) {
    for (const wchar_t* target : {L"Outer", L"Child", L"List"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + plat::WideToUtf8(target));
      ASSERT_TRUE(RestorePage(Placed("0", "0", "240", "180") + Prop("Background", "COLOR:RGB:255,255,255;"), children));
      IControl* control = m_lib->GetControl(Find(target));
      IControl* page = m_lib->GetControl(Find(L"Page"));
      ASSERT_NE(control, nullptr);
      ASSERT_NE(page, nullptr);
      POINT listRow{20, 90};
      plat::ClientToScreen(page->GetHostWindow(), &listRow);

      control->SetRect(&c.given);
      EXPECT_EQ(RectText(RectOf(target)), RectText(c.held));
      if (control->GetHostWindow() != page->GetHostWindow()) {
        RECT shown{};
        plat::GetClientRect(control->GetHostWindow(), &shown);
        EXPECT_EQ(RectText(shown), RectText(RECT{0, 0, c.held.right - c.held.left, c.held.bottom - c.held.top}))
            << "the child window is as large as its control";
      }
      UseThePage("SetRect", listRow);
      if (std::wstring(target) != L"List") {
        auto* list = dynamic_cast<IListBox*>(m_lib->GetControl(Find(L"List")));
        ASSERT_NE(list, nullptr);
        EXPECT_GE(list->GetCurSel(), 0) << "the list took the click";
      }

      for (const UINT flags : placements) {
        const RECT before = RectOf(target);
        control->Move3(&c.given, flags, 0, 0);
        RECT placed = RectOf(target);
        EXPECT_EQ(Size(placed), Size(before)) << "Move3 keeps the size, flags " << flags;
        const RECT pageArea{0, 0, 240, 180};
        control->Move3(&pageArea, flags, c.given.left, c.given.top);
        control->Move2(page, flags, c.given.right, c.given.bottom);
        placed = RectOf(target);
        EXPECT_EQ(Size(placed), Size(before)) << "Move2 keeps the size, flags " << flags;
        EXPECT_TRUE(WithinTheLimit(placed, true)) << "flags " << flags;
      }
      UseThePage("Move3 and Move2", listRow);

      // A window keeps the place and the size it is given, a top-level window's size held to the
      // screen's, and cut where the int range ends.
      const HWND window = control->GetHostWindow();
      plat::MoveWindow(window, c.given.left, c.given.top, c.given.right, c.given.bottom, TRUE);
      const auto kept = [window](LONG at, LONG size, bool width) {
        const LONG held = std::max<LONG>(HeldIfTopLevel(window, size, width), 0);
        return static_cast<LONG>(std::min<long long>(static_cast<long long>(at) + held, INT_MAX) - at);
      };
      RECT client{};
      plat::GetClientRect(window, &client);
      EXPECT_EQ(RectText(client), RectText(RECT{0, 0, kept(c.given.left, c.given.right, true),
                                                kept(c.given.top, c.given.bottom, false)}));
      UseThePage("MoveWindow", listRow);
      m_lib->clearall();
    }
  }
}

}  // namespace
}  // namespace OrvicTest
