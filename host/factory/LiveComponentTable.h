// The factory's count of each live component it handed out: a flat table keyed by the
// component's address, so a creation or a release reads one or two cache lines of one block
// instead of a bucket, a node and its neighbour's node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orvic/IComponent.h"

namespace Orvic::Host {

class LiveComponentTable {
 public:
  // One more creation of the component.
  void Add(IComponent* component);
  // One creation fewer; the component is forgotten with its last one. Nothing for an unknown one.
  void Release(IComponent* component);
  // Forgets the component whatever its count.
  void Erase(IComponent* component);
  // The sum of every component's count.
  int TotalCount() const;

 private:
  struct Slot {
    IComponent* component = nullptr;  // null: empty
    int count = 0;
  };

  // Open addressing with linear probing; the slot count is a power of two, at most half full.
  std::size_t Home(const IComponent* component) const;
  // The slot holding the component, or the size of the table.
  std::size_t Find(const IComponent* component) const;
  void EraseAt(std::size_t slot);
  void Grow();

  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
};

}  // namespace Orvic::Host
