// The menu as a pop-up: the messages it reads, hovering, clicks and keys, the hover-delay
// timers that open and close sub-menus, where a sub-menu goes, the focus rule that closes a
// chain of open menus, showing and hiding, TrackPopup and the point test.
//
// A chain of open menus is held together by ids: a parent keeps the id of the sub-menu it
// opened, the sub-menu the id of its parent and a pointer to the parent's item that opened it
// (used only while that item is still one of the parent's rows).
#include <algorithm>
#include <iterator>
#include <vector>

#include "controls/basic/menu/CTMenuCore.h"
#include "controls/basic/menu/MenuItem.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/SharedServices.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// Where an item tip goes: the tooltip places it near the pointer.
constexpr POINT kMenuTipNearPointer{-9999, -9999};

bool OpensLeft(int direction) { return direction <= kMenuPopupLeftDown; }
bool OpensRight(int direction) { return direction >= kMenuPopupRightUp && direction <= kMenuPopupRightDown; }
bool OpensDown(int direction) { return direction == kMenuPopupLeftDown || direction == kMenuPopupRightDown; }
bool OpensUp(int direction) { return direction == kMenuPopupLeftUp || direction == kMenuPopupRightUp; }

// One axis of a pop-up at a point: from the point onward, or, when that passes the limit,
// ending at the point (or at the limit, for a point past it).
void PlaceSpan(int at, int size, int limit, LONG* low, LONG* high) {
  if (static_cast<long long>(at) + size > limit) {
    *high = std::min(at, limit);
    *low = ClampToInt(static_cast<long long>(*high) - size);
  } else {
    *low = at;
    *high = ClampToInt(static_cast<long long>(at) + size);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTMenuCore::HandleMessage(const Orvic::ControlMessage& message) {
  // A handler the menu fires may release the control: the core ends after the message.
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  // Rows are found by y taken as an unsigned 16-bit value: a point above the menu lies below
  // every row.
  const int y = static_cast<int>(HIWORD(static_cast<std::uintptr_t>(message.lParam)));
  switch (message.message) {
    case plat::WM_CREATE:
      m_created = 1;
      ParseItemSet();
      break;
    case plat::WM_KILLFOCUS:
      OnFocusLost(static_cast<int>(message.wParam));
      break;
    case plat::WM_KEYDOWN:
      OnKeyDown(message.wParam);
      break;
    case plat::WM_MOUSEMOVE:
      OnMouseMove(y);
      break;
    case plat::WM_LBUTTONDOWN:
      OnLeftButtonDown(y);
      break;
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONDBLCLK:
      if (m_openSubMenu != 0 && ControlManager() != nullptr) {
        if (IControl* open = ControlManager()->GetControl(m_openSubMenu)) open->BringToTop();
      }
      break;
    case plat::WM_MOUSELEAVE:
      OnMouseLeave();
      break;
    default:
      break;
  }
  return 0;
}

int CTMenuCore::RowAt(int y, int* bottom) const {
  int rowBottom = m_menuMargin.top;
  for (std::size_t i = 0; i < m_shown.size(); ++i) {
    rowBottom += m_shown[i]->Height();
    if (y <= rowBottom && y >= m_menuMargin.top) {
      if (bottom != nullptr) *bottom = rowBottom;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------------------
// Hover, clicks and keys
// ---------------------------------------------------------------------------------------

void CTMenuCore::OnMouseMove(int y) {
  int bottom = 0;
  const int row = RowAt(y, &bottom);
  MenuItem* item = row >= 0 ? m_shown[static_cast<std::size_t>(row)] : nullptr;
  if (item != nullptr && item != m_hotItem) {
    DropHover();
    if (item->IsEnabled() != 0) {
      item->SetDrawState(kMenuItemStateHover);
      m_hotItem = item;
      m_keyIndex = row;
      if (item->HasSubMenu()) {
        if (!FireItemEvent(kEventKeyMenuBeforeShowSubMenu, kHandlerMenuBeforeShowSubMenu, row, false) ||
            !IsShownItem(item))
          return;
      }
      ScheduleSubMenu(item, bottom);
      ShowItemTip(item);
      HighlightInParent();
    }
  }
  if (item != nullptr && item->IsEnabled() != 0) return;
  // No row, or a disabled one: the open sub-menu closes after the delay.
  if (m_openSubMenu != 0 && m_pendingClose != m_openSubMenu) {
    m_pendingOpen = 0;
    m_openTimerId = 0;
    ScheduleCloseOfOpenSubMenu();
  }
  HideTooltip();
}

void CTMenuCore::OnMouseLeave() {
  if (m_hotItem != nullptr && !m_hotItem->HasSubMenu()) DropHover();
}

void CTMenuCore::OnLeftButtonDown(int y) {
  const int row = RowAt(y, nullptr);
  if (row < 0) return;
  MenuItem* item = m_shown[static_cast<std::size_t>(row)];
  if (item->IsEnabled() == 0) return;
  if (!NamesControl(m_pendingOpen) && !item->HasSubMenu()) {
    if (FireItemEvent(kEventKeyMenuClickItem, kHandlerMenuClickItem, row, false)) HideAfterChoice();
    return;
  }
  if (item->HasSubMenu()) OpenSubMenuOfItemAtOnce(item, row);
}

void CTMenuCore::OnKeyDown(WPARAM key) {
  if (m_keysEnabled == 0) return;
  const int count = static_cast<int>(m_shown.size());
  if (key == plat::VK_RETURN) {
    if (m_hotItem != nullptr && m_hotItem->IsEnabled() != 0) {
      if (NamesControl(m_pendingOpen) || m_hotItem->HasSubMenu()) {
        if (m_hotItem->HasSubMenu()) OpenSubMenuOfItemAtOnce(m_hotItem, m_keyIndex);
      } else {
        if (!FireItemEvent(kEventKeyMenuClickItem, kHandlerMenuClickItem, m_keyIndex, true)) return;
        HideAfterChoice();
        // A menu the choice closed keeps no highlighted row for the next time it opens.
        if (IsVisible() == 0) return;
      }
      if (Ended()) return;
    }
  } else if (key == plat::VK_UP) {
    if (--m_keyIndex < 0) m_keyIndex = count - 1;
  } else if (key == plat::VK_DOWN) {
    if (++m_keyIndex >= count) m_keyIndex = 0;
  }
  DropHover();
  if (m_keyIndex < 0 || m_keyIndex >= count) return;
  MenuItem* item = m_shown[static_cast<std::size_t>(m_keyIndex)];
  if (item->IsEnabled() == 0) return;
  item->SetDrawState(kMenuItemStateHover);
  m_hotItem = item;
  if (item->HasSubMenu()) {
    if (!FireItemEvent(kEventKeyMenuBeforeShowSubMenu, kHandlerMenuBeforeShowSubMenu, m_keyIndex, false)) return;
  }
  HighlightInParent();
}

void CTMenuCore::OpenSubMenuOfItemAtOnce(MenuItem* item, int index) {
  m_timer.KillTimer(m_openTimerId);
  if (!FireItemEvent(kEventKeyMenuBeforeShowSubMenu, kHandlerMenuBeforeShowSubMenu, index, false) ||
      !IsShownItem(item))
    return;
  if (m_openSubMenu != 0 && ControlManager() != nullptr) {
    if (IControl* open = ControlManager()->GetControl(m_openSubMenu)) open->BringToTop();
    // Raising a windowed sub-menu moves its window, whose handlers may end the menu.
    if (Ended()) return;
  }
  const int sub = FindSubMenu(item);
  if (sub == 0) return;
  // Opened by a click or by Enter before the pointer rested on the row, the sub-menu has not
  // been placed yet: it comes up beside the row, as after the rest.
  if (sub != m_openSubMenu && !IsSelfOrAncestor(sub)) {
    int rowBottom = m_menuMargin.top;
    for (int row = 0; row <= index && row < static_cast<int>(m_shown.size()); ++row)
      rowBottom += m_shown[static_cast<std::size_t>(row)]->Height();
    PlaceSubMenuBeside(item, rowBottom, sub);
  }
  OpenSubMenuNow(sub);
}

bool CTMenuCore::FireItemEvent(std::uint32_t eventKey, int handler, int index, bool throughManager) {
  CPropertySetHolder set;
  if (set.Get() == nullptr) return !Ended();
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  set->SetInt(kSetKeyMenuItemIndex, index);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(index)};
  if (throughManager && ControlManager() != nullptr)
    ControlManager()->FireEvent(GetControlID(), set.Get(), handler, L"oii", args, std::size(args));
  else
    FireEvent(eventKey, set.Get(), handler, L"oii", args, std::size(args));
  return !Ended();
}

BOOL CTMenuCore::LibraryKeepsMenusOpen() const {
  return UILib() != nullptr && UILib()->GetUserData() != 0 ? 1 : 0;
}

void CTMenuCore::HideAfterChoice() {
  if (LibraryKeepsMenusOpen() == 0) Show(FALSE);
}

void CTMenuCore::ShowItemTip(const MenuItem* item) {
  IControl* tooltip = GetToolTipControl();
  if (tooltip == nullptr) return;
  if (item->GetTip().empty()) {
    tooltip->Show(FALSE);
    return;
  }
  // The core's own tip text: the windowed wrapper does not pass tip texts on.
  SetToolTipText(item->GetTip().c_str());
  if (auto* tip = dynamic_cast<ITooltipControl*>(tooltip)) {
    tip->ShowTipNow(GetControlID());
    tip->ShowAt(kMenuTipNearPointer);
  }
}

void CTMenuCore::HideTooltip() {
  if (IControl* tooltip = GetToolTipControl()) tooltip->Show(FALSE);
}

// ---------------------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------------------

void CTMenuCore::OnTimer(std::uint32_t timerId, DWORD_PTR param) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  m_trace.Trace(kMenuTimerTraceFormat, static_cast<int>(timerId), static_cast<int>(param));
  m_timer.KillTimer(timerId);
  const int sub = static_cast<int>(param);
  if (timerId == m_openTimerId) {
    if (sub == m_pendingOpen && NamesControl(sub)) OpenSubMenuNow(sub);
  } else if (timerId == m_closeTimerId) {
    if (sub == m_pendingClose && sub == m_openSubMenu && NamesControl(sub)) {
      HideSubMenu(sub);
      m_closeTimerId = 0;
      m_openSubMenu = 0;
      m_pendingClose = 0;
    }
  }
}

void CTMenuCore::ScheduleCloseOfOpenSubMenu() {
  if (m_openSubMenu == 0 || m_pendingClose == m_openSubMenu) return;
  m_pendingClose = m_openSubMenu;
  m_closeTimerId =
      m_timer.SetTimer(static_cast<std::uint32_t>(m_hoverDelay), static_cast<DWORD_PTR>(m_openSubMenu), this);
}

// ---------------------------------------------------------------------------------------
// Sub-menus
// ---------------------------------------------------------------------------------------

CTMenuCore* CTMenuCore::MenuCoreOf(int id) const {
  if (id == 0 || ControlManager() == nullptr) return nullptr;
  return dynamic_cast<CTMenuCore*>(ControlManager()->GetControlCore(id));
}

bool CTMenuCore::NamesControl(int id) const {
  return id != 0 && ControlManager() != nullptr && ControlManager()->GetControl(id) != nullptr;
}

int CTMenuCore::FindSubMenu(const MenuItem* item) const {
  if (item == nullptr || !item->HasSubMenu() || ControlManager() == nullptr) return 0;
  const int id = ControlManager()->FindControl(item->SubMenuName().c_str());
  // Only a menu can open as a sub-menu.
  return MenuCoreOf(id) != nullptr ? id : 0;
}

bool CTMenuCore::IsSelfOrAncestor(int id) {
  // The chain upward is short; the walk stops at a repeated id all the same.
  std::vector<int> seen;
  for (CTMenuCore* menu = this; menu != nullptr; menu = MenuCoreOf(menu->m_parentMenu)) {
    const int own = menu->GetControlID();
    if (own == id) return true;
    if (std::find(seen.begin(), seen.end(), own) != seen.end()) break;
    seen.push_back(own);
  }
  return false;
}

bool CTMenuCore::IsShownItem(const MenuItem* item) const {
  return item != nullptr && std::find(m_shown.begin(), m_shown.end(), item) != m_shown.end();
}

void CTMenuCore::ScheduleSubMenu(MenuItem* item, int rowBottom) {
  if (!item->HasSubMenu()) {
    m_pendingOpen = 0;
    ScheduleCloseOfOpenSubMenu();
    return;
  }
  const int sub = FindSubMenu(item);
  // A menu never opens itself or a menu it was opened from.
  if (sub == 0 || IsSelfOrAncestor(sub)) return;
  PlaceSubMenuBeside(item, rowBottom, sub);
  if (sub == m_openSubMenu) {
    HideSubMenu(sub);
    m_openSubMenu = 0;
    m_pendingClose = 0;
  }
  m_pendingOpen = sub;
  m_openTimerId = m_timer.SetTimer(static_cast<std::uint32_t>(m_hoverDelay), static_cast<DWORD_PTR>(sub), this);
}

void CTMenuCore::PlaceSubMenuBeside(MenuItem* item, int rowBottom, int subId) {
  IControl* control = ControlManager() != nullptr ? ControlManager()->GetControl(subId) : nullptr;
  if (control == nullptr) return;
  RECT subRect{};
  control->GetRect(&subRect, 0);
  const RECT placed = PlaceSubMenu(item, rowBottom, subRect);
  control->SetRect(&placed);
}

RECT CTMenuCore::PlaceSubMenu(MenuItem* row, int rowBottom, const RECT& subRect) {
  RECT menu{};
  GetRect(&menu, 0);
  const int width = subRect.right - subRect.left;
  const int height = subRect.bottom - subRect.top;
  const int direction = row->GetPopupDirection();
  const int overlap = m_overlapWidth;
  const int rowHeight = row->Height();
  const int rowTop = menu.top + rowBottom - rowHeight;
  RECT placed{};
  if (OpensLeft(direction)) {
    placed.right = menu.left + overlap;
    placed.left = placed.right - width;
  } else {
    placed.left = menu.right - overlap;
    placed.right = placed.left + width;
  }
  if (OpensUp(direction)) {
    placed.bottom = menu.top + rowBottom;
    placed.top = placed.bottom - height;
  } else if (OpensDown(direction)) {
    placed.top = rowTop;
    placed.bottom = placed.top + height;
  } else {
    placed.top = menu.top + rowBottom - height / 2 - rowHeight / 2;
    placed.bottom = placed.top + height;
  }
  if (ControlManager() == nullptr || ControlManager()->GetControlWindow(GetControlID()) == nullptr) return placed;
  // A menu in a window of its own keeps its sub-menus on the screen.
  const SIZE screen = ScreenSize();
  const RECT wanted = placed;
  if (OpensLeft(direction) && wanted.left < 0) {
    placed.left = menu.right - overlap;
    placed.right = placed.left + width;
  } else if (OpensRight(direction) && wanted.right > screen.cx) {
    placed.right = menu.left + overlap;
    placed.left = placed.right - width;
  }
  if (OpensDown(direction) && wanted.bottom > screen.cy) {
    placed.bottom = menu.top + rowBottom;
    placed.top = placed.bottom - height;
  } else if (OpensUp(direction) && wanted.top < 0) {
    placed.top = rowTop;
    placed.bottom = placed.top + height;
  }
  return placed;
}

void CTMenuCore::OpenSubMenuNow(int subId) {
  if (subId == m_openSubMenu) return;
  if (m_openSubMenu != 0) {
    HideSubMenu(m_openSubMenu);
    m_openSubMenu = 0;
  }
  CTMenuCore* sub = MenuCoreOf(subId);
  if (sub == nullptr || m_hotItem == nullptr || IsSelfOrAncestor(subId)) return;
  if (ControlManager()->GetFocusControl() == subId) ControlManager()->SetFocusControl(GetControlID());
  // The focus and show handlers may end the menu (its page, and restore the next, whose
  // controls take the same ids): the sub-menu is then no longer its own to open.
  if (Ended()) return;
  // The core base's show: a sub-menu neither takes the focus nor becomes the current control.
  sub->StandardControlCore::Show(TRUE);
  if (Ended()) return;
  sub->m_parentMenu = GetControlID();
  sub->m_openerItem = m_hotItem;
  m_openTimerId = 0;
  m_openSubMenu = subId;
  m_pendingOpen = 0;
}

void CTMenuCore::HideSubMenu(int subId) {
  CTMenuCore* sub = MenuCoreOf(subId);
  if (sub == nullptr) return;
  if (ControlManager()->GetFocusControl() == subId) ControlManager()->SetFocusControl(GetControlID());
  // As in OpenSubMenuNow: nothing more of a sub-menu once a handler ended the menu.
  if (Ended()) return;
  sub->StandardControlCore::Show(FALSE);
  if (Ended()) return;
  sub->m_parentMenu = 0;
  sub->m_openerItem = nullptr;
  // A closed sub-menu keeps no work for later: no running timer, no highlighted row.
  sub->m_timer.KillAllTimers();
  sub->m_pendingOpen = 0;
  sub->m_pendingClose = 0;
  sub->m_openTimerId = 0;
  sub->m_closeTimerId = 0;
  sub->DropHover();
  if (sub->m_openSubMenu != 0) {
    if (sub->NamesControl(sub->m_openSubMenu)) sub->HideSubMenu(sub->m_openSubMenu);
    sub->m_openSubMenu = 0;
  }
}

void CTMenuCore::HighlightOpener(MenuItem* opener) {
  // The opener may have been deleted since it opened the sub-menu.
  if (IsShownItem(opener) && opener != m_hotItem) {
    DropHover();
    opener->SetDrawState(kMenuItemStateHover);
    m_hotItem = opener;
  }
  m_pendingOpen = 0;
  m_pendingClose = 0;
}

void CTMenuCore::HighlightInParent() {
  if (m_parentMenu == 0 || m_openerItem == nullptr) return;
  if (CTMenuCore* parent = MenuCoreOf(m_parentMenu)) parent->HighlightOpener(m_openerItem);
}

// ---------------------------------------------------------------------------------------
// Focus
// ---------------------------------------------------------------------------------------

bool CTMenuCore::HasSubMenuAtAnyDepth(int target) {
  std::vector<CTMenuCore*> pending{this};
  std::vector<int> visited{GetControlID()};
  while (!pending.empty()) {
    CTMenuCore* menu = pending.back();
    pending.pop_back();
    for (MenuItem* item : menu->m_shown) {
      const int sub = menu->FindSubMenu(item);
      if (sub == 0) continue;
      if (sub == target) return true;
      if (std::find(visited.begin(), visited.end(), sub) != visited.end()) continue;
      visited.push_back(sub);
      if (CTMenuCore* next = MenuCoreOf(sub)) pending.push_back(next);
    }
  }
  return false;
}

void CTMenuCore::OnFocusLost(int receiver) {
  IControl* control = receiver != 0 && ControlManager() != nullptr ? ControlManager()->GetControl(receiver) : nullptr;
  if (control != nullptr) {
    const std::uint32_t type = control->GetTypeID();
    if (type == kMenuCtrlId || type == kWinMenuCtrlId) {
      if (HasSubMenuAtAnyDepth(receiver)) return;
      if (CTMenuCore* other = MenuCoreOf(receiver); other != nullptr && other->HasSubMenuAtAnyDepth(GetControlID()))
        return;
    }
  }
  if (LibraryKeepsMenusOpen() == 0) Show(FALSE);
}

// ---------------------------------------------------------------------------------------
// Showing and hiding
// ---------------------------------------------------------------------------------------

void CTMenuCore::Show(BOOL show) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  StandardControlCore::Show(show);
  if (Ended()) return;
  IControlManager* manager = ControlManager();
  const int id = GetControlID();
  if (show != 0) {
    if (Owner() != nullptr) Owner()->SetFocus();
    // The focus handlers may end the menu: its id then names a control of the next page, which
    // must not become the current control.
    if (Ended()) return;
    m_keyIndex = -1;
    if (Owner() != nullptr) Owner()->BringToTop();
    if (Ended()) return;
    if (manager != nullptr && id != 0) manager->SetCurrentControl(id);
    return;
  }
  m_timer.KillAllTimers();
  DropHover();
  const int open = m_openSubMenu;
  const int parent = m_parentMenu;
  if (manager != nullptr) {
    // Every menu of the chain hides: downward through the open sub-menus, upward through the
    // parents. A menu already hidden stops the walk.
    if (IControl* sub = open != 0 ? manager->GetControl(open) : nullptr; sub != nullptr && sub->IsVisible() != 0)
      sub->Show(FALSE);
    // A handler of the sub-menu's hide that ended this menu ended its page: the parent's id may
    // name a control of the page restored in its place.
    if (Ended()) return;
    if (IControl* up = parent != 0 ? manager->GetControl(parent) : nullptr; up != nullptr && up->IsVisible() != 0)
      up->Show(FALSE);
  }
  if (Ended()) return;
  m_parentMenu = 0;
  m_openerItem = nullptr;
  m_openSubMenu = 0;
  m_pendingOpen = 0;
  m_pendingClose = 0;
  m_openTimerId = 0;
  m_closeTimerId = 0;
  if (manager != nullptr && id != 0 && manager->GetCurrentControl() == id) manager->SetCurrentControl(0);
}

// ---------------------------------------------------------------------------------------
// TrackPopup and the point test
// ---------------------------------------------------------------------------------------

SIZE CTMenuCore::ScreenSize() {
  return SIZE{plat::GetSystemMetrics(plat::SM_CXSCREEN), plat::GetSystemMetrics(plat::SM_CYSCREEN)};
}

bool CTMenuCore::HasOwnWindow() {
  return ControlManager() != nullptr && GetControlID() != 0 &&
         ControlManager()->GetControlWindow(GetControlID()) != nullptr;
}

void CTMenuCore::TrackPopup(int x, int y, int referenceControlId) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || ControlManager() == nullptr || GetControlID() == 0) return;
  // A host's point is held as a layout's place is: the menu's own sums stay in range.
  x = ClampToLayout(x);
  y = ClampToLayout(y);
  if (HasOwnWindow())
    TrackPopupOnScreen(x, y, referenceControlId);
  else
    TrackPopupInParent(x, y, referenceControlId);
}

