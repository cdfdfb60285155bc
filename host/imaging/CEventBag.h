// The property bag a frame player hands its stop listener. It keeps every kind of value as the
// property set of the library does, so that a listener may read or copy it as it would any bag.
#pragma once

#include "canvas/TCanvasComponent.h"
#include "orvic/IPropertySet.h"
#include "share/TMapPropertySet.h"

namespace Orvic::Host {

class CEventBag final : public TMapPropertySet<TCanvasComponent<IPropertySet>> {
 public:
  CEventBag() : TMapPropertySet(kPropertySetComponentId) {}
  virtual ~CEventBag() = default;
};

}  // namespace Orvic::Host
