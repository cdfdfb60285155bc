// The second item tree store (component 114): a smaller link record without a next-sibling
// link, and its own answers where a neighbour is missing (0 rather than -1) and for Remove (the
// number of ids removed). No code of this library creates it; hosts may, by id.
#pragma once

#include <cstdint>

#include "uilib/item_tree/TItemTreeStoreImpl.h"

namespace Orvic {

// Four links, each with a presence flag; a link counts only when its flag is set and it is
// not 0. The next sibling is found by walking the parent's children back from the last.
struct ItemTreeLinks {
  static constexpr bool kKeepsNext = false;

  std::uint32_t parent = 0;
  std::uint32_t firstChild = 0;
  std::uint32_t lastChild = 0;
  std::uint32_t prevSibling = 0;
  BOOL hasParent = 0;
  BOOL hasFirstChild = 0;
  BOOL hasLastChild = 0;
  BOOL hasPrevSibling = 0;

  std::uint32_t Parent() const { return hasParent != 0 ? parent : 0; }
  std::uint32_t First() const { return hasFirstChild != 0 ? firstChild : 0; }
  std::uint32_t Last() const { return hasLastChild != 0 ? lastChild : 0; }
  std::uint32_t Prev() const { return hasPrevSibling != 0 ? prevSibling : 0; }
  void SetParent(std::uint32_t id) { Set(parent, hasParent, id); }
  void SetFirst(std::uint32_t id) { Set(firstChild, hasFirstChild, id); }
  void SetLast(std::uint32_t id) { Set(lastChild, hasLastChild, id); }
  void SetPrev(std::uint32_t id) { Set(prevSibling, hasPrevSibling, id); }

 private:
  static void Set(std::uint32_t& link, BOOL& present, std::uint32_t id) {
    link = id;
    present = id != 0 ? 1 : 0;
  }
};
static_assert(sizeof(ItemTreeLinks) == 8 * sizeof(std::uint32_t));

class ItemTreeStore final : public TItemTreeStoreImpl<ItemTreeLinks, kItemTreeStoreId> {
 public:
  ItemTreeStore();
  ~ItemTreeStore() override;
  ItemTreeStore(const ItemTreeStore&) = delete;
  ItemTreeStore& operator=(const ItemTreeStore&) = delete;

  // 1 when child is in the store and its parent link equals parent (parent is not looked up).
  int IsChildOf(std::uint32_t child, std::uint32_t parent) override;
  // The number of ids removed, id included; -1 when absent.
  int Remove(std::uint32_t id) override;
  // 1 and *out; 0 for the root; -1 when absent.
  int GetParent(std::uint32_t id, int* out) override;
  // 1 and *out; 0 without children; -1 when absent.
  int GetFirstChild(std::uint32_t id, int* out) override;
  // 1 and *out; 0 without children; -1 when absent.
  int GetLastChild(std::uint32_t id, int* out) override;
  // 1 and *out; 0 for the last child and the root; -1 when absent.
  int GetNextSibling(std::uint32_t id, int* out) override;
  // 1 and *out; 0 for the first child and the root; -1 when absent.
  int GetPrevSibling(std::uint32_t id, int* out) override;
};

}  // namespace Orvic
