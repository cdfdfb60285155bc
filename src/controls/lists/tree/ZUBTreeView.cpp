#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "controls/basic/CoreElementLookup.h"
#include "controls/lists/ImageDescription.h"
#include "controls/lists/tree/ZUBTree.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollView.h"
#include "platform/WindowConstants.h"

namespace Orvic {

int ZUBTree::ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN + 1, INT_MAX));
}

int ZUBTree::RowTop(int row) const {
  return ClampToInt(std::int64_t{m_document.top} + std::int64_t{row} * m_nItemHeight);
}

// ---------------------------------------------------------------------------------------
// The layout pass
// ---------------------------------------------------------------------------------------

void ZUBTree::LayOut(std::uint32_t start) {
  m_nLayoutStart = start;
  ++m_nLayoutPasses;
  if (Store() == nullptr) return;
  m_document.right = m_document.left;
  RECT own{};
  GetRect(&own, 0);
  const int viewHeight = own.bottom - own.top;
  int counter = 0;
  bool started = false;
  // Depth first in display order without recursion, so that a deep chain of items cannot
  // exhaust the stack; the level is the number of steps up to the root.
  struct Pending {
    std::uint32_t id;
    int level;
  };
  std::vector<Pending> pending{{kTreeRootItem, 0}};
  while (!pending.empty()) {
    const Pending at = pending.back();
    pending.pop_back();
    if (at.id == start) started = true;
    const bool hasChildren = StoreLink(&IItemTreeStore::GetLastChild, at.id) != 0;
    TreeItem* record = at.id != kTreeRootItem ? Find(at.id) : nullptr;
    if (record != nullptr) {
      if (started) PlaceItem(at.id, *record, counter, at.level, hasChildren, viewHeight);
      ++counter;
    }
    if (at.id != kTreeRootItem && (record == nullptr || record->expanded == 0)) {
      if (hasChildren) HideSubtree(at.id);
      continue;
    }
    const std::vector<std::uint32_t> children = ShownChildren(at.id);
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back({*child, at.level + 1});
  }
  m_document.bottom = RowTop(counter);
}

void ZUBTree::PlaceItem(std::uint32_t id, TreeItem& record, int row, int level, bool hasChildren, int viewHeight) {
  record.row = row;
  IControl* content = ChildControl(record.contentId);
  RECT r{};
  if (content != nullptr) content->GetRect(&r, 0);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  const std::int64_t indent = std::int64_t{level - 1} * m_nIndentLength;
  const int x = ClampToInt(std::int64_t{m_document.left} + m_nButtonWidth + indent + m_nItemXOffset);
  const int rowTop = RowTop(row);
  const int y = ClampToInt(std::int64_t{rowTop} + (m_bCustomMode != 0 ? 0 : (m_nItemHeight - height) / 2));
  // Out of view above the tree or below its bottom (the tree's own height: the rows are in
  // the tree's coordinates wherever the tree sits in its parent).
  if (std::int64_t{y} + m_nItemHeight < 0 || y > viewHeight) {
    ShowChildren(record, 0);
    if (id == m_nSelected) HideBackground(m_pSelectBackground);
  } else {
    CPropertySetHolder set;
    if (content != nullptr && set) {
      set->SetInt(kPropXOffset, x);
      set->SetInt(kPropYOffset, y);
      set->SetInt(kPropWidth, width);
      set->SetInt(kPropHeight, m_nItemHeight);
      set->SetInt(kPropVisible, 1);
      // A custom item is a layout of its own: it takes no label properties.
      if (record.applied == 0 && m_bCustomMode == 0) {
        set->SetString(kPropTreeCaption, record.text.c_str());
        set->SetDWord(kPropTextColor, record.textColor);
        set->SetInt(kPropTreeImageIndex, record.image);
        set->SetString(kPropTreeLabelType, kTreeLabelTypeIconText);
      }
      record.applied = 1;
      content->SetProperty(set.Get());
    }
    if (IControl* button = ChildControl(record.buttonId)) {
      if (hasChildren) {
        const int right = x - m_nItemXOffset;
        const int top = rowTop + (m_nItemHeight - m_nButtonHeight) / 2;
        const RECT place{right - m_nButtonWidth, top, right, top + m_nButtonHeight};
        button->SetRect(&place);
        button->Show(1);
        CPropertySetHolder image;
        if (image) {
          image->SetInt(kPropTreeImageIndex, record.expanded != 0 ? m_nExpandingImage : m_nCollapsingImage);
          button->SetProperty(image.Get());
        }
      } else {
        button->Show(0);
      }
    }
    const bool wholeLine = m_nSelectMode == kTreeSelectWholeLine;
    if (id == m_nSelected && m_pSelectBackground != nullptr) {
      // Over the content only, the selection shows until the next pass: the colour marks it.
      MoveElement(m_pSelectBackground, wholeLine ? 0 : x, wholeLine ? rowTop : y, 1, 1);
      m_pSelectBackground->SetVisible(wholeLine ? 1 : 0);
      InvalidateElement(m_pSelectBackground);
    }
    if (id == m_nHover && m_pHoverBackground != nullptr)
      MoveElement(m_pHoverBackground, wholeLine ? m_document.left : x, wholeLine ? rowTop : y, 1, 1);
  }
  const std::int64_t need = indent + width + m_nItemXOffset + m_nButtonWidth;
  if (std::int64_t{m_document.right} - m_document.left < need)
    m_document.right = ClampToInt(std::int64_t{m_document.left} + need);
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
    MoveElement(background, 0, RowTop(record.row), 1, 1);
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
  if (const TreeItem* selected = Find(m_nSelected); selected != nullptr && selected->row >= 0)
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

IScrollView* ZUBTree::HostScrollView() { return dynamic_cast<IScrollView*>(ChildControl(m_nHostScrollViewId)); }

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
  auto* bar = dynamic_cast<IScrollBar*>(control);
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
  LayOut(kTreeRootItem);
}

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
