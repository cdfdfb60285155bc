#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "controls/basic/CoreElementLookup.h"
#include "controls/lists/ImageDescription.h"
#include "controls/lists/ViewInvalidation.h"
#include "controls/lists/tree/ZUBTree.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollView.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/CachedCast.h"

namespace Orvic {

int ZUBTree::ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN + 1, INT_MAX));
}

int ZUBTree::RowTop(int row) const {
  return ClampToInt(std::int64_t{m_document.top} + std::int64_t{row} * m_nItemHeight);
}

int ZUBTree::ContentTop(int rowTop, int height) const {
  return ClampToInt(std::int64_t{rowTop} + (m_bCustomMode != 0 ? 0 : (m_nItemHeight - height) / 2));
}

bool ZUBTree::OutOfView(int y, int viewHeight) const { return std::int64_t{y} + m_nItemHeight < 0 || y > viewHeight; }

// ---------------------------------------------------------------------------------------
// The layout pass
// ---------------------------------------------------------------------------------------

void ZUBTree::LayOut(std::uint32_t start) {
  m_nLayoutStart = start;
  ++m_nLayoutPasses;
  if (Store() == nullptr) return;
  // A pass from an item leaves the rows before it as they are: they are stored for it.
  if (start != kTreeRootItem) StoreRows();
  if (m_bRowsStored)
    LayOutStored(start);
  else
    LayOutCounted();
}

void ZUBTree::LayOutCounted() {
  m_document.right = m_document.left;
  RECT own{};
  GetRect(&own, 0);
  const int viewHeight = own.bottom - own.top;
  m_laterWidths.clear();
  // The rows that can reach into the view (the tree's own height), with two more on each side
  // for contents lower or taller than their rows.
  const std::int64_t height = std::max(m_nItemHeight, 1);
  const std::int64_t first = std::max<std::int64_t>(-std::int64_t{m_document.top} / height - 2, 0);
  const std::int64_t last = (std::int64_t{viewHeight} - m_document.top) / height + 2;
  std::vector<std::uint32_t> placed;
  DisplayPath path;
  if (first < m_nRootSpan) {
    std::int64_t row = first;
    // Placing an item shows its children, whose events may end the tree: the pass stops then.
    for (bool more = SeekRow(static_cast<int>(first), &path); more && row <= last && !Ended();
         more = StepPath(&path), ++row) {
      TreeItem* record = AtPath(path);
      const int level = static_cast<int>(path.size());
      if (PlaceItem(record->id, *record, static_cast<int>(row), level, !record->children.empty(), viewHeight))
        placed.push_back(record->id);
    }
  }
  if (Ended()) return;
  HideTouched(placed, [](const TreeItem&) { return false; });
  const std::int64_t widest = WidestShownNeed();
  if (widest > 0) m_document.right = ClampToInt(std::int64_t{m_document.left} + widest);
  for (const auto& [record, width] : m_laterWidths) SetWidth(record, width);
  m_laterWidths.clear();
  m_document.bottom = RowTop(m_nRootSpan);
}

void ZUBTree::LayOutStored(std::uint32_t start) {
  m_document.right = m_document.left;
  RECT own{};
  GetRect(&own, 0);
  const int viewHeight = own.bottom - own.top;
  m_laterWidths.clear();
  std::vector<std::uint32_t> placed;
  // Touched items met before the start: the pass leaves them where they are.
  std::vector<std::uint32_t> before;
  bool started = start == kTreeRootItem;
  std::int64_t widest = 0;
  int counter = 0;
  DisplayPath path;
  for (bool more = SeekRow(0, &path); more && !Ended(); more = StepPath(&path)) {
    TreeItem* record = AtPath(path);
    if (record->id == start) started = true;
    if (started) {
      if (PlaceItem(record->id, *record, counter, static_cast<int>(path.size()), !record->children.empty(), viewHeight))
        placed.push_back(record->id);
      const std::int64_t need = std::int64_t{static_cast<int>(path.size()) - 1} * m_nIndentLength + record->width +
                                m_nItemXOffset + m_nButtonWidth;
      widest = std::max(widest, need);
    } else if (record->touched) {
      before.push_back(record->id);
    }
    ++counter;
    // A collapsed item's descendants leave the rows.
    if (record->expanded == 0 && !record->children.empty()) {
      std::vector<TreeItem*> pending(record->children.begin(), record->children.end());
      while (!pending.empty()) {
        TreeItem* hidden = pending.back();
        pending.pop_back();
        hidden->row = -1;
        pending.insert(pending.end(), hidden->children.begin(), hidden->children.end());
      }
    }
  }
  if (Ended()) return;
  HideTouched(placed, [&before](const TreeItem& record) {
    return std::find(before.begin(), before.end(), record.id) != before.end();
  });
  if (widest > 0) m_document.right = ClampToInt(std::int64_t{m_document.left} + widest);
  for (const auto& [record, width] : m_laterWidths) SetWidth(record, width);
  m_laterWidths.clear();
  m_document.bottom = RowTop(counter);
  // After a pass of the whole tree every row is its place again: counted from now on.
  if (start == kTreeRootItem) m_bRowsStored = false;
}

