/*
 * Arranges child controls from layout settings stored per parent. The setters only record values;
 * positions change when Relayout, OnChildChanged or LayoutChildren runs a pass. A pass starts with
 * the parent's frame less its inner margins and hands that rectangle from child to child, each
 * docked child cutting its strip off it, so the order of entries decides the result. Children in
 * fill mode wait until the others are placed. A child whose size changed has its own children laid
 * out in turn, so a pass works its way down the tree.
 */
#include "uilib/layout/PercentLayoutManager.h"

#include <algorithm>
#include <cstdint>

#include "orvic/IControl.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// Sizes are taken wide: a rectangle set through the control's interface may span the int range.
std::int64_t Width(const RECT& rect) { return std::int64_t{rect.right} - rect.left; }

// The start of a post along one axis: from the start (column or row 0), centred less the
// offset (1), or from the end less the offset and the size (2).
std::int64_t PostPosition(int place, std::int64_t parentSize, std::int64_t offset, std::int64_t size) {
  if (place == 0) return offset;
  // With a parent of 200, a size of 50 and an offset of 10 this gives -25 + 100 - 10 = 65; the
  // last case below gives 200 - 10 - 50 = 140.
  if (place == 1) return -(size / 2) + parentSize / 2 - offset;
  return parentSize - offset - size;
}
std::int64_t Height(const RECT& rect) { return std::int64_t{rect.bottom} - rect.top; }

// An edge of a placed rectangle or of the area left to the next child, start + length held to
// the layout limit: margins, sizes and what earlier children left may each be far past any screen.
LONG Edge(std::int64_t start, std::int64_t length) { return ClampToLayout(start + length); }

}  // namespace

// Both pointers are borrowed and must outlive their use here. Until the tree is set no control has
// a parent, so the setters that need an entry store nothing.
void PercentLayoutManager::Init(IUINodeTree* tree, IControlManager* manager) {
  m_pNodeTree = tree;
  m_pControlManager = manager;
}

int PercentLayoutManager::ParentOf(int id) {
  if (m_pNodeTree == nullptr || id == 0) return 0;
  const int parent = m_pNodeTree->GetParentNode(id);
  // The tree's -1 is folded into 0, so callers have one value to test for "no parent".
  return parent == -1 ? 0 : parent;
}

// The pointer returned points into the parent's vector: adding or removing a child there may
// invalidate it, so use it at once and do not keep it.
ChildLayoutEntry* PercentLayoutManager::EntryOf(int id, bool create) {
  const int parent = ParentOf(id);
  if (parent == 0) return nullptr;
  auto record = m_records.find(parent);
  if (record == m_records.end()) {
    if (!create) return nullptr;
    record = m_records.emplace(parent, ParentLayoutRecord{}).first;
  }
  std::vector<ChildLayoutEntry>& children = record->second.children;
  auto found = std::find_if(children.begin(), children.end(), [&](const ChildLayoutEntry& e) { return e.id == id; });
  if (found != children.end()) return &*found;
  if (!create) return nullptr;
  ChildLayoutEntry entry;
  entry.id = id;
  // New entries go to the end, and docking follows this order: the child set first gets the
  // outermost strip.
  children.push_back(entry);
  return &children.back();
}

int PercentLayoutManager::Relayout(int id) {
  // Placements below change sizes, which come back here: the outer pass already covers them.
  if (m_bBusy != 0) return 0;
  m_bBusy = 1;
  // Lets PlaceChild lay out this control's own children even when its size comes out unchanged.
  m_nRelayoutId = id;
  // An arranged child shares its parent's area with its siblings, so the whole parent is redone;
  // any other control only has its own children arranged.
  if (EntryOf(id, false) != nullptr)
    LayoutChildren(ParentOf(id));
  else
    LayoutChildren(id);
  m_bBusy = 0;
  m_nRelayoutId = 0;
  return 0;
}

// Does nothing for a control without an entry. It leaves m_nRelayoutId alone, so outside a
// Relayout the child's own children follow only if its size changes.
void PercentLayoutManager::OnChildChanged(int id) {
  if (EntryOf(id, false) != nullptr) LayoutChildren(ParentOf(id));
}

// The first setting creates the entry; for a control without a parent the value is dropped.
void PercentLayoutManager::SetLayoutMode(int id, int mode) {
  if (ChildLayoutEntry* entry = EntryOf(id, true)) entry->mode = mode;
}

