// The countdown's digit layer as a host makes it for itself (component 839 from the module, its
// digit element the real image file element showing a ten-frame GIF strip): every operation
// that takes a number, called at INT_MIN, -1 and INT_MAX, then three draws onto a real canvas.
// The draws must end (a digit count taken as given would draw two billion places on each) and
// work without arithmetic past the int range (the sanitizer build stops on any), and what the
// layer answers stays sane: its count no more places than an int has digits, its size never
// negative.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "canvas/GaxCanvasModule.h"
#include "controls/games/countdown/TimeKeeperLayer.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "runtime/io/LayoutNumbers.h"
#include "scene/painting/PaintRecordList.h"
#include "support/GifStrip.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr int kCanvasWidth = 100;
constexpr int kCanvasHeight = 60;
constexpr int kDigitWidth = 10;
constexpr int kDigitHeight = 20;

// Frame n of the strip is filled with this colour (0x00RRGGBB).
std::uint32_t StripColor(int n) { return (static_cast<std::uint32_t>(20 + n * 20) << 16) | 0x4080u; }

struct LayerOperation {
  const char* name;
  std::function<void(ITimeKeeperLayer&, int)> call;
};

// The operations of the layer that take numbers: its own, then those of a scene element.
std::vector<LayerOperation> NumericOperations(IPellCanvas* canvas) {
  return {
      {"SetNumber", [](ITimeKeeperLayer& layer, int v) { layer.SetNumber(v); }},
      {"SetDigitNumPosition", [](ITimeKeeperLayer& layer, int v) { layer.SetDigitNumPosition(v, v); }},
      {"SetDigitCount", [](ITimeKeeperLayer& layer, int v) { layer.SetDigitCount(v); }},
      {"SetDigitSpace", [](ITimeKeeperLayer& layer, int v) { layer.SetDigitSpace(v); }},
      {"SetEnableZeroShow", [](ITimeKeeperLayer& layer, int v) { layer.SetEnableZeroShow(v); }},
      {"SetFlash", [](ITimeKeeperLayer& layer, int v) { layer.SetFlash(v); }},
      {"SetSize", [](ITimeKeeperLayer& layer, int v) { layer.SetSize(v, v); }},
      {"Draw", [canvas](ITimeKeeperLayer& layer, int v) { layer.Draw(canvas, v, v, nullptr); }},
      {"DrawDirty", [canvas](ITimeKeeperLayer& layer, int v) { layer.DrawDirty(canvas, v, v); }},
      {"HitTest", [](ITimeKeeperLayer& layer, int v) { layer.HitTest(v, v); }},
      {"IsTransparentAt", [](ITimeKeeperLayer& layer, int v) { layer.IsTransparentAt(v, v); }},
      {"SetAlpha", [](ITimeKeeperLayer& layer, int v) { layer.SetAlpha(v); }},
      {"SetVisible", [](ITimeKeeperLayer& layer, int v) { layer.SetVisible(v); }},
      {"SetEnabled", [](ITimeKeeperLayer& layer, int v) { layer.SetEnabled(v); }},
      {"SetLayerIndex", [](ITimeKeeperLayer& layer, int v) { layer.SetLayerIndex(v); }},
      {"Set3DMode", [](ITimeKeeperLayer& layer, int v) { layer.Set3DMode(v); }},
      {"SetRect",
       [](ITimeKeeperLayer& layer, int v) {
         const RECT rect = v >= 0 ? RECT{0, 0, v, v} : RECT{v, v, 0, 0};
         layer.SetRect(&rect);
       }},
      {"CollectPaintRecords",
       [](ITimeKeeperLayer& layer, int v) {
         PaintRecordList list;
         layer.CollectPaintRecords(&list, v, v, RECT{0, 0, kCanvasWidth, kCanvasHeight});
       }},
  };
}

class TimeKeeperLayerNumbersTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    std::vector<std::uint32_t> palette;
    std::vector<GifFrame> frames;
    for (int n = 0; n < 10; ++n) {
      palette.push_back(StripColor(n));
      GifFrame frame;
      frame.indices.assign(static_cast<std::size_t>(kDigitWidth * kDigitHeight), static_cast<std::uint8_t>(n));
      frame.delayHundredths = 10;
      frames.push_back(frame);
    }
    WriteHostFile("digits.gif", EncodeGif(kDigitWidth, kDigitHeight, palette, frames));
    m_canvas = dynamic_cast<IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
    ASSERT_NE(m_canvas, nullptr);
    m_canvas->SetSize(kCanvasWidth, kCanvasHeight);
  }
  void TearDown() override {
    if (m_canvas != nullptr) dynamic_cast<IComponent*>(m_canvas)->Release(0);
    ControlLayoutTest::TearDown();
  }

  // A layer as a host makes it, showing the strip; null when the module made none.
  ITimeKeeperLayer* MakeLayer() {
    auto* layer = Make<ITimeKeeperLayer>(kTimeKeeperLayerId);
    if (layer != nullptr) layer->SetDigitImage(plat::Utf8ToWide((m_dir / "digits.gif").string()).c_str());
    return layer;
  }
  static void Release(ITimeKeeperLayer* layer) { dynamic_cast<IComponent*>(layer)->Release(0); }

  // Three draws at the canvas's origin, the first over a cleared canvas.
  void DrawThrice(ITimeKeeperLayer& layer) {
    const RECT all{0, 0, kCanvasWidth, kCanvasHeight};
    m_canvas->FillRect(&all, 0x000000, 255);
    for (int i = 0; i < 3; ++i) layer.Draw(m_canvas, 0, 0, &all);
  }

  // A canvas pixel as 0x00RRGGBB.
  std::uint32_t Pixel(int x, int y) {
    plat::BitmapSurface surface;
    auto* layered = dynamic_cast<ILayeredSurface*>(m_canvas);
    if (layered == nullptr || !plat::GetBitmapSurface(layered->GetBitmap(), &surface)) return 0xDEADBEEFu;
    const std::uint8_t* p = surface.bits + static_cast<std::size_t>(y) * surface.stride + static_cast<std::size_t>(x) * 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16);
  }

  IPellCanvas* m_canvas = nullptr;
};

