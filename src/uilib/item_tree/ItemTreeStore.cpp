/*
 * Adapts the shared tree operations to this store's answers, mostly by handing the base helpers 0
 * for a missing neighbour and -1 for an absent id.
 */
#include "uilib/item_tree/ItemTreeStore.h"

namespace Orvic {

ItemTreeStore::ItemTreeStore() = default;
ItemTreeStore::~ItemTreeStore() = default;

int ItemTreeStore::IsChildOf(std::uint32_t child, std::uint32_t parent) {
  const ItemTreeLinks* record = Find(child);
  return record != nullptr && record->Parent() == parent ? 1 : 0;
}

int ItemTreeStore::Remove(std::uint32_t id) { return RemoveSubtree(id); }

int ItemTreeStore::GetParent(std::uint32_t id, int* out) { return AnswerLink(id, &ItemTreeLinks::Parent, out, -1, 0); }

int ItemTreeStore::GetFirstChild(std::uint32_t id, int* out) {
  return AnswerLink(id, &ItemTreeLinks::First, out, -1, 0);
}

int ItemTreeStore::GetLastChild(std::uint32_t id, int* out) { return AnswerLink(id, &ItemTreeLinks::Last, out, -1, 0); }

// Walks back from the last child: with children 5, 6, 7, the next of 5 is found at 6, whose
// previous link is 5.
int ItemTreeStore::GetNextSibling(std::uint32_t id, int* out) { return AnswerNextSibling(id, out, 0); }

int ItemTreeStore::GetPrevSibling(std::uint32_t id, int* out) { return AnswerLink(id, &ItemTreeLinks::Prev, out, -1, 0); }

}  // namespace Orvic
