// Where the record a ".zubx" node path names starts, remembered for the life of the module so
// that a layout loaded again by any parser skips the search. Each position is kept with the
// length of the file it was found in: a file replaced by one of another length is searched
// again rather than read from a position that no longer means anything.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Orvic {

class BinaryLayoutPositionCache {
 public:
  // The module's one cache: built when the module loads, freed when it unloads.
  static BinaryLayoutPositionCache& Instance();

  // The position stored for the path text when it was found in a file of fileLength bytes and
  // lies inside it; false (position untouched) otherwise.
  bool Find(std::wstring_view pathText, std::uint32_t fileLength, std::uint32_t& position) const;
  // Stores (or replaces) the position of the path text found in a file of fileLength bytes.
  void Store(std::wstring_view pathText, std::uint32_t position, std::uint32_t fileLength);
  // Number of path texts held.
  std::size_t GetSize() const { return m_entries.size(); }

 private:
  struct Entry {
    std::uint32_t position = 0;
    std::uint32_t fileLength = 0;
  };
  // The process heap rather than the module allocator: the cache is freed during unload, when
  // the module's pool and the host's allocator may already be gone.
  using Map = std::map<std::wstring, Entry, std::less<>>;

  Map m_entries;
};

}  // namespace Orvic