TEST_F(TimeKeeperLayerNumbersTest, EachNumericOperationAtTheEndsOfTheIntRangeLeavesThreeDrawsThatEnd) {
  // The rig draws: a new layer shows 45 from (8, 8), its places 5 pixels apart.
  ITimeKeeperLayer* shown = MakeLayer();
  ASSERT_NE(shown, nullptr);
  DrawThrice(*shown);
  EXPECT_EQ(Pixel(8 + kDigitWidth / 2, 8 + kDigitHeight / 2), StripColor(4));
  EXPECT_EQ(Pixel(8 + kDigitWidth + 5 + kDigitWidth / 2, 8 + kDigitHeight / 2), StripColor(5));
  Release(shown);

  for (const LayerOperation& operation : NumericOperations(m_canvas)) {
    for (int value : {INT_MIN, -1, INT_MAX}) {
      SCOPED_TRACE(std::string(operation.name) + " = " + std::to_string(value));
      ITimeKeeperLayer* layer = MakeLayer();
      ASSERT_NE(layer, nullptr);
      operation.call(*layer, value);
      DrawThrice(*layer);
      EXPECT_GE(layer->GetWidth(), 0);
      EXPECT_GE(layer->GetHeight(), 0);
      Release(layer);
    }
  }
}

TEST_F(TimeKeeperLayerNumbersTest, EveryNumberAtOnceAtEachEndStillDrawsAndEnds) {
  for (int value : {INT_MIN, -1, INT_MAX}) {
    SCOPED_TRACE(value);
    ITimeKeeperLayer* layer = MakeLayer();
    ASSERT_NE(layer, nullptr);
    layer->SetNumber(value);
    layer->SetDigitNumPosition(value, value);
    layer->SetDigitCount(value);
    layer->SetDigitSpace(value);
    layer->SetEnableZeroShow(value);
    layer->SetFlash(value);
    layer->SetSize(value, value);
    DrawThrice(*layer);
    for (int i = 0; i < 3; ++i) layer->Draw(m_canvas, value, value, nullptr);
    Release(layer);
  }
}

TEST_F(TimeKeeperLayerNumbersTest, TheCountIsHeldToTheDigitsOfAnIntAndTheSizeIsNeverNegative) {
  ITimeKeeperLayer* layer = MakeLayer();
  ASSERT_NE(layer, nullptr);
  auto* impl = dynamic_cast<TimeKeeperLayer*>(layer);
  ASSERT_NE(impl, nullptr);
  struct Count {
    int given;
    int held;
  };
  // Fewer places than the most, and none, stay as given; 0 or less draws nothing.
  for (const Count& c : {Count{INT_MAX, kTimeKeeperLayerMostDigits}, Count{11, kTimeKeeperLayerMostDigits},
                         Count{10, 10}, Count{3, 3}, Count{-1, -1}, Count{INT_MIN, INT_MIN}}) {
    layer->SetDigitCount(c.given);
    EXPECT_EQ(impl->GetDigitCount(), c.held) << c.given;
  }
  // INT_MAX on the ten places of an int: every one of its digits is drawn, the last at
  // 8 + 9 x 15.
  layer->SetDigitCount(INT_MAX);
  layer->SetNumber(INT_MAX);
  layer->SetDigitSpace(5);
  m_canvas->SetSize(8 + 10 * (kDigitWidth + 5), kCanvasHeight);
  const RECT all{0, 0, 8 + 10 * (kDigitWidth + 5), kCanvasHeight};
  m_canvas->FillRect(&all, 0x000000, 255);
  layer->Draw(m_canvas, 0, 0, &all);
  const char* digits = "2147483647";
  for (int place = 0; place < 10; ++place)
    EXPECT_EQ(Pixel(8 + place * (kDigitWidth + 5) + kDigitWidth / 2, 8 + kDigitHeight / 2), StripColor(digits[place] - '0'))
        << "place " << place;
  struct Size {
    int given;
    int held;
  };
  for (const Size& s : {Size{-1, 0}, Size{INT_MIN, 0}, Size{INT_MAX, kLayoutLimit}, Size{200, 200}}) {
    layer->SetSize(s.given, s.given);
    EXPECT_EQ(layer->GetWidth(), s.held) << s.given;
    EXPECT_EQ(layer->GetHeight(), s.held) << s.given;
  }
  Release(layer);
}

}  // namespace
}  // namespace OrvicTest
