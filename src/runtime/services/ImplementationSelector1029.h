// The font engine selector (component 1029, a singleton): makes the 2-D and the 3-D font
// engine of another module from the engine numbers configured at the moment they are first
// needed, keeps them, and forwards texts to them. The engines are never released here: they
// live until the process ends.
#pragma once

#include <cstdint>

#include "orvic/IFontEngine.h"
#include "orvic/IImplementationSelectors.h"
#include "orvic/IUIConfig.h"
#include "runtime/component/CachedComponent.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class ImplementationSelector1029 final
    : public TComponentImpl<IImplementationSelector1029, kImplementationSelector1029Id> {
 public:
  // Takes the configuration for the object's lifetime; no engine is made yet.
  ImplementationSelector1029() = default;
  // Lets the engines go without releasing them; the configuration is given back.
  ~ImplementationSelector1029() override;
  ImplementationSelector1029(const ImplementationSelector1029&) = delete;
  ImplementationSelector1029& operator=(const ImplementationSelector1029&) = delete;

  int Forward(const wchar_t* text, int use3D) override;

  // The font engine component of an engine number, or 0 when the number names none.
  static std::uint32_t FindEngineId(int engineNumber);

 private:
  // The engine kept for use3D, made from the configuration's engine number when there is none
  // yet; null when the number names no engine or the factory makes nothing.
  IFontEngine* GetEngine(int use3D);

  TraceContext m_trace{kImplementationSelector1029Id};
  TOrvicPtr<IUIConfig> m_config;
  Orvic::TCachedComponent<IFontEngine> m_engine2D;
  Orvic::TCachedComponent<IFontEngine> m_engine3D;
};

}  // namespace Orvic
