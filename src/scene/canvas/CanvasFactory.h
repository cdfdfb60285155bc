// The canvas factory (component 871, a singleton registered for the whole process): makes the
// canvas component of a format through the component factory and takes canvases back. It keeps
// no canvas itself: each caller owns what it received until it gives it back.
#pragma once

#include <cstdint>

#include "orvic/ICanvasFactory.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class CanvasFactory final : public TComponentImpl<ICanvasFactory, kCanvasFactoryId> {
 public:
  CanvasFactory() = default;
  ~CanvasFactory() override = default;
  CanvasFactory(const CanvasFactory&) = delete;
  CanvasFactory& operator=(const CanvasFactory&) = delete;

  Orvic::IPellCanvas* CreateCanvas(int format) override;
  void ReleaseCanvas(Orvic::IPellCanvas* canvas) override;

 private:
  TraceContext m_trace{kCanvasFactoryId};
};

}  // namespace Orvic
