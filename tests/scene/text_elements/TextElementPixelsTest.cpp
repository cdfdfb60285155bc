// The text element with effects drawing real pixels: the text module's font engine (its
// built-in fixed test face) and text drawers, the canvas module's four-channel canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "canvas/GaxCanvasModule.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/services/DefaultFont.h"
#include "scene/text_elements/CEffectTextElement.h"
#include "text/CFontEngine.h"
#include "text/CTextRenderer.h"
#include "text/TextModuleIds.h"

using namespace Orvic;

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 60;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class TextElementPixelsTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    Orvic::Host::CTextRenderer::SetSurfaceAccessor(nullptr);
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kFontEngine0Id || id == kFontEngine2Id) return &m_engine;
      if (id == Orvic::Host::kTextDrawerFormat1Id || id == Orvic::Host::kTextDrawerFormat2Id ||
          id == Orvic::Host::kTextDrawerFormat3Id) {
        // The drawing selector keeps the drawer and ends it at its final release.
        return new Orvic::Host::CTextRenderer(id, nullptr);
      }
      return m_standIns.Create(id);
    });
    m_canvas = dynamic_cast<Orvic::IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
    ASSERT_NE(m_canvas, nullptr);
    m_canvas->SetSize(kWidth, kHeight);
    const RECT all{0, 0, kWidth, kHeight};
    m_canvas->FillRect(&all, 0xFFFFFF, 255);
    m_element = dynamic_cast<CEffectTextElement*>(Make<IEffectTextElementComponent>(kEffectTextElementId));
    ASSERT_NE(m_element, nullptr);
    LOGFONTW font{};
    font.lfHeight = -20;
    font.lfWeight = 400;
    Orvic::SetFontFaceName(font, L"TestFixed");
    m_element->SetLogFont(&font);
    m_element->SetText(L"AB");
  }
  void TearDown() override {
    if (m_element != nullptr) m_element->Release(0);
    if (m_canvas != nullptr) m_canvas->Release(0);
    StandInServiceTest::TearDown();
  }
  // A canvas pixel as 0xAARRGGBB.
  std::uint32_t Pixel(int x, int y) {
    plat::BitmapSurface surface;
    auto* layered = dynamic_cast<Orvic::ILayeredSurface*>(m_canvas);
    if (layered == nullptr || !plat::GetBitmapSurface(layered->GetBitmap(), &surface)) return 0xDEADBEEFu;
    const std::uint8_t* p = surface.bits + static_cast<std::size_t>(y) * surface.stride + static_cast<std::size_t>(x) * 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  int Draw() {
    const RECT clip{0, 0, kWidth, kHeight};
    return m_element->Draw(m_canvas, 0, 0, &clip);
  }
  // The box of the pixels for which keep answers true; empty (right < left) when there are none.
  template <class Keep>
  RECT BoxOf(Keep keep) {
    RECT box{kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!keep(Pixel(x, y))) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x);
        box.bottom = std::max<LONG>(box.bottom, y);
      }
    }
    return box;
  }

  Orvic::Host::CFontEngine m_engine{kFontEngine0Id, nullptr};
  Orvic::IPellCanvas* m_canvas = nullptr;
  CEffectTextElement* m_element = nullptr;
};

TEST_F(TextElementPixelsTest, BlackTextSetsPixelsOnlyInsideTheFirstLinesBox) {
  ASSERT_GT(m_element->GetWidth(), 0);
  ASSERT_EQ(Draw(), 1);
  const RECT ink = BoxOf([](std::uint32_t p) { return p != kWhite; });
  ASSERT_GE(ink.right, ink.left) << "something was drawn";
  EXPECT_GE(ink.left, 0);
  EXPECT_LT(ink.right, m_element->GetWidth());
  EXPECT_LT(ink.bottom, m_element->GetLineStep());
  const RECT black = BoxOf([](std::uint32_t p) { return p == 0xFF000000u; });
  EXPECT_GE(black.right, black.left) << "fully covered pixels are black";
}

TEST_F(TextElementPixelsTest, AlphaZeroDrawsNothing) {
  m_element->SetAlpha(0);
  Draw();
  const RECT ink = BoxOf([](std::uint32_t p) { return p != kWhite; });
  EXPECT_LT(ink.right, ink.left);
}

TEST_F(TextElementPixelsTest, AProjectionPutsShadowPixelsRightOfAndBelowTheGlyphs) {
  m_element->SetTextColor(0x000000);
  ASSERT_EQ(Draw(), 1);
  const RECT glyphs = BoxOf([](std::uint32_t p) { return p != kWhite; });
  const RECT all{0, 0, kWidth, kHeight};
  m_canvas->FillRect(&all, 0xFFFFFF, 255);
  // A pure blue shadow (COLORREF 0xFF0000).
  m_element->SetTextEffect(L"Projection:ff0000,2,2;");
  ASSERT_EQ(Draw(), 1);
  const RECT shadow = BoxOf([](std::uint32_t p) {
    const int r = static_cast<int>((p >> 16) & 0xFF);
    const int b = static_cast<int>(p & 0xFF);
    return b > 200 && r < 60;
  });
  ASSERT_GE(shadow.right, shadow.left) << "shadow pixels exist";
  EXPECT_GT(shadow.right, glyphs.right);
  EXPECT_GT(shadow.bottom, glyphs.bottom);
  EXPECT_GE(shadow.left, glyphs.left + 2);
  EXPECT_GE(shadow.top, glyphs.top + 2);
}

}  // namespace
