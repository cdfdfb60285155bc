// CComboBoxCore: where the children go, the drop-down opening and closing, a choice taken from
// the list, focus between the children, and the children's events and window messages heard
// through the combo box's hook.
#include <algorithm>
#include <iterator>

#include "controls/basic/CoreElementLookup.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/combo_box/CComboBoxCore.h"
#include "controls/basic/edit/EditKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlEventSteps.h"
#include "orvic/IControlManager.h"
#include "orvic/IEdit.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IListBox.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// The children's messages that become the combo box's own script events; every other one
// reaches only the hooks, as the raw message event.
constexpr UINT kComboTranslatedMessages[] = {
    plat::WM_CREATE,        plat::WM_SETFOCUS,      plat::WM_KILLFOCUS,   plat::WM_KEYDOWN,
    plat::WM_KEYUP,         plat::WM_CHAR,          plat::WM_LBUTTONDOWN, plat::WM_LBUTTONDBLCLK,
    plat::WM_RBUTTONDOWN,   plat::WM_RBUTTONUP,     plat::WM_CAPTURECHANGED, plat::WM_MOUSEHOVER,
    plat::WM_MOUSELEAVE,
};
// The translated messages whose point is mapped into the combo box's coordinates.
constexpr UINT kComboPointMessages[] = {plat::WM_LBUTTONDOWN, plat::WM_LBUTTONDBLCLK, plat::WM_RBUTTONDOWN,
                                        plat::WM_RBUTTONUP};

bool IsComboMessageIn(UINT message, const UINT* first, const UINT* last) {
  return std::find(first, last, message) != last;
}

// Packs x into the low and y into the high 16 bits, as mouse messages carry them. Going through
// unsigned keeps a negative coordinate from spilling into the other half: (-1, 5) becomes
// 0x0005FFFF, which GET_X_LPARAM reads back as -1.
LPARAM PackComboPoint(POINT point) {
  const auto packed = (static_cast<std::uint32_t>(point.x) & 0xFFFFu) | ((static_cast<std::uint32_t>(point.y) & 0xFFFFu) << 16);
  return static_cast<LPARAM>(packed);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Rectangles
// ---------------------------------------------------------------------------------------

RECT CComboBoxCore::EditRect() {
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  const int height = static_cast<int>(client.bottom);
  const int width = static_cast<int>(client.right);
  RECT rect{};
  // Centres one line of text: a client height of 24 and a text height of 16 give top 4 and bottom
  // 20. Text taller than the box gives a negative top and overhangs on both sides.
  rect.top = (height - m_nTextHeight) / 2;
  rect.bottom = rect.top + m_nTextHeight;
  rect.left = m_nEditXOffset;
  // Measured from the right edge, leaving room for the button and the gap: width 200, button
  // offset 2 and button width 18 leave 180 less the gap. Nothing here stops a very narrow box from
  // giving a right edge left of the left one.
  rect.right = width - kComboEditButtonGap - m_nButtonOffset - m_nButtonWidth;
  return rect;
}

RECT CComboBoxCore::ButtonRect() {
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  const int height = static_cast<int>(client.bottom);
  RECT rect{};
  rect.right = client.right - m_nButtonOffset;
  rect.left = rect.right - m_nButtonWidth;
  // A button lower than the box is centred, a taller one is cut to the box: 18 in a height of 30
  // spans 6 to 24, while 18 in a height of 12 spans 0 to 12.
  rect.top = m_nButtonHeight < height ? (height - m_nButtonHeight) / 2 : 0;
  rect.bottom = rect.top + std::min(m_nButtonHeight, height);
  return rect;
}

RECT CComboBoxCore::DropDownRect() {
  // The -1 makes DropDownRectIn return an empty rectangle, moved only by the x offset, when there
  // is no list or no node tree.
  const int parentId = m_nListBoxId != 0 && NodeTree() != nullptr ? NodeTree()->GetParentNode(m_nListBoxId) : -1;
  return DropDownRectIn(parentId);
}

RECT CComboBoxCore::DropDownRectIn(int parentId) {
  RECT client{};
  ControlCoreBase::GetClientRect(&client);
  RECT rect = client;
  IListBox* list = ListBox();
  // With automatic width the list keeps the width it has now, moved to a left edge of 0 in the
  // combo box's coordinates. Otherwise, and while the list is still being created, it takes the
  // combo box's width.
  if (m_bListBoxAutoWidth != 0 && list != nullptr) {
    RECT own{};
    list->GetRect(&own, 0);
    rect = RECT{0, 0, own.right - own.left, own.bottom - own.top};
  }
  // The list shrinks to its rows but never grows past the visible count: with a limit of 8, 3 rows
  // give 3 and 20 rows give 8. An empty list keeps the full 8.
  int rows = m_nVisibleItemNum;
  int rowHeight = kComboDefaultRowHeight;
  if (list != nullptr) {
    const int count = list->GetCount();
    if (count > 0) rows = std::min(count, m_nVisibleItemNum);
    rowHeight = list->GetItemHeight();
  }
  // Three rows of 20 with margins of 2 above and below give 64. The product is taken in 64 bits,
  // so a large row height cannot overflow before the clamp.
  const int height = ClampToLayout(static_cast<long long>(rows) * rowHeight + m_rcListMargin.top + m_rcListMargin.bottom);
  // Still in the combo box's own coordinates: down starts at its bottom edge, up ends at its top
  // edge with a negative top. Any other direction keeps the rectangle chosen above.
  if (m_nPopupDirection == kPopupDown) {
    rect.top = client.bottom;
    rect.bottom = rect.top + height;
  } else if (m_nPopupDirection == kPopupUp) {
    rect.bottom = 0;
    rect.top = -height;
  }
  // The mapping needs a real parent node; without one there are no coordinates to express the
  // place in.
  if (parentId <= 0 || NodeTree() == nullptr)
    rect = RECT{};
  else
    NodeTree()->MapRect(GetControlID(), parentId, &rect);
  // Added to both edges after the mapping, so it shifts the list sideways without changing its
  // width.
  rect.left += m_nListBoxXOffset;
  rect.right += m_nListBoxXOffset;
  return rect;
}

void CComboBoxCore::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  ControlCoreBase::OnRectChanged(oldRect, newRect);
  if (newRect == nullptr) return;
  // The overlay is given only a size here; SetBackgroundRect places it. The bag is emptied before
  // the children are moved, since their handlers may use it again.
  if (m_pOverlay != nullptr && m_scratch) {
    m_scratch->Clear();
    m_scratch->SetInt(kPropWidth, static_cast<int>(newRect->right - newRect->left));
    m_scratch->SetInt(kPropHeight, static_cast<int>(newRect->bottom - newRect->top));
    m_pOverlay->LoadFromPropertySet(m_scratch.Get());
    m_scratch->Clear();
  }
  if (IControl* button = ChildControl(m_nButtonId)) {
    const RECT rect = ButtonRect();
    button->SetRect(&rect);
    // What the button's new place sets off may end the box with its page.
    if (Ended()) return;
  }
  if (IControl* edit = ChildControl(m_nEditId)) {
    const RECT rect = EditRect();
    edit->SetRect(&rect);
    if (Ended()) return;
  }
  // A list with a minimum width of its own has this flag cleared by FillListBox. It is then placed
  // again when it opens or its rows change, not when the combo box is resized.
  if (m_bResizeListWithControl != 0) Reposition();
}

void CComboBoxCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  // SetBackgroundRect can run many times, but the overlay enters the scene once: if the core
  // already holds it, there is nothing to insert.
  if (rect == nullptr || Scene() == nullptr || m_pOverlay == nullptr || CoreHoldsElement(this, m_pOverlay)) return;
  InsertElement(m_pOverlay, rect, &ClipRect(), 0, 0, 1);
}

void CComboBoxCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  StandardControlCore::Draw(target, x, y);
  if (IControl* edit = ChildControl(m_nEditId)) edit->Draw(target, x + kComboEditDrawOffset, y + kComboEditDrawOffset);
  if (IControl* button = ChildControl(m_nButtonId)) {
    // The button's rectangle is relative to the combo box, so the box's drawing origin is added: x
    // 100 with a button at left 80 draws at 180.
    RECT rect{};
    button->GetRect(&rect, 0);
    button->Draw(target, x + static_cast<int>(rect.left), y + static_cast<int>(rect.top));
  }
  if (m_pOverlay != nullptr) m_pOverlay->DrawDirty(target, x, y);
}

// ---------------------------------------------------------------------------------------
// The drop-down
// ---------------------------------------------------------------------------------------

void CComboBoxCore::ToggleDropDown() {
  IControl* list = ChildControl(m_nListBoxId);
  if (list == nullptr) return;
  // Closing raises no drop-down event and leaves the focus where it is; the steps below belong to
  // opening only.
  if (list->IsVisible() != 0) {
    list->Show(0);
    return;
  }
  // A script may fill the list before it opens.
  if (!FireComboEvent(kEventKeyComboDropDown, kHandlerComboDropDown)) return;
  // Looked up again because the handler just run may have removed the list. The rectangle is
  // computed after it for the same reason: rows added by the handler change the height.
  list = ChildControl(m_nListBoxId);
  if (list == nullptr) return;
  const RECT rect = DropDownRect();
  list->SetRect(&rect);
  // The list's new place and its raise (a windowed list's window moves) may end the box.
  if (Ended()) return;
  list->BringToTop();
  if (Ended()) return;
  Owner()->SetFocus();
  // The focus handlers may end the box: its list is then no longer its own.
  if (Ended()) return;
  // Scrolled while still hidden, so the list appears with the selected row already in view.
  if (IListBox* items = ListBox()) items->EnsureVisible(items->GetCurSel());
  list->Show(1);
}

