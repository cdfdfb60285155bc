/*
 * Keeps the structure of a tree of items and the row arithmetic drawn from it. An item carries a
 * span, the rows it takes up together with its shown descendants; Link, Unlink and SetExpanded
 * push span changes up the parents, so SeekRow can skip whole branches. The same three methods
 * keep a tally of shown widths per level, from which WidestShownNeed is read. A row number is
 * counted from spans on demand, or read from the item once StoreRows has numbered the shown ones.
 */
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "controls/lists/tree/ZUBTree.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Linking
// ---------------------------------------------------------------------------------------

void ZUBTree::Link(TreeItem* record, TreeItem* parent, std::size_t index) {
  std::vector<TreeItem*>& siblings = ChildrenOf(parent);
  // An index past the end appends.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), record);
  // Set before the widths are counted, since IsShownRecord and LevelOf both climb this pointer.
  record->parent = parent;
  PropagateSpan(parent, record->span);
  if (IsShownRecord(*record)) CountSubtree(record, true);
}

void ZUBTree::Unlink(TreeItem* record) {
  // Uncounted while the parent is still set: CountSubtree takes its starting level from the parent
  // chain.
  if (record->counted) CountSubtree(record, false);
  std::vector<TreeItem*>& siblings = ChildrenOf(record->parent);
  const auto found = std::find(siblings.begin(), siblings.end(), record);
  if (found == siblings.end()) return;
  siblings.erase(found);
  PropagateSpan(record->parent, -record->span);
  record->parent = nullptr;
}

// Gives the index at which Link places an item right after the sibling: with ids 7, 9, 12 and
// sibling 9 the result is 2. An id not found gives the end of the list.
std::size_t ZUBTree::DisplayIndexAfter(TreeItem* parent, std::uint32_t sibling) const {
  const std::vector<TreeItem*>& siblings = ChildrenOf(parent);
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i]->id == sibling) return i + 1;
  return siblings.size();
}

void ZUBTree::PropagateSpan(TreeItem* parent, int delta) {
  // Each expanded ancestor takes the rows; a collapsed one stops them.
  for (TreeItem* at = parent;; at = at->parent) {
    if (at == nullptr) {
      m_nRootSpan += delta;
      return;
    }
    if (at->expanded == 0) return;
    at->span += delta;
  }
}

// Branches inside a collapsed item keep their own spans current, so opening it needs only the sum
// of its direct children: spans 1 and 3 add 4 rows here and to the expanded ancestors.
void ZUBTree::SetExpanded(TreeItem* record, int expanded) {
  const bool was = record->expanded != 0;
  record->expanded = expanded;
  const bool now = expanded != 0;
  // Changing from one nonzero value to another stores the value but moves no rows.
  if (was == now) return;
  int rows = 0;
  for (const TreeItem* child : record->children) rows += child->span;
  const int delta = now ? rows : -rows;
  record->span += delta;
  PropagateSpan(record->parent, delta);
  if (record->counted)
    for (TreeItem* child : record->children) CountSubtree(child, now);
}

// ---------------------------------------------------------------------------------------
// Shown widths
// ---------------------------------------------------------------------------------------

void ZUBTree::CountSubtree(TreeItem* record, bool count) {
  // Depth first without recursion, through expanded items only.
  std::vector<std::pair<TreeItem*, int>> pending{{record, LevelOf(*record)}};
  while (!pending.empty()) {
    const auto [at, level] = pending.back();
    pending.pop_back();
    const std::size_t slot = static_cast<std::size_t>(level - 1);
    // The counted flag ties an item to one entry in the tally, so a repeated call neither adds nor
    // removes it twice.
    if (count && !at->counted) {
      CountWidth(slot, at->width);
      at->counted = true;
      // Newly shown: the next pass places it or, out of view, takes its children back (an item
      // without children has nothing the pass could have to hide).
      if (at->contentId != 0 || at->buttonId != 0) Touch(at);
    } else if (!count && at->counted) {
      UncountWidth(slot, at->width);
      at->counted = false;
    }
    if (at->expanded == 0) continue;
    for (TreeItem* child : at->children) pending.emplace_back(child, level + 1);
  }
}

void ZUBTree::CountWidth(std::size_t slot, int width) {
  if (m_shownWidths.size() <= slot) m_shownWidths.resize(slot + 1);
  ++m_shownWidths[slot][width];
}

void ZUBTree::UncountWidth(std::size_t slot, int width) {
  if (slot >= m_shownWidths.size()) return;
  const auto found = m_shownWidths[slot].find(width);
  if (found == m_shownWidths[slot].end()) return;
  // Erased at zero so that the last key of the ordered map is a width still shown.
  if (--found->second == 0) m_shownWidths[slot].erase(found);
}

