// The percentage layout manager (component 805): arranges the children of a control inside it.
// A child may be docked to a side of what is left of its parent's area, pinned to a corner,
// fill what is left after the others, or sit at a percentage position of the parent. Parents
// keep inner margins, children outer margins. Rectangles are node rectangles in the parent's
// frame; a parent's area is its own frame, (0, 0, width, height).
#pragma once

#include <map>
#include <vector>

#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IUINodeTree.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// Layout modes of a child inside its parent.
enum PercentLayoutMode : int {
  kLayoutModeNone = 0,
  kLayoutModeLeft = 1,
  kLayoutModeRight = 2,
  kLayoutModeTop = 3,
  kLayoutModeBottom = 4,
  kLayoutModeFill = 5,
  kLayoutModeTopLeft = 6,
  kLayoutModeTopRight = 7,
  kLayoutModeBottomLeft = 8,
  kLayoutModeBottomRight = 9,
  kLayoutModePost = 10,
};
// Post types run from 0 (top left) to 8 (bottom right), three to a row.
constexpr int kPostTypeCount = 9;
constexpr int kPostTypesPerRow = 3;
// The divisor of the post percentages of a new entry.
constexpr int kDefaultBaseProportion = 100;

// One arranged child, kept in its parent's record.
struct ChildLayoutEntry {
  int id = 0;
  int mode = kLayoutModeNone;
  int postType = 0;
  int xPercent = 0;
  int yPercent = 0;
  int marginLeft = 0;
  int marginTop = 0;
  int marginRight = 0;
  int marginBottom = 0;
  int baseProportion = kDefaultBaseProportion;
};

// One parent with arranged children or inner margins.
struct ParentLayoutRecord {
  int innerLeft = 0;
  int innerTop = 0;
  int innerRight = 0;
  int innerBottom = 0;
  std::vector<ChildLayoutEntry> children;  // in the order they were first set
};

// Flags of a control; a control without a record reads 1 for both.
struct ChildLayoutFlags {
  BOOL careHide = 1;     // a hidden child is left out
  BOOL sizeControl = 1;  // a docked child is stretched across its area
};

class PercentLayoutManager final : public TComponentImpl<IPercentLayoutManager, kPercentLayoutManagerId> {
 public:
  PercentLayoutManager() = default;
  PercentLayoutManager(const PercentLayoutManager&) = delete;
  PercentLayoutManager& operator=(const PercentLayoutManager&) = delete;

  void Init(IUINodeTree* tree, IControlManager* manager) override;
  int Relayout(int id) override;
  void OnChildChanged(int id) override;
  void SetLayoutMode(int id, int mode) override;
  int GetLayoutMode(int id) override;
  void SetPostType(int id, int postType) override;
  int GetPostType(int id) override;
  void SetXPostPercent(int id, int percent) override;
  void SetYPostPercent(int id, int percent) override;
  void LayoutChildren(int parentId) override;
  void SetInnerMargins(int id, int left, int top, int right, int bottom) override;
  void SetOuterMargins(int id, int left, int top, int right, int bottom) override;
  void ClearAll() override;
  void RemoveControl(int id) override;
  BOOL GetInnerMargins(int id, int* left, int* top, int* right, int* bottom) override;
  BOOL GetOuterMargins(int id, int* left, int* top, int* right, int* bottom) override;
  int GetXPostPercent(int id) override;
  int GetYPostPercent(int id) override;
  void SetCareHide(int id, BOOL value) override;
  void SetSizeControl(int id, BOOL value) override;
  BOOL GetCareHide(int id) override;
  BOOL GetSizeControl(int id) override;
  void SetBaseProportion(int id, int value) override;

 private:
  // The parent in the node tree, 0 when the control has none (or there is no tree).
  int ParentOf(int id);
  // The control's entry in its parent's record; with create, made when missing. Null without a
  // parent (or, unless creating, without an entry).
  ChildLayoutEntry* EntryOf(int id, bool create);
  // Places one child and lays out its own children when its size changed.
  void PlaceChild(int parentId, const ChildLayoutEntry& entry, RECT* area);
  RECT ComputeChildRect(int parentId, const ChildLayoutEntry& entry, const RECT& current, RECT* area);
  RECT ComputePostRect(int parentId, const ChildLayoutEntry& entry, const RECT& current);

  std::map<int, ParentLayoutRecord> m_records;
  IUINodeTree* m_pNodeTree = nullptr;
  IControlManager* m_pControlManager = nullptr;
  BOOL m_bBusy = 0;
  int m_nRelayoutId = 0;
  std::map<int, ChildLayoutFlags> m_flags;
  TraceContext m_trace{kPercentLayoutManagerId};
};

}  // namespace Orvic
