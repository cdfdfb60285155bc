/*
 * Forwards text to one of two lazily made font engines. Forward enters the call guard, then
 * GetEngine answers the engine kept in the 2-D or 3-D slot, or turns the configured number into a
 * component id and fills the slot. Without an engine, Forward answers 0.
 */
#include "runtime/services/ImplementationSelector1029.h"

#include <iterator>

namespace Orvic {

namespace {

// Font engine components by engine number.
constexpr std::uint32_t kFontEngineIds[] = {kFontEngine0Id, 1032, kFontEngine2Id, 1195, 1242, 1362, 0x1000011};

}  // namespace

ImplementationSelector1029::~ImplementationSelector1029() {
  m_engine2D.Abandon();
  m_engine3D.Abandon();
}

// The number is the table index: 1 gives 1032, 7 and -1 give 0.
std::uint32_t ImplementationSelector1029::FindEngineId(int engineNumber) {
  if (engineNumber < 0 || static_cast<std::size_t>(engineNumber) >= std::size(kFontEngineIds)) return 0;
  return kFontEngineIds[engineNumber];
}

IFontEngine* ImplementationSelector1029::GetEngine(int use3D) {
  Orvic::TCachedComponent<IFontEngine>& slot = use3D != 0 ? m_engine3D : m_engine2D;
  // A kept engine wins: changing the configured number later does not replace it.
  if (IFontEngine* held = slot.Get()) return held;
  IUIConfig* config = m_config.Get();
  if (config == nullptr) return nullptr;
  // Read now, not at construction: a number set since then is what counts.
  const int engineNumber = use3D != 0 ? config->GetFont3DEngine() : config->GetFontEngine();
  const std::uint32_t componentId = FindEngineId(engineNumber);
  if (componentId == 0) return nullptr;
  return slot.GetOrCreate(componentId);
}

int ImplementationSelector1029::Forward(const wchar_t* text, int use3D) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  IFontEngine* engine = GetEngine(use3D);
  return engine != nullptr ? engine->ForwardText(text) : 0;
}

}  // namespace Orvic
