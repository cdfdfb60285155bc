// ZUBTree: the core of the drawn tree (component 1163). Every item is shown by two child
// controls of the tree, a content label (or, in custom mode, a layout restored under the tree)
// and an expanding button; the item model keeps one record per item by id, the shape of the
// tree in an item tree store (component 837), and a pool of records whose two controls wait
// for the next insertions. Children are shown in the REVERSE of the store's child order: the
// first child shown is the store's last child.
//
// The tree keeps beside the store a display structure of its own (each record's children in
// display order and the number of rows its shown subtree takes), so that a layout pass counts
// its way to the rows in view instead of walking every item, and only the items in view, the
// items a pass may have to hide and the items a caller holds are touched. The document's width
// comes from the widths of the shown contents, kept by level. Rows are counted from the
// structure while every item's row is its place in it; after an insertion or deletion without
// refresh the rows stay as the last pass left them (stored in the records) until the next
// pass of the whole tree, as the items stay where they were drawn.
//
// Sections (the class spans four source files):
//   ZUBTree.cpp         insertion, deletion, moves, navigation, expansion, selection, texts,
//                       keys, data and images, events
//   ZUBTreeRows.cpp     the display structure: linking, rows taken, rows counted and found,
//                       the shown widths, the items to look at, the stored rows
//   ZUBTreeSetup.cpp    construction, creation and the pool, making an item's children,
//                       properties, the framework hooks, release
//   ZUBTreeView.cpp     the layout pass and placing, the two backgrounds, scrolling and the
//                       host scroll view, mouse input
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controls/lists/tree/TreeKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IImageElements.h"
#include "orvic/IItemTreeStore.h"
#include "orvic/IScrollContent.h"
#include "controls/lists/TreeItemOperations.h"
#include "orvic/ITree.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

struct IImageListData;
struct IScrollView;

namespace Orvic {

// What the last placement gave an item's two children. A pass leaves a row alone when the
// children still stand as it left them and would be given the same again: a row that did not
// move costs no property set, no label layout and no redraw.
struct TreePlacement {
  // The content placed (0: none since the children last changed hands or were hidden), what it
  // was sent and the rectangle it then took.
  int contentId = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  RECT content{};
  // The button shown (0: none), its rectangle and image.
  int buttonId = 0;
  RECT button{};
  int image = kTreeNoImage;
  // The tree's properties as they stood at each placement (the indent, the images, the row
  // height...).
  unsigned contentGeneration = 0;
  unsigned buttonGeneration = 0;
};

// The record of one item (and of one pooled pair of children).
struct TreeItem {
  // The children, by id: the control tree owns them.
  int contentId = 0;
  int buttonId = 0;
  // 1 while the item shows its children (the value Expand was given, compared as given).
  int expanded = 0;
  // The item's row among the shown rows from 0; -1 while it is not shown.
  int row = -1;
  std::uint32_t data = 0;
  std::wstring key;
  // 1 when the content already shows this record's text, colour and image; 0 means the next
  // placement gives them.
  int applied = 0;
  std::wstring text;
  COLORREF textColor = 0;
  int image = kTreeNoImage;
  // The icon file SetItemFile gave, shown again by children the item takes anew.
  std::wstring iconPath;
  TreePlacement placed;
  // The height of the content the item last handed on while it showed the item (-1: unknown,
  // or the item changed since), with the tree's properties as they then stood: a row whose
  // content would again stand out of view takes no children.
  int handedHeight = -1;
  unsigned handedGeneration = 0;

  // ---- The display structure (only while the record is in the item map) ----
  std::uint32_t id = 0;
  // Null for a top-level item.
  TreeItem* parent = nullptr;
  // The children in display order.
  std::vector<TreeItem*> children;
  // The rows the item's subtree takes while the item is shown: 1, and its children's while it
  // is expanded.
  int span = 1;
  // The content's width as last read; counted in the document's width while the item is shown.
  int width = 0;
  bool counted = false;
  // The next layout pass looks at the item's children (they may be shown).
  bool touched = false;
  // A caller holds the item's content (GetItemPtr): every pass looks at it.
  bool exposed = false;
};

class ZUBTree final : public TControlImpl<ITree, kTreeCtrlId, StandardControlCore>, public IScrollContent {
 public:
  ZUBTree();
  ~ZUBTree() override;

