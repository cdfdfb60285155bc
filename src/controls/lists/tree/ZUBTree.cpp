/*
 * Runs the items of the drawn tree: inserting, deleting, moving, expanding, selecting and
 * reporting them. An item lives in three places that must agree: its record in m_items, its links
 * in the item store, and a content and a button control named by id. The store holds siblings in
 * the reverse of their shown order. A change goes to the store first where it can be refused, then
 * to the record links, then through a LayOut pass and the events. Records of deleted items wait in
 * m_pool and spare control pairs in m_spares, both for reuse.
 */
#include "controls/lists/tree/ZUBTree.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IImageListData.h"
#include "orvic/ILabel.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollContent.h"
#include "orvic/IUILib.h"
#include "orvic/SharedServices.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// The ids a counter may give out: 0 means no item and the top values are the special handles.
bool TreeIdUsable(std::uint32_t id) { return id != 0 && id < kTreeRootHandle; }

// Callers may name the root by its handle, while the store is asked with kTreeRootItem. Other
// values, the insert-first and insert-last marks among them, pass through unchanged.
std::uint32_t TreeRootOf(std::uint32_t handle) { return handle == kTreeRootHandle ? kTreeRootItem : handle; }

// Copies text with its terminator when the capacity exceeds its length.
BOOL TreeCopyText(const std::wstring& text, wchar_t* buffer, int capacity) {
  // The size must stay below the capacity so that the terminator fits: "abcd" needs 5, and a
  // capacity of 4 fails without touching the buffer.
  if (buffer == nullptr || capacity <= 0 || text.size() >= static_cast<std::size_t>(capacity)) return 0;
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Records and lookups
// ---------------------------------------------------------------------------------------

TreeItem* ZUBTree::Find(std::uint32_t item) {
  // Records point at one another through parent and children, so m_items must be a container that
  // keeps its elements in place when it grows.
  const auto found = m_items.find(item);
  return found != m_items.end() ? &found->second : nullptr;
}

// Hands a record out with a current row. The write behind const only refreshes a value that is
// worked out from the structure anyway.
const TreeItem* ZUBTree::FindItem(std::uint32_t item) const {
  const auto found = m_items.find(item);
  if (found == m_items.end()) return nullptr;
  // Counted rows are not kept in the records: the one asked for is written now.
  if (!m_bRowsStored) const_cast<TreeItem&>(found->second).row = CountedRow(found->second);
  return &found->second;
}

// In custom mode no item is found here, so the text, image, icon file and colour calls return 0.
// The data and key calls use Find and work in both modes.
TreeItem* ZUBTree::FindLabelItem(std::uint32_t item) { return m_bCustomMode != 0 ? nullptr : Find(item); }

IControl* ZUBTree::ChildControl(int controlId) const {
  // An ended tree names no child: its ids may already name controls of the next page.
  if (controlId == 0 || Ended()) return nullptr;
  // The control is looked up by id on each call instead of keeping a pointer, so a control that is
  // gone shows up as null. The library is asked only when the tree has no control manager.
  if (ControlManager() != nullptr) return ControlManager()->GetControl(controlId);
  return UILib() != nullptr ? UILib()->GetControl(controlId) : nullptr;
}

// Both controls must exist; an item with just one of them counts as having none and cannot be
// inserted.
bool ZUBTree::HasChildren(const TreeItem& record) const {
  return ChildControl(record.contentId) != nullptr && ChildControl(record.buttonId) != nullptr;
}

// The getter picks which link to read. A missing store, a failed read and an absent link all give
// 0, which is what ends the sibling loops and parent walks.
std::uint32_t ZUBTree::StoreLink(int (IItemTreeStore::*getter)(std::uint32_t, int*), std::uint32_t item) const {
  IItemTreeStore* store = Store();
  int link = 0;
  if (store == nullptr || (store->*getter)(item, &link) != 1) return 0;
  return static_cast<std::uint32_t>(link);
}

// Starts at the store's last child and goes backwards, because that is the shown order: children
// stored as C, B, A are listed as A, B, C.
std::vector<std::uint32_t> ZUBTree::ShownChildren(std::uint32_t item) const {
  std::vector<std::uint32_t> children;
  for (std::uint32_t child = StoreLink(&IItemTreeStore::GetLastChild, item); child != 0;
       child = StoreLink(&IItemTreeStore::GetPrevSibling, child))
    children.push_back(child);
  return children;
}

void ZUBTree::ShowChildren(const TreeItem& record, BOOL show) {
  for (int id : {record.contentId, record.buttonId})
    if (IControl* control = ChildControl(id)) control->Show(show);
}

// Takes the record by value, strips what belonged to the old item and keeps it for the next
// insertion. InsertItem takes from the front, so front = true makes this record the next one used.
// The caller must have unlinked it, since the move gives it a new address.
void ZUBTree::Pool(TreeItem record, bool front) {
  record.row = -1;
  record.applied = 0;
  record.expanded = 0;
  // A pooled record's old key would let FindItemByKey find the item that reuses it.
  record.key.clear();
  record.parent = nullptr;
  record.children.clear();
  record.span = 1;
  record.counted = false;
  record.touched = false;
  record.exposed = false;
  record.iconPath.clear();
  record.placed = {};
  record.handedHeight = -1;
  // Hidden controls still cost every present of the window: the pool and the spares keep no
  // more than the rows in view need twice over.
  if (m_pool.size() + m_spares.size() >= GetPoolCap()) {
    // Over the cap the controls are destroyed and the record is dropped with them.
    DestroyChildren(record);
    return;
  }
  // A record that gave its children back takes a pair again: a pooled record serves the next
  // insertion with its two children.
  if (record.contentId == 0 && record.buttonId == 0) {
    // A failed attempt may have made one of the two controls; DestroyChildren removes that one and
    // skips the id that is 0.
    if (!TakeChildren(record)) {
      DestroyChildren(record);
      return;
    }
    ShowChildren(record, 0);
    // New children set applied to 1 for the old text they were made with. The next item has a text
    // of its own, so the mark goes back to 0.
    record.applied = 0;
  }
  if (front)
    m_pool.push_front(std::move(record));
  else
    m_pool.push_back(std::move(record));
}

void ZUBTree::DestroyChildren(const TreeItem& record) {
  for (int id : {record.contentId, record.buttonId}) {
    if (id == 0) continue;
    // The id leaves the hook list even in an ended tree. The controls themselves are left alone
    // then, because their ids may already name others.
    m_hookedChildren.erase(id);
    if (UILib() == nullptr || Ended()) continue;
    // The hook comes off while the control still exists, so the destruction is not reported to
    // m_childHook.
    UILib()->RemoveHook(id, &m_childHook);
    UILib()->DestroyControl(id);
  }
}

// Gives the record a pair of controls, a spare one if there is any and otherwise a new one. The
// record's text, colour and image must be set before the call, as the content is filled from them.
bool ZUBTree::TakeChildren(TreeItem& record) {
  if (!m_spares.empty()) {
    std::tie(record.contentId, record.buttonId) = m_spares.back();
    m_spares.pop_back();
    record.placed = {};
    // The spare shows the item at once, as children made for it would: its width is the item's.
    record.applied = 0;
    CPropertySetHolder set;
    IControl* content = ChildControl(record.contentId);
    if (set && content != nullptr) {
      FillRecordProperties(record, set.Get());
      content->SetProperty(set.Get());
    }
    // Says that a pair was assigned, not that both controls can be found; InsertItem asks
    // HasChildren itself.
    return true;
  }
  if (!MakeChildren(record, record.text.c_str(), record.textColor, record.image)) return false;
  record.placed = {};
  // New children are made with the record's text, colour and image, so the content already shows
  // this item.
  record.applied = 1;
  return HasChildren(record);
}

// Children stay with an item whose control a caller may hold, with the selected item, whose
// content shows the selection colour, and in custom mode, where the text and height saved by
// GiveBackChildren would not be enough to restore the content.
bool ZUBTree::MayGiveBackChildren(const TreeItem& record) const {
  return !record.exposed && record.id != m_nSelected && m_bCustomMode == 0 && HasChildren(record);
}

void ZUBTree::GiveBackChildren(TreeItem& record) {
  // The record keeps what its content shows, for the children it takes next.
  record.handedHeight = -1;
  // With applied at 0 the content may still show an earlier item's text; reading it back would
  // overwrite the right text in the record.
  if (record.applied != 0) {
    if (auto* label = dynamic_cast<ILabel*>(ChildControl(record.contentId))) {
      const wchar_t* text = label->GetText();
      record.text = text != nullptr ? text : L"";
      RECT rect{};
      label->GetRect(&rect, 0);
      // The height is stored with the placement generation, so that it can be told apart from a
      // height measured under older settings.
      record.handedHeight = rect.bottom - rect.top;
      record.handedGeneration = m_nPlacementGeneration;
    }
  }
  record.applied = 0;
  ShowChildren(record, 0);
  record.placed = {};
  // The ids go to the spares before they are cleared here, so that a pair never belongs to an item
  // and to the spares at once.
  KeepSpare(record.contentId, record.buttonId);
  record.contentId = 0;
  record.buttonId = 0;
}

void ZUBTree::KeepSpare(int contentId, int buttonId) {
  if (m_pool.size() + m_spares.size() >= GetPoolCap()) {
    // DestroyChildren reads only the two ids of a record, so an otherwise empty one carries them.
    TreeItem gone;
    gone.contentId = contentId;
    gone.buttonId = buttonId;
    DestroyChildren(gone);
    return;
  }
  m_spares.emplace_back(contentId, buttonId);
}

// An item below a collapsed parent has no row and counts as out of view.
bool ZUBTree::IsInViewBand(const TreeItem& record) const {
  const int row = IsShownRecord(record) ? CountedRow(record) : -1;
  RECT own{};
  const_cast<ZUBTree*>(this)->GetRect(&own, 0);
  return row >= 0 && IsRowNearView(row, own.bottom - own.top);
}

bool ZUBTree::IsRowNearView(int row, int viewHeight) const {
  // Two rows more on each side, for contents lower or taller than their rows.
  const std::int64_t height = std::max(m_nItemHeight, 1);
  // The document's top is zero or negative once scrolled. With top -100, rows of 20 and a view of
  // 200, first is 100 / 20 - 2 = 3 and last is 300 / 20 + 2 = 17. The 64-bit values keep the sums
  // from overflowing.
  const std::int64_t first = -std::int64_t{m_document.top} / height - 2;
  const std::int64_t last = (std::int64_t{viewHeight} - m_document.top) / height + 2;
  return row >= first && row <= last;
}

std::size_t ZUBTree::GetPoolCap() {
  const RECT view = ViewRect();
  const int height = view.bottom - view.top;
  // Rounds up so that a partly shown row counts: a view of 190 with rows of 20 gives 209 / 20 = 10
  // rows and a cap of 20. Without a usable height the cap is m_nPoolSize alone.
  const int rows = m_nItemHeight > 0 && height > 0 ? (height + m_nItemHeight - 1) / m_nItemHeight : 0;
  return static_cast<std::size_t>(std::max(2 * rows, m_nPoolSize));
}

// Hides what lies below the item, not the item itself. It needs the parent links of the records,
// so it runs before they are unlinked.
void ZUBTree::HideSubtree(std::uint32_t item) {
  const TreeItem* top = item != kTreeRootItem ? Find(item) : nullptr;
  // A null top stands for the whole tree below, so an unknown item has to leave here or everything
  // would be hidden.
  if (item != kTreeRootItem && top == nullptr) return;
  const auto below = [top](const TreeItem& record) {
    for (const TreeItem* at = record.parent; at != nullptr; at = at->parent)
      if (at == top) return true;
    return top == nullptr;
  };
  // Only touched items may show their children; the others are hidden already.
  for (const std::uint32_t id : m_touched) {
    // Showing or hiding a control can run handlers that end the tree, so this is asked again
    // before each record.
    if (Ended()) return;
    TreeItem* record = Find(id);
    if (record != nullptr && below(*record)) ShowChildren(*record, 0);
  }
  if (const TreeItem* selected = Find(m_nSelected); selected != nullptr && below(*selected))
    HideBackground(m_pSelectBackground);
  // Counted rows follow from the structure and the expanded marks, so there is nothing to reset
  // for them.
  if (!m_bRowsStored) return;
  // Stored rows: every descendant leaves the rows.
  std::vector<TreeItem*> pending(ChildrenOf(top).begin(), ChildrenOf(top).end());
  // A list of pending records replaces recursion, so a very deep tree does not use up the call
  // stack.
  while (!pending.empty()) {
    TreeItem* record = pending.back();
    pending.pop_back();
    record->row = -1;
    pending.insert(pending.end(), record->children.begin(), record->children.end());
  }
}

// ---------------------------------------------------------------------------------------
// Insertion
// ---------------------------------------------------------------------------------------

std::uint32_t ZUBTree::InsertTextItem(const wchar_t* text, int image, int selectedImage, std::uint32_t data,
                                      std::uint32_t parent, std::uint32_t insertAfter, BOOL refresh) {
  return InsertItem(m_textColor, text, image, selectedImage, data, parent, insertAfter, refresh);
}

// Makes the item in a fixed order: id, record with its children, store link, record link, then the
// optional pass. Nothing enters m_items until the store has accepted the item.
std::uint32_t ZUBTree::InsertItem(COLORREF textColor, const wchar_t* text, int image, int /*selectedImage*/,
                                  std::uint32_t data, std::uint32_t parent, std::uint32_t insertAfter,
                                  BOOL refresh) {
  IItemTreeStore* store = Store();
  if (store == nullptr) return 0;
  parent = TreeRootOf(parent);
  insertAfter = TreeRootOf(insertAfter);
  const std::wstring shown = text != nullptr ? text : L"";
  const std::uint32_t id = m_nIdCounter + 1;
  // The id is checked before the counter moves. Once the ids reach the special handles, each
  // further insertion fails here and no earlier id is given out again.
  if (!TreeIdUsable(id)) {
    LogInsertFailure(shown);
    return 0;
  }
  m_nIdCounter = id;

  TreeItem record;
  const bool pooled = !m_pool.empty();
  if (pooled) {
    // The pooled record brings its two controls along, still filled for an earlier item; applied
    // at 0 marks the content as waiting for this one.
    record = std::move(m_pool.front());
    m_pool.pop_front();
    record.applied = 0;
  }
  record.data = data;
  record.textColor = textColor;
  record.image = image;
  record.text = shown;
  // Without a pooled record: a spare pair of children, else two new ones showing the item.
  if (!pooled) TakeChildren(record);

  int linked = 0;
  // The store order is reversed, so the shown first place is the store's last, and "after" becomes
  // InsertBefore. With A, B shown the store holds B, A; X inserted after A gives B, X, A, which
  // shows as A, X, B.
  if (HasChildren(record) && store->Contains(parent) != 0) {
    if (insertAfter == kTreeInsertFirst)
      linked = store->AddLastChild(id, parent);
    else if (insertAfter == kTreeInsertLast)
      linked = store->AddFirstChild(id, parent);
    else if (insertAfter == kTreeRootItem && parent == kTreeRootItem)
      linked = store->AddLastChild(id, kTreeRootItem);
    else
      linked = store->InsertBefore(id, parent, insertAfter);
  }
  if (linked != 1) {
    // The refused id was never handed out, so the next insertion may use it.
    m_nIdCounter = id - 1;
    LogInsertFailure(shown);
    // A record whose children exist waits for the next insertion instead of being lost with
    // them; one whose child could not be made keeps what was made out of sight.
    if (HasChildren(record)) {
      Pool(std::move(record), true);
    } else {
      ShowChildren(record, 0);
    }
    return 0;
  }
  TreeItem* parentRecord = parent != kTreeRootItem ? Find(parent) : nullptr;
  // The same place in shown order, for the record links. Index 0 serves the insert-first mark and
  // the root given as insertAfter; it has to match the place the store was given above.
  std::size_t index = 0;
  if (insertAfter == kTreeInsertLast)
    index = ChildrenOf(parentRecord).size();
  else if (insertAfter != kTreeInsertFirst && insertAfter != kTreeRootItem)
    index = DisplayIndexAfter(parentRecord, insertAfter);
  // A shown item inserted without a pass leaves the rows where the last pass put them.
  const bool parentShown = parentRecord == nullptr || (parentRecord->expanded != 0 && IsShownRecord(*parentRecord));
  // The rows must be written down before Link, because counted rows would include the new item at
  // once.
  if (refresh == 0 && parentShown) StoreRows();
  TreeItem& entered = m_items.emplace(id, std::move(record)).first->second;
  entered.id = id;
  entered.row = -1;
  RECT content{};
  if (IControl* control = ChildControl(entered.contentId)) control->GetRect(&content, 0);
  entered.width = content.right - content.left;
  Link(&entered, parentRecord, index);
  // Its children may show until a pass places or hides them; an item out of view gives back the
  // children it did not need, so that filling a long tree takes no more of them than the view.
  Touch(&entered);
  // Asked only after Link, since the view test needs the item's row. Children that came with a
  // pooled record stay with it.
  if (!pooled && MayGiveBackChildren(entered) && !IsInViewBand(entered)) GiveBackChildren(entered);
  // Without refresh the item is recorded but not placed; it takes a later pass, such as
  // RefreshItems, to show it.
  if (refresh != 0) {
    LayOut(kTreeRootItem);
    // Listeners get the scroll offset as a positive number: a document top of -40 is reported as
    // 40.
    FireDocumentOffset(-m_document.left, -m_document.top);
    ReportDocumentSizeWhenLarger();
  }
  return id;
}

void ZUBTree::LogInsertFailure(const std::wstring& text) {
  wchar_t prefix[64] = {};
  // Only the prefix goes through the formatter. The item's text is appended afterwards, so a
  // percent sign in it is not read as a format.
  std::swprintf(prefix, std::size(prefix), kTreeInsertFailedPrefix, GetControlID());
  LogToSharedLogger(prefix + text + kTreeInsertFailedSuffix, kLogLevelFailure);
}

// ---------------------------------------------------------------------------------------
// Deletion
// ---------------------------------------------------------------------------------------

bool ZUBTree::SelectionWithin(std::uint32_t item) const {
  // The item itself counts as within. The walk uses the store's parent links, so the question must
  // be asked before the item leaves the store.
  if (m_nSelected == 0 || Store() == nullptr) return false;
  std::uint32_t at = m_nSelected;
  // Up the parents until the root; the bound keeps a damaged store from looping.
  for (std::size_t steps = 0; at != 0 && at != kTreeRootItem && steps <= m_items.size(); ++steps) {
    if (at == item) return true;
    at = StoreLink(&IItemTreeStore::GetParent, at);
  }
  return false;
}

BOOL ZUBTree::DeleteItem(std::uint32_t item, BOOL refresh) {
  HideBackground(m_pHoverBackground);
  TreeItem* record = Find(item);
  if (record == nullptr) return 0;
  // Without a pass the rows stay where the last pass put them.
  if (refresh == 0 && IsShownRecord(*record)) StoreRows();
  // The descendants are hidden while the links still lead up from them to the item; the steps
  // below take those links apart.
  HideSubtree(item);
  record->row = -1;
  if (SelectionWithin(item)) ClearSelection();
  RemoveChildren(item);
  Unlink(record);
  IItemTreeStore* store = Store();
  int parent = static_cast<int>(kTreeRootItem);
  // The parent is read before Remove, which would lose it; the pass below starts from there, or
  // from the root when the store gives none.
  if (store->GetParent(item, &parent) != 1) parent = static_cast<int>(kTreeRootItem);
  store->Remove(item);
  const bool hovered = m_nHover == item;
  if (hovered) m_nHover = 0;
  const auto found = m_items.find(item);
  if (refresh != 0) {
    ShowChildren(found->second, 0);
    LayOut(static_cast<std::uint32_t>(parent));
    if (hovered) HideBackground(m_pHoverBackground);
    ClampOffsetsAfterShrink();
  }
  // The record is moved to the pool before its emptied entry is erased. It was unlinked above, so
  // no other record still points at the old address.
  Pool(std::move(found->second));
  m_items.erase(found);
  return 1;
}

BOOL ZUBTree::RemoveChildren(std::uint32_t item) {
  IItemTreeStore* store = Store();
  if (store == nullptr) return 0;
  // Every descendant in the order a depth-first walk over the store's first children meets
  // it, each after its own descendants; all of them leave the store with its topmost one.
  std::vector<std::uint32_t> order;
  std::vector<std::pair<std::uint32_t, bool>> pending;
  for (std::uint32_t child = StoreLink(&IItemTreeStore::GetLastChild, item); child != 0;
       child = StoreLink(&IItemTreeStore::GetPrevSibling, child))
    pending.emplace_back(child, false);
  while (!pending.empty()) {
    auto [id, expanded] = pending.back();
    pending.pop_back();
    if (expanded) {
      // Reached on the second visit, when the descendants are already listed. For shown children A
      // and D, with B and C under A, the order is D, C, B, A; it is also the order in which the
      // records enter the pool.
      order.push_back(id);
      continue;
    }
    pending.emplace_back(id, true);
    for (std::uint32_t child = StoreLink(&IItemTreeStore::GetLastChild, id); child != 0;
         child = StoreLink(&IItemTreeStore::GetPrevSibling, child))
      pending.emplace_back(child, false);
  }
  BOOL removed = 0;
  // Cutting the direct children is enough to take their whole subtrees out of the item's
  // structure.
  if (TreeItem* record = Find(item)) {
    while (!record->children.empty()) Unlink(record->children.back());
  }
  // Removing a child takes its subtree along, so the first child is asked for anew each time. A
  // refused removal ends the loop, which would otherwise meet the same child forever.
  for (std::uint32_t child = StoreLink(&IItemTreeStore::GetFirstChild, item); child != 0;
       child = StoreLink(&IItemTreeStore::GetFirstChild, item))
    if (store->Remove(child) != 1) break;
  for (std::uint32_t id : order) {
    const auto found = m_items.find(id);
    if (found == m_items.end()) continue;
    // Done while the record is still in m_items, because ClearSelection looks it up to give the
    // content its own colour back.
    if (m_nSelected == id) ClearSelection();
    if (m_nHover == id) m_nHover = 0;
    Pool(std::move(found->second));
    m_items.erase(found);
    removed = 1;
  }
  return removed;
}

BOOL ZUBTree::DeleteChildItems(std::uint32_t item, BOOL refresh) {
  // The root may come as item or as handle, and emptying it is the same as deleting everything.
  if (item == kTreeRootItem || item == kTreeRootHandle) {
    const BOOL emptied = DeleteAllItems();
    HideBackground(m_pHoverBackground);
    HideBackground(m_pSelectBackground);
    return emptied;
  }
  HideBackground(m_pHoverBackground);
  TreeItem* record = Find(item);
  if (record == nullptr) return 0;
  // The descendants of a collapsed item take no rows, so hiding them and running a new pass are
  // needed only for an expanded one.
  const bool expanded = record->expanded != 0;
  if (expanded && refresh == 0 && !record->children.empty() && IsShownRecord(*record)) StoreRows();
  if (expanded) HideSubtree(item);
  const BOOL removed = RemoveChildren(item);
  if (expanded && refresh != 0) {
    const int horizontal = -m_document.left;
    const int vertical = -m_document.top;
    LayOut(item);
    if (m_nSelected == item) {
      EnsureVisible(item);
      InvalidateElements();
      FireDocumentOffset(horizontal, vertical);
      ReportDocumentSize();
    } else {
      ClampOffsetsAfterShrink();
    }
  }
  return removed;
}

// Returns 1 for a tree that was already empty too; 0 means there is no store. The id counter is
// not reset, so ids of deleted items do not come back for new ones.
BOOL ZUBTree::DeleteAllItems() {
  if (Store() == nullptr) return 0;
  m_nHover = 0;
  HideBackground(m_pHoverBackground);
  HideBackground(m_pSelectBackground);
  // The selected item keeps the colour it was shown in: its record gives the colour again
  // when the record is next placed.
  m_nSelected = 0;
  HideSubtree(kTreeRootItem);
  // Removing the root clears the whole store, so the root is set again at once; without it the
  // next insertion would find no parent.
  Store()->Remove(kTreeRootItem);
  Store()->SetRoot(kTreeRootItem);
  InvalidateElements();
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  // Scrolls back to the start: no width, and the height of the client area.
  m_document = RECT{0, 0, 0, client.bottom - client.top};
  ReportDocumentSize();
  // The links between records go before the records move to the pool, because the moves leave the
  // old addresses empty.
  ClearStructure();
  for (auto& [id, record] : m_items) Pool(std::move(record));
  m_items.clear();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Texts, images, colours, data and keys
// ---------------------------------------------------------------------------------------

void ZUBTree::ApplyToContent(const TreeItem& record, IPropertySet* set) {
  const auto found = m_items.find(record.id);
  // Comparing addresses tells a record that is filed in m_items from one that only carries the
  // same id.
  TreeItem* item = found != m_items.end() && &found->second == &record ? &found->second : nullptr;
  // The content the item takes next may have another height than the one it handed on.
  if (item != nullptr) item->handedHeight = -1;
  IControl* content = ChildControl(record.contentId);
  if (content == nullptr) return;
  // Copied before the call, since the record may be gone when SetProperty returns.
  const int id = record.id;
  content->SetProperty(set);
  // The content's handlers may end the tree (its page) or remove the item.
  if (Ended() || item == nullptr) return;
  if (const auto still = m_items.find(id); still == m_items.end() || &still->second != item) return;
  // The content may have taken another width; the document's width counts the new one.
  RECT rect{};
  // Measured after the set was applied, so a longer text widens the document as well.
  content->GetRect(&rect, 0);
  SetWidth(item, rect.right - rect.left);
}

BOOL ZUBTree::SetItemText(std::uint32_t item, const wchar_t* text) {
  TreeItem* record = FindLabelItem(item);
  CPropertySetHolder set;
  if (record == nullptr || !set) return 0;
  const wchar_t* shown = text != nullptr ? text : L"";
  set->SetString(kPropTreeCaption, shown);
  // An item that gave its children back has no content, and this call changes nothing; applied is
  // 0 then, so the text goes into the record below and is shown by the children it takes next.
  ApplyToContent(*record, set.Get());
  // Until its next placement the content still waits for the record's text.
  if (record->applied == 0) record->text = shown;
  return 1;
}

BOOL ZUBTree::GetItemText(std::uint32_t item, wchar_t* buffer, int capacity) {
  TreeItem* record = FindLabelItem(item);
  if (record == nullptr || buffer == nullptr) return 0;
  // A reused content shows its previous item's text until the next placement.
  if (record->applied == 0) return TreeCopyText(record->text, buffer, capacity);
  // Once applied, the label holds the current text: SetItemText then changes only the label and
  // not the record.
  auto* label = dynamic_cast<ILabel*>(ChildControl(record->contentId));
  const wchar_t* text = label != nullptr ? label->GetText() : nullptr;
  return TreeCopyText(text != nullptr ? text : L"", buffer, capacity);
}

BOOL ZUBTree::SetItemImage(std::uint32_t item, int image, int /*selectedImage*/) {
  TreeItem* record = FindLabelItem(item);
  IImageListData* images = ImageListData();
  CPropertySetHolder set;
  // The index is tried on the image list first, so one without an image is refused and the record
  // keeps its old image.
  if (record == nullptr || images == nullptr || !set || images->GetImage(image) == nullptr) return 0;
  set->SetDWord(kPropTreeImageProvider, reinterpret_cast<DWORD_PTR>(images));
  set->SetInt(kPropTreeImageIndex, image);
  // The record is changed before the content, whose handlers may remove the item during the call.
  record->image = image;
  ApplyToContent(*record, set.Get());
  return 1;
}

BOOL ZUBTree::GetItemImage(std::uint32_t item, int* image, int* /*selectedImage*/) {
  const TreeItem* record = FindLabelItem(item);
  if (record == nullptr) return 0;
  if (image != nullptr) *image = record->image;
  return 1;
}

BOOL ZUBTree::SetItemFile(std::uint32_t item, const wchar_t* path) {
  TreeItem* record = FindLabelItem(item);
  CPropertySetHolder set;
  if (record == nullptr || !set) return 0;
  set->SetString(kPropTreeIconAddress, path != nullptr ? path : L"");
  // The label type is set along with the address so that the content shows both icon and text.
  set->SetString(kPropTreeLabelType, kTreeLabelTypeIconText);
  record->iconPath = path != nullptr ? path : L"";
  ApplyToContent(*record, set.Get());
  return 1;
}

// Shows a colour without storing it. Selecting uses this for the selection colour, so
// record.textColor stays available for the way back.
void ZUBTree::SetContentColor(const TreeItem& record, COLORREF color) {
  CPropertySetHolder set;
  if (!set) return;
  set->SetDWord(kPropTextColor, color);
  ApplyToContent(record, set.Get());
}

BOOL ZUBTree::SetItemTextColor(std::uint32_t item, COLORREF color) {
  TreeItem* record = FindLabelItem(item);
  if (record == nullptr) return 0;
  record->textColor = color;
  SetContentColor(*record, color);
  return 1;
}

BOOL ZUBTree::SetItemData(std::uint32_t item, std::uint32_t data) {
  TreeItem* record = Find(item);
  if (record == nullptr) return 0;
  record->data = data;
  return 1;
}

std::uint32_t ZUBTree::GetItemData(std::uint32_t item) {
  const TreeItem* record = Find(item);
  return record != nullptr ? record->data : 0;
}

BOOL ZUBTree::GetItemKey(std::uint32_t item, wchar_t* buffer, int capacity) {
  const TreeItem* record = Find(item);
  return record != nullptr ? TreeCopyText(record->key, buffer, capacity) : 0;
}

// A null key is refused, unlike a null text, which counts as empty. Keys are not checked for
// duplicates.
BOOL ZUBTree::SetItemKey(std::uint32_t item, const wchar_t* key) {
  TreeItem* record = Find(item);
  if (record == nullptr || key == nullptr) return 0;
  record->key = key;
  return 1;
}

std::uint32_t ZUBTree::FindItemByKey(const wchar_t* key) {
  if (key == nullptr) return 0;
  // Looks at the records one by one and takes the first match in the map's order. Items that were
  // given no key hold an empty one, so an empty key finds one of those.
  for (const auto& [id, record] : m_items)
    if (record.key == key) return id;
  return 0;
}

std::uint32_t ZUBTree::FindItemByData(std::uint32_t data) {
  for (const auto& [id, record] : m_items)
    if (record.data == data) return id;
  return 0;
}

std::uint32_t ZUBTree::FindItemAtRow(int row) const {
  if (!m_bRowsStored && row >= 0) {
    // Rows are unique while they are counted.
    DisplayPath path;
    return SeekRow(row, &path) ? AtPath(path)->id : kTreeNoVisibleItem;
  }
  // Stored rows have no structure to search, so each record is compared; the first one with the
  // row wins.
  for (const auto& [id, record] : m_items)
    if (RowOf(record) == row) return id;
  return kTreeNoVisibleItem;
}

IControl* ZUBTree::GetItemPtr(std::uint32_t item) {
  TreeItem* record = Find(item);
  if (record == nullptr) return nullptr;
  // An item out of view takes children again, showing what it shows.
  if (record->contentId == 0 && record->buttonId == 0) {
    if (!TakeChildren(*record)) return nullptr;
    // Hidden until a pass places it.
    ShowChildren(*record, 0);
  }
  // The caller may show, move or resize it: every pass looks at it from now on.
  record->exposed = true;
  Touch(record);
  return ChildControl(record->contentId);
}

// ---------------------------------------------------------------------------------------
// Navigation and moves
// ---------------------------------------------------------------------------------------

std::uint32_t ZUBTree::GetRootItem() { return StoreLink(&IItemTreeStore::GetLastChild, kTreeRootItem); }

std::uint32_t ZUBTree::GetChildItem(std::uint32_t item) {
  if (Store() == nullptr || Store()->Contains(item) == 0) return 0;
  return StoreLink(&IItemTreeStore::GetLastChild, item);
}

// The store's previous sibling is the next one on screen: with B, A stored and A, B shown, the
// sibling after A is B. GetPrevSiblingItem reverses it likewise.
std::uint32_t ZUBTree::GetNextSiblingItem(std::uint32_t item) { return StoreLink(&IItemTreeStore::GetPrevSibling, item); }

std::uint32_t ZUBTree::GetPrevSiblingItem(std::uint32_t item) { return StoreLink(&IItemTreeStore::GetNextSibling, item); }

// Returns the parent only when the chain above it reaches the root through known records; a broken
// chain gives 0. An item at the top level gets kTreeRootItem.
std::uint32_t ZUBTree::GetParentItem(std::uint32_t item) {
  if (Find(item) == nullptr) return 0;
  const std::uint32_t parent = StoreLink(&IItemTreeStore::GetParent, item);
  if (parent == 0 || parent == kTreeRootItem) return parent;
  std::uint32_t at = parent;
  for (std::size_t steps = 0; at != kTreeRootItem; ++steps) {
    // The step count stops a chain that runs in a circle, which could never be longer than the
    // number of items.
    if (at == 0 || Find(at) == nullptr || steps > m_items.size()) return 0;
    at = StoreLink(&IItemTreeStore::GetParent, at);
  }
  return parent;
}

BOOL ZUBTree::MoveAfterItem(std::uint32_t item, std::uint32_t target) {
  TreeItem* record = Find(item);
  TreeItem* after = Find(target);
  if (item == target || record == nullptr || after == nullptr) return 0;
  const int moved = Store()->MoveBefore(item, target);
  // The store decides whether the move is allowed; the records are touched only after it agreed,
  // so a refusal leaves both as they were.
  if (moved != 1) return 0;
  Unlink(record);
  // The index is taken after Unlink, as the removal shifts the siblings. Moving A behind C in A,
  // B, C leaves B, C, and the place is 2 instead of 3.
  Link(record, after->parent, DisplayIndexAfter(after->parent, target));
  LayOut(kTreeRootItem);
  return 1;
}

// The parent is looked up as an item, without the root handle translation that InsertItem does.
// First on screen is last in the store, hence MoveToLastChild.
BOOL ZUBTree::MoveToFirst(std::uint32_t item, std::uint32_t parent) {
  TreeItem* record = Find(item);
  TreeItem* under = Find(parent);
  if (record == nullptr || under == nullptr) return 0;
  const int moved = Store()->MoveToLastChild(item, parent);
  if (moved != 1) return 0;
  Unlink(record);
  Link(record, under, 0);
  LayOut(kTreeRootItem);
  return 1;
}

BOOL ZUBTree::MoveToLast(std::uint32_t item, std::uint32_t parent) {
  TreeItem* record = Find(item);
  TreeItem* under = Find(parent);
  if (record == nullptr || under == nullptr) return 0;
  const int moved = Store()->MoveToFirstChild(item, parent);
  if (moved != 1) return 0;
  Unlink(record);
  // Counted after Unlink, so the end is right even when the item was already under this parent.
  Link(record, under, under->children.size());
  LayOut(kTreeRootItem);
  return 1;
}

// ---------------------------------------------------------------------------------------
// Expansion, selection and visibility
// ---------------------------------------------------------------------------------------

int ZUBTree::IsItemExpanding(std::uint32_t item) {
  const TreeItem* record = Find(item);
  return record != nullptr ? record->expanded : 0;
}

BOOL ZUBTree::Expand(std::uint32_t item, int expand) {
  TreeItem* record = Find(item);
  if (record == nullptr || GetParentItem(item) == 0) return 0;
  // An item already in the wanted state gives 0, with no pass and no event.
  if (record->expanded == expand) return 0;
  SetExpanded(record, expand);
  // The pass comes before the event, so a handler that asks for rows or positions finds the new
  // ones.
  LayOut(kTreeRootItem);
  if (expand != 0)
    FireItemEvent(kEventKeyTreeExpandItem, kHandlerTreeExpandItem, item);
  else
    FireItemEvent(kEventKeyTreeCollapseItem, kHandlerTreeCollapseItem, item);
  CorrectOffsetsAfterExpand(expand != 0);
  return 1;
}

BOOL ZUBTree::SelectItem(std::uint32_t item) {
  if (item == m_nSelected) return 0;
  const TreeItem* record = Find(item);
  IControl* content = record != nullptr ? ChildControl(record->contentId) : nullptr;
  // Only an item whose content is on show can be selected. Any other id, 0 included, drops the
  // present selection and returns 0; an item under a collapsed parent needs EnsureVisible first.
  if (content == nullptr || content->IsVisible() == 0) {
    ClearSelection();
    InvalidateElements();
    return 0;
  }
  SetContentColor(*record, m_selectTextColor);
  // The earlier item gets its own colour back from its record, which the selection did not change.
  if (const TreeItem* previous = Find(m_nSelected)) SetContentColor(*previous, previous->textColor);
  // Set before the event is fired, so a handler that asks for the selected item gets the new one.
  m_nSelected = item;
  ShowSelectionBackground(*record);
  FireItemEvent(kEventKeyTreeSelectItem, kHandlerTreeSelectItem, item);
  InvalidateElements();
  return 1;
}

// Fires no event. The colour is given back before m_nSelected is cleared, as the record is found
// through it.
void ZUBTree::ClearSelection() {
  HideBackground(m_pSelectBackground);
  if (const TreeItem* previous = Find(m_nSelected)) SetContentColor(*previous, previous->textColor);
  m_nSelected = 0;
}

std::uint32_t ZUBTree::GetFirstVisibleItem() {
  if (m_nItemHeight <= 0) return kTreeNoVisibleItem;
  // The division rounds down, so a partly scrolled row still counts as first: a top of -50 with
  // rows of 20 gives row 2.
  return FindItemAtRow(-m_document.top / m_nItemHeight);
}

BOOL ZUBTree::EnsureVisible(std::uint32_t item) {
  if (Find(item) == nullptr) return 0;
  std::uint32_t at = item;
  // Up the parents until the root; the bound keeps a damaged store from looping.
  for (std::size_t steps = 0; steps <= m_items.size(); ++steps) {
    const std::uint32_t parent = StoreLink(&IItemTreeStore::GetParent, at);
    if (parent == 0) break;
    // Parents that are already expanded, and the root, return 0 here without effect; the walk goes
    // on regardless.
    Expand(parent, 1);
    at = parent;
  }
  // The item's row as the rows stand: counting only its earlier siblings would miss the rows
  // of their expanded subtrees and leave the item out of view.
  LayOut(kTreeRootItem);
  const TreeItem* record = Find(item);
  const int row = record != nullptr ? std::max(RowOf(*record), 0) : 0;
  RECT own{};
  GetRect(&own, 0);
  const int documentHeight = m_document.bottom - m_document.top;
  // The furthest the document may scroll: a height of 600 in a view of 200 gives -400. Row 25 of
  // height 20 would ask for -500 and is held at -400, so no empty space opens below the last row.
  const int lowest = -std::max(documentHeight - static_cast<int>(own.bottom - own.top), 0);
  const int top = std::max(ClampToInt(-std::int64_t{row} * m_nItemHeight), lowest);
  // The bottom moves with the top, which keeps the document's height.
  m_document.bottom = top + documentHeight;
  m_document.top = top;
  // The first pass settled the rows; this one places the items at the new offset.
  LayOut(kTreeRootItem);
  FireDocumentOffset(-m_document.left, -m_document.top);
  return 1;
}

void ZUBTree::RefreshItems() {
  LayOut(kTreeRootItem);
  ReportDocumentSizeWhenLarger();
  // DeleteItem without refresh can pool a record whose controls are still on show, so they are
  // hidden here.
  for (const TreeItem& record : m_pool) ShowChildren(record, 0);
}

// ---------------------------------------------------------------------------------------
// Layout, document and events
// ---------------------------------------------------------------------------------------

void ZUBTree::FireItemEvent(std::uint32_t eventKey, int handler, std::uint32_t item) {
  const TreeItem* record = Find(item);
  CPropertySetHolder set;
  // An item that was removed in the meantime fires nothing.
  if (record == nullptr || !set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  set->SetDWord(kTreeEventKeyItem, item);
  set->SetDWord(kTreeEventKeyData, record->data);
  // The order and types must follow the "oiii" signature: one object, then three integers.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(item),
                            ScriptArg::Int(record->data)};
  FireEvent(eventKey, set.Get(), handler, kTreeItemEventSignature, args, std::size(args));
}

void ZUBTree::FireDocumentOffset(int horizontal, int vertical) {
  CPropertySetHolder set;
  if (ControlManager() == nullptr || !set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyContentOffsetChanged));
  set->SetInt(kSetKeyContentOffsetX, horizontal);
  set->SetInt(kSetKeyContentOffsetY, vertical);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(horizontal),
                            ScriptArg::Int(vertical)};
  BeginUpdate();
  FireEvent(kEventKeyContentOffsetChanged, set.Get(), kHandlerContentOffsetChanged, kTreeItemEventSignature, args,
            std::size(args));
  EndUpdate();
}

void ZUBTree::ReportDocumentSize() {
  CPropertySetHolder set;
  if (ControlManager() == nullptr || !set) return;
  // Remembered before the event is fired, so the stored size already matches when handlers run.
  m_reportedSize = SIZE{m_document.right - m_document.left, m_document.bottom - m_document.top};
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyContentSizeChanged));
  set->SetInt(kSetKeyContentWidth, m_reportedSize.cx);
  set->SetInt(kSetKeyContentHeight, m_reportedSize.cy);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(m_reportedSize.cx), ScriptArg::Int(m_reportedSize.cy)};
  BeginUpdate();
  FireEvent(kEventKeyContentSizeChanged, set.Get(), kHandlerContentSizeChanged, kTreeItemEventSignature, args,
            std::size(args));
  EndUpdate();
}

void ZUBTree::ReportDocumentSizeWhenLarger() {
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  // One larger dimension is enough. A document that fits the client area is not reported from
  // here.
  if (m_document.right - m_document.left > client.right - client.left ||
      m_document.bottom - m_document.top > client.bottom - client.top)
    ReportDocumentSize();
}

}  // namespace Orvic
