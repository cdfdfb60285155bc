// What the pixel tests of the text elements share: the text module's font engine (its built-in
// fixed test face) and text drawers behind the factory, a white four-channel canvas of the
// canvas module, and readers of its pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "canvas/GaxCanvasModule.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "runtime/StandInServiceFixture.h"
#include "text/CFontEngine.h"
#include "text/CTextRenderer.h"
#include "text/TextModuleIds.h"

namespace OrvicTest {

class TextPixelsTest : public StandInServiceTest {
 protected:
  static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

  TextPixelsTest(int width, int height) : m_width(width), m_height(height) {}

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
    m_canvas->SetSize(m_width, m_height);
    Whiten();
  }
  void TearDown() override {
    if (m_canvas != nullptr) m_canvas->Release(0);
    m_canvas = nullptr;
    StandInServiceTest::TearDown();
  }

  // The whole canvas.
  RECT Whole() const { return RECT{0, 0, m_width, m_height}; }
  // Paints the whole canvas opaque white.
  void Whiten() {
    const RECT all = Whole();
    m_canvas->FillRect(&all, 0xFFFFFF, 255);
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
  // The box (right and bottom inclusive) of the pixels for which keep answers true; empty
  // (right < left) when there are none.
  template <class Keep>
  RECT BoxOf(Keep keep) {
    RECT box{m_width, m_height, -1, -1};
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        if (!keep(Pixel(x, y))) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x);
        box.bottom = std::max<LONG>(box.bottom, y);
      }
    }
    return box;
  }
  // The box of the pixels that are not white.
  RECT InkBox() {
    return BoxOf([](std::uint32_t p) { return p != kWhite; });
  }

  const int m_width;
  const int m_height;
  Orvic::Host::CFontEngine m_engine{kFontEngine0Id, nullptr};
  Orvic::IPellCanvas* m_canvas = nullptr;
};

}  // namespace OrvicTest
