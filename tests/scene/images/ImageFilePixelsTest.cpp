// The image file element drawing real pixels: the canvas module's canvas and image drawer
// behind the drawing selector, a stand-in image from the image creator.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canvas/GaxCanvasModule.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "runtime/StandInServiceFixture.h"
#include "scene/images/CImageFile.h"
#include "support/ImageObjectDouble.h"

using namespace Orvic;

namespace {

using OrvicTest::StandInServiceTest;

// Draws an image file element onto a real four-channel canvas and reads the resulting pixels back.
// The canvas and the image drawer come from the canvas module, while other components go through
// the recording set. A test loads an image whose colour depends on the column, fills the canvas
// black, sets alpha or draw mode, draws and then compares pixels. The black fill comes before the
// draw, since the expected values count on that background.
class ImageFilePixelsTest : public StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    // The image drawer of the four-channel canvas is the canvas module's own.
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      // The route is set before anything is drawn, so the drawer fetched for this canvas is the
      // real one. All other ids fall through to the recording components.
      if (id == kImageDrawerChannel4Id) return Orvic::Host::CreateCanvasModuleComponent(id);
      return m_standIns.Create(id);
    });
    m_canvas = dynamic_cast<Orvic::IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
    ASSERT_NE(m_canvas, nullptr);
    // All clips and all pixels read by the tests lie within 16 x 16; FillBlack covers the same
    // area.
    m_canvas->SetSize(16, 16);
    m_element = dynamic_cast<CImageFile*>(Make<IAnimatedElement>(kImageFileElementId));
    ASSERT_NE(m_element, nullptr);
  }
  void TearDown() override {
    // Both pointers may still be null when an assertion ended SetUp early.
    if (m_element != nullptr) m_element->Release(0);
    if (m_canvas != nullptr) m_canvas->Release(0);
    StandInServiceTest::TearDown();
  }
  // An opaque image of width x height whose column x has colour columns(x) (0x00RRGGBB).
  OrvicTest::ImageObjectDouble* Load(int width, int height, std::uint32_t (*columns)(int)) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    // The zeroed buffer only fixes the size; the colours are written into the image object
    // afterwards. A row is width * 4 bytes, without padding.
    EXPECT_EQ(m_element->CreateImage(pixels.data(), width, height, 32, width * 4, 1), 1);
    auto* image = dynamic_cast<OrvicTest::ImageObjectDouble*>(m_element->GetImage());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t c = columns(x);
        // SetPixel takes blue, green, red, alpha, so the colour is taken apart from its lowest
        // byte up: 0x320000 gives blue 0, green 0 and red 50.
        image->SetPixel(x, y, static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 255);
      }
    }
    return image;
  }
  // A canvas pixel as 0xAARRGGBB.
  std::uint32_t Pixel(int x, int y) {
    plat::BitmapSurface surface;
    auto* layered = dynamic_cast<Orvic::ILayeredSurface*>(m_canvas);
    // The marker value differs from every pixel the tests expect, so a missing bitmap shows as a
    // failed comparison.
    if (layered == nullptr || !plat::GetBitmapSurface(layered->GetBitmap(), &surface)) return 0xDEADBEEFu;
    // Rows are stride bytes apart and pixels four. The bytes lie in the order blue, green, red,
    // alpha, which the shifts below turn into 0xAARRGGBB.
    const std::uint8_t* p = surface.bits + static_cast<std::size_t>(y) * surface.stride + static_cast<std::size_t>(x) * 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  void FillBlack() {
    // The alpha of 255 makes an untouched pixel read 0xFF000000.
    const RECT all{0, 0, 16, 16};
    m_canvas->FillRect(&all, 0x000000, 255);
  }

  Orvic::IPellCanvas* m_canvas = nullptr;
  CImageFile* m_element = nullptr;
};

std::uint32_t White(int) { return 0xFFFFFF; }
// Column x has red x * 10 (x < 16).
std::uint32_t RedRamp(int x) { return static_cast<std::uint32_t>(x * 10) << 16; }

TEST_F(ImageFilePixelsTest, HalfAlphaOverBlackHalvesEachChannel) {
  Load(4, 4, White);
  FillBlack();
  m_element->SetAlpha(128);
  const RECT clip{2, 2, 6, 6};
  m_element->Draw(m_canvas, 2, 2, &clip);
  const std::uint32_t pixel = Pixel(3, 3);
  // White over black at alpha 128 gives 255 * 128 / 255 = 128; the tolerance of 1 allows for
  // rounding. The loop covers the three colour channels and leaves out the alpha at shift 24.
  for (int shift : {0, 8, 16}) {
    const int channel = static_cast<int>((pixel >> shift) & 0xFF);
    EXPECT_NEAR(channel, 128, 1) << shift;
  }
  EXPECT_EQ(Pixel(7, 7), 0xFF000000u) << "outside the clip";
}

TEST_F(ImageFilePixelsTest, CircleModeLeavesTheCornersAndDrawsTheCentre) {
  Load(10, 10, White);
  FillBlack();
  m_element->SetDrawMode(kPictureDrawCircle, 0, 0);
  const RECT clip{0, 0, 10, 10};
  m_element->Draw(m_canvas, 0, 0, &clip);
  // The corners of the 10 x 10 square lie outside the circle, so they must still show the black
  // fill, while the centre takes the image's white.
  EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(9, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(0, 9), 0xFF000000u);
  EXPECT_EQ(Pixel(9, 9), 0xFF000000u);
  EXPECT_EQ(Pixel(5, 5), 0xFFFFFFFFu);
}

TEST_F(ImageFilePixelsTest, TilePhaseFiveShowsSourceColumnFiveAtTheClipsLeftEdge) {
  Load(10, 4, RedRamp);
  FillBlack();
  m_element->SetDrawMode(kPictureDrawTile, 0, 0);
  // Element at x 0, clip from 5: phase (5 - 0) mod 10 = 5.
  const RECT clip{5, 0, 15, 4};
  m_element->Draw(m_canvas, 0, 0, &clip);
  EXPECT_EQ(m_element->GetParams().tilePhaseX, 5);
  // Column 5 of the ramp has red 5 * 10 = 50 and the next one 60. Canvas column 10 is 5 further
  // on, so (5 + 5) mod 10 leads back to column 0 with red 0.
  EXPECT_EQ((Pixel(5, 1) >> 16) & 0xFF, 50u);
  EXPECT_EQ((Pixel(6, 1) >> 16) & 0xFF, 60u);
  EXPECT_EQ((Pixel(10, 1) >> 16) & 0xFF, 0u) << "the pattern starts again after column 9";
}

}  // namespace
