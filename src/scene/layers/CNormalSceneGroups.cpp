// Layer groups: ordered sets of a scene's layers kept together, with their text layers above
// their other layers. Group vectors hold layer indices in group order.
#include <algorithm>

#include "scene/layers/CNormalScene.h"

namespace Orvic {

using Orvic::LayerEntry;

int CNormalScene::SetGroup(const VisualElementList* elements, int groupId) {
  if (elements == nullptr || elements->empty() || groupId == 0) return 0;
  IndexVector others;
  IndexVector texts;
  for (IVisualElement* element : *elements) {
    const int index = m_table.IndexOf(element);
    if (index == 0 || std::find(others.begin(), others.end(), index) != others.end() ||
        std::find(texts.begin(), texts.end(), index) != texts.end())
      continue;
    LayerEntry* entry = m_table.Entry(index);
    entry->group = groupId;
    if (entry->linked == 0) continue;
    if (IsTextLayer(index)) texts.push_back(index);
    else others.push_back(index);
  }
  // Text layers go directly above the last other listed layer, in list order. A list of text
  // layers only has nothing to go above: its layers stay where they are.
  if (!others.empty() && !texts.empty()) {
    int above = others.back();
    for (int index : texts) {
      m_table.Unlink(index);
      m_table.LinkAbove(above, index);
      above = index;
    }
    m_bVisibleListValid = false;
    MarkOrderChanged();
  }
  if (m_groups.find(groupId) == m_groups.end()) {
    IndexVector members = others;
    members.insert(members.end(), texts.begin(), texts.end());
    m_groups.emplace(groupId, std::move(members));
  }
  return 0;
}

int CNormalScene::GetLayerGroup(IVisualElement* element) {
  const LayerEntry* entry = m_table.Entry(m_table.IndexOf(element));
  return entry != nullptr ? entry->group : 0;
}

IVisualElement* CNormalScene::FindGroupElement(int groupId, BOOL last) {
  auto found = m_groups.find(groupId);
  if (found == m_groups.end() || found->second.empty()) return nullptr;
  const IndexVector& members = found->second;
  if (last != 0) return ElementOf(members.back());
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (IsTextLayer(members[i])) return ElementOf(members[i == 0 ? 0 : i - 1]);
  }
  return ElementOf(members.back());
}

IVisualElement* CNormalScene::GetGroupFirstElement(int groupId) {
  auto found = m_groups.find(groupId);
  return found != m_groups.end() && !found->second.empty() ? ElementOf(found->second.front()) : nullptr;
}

int CNormalScene::GetGroupSize(int groupId) {
  if (groupId == 0) return 0;
  auto found = m_groups.find(groupId);
  return found != m_groups.end() ? static_cast<int>(found->second.size()) : 0;
}

void CNormalScene::UpdateGroup(int groupId, IVisualElement* element, IVisualElement* reference) {
  const int index = m_table.IndexOf(element);
  if (index == 0) return;
  auto found = m_groups.find(groupId);
  if (found == m_groups.end() || found->second.empty()) return;
  IndexVector& members = found->second;
  if (reference != nullptr) {
    const int referenceIndex = m_table.IndexOf(reference);
    if (referenceIndex == 0 || referenceIndex == index) return;
    auto at = std::find(members.begin(), members.end(), referenceIndex);
    if (at == members.end()) return;
    std::erase(members, index);
    at = std::find(members.begin(), members.end(), referenceIndex);
    members.insert(at + 1, index);
  } else {
    std::erase(members, index);
    // A text layer goes last; another goes before the first text layer, or last when the group
    // has none, so that a group without text layers still takes its new layers.
    auto at = members.end();
    if (!IsTextLayer(index)) at = std::find_if(members.begin(), members.end(), [this](int i) { return IsTextLayer(i); });
    members.insert(at, index);
  }
  m_table.Entry(index)->group = groupId;
}

void CNormalScene::SetGroupElements(int groupId, const VisualElementList* elements) {
  auto found = m_groups.find(groupId);
  if (found != m_groups.end() && !found->second.empty() && elements != nullptr) {
    IndexVector& members = found->second;
    IndexVector listed;
    for (IVisualElement* element : *elements) {
      const int index = m_table.IndexOf(element);
      if (index != 0 && std::find(listed.begin(), listed.end(), index) == listed.end()) listed.push_back(index);
    }
    IndexVector remaining;
    for (int index : members) {
      if (std::find(listed.begin(), listed.end(), index) == listed.end()) remaining.push_back(index);
    }
    // Listing every layer of the group leaves no layer to follow: nothing moves then, so no
    // layer is left out of the z-order.
    if (!listed.empty() && !remaining.empty()) {
      int above = remaining.back();
      for (int index : listed) {
        m_table.Unlink(index);
        m_table.LinkAbove(above, index);
        LayerEntry* entry = m_table.Entry(index);
        // A layer keeps one group: joining this one takes it out of another.
        if (entry->group != 0 && entry->group != groupId) {
          if (auto other = m_groups.find(entry->group); other != m_groups.end()) std::erase(other->second, index);
        }
        entry->group = groupId;
        above = index;
      }
      remaining.insert(remaining.end(), listed.begin(), listed.end());
      members = std::move(remaining);
    }
  }
  m_bVisibleListValid = false;
  MarkOrderChanged();
}

std::vector<int> CNormalScene::GetGroupIndices(int groupId) const {
  auto found = m_groups.find(groupId);
  if (found == m_groups.end()) return {};
  return std::vector<int>(found->second.begin(), found->second.end());
}

}  // namespace Orvic
