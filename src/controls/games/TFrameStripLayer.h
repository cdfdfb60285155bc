// TFrameStripLayer: the element base of a game layer that draws one image file element, a strip
// of frames, by switching its frame for each place it draws (the countdown's digits, the digit
// number). The layer hosts the strip (TPartHostLayer: the strip's invalidations while the layer
// draws are dropped); the strip is kept from ever playing its frames (before it ever has an
// owner: with one it would start playing). Besides the strip's invalidations, the rectangles
// the layer is asked to invalidate while it draws are dropped too.
//
//   TFrameStripLayer<layer interface, component id>
#pragma once

#include <cstdint>

#include "controls/games/TPartHostLayer.h"
#include "orvic/IAnimatedElement.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

template <class TInterface, std::uint32_t kId>
class TFrameStripLayer : public TPartHostLayer<TInterface, kId> {
 public:
  // The owner goes on to the strip, with the layer as its host.
  void OnAttached() override { this->AttachParts({m_strip.Get()}); }
  BOOL InvalidateRect(const RECT* rect) override {
    return this->IsDrawing() ? 0 : TPartHostLayer<TInterface, kId>::InvalidateRect(rect);
  }

  // The strip, null when the factory made none.
  IAnimatedElement* GetStrip() const { return m_strip.Get(); }

 protected:
  TFrameStripLayer() {
    if (m_strip) m_strip->DisablePlay();
  }
  ~TFrameStripLayer() override {
    if (m_strip) m_strip->SetOwner(nullptr, nullptr);
  }

 private:
  TOrvicPtr<IAnimatedElement> m_strip;
};

}  // namespace Orvic
