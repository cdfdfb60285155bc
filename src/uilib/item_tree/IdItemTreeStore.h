// The item tree store this library uses (component 837): five links per id, so every
// neighbour query is one lookup.
#pragma once

#include <cstdint>

#include "uilib/item_tree/TItemTreeStoreImpl.h"

namespace Orvic {

// The link record of the id-keyed store; 0 in a link means none.
struct TreeLinks {
  static constexpr bool kKeepsNext = true;

  std::uint32_t parent = 0;
  std::uint32_t firstChild = 0;
  std::uint32_t lastChild = 0;
  std::uint32_t prevSibling = 0;
  std::uint32_t nextSibling = 0;

  std::uint32_t Parent() const { return parent; }
  std::uint32_t First() const { return firstChild; }
  std::uint32_t Last() const { return lastChild; }
  std::uint32_t Prev() const { return prevSibling; }
  std::uint32_t Next() const { return nextSibling; }
  void SetParent(std::uint32_t id) { parent = id; }
  void SetFirst(std::uint32_t id) { firstChild = id; }
  void SetLast(std::uint32_t id) { lastChild = id; }
  void SetPrev(std::uint32_t id) { prevSibling = id; }
  void SetNext(std::uint32_t id) { nextSibling = id; }
};

class IdItemTreeStore final : public TItemTreeStoreImpl<TreeLinks, kIdItemTreeStoreId> {
 public:
  IdItemTreeStore();
  ~IdItemTreeStore() override;
  IdItemTreeStore(const IdItemTreeStore&) = delete;
  IdItemTreeStore& operator=(const IdItemTreeStore&) = delete;
};

}  // namespace Orvic
