/*
 * Hands font requests to the engine's cache and a forced release to the stored action.
 */
#include "CFontEngine.h"

#include "orvic/DrawRecords.h"

namespace Orvic::Host {

CFontEngine::CFontEngine(std::uint32_t componentId, std::unique_ptr<IFontSettings> settings)
    : THostComponent(componentId), m_settings(std::move(settings)), m_cache(m_settings.get()) {}

CFontEngine::~CFontEngine() = default;

void CFontEngine::Release(int force) {
  if (force == 0 || !m_finalRelease) return;
  // The action may end this engine, so it runs from a local that outlives the member.
  auto action = std::move(m_finalRelease);
  action(this);
}

IFontObject* CFontEngine::CreateFontObject(const TextDrawRecord* record, int use3D) {
  if (record == nullptr) return nullptr;
  return m_cache.Get(record->font, use3D);
}

int CFontEngine::ForwardText(const wchar_t* /*text*/) { return 0; }

}  // namespace Orvic::Host