  // ---- ITree ----
  ORVIC_TREE_ITEM_OPERATIONS
  std::uint32_t FindItemByData(std::uint32_t data) override;
  std::uint32_t GetRootItem() override;
  std::uint32_t GetParentItem(std::uint32_t item) override;
  std::uint32_t GetChildItem(std::uint32_t item) override;
  std::uint32_t GetNextSiblingItem(std::uint32_t item) override;
  std::uint32_t GetPrevSiblingItem(std::uint32_t item) override;
  std::uint32_t GetSelectedItem() override { return m_nSelected; }
  BOOL SelectItem(std::uint32_t item) override;
  std::uint32_t GetFirstVisibleItem() override;
  BOOL EnsureVisible(std::uint32_t item) override;
  int IsItemExpanding(std::uint32_t item) override;
  BOOL Expand(std::uint32_t item, int expand) override;
  BOOL MoveAfterItem(std::uint32_t item, std::uint32_t target) override;
  BOOL MoveToFirst(std::uint32_t item, std::uint32_t parent) override;
  BOOL MoveToLast(std::uint32_t item, std::uint32_t parent) override;
  IControl* GetItemPtr(std::uint32_t item) override;
  IControl* GetReplaceItemPtr() override { return nullptr; }
  BOOL GetItemKey(std::uint32_t item, wchar_t* buffer, int capacity) override;
  BOOL SetItemKey(std::uint32_t item, const wchar_t* key) override;
  std::uint32_t FindItemByKey(const wchar_t* key) override;
  int ReservedA(int, int) override { return 1; }
  int ReservedB(int, int) override { return 1; }
  void RefreshItems() override;

  // ---- IControl operations the tree replaces ----
  // The tree is drawn by its elements and its child controls.
  void Draw(Orvic::IPellCanvas*, int, int) override {}

  // ---- IScrollContent: how a scroll view moves the rows ----
  void SetScrollX(int x) override { SetHOffset(x); }
  void SetScrollY(int y) override { SetVOffset(y); }
  // The tree takes the view's size at the view's origin.
  void SetViewRect(const RECT* rect) override;
  // The tree reports its document size by event.
  int GetContentHeight() override { return 0; }
  int GetContentWidth() override { return 0; }

  // ---- Scrolling (ZUBTreeView.cpp) ----
  // Shows the document scrolled x pixels to the left and lays the rows out again; nothing when
  // it already is. While the host scroll view's bar stands at its end and the document is
  // wider than the view, the offset becomes the one that shows the document's end.
  void SetHOffset(int x);
  // The same vertically.
  void SetVOffset(int y);

  // ---- Core hooks ----
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  void LoadProperties(IPropertySet* set) override;
  // Creation, and the mouse messages of the tree itself.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  IScrollContent* GetScrollContent() override { return this; }
  // The standard placement, then the hover and the selection background, once.
  void SetBackgroundRect(const RECT* rect) override;
  void ApplyBackground3DMode() override;
  // Final release: the children's hooks go, the store is released, then the standard teardown.
  void Uninit() override;

  // ---- Children's hook ----
  // An event of one of the items' children.
  void OnChildEvent(int controlId, IPropertySet* set);

  // ---- Searches and state for the display, tests and benchmarks ----
  // The lowest id whose record is on row, kTreeNoVisibleItem when none.
  std::uint32_t FindItemAtRow(int row) const;
  // The record of an item (its row brought up to date), null for a missing one; valid until the
  // item changes.
  const TreeItem* FindItem(std::uint32_t item) const;
  // The items whose children a layout pass looks at besides the rows in view.
  std::size_t GetTouchedCount() const { return m_touched.size(); }
  // The most records the pool keeps: twice the rows in view, or the pool size made ahead.
  std::size_t GetPoolCap();
  std::size_t GetItemCount() const { return m_items.size(); }
  // The pooled records, front first.
  const std::deque<TreeItem>& GetPool() const { return m_pool; }
  // The spare pairs of children given back by items out of view.
  std::size_t GetSpareCount() const { return m_spares.size(); }
  // The number of layout passes so far and where the last one started (1: the whole tree).
  int GetLayoutPassCount() const { return m_nLayoutPasses; }
  std::uint32_t GetLastLayoutStart() const { return m_nLayoutStart; }
  // True once the creation message made the store.
  bool IsItemStoreReady() const { return m_store != nullptr && m_store->Get() != nullptr; }
  int GetItemHeight() const { return m_nItemHeight; }
  int GetIndentLength() const { return m_nIndentLength; }
  int GetItemXOffset() const { return m_nItemXOffset; }
  int GetSelectMode() const { return m_nSelectMode; }
  SIZE GetButtonSize() const { return SIZE{m_nButtonWidth, m_nButtonHeight}; }
  int GetExpandingImageID() const { return m_nExpandingImage; }
  int GetCollapsingImageID() const { return m_nCollapsingImage; }
  BOOL IsCustomMode() const { return m_bCustomMode; }
  const RECT& GetDocumentRect() const { return m_document; }
  IPropertySet* GetContentTemplate() const { return m_contentTemplate.Get(); }
  IPropertySet* GetButtonTemplate() const { return m_buttonTemplate.Get(); }
  IImageElement* GetSelectBackground() const { return m_pSelectBackground; }
  IImageElement* GetHoverBackground() const { return m_pHoverBackground; }
  std::uint32_t GetHoverItem() const { return m_nHover; }
  COLORREF GetSelectTextColor() const { return m_selectTextColor; }
  int GetClientWidth() const { return m_nClientWidth; }
  // The scroll view the tree sits in directly (0: none), as the creation found it.
  int GetHostScrollViewId() const { return m_nHostScrollViewId; }
  // A control of the tree by id, null when the control tree no longer holds it.
  IControl* ChildControl(int controlId) const;