template <class TKeep>
void ZUBTree::HideTouched(const std::vector<std::uint32_t>& placed, TKeep keep) {
  const auto isPlaced = [&placed](std::uint32_t id) { return std::find(placed.begin(), placed.end(), id) != placed.end(); };
  std::vector<std::uint32_t> touched;
  for (const std::uint32_t id : m_touched) {
    // Hiding an item's children fires their events, which may end the tree.
    if (Ended()) return;
    TreeItem* record = Find(id);
    if (record == nullptr || isPlaced(id)) continue;
    if (keep(*record)) {
      touched.push_back(id);
      continue;
    }
    ShowChildren(*record, 0);
    record->touched = record->exposed;
    if (MayGiveBackChildren(*record)) GiveBackChildren(*record);
    if (!record->exposed) continue;
    // What a caller holds may have changed its width.
    touched.push_back(id);
    if (IControl* content = ChildControl(record->contentId)) {
      RECT rect{};
      content->GetRect(&rect, 0);
      SetWidth(record, rect.right - rect.left);
    }
  }
  for (const std::uint32_t id : placed) {
    if (TreeItem* record = Find(id)) record->touched = true;
    touched.push_back(id);
  }
  m_touched = std::move(touched);
  if (const TreeItem* selected = Find(m_nSelected); selected != nullptr && !isPlaced(m_nSelected) && !keep(*selected))
    HideBackground(m_pSelectBackground);
}

void ZUBTree::FillRecordProperties(TreeItem& record, IPropertySet* set) {
  // A custom item is a layout of its own: it takes no label properties.
  if (record.applied == 0 && m_bCustomMode == 0) {
    set->SetString(kPropTreeCaption, record.text.c_str());
    set->SetDWord(kPropTextColor, record.textColor);
    set->SetInt(kPropTreeImageIndex, record.image);
    set->SetString(kPropTreeLabelType, kTreeLabelTypeIconText);
    if (!record.iconPath.empty()) set->SetString(kPropTreeIconAddress, record.iconPath.c_str());
  }
  record.applied = 1;
}

bool ZUBTree::PlaceItem(std::uint32_t id, TreeItem& record, int row, int level, bool hasChildren, int viewHeight) {
  record.row = row;
  // An item that gave its children back takes a pair again when its row may be in view; not
  // when the content it handed on would stand out of view again (the rows beside the view would
  // otherwise take children and hand them on at every pass).
  if (record.contentId == 0 && record.buttonId == 0 && IsRowNearView(row, viewHeight)) {
    if (record.handedHeight >= 0 && record.handedGeneration == m_nPlacementGeneration &&
        OutOfView(ContentTop(RowTop(row), record.handedHeight), viewHeight))
      return false;
    if (TakeChildren(record)) Touch(&record);
  }
  IControl* content = ChildControl(record.contentId);
  RECT r{};
  if (content != nullptr) content->GetRect(&r, 0);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  // This pass counts the width the content has now.
  SetWidth(&record, width);
  const std::int64_t indent = std::int64_t{level - 1} * m_nIndentLength;
  const int x = ClampToInt(std::int64_t{m_document.left} + m_nButtonWidth + indent + m_nItemXOffset);
  const int rowTop = RowTop(row);
  const int y = ContentTop(rowTop, height);
  // Out of view above the tree or below its bottom (the tree's own height: the rows are in
  // the tree's coordinates wherever the tree sits in its parent). Its children are hidden
  // after the pass, with every touched item not placed.
  if (OutOfView(y, viewHeight)) return false;
  if (content != nullptr) PlaceContent(record, content, r, x, y);
  PlaceButton(record, hasChildren, x, rowTop);
  const bool wholeLine = m_nSelectMode == kTreeSelectWholeLine;
  if (id == m_nSelected && m_pSelectBackground != nullptr) {
    // Over the content only, the selection shows until the next pass: the colour marks it.
    MoveElement(m_pSelectBackground, wholeLine ? 0 : x, wholeLine ? rowTop : y, 1, 1);
    m_pSelectBackground->SetVisible(wholeLine ? 1 : 0);
    InvalidateElement(m_pSelectBackground);
  }
  if (id == m_nHover && m_pHoverBackground != nullptr)
    MoveElement(m_pHoverBackground, wholeLine ? m_document.left : x, wholeLine ? rowTop : y, 1, 1);
  return true;
}

