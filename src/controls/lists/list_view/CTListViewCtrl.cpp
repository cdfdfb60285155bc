// CTListViewCtrl: recognising the three children, and what each child's events do to the others.
#include "controls/lists/list_view/CTListViewCtrl.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/BoundedPropertyText.h"
#include "controls/lists/ChildNotice.h"
#include "controls/lists/header/HeaderKeys.h"
#include "controls/lists/scroll_view/ScrollViewKeys.h"
#include "controls/lists/table/TableCore.h"
#include "controls/lists/table/TableKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IHeader.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollContent.h"
#include "orvic/IScrollView.h"
#include "orvic/ITable.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// A flag the header writes as a DWORD in its mouse events and as an integer elsewhere.
int ListViewFlag(IPropertySet* set, std::uint32_t key) {
  // The DWORD form is tried first and cut to its low 32 bits, so a stored 0xFFFFFFFF reads as -1.
  // A key present in neither form gives 0.
  if (set->HasDWord(key) != 0) return static_cast<int>(static_cast<std::uint32_t>(set->GetDWord(key, 0) & 0xFFFFFFFFu));
  return set->GetInt(key, 0);
}

// ToTableMargin: at most four numbers split at ",", missing ones 0, further ones ignored.
RECT ListViewParseMargins(std::wstring_view text) {
  // For "5,10" the first pass stores 5 and leaves "10"; the second finds no comma, stores 10 and
  // empties the text, which ends the loop. The result is left 5, top 10, right 0, bottom 0.
  int values[4] = {0, 0, 0, 0};
  for (int& value : values) {
    if (text.empty()) break;
    const std::size_t comma = text.find(kListViewMarginSeparator);
    value = ParseDecimalInt32(text.substr(0, comma));
    text = comma == std::wstring_view::npos ? std::wstring_view{} : text.substr(comma + 1);
  }
  return RECT{values[0], values[1], values[2], values[3]};
}

// position x length / (maximum - minimum + page) in unsigned arithmetic; an empty range gives 0.
int ListViewThumbOffset(const SCROLLINFO& info, int length) {
  // With minimum 0, maximum 90, page 10, position 50 and length 400, the range is 100 and the
  // offset 50 x 400 / 100 = 200.
  const std::uint32_t range =
      static_cast<std::uint32_t>(info.nMax) - static_cast<std::uint32_t>(info.nMin) + static_cast<std::uint32_t>(info.nPage);
  if (range == 0) return 0;
  // The product is formed in 64 bits because position times length can pass 32 bits: 100000 x
  // 50000 is 5000000000.
  const std::uint64_t product =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(info.nPos)) * static_cast<std::uint32_t>(length);
  return static_cast<int>(static_cast<std::uint32_t>(product / range));
}

}  // namespace