 private:
  struct ChildHook final : IControlEventSink {
    explicit ChildHook(ZUBTree& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { owner.OnChildEvent(controlId, set); }
    ZUBTree& owner;
  };

  IItemTreeStore* Store() const { return m_store != nullptr ? m_store->Get() : nullptr; }
  TreeItem* Find(std::uint32_t item);
  // The record of an item whose content carries the label's properties: null in custom mode.
  TreeItem* FindLabelItem(std::uint32_t item);
  // The store's answer of a link getter, 0 when it gives none.
  std::uint32_t StoreLink(int (IItemTreeStore::*getter)(std::uint32_t, int*), std::uint32_t item) const;
  // The children of an item in display order (the store's last child first).
  std::vector<std::uint32_t> ShownChildren(std::uint32_t item) const;

  // ---- Records and the pool ----
  // Makes the two children of a new record under the next child number (ZUBTreeSetup.cpp);
  // the record names what was made, 0 for what was not. False when the tree ended meanwhile
  // (a child's OnInit ended it): nothing more may be made under its id.
  bool MakeChildren(TreeItem& record, const wchar_t* text, COLORREF color, int image);
  // True when both children of the record still exist.
  bool HasChildren(const TreeItem& record) const;
  // Gives the record children: a spare pair (to be shown the record's text at its next
  // placement), else two new ones showing it; false when they cannot be made.
  bool TakeChildren(TreeItem& record);
  // An item out of view (or under a collapsed ancestor) hands its children, hidden, to the
  // next item that comes into view; not an item a caller holds, the selected one, or a custom
  // item (its layout is its own).
  bool MayGiveBackChildren(const TreeItem& record) const;
  void GiveBackChildren(TreeItem& record);
  // Files a hidden pair of children as a spare, or destroys it beyond the pool's cap.
  void KeepSpare(int contentId, int buttonId);
  // The item's row lies in or near the view (a pass would look at it).
  bool IsInViewBand(const TreeItem& record) const;
  bool IsRowNearView(int row, int viewHeight) const;
  // What a content placed for the record takes when it does not show the record yet.
  void FillRecordProperties(TreeItem& record, IPropertySet* set);
  // Resets a record leaving the map (row -1, applied 0, expanded 0, no key) and files it at
  // the back of the pool, or at its front; beyond the pool's cap its children are destroyed
  // instead.
  void Pool(TreeItem record, bool front = false);
  void DestroyChildren(const TreeItem& record);
  // Shows or hides both children of a record.
  void ShowChildren(const TreeItem& record, BOOL show);
  // Hides the shown descendants of an item and gives them row -1; the selection background
  // goes with the selected item.
  void HideSubtree(std::uint32_t item);

