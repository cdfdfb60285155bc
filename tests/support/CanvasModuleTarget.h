// A 4-channel canvas of the canvas module, dirty over its whole surface and released at the
// end: a target for a control's own IControl::Draw, whose pixels a test reads back.
#pragma once

#include <cstdint>
#include <cstring>

#include "canvas/GaxCanvasModule.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"

namespace OrvicTest {

class CanvasModuleTarget {
 public:
  CanvasModuleTarget(int width, int height)
      : m_component(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId)),
        m_canvas(dynamic_cast<Orvic::IPellCanvas*>(m_component)) {
    if (m_canvas == nullptr) return;
    m_canvas->SetSize(width, height);
    const RECT all{0, 0, width, height};
    m_canvas->GetDirtyRegion()->AddRect(&all);
  }
  ~CanvasModuleTarget() {
    if (m_component != nullptr) m_component->Release(0);
  }
  CanvasModuleTarget(const CanvasModuleTarget&) = delete;
  CanvasModuleTarget& operator=(const CanvasModuleTarget&) = delete;

  Orvic::IPellCanvas* Get() const { return m_canvas; }
  // A drawn pixel as 0xAARRGGBB (premultiplied); 0 where nothing was drawn, 0xDEADBEEF without
  // a surface.
  std::uint32_t Pixel(int x, int y) const {
    plat::BitmapSurface surface;
    if (m_canvas == nullptr || m_canvas->GetLayeredSurface() == nullptr ||
        !plat::GetBitmapSurface(m_canvas->GetLayeredSurface()->GetBitmap(), &surface))
      return 0xDEADBEEFu;
    std::uint32_t value = 0;
    std::memcpy(&value, surface.bits + y * surface.stride + x * 4, 4);
    return value;
  }

 private:
  IComponent* m_component = nullptr;
  Orvic::IPellCanvas* m_canvas = nullptr;
};

}  // namespace OrvicTest
