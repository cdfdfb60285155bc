// One name table of the property registry: property and event names (compared exactly) with
// the property id and the PropertyTextKind each stands for. Copyable: a class table starts as
// a full copy of the common table, so one search answers a lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/memory/WideNameMap.h"

namespace Orvic {

// What a name stands for.
struct PropertyNameEntry {
  std::uint32_t id = 0;
  std::int32_t kind = 0;
};

class PropertyNameTable {
 public:
  // Inserts the name, or replaces the entry of a name already present.
  void Set(std::wstring_view name, std::uint32_t id, std::int32_t kind);
  // The entry of the name, or null; valid until the table changes.
  const PropertyNameEntry* Find(std::wstring_view name) const;
  // Number of names.
  std::size_t Size() const { return m_entries.size(); }
  bool Empty() const { return m_entries.empty(); }
  // Forgets every name.
  void Clear() { m_entries.clear(); }

 private:
  // Every text of a layout or style is looked up here by its name, in tables of several
  // hundred names: a hash answers without the dozen string compares and node hops of an
  // ordered tree. Nothing walks the names in order.
  using EntryMap = WideNameMap<PropertyNameEntry>;

  EntryMap m_entries;
};

}  // namespace Orvic