int PercentLayoutManager::GetLayoutMode(int id) {
  const ChildLayoutEntry* entry = EntryOf(id, false);
  // 0 is also kLayoutModeNone, so a control never arranged and one set to no mode read the same.
  return entry != nullptr ? entry->mode : 0;
}

// The value is not checked here: outside 0 to 8, ComputePostRect leaves the child where it is.
void PercentLayoutManager::SetPostType(int id, int postType) {
  if (ChildLayoutEntry* entry = EntryOf(id, true)) entry->postType = postType;
}

int PercentLayoutManager::GetPostType(int id) {
  const ChildLayoutEntry* entry = EntryOf(id, false);
  return entry != nullptr ? entry->postType : 0;
}

// A share of the parent's width in units of 1/baseProportion, so its meaning changes with
// SetBaseProportion.
void PercentLayoutManager::SetXPostPercent(int id, int percent) {
  if (ChildLayoutEntry* entry = EntryOf(id, true)) entry->xPercent = percent;
}

void PercentLayoutManager::SetYPostPercent(int id, int percent) {
  if (ChildLayoutEntry* entry = EntryOf(id, true)) entry->yPercent = percent;
}

int PercentLayoutManager::GetXPostPercent(int id) {
  const ChildLayoutEntry* entry = EntryOf(id, false);
  return entry != nullptr ? entry->xPercent : 0;
}

int PercentLayoutManager::GetYPostPercent(int id) {
  const ChildLayoutEntry* entry = EntryOf(id, false);
  return entry != nullptr ? entry->yPercent : 0;
}

// Zero is stored too; ComputePostRect tests for it before dividing and then keeps the current
// rectangle.
void PercentLayoutManager::SetBaseProportion(int id, int value) {
  if (ChildLayoutEntry* entry = EntryOf(id, true)) entry->baseProportion = value;
}

void PercentLayoutManager::SetInnerMargins(int id, int left, int top, int right, int bottom) {
  auto record = m_records.find(id);
  if (record == m_records.end()) {
    // Zero margins are what a missing record means anyway, so none is made; an existing record
    // does take the zeros, which resets it.
    if (left == 0 && top == 0 && right == 0 && bottom == 0) return;
    record = m_records.emplace(id, ParentLayoutRecord{}).first;
  }
  record->second.innerLeft = ClampToLayout(left);
  record->second.innerTop = ClampToLayout(top);
  record->second.innerRight = ClampToLayout(right);
  record->second.innerBottom = ClampToLayout(bottom);
}

void PercentLayoutManager::SetOuterMargins(int id, int left, int top, int right, int bottom) {
  ChildLayoutEntry* entry = EntryOf(id, false);
  // Unlike the mode and post setters this makes no entry: margins given before the child has one
  // are ignored, so set the mode first.
  if (entry == nullptr) return;
  entry->marginLeft = ClampToLayout(left);
  entry->marginTop = ClampToLayout(top);
  entry->marginRight = ClampToLayout(right);
  entry->marginBottom = ClampToLayout(bottom);
}

// A null pointer skips that side. On 0 the outputs are left untouched; a record made only for its
// children returns 1 with zero margins.
BOOL PercentLayoutManager::GetInnerMargins(int id, int* left, int* top, int* right, int* bottom) {
  auto record = m_records.find(id);
  if (record == m_records.end()) return 0;
  if (left != nullptr) *left = record->second.innerLeft;
  if (top != nullptr) *top = record->second.innerTop;
  if (right != nullptr) *right = record->second.innerRight;
  if (bottom != nullptr) *bottom = record->second.innerBottom;
  return 1;
}

BOOL PercentLayoutManager::GetOuterMargins(int id, int* left, int* top, int* right, int* bottom) {
  const ChildLayoutEntry* entry = EntryOf(id, false);
  if (entry == nullptr) return 0;
  if (left != nullptr) *left = entry->marginLeft;
  if (top != nullptr) *top = entry->marginTop;
  if (right != nullptr) *right = entry->marginRight;
  if (bottom != nullptr) *bottom = entry->marginBottom;
  return 1;
}

// Moves nothing: controls stay at the rectangles of the last pass.
void PercentLayoutManager::ClearAll() { m_records.clear(); }

