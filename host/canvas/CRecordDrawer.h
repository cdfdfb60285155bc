// The paint-record drawers (kFillRecordDrawerId .. kCustomRecordDrawerId of orvic/IDrawers.h):
// each draws its record with the canvas operation that an element's direct drawing uses, so
// a consumer of paint records shows the same pixels as the element's own Draw. They work on
// the canvases of any module.
#pragma once

#include <cstdint>

#include "canvas/TCanvasComponent.h"
#include "orvic/IDrawers.h"

namespace Orvic::Host {

class CRecordDrawer final : public TCanvasComponent<IRecordDrawer> {
 public:
  // componentId is one of the five record drawer ids; it chooses the record kind.
  explicit CRecordDrawer(std::uint32_t componentId) : TCanvasComponent<IRecordDrawer>(componentId) {}

  // fill: FillRect(rect, colour, alpha); frame: FrameRect(rect, colour, alpha, clip); caret
  // line: DrawLine((left, top), (right, bottom), colour, alpha); grid line: FillRectPoints(from,
  // to, pen, alpha); custom: nothing. Answers 1, 0 for a null argument.
  int DrawRecord(Orvic::IPellCanvas* canvas, const void* record) override;

 private:
  ~CRecordDrawer() override = default;
};

}  // namespace Orvic::Host
