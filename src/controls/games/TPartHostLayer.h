// TPartHostLayer: the element base of a game layer that owns elements of its own (image strips,
// colour fills, a border) and draws them itself, switching their frames and sizes as it goes.
// The layer is their element host: outside a draw their invalidations become the layer's; those
// they send while the layer draws (a frame switch per card, tile or digit) are dropped, as they
// would only ask for the draw in progress. The layer never takes the mouse and keeps no alpha of
// its own.
//
//   TPartHostLayer<layer interface, component id>
#pragma once

#include <cstdint>
#include <initializer_list>

#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"
#include "scene/elements/TVisualElementHostImpl.h"

namespace Orvic {

template <class TInterface, std::uint32_t kId>
class TPartHostLayer : public TVisualElementHostImpl<TInterface, kId> {
 public:
  TPartHostLayer(const TPartHostLayer&) = delete;
  TPartHostLayer& operator=(const TPartHostLayer&) = delete;

  BOOL HitTest(int, int) override { return 0; }
  void SetAlpha(int) override {}
  BOOL InvalidateElement(IVisualElement* element) override {
    return m_bDrawing ? 0 : TVisualElementHostImpl<TInterface, kId>::InvalidateElement(element);
  }

 protected:
  TPartHostLayer() = default;
  ~TPartHostLayer() override = default;

  // Runs draw with the parts' invalidations dropped; answers what draw answers.
  template <class TDraw>
  decltype(auto) WhileDrawing(TDraw&& draw) {
    m_bDrawing = true;
    const DrawingEnd end{&m_bDrawing};
    return draw();
  }
  bool IsDrawing() const { return m_bDrawing; }

  // Gives each part (null ones are skipped) the layer's owner with the layer as its host; a
  // layer without an owner leaves its parts without a host too.
  void AttachParts(std::initializer_list<IVisualElement*> parts) {
    IElementHost* host = this->GetOwner() != nullptr ? this->GetInnerHost() : nullptr;
    for (IVisualElement* part : parts) {
      if (part != nullptr) part->SetOwner(this->GetOwner(), host);
    }
  }

 private:
  struct DrawingEnd {
    bool* drawing;
    ~DrawingEnd() { *drawing = false; }
  };

  bool m_bDrawing = false;
};

}  // namespace Orvic