void PercentLayoutManager::RemoveControl(int id) {
  // Every control that goes asks; a page without percentage layouts has nothing to drop.
  if (m_pNodeTree == nullptr || id == 0 || m_records.empty()) return;
  // The parent comes from the tree, so this must be called while the control is still linked
  // there.
  const int parent = ParentOf(id);
  auto record = m_records.find(parent);
  if (parent != 0 && record != m_records.end()) {
    std::vector<ChildLayoutEntry>& children = record->second.children;
    // The remaining children keep their order, which is their docking order. The record stays even
    // when empty, as it may hold inner margins.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&](const ChildLayoutEntry& e) { return e.id == id; }),
                   children.end());
  }
  // The control may be a parent as well: its inner margins and its children's entries go with it.
  m_records.erase(id);
}

void PercentLayoutManager::SetCareHide(int id, BOOL value) {
  if (id == 0) return;
  auto flags = m_flags.find(id);
  if (flags == m_flags.end()) flags = m_flags.emplace(id, ChildLayoutFlags{1, 0}).first;
  flags->second.careHide = value;
}

void PercentLayoutManager::SetSizeControl(int id, BOOL value) {
  if (id == 0) return;
  auto flags = m_flags.find(id);
  if (flags == m_flags.end()) flags = m_flags.emplace(id, ChildLayoutFlags{1, 1}).first;
  flags->second.sizeControl = value;
}

BOOL PercentLayoutManager::GetCareHide(int id) {
  auto flags = m_flags.find(id);
  return flags != m_flags.end() ? flags->second.careHide : 1;
}

BOOL PercentLayoutManager::GetSizeControl(int id) {
  auto flags = m_flags.find(id);
  return flags != m_flags.end() ? flags->second.sizeControl : 1;
}

// ---------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------

void PercentLayoutManager::LayoutChildren(int parentId) {
  auto record = m_records.find(parentId);
  // Having no record is the usual end of the descent: such a control arranges nothing.
  if (record == m_records.end() || m_pControlManager == nullptr || m_pNodeTree == nullptr) return;
  IControl* parent = m_pControlManager->GetControl(parentId);
  if (parent == nullptr) return;
  // Copies: placing children calls back into the manager, which may change the records.
  const ParentLayoutRecord layout = record->second;
  parent->BeginUpdate();
  RECT own{};
  m_pNodeTree->GetNodeRect(parentId, 0, &own);
  // A 300 by 200 parent with inner margins of 10 starts with the area (10, 10, 290, 190).
  RECT area{layout.innerLeft, layout.innerTop, Edge(Width(own), -std::int64_t{layout.innerRight}),
            Edge(Height(own), -std::int64_t{layout.innerBottom})};
  std::vector<ChildLayoutEntry> fills;
  for (const ChildLayoutEntry& entry : layout.children) {
    if (entry.mode == kLayoutModeNone) continue;
    // A hidden child skipped here takes no room, so later ones move into its place. Only a flag of
    // exactly 1 counts as set.
    if (m_pNodeTree->GetNodeOwnVisible(entry.id) == 0 && GetCareHide(entry.id) == 1) continue;
    if (entry.mode == kLayoutModeFill) {
      fills.push_back(entry);
      continue;
    }
    PlaceChild(parentId, entry, &area);
  }
  // Fills come last so that they get what all docked children left, whatever their order. They do
  // not shrink the area, so two fills cover the same rectangle.
  for (const ChildLayoutEntry& entry : fills) PlaceChild(parentId, entry, &area);
  parent->EndUpdate();
}

void PercentLayoutManager::PlaceChild(int parentId, const ChildLayoutEntry& entry, RECT* area) {
  RECT current{};
  const int id = entry.id;
  m_pNodeTree->GetNodeRect(id, 0, &current);
  // Also cuts the child's strip off the area, so it must run exactly once per child in a pass.
  const RECT placed = ComputeChildRect(parentId, entry, current, area);
  IControl* child = m_pControlManager->GetControl(id);
  if (child == nullptr) return;
  // The new place reaches the child's handlers, which may end it with its page (the id then names
  // the next page's control) or change this manager's entries.
  const ControlRef placing(m_pControlManager, id);
  child->SetRect(&placed);
  if (placing.Ended()) return;
  // Only the size is compared: grandchildren are placed in this child's own frame, so a mere move
  // leaves them right.
  if (Width(placed) != Width(current) || Height(placed) != Height(current) || id == m_nRelayoutId)
    LayoutChildren(id);
}

