/*
 * Interns font records by a linear search: an equal record gets its old index back, a new one goes
 * to the end.
 */
#include "runtime/services/FontPool.h"

#include <cstring>

#include "orvic/IUIConfig.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/DefaultFont.h"

namespace Orvic {

FontPool::FontPool() {
  // Record 0 exists from the start, whatever the configuration can give.
  LOGFONTW font = Orvic::MakeDefaultUIFont();
  {
    TOrvicPtr<IUIConfig> config;
    if (config) {
      // Cleared first, so that any byte the configuration leaves unwritten is zero when AddFont
      // compares records.
      font = LOGFONTW{};
      config->GetDefaultFont(&font);
    }
  }
  AddFont(&font);
}

std::uint32_t FontPool::AddFont(const LOGFONTW* font) {
  if (font == nullptr) return 0;
  const std::size_t count = m_fonts.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Bytes behind the face name's terminator count too.
    if (std::memcmp(&m_fonts[i], font, sizeof(LOGFONTW)) == 0) return static_cast<std::uint32_t>(i);
  }
  m_fonts.push_back(*font);
  return static_cast<std::uint32_t>(count);
}

const LOGFONTW* FontPool::GetFont(std::uint32_t index) {
  if (m_fonts.empty()) return nullptr;
  // With 3 records, index 7 answers record 0.
  if (index >= m_fonts.size()) index = 0;
  return &m_fonts[index];
}

}  // namespace Orvic
