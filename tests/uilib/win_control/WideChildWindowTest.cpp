// A windowed child far wider than its page and than the screen, moved across the page as a
// scroller moves it: its window keeps the size of its control, its pixels are the part the page
// can show, and that part draws whatever of the child comes into view, pixel for pixel as a
// child that fits draws the same content. A child as large as the layout allows costs the
// page's pixels, and its far corner still draws when it is brought into view.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "ControlLayoutFixture.h"
#include "orvic/IUILib.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"
#include "uilib/ui_lib/PageLayoutText.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr int kPageWidth = 400;
constexpr int kPageHeight = 300;
constexpr int kWideWidth = 2300;
constexpr int kBandHeight = 100;
// Where the far end begins in the wide child: its last 300 pixels.
constexpr int kFarEnd = 2000;
constexpr std::uint32_t kGreen = 0xFF00A000u;

std::string Placed(int x, int y, int width, int height) {
  return Prop("XOffset", std::to_string(x)) + Prop("YOffset", std::to_string(y)) + Prop("Width", std::to_string(width)) +
         Prop("Height", std::to_string(height));
}

// What a band holds from `from` on (in the band's coordinates): a red panel, a green one and a
// caption in the fixed test face.
std::string Content(const std::string& prefix, int from) {
  return Box("Container", prefix + "Red", Placed(from + 20, 10, 60, 30) + Prop("Background", "COLOR:RGB:200,0,0;")) +
         Box("Container", prefix + "Green", Placed(from + 120, 50, 40, 40) + Prop("Background", "COLOR:RGB:0,160,0;")) +
         Box("StaticText", prefix + "Caption",
             Placed(from + 180, 20, 110, 24) + Prop("Caption", "Far end") +
                 Prop("LogFont", "-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed") + Prop("TextColor", "RGB:255,255,255"));
}

// The colour a band holding Content at `from` shows at (x, y) away from its caption; nothing
// over the caption, whose pixels depend on the face.
std::optional<std::uint32_t> PanelColour(int from, int x, int y) {
  const int local = x - from;
  if (local >= 180 && local < 290 && y >= 20 && y < 44) return std::nullopt;
  if (local >= 20 && local < 80 && y >= 10 && y < 40) return kRed;
  if (local >= 120 && local < 160 && y >= 50 && y < 90) return kGreen;
  return kBlue;
}

class WideChildWindowTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='StaticText' ID='339'/>"
                  "</UIComponentID>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  // Restores the page at kPageOrigin with the children given.
  void RestorePage(const std::string& children) {
    const std::string page = Box("Container", "Page",
                                 Prop("CreateType", "win") + Placed(kPageOrigin.x, kPageOrigin.y, kPageWidth, kPageHeight) +
                                     Prop("Background", "COLOR:RGB:240,240,240;"),
                                 children);
    WriteHostFile("config/layout/wide.xml", "<OrvicUILayout Version=\"1\">" + page + "</OrvicUILayout>");
    ASSERT_TRUE(m_lib->RestoreFromFile(L"wide.xml", 0));
    LetTimePass();
  }
  HWND WindowNamed(const wchar_t* name) {
    IControl* control = m_lib->GetControl(Find(name));
    return control != nullptr ? control->GetHostWindow() : nullptr;
  }
  // Moves a control to x, y in its parent, keeping its size, and lets the page repaint.
  void MoveTo(const wchar_t* name, int x, int y) {
    IControl* control = m_lib->GetControl(Find(name));
    ASSERT_NE(control, nullptr);
    RECT rect{};
    control->GetRect(&rect, FALSE);
    const RECT moved{x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
    control->SetRect(&moved);
    LetTimePass();
  }
  // A pixel of a window at a client point; 0 where its pixels do not reach.
  std::uint32_t At(HWND hwnd, int x, int y) const { return m_driver.screen_pixel(hwnd, x, y).value_or(0); }
};

