// The item tree stores (components 837 and 114): the shape of one tree of 32-bit ids and
// nothing else. A store keeps which id is the root, whose parent each id is and the order of
// the children under each parent; its users keep their own data per id. Id 0 stands for "none"
// in every link, so callers never use it as an id.
//
// Listings take a buffer and a capacity in entries: they always answer the full count and
// write at most capacity entries from the buffer's start; a null buffer or a capacity of 0 or
// less only counts. Getters write *out only when they succeed.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kItemTreeStoreId = 114;    // the store with the smaller link record
constexpr std::uint32_t kIdItemTreeStoreId = 837;  // the store this library uses

// One entry of the whole-tree listings: a node and its parent.
struct NodeLink {
  std::int32_t node = 0;
  std::int32_t parent = 0;
};

struct IItemTreeStore : IComponent {
  // The store that TOrvicPtr<IItemTreeStore> creates.
  static constexpr std::uint32_t kComponentId = kIdItemTreeStoreId;

  // 9. Makes id the root of an empty store; 0 when the store has a root already.
  virtual int SetRoot(std::uint32_t id) = 0;
  // 10. 1 when id is in the store and has no children; 0 otherwise.
  virtual int IsLeaf(std::uint32_t id) = 0;
  // 11. 1 when id is in the store, else 0.
  virtual int Contains(std::uint32_t id) = 0;
  // 12. 1 when parent is child's parent; 0 otherwise (837 also needs parent in the store and
  //     not 0; 114 compares the link alone).
  virtual int IsChildOf(std::uint32_t child, std::uint32_t parent) = 0;
  // 13. Adds id as the first child of parent; 0 when parent is absent or id is present.
  virtual int AddFirstChild(std::uint32_t id, std::uint32_t parent) = 0;
  // 14. Adds id as the last child of parent; failures as AddFirstChild.
  virtual int AddLastChild(std::uint32_t id, std::uint32_t parent) = 0;
  // 15. Adds id right before sibling; 0 when parent or sibling is absent, sibling is not
  //     parent's child, or id is present.
  virtual int InsertBefore(std::uint32_t id, std::uint32_t parent, std::uint32_t sibling) = 0;
  // 16. Adds id right after sibling; failures as InsertBefore.
  virtual int InsertAfter(std::uint32_t id, std::uint32_t parent, std::uint32_t sibling) = 0;
  // 17. Drops every id, root included; answers 1.
  virtual int Clear() = 0;
  // 18. Removes id with its whole subtree; -1 when absent, else 1 (837) or the number of ids
  //     removed (114).
  virtual int Remove(std::uint32_t id) = 0;
  // 19. 1 and *out = the root; 0 when there is no root.
  virtual int GetRoot(int* out) = 0;
  // 20. 1 and *out = id's parent; -1 when absent; the root answers -1 (837) or 0 (114).
  virtual int GetParent(std::uint32_t id, int* out) = 0;
  // 21. 1 and *out = the first child; -1 when absent; no children -1 (837) or 0 (114).
  virtual int GetFirstChild(std::uint32_t id, int* out) = 0;
  // 22. 1 and *out = the last child; -1 when absent; no children -1 (837) or 0 (114).
  virtual int GetLastChild(std::uint32_t id, int* out) = 0;
  // 23. 1 and *out = the next sibling; -1 when absent; none -1 (837) or 0 (114).
  virtual int GetNextSibling(std::uint32_t id, int* out) = 0;
  // 24. 1 and *out = the previous sibling; none 0; absent 0 (837) or -1 (114).
  virtual int GetPrevSibling(std::uint32_t id, int* out) = 0;
  // 25. The ids from the root down to id (the path length); -1 when absent.
  virtual int GetPathFromRoot(std::uint32_t id, int* out, int capacity) = 0;
  // 26. The ids from id up to the root (the path length); -1 when absent.
  virtual int GetPathToRoot(std::uint32_t id, int* out, int capacity) = 0;
  // 27. The other children of id's parent, last to first; 0 for the root; -1 when absent.
  virtual int GetSiblings(std::uint32_t id, int* out, int capacity) = 0;
  // 28. The childless descendants of id, from the last branch to the first; -1 when absent.
  virtual int GetLeaves(std::uint32_t id, int* out, int capacity) = 0;
  // 29. *outRoot (when not null) = the root and every other node with its parent; answers the
  //     number of nodes, root included; 0 when there is no root.
  virtual int GetAllNodes(int* outRoot, NodeLink* out, int capacity) = 0;
  // 30. Moves id with its subtree under newParent as its last child; 0 when an id is absent,
  //     id is the root, newParent or one of its ancestors.
  virtual int MoveToLastChild(std::uint32_t id, std::uint32_t newParent) = 0;
  // 31. Moves id with its subtree under newParent as its first child; refusals as above.
  virtual int MoveToFirstChild(std::uint32_t id, std::uint32_t newParent) = 0;
  // 32. Moves id with its subtree right after sibling; 0 when either is absent, sibling is the
  //     root, or id is sibling, sibling's parent or one of its ancestors.
  virtual int MoveAfter(std::uint32_t id, std::uint32_t sibling) = 0;
  // 33. Moves id with its subtree right before sibling; refusals as MoveAfter.
  virtual int MoveBefore(std::uint32_t id, std::uint32_t sibling) = 0;
  // 34. All children of id's parent, last to first, id included; the root lists itself alone;
  //     -1 when absent.
  virtual int GetSiblingGroup(std::uint32_t id, int* out, int capacity) = 0;
  // 35. Every node below id with its parent, in the whole-tree listing order; 0 when none;
  //     -1 when absent.
  virtual int GetDescendants(std::uint32_t id, NodeLink* out, int capacity) = 0;
  // 36. The nodes exactly depth levels below id, grouped by parent (depth 0: id itself,
  //     unlooked-up); -1 when id is absent and depth is not 0.
  virtual int GetNodesAtDepth(int depth, std::uint32_t id, int* out, int capacity) = 0;

 protected:
  ~IItemTreeStore() = default;
};
