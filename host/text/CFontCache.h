// The font objects of one owner, kept by their key: the 92 bytes of the LOGFONTW and the 3-D
// flag. An object lives as long as the cache.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "CFontObject.h"

namespace Orvic::Host {

class IFontSettings;

class CFontCache {
 public:
  // settings may be null (no configuration); the cache does not own it.
  explicit CFontCache(IFontSettings* settings) : m_settings(settings) {}

  // The object for the font and flag (any non-zero flag is 1), made on first use; null when
  // no face can be opened (asked again next time). Owned by the cache.
  CFontObject* Get(const LOGFONTW& font, int use3D);
  // Number of objects held.
  std::size_t GetCount() const { return m_objects.size(); }

 private:
  struct Key {
    std::array<std::uint8_t, sizeof(LOGFONTW)> bytes{};
    int use3D = 0;
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  IFontSettings* m_settings = nullptr;
  std::unordered_map<Key, std::unique_ptr<CFontObject>, KeyHash> m_objects;
};

}  // namespace Orvic::Host
