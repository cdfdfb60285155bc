// The UI node tree (component 185): the hierarchy of the controls of one UI library, their
// rectangles, visibility and enabled flags, hit-test flags and z-order. Node ids are control
// ids; -1 answers "no node". The first child of a node is the topmost.
//
// Frames: a node's rectangle is stored in its parent's own frame, whose origin is the parent's
// top-left corner; the root's rectangle is stored in the root frame. Operations that take a
// node for a frame accept -1 for the root frame. Window and screen coordinates belong to the
// control manager.
//
// The component also offers IListenerRegistry for INodeHitTestListener objects, asked before a
// node with the region-test flag counts as hit.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kUINodeTreeId = 185;

// A listener filed with the node tree's IListenerRegistry.
struct INodeHitTestListener : ICallbackBase {
  // 2. Asked whether (x, y), in the node's own frame, hits the node; setting *reject to
  //    nonzero makes the point miss it.
  virtual void TestNodeHit(int nodeId, int x, int y, int* reject) = 0;

 protected:
  ~INodeHitTestListener() = default;
};

struct IUINodeTree : IComponent {
  static constexpr std::uint32_t kComponentId = kUINodeTreeId;

  // 9. Creates the inner store when there is none, then empties the tree (ClearAll); 1 when
  //    it created the store, else 0.
  virtual int EnsureStore() = 0;
  // 10. Makes id the root with the rectangle; 0 without a store or when a root exists.
  virtual int SetRootNode(int id, RECT rect) = 0;
  // 11. Adds id as the topmost child of parent; 0 without a store, for an absent parent or an
  //     existing id (logged).
  virtual int AddTopUINode(int parentId, int id, RECT rect) = 0;
  // 12. Adds id as the bottommost child of parent; failures as AddTopUINode.
  virtual int AddBottomUINode(int parentId, int id, RECT rect) = 0;
  // 13. Adds id right above sibling; 0 also when sibling is not parent's child (logged).
  virtual int InsertUINode(int parentId, int siblingId, int id, RECT rect) = 0;
  // 14. Moves id with its subtree under newParent as its topmost child; 0 when an id is
  //     absent, id is the root, newParent or one of its ancestors.
  virtual int MoveNodeToTopOf(int id, int newParentId) = 0;
  // 15. Makes id the topmost of its siblings; 0 for an absent id or the root.
  virtual int MoveToFront(int id) = 0;
  // 16. Makes id the bottommost of its siblings; 0 for an absent id or the root.
  virtual int MoveToBack(int id) = 0;
  // 17. Moves id with its subtree right above sibling; 0 on refusal.
  virtual int MoveNodeAbove(int id, int siblingId) = 0;
  // 18. Removes id with its whole subtree and their information; 1, -1 when absent, 0
  //     without a store.
  virtual int RemoveUINode(int id) = 0;
  // 19. Empties the tree (listeners stay); 1, or 0 without a store.
  virtual int ClearAll() = 0;
  // 20. The root id; -1 without a store or root.
  virtual int GetRootNode() = 0;
  // 21. The next node in tab order (a node, then its children from the bottommost up),
  //     wrapping to the root; with visibleOnly hidden nodes are skipped. -1 for an absent id.
  virtual int GetNextNode(int id, BOOL visibleOnly) = 0;
  // 22. The previous node in tab order; -1 before the root and for an absent id.
  virtual int GetPreviousNode(int id, BOOL visibleOnly) = 0;
  // 23. The parent id; -1 for the root or an absent id.
  virtual int GetParentNode(int id) = 0;
  // 24. The topmost child; -1 when none.
  virtual int GetFirstChildNode(int id) = 0;
  // 25. The bottommost child; -1 when none.
  virtual int GetLastChildNode(int id) = 0;
  // 26. The sibling right above; -1 when none.
  virtual int GetPrevSiblingNode(int id) = 0;
  // 27. The sibling right below; -1 when none.
  virtual int GetNextSiblingNode(int id) = 0;
  // 28. 1 when ancestor is a proper ancestor of id; 0 otherwise or when either is absent.
  virtual int IsAncestorOf(int ancestorId, int id) = 0;
  // 29. 1 when the node and every ancestor are shown; 0 otherwise or when absent.
  virtual int IsNodeVisible(int id) = 0;
  // 30. The node's own visible flag; 0 when absent.
  virtual int GetNodeOwnVisible(int id) = 0;
  // 31. 1 when the node or an ancestor is disabled; 0 otherwise or when absent.
  virtual int IsNodeDisabled(int id) = 0;
  // 32. 1 when a point that hits no child passes through the node; 0 when absent.
  virtual int GetNodeHitTransparent(int id) = 0;
  // 33. 1 when the hit-test listeners are asked before the node counts as hit; 0 when absent.
  virtual int GetNodeHitRegionTest(int id) = 0;
  // 34. Shows or hides the node (its descendants follow); 0 when absent, else 1.
  virtual int SetNodeVisible(int id, BOOL visible) = 0;
  // 35. Sets the node's own disabled flag; 0 when absent, else 1.
  virtual int SetNodeDisabled(int id, BOOL disabled) = 0;
  // 36. Sets the hit-transparent flag; 0 when absent, else 1.
  virtual int SetNodeHitTransparent(int id, BOOL transparent) = 0;
  // 37. Sets the region-test flag; 0 when absent, else 1.
  virtual int SetNodeHitRegionTest(int id, BOOL regionTest) = 0;
  // 38. Stores (x, y, x + width, y + height) in the parent's frame; with fromRoot (x, y) are
  //     given in the root frame. 0 when absent, else 1.
  virtual int SetNodeRectEx(int id, int x, int y, int width, int height, BOOL fromRoot) = 0;
  // 39. SetNodeRectEx with the rectangle's corner and size; 0 also for a null rect.
  virtual int SetNodeRect(int id, const RECT* rect, BOOL fromRoot) = 0;
  // 40. Shifts the stored rectangle of id and of every node below it; 0 when absent, else 1.
  virtual int OffsetNode(int id, int dx, int dy) = 0;
  // 41. The rectangle in the parent's frame, or with inRoot in the root frame; 0 (out
  //     untouched) when absent or out is null.
  virtual int GetNodeRect(int id, BOOL inRoot, RECT* out) = 0;
  // 42. The part of the node its ancestors do not clip, in the parent's frame or with
  //     ownFrame in the node's own; 0 (out untouched) when absent or out is null.
  virtual int GetNodeClipRect(int id, BOOL ownFrame, RECT* out) = 0;
  // 43. Reserved; does nothing and answers 0.
  virtual int Reserved43(int a, int b, int c, int d, int e) = 0;
  // 44. The deepest shown node at (x, y), given in id's own frame; -1 for none. With
  //     honourTransparent a hit-transparent node lets the point through.
  virtual int HitTestNode(int id, int x, int y, BOOL honourTransparent) = 0;
  // 45. HitTestNode on the root with (x, y) in the root frame; -1 when none or no root.
  virtual int NodeFromPoint(int x, int y, BOOL honourTransparent) = 0;
  // 46. The next node after id in tab order, hidden ones included, whose root-frame rectangle
  //     holds (x, y), else id itself when it holds it, else -1; NodeFromPoint for -1 or an
  //     absent id.
  virtual int NextNodeFromPoint(int id, int x, int y) = 0;
  // 47. Moves rect in place from fromNode's own frame into toNode's (-1: the root frame);
  //     0 for a null rect or without a store.
  virtual int MapRect(int fromId, int toId, RECT* rect) = 0;
  // 48. The same for a point.
  virtual int MapPoint(int fromId, int toId, POINT* point) = 0;
  // 49. The node's own disabled flag; 0 when absent.
  virtual int GetNodeOwnDisabled(int id) = 0;

 protected:
  ~IUINodeTree() = default;
};