void ZUBTree::PlaceContent(TreeItem& record, IControl* content, const RECT& current, int x, int y) {
  const int width = current.right - current.left;
  TreePlacement& placed = record.placed;
  // What a caller holds may have been changed in ways the rectangle does not show.
  if (record.applied != 0 && !record.exposed && placed.contentGeneration == m_nPlacementGeneration &&
      placed.contentId == record.contentId && placed.x == x && placed.y == y && placed.width == width &&
      placed.height == m_nItemHeight && plat::EqualRect(&placed.content, &current) != 0 && content->IsVisible() != 0)
    return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kPropXOffset, x);
  set->SetInt(kPropYOffset, y);
  set->SetInt(kPropWidth, width);
  set->SetInt(kPropHeight, m_nItemHeight);
  set->SetInt(kPropVisible, 1);
  FillRecordProperties(record, set.Get());
  content->SetProperty(set.Get());
  // The content's handlers may end the tree (its page): its record is no longer its own.
  if (Ended()) return;
  // A new caption may size the content anew: the next pass counts that width.
  RECT after{};
  content->GetRect(&after, 0);
  if (after.right - after.left != width) m_laterWidths.emplace_back(&record, after.right - after.left);
  placed.contentId = record.contentId;
  placed.x = x;
  placed.y = y;
  placed.width = width;
  placed.height = m_nItemHeight;
  placed.content = after;
  placed.contentGeneration = m_nPlacementGeneration;
}

void ZUBTree::PlaceButton(TreeItem& record, bool hasChildren, int x, int rowTop) {
  IControl* button = ChildControl(record.buttonId);
  if (button == nullptr) return;
  TreePlacement& placed = record.placed;
  if (!hasChildren) {
    // Hiding a hidden button would still go through the control's visibility bookkeeping.
    if (NodeTree() == nullptr || NodeTree()->GetNodeOwnVisible(record.buttonId) != 0) button->Show(0);
    // The hide handlers may end the tree (its page) or remove the item with its record.
    if (Ended()) return;
    placed.buttonId = 0;
    return;
  }
  const int right = x - m_nItemXOffset;
  const int top = rowTop + (m_nItemHeight - m_nButtonHeight) / 2;
  const RECT place{right - m_nButtonWidth, top, right, top + m_nButtonHeight};
  const int image = record.expanded != 0 ? m_nExpandingImage : m_nCollapsingImage;
  RECT current{};
  button->GetRect(&current, 0);
  if (placed.buttonGeneration == m_nPlacementGeneration && placed.buttonId == record.buttonId && placed.image == image &&
      plat::EqualRect(&placed.button, &place) != 0 && plat::EqualRect(&current, &place) != 0 &&
      button->IsVisible() != 0)
    return;
  button->SetRect(&place);
  // The button's new place may reach handlers that end the tree (its page).
  if (Ended()) return;
  button->Show(1);
  if (Ended()) return;
  CPropertySetHolder set;
  if (set) {
    set->SetInt(kPropTreeImageIndex, image);
    button->SetProperty(set.Get());
    if (Ended()) return;
  }
  placed.buttonId = record.buttonId;
  placed.button = place;
  placed.image = image;
  placed.buttonGeneration = m_nPlacementGeneration;
}