void CComboBoxCore::FadeShow(BOOL show, int duration) {
  StandardControlCore::FadeShow(show, duration);
  // Showing the combo box does not bring the list back; only hiding is passed on.
  if (show != 0) return;
  if (IControl* list = ChildControl(m_nListBoxId)) list->Show(0);
}

// ---------------------------------------------------------------------------------------
// Choices and text
// ---------------------------------------------------------------------------------------

void CComboBoxCore::TakeSelection() {
  IListBox* list = ListBox();
  if (list == nullptr) return;
  // Read before the list is hidden, so handlers that run on hiding cannot change which row this
  // choice reports.
  const int selection = list->GetCurSel();
  if (IControl* control = ChildControl(m_nListBoxId)) control->Show(0);
  // The list's hide handlers may end the box (its page, and restore the next, whose controls
  // take the same ids): its edit's id names another control then.
  if (Ended()) return;
  if (IControl* edit = ChildControl(m_nEditId)) {
    // A row whose text does not fit is shown as an empty text, never as what the buffer held.
    wchar_t text[kComboItemTextChars] = {};
    if (list->GetItemText(selection, text, kComboItemTextChars) == 0) text[0] = L'\0';
    CPropertySetHolder caption;
    if (caption) {
      caption->SetString(kCaptionPropertyId, text);
      // The edit is emptied before the row's text arrives as its caption.
      SetEditText(L"");
      edit->SetProperty(caption.Get());
      if (Ended()) return;
      edit->Invalidate(0);
    }
  }
  // If the edit reported its new text as a change, OnTextChanged has set m_nCurSel to -1 by now,
  // and the comparison finds a difference even for the same row.
  if (selection != m_nCurSel) {
    // Stored before the event, so a handler that asks already sees the new row as the committed
    // one.
    m_nCurSel = selection;
    if (!FireComboEvent(kEventKeyComboSelChanged, kHandlerComboSelChanged)) return;
    m_trace.Trace(kComboSelChangedTrace, selection);
  }
  // Raised for every choice, also when the row is the one already committed, and after the change
  // event when both apply. A false result means the object has ended, so not even the trace below
  // may be touched.
  if (!FireComboEvent(kEventKeyComboSelectItem, kHandlerComboSelectItem)) return;
  m_trace.Trace(kComboSelectItemTrace, selection);
}

void CComboBoxCore::OnTextChanged() {
  // Edited text no longer stands for a row. If row 2 was committed and the text is then edited,
  // choosing row 2 again counts as a change of selection.
  m_nCurSel = -1;
  if (!FireComboEvent(kEventKeyComboTextChanged, kHandlerComboTextChanged)) return;
}

bool CComboBoxCore::FireComboEvent(std::uint32_t eventKey, int handler) { return RaiseEvent(eventKey, handler); }

// ---------------------------------------------------------------------------------------
// Mouse and focus
// ---------------------------------------------------------------------------------------

bool CComboBoxCore::CursorOverList(bool inset, bool* known) {
  *known = false;
  POINT cursor{};
  // A false result has two meanings, outside the list or no position at all, so a caller that acts
  // on "outside" must look at known first.
  if (UILib() == nullptr || ControlManager() == nullptr || UILib()->GetCursorScreenPos(&cursor) == 0) return false;
  *known = true;
  RECT screen{};
  ControlManager()->GetControlScreenRect(m_nListBoxId, &screen);
  // A list at {10, 10, 110, 60} is tested as {11, 11, 109, 59}. PtInRect leaves out the right and
  // bottom edges, so x from 11 to 108 counts as inside.
  if (inset) plat::InflateRect(&screen, -1, -1);
  return plat::PtInRect(&screen, cursor) != 0;
}

