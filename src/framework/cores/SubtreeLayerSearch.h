// Finds the scene layers of a control's subtree through the cores of the control manager: the
// lowest and highest layer of a subtree, the highest layer under a control's place, and the
// number of layers a subtree owns. Windowed descendants draw into their own window's scene and
// are left out.
#pragma once

struct IUINodeTree;
struct IControlManager;
struct IControlCore;
struct IVisualElement;

namespace Orvic {

class SubtreeLayerSearch {
 public:
  SubtreeLayerSearch(IUINodeTree* tree, IControlManager* manager) : m_pTree(tree), m_pManager(manager) {}

  // Own first normal element; else the children's from the bottom-most up; else own first top
  // element. Null when the subtree has no layer. The second form starts from the given core of
  // the id instead of the control manager's.
  IVisualElement* Lowest(int id) const;
  IVisualElement* Lowest(int id, IControlCore* core) const;
  // Own last top element; else the children's from the topmost down; else own last normal
  // element. Null when the subtree has no layer.
  IVisualElement* Highest(int id) const;
  IVisualElement* Highest(int id, IControlCore* core) const;
  // The highest layer under the control's place: the siblings below it, else the parent's last
  // normal element, else the same search from the parent; null across a window or at the root.
  IVisualElement* HighestBelow(int id) const;
  // The number of layers of the subtree's cores.
  int Count(int id) const;
  int Count(int id, IControlCore* core) const;

 private:
  IControlCore* CoreOf(int id) const;
  IVisualElement* LowestOf(int id, IControlCore* core, int depth) const;
  IVisualElement* HighestOf(int id, IControlCore* core, int depth) const;
  int CountOf(int id, IControlCore* core, int depth) const;

  IUINodeTree* m_pTree = nullptr;
  IControlManager* m_pManager = nullptr;
};

}  // namespace Orvic