void CTMenuCore::PopUpAt(const RECT& rect) {
  if (Owner() == nullptr || ControlManager()->GetControl(GetControlID()) == nullptr) return;
  Owner()->SetRect(&rect);
  if (Ended()) return;
  Owner()->Show(TRUE);
  if (Ended()) return;
  Owner()->BringToTop();
}

void CTMenuCore::TrackPopupInParent(int x, int y, int referenceControlId) {
  IControl* parent = GetParent();
  if (parent == nullptr) return;
  const int parentId = parent->GetControlID();
  POINT point{x, y};
  IControl* reference = referenceControlId != 0 && UILib() != nullptr ? UILib()->GetControl(referenceControlId) : nullptr;
  if (reference != nullptr)
    reference->MapPointToControl(parentId, &point);
  else
    ControlManager()->ScreenToControl(parentId, &point);
  RECT parentRect{};
  parent->GetRect(&parentRect, 0);
  RECT own{};
  GetRect(&own, 0);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // The point is in the parent's own coordinates, so the parent's far edges there are its
  // width and height.
  const int parentWidth = parentRect.right - parentRect.left;
  const int parentHeight = parentRect.bottom - parentRect.top;
  RECT placed{};
  PlaceSpan(point.x, width, parentWidth, &placed.left, &placed.right);
  PlaceSpan(point.y, height, parentHeight, &placed.top, &placed.bottom);
  // Turned upward past the parent's top: it ends at the parent's bottom instead.
  if (placed.top < 0 && static_cast<long long>(point.y) + height > parentHeight) {
    placed.bottom = parentHeight;
    placed.top = parentHeight - height;
  }
  PopUpAt(placed);
}