// The wide child moves left in steps of 250 until its far end lies at the page's left edge. At
// each step every tenth pixel of it that the page shows has the colour of what lies there, and
// at the end what shows is, pixel for pixel, what the band that fits shows of the same content.
TEST_F(WideChildWindowTest, AWideChildDrawsWhatComesIntoViewAsItIsScrolledAcrossThePage) {
  RestorePage(Box("Container", "Wide",
                  Prop("CreateType", "win") + Placed(0, 20, kWideWidth, kBandHeight) + Prop("Background", "COLOR:RGB:0,0,200;"),
                  Content("Near", 0) + Content("Far", kFarEnd)) +
              Box("Container", "Fits",
                  Prop("CreateType", "win") + Placed(0, 160, 300, kBandHeight) + Prop("Background", "COLOR:RGB:0,0,200;"),
                  Content("Fits", 0)));
  const HWND wide = WindowNamed(L"Wide");
  const HWND fits = WindowNamed(L"Fits");
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(fits, nullptr);
  RECT client{};
  plat::GetClientRect(wide, &client);
  EXPECT_EQ(client.right, kWideWidth) << "a child window is as wide as its control, wider than the screen";

  for (int offset = 0; offset >= -kFarEnd; offset -= 250) {
    SCOPED_TRACE("the wide child at " + std::to_string(offset));
    MoveTo(L"Wide", offset, 20);
    plat::BitmapSurface pixels;
    ASSERT_TRUE(plat::headless::GetWindowSurface(wide, &pixels));
    EXPECT_LE(pixels.width, kPageWidth) << "the child keeps no more pixels than the page shows";
    int wrong = 0;
    for (int x = std::max(0, offset); x < kPageWidth && x < offset + kWideWidth; x += 10) {
      for (int y = 0; y < kBandHeight; y += 10) {
        const int local = x - offset;
        const std::optional<std::uint32_t> expected = PanelColour(local >= kFarEnd ? kFarEnd : 0, local, y);
        if (expected.has_value() && At(wide, local, y) != *expected && wrong++ < 5) {
          ADD_FAILURE() << "(" << local << ", " << y << ") of the wide child shows " << Hex(At(wide, local, y)) << ", not "
                        << Hex(*expected);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  int differing = 0;
  for (int y = 0; y < kBandHeight; ++y) {
    for (int x = 0; x < 300; ++x) differing += At(wide, kFarEnd + x, y) != At(fits, x, y) || At(fits, x, y) == 0;
  }
  EXPECT_EQ(differing, 0) << "the far end shows as the band that fits";
  EXPECT_TRUE(SettledLikeRepainted(wide));

  // Fifty back: the pixels the child keeps stay where they are, and the strip that comes back
  // into view is drawn.
  MoveTo(L"Wide", 50 - kFarEnd, 20);
  EXPECT_EQ(At(wide, kFarEnd - 40, 50), kBlue);
  EXPECT_EQ(At(wide, kFarEnd + 40, 20), kRed);
  EXPECT_TRUE(SettledLikeRepainted(wide));
}

// A child that fits, restored half beyond the page's left edge and moved in: what the page cut
// off before (the red panel) draws once it is in view, in the child and in one nested in it.
TEST_F(WideChildWindowTest, AChildMovedInFromBeyondThePagesEdgeDrawsWhatWasCutOffBefore) {
  RestorePage(Box("Container", "Band",
                  Prop("CreateType", "win") + Placed(-200, 20, 300, kBandHeight) + Prop("Background", "COLOR:RGB:0,0,200;"),
                  Content("Band", 0) +
                      Box("Container", "Inner", Placed(0, 0, 300, 5) + Prop("Background", "COLOR:RGB:0,160,0;"))));
  const HWND band = WindowNamed(L"Band");
  ASSERT_NE(band, nullptr);
  ASSERT_NE(At(band, 60, 25), kRed) << "cut off by the page's edge";
  for (const int offset : {-50, 0, 50}) {
    SCOPED_TRACE("the band at " + std::to_string(offset));
    MoveTo(L"Band", offset, 20);
    EXPECT_EQ(At(band, 60, 25), kRed);
    EXPECT_EQ(At(band, 140, 70), kGreen);
    EXPECT_EQ(At(band, 60, 2), kGreen) << "the nested container";
    EXPECT_EQ(At(band, 100, 25), kBlue);
  }
  EXPECT_TRUE(SettledLikeRepainted(band));
}

// A child as large as the layout allows: its window is as large as its control, its pixels and
// its canvas only the page's, and its far corner, brought into view, shows its panel.
TEST_F(WideChildWindowTest, AChildAsLargeAsTheLayoutAllowsCostsThePagesPixelsAndDrawsItsFarCorner) {
  const int corner = kLayoutLimit - 100;
  RestorePage(Box("Container", "Huge",
                  Prop("CreateType", "win") + Placed(0, 0, INT_MAX, INT_MAX) + Prop("Background", "COLOR:RGB:0,0,200;"),
                  Box("Container", "Corner", Placed(corner, corner, 60, 60) + Prop("Background", "COLOR:RGB:200,0,0;"))));
  const HWND huge = WindowNamed(L"Huge");
  ASSERT_NE(huge, nullptr);
  RECT client{};
  plat::GetClientRect(huge, &client);
  EXPECT_EQ(client.right, kLayoutLimit);
  EXPECT_EQ(client.bottom, kLayoutLimit);
  const auto expectThePagesPixels = [&] {
    plat::BitmapSurface pixels;
    ASSERT_TRUE(plat::headless::GetWindowSurface(huge, &pixels));
    EXPECT_EQ(pixels.width, kPageWidth);
    EXPECT_EQ(pixels.height, kPageHeight);
    Orvic::WinControl* window = WinControlOf(huge);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetCanvas(), nullptr);
    int size[2] = {0, 0};
    window->GetCanvas()->GetSize(size);
    EXPECT_EQ(size[0], kPageWidth) << "the canvas";
    EXPECT_EQ(size[1], kPageHeight) << "the canvas";
  };
  expectThePagesPixels();
  EXPECT_EQ(At(huge, 10, 10), kBlue);

  // The corner panel at (200, 100) of the page.
  MoveTo(L"Huge", 200 - corner, 100 - corner);
  expectThePagesPixels();
  EXPECT_EQ(At(huge, corner + 30, corner + 30), kRed);
  EXPECT_EQ(At(huge, corner - 30, corner + 30), kBlue);
}

}  // namespace
}  // namespace OrvicTest
