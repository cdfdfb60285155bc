// A scene for tests of the standard core: layers kept in order (bottom to top) so a test can
// read where the core put each element, groups the test sets up, a UI clock to hand out, and a
// journal of every changing call.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "orvic/IVisualElement.h"
#include "support/NullScene.h"

namespace OrvicTest {

// Layers, positions and groups live in separate containers. AddElementEx, InsertAbove and
// RemoveElement change the layers and positions together, while AddToGroup, called directly or
// through UpdateGroup, fills both group tables. The changing overrides write their journal line
// before they check anything, so a call that fails still shows in calls; the lookups write none.
// Elements are held as plain pointers and are not owned.
class RecordingLayerScene final : public NullScene {
 public:
  // The new element goes on top whatever the mode, which is only written down.
  BOOL AddElementEx(IVisualElement* element, int x, int y, int mode) override {
    calls.push_back("AddElementEx(" + std::to_string(mode) + ")");
    layers.push_back(element);
    positions[element] = POINT{x, y};
    return 1;
  }
  // On failure both outputs stay untouched.
  BOOL GetElementPos(IVisualElement* element, int* x, int* y) override {
    auto found = positions.find(element);
    if (found == positions.end() || x == nullptr || y == nullptr) return 0;
    *x = found->second.x;
    *y = found->second.y;
    return 1;
  }
  // The element need not be in layers; the two flags are only journaled, as in
  // "SetElementPos(5,7,1,0)".
  BOOL SetElementPos(IVisualElement* element, int x, int y, BOOL a, BOOL b) override {
    calls.push_back("SetElementPos(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(a) + "," +
                    std::to_string(b) + ")");
    positions[element] = POINT{x, y};
    return 1;
  }
  void RemoveElement(IVisualElement* element) override {
    calls.push_back("RemoveElement");
    // std::remove only shifts the kept pointers forward; erase then cuts the leftover tail.
    layers.erase(std::remove(layers.begin(), layers.end(), element), layers.end());
    positions.erase(element);
  }
  BOOL InsertAbove(IVisualElement* reference, IVisualElement* element, int x, int y) override {
    calls.push_back("InsertAbove");
    auto found = std::find(layers.begin(), layers.end(), reference);
    if (found == layers.end()) return 0;
    // One past the reference is directly above it: inserting C above A in {A, B} gives {A, C, B}.
    layers.insert(found + 1, element);
    positions[element] = POINT{x, y};
    return 1;
  }
  // Leaves the order in layers as it is; the answer depends only on whether a reference was given.
  BOOL MoveLayer(IVisualElement*, int, IVisualElement* reference) override {
    calls.push_back("MoveLayer");
    return reference != nullptr ? 1 : 0;
  }
  void AddDirtyArea(const RECT* rect, int first, int last) override {
    calls.push_back("AddDirtyArea(" + std::to_string(first) + "," + std::to_string(last) + ")");
    // A null rectangle leaves a journal line but no entry in dirty.
    if (rect != nullptr) dirty.push_back(*rect);
  }
  int GetLayerGroup(IVisualElement* element) override {
    auto found = groupOf.find(element);
    return found != groupOf.end() ? found->second : 0;
  }
  // Answers the member added last, GetGroupFirstElement the one added first.
  IVisualElement* FindGroupElement(int group, BOOL) override {
    auto found = groups.find(group);
    return found != groups.end() && !found->second.empty() ? found->second.back() : nullptr;
  }
  IVisualElement* GetGroupFirstElement(int group) override {
    auto found = groups.find(group);
    return found != groups.end() && !found->second.empty() ? found->second.front() : nullptr;
  }
  void UpdateGroup(int group, IVisualElement* element, IVisualElement*) override {
    calls.push_back("UpdateGroup(" + std::to_string(group) + ")");
    AddToGroup(group, element);
  }

  // Writes no journal line, so a test's own setup stays out of calls.
  void AddToGroup(int group, IVisualElement* element) {
    groups[group].push_back(element);
    groupOf[element] = group;
  }
  // The layer index of an element, -1 when it has none.
  int IndexOf(IVisualElement* element) const {
    auto found = std::find(layers.begin(), layers.end(), element);
    return found != layers.end() ? static_cast<int>(found - layers.begin()) : -1;
  }

  std::vector<IVisualElement*> layers;
  std::map<IVisualElement*, POINT> positions;
  std::map<int, std::vector<IVisualElement*>> groups;
  std::map<IVisualElement*, int> groupOf;
  std::vector<std::string> calls;
  std::vector<RECT> dirty;
};

}  // namespace OrvicTest
