// The drawing-component selector (component 213, a singleton): picks the drawing component of
// another module for a canvas pixel format and an image format from a fixed table, and keeps
// the image engine component for image engines 3 and 4. Every component it makes is kept until
// its final release.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/IImplementationSelectors.h"
#include "runtime/component/CachedComponent.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class ImplementationSelector213 final : public TComponentImpl<IImplementationSelector213, kImplementationSelector213Id> {
 public:
  // Rows of the drawing table, one kept component each.
  static constexpr std::size_t kDrawerRowCount = 18;

  // Reads the configured image engine once; nothing is made yet.
  ImplementationSelector213();
  ~ImplementationSelector213() override = default;
  ImplementationSelector213(const ImplementationSelector213&) = delete;
  ImplementationSelector213& operator=(const ImplementationSelector213&) = delete;

  IComponent* Select(int canvasFormat, int imageFormat, int create) override;
  IComponent* GetEngineComponent() override;

  // Releases every kept drawing component and the image engine component.
  void Uninit() override;

  // The component id of the first row serving the pair, or 0 when none does.
  static std::uint32_t FindDrawerId(int canvasFormat, int imageFormat);

 private:
  TraceContext m_trace{kImplementationSelector213Id};
  Orvic::TCachedComponent<IComponent> m_drawers[kDrawerRowCount];
  Orvic::TCachedComponent<IComponent> m_engine;
  int m_nImgEngine = 0;
};

}  // namespace Orvic
