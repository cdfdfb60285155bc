/*
 * Keeps one module-wide map from path text to a position and the file length it was found with; a
 * lookup must present that same length to get the position back.
 */
#include "config/layout/BinaryLayoutPositionCache.h"

namespace Orvic {

namespace {

// A namespace-scope object: constructed by the module's load-time initialisation and
// destroyed when the module unloads, never before.
BinaryLayoutPositionCache g_positionCache;

}  // namespace

BinaryLayoutPositionCache& BinaryLayoutPositionCache::Instance() { return g_positionCache; }

bool BinaryLayoutPositionCache::Find(std::wstring_view pathText, std::uint32_t fileLength,
                                     std::uint32_t& position) const {
  const auto found = m_entries.find(pathText);
  if (found == m_entries.end()) return false;
  const Entry& entry = found->second;
  // The position must lie before the end: a length of 100 admits 0 to 99. A rejected entry stays
  // until Store overwrites it.
  if (entry.fileLength != fileLength || entry.position >= fileLength) return false;
  position = entry.position;
  return true;
}

void BinaryLayoutPositionCache::Store(std::wstring_view pathText, std::uint32_t position, std::uint32_t fileLength) {
  const auto found = m_entries.find(pathText);
  if (found != m_entries.end()) {
    found->second = Entry{position, fileLength};
    return;
  }
  m_entries.emplace(std::wstring(pathText), Entry{position, fileLength});
}

}  // namespace Orvic