RECT PercentLayoutManager::ComputeChildRect(int parentId, const ChildLayoutEntry& entry, const RECT& current,
                                            RECT* area) {
  // The child's margins come off the area on all four sides; each mode then uses the edges it
  // needs.
  const RECT inner{Edge(area->left, entry.marginLeft), Edge(area->top, entry.marginTop),
                   Edge(area->right, -std::int64_t{entry.marginRight}), Edge(area->bottom, -std::int64_t{entry.marginBottom})};
  const std::int64_t w = Width(current);
  const std::int64_t h = Height(current);
  const bool stretch = GetSizeControl(entry.id) == 1;
  RECT placed = inner;
  switch (entry.mode) {
    case kLayoutModeLeft:
    case kLayoutModeRight:
      if (entry.mode == kLayoutModeLeft) {
        placed.left = inner.left;
        placed.right = Edge(inner.left, w);
        // The far margin is added behind the child. With an area from 0, margins of 10 and 5 and a
        // width of 80, the child spans 10 to 90 and the next one starts at 95.
        area->left = Edge(placed.right, entry.marginRight);
      } else {
        placed.right = inner.right;
        placed.left = Edge(inner.right, -w);
        // Mirrored: with an area ending at 300, a right margin of 5, a left margin of 10 and a
        // width of 80, the child spans 215 to 295 and the area now ends at 205.
        area->right = Edge(placed.left, -std::int64_t{entry.marginLeft});
      }
      // Without stretching, the child keeps its current top and bottom, and its margins on those
      // sides have no effect.
      placed.top = stretch ? inner.top : current.top;
      placed.bottom = stretch ? inner.bottom : current.bottom;
      break;
    case kLayoutModeTop:
    case kLayoutModeBottom:
      if (entry.mode == kLayoutModeTop) {
        placed.top = inner.top;
        placed.bottom = Edge(inner.top, h);
        area->top = Edge(placed.bottom, entry.marginBottom);
      } else {
        placed.bottom = inner.bottom;
        placed.top = Edge(inner.bottom, -h);
        area->bottom = Edge(placed.top, -std::int64_t{entry.marginTop});
      }
      placed.left = stretch ? inner.left : current.left;
      placed.right = stretch ? inner.right : current.right;
      break;
    case kLayoutModeTopLeft:
    case kLayoutModeTopRight:
    case kLayoutModeBottomLeft:
    case kLayoutModeBottomRight: {
      const bool right = entry.mode == kLayoutModeTopRight || entry.mode == kLayoutModeBottomRight;
      const bool bottom = entry.mode == kLayoutModeBottomLeft || entry.mode == kLayoutModeBottomRight;
      // Corner children keep their size and leave the area unchanged, so docked children and fills
      // may overlap them.
      placed.left = right ? Edge(inner.right, -w) : inner.left;
      placed.right = Edge(placed.left, w);
      placed.top = bottom ? Edge(inner.bottom, -h) : inner.top;
      placed.bottom = Edge(placed.top, h);
      break;
    }
    case kLayoutModePost:
      // Measured against the parent's full frame: the remaining area, inner margins and outer
      // margins play no part.
      placed = ComputePostRect(parentId, entry, current);
      break;
    default:
      // Fill, and any value not named: the whole remaining area, which stays as it is.
      break;
  }
  return placed;
}

RECT PercentLayoutManager::ComputePostRect(int parentId, const ChildLayoutEntry& entry, const RECT& current) {
  RECT placed = current;
  RECT parent{};
  m_pNodeTree->GetNodeRect(parentId, 0, &parent);
  const std::int64_t W = Width(parent);
  const std::int64_t H = Height(parent);
  const std::int64_t B = entry.baseProportion;
  // Without a usable parent size, divisor or post type the child stays at its current rectangle.
  if (W <= 0 || H <= 0 || B == 0 || entry.postType < 0 || entry.postType >= kPostTypeCount) return placed;
  const std::int64_t w = Width(current);
  const std::int64_t h = Height(current);
  // Each product fits 64 bits; the offsets are held so that the sums below do too.
  const std::int64_t offsetX = ClampToLayout(W * entry.xPercent / B);
  const std::int64_t offsetY = ClampToLayout(H * entry.yPercent / B);
  // The remainder picks the column and the quotient below the row: post type 5 is column 2, row 1,
  // so right-aligned and vertically centred. With a parent width of 400, an offset of 100 and a
  // child width of 80, x is 220.
  const std::int64_t x = PostPosition(entry.postType % kPostTypesPerRow, W, offsetX, w);
  const std::int64_t y = PostPosition(entry.postType / kPostTypesPerRow, H, offsetY, h);
  placed.left = ClampToLayout(x);
  placed.top = ClampToLayout(y);
  placed.right = Edge(x, w);
  placed.bottom = Edge(y, h);
  return placed;
}

}  // namespace Orvic