void ZUBTree::SetWidth(TreeItem* record, int width) {
  if (record->width == width) return;
  // The old width leaves the tally before it is overwritten, or its entry could not be found
  // again.
  if (record->counted) {
    const std::size_t slot = static_cast<std::size_t>(LevelOf(*record) - 1);
    if (slot < m_shownWidths.size()) {
      UncountWidth(slot, record->width);
      CountWidth(slot, width);
    }
  }
  record->width = width;
}

std::int64_t ZUBTree::WidestShownNeed() const {
  std::int64_t widest = 0;
  bool any = false;
  for (std::size_t slot = 0; slot < m_shownWidths.size(); ++slot) {
    if (m_shownWidths[slot].empty()) continue;
    // Within a level only the widest item matters, as the other terms are equal. Slot 2, indent
    // 16, width 80, offset 4 and button 9 need 2 * 16 + 80 + 4 + 9 = 125. The sum runs in 64 bits.
    const std::int64_t need = std::int64_t{static_cast<int>(slot)} * m_nIndentLength + m_shownWidths[slot].rbegin()->first +
                              m_nItemXOffset + m_nButtonWidth;
    widest = any ? std::max(widest, need) : need;
    any = true;
  }
  return any ? widest : 0;
}

// ---------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------

bool ZUBTree::IsShownRecord(const TreeItem& record) const {
  for (const TreeItem* at = record.parent; at != nullptr; at = at->parent)
    if (at->expanded == 0) return false;
  return true;
}

int ZUBTree::LevelOf(const TreeItem& record) const {
  int level = 1;
  for (const TreeItem* at = record.parent; at != nullptr; at = at->parent) ++level;
  return level;
}

// Adds the spans of earlier siblings at each level, plus one for each parent's own row. A second
// child after a sibling of span 1, whose parent follows a top item of span 3, gets 1 + 1 + 3 = row
// 5. Below a collapsed ancestor the result is -1.
int ZUBTree::CountedRow(const TreeItem& record) const {
  int row = 0;
  for (const TreeItem* at = &record;;) {
    const TreeItem* parent = at->parent;
    for (const TreeItem* sibling : ChildrenOf(parent)) {
      if (sibling == at) break;
      row += sibling->span;
    }
    if (parent == nullptr) return row;
    if (parent->expanded == 0) return -1;
    row += 1;
    at = parent;
  }
}

int ZUBTree::RowOf(const TreeItem& record) const { return m_bRowsStored ? record.row : CountedRow(record); }

// Leaves in path the sibling list and index for each level down to the row. With top spans 3 and
// 4, row 4 skips the first item, enters the second with 1 left, and ends on its first child. The
// indexes go stale when those lists change.
bool ZUBTree::SeekRow(int row, DisplayPath* path) const {
  path->clear();
  if (row < 0) return false;
  const std::vector<TreeItem*>* siblings = &m_topItems;
  int left = row;
  for (std::size_t i = 0; i < siblings->size();) {
    const TreeItem* at = (*siblings)[i];
    if (left >= at->span) {
      left -= at->span;
      ++i;
      continue;
    }
    path->emplace_back(siblings, i);
    if (left == 0) return true;
    // Within an expanded item's children.
    --left;
    siblings = &at->children;
    i = 0;
  }
  path->clear();
  return false;
}

bool ZUBTree::StepPath(DisplayPath* path) {
  if (path->empty()) return false;
  const TreeItem* at = AtPath(*path);
  if (at->expanded != 0 && !at->children.empty()) {
    path->emplace_back(&at->children, 0);
    return true;
  }
  // No child to enter: advance to the next sibling, climbing until a level has one. After the last
  // row the path ends up empty.
  while (!path->empty()) {
    auto& [siblings, index] = path->back();
    if (++index < siblings->size()) return true;
    path->pop_back();
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Touched items and stored rows
// ---------------------------------------------------------------------------------------

void ZUBTree::Touch(TreeItem* record) {
  if (record->touched) return;
  record->touched = true;
  m_touched.push_back(record->id);
}

void ZUBTree::StoreRows() {
  if (m_bRowsStored) return;
  // The walk reaches shown items only, so the others must be marked -1 first, as CountedRow would
  // report them.
  for (auto& [id, record] : m_items) record.row = -1;
  DisplayPath path;
  int row = 0;
  for (bool more = SeekRow(0, &path); more; more = StepPath(&path)) AtPath(path)->row = row++;
  m_bRowsStored = true;
}

void ZUBTree::ClearStructure() {
  m_topItems.clear();
  m_nRootSpan = 0;
  m_shownWidths.clear();
  m_touched.clear();
  m_bRowsStored = false;
}

}  // namespace Orvic
