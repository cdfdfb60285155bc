// TFrameStripLayer: the element base of a game layer that draws one image file element, a strip
// of frames, by switching its frame for each place it draws (the countdown's digits, the digit
// number). The layer hosts the strip: the strip gets the layer's owner with the layer as its
// host, is kept from ever playing its frames (before it ever has an owner: with one it would
// start playing), and the invalidations it sends while the layer draws (every frame switch) are
// dropped, as they would only ask for the draw in progress. The layer never takes the mouse and
// keeps no alpha of its own.
//
//   TFrameStripLayer<layer interface, component id>
#pragma once

#include <cstdint>

#include "orvic/IAnimatedElement.h"
#include "runtime/component/FactoryClient.h"
#include "scene/elements/TVisualElementHostImpl.h"

namespace Orvic {

template <class TInterface, std::uint32_t kId>
class TFrameStripLayer : public TVisualElementHostImpl<TInterface, kId> {
 public:
  TFrameStripLayer(const TFrameStripLayer&) = delete;
  TFrameStripLayer& operator=(const TFrameStripLayer&) = delete;

  BOOL HitTest(int, int) override { return 0; }
  void SetAlpha(int) override {}
  // The owner goes on to the strip, with the layer as its host.
  void OnAttached() override {
    if (!m_strip) return;
    if (this->GetOwner() == nullptr)
      m_strip->SetOwner(nullptr, nullptr);
    else
      m_strip->SetOwner(this->GetOwner(), this->GetInnerHost());
  }
  BOOL InvalidateRect(const RECT* rect) override {
    return m_bDrawing ? 0 : TVisualElementHostImpl<TInterface, kId>::InvalidateRect(rect);
  }
  BOOL InvalidateElement(IVisualElement* element) override {
    return m_bDrawing ? 0 : TVisualElementHostImpl<TInterface, kId>::InvalidateElement(element);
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

  // Runs draw (answering its answer) with the strip's invalidations dropped.
  template <class TDraw>
  int DrawingStrip(TDraw&& draw) {
    m_bDrawing = true;
    const int result = draw();
    m_bDrawing = false;
    return result;
  }

 private:
  TOrvicPtr<IAnimatedElement> m_strip;
  bool m_bDrawing = false;
};

}  // namespace Orvic