// ---------------------------------------------------------------------------------------
// The two backgrounds
// ---------------------------------------------------------------------------------------

void ZUBTree::LoadBackground(IImageElement* background, const wchar_t* description) {
  LoadImageDescription(background, description);
  InvalidateElement(background);
}

void ZUBTree::HideBackground(IImageElement* background) {
  if (background == nullptr) return;
  background->SetVisible(0);
  InvalidateElement(background);
}

void ZUBTree::ShowSelectionBackground(const TreeItem& record) {
  IImageElement* background = m_pSelectBackground;
  if (background == nullptr) return;
  background->SetVisible(1);
  if (m_nSelectMode == kTreeSelectWholeLine) {
    background->SetSize(m_nClientWidth, m_nItemHeight);
    MoveElement(background, 0, RowTop(RowOf(record)), 1, 1);
  } else {
    RECT content{};
    if (IControl* control = ChildControl(record.contentId)) control->GetRect(&content, 0);
    background->SetSize(content.right - content.left, content.bottom - content.top);
    MoveElement(background, content.left, content.top, 1, 1);
  }
  InvalidateElement(background);
}

void ZUBTree::ShowHover(std::uint32_t item, POINT point) {
  IImageElement* background = m_pHoverBackground;
  const TreeItem* record = Find(item);
  if (background == nullptr) return;
  if (record == nullptr) {
    HideBackground(background);
    return;
  }
  background->SetVisible(1);
  if (m_nSelectMode == kTreeSelectWholeLine) {
    const int offset = ClampToInt(std::int64_t{point.y} - m_document.top);
    background->SetSize(m_nClientWidth, m_nItemHeight);
    MoveElement(background, 0, point.y - offset % m_nItemHeight, 1, 1);
  } else {
    RECT content{};
    if (IControl* control = ChildControl(record->contentId)) control->GetRect(&content, 0);
    background->SetSize(content.right - content.left, content.bottom - content.top);
    MoveElement(background, content.left, content.top, 1, 1);
  }
  InvalidateElement(background);
}

void ZUBTree::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  // The hover background first, so that the selection lies above it; both below the rows.
  for (IImageElement* background : {m_pHoverBackground, m_pSelectBackground}) {
    if (background == nullptr || CoreHoldsElement(this, background)) continue;
    background->SetVisible(0);
    InsertElement(background, rect, &ClipRect(), 0, 0, 0);
  }
  if (const TreeItem* selected = Find(m_nSelected); selected != nullptr && RowOf(*selected) >= 0)
    ShowSelectionBackground(*selected);
}

void ZUBTree::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  for (IImageElement* background : {m_pHoverBackground, m_pSelectBackground})
    if (background != nullptr) background->Set3DMode(Mode3D());
}

// ---------------------------------------------------------------------------------------
// Mouse input
// ---------------------------------------------------------------------------------------

std::uint32_t ZUBTree::ItemAtPoint(POINT point) const {
  const std::int64_t offset = std::int64_t{point.y} - m_document.top;
  if (m_nItemHeight <= 0 || offset < 0) return 0;
  const std::int64_t row = offset / m_nItemHeight;
  if (row > INT_MAX) return 0;
  const std::uint32_t item = FindItemAtRow(static_cast<int>(row));
  return item != kTreeNoVisibleItem ? item : 0;
}

