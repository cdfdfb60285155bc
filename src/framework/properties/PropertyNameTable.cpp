/*
 * Stores and looks up entries by name; a second Set of a name overwrites its id and kind.
 */
#include "framework/properties/PropertyNameTable.h"

namespace Orvic {

void PropertyNameTable::Set(std::wstring_view name, std::uint32_t id, std::int32_t kind) {
  // A ModuleWideName is built only after this search fails, for a new name.
  auto found = m_entries.find(name);
  if (found != m_entries.end()) {
    found->second = PropertyNameEntry{id, kind};
    return;
  }
  m_entries.emplace(ModuleWideName(name.data(), name.size()), PropertyNameEntry{id, kind});
}

const PropertyNameEntry* PropertyNameTable::Find(std::wstring_view name) const {
  auto found = m_entries.find(name);
  return found == m_entries.end() ? nullptr : &found->second;
}

}  // namespace Orvic