void CTMenuCore::TrackPopupOnScreen(int x, int y, int referenceControlId) {
  POINT point{x, y};
  IControl* reference = referenceControlId != 0 && UILib() != nullptr ? UILib()->GetControl(referenceControlId) : nullptr;
  if (reference != nullptr) {
    RECT screenRect{};
    reference->GetRect(&screenRect, 1);
    point.x = SaturatedAdd(point.x, screenRect.left);
    point.y = SaturatedAdd(point.y, screenRect.top);
  }
  const SIZE screen = ScreenSize();
  RECT own{};
  GetRect(&own, 1);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  RECT placed{};
  PlaceSpan(point.x, width, screen.cx, &placed.left, &placed.right);
  PlaceSpan(point.y, height, screen.cy, &placed.top, &placed.bottom);
  if (ControlManager()->GetControl(GetControlID()) == nullptr) return;
  // The rectangle is kept relative to the nearest ancestor with a window of its own.
  if (NodeTree() != nullptr) {
    for (int node = NodeTree()->GetParentNode(GetControlID()); node > 0; node = NodeTree()->GetParentNode(node)) {
      if (ControlManager()->GetControlWindow(node) == nullptr) continue;
      if (IControl* ancestor = ControlManager()->GetControl(node)) {
        RECT origin{};
        ancestor->GetRect(&origin, 1);
        plat::OffsetRect(&placed, -origin.left, -origin.top);
      }
      break;
    }
  }
  PopUpAt(placed);
}

BOOL CTMenuCore::ContainsPoint(int x, int y) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || IsVisible() == 0) return 0;
  RECT screen{};
  GetRect(&screen, 1);
  if (x >= screen.left && x < screen.right && y >= screen.top && y < screen.bottom) return 1;
  if (m_openSubMenu == 0 || ControlManager() == nullptr) return 0;
  auto* sub = dynamic_cast<IMenu*>(ControlManager()->GetControl(m_openSubMenu));
  return sub != nullptr ? sub->ContainsPoint(x, y) : 0;
}

}  // namespace Orvic
