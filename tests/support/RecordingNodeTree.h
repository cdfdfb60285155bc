// A working UI node tree for tests of the control cores: nodes with their parents and ordered
// children (the first child is the topmost), rectangles relative to the parent, own visible and
// disabled flags and hit-test flags. Every change is also written down as a line
// ("MoveNodeToTop(3)", "SetNodeDisabled(3,1)"), in order.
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

  BOOL AddNode(int id, const RECT* rect) override;
  BOOL AddTopUINode(int parentId, int id, const RECT* rect) override;
  BOOL AddBottomUINode(int parentId, int id, const RECT* rect) override;
  BOOL InsertUINode(int parentId, int siblingId, int id, const RECT* rect) override;
  BOOL MoveNodeUnder(int id, int parentId) override;
  BOOL MoveNodeToTop(int id) override;
  BOOL MoveNodeBefore(int id, int siblingId) override;
  int GetRootNode() override;
  int GetParentNode(int id) override;
  int GetFirstChildNode(int id) override;
  int GetLastChildNode(int id) override;
  int GetPrevSiblingNode(int id) override;
  int GetNextSiblingNode(int id) override;
  // Strict descendants only.
  BOOL IsAncestorOf(int id, int otherId) override;
  BOOL IsNodeVisible(int id) override;
  BOOL GetNodeOwnVisible(int id) override;
  void SetNodeVisible(int id, BOOL visible) override;
  BOOL IsNodeDisabled(int id) override;
  BOOL GetNodeOwnDisabled(int id) override;
  void SetNodeDisabled(int id, BOOL disabled) override;
  BOOL GetNodeHitTransparent(int id) override;
  void SetNodeHitTransparent(int id, BOOL transparent) override;
  BOOL GetNodeHitRegionTest(int id) override;
  void SetNodeHitRegionTest(int id, BOOL regionTest) override;
  void SetNodeRect(int id, const RECT* rect) override;
  BOOL GetNodeRect(int id, int inRoot, RECT* out) override;
  // The rectangle in the root's coordinates moved by the screen origin.
  BOOL GetNodeScreenRect(int id, int screen, RECT* out) override;
  void ConvertPoint(int fromId, int toId, POINT* point) override;
  void ConvertRect(int fromId, int toId, RECT* rect) override;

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
  BOOL Insert(int parentId, int id, const RECT* rect, std::size_t position);
  int Sibling(int id, int step) const;
  void Change(std::string line) { m_changes.push_back(std::move(line)); }

  std::map<int, Node> m_nodes;
  int m_root = -1;
  POINT m_screenOrigin{};
  std::vector<std::string> m_changes;
};

}  // namespace OrvicTest
