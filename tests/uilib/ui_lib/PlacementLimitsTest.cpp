// Layouts whose places, sizes and margins reach the ends of the int range, restored through the
// library into a window of their own or into a windowless control of an ordinary page: the
// numbers are held to the layout limit as they are read, so the restore makes windows and
// controls of sane sizes and paints, with no arithmetic past the int range on the way (the
// sanitizer build would stop on it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ControlLayoutFixture.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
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
    WriteHostFile("config/name2id.xml", "<UIComponentID><UIClass Name='Container' ID='345'/></UIComponentID>");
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
};

// The fuzzer's finding was a windowed container at XOffset 2147483647 with Width 240. Places and
// sizes at both ends of the range and far past any screen, on each axis, for the page's own
// window and for a windowless container on an ordinary page: every edge stays within the
// layout limit, a size is never negative, and the window is as large as its control.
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
      EXPECT_EQ(shown.right - shown.left, page.right - page.left);
      EXPECT_EQ(shown.bottom - shown.top, page.bottom - page.top);
      if (windowed) {
        EXPECT_EQ(RectText(shown), RectText(page)) << "the window sits where its control does";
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

}  // namespace
}  // namespace OrvicTest