void CTListViewCtrl::Uninit() {
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------

IControl* CTListViewCtrl::ChildControl(int id) { return ChildControlById(UILib(), ControlManager(), id); }

// The child is looked up by its id on every call and no pointer is kept, because handlers may
// remove a control between two steps. Callers therefore fetch it again after a call that can run
// handlers.
IHeader* CTListViewCtrl::Header() { return dynamic_cast<IHeader*>(ChildControl(m_nHeaderId)); }

ITable* CTListViewCtrl::Table() { return dynamic_cast<ITable*>(ChildControl(m_nTableId)); }

IScrollView* CTListViewCtrl::ScrollView() { return dynamic_cast<IScrollView*>(ChildControl(m_nScrollViewId)); }

// Gives the table's core rather than its public interface, for the full row clip that is set on
// the core. An id of 0 means that no table has been recognised yet.
TableCore* CTListViewCtrl::TableCoreOf() {
  if (m_nTableId == 0 || ControlManager() == nullptr) return nullptr;
  return dynamic_cast<TableCore*>(ControlManager()->GetControlCore(m_nTableId));
}

bool CTListViewCtrl::AllKnown() { return Header() != nullptr && Table() != nullptr && ScrollView() != nullptr; }

// The children may be created in any order. The first control of each type that also offers the
// expected interface gives its id, and a later one does not replace it. When the last of the three
// is known, the content size, the row clip and the layout are brought up to date together.
void CTListViewCtrl::OnChildCreated(int childId, IPropertySet* creation) {
  const auto type = static_cast<std::uint32_t>(creation->GetDWord(kServiceKeyTypeId, 0) & 0xFFFFFFFFu);
  IControl* child = ChildControl(childId);
  if (type == kHeaderCtrlId) {
    if (m_nHeaderId == 0 && dynamic_cast<IHeader*>(child) != nullptr) m_nHeaderId = childId;
  } else if (type == kTableCtrlId) {
    if (m_nTableId != 0 || dynamic_cast<ITable*>(child) == nullptr) return;
    m_nTableId = childId;
    // The scroll step is the table's row height, so it needs both the table and the scroll view.
    // Whichever of them arrives second sets it, here or in the scroll view's branch below.
    if (ScrollView() != nullptr) ApplyScrollSteps(Table()->GetRowHeight());
  } else if (type == kScrollViewCtrlId) {
    if (m_nScrollViewId != 0 || dynamic_cast<IScrollView*>(child) == nullptr) return;
    m_nScrollViewId = childId;
    if (ITable* table = Table()) ApplyScrollSteps(table->GetRowHeight());
  } else {
    return;
  }
  if (!AllKnown()) return;
  int height = 0;
  int width = 0;
  Table()->GetContentSize(&height, &width);
  ReportDocumentSize(height, width);
  ApplyFullRowClip();
  // The children take their places now, not only at the table's first size report.
  Relayout();
}

// ---------------------------------------------------------------------------------------
// Messages and child events
// ---------------------------------------------------------------------------------------

BOOL CTListViewCtrl::HandleControlMessage(IPropertySet* message) {
  // The list view's own creation and the notices from its children arrive through this one method.
  // The result is 0 on every path, including for events that were acted upon.
  const ControlMessage read = ControlMessage::Read(message);
  if (read.message == plat::WM_CREATE) {
    if (GetControlID() == 0) return 0;
    if (ControlManager() != nullptr) ControlManager()->SetNotifyParent(GetControlID(), 1);
    if (NodeTree() != nullptr) NodeTree()->SetNodeHitTransparent(GetControlID(), 1);
  } else if (const ChildNotice notice = ChildNotice::Read(read)) {
    OnChildEvent(notice.childId, notice.event);
  }
  return 0;
}

void CTListViewCtrl::OnChildEvent(int childId, IPropertySet* event) {
  const auto key = static_cast<std::uint32_t>(event->GetInt(kSetKeyEventKey, 0));
  const auto message = static_cast<UINT>(event->GetInt(kSetKeyMessage, 0));
  // Creation is handled ahead of the check for all three children, since it is what makes them
  // known. The event carries the address of the child's creation set as a DWORD value.
  if (key == kEventKeyMessage && message == plat::WM_CREATE) {
    auto* creation = reinterpret_cast<IPropertySet*>(event->GetDWord(kListViewCreationSetKey, 0));
    if (creation != nullptr) OnChildCreated(childId, creation);
    return;
  }
  // Until all three children are known there is nothing to coordinate.
  if (!AllKnown()) return;
  if (childId == m_nHeaderId)
    OnHeaderEvent(key, event);
  else if (childId == m_nScrollViewId)
    OnScrollViewEvent(key, event);
  else if (childId == m_nTableId)
    OnTableEvent(key, event);
}

// Button down, move and button up on a divider form one drag. Down sets m_bColumnResizing and
// shows the split line, and up clears both. A move places the line without testing the flag,
// because visibility is governed by the other two.
void CTListViewCtrl::OnHeaderEvent(std::uint32_t key, IPropertySet* event) {
  // Only what happens on a divider concerns the table.
  if (ListViewFlag(event, kHeaderKeyOnDivider) != 1) return;
  const int itemId = ListViewFlag(event, kHeaderKeyItemId);
  IHeader* header = Header();
  ITable* table = Table();
  switch (key) {
    case kEventKeyHeaderMouseMove:
      PlaceSplitLine(itemId);
      break;
    case kEventKeyHeaderButtonUp:
      if (m_bColumnResizing == 0) break;
      m_bColumnResizing = 0;
      SetSplitVisible(0);
      break;
    case kEventKeyHeaderButtonDown:
      if (m_bColumnResizing != 0) break;
      m_bColumnResizing = 1;
      SetSplitVisible(1);
      PlaceSplitLine(itemId);
      break;
    // A double click fits the column to its content. If the table reports 120, the header item is
    // set to 120 first and then the table column; a width of 0 or less changes neither.
    case kEventKeyHeaderDBClick: {
      const int column = header->FindItem(itemId);
      const int width = table->GetColumnContentWidth(column);
      if (width <= 0) break;
      HeaderItemInfo info{};
      info.cbSize = kHeaderItemInfoSize;
      info.fMask = kHeaderMaskWidth;
      info.nWidth = width;
      header->SetItem(&info, column);
      // The header may have gone with its own handlers.
      if (ITable* still = Table()) still->SetColumnWidth(width, column, 1);
      break;
    }
    // The header's item index serves as the table's column index, here as in SyncColumns, so both
    // must keep the same column order.
    case kEventKeyHeaderItemLenChange:
      table->SetColumnWidth(event->GetInt(kHeaderKeyItemLength, 0), header->FindItem(itemId), 1);
      break;
    default:
      break;
  }
}

void CTListViewCtrl::OnScrollViewEvent(std::uint32_t key, IPropertySet* event) {
  const bool horizontal = event->GetInt(kSBEventKeyHorizontal, 0) == 1;
  IScrollView* view = ScrollView();
  if (key == kEventKeySBThumbPosChange) {
    OnThumbMoved(event);
  } else if (key == kEventKeySVClientChange) {
    Relayout();
  } else if (key == kEventKeySVScrollBarDisappear) {
    // The offset goes back to 0 when a bar disappears, otherwise the content would stay shifted
    // with no bar to bring it back. Sideways, header and table are reset together.
    if (horizontal) {
      Header()->SetScrollOffset(0);
      if (ITable* table = Table()) table->SetHScrollPos(0);
    } else {
      Table()->SetVScrollPos(0);
      ApplyFullRowClip();
    }
  } else if (key == kEventKeySVScrollBarDisplay) {
    if (!horizontal) {
      ApplyFullRowClip();
      return;
    }
    // The full row clip is switched off here only when the view has both bars and the horizontal
    // one is visible.
    IControl* bar = view->GetHScrollBar();
    TableCore* core = TableCoreOf();
    if (core != nullptr && view->GetVScrollBar() != nullptr && bar != nullptr && bar->IsVisible() != 0)
      core->SetFullRowClip(0);
  }
}

// Turns the thumb position into a content offset, using the content width for the horizontal bar
// and the height for the vertical one. Sideways, header and table receive the same offset, which
// keeps the columns under their titles.
void CTListViewCtrl::OnThumbMoved(IPropertySet* event) {
  const auto* info = reinterpret_cast<const SCROLLINFO*>(event->GetDWord(kSBEventKeyScrollInfo, 0));
  if (info == nullptr) return;
  int height = 0;
  int width = 0;
  Table()->GetContentSize(&height, &width);
  if (event->GetInt(kSBEventKeyHorizontal, 0) == 1) {
    const int offset = ListViewThumbOffset(*info, width);
    Header()->SetScrollOffset(offset);
    if (ITable* table = Table()) table->SetHScrollPos(offset);
  } else {
    Table()->SetVScrollPos(ListViewThumbOffset(*info, height));
  }
}

void CTListViewCtrl::OnTableEvent(std::uint32_t key, IPropertySet* event) {
  // The new size goes to the scroll view first, then the table takes the header's widths, and last
  // the parts are placed.
  if (key == kEventKeyContentSizeChanged) {
    ReportDocumentSize(event->GetInt(kSetKeyContentHeight, 0), event->GetInt(kSetKeyContentWidth, 0));
    SyncColumns(true);
    Relayout();
  } else if (key == kEventKeyContentOffsetChanged) {
    // A set of the scroll view's own keys: the table's event set stays as its other
    // listeners receive it.
    ApplyToScrollView({{kPropHContentOffset, event->GetInt(kSetKeyContentOffsetX, 0)},
                       {kPropVContentOffset, event->GetInt(kSetKeyContentOffsetY, 0)}});
  } else if (key == kEventKeyTableRowHeight) {
    ApplyScrollSteps(event->GetInt(kTableEventKeyRowHeight, 0));
  } else if (key == kEventKeyMessage) {
    if (static_cast<UINT>(event->GetInt(kSetKeyMessage, 0)) != plat::WM_MOUSEWHEEL) return;
    // The wheel over the table scrolls the scroll view.
    if (IControlCore* core = ControlManager() != nullptr ? ControlManager()->GetControlCore(m_nScrollViewId) : nullptr)
      core->HandleControlMessage(event);
  } else if (key == kEventKeyTableGetScrollInfo) {
    // The event holds the address of a record that the vertical bar fills in place. Without such a
    // bar the record stays untouched and a debug line is written.
    auto* record = reinterpret_cast<SCROLLINFO*>(event->GetDWord(kTableEventKeyScrollInfo, 0));
    if (record == nullptr) return;
    if (auto* bar = dynamic_cast<IScrollBar*>(ScrollView()->GetVScrollBar()))
      bar->GetScrollInfo(record);
    else
      plat::OutputDebugStringW(kListViewNoVerticalBarText);
  }
}

// ---------------------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------------------

void CTListViewCtrl::ApplyToScrollView(std::initializer_list<std::pair<std::uint32_t, int>> values) {
  // The values travel in one set, so related ones, such as both view lengths, reach the scroll
  // view in a single SetProperty call. Without a view or a set nothing happens.
  IScrollView* view = ScrollView();
  CPropertySetHolder set;
  if (view == nullptr || !set) return;
  for (const auto& [key, value] : values) set->SetInt(key, value);
  view->SetProperty(set.Get());
}

void CTListViewCtrl::ApplyScrollSteps(int step) { ApplyToScrollView({{kPropHScrollStep, step}, {kPropVScrollStep, step}}); }

// A negative height or width is left out of the set instead of being sent as a length. With a
// header that is visible and enabled the width counts even without rows: height 0 and width 600
// report 600, while the same sizes with a hidden header report 0.
void CTListViewCtrl::ReportDocumentSize(int height, int width) {
  IScrollView* view = ScrollView();
  CPropertySetHolder set;
  if (view == nullptr || !set) return;
  if (height >= 0) set->SetInt(kPropVContentLength, height);
  IHeader* header = Header();
  const bool headerShown = header != nullptr && header->IsDisabled() == 0 && header->IsVisible() != 0;
  if (headerShown || height != 0) {
    if (width >= 0) set->SetInt(kPropHContentLength, width);
  } else {
    // Nothing to scroll sideways to: no header to read and no rows.
    set->SetInt(kPropHContentLength, 0);
  }
  view->SetProperty(set.Get());
}

// Without a vertical bar the clip is left as it is. With one, it is 1 while the horizontal bar is
// absent or hidden and 0 while that bar is visible.
void CTListViewCtrl::ApplyFullRowClip() {
  TableCore* core = TableCoreOf();
  IScrollView* view = ScrollView();
  if (core == nullptr || view == nullptr || view->GetVScrollBar() == nullptr) return;
  IControl* bar = view->GetHScrollBar();
  core->SetFullRowClip(bar != nullptr && bar->IsVisible() != 0 ? 0 : 1);
}

void CTListViewCtrl::SyncColumns(bool redraw) {
  IHeader* header = Header();
  ITable* table = Table();
  if (header == nullptr || table == nullptr) return;
  const int count = header->GetItemCount();
  // The widths are set with a last argument of 0, where single column changes pass 1; one
  // Invalidate after the loop then covers all columns.
  for (int item = 0; item < count; ++item) table->SetColumnWidth(header->GetItemWidth(item), item, 0);
  if (redraw) table->Invalidate(0);
}

// Places the header along the top of the view's client area and the table below it. With a client
// area of 400 x 300, a view top of 0, a header 24 high and margins 5, 2, 5, 3, the header gets 5,
// 0, 395, 24 and the table 5, 26, 395, 297. The scroll view is then told view lengths of 390 and
// 271. The top margin lies between header and table, not above the header.
void CTListViewCtrl::Relayout() {
  IScrollView* view = ScrollView();
  IHeader* header = Header();
  ITable* table = Table();
  if (view == nullptr || header == nullptr || table == nullptr) return;
  RECT client{};
  view->GetViewRect(&client);
  RECT headerRect{};
  header->GetRect(&headerRect, 0);
  RECT viewRect{};
  view->GetRect(&viewRect, 0);
  const int clientWidth = client.right - client.left;
  const int clientHeight = client.bottom - client.top;
  const int headerHeight = headerRect.bottom - headerRect.top;
  const RECT headerPlace{m_margins.left, 0, clientWidth - m_margins.right, headerHeight};
  header->SetRect(&headerPlace);
  // The header's handlers may end the view with its page, or take the table away.
  if (Ended()) return;
  const RECT tablePlace{m_margins.left, m_margins.top + headerHeight, clientWidth - m_margins.right,
                        viewRect.top + clientHeight - m_margins.bottom};
  ITable* placed = Table();
  if (placed == nullptr) return;
  RECT current{};
  placed->GetRect(&current, 0);
  // An unchanged rectangle ends the work here. A size report from the table calls this method
  // again, so without the check a report caused by SetRect could start another round.
  if (plat::EqualRect(&current, &tablePlace) != 0) return;
  placed->SetRect(&tablePlace);
  if (Ended()) return;
  ApplyToScrollView({{kPropHViewLength, tablePlace.right - tablePlace.left},
                     {kPropVViewLength, tablePlace.bottom - tablePlace.top}});
}

void CTListViewCtrl::PlaceSplitLine(int itemId) {
  IHeader* header = Header();
  ITable* table = Table();
  if (header == nullptr || table == nullptr) return;
  // The line stands at the right edge of the item: position 100 and width 80 give 180.
  const int column = header->FindItem(itemId);
  table->ShowSplitLine(header->GetItemPos(column) + header->GetItemWidth(column));
}

void CTListViewCtrl::SetSplitVisible(int visible) {
  ITable* table = Table();
  CPropertySetHolder set;
  if (table == nullptr || !set) return;
  set->SetInt(kPropTableSplitVisible, visible);
  table->SetProperty(set.Get());
}

// ---------------------------------------------------------------------------------------
// Core hooks
// ---------------------------------------------------------------------------------------

void CTListViewCtrl::LoadProperties(IPropertySet* set) {
  // The margins change only when the text could be read; otherwise m_margins keeps its value.
  if (std::wstring text; ReadTextShorterThan(set, kPropListViewTableMargin, kListViewMarginChars, &text))
    m_margins = ListViewParseMargins(text);
}

// The scroll view is resized first, since its client change event leads to Relayout, which may
// move the table.
void CTListViewCtrl::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr) return;
  if (IScrollView* view = ScrollView()) {
    RECT place{};
    view->GetRect(&place, 0);
    // Left and top stay as they were, while right and bottom become the new width and height, not
    // the new edges: a rectangle from 50 to 450 gives a right of 400.
    place.right = newRect->right - newRect->left;
    place.bottom = newRect->bottom - newRect->top;
    view->SetRect(&place);
    // The view's new size may reach handlers that end the list view with its page: its parts'
    // ids are then the next page's.
    if (Ended()) return;
  }
  // Relayout sends no view lengths when the table's rectangle is unchanged, so they are sent here
  // from the rectangle the table has by now.
  if (ITable* table = Table()) {
    RECT current{};
    table->GetRect(&current, 0);
    ApplyToScrollView({{kPropHViewLength, current.right - current.left}, {kPropVViewLength, current.bottom - current.top}});
  }
}

}  // namespace Orvic
