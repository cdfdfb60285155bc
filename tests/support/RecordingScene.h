// A scene for tests of the control cores: layer groups that the test sets up, and a record of
// the layer moves the cores ask for. Elements are opaque pointers; nothing is drawn.
#pragma once

#include <map>
#include <vector>

#include "support/NullScene.h"

namespace OrvicTest {

class RecordingScene final : public NullScene {
 public:
  struct LayerMove {
    IVisualElement* first = nullptr;
    int count = 0;
    IVisualElement* reference = nullptr;
  };

  BOOL MoveLayer(IVisualElement* first, int count, IVisualElement* reference) override {
    moves.push_back(LayerMove{first, count, reference});
    return reference != nullptr ? 1 : 0;
  }
  int GetLayerGroup(IVisualElement* element) override {
    auto found = m_groupOf.find(element);
    return found != m_groupOf.end() ? found->second : 0;
  }
  // With last the group's last layer, else its last layer before the first text layer (this
  // double has no text layers, so the same).
  IVisualElement* FindGroupElement(int group, BOOL) override {
    auto found = m_groups.find(group);
    return found != m_groups.end() && !found->second.empty() ? found->second.back() : nullptr;
  }
  IVisualElement* GetGroupFirstElement(int group) override {
    auto found = m_groups.find(group);
    return found != m_groups.end() && !found->second.empty() ? found->second.front() : nullptr;
  }
  void UpdateGroup(int group, IVisualElement* element, IVisualElement*) override { AddToGroup(group, element); }

  // Puts an element's layer at the end of a group.
  void AddToGroup(int group, IVisualElement* element) {
    m_groups[group].push_back(element);
    m_groupOf[element] = group;
  }

  std::vector<LayerMove> moves;

 private:
  std::map<int, std::vector<IVisualElement*>> m_groups;
  std::map<IVisualElement*, int> m_groupOf;
};

}  // namespace OrvicTest
