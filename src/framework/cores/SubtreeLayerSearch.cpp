/*
 * Walks the node tree and asks each control's core for its layers, relying on one stacking order:
 * a control's normal elements lie under its children's layers, and its top elements above them.
 * The public calls check the tree and choose the starting core, then a recursion carries the
 * search down. A windowed child is skipped with everything below it, but a windowed starting
 * control is still searched.
 */
#include "framework/cores/SubtreeLayerSearch.h"

#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IUINodeTree.h"

namespace Orvic {
namespace {

// The node tree refuses cycles; the bound keeps a faulty tree from recursing without end.
constexpr int kMaxDepth = 4096;

// Both -1 and 0 stand for no node, so every sibling loop ends on either.
bool IsNode(int id) { return id != -1 && id != 0; }
bool IsWindowed(IControlCore* core) { return core != nullptr && core->GetWindowObject() != nullptr; }

}  // namespace

IControlCore* SubtreeLayerSearch::CoreOf(int id) const {
  if (!IsNode(id) || m_pManager == nullptr) return nullptr;
  return m_pManager->GetControlCore(id);
}

IVisualElement* SubtreeLayerSearch::Lowest(int id) const { return Lowest(id, CoreOf(id)); }

IVisualElement* SubtreeLayerSearch::Lowest(int id, IControlCore* core) const {
  return m_pTree != nullptr ? LowestOf(id, core, 0) : nullptr;
}

IVisualElement* SubtreeLayerSearch::Highest(int id) const { return Highest(id, CoreOf(id)); }

IVisualElement* SubtreeLayerSearch::Highest(int id, IControlCore* core) const {
  return m_pTree != nullptr ? HighestOf(id, core, 0) : nullptr;
}

int SubtreeLayerSearch::Count(int id) const { return Count(id, CoreOf(id)); }

int SubtreeLayerSearch::Count(int id, IControlCore* core) const {
  return m_pTree != nullptr ? CountOf(id, core, 0) : 0;
}

IVisualElement* SubtreeLayerSearch::LowestOf(int id, IControlCore* core, int depth) const {
  if (core == nullptr || depth > kMaxDepth) return nullptr;
  if (IVisualElement* element = core->GetFirstElement()) return element;
  // The last child is the bottom-most, so this walk goes upwards and the first layer found is the
  // lowest.
  for (int child = m_pTree->GetLastChildNode(id); IsNode(child); child = m_pTree->GetPrevSiblingNode(child)) {
    IControlCore* childCore = CoreOf(child);
    if (childCore == nullptr || IsWindowed(childCore)) continue;
    if (IVisualElement* element = LowestOf(child, childCore, depth + 1)) return element;
  }
  // Reached only when neither the control nor its children have a normal layer to offer, as top
  // elements lie above the children.
  return core->GetFirstTopElement();
}

IVisualElement* SubtreeLayerSearch::HighestOf(int id, IControlCore* core, int depth) const {
  if (core == nullptr || depth > kMaxDepth) return nullptr;
  if (IVisualElement* element = core->GetLastTopElement()) return element;
  // The mirror of LowestOf: top elements first, then the children from the topmost down.
  for (int child = m_pTree->GetFirstChildNode(id); IsNode(child); child = m_pTree->GetNextSiblingNode(child)) {
    IControlCore* childCore = CoreOf(child);
    if (childCore == nullptr || IsWindowed(childCore)) continue;
    if (IVisualElement* element = HighestOf(child, childCore, depth + 1)) return element;
  }
  return core->GetLastElement();
}

IVisualElement* SubtreeLayerSearch::HighestBelow(int id) const {
  if (m_pTree == nullptr) return nullptr;
  for (int depth = 0; IsNode(id) && depth <= kMaxDepth; ++depth) {
    if (IsWindowed(CoreOf(id))) return nullptr;
    // Next siblings lie below, so the first one with a layer supplies the nearest layer
    // underneath.
    for (int sibling = m_pTree->GetNextSiblingNode(id); IsNode(sibling);
         sibling = m_pTree->GetNextSiblingNode(sibling)) {
      IControlCore* siblingCore = CoreOf(sibling);
      if (siblingCore == nullptr || IsWindowed(siblingCore)) continue;
      if (IVisualElement* element = HighestOf(sibling, siblingCore, 0)) return element;
    }
    const int parent = m_pTree->GetParentNode(id);
    IControlCore* parentCore = CoreOf(parent);
    if (parentCore == nullptr) return nullptr;
    // The parent's top elements are not asked, since they lie above all its children.
    if (IVisualElement* element = parentCore->GetLastElement()) return element;
    // The parent has no normal element, so what lies under the parent also lies under the control.
    id = parent;
  }
  return nullptr;
}

int SubtreeLayerSearch::CountOf(int id, IControlCore* core, int depth) const {
  if (core == nullptr || depth > kMaxDepth) return 0;
  int count = core->GetElementCount();
  for (int child = m_pTree->GetFirstChildNode(id); IsNode(child); child = m_pTree->GetNextSiblingNode(child)) {
    IControlCore* childCore = CoreOf(child);
    if (childCore != nullptr && !IsWindowed(childCore)) count += CountOf(child, childCore, depth + 1);
  }
  return count;
}

}  // namespace Orvic
