#include "scene/canvas/CanvasFactory.h"

#include "orvic/SharedServices.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

Orvic::IPellCanvas* CanvasFactory::CreateCanvas(int format) {
  const std::uint32_t componentId = CanvasIdOfFormat(format);
  if (componentId == 0) {
    Orvic::LogToSharedLogger(kInvalidCanvasFormatLine, kLogLevelFailure);
    return nullptr;
  }
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  // The reference makes the factory when needed, creates the canvas with the configured ini
  // name, hands anything that is not a canvas straight back and sets the tag to 0; the caller
  // owns the canvas from here on. A failure is the factory client's to report.
  TOrvicPtr<Orvic::IPellCanvas> canvas(nullptr, componentId);
  return canvas.Detach();
}

void CanvasFactory::ReleaseCanvas(Orvic::IPellCanvas* canvas) {
  if (canvas == nullptr) return;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  // The canvas came from the component factory, so it goes back the same way.
  Orvic::ReleaseThroughFactory(canvas);
}

}  // namespace Orvic
