// A working UI node tree for tests of the control cores: nodes with their parents and ordered
// children (the first child is the topmost), rectangles relative to the parent (or summed into
// the root frame on request), own visible and disabled flags and hit-test flags. Every change is
// also written down as a line ("MoveToFront(3)", "SetNodeDisabled(3,1)"), in order. Unlike the
// product's tree, it allows several parentless nodes (the first is the root), shows new nodes at
// once and leaves the store-only operations (tab order, hit testing, clipping) unanswered.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/IUINodeTree.h"

namespace OrvicTest {

class RecordingNodeTree final : public TStandInComponent<IUINodeTree> {
 public:
  RecordingNodeTree() : TStandInComponent<IUINodeTree>(kUINodeTreeId) {}

  int EnsureStore() override { return 0; }
  int SetRootNode(int id, RECT rect) override;
  int AddTopUINode(int parentId, int id, RECT rect) override;
  int AddBottomUINode(int parentId, int id, RECT rect) override;
  int InsertUINode(int parentId, int siblingId, int id, RECT rect) override;
  int MoveNodeToTopOf(int id, int newParentId) override;
  int MoveToFront(int id) override;
  int MoveToBack(int id) override;
  int MoveNodeAbove(int id, int siblingId) override;
  int RemoveUINode(int) override { return 0; }
  int ClearAll() override { return 0; }
  int GetRootNode() override;
  int GetNextNode(int, BOOL) override { return -1; }
  int GetPreviousNode(int, BOOL) override { return -1; }
  int GetParentNode(int id) override;
  int GetFirstChildNode(int id) override;
  int GetLastChildNode(int id) override;
  int GetPrevSiblingNode(int id) override;
  int GetNextSiblingNode(int id) override;
  // Strict descendants only.
  int IsAncestorOf(int id, int otherId) override;
  int IsNodeVisible(int id) override;
  int GetNodeOwnVisible(int id) override;
  int SetNodeVisible(int id, BOOL visible) override;
  int IsNodeDisabled(int id) override;
  int GetNodeOwnDisabled(int id) override;
  int SetNodeDisabled(int id, BOOL disabled) override;
  int GetNodeHitTransparent(int id) override;
  int SetNodeHitTransparent(int id, BOOL transparent) override;
  int GetNodeHitRegionTest(int id) override;
  int SetNodeHitRegionTest(int id, BOOL regionTest) override;
  int SetNodeRectEx(int, int, int, int, int, BOOL) override { return 0; }
  int SetNodeRect(int id, const RECT* rect, BOOL fromRoot) override;
  int OffsetNode(int, int, int) override { return 0; }
  int GetNodeRect(int id, BOOL inRoot, RECT* out) override;
  int GetNodeClipRect(int, BOOL, RECT*) override { return 0; }
  int Reserved43(int, int, int, int, int) override { return 0; }
  int HitTestNode(int, int, int, BOOL) override { return -1; }
  int NodeFromPoint(int, int, BOOL) override { return -1; }
  int NextNodeFromPoint(int, int, int) override { return -1; }
  int MapRect(int fromId, int toId, RECT* rect) override;
  int MapPoint(int fromId, int toId, POINT* point) override;

  // The rectangle in the root's coordinates moved by the screen origin, as the control
  // manager's screen mapping would give it; 0 for an unknown node or a null out.
  BOOL ScreenRect(int id, RECT* out) const;
  // Where the root's left-top corner lies on the screen.
  void SetScreenOrigin(POINT origin) { m_screenOrigin = origin; }
  // The children of a node, topmost first (empty for an unknown node).
  std::vector<int> Children(int id) const;
  bool Has(int id) const { return m_nodes.count(id) != 0; }
  // The changes so far, in order.
  const std::vector<std::string>& Changes() const { return m_changes; }
  void ClearChanges() { m_changes.clear(); }

 private:
  struct Node {
    int parent = -1;
    std::vector<int> children;
    RECT rect{};
    bool visible = true;
    bool disabled = false;
    bool hitTransparent = false;
    bool regionTest = false;
  };

  Node* Find(int id);
  const Node* Find(int id) const;
  // The node's left-top corner in the root's coordinates; (0, 0) for an unknown node.
  POINT Origin(int id) const;
  void Detach(int id);
  int Insert(int parentId, int id, const RECT& rect, std::size_t position);
  int Sibling(int id, int step) const;
  void Change(std::string line) { m_changes.push_back(std::move(line)); }

  std::map<int, Node> m_nodes;
  int m_root = -1;
  POINT m_screenOrigin{};
  std::vector<std::string> m_changes;
};

}  // namespace OrvicTest
