// The UI node tree (component 185): the hierarchy of the controls of one UI library, their
// rectangles, visibility and enabled flags, hit-test flags and z-order. Node ids are control
// ids; -1 answers "no node". The first child of a node is the topmost.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kUINodeTreeId = 185;

struct IUINodeTree : IComponent {
  static constexpr std::uint32_t kComponentId = kUINodeTreeId;

  // 9. Adds a root-level node; FALSE when the id exists.
  virtual BOOL AddNode(int id, const RECT* rect) = 0;
  // 10. Adds the node as the first (topmost) child of parent; FALSE for an unknown parent.
  virtual BOOL AddTopUINode(int parentId, int id, const RECT* rect) = 0;
  // 11. Adds the node as the last (bottom-most) child of parent; FALSE for an unknown parent.
  virtual BOOL AddBottomUINode(int parentId, int id, const RECT* rect) = 0;
  // 12. Inserts the node directly above the sibling; FALSE for an unknown parent or sibling.
  virtual BOOL InsertUINode(int parentId, int siblingId, int id, const RECT* rect) = 0;
  // 13. Moves the node with its subtree under parent as its last child; FALSE on failure.
  virtual BOOL MoveNodeUnder(int id, int parentId) = 0;
  // 14. Moves the node to the first place among its siblings; FALSE on failure.
  virtual BOOL MoveNodeToTop(int id) = 0;
  // 15. Moves the node directly above the sibling; FALSE on failure.
  virtual BOOL MoveNodeBefore(int id, int siblingId) = 0;
  // 16. The root node id, -1 when there is none.
  virtual int GetRootNode() = 0;
  // 17. The parent node id, -1 for a root or an unknown node.
  virtual int GetParentNode(int id) = 0;
  // 18. The topmost child, -1 when none.
  virtual int GetFirstChildNode(int id) = 0;
  // 19. The bottom-most child, -1 when none.
  virtual int GetLastChildNode(int id) = 0;
  // 20. The sibling directly above, -1 when none.
  virtual int GetPrevSiblingNode(int id) = 0;
  // 21. The sibling directly below, -1 when none.
  virtual int GetNextSiblingNode(int id) = 0;
  // 22. TRUE when otherId lies inside the subtree of id.
  virtual BOOL IsAncestorOf(int id, int otherId) = 0;
  // 23. TRUE when the node's own visible flag and every ancestor's are set.
  virtual BOOL IsNodeVisible(int id) = 0;
  // 24. The node's own visible flag.
  virtual BOOL GetNodeOwnVisible(int id) = 0;
  // 25. Sets the node's own visible flag.
  virtual void SetNodeVisible(int id, BOOL visible) = 0;
  // 26. TRUE when the node or an ancestor carries the disabled flag.
  virtual BOOL IsNodeDisabled(int id) = 0;
  // 27. The node's own disabled flag.
  virtual BOOL GetNodeOwnDisabled(int id) = 0;
  // 28. Sets the node's own disabled flag.
  virtual void SetNodeDisabled(int id, BOOL disabled) = 0;
  // 29. TRUE when the mouse passes through the node.
  virtual BOOL GetNodeHitTransparent(int id) = 0;
  // 30. Lets the mouse pass through the node, or not.
  virtual void SetNodeHitTransparent(int id, BOOL transparent) = 0;
  // 31. TRUE when the node's hit test asks the control's core point by point.
  virtual BOOL GetNodeHitRegionTest(int id) = 0;
  // 32. Makes the node's hit test ask the control's core point by point, or not.
  virtual void SetNodeHitRegionTest(int id, BOOL regionTest) = 0;
  // 33. Stores the node rectangle (relative to the parent node); nothing else happens.
  virtual void SetNodeRect(int id, const RECT* rect) = 0;
  // 34. Fills out with the node rectangle relative to the parent (inRoot 0); FALSE for an
  //     unknown node or a null out.
  virtual BOOL GetNodeRect(int id, int inRoot, RECT* out) = 0;
  // 35. Fills out with the node's rectangle in screen coordinates (screen 1); FALSE on failure.
  virtual BOOL GetNodeScreenRect(int id, int screen, RECT* out) = 0;
  // 36. Converts a point in place from one node's coordinates into another's.
  virtual void ConvertPoint(int fromId, int toId, POINT* point) = 0;
  // 37. Converts a rectangle in place from one node's coordinates into another's.
  virtual void ConvertRect(int fromId, int toId, RECT* rect) = 0;

 protected:
  ~IUINodeTree() = default;
};
