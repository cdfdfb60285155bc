// The library's own hooks (control id -1), in the order they were added. Every button of a
// page files one while its layout is restored and takes it out when the restore has ended, so
// adding, taking out and asking for one hook cost the same however many are filed.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "runtime/memory/ModuleMemory.h"

struct IControlEventSink;

namespace Orvic {

class LibraryHookList {
 public:
  using Snapshot = std::vector<IControlEventSink*, ModuleStdAllocator<IControlEventSink*>>;

  // Files the hook; false when it is filed already.
  bool Add(IControlEventSink* hook);
  // Takes the hook out; false when it was not filed.
  bool Remove(IControlEventSink* hook);
  bool Contains(IControlEventSink* hook) const { return m_index.count(hook) != 0; }
  void Clear();
  // The hooks filed now, in order.
  Snapshot Hooks() const;

 private:
  // Taken-out hooks leave a null behind until they outnumber the filed ones.
  void Compact();

  Snapshot m_order;
  std::unordered_map<IControlEventSink*, std::size_t, std::hash<IControlEventSink*>, std::equal_to<>,
                     ModuleStdAllocator<std::pair<IControlEventSink* const, std::size_t>>>
      m_index;
};

}  // namespace Orvic
