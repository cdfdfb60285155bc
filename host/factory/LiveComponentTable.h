// The factory's count of each live component it handed out: a flat table keyed by the
// component's address, so a creation or a release reads one or two cache lines of one block
// instead of a bucket, a node and its neighbour's node.
#pragma once

#include "share/FlatAddressTable.h"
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
  FlatAddressTable<int> m_counts;
};

}  // namespace Orvic::Host