  // ---- The display structure (ZUBTreeRows.cpp) ----
  std::vector<TreeItem*>& ChildrenOf(TreeItem* parent) { return parent != nullptr ? parent->children : m_topItems; }
  const std::vector<TreeItem*>& ChildrenOf(const TreeItem* parent) const {
    return parent != nullptr ? parent->children : m_topItems;
  }
  // Links a record of the map under parent (null: the root) at a display index.
  void Link(TreeItem* record, TreeItem* parent, std::size_t index);
  // Takes a record with its subtree out of its parent's children.
  void Unlink(TreeItem* record);
  // Where the store put a linked id: its display index under its parent.
  std::size_t DisplayIndexAfter(TreeItem* parent, std::uint32_t sibling) const;
  // A change of a record's rows reaches its expanded ancestors.
  void PropagateSpan(TreeItem* parent, int delta);
  // The expanded flag takes the value; the rows and the shown widths follow.
  void SetExpanded(TreeItem* record, int expanded);
  // Counts (or stops counting) the widths of the record and its shown descendants.
  void CountSubtree(TreeItem* record, bool count);
  void SetWidth(TreeItem* record, int width);
  // One more (or one fewer) shown item of that width at the level slot + 1.
  void CountWidth(std::size_t slot, int width);
  void UncountWidth(std::size_t slot, int width);
  // The widest need of the shown items: (level - 1) x indent + width + item offset + button.
  std::int64_t WidestShownNeed() const;
  bool IsShownRecord(const TreeItem& record) const;
  int LevelOf(const TreeItem& record) const;
  // The item's row counted from the structure, -1 while an ancestor is collapsed.
  int CountedRow(const TreeItem& record) const;
  // The item's row: counted, or stored while the rows are stored.
  int RowOf(const TreeItem& record) const;
  // A place in the display order: the sibling lists down to it and the index in each.
  using DisplayPath = std::vector<std::pair<const std::vector<TreeItem*>*, std::size_t>>;
  // The path of the item on a row; false when no item is on it.
  bool SeekRow(int row, DisplayPath* path) const;
  // The next item in display order; false at the end.
  static bool StepPath(DisplayPath* path);
  static TreeItem* AtPath(const DisplayPath& path) { return (*path.back().first)[path.back().second]; }
  // The next pass looks at the record's children.
  void Touch(TreeItem* record);
  // Every record gets its row written; from now on the rows are stored until the next pass of
  // the whole tree.
  void StoreRows();
  // Drops the structure of every record (the map is being emptied).
  void ClearStructure();
  // Removes the children of item from the store and the map (their descendants first); TRUE
  // when one was removed.
  BOOL RemoveChildren(std::uint32_t item);

  // ---- Selection and the content's label properties ----
  void SetContentColor(const TreeItem& record, COLORREF color);
  // Hands a one-entry-or-more set to the item's content.
  void ApplyToContent(const TreeItem& record, IPropertySet* set);
  // The selected item is the item or lies below it.
  bool SelectionWithin(std::uint32_t item) const;
  void ClearSelection();

  // ---- Layout, document and events ----
  // Lays the rows out again from start (1: the whole tree): every shown item gets its row,
  // items from start on are placed, collapsed subtrees are hidden, the document's bottom
  // follows the rows and its width the items placed (ZUBTreeView.cpp). A pass of the whole tree
  // touches only the rows in view and the touched items; a pass from an item walks the rows.
  void LayOut(std::uint32_t start);
  void LayOutCounted();
  void LayOutStored(std::uint32_t start);
  // After a pass: every touched item that was not placed in view is hidden (the selection
  // background with the selected item), unless keep says the pass left it alone.
  template <class TKeep>
  void HideTouched(const std::vector<std::uint32_t>& placed, TKeep keep);
  void FireItemEvent(std::uint32_t eventKey, int handler, std::uint32_t item);
  // OnSCDocOffSetChange with the offsets; only once the control manager is known.
  void FireDocumentOffset(int horizontal, int vertical);
  // Stores the document's size and fires OnSCDocChange; only once the control manager is known.
  void ReportDocumentSize();
  // ReportDocumentSize when the document is wider or taller than the client rectangle.
  void ReportDocumentSizeWhenLarger();
  void LogInsertFailure(const std::wstring& text);