void ZUBTree::OnMouse(UINT message, int sourceId, POINT point) {
  switch (message) {
    case plat::WM_MOUSEMOVE:
      m_nHover = ItemAtPoint(point);
      ShowHover(m_nHover, point);
      InvalidateElements();
      break;
    case plat::WM_LBUTTONDOWN: {
      SelectItem(ItemAtPoint(point));
      // A press on the selected item's button also opens or closes it.
      if (const TreeItem* selected = Find(m_nSelected); selected != nullptr && sourceId == selected->buttonId)
        Expand(m_nSelected, selected->expanded == 0 ? 1 : 0);
      FireItemEvent(kEventKeyTreeClickItem, kHandlerTreeClickItem, m_nSelected);
      InvalidateElements();
      break;
    }
    case plat::WM_LBUTTONDBLCLK:
      if (const TreeItem* selected = Find(m_nSelected)) {
        Expand(m_nSelected, selected->expanded == 0 ? 1 : 0);
        FireItemEvent(kEventKeyTreeDBClickItem, kHandlerTreeDBClickItem, m_nSelected);
      }
      break;
    case plat::WM_RBUTTONDOWN:
      SelectItem(ItemAtPoint(point));
      FireItemEvent(kEventKeyTreeRBDownItem, kHandlerTreeRBDownItem, m_nSelected);
      InvalidateElements();
      break;
    case plat::WM_RBUTTONUP:
      FireItemEvent(kEventKeyTreeRClickItem, kHandlerTreeRClickItem, m_nSelected);
      break;
    case plat::WM_MOUSELEAVE:
      HideBackground(m_pHoverBackground);
      InvalidateElements();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Scrolling and the host scroll view
// ---------------------------------------------------------------------------------------

IScrollView* ZUBTree::HostScrollView() {
  return CachedDynamicCast<IScrollView>(ChildControl(m_nHostScrollViewId));
}

RECT ZUBTree::ViewRect() {
  RECT view{};
  if (IScrollView* host = HostScrollView())
    host->GetViewRect(&view);
  else
    ControlCoreBase::GetClientRect(&view);
  return view;
}

bool ZUBTree::HostBarAtEnd(bool horizontal) {
  IScrollView* host = HostScrollView();
  IControl* control = host == nullptr ? nullptr : horizontal ? host->GetHScrollBar() : host->GetVScrollBar();
  auto* bar = CachedDynamicCast<IScrollBar>(control);
  if (bar == nullptr) return false;
  SCROLLINFO info{};
  bar->GetScrollInfo(&info);
  return info.nMax != 0 && info.nPos == info.nMax;
}

void ZUBTree::SetHOffset(int x) { ScrollTo(true, x); }

void ZUBTree::SetVOffset(int y) { ScrollTo(false, y); }

void ZUBTree::ScrollTo(bool horizontal, int offset) {
  LONG& start = horizontal ? m_document.left : m_document.top;
  LONG& end = horizontal ? m_document.right : m_document.bottom;
  if (offset == -start) return;
  const int length = end - start;
  if (HostBarAtEnd(horizontal)) {
    const RECT view = ViewRect();
    const int viewLength = horizontal ? view.right - view.left : view.bottom - view.top;
    if (length > viewLength) offset = length - viewLength;
  }
  start = ClampToInt(-std::int64_t{offset});
  end = ClampToInt(std::int64_t{start} + length);
  // Every row in view moves: one rectangle for the whole view, instead of one for each place a
  // row left and took, keeps the redraw from going over every layer of the window many times.
  ElementHostUpdate update(ElementHost());
  InvalidateView();
  LayOut(kTreeRootItem);
}

void ZUBTree::InvalidateView() { InvalidateControlView(ElementHost(), ControlManager(), GetControlID(), ClipRect()); }

void ZUBTree::SetViewRect(const RECT* rect) {
  if (rect == nullptr || Owner() == nullptr) return;
  const RECT own{0, 0, rect->right - rect->left, rect->bottom - rect->top};
  Owner()->SetRect(&own);
}

void ZUBTree::CorrectOffsetsAfterExpand(bool expanded) {
  const RECT view = ViewRect();
  const int viewWidth = view.right - view.left;
  const int viewHeight = view.bottom - view.top;
  const int documentWidth = m_document.right - m_document.left;
  const int documentHeight = m_document.bottom - m_document.top;
  if (!expanded) {
    SetVOffset(documentHeight <= viewHeight ? 0 : std::min(documentHeight - viewHeight, -m_document.top));
    if (documentWidth <= viewWidth) SetHOffset(0);
  } else if (HostBarAtEnd(false)) {
    SetVOffset(std::max(documentHeight - viewHeight, 0));
  }
  FireDocumentOffset(-m_document.left, -m_document.top);
  ReportDocumentSize();
}

void ZUBTree::ClampOffsetsAfterShrink() {
  const RECT view = ViewRect();
  const int viewHeight = view.bottom - view.top;
  const int documentHeight = m_document.bottom - m_document.top;
  SetVOffset(documentHeight > viewHeight ? std::min(documentHeight - viewHeight, -m_document.top) : 0);
  InvalidateElements();
  FireDocumentOffset(-m_document.left, -m_document.top);
  ReportDocumentSize();
}

}  // namespace Orvic
