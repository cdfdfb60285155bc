/*
 * Keeps one font object for a LOGFONTW and flag: Get builds the key, and a failed creation stores
 * nothing, so the map holds no null pointers.
 */
#include "CFontCache.h"

#include <cstring>

namespace Orvic::Host {

std::size_t CFontCache::KeyHash::operator()(const Key& key) const {
  // FNV-1a over the bytes and the flag.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (std::uint8_t byte : key.bytes) hash = (hash ^ byte) * 0x100000001b3ull;
  hash = (hash ^ static_cast<std::uint64_t>(key.use3D)) * 0x100000001b3ull;
  return static_cast<std::size_t>(hash);
}

CFontObject* CFontCache::Get(const LOGFONTW& font, int use3D) {
  Key key;
  // All bytes count, so face names that differ only after their terminator give separate objects.
  std::memcpy(key.bytes.data(), &font, sizeof font);
  key.use3D = use3D != 0 ? 1 : 0;
  auto found = m_objects.find(key);
  if (found != m_objects.end()) return found->second.get();
  std::unique_ptr<CFontObject> object = CFontObject::Create(font, key.use3D, m_settings);
  if (!object) return nullptr;
  return m_objects.emplace(key, std::move(object)).first->second.get();
}

}  // namespace Orvic::Host
