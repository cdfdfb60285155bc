// The frame elements drawing real pixels through the canvas module's canvas and image drawer:
// corners stay what their images are, and a tiled one-pixel middle shows its column at every x
// between the ends.
#include <gtest/gtest.h>

#include <cstdint>

#include "FrameElementTestBase.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "scene/frames/CNinePartImage.h"
#include "scene/frames/CThreePartImage.h"

using namespace Orvic;

namespace {

using OrvicTest::ImageObjectDouble;

constexpr int kFrameWidth = 100;
constexpr int kFrameHeight = 50;

class FramePixelsTest : public OrvicTest::FrameElementTestBase {
 protected:
  void SetUp() override {
    FrameElementTestBase::SetUp();
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kImageDrawerChannel4Id) return Orvic::Host::CreateCanvasModuleComponent(id);
      return m_standIns.Create(id);
    });
    // Made straight from the module and not through New, so the base's list doesn't hold it and
    // TearDown has to release it.
    m_pixels = dynamic_cast<Orvic::IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
    ASSERT_NE(m_pixels, nullptr);
    m_pixels->SetSize(kFrameWidth, kFrameHeight);
  }
  void TearDown() override {
    // TearDown also runs after the assertion in SetUp has failed, and the pointer is null then.
    if (m_pixels != nullptr) m_pixels->Release(0);
    FrameElementTestBase::TearDown();
  }
  // A canvas pixel as 0xAARRGGBB.
  std::uint32_t Pixel(int x, int y) {
    plat::BitmapSurface surface;
    auto* layered = dynamic_cast<Orvic::ILayeredSurface*>(m_pixels);
    // The value given back without a surface has alpha 0xDE, so it can't equal an expected colour,
    // as those have alpha 0xFF.
    if (layered == nullptr || !plat::GetBitmapSurface(layered->GetBitmap(), &surface)) return 0xDEADBEEFu;
    // Rows lie stride bytes apart and a pixel takes four bytes, blue first and alpha last. x and y
    // must be inside the canvas.
    const std::uint8_t* p = surface.bits + static_cast<std::size_t>(y) * surface.stride + static_cast<std::size_t>(x) * 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  // Paints every pixel of the part's image opaque with colour(x, y) (0x00RRGGBB).
  template <class Colour>
  static void Paint(IAnimatedElement* part, Colour colour) {
    ImageObjectDouble* image = ImageOf(part);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < image->GetHeight(); ++y) {
      for (int x = 0; x < image->GetWidth(); ++x) {
        const std::uint32_t c = colour(x, y);
        // SetPixel takes blue, green, red, alpha, so 0xFF0000 goes in as 0, 0, 255.
        image->SetPixel(x, y, static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 255);
      }
    }
  }

  Orvic::IPellCanvas* m_pixels = nullptr;
};

// A colour that differs at every pixel of an 8 x 8 corner and between corners.
std::uint32_t CornerColour(int corner, int x, int y) {
  // For corner 8 the red value is 490 = 0x1EA. Paint's byte cast keeps 0xEA, and the extra bit
  // lands in the alpha byte, which the comparison fills with 0xFF anyway. Corners 0, 2, 6 and 8 so
  // get reds 10, 130, 114 and 234.
  return (static_cast<std::uint32_t>(corner * 60 + 10) << 16) | (static_cast<std::uint32_t>(x * 30) << 8) |
         static_cast<std::uint32_t>(y * 30);
}

TEST_F(FramePixelsTest, ANinePartFrameKeepsItsCornersAsTheirImages) {
  Factory2D()->AddFile(L"corner.png", 8, 8);
  Factory2D()->AddFile(L"h.png", 4, 8);
  Factory2D()->AddFile(L"v.png", 8, 4);
  Factory2D()->AddFile(L"centre.png", 4, 4);
  auto* frame = New<CNinePartImage>(kNinePartImageId);
  ASSERT_EQ(frame->LoadFromPropertySet(Set(NineParts(L"corner.png", L"h.png", L"v.png", L"centre.png"))), 1);
  const int corners[4] = {0, 2, 6, 8};
  for (int corner : corners) Paint(frame->GetPart(corner), [corner](int x, int y) { return CornerColour(corner, x, y); });
  for (int edge : {1, 3, 5, 7}) Paint(frame->GetPart(edge), [](int, int) { return 0x808080u; });
  Paint(frame->GetPart(4), [](int, int) { return 0x000000u; });
  frame->SetSize(kFrameWidth, kFrameHeight);
  const RECT all{0, 0, kFrameWidth, kFrameHeight};
  frame->Draw(m_pixels, 0, 0, &all);
  for (int corner : corners) {
    const POINT at = frame->GetPartPosition(corner);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(Pixel(at.x + x, at.y + y), 0xFF000000u | CornerColour(corner, x, y))
            << "corner " << corner << " at " << x << "," << y;
  }
  EXPECT_EQ(Pixel(50, 2), 0xFF808080u) << "the top edge";
  EXPECT_EQ(Pixel(50, 25), 0xFF000000u) << "the centre";
}

TEST_F(FramePixelsTest, ATiledOnePixelMiddleShowsItsColumnAtEveryXBetweenTheEnds) {
  Factory2D()->AddFile(L"l.png", 10, 20);
  Factory2D()->AddFile(L"m.png", 1, 20);
  Factory2D()->AddFile(L"r.png", 12, 20);
  auto* bar = New<CThreePartImageH>(kThreePartImageHId);
  // Parts alone change nothing the bar answers TRUE for; they are simply there afterwards.
  bar->LoadFromPropertySet(Set({{0x200004, L"l.png"}, {0x200005, L"m.png"}, {0x200006, L"r.png"}}));
  Paint(bar->GetPart(CThreePartImageH::kFirst), [](int, int) { return 0xFF0000u; });
  Paint(bar->GetPart(CThreePartImageH::kMiddle), [](int, int y) { return 0x00FF00u | static_cast<std::uint32_t>(y * 12); });
  Paint(bar->GetPart(CThreePartImageH::kLast), [](int, int) { return 0x0000FFu; });
  // With a height of 0 the bar still shows the 20 rows of its part images.
  bar->SetSize(kFrameWidth, 0);
  const RECT all{0, 0, kFrameWidth, kFrameHeight};
  bar->Draw(m_pixels, 0, 0, &all);
  for (int y = 0; y < 20; ++y) {
    // The right end starts at 100 - 12 = 88, so the single middle column has to appear 78 times,
    // from x 10 to 87.
    for (int x = 10; x < 88; ++x)
      ASSERT_EQ(Pixel(x, y), 0xFF00FF00u | static_cast<std::uint32_t>(y * 12)) << x << "," << y;
    EXPECT_EQ(Pixel(9, y), 0xFFFF0000u);
    EXPECT_EQ(Pixel(88, y), 0xFF0000FFu);
  }
}

}  // namespace