  // ---- View (ZUBTreeView.cpp) ----
  // Places one item on row at its level (1: top level); viewHeight is the tree's height. An
  // item in view is shown and placed (true); one out of view is hidden when it was touched.
  // The content's width before the placement is the one this pass counts; the width after it
  // goes into later (the list the pass applies once the document's width is known).
  bool PlaceItem(std::uint32_t id, TreeItem& record, int row, int level, bool hasChildren, int viewHeight);
  // The content at (x, y) width wide and a row high, showing the record; nothing when the last
  // placement left it so.
  void PlaceContent(TreeItem& record, IControl* content, const RECT& current, int x, int y);
  // The button beside the content on the row (x the content's left), or hidden without children.
  void PlaceButton(TreeItem& record, bool hasChildren, int x, int rowTop);
  std::vector<std::pair<TreeItem*, int>> m_laterWidths;
  // Grows when a property may change what a placement gives: every row is placed anew.
  unsigned m_nPlacementGeneration = 1;
  // The top of a row in the tree's coordinates.
  int RowTop(int row) const;
  // Where a content of that height stands on the row whose top is given.
  int ContentTop(int rowTop, int height) const;
  // A content at y lies out of view above the tree or below its bottom (viewHeight).
  bool OutOfView(int y, int viewHeight) const;
  // Pixel sums are made in 64 bits and kept within int, so that huge heights or indents
  // cannot overflow.
  static int ClampToInt(std::int64_t value);
  // The item on the row under a point of the tree, 0 when none.
  std::uint32_t ItemAtPoint(POINT point) const;
  // A mouse message of the tree (sourceId its own id) or of one of its children, with the
  // point in the tree's coordinates.
  void OnMouse(UINT message, int sourceId, POINT point);
  void ShowHover(std::uint32_t item, POINT point);
  // The selection background at the selected item's row (whole line) or over its content.
  void ShowSelectionBackground(const TreeItem& record);
  void HideBackground(IImageElement* background);
  void LoadBackground(IImageElement* background, const wchar_t* description);
  // SetHOffset (horizontal) or SetVOffset: the document's left or top edge at -offset.
  void ScrollTo(bool horizontal, int offset);
  // The visible part of the tree is drawn again.
  void InvalidateView();
  // The host scroll view, null when the tree sits in none or it is gone.
  IScrollView* HostScrollView();
  // The rectangle the rows are seen through: the host scroll view's view rectangle, else the
  // client rectangle.
  RECT ViewRect();
  // The host scroll view's bar of the axis exists and stands at its end.
  bool HostBarAtEnd(bool horizontal);
  // After rows were removed: the vertical offset no further than the document's end allows,
  // then the redraw, the offset and the size reports.
  void ClampOffsetsAfterShrink();
  // After Expand: keeps a view at the document's end, or within a shrunk document, and reports.
  void CorrectOffsetsAfterExpand(bool expanded);

  // ---- Setup (ZUBTreeSetup.cpp) ----
  void OnCreate();
  // The image list's interface, null without one or once its control is gone.
  IImageListData* ImageListData() const;
  // Takes ImageList and the image ids; true when the set named a findable image list.
  bool ReadImageList(IPropertySet* set);
  // The buttons take the collapsed image's size and the button template.
  void UpdateButtons();

  ChildHook m_childHook{*this};
  // The children the hook was registered on: messages of any other control are ignored.
  std::set<int> m_hookedChildren;
  std::unique_ptr<TOrvicPtr<IItemTreeStore>> m_store;
  std::map<std::uint32_t, TreeItem> m_items;
  // The top-level items in display order and the rows they take.
  std::vector<TreeItem*> m_topItems;
  int m_nRootSpan = 0;
  // The content widths of the shown items, by level - 1: how many items show each width (rows
  // mostly share a few widths, so showing or hiding rows seldom makes or drops an entry).
  std::vector<std::map<int, int>> m_shownWidths;
  // The items whose children the next pass looks at.
  std::vector<std::uint32_t> m_touched;
  // The rows as the passes left them are stored in the records (not counted).
  bool m_bRowsStored = false;
  int m_nItemHeight = kTreeDefaultItemHeight;
  BOOL m_bCustomMode = 0;
  std::wstring m_itemLayout;
  CPropertySetHolder m_contentTemplate;
  CPropertySetHolder m_buttonTemplate;
  int m_nChildCounter = 0;
  std::deque<TreeItem> m_pool;
  // Hidden pairs of children (content, button) of items that went out of view.
  std::vector<std::pair<int, int>> m_spares;
  int m_nImageListId = 0;
  int m_nExpandingImage = kTreeNoImage;
  int m_nCollapsingImage = kTreeNoImage;
  int m_nButtonWidth = kTreeDefaultButtonSize;
  int m_nButtonHeight = kTreeDefaultButtonSize;
  // Left and top are the negated horizontal and vertical scroll offsets; right and bottom the
  // extent of the rows.
  RECT m_document{};
  SIZE m_reportedSize{};
  int m_nClientWidth = 0;
  std::uint32_t m_nSelected = 0;
  std::uint32_t m_nHover = 0;
  std::uint32_t m_nLayoutStart = 0;
  int m_nLayoutPasses = 0;
  int m_nIndentLength = kTreeDefaultIndentLength;
  int m_nItemXOffset = kTreeDefaultItemXOffset;
  COLORREF m_textColor = 0;
  COLORREF m_selectTextColor = kTreeDefaultSelectTextColor;
  int m_nSelectMode = kTreeSelectWholeLine;
  int m_nPoolSize = 0;
  std::uint32_t m_nIdCounter = kTreeRootItem;
  int m_nHostScrollViewId = 0;
  // The two backgrounds, owned through their components.
  IImageElement* m_pSelectBackground = nullptr;
  IComponent* m_pSelectComponent = nullptr;
  IImageElement* m_pHoverBackground = nullptr;
  IComponent* m_pHoverComponent = nullptr;
};

}  // namespace Orvic
