// Doubles for the layout managers: a control that keeps its rectangle in a recording node tree,
// records every rectangle set on it and tells the managers about the change the way a control
// core does, and a control manager that knows such controls and their custom ids.
#pragma once

#include <map>
#include <vector>

#include "NullControl.h"
#include "NullControlManager.h"
#include "RecordingNodeTree.h"
#include "orvic/ILayoutManagers.h"

namespace OrvicTest {

// A control that keeps its rectangle in the node tree and reports changes like a core.
class LayoutControl final : public TNullControl<IControl> {
 public:
  LayoutControl() : TNullControl<IControl>(290) {}

  int GetControlID() override { return id; }
  BOOL IsVisible() override { return visible ? 1 : 0; }
  int BeginUpdate() override {
    ++updates;
    return 0;
  }
  void EndUpdate() override { --updates; }
  void SetRect(const RECT* rect) override {
    if (rect == nullptr) return;
    RECT old{};
    tree->GetNodeRect(id, 0, &old);
    tree->SetNodeRect(id, rect, 0);
    placed.push_back(*rect);
    if (journal != nullptr) journal->push_back(id);
    const bool resized = old.right - old.left != rect->right - rect->left || old.bottom - old.top != rect->bottom - rect->top;
    const bool moved = old.left != rect->left || old.top != rect->top;
    if (resized) {
      if (percent != nullptr) percent->Relayout(id);
      if (anchor != nullptr) dialog ? anchor->OnControlResizedRebase(id) : anchor->OnControlResized(id);
    } else if (moved && anchor != nullptr) {
      dialog ? anchor->OnControlMovedRebase(id) : anchor->OnControlMoved(id);
    }
  }

  int id = 0;
  bool visible = true;
  bool dialog = false;
  int updates = 0;
  RecordingNodeTree* tree = nullptr;
  IAnchorLayoutManager* anchor = nullptr;
  IPercentLayoutManager* percent = nullptr;
  // Every rectangle set, oldest first (in the parent's frame).
  std::vector<RECT> placed;
  // When set, the ids of the controls placed, in order, shared by several controls.
  std::vector<int>* journal = nullptr;
};

// Knows the test's controls by id and their custom ids.
class LayoutControlManager final : public NullControlManager {
 public:
  IControl* GetControl(int id) override {
    auto found = controls.find(id);
    return found != controls.end() ? found->second : nullptr;
  }
  BOOL GetCustomID(int id, int* out) override {
    auto found = customIds.find(id);
    if (found == customIds.end() || out == nullptr) return 0;
    *out = found->second;
    return 1;
  }
  int FindControlByCustomID(int customId) override {
    for (const auto& [id, custom] : customIds)
      if (custom == customId && controls.count(id) != 0) return id;
    return 0;
  }

  std::map<int, IControl*> controls;
  std::map<int, int> customIds;
};

}  // namespace OrvicTest