void CComboBoxCore::OnListMouseLeave(int newHoverId) {
  m_trace.Trace(kComboListLeaveTrace, newHoverId);
  IControl* list = ChildControl(m_nListBoxId);
  // The scroll bar's leave event ends up here too, so the list may already be closed.
  if (list == nullptr || list->IsVisible() == 0) return;
  bool known = false;
  const bool over = CursorOverList(false, &known);
  if (!known) return;
  bool insetKnown = false;
  // A windowed list also counts its outermost pixel as outside. A second position read that fails
  // gives false as well and is treated the same way. The list is not hidden here: the focus goes
  // back to the combo box.
  if (!over || (m_bPopupWindowed != 0 && !CursorOverList(true, &insetKnown))) {
    m_trace.Trace(kComboSetFocusTrace);
    Owner()->SetFocus();
    return;
  }
  // The cursor is within the list's rectangle here, yet another control may lie there and have the
  // hover. The list stays open only if that control is the list itself or something inside it.
  const bool inside = newHoverId == m_nListBoxId ||
                      (NodeTree() != nullptr && NodeTree()->IsAncestorOf(m_nListBoxId, newHoverId) != 0);
  if (!inside) list->Show(0);
}

void CComboBoxCore::OnOwnKillFocus() {
  m_trace.Trace(kComboKillFocusTrace);
  IControl* list = ChildControl(m_nListBoxId);
  if (list == nullptr) return;
  // A combo box that is no longer visible closes its list wherever the cursor is.
  if (IsVisible() == 0) list->Show(0);
  if (Ended()) return;
  bool known = false;
  const bool over = CursorOverList(false, &known);
  // The focus may have gone because of a press inside the list, so the list stays open while the
  // cursor is over it, and also when the position is unknown.
  if (known && !over) {
    m_trace.Trace(kComboKillFocusOutsideTrace);
    list->Show(0);
  }
}

void CComboBoxCore::OnOwnMouseMove() {
  IControl* list = ChildControl(m_nListBoxId);
  if (list == nullptr || list->IsVisible() == 0) return;
  bool known = false;
  // The known flag needs no check: without a position the result is false, and nothing should
  // happen then either.
  if (!CursorOverList(false, &known)) return;
  m_trace.Trace(kComboMouseIntoListTrace);
  list->SetFocus();
}

void CComboBoxCore::SetFocus() {
  IControl* edit = ChildControl(m_nEditId);
  // Before the children are made, or after the edit has gone, the request is dropped and the
  // button is not tried.
  if (edit == nullptr) return;
  if (edit->IsDisabled() == 0 && m_bDropList == 0) {
    edit->SetFocus();
  } else if (IControl* button = ChildControl(m_nButtonId)) {
    button->SetFocus();
  }
}

BOOL CComboBoxCore::HandleMessage(const Orvic::ControlMessage& message) {
  // The standard handling runs first and its result is what the caller gets; the cases below add
  // to it but never change the answer.
  const BOOL handled = StandardControlCore::HandleMessage(message);
  switch (message.message) {
    case plat::WM_CREATE:
      // The creation message carries the property set's address in wParam; a null is accepted and
      // treated as an empty set.
      CreateChildren(reinterpret_cast<IPropertySet*>(message.wParam));
      break;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONDBLCLK:
      if (IControl* list = ChildControl(m_nListBoxId)) {
        // A press on the combo box itself closes an open list in either mode, but opens one only
        // for a drop list. An editable combo box opens through its button.
        if (list->IsVisible() != 0)
          list->Show(0);
        else if (m_bDropList != 0)
          ToggleDropDown();
      }
      break;
    case plat::WM_MOUSEMOVE:
      OnOwnMouseMove();
      break;
    case plat::WM_KILLFOCUS:
      // The focus going on to one of its own children stays inside.
      if (!IsChild(static_cast<int>(message.wParam))) OnOwnKillFocus();
      break;
    case plat::WM_ENABLE:
      // The list takes no part in this; it is neither enabled nor disabled along with the box.
      for (const int id : {m_nEditId, m_nButtonId}) {
        if (IControl* child = ChildControl(id)) child->Enable(message.wParam != 0 ? 1 : 0);
      }
      break;
    default:
      break;
  }
  return handled;
}

// ---------------------------------------------------------------------------------------
// The child hook
// ---------------------------------------------------------------------------------------

bool CComboBoxCore::IsChild(int id) const {
  // The test for 0 matters because a child not made yet has the id 0. Without it, focus going to
  // nothing would count as staying inside.
  return id != 0 && (id == m_nEditId || id == m_nButtonId || id == m_nListBoxId);
}

void CComboBoxCore::OnChildEvent(int sourceId, IPropertySet* set) {
  // Without a control id the combo box has no identity to raise events under, so the child's event
  // is dropped.
  if (set == nullptr || GetControlID() == 0) return;
  const auto eventKey = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
  if (sourceId == m_nButtonId && eventKey == kEventKeyButtonClick) {
    ToggleDropDown();
    return;
  }
  // From the list only the mouse leaving and a chosen row matter; the return keeps its other
  // events and messages from becoming the combo box's own. A right click on a row is taken as a
  // choice like a left one.
  if (sourceId == m_nListBoxId) {
    if (eventKey == kEventKeyMessage && static_cast<UINT>(set->GetInt(kSetKeyMessage, 0)) == plat::WM_MOUSELEAVE) {
      OnListMouseLeave(static_cast<int>(set->GetDWord(kSetKeyWParam, 0)));
    } else if (eventKey == kEventKeyListBoxSelectItem || eventKey == kEventKeyListBoxRClickItem) {
      TakeSelection();
    }
    return;
  }
  // The leave event is accepted from any source that is not the list itself, and its parameter
  // plays the part wParam has in the list's own leave message.
  if (eventKey == kEventKeySBMouseLease) {
    OnListMouseLeave(static_cast<int>(set->GetDWord(kSBEventKeyLeaveParam, 0)));
  } else if (eventKey == kEventKeyEditTextChange) {
    OnTextChanged();
  } else if (eventKey == kEventKeyMessage) {
    OnChildMessage(sourceId, set);
  }
}

void CComboBoxCore::OnChildMessage(int sourceId, IPropertySet* set) {
  const auto message = static_cast<UINT>(set->GetInt(kSetKeyMessage, 0));
  const WPARAM wParam = set->GetDWord(kSetKeyWParam, 0);
  const auto lParam = static_cast<LPARAM>(set->GetDWord(kSetKeyLParam, 0));
  const bool focus = message == plat::WM_SETFOCUS || message == plat::WM_KILLFOCUS;
  // While any of the three is missing, as during creation, a focus message is passed on as an
  // ordinary child message instead of being judged as entering or leaving.
  const bool allChildren = ChildControl(m_nEditId) != nullptr && ChildControl(m_nButtonId) != nullptr &&
                           ChildControl(m_nListBoxId) != nullptr;
  if (focus && allChildren && (sourceId == m_nEditId || sourceId == m_nButtonId)) {
    const int other = static_cast<int>(wParam);
    // The combo box itself counts as inside: a press on it while a child has the focus.
    if (!IsChild(other) && other != GetControlID() && ControlManager() != nullptr) {
      // The focus came from or went outside: the combo box hears it as its own message, whose
      // own event already stands for the child's.
      LRESULT result = 0;
      // Sent under the combo box's own id, so a lost focus arrives in HandleMessage as
      // WM_KILLFOCUS and reaches OnOwnKillFocus, which may close the list.
      ControlManager()->DispatchControlMessage(message, wParam, 0, &result, GetControlID());
      return;
    }
  }
  // Focus moving between the edit, the button and the list comes this way too: it is still raised
  // as an event, but the combo box does not treat it as its own gain or loss of focus.
  TranslateChildMessage(sourceId, message, wParam, lParam);
}

void CComboBoxCore::TranslateChildMessage(int sourceId, UINT message, WPARAM wParam, LPARAM lParam) {
  CPropertySetHolder set;
  if (!set) return;
  // A press at (5, 6) on a button placed at (80, 4) is reported as (85, 10), packed as 0x000A0055.
  // If the child can no longer be found, the point keeps the child's coordinates.
  if (IsComboMessageIn(message, std::begin(kComboPointMessages), std::end(kComboPointMessages))) {
    POINT point{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
    if (IControl* source = UILib() != nullptr ? UILib()->GetControl(sourceId) : nullptr)
      source->MapPointToControl(GetControlID(), &point);
    lParam = PackComboPoint(point);
  }
  // Written after the mapping, so hooks and script handlers both see the converted point.
  ControlMessage::Write(set.Get(), message, wParam, lParam, 0);
  if (IsComboMessageIn(message, std::begin(kComboTranslatedMessages), std::end(kComboTranslatedMessages))) {
    // Raised with the combo box's script object and id, so a handler sees the combo box as the
    // source and not the child.
    FireCommonMessageEvent(*this, GetScriptObject(), GetControlID(), message, set.Get());
  } else {
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
    FireEventOI(kEventKeyMessage, set.Get(), kHandlerNone);
  }
}

}  // namespace Orvic
