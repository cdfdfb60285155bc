/*
 * Turns mouse, wheel, key and scroll bar messages into the list's hovered row, selected row and
 * scroll offset. Messages on a row label arrive through OnRowEvent, which maps the point to list
 * coordinates and dispatches the message again to the list's own id, where HandleMessage sorts it.
 * From there ShowHover and ShowSelection recolour the rows, move the highlights and update
 * m_nHover and m_nCurSel. In hover-select mode ShowSelection tracks m_nHover instead, and
 * m_nCurSel changes only on a press, a release or SetCurSel. Both displays do nothing without an
 * element host, so some callers set the index themselves afterwards.
 */
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "controls/lists/list_box/CTListBoxCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/ValuePairEvent.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace Orvic {

namespace {

// The point a mouse message packs into its second parameter.
LPARAM ListBoxPackPoint(POINT point) {
  // Each coordinate keeps its low 16 bits, y in the high word: (5, 20) packs to 20 * 65536 + 5 =
  // 1310725. Without the masks a negative x would overwrite y.
  return static_cast<LPARAM>((static_cast<std::uint32_t>(point.y & 0xFFFF) << 16) |
                             (static_cast<std::uint32_t>(point.x) & 0xFFFFu));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Selection and hover displays
// ---------------------------------------------------------------------------------------

void CTListBoxCore::ShowSelection(int index) {
  if (ElementHost() == nullptr) return;
  // The row that looks selected is the hovered one in hover-select mode, so that is the row whose
  // colour has to be restored.
  const int old = m_bHoverSelect != 0 ? m_nHover : m_nCurSel;
  if (index != old) {
    if (m_bChangeSelColor != 0) {
      if (IsValid(old)) SetRowColor(old, m_items[static_cast<std::size_t>(old)].textColor);
      if (IsValid(index)) SetRowColor(index, m_selectTextColor);
    }
    if (m_bHoverSelect != 0)
      HoverStep(index);
    else
      m_nCurSel = index;
  }
  // The hover look stays off the selected row, as the hover display keeps it; a row selected
  // under the resting pointer (a click, Enter) would otherwise keep its hover look until the
  // pointer moves, and the selection would not show.
  if (m_bHoverSelect == 0 && m_pHoverHighlight != nullptr && IsValid(index) && index == m_nHover &&
      m_pHoverHighlight->IsShown() != 0) {
    m_pHoverHighlight->SetVisible(0);
    InvalidateElement(m_pHoverHighlight);
  }
  if (m_pSelectHighlight == nullptr) return;
  const RECT client = Client();
  const int top = GetRowTop(index);
  // A row partly scrolled off the top still counts: with a height of 20 and a client top of 0, a
  // top of -19 shows the highlight and -20 hides it. IsValid is needed because GetRowTop returns
  // -1 for an invalid index, which would pass as a position.
  const bool inside = IsValid(index) && top <= client.bottom && top + m_nItemHeight > client.top;
  m_pSelectHighlight->SetVisible(inside ? 1 : 0);
  MoveElement(m_pSelectHighlight, client.left, top, TRUE, TRUE);
}

// Moves the hover look to a row, or removes it for an invalid index such as -1. The old row is
// recoloured before HoverStep overwrites m_nHover, and the highlight is placed again even for an
// unchanged index, since scrolling may have moved the row.
void CTListBoxCore::ShowHover(int index) {
  if (ElementHost() == nullptr) return;
  if (IsValid(index)) {
    IControl* label = RowControl(index);
    // Only a label that exists and is hidden stops the hover; a row without a label goes on, as
    // its record still holds its colour.
    if (label != nullptr && label->IsVisible() == 0) return;
  }
  if (index != m_nHover) {
    if (IsValid(m_nHover)) {
      // A row that is also the selected one goes back to the selected colour, not to its own, when
      // the pointer leaves it.
      const bool selected = m_nHover == m_nCurSel && m_bChangeSelColor != 0;
      SetRowColor(m_nHover, selected ? m_selectTextColor : m_items[static_cast<std::size_t>(m_nHover)].textColor);
    }
    if (IsValid(index) && index != m_nCurSel && m_bChangeSelColor != 0) SetRowColor(index, m_hoverTextColor);
    HoverStep(index);
  }
  if (m_pHoverHighlight == nullptr) return;
  if (IsValid(index)) {
    const RECT client = Client();
    const int top = GetRowTop(index);
    const bool inside = top <= client.bottom && top + m_nItemHeight > client.top;
    m_pHoverHighlight->SetVisible(inside && (m_bHoverSelect != 0 || index != m_nCurSel) ? 1 : 0);
    MoveElement(m_pHoverHighlight, client.left, top, TRUE, TRUE);
  } else {
    m_pHoverHighlight->SetVisible(0);
  }
  InvalidateElement(m_pHoverHighlight);
}

// Fires the hover event only on a real change, and stores the index first so that a handler asking
// for the hovered row gets the new one. Losing the hover fires it too, with index -1 and data 0.
void CTListBoxCore::HoverStep(int index) {
  if (index == m_nHover) return;
  m_nHover = index;
  FireItemEvent(kEventKeyListBoxHoverItem, kHandlerLBoxHoverItem, index);
}

// Selects an enabled row and fires the select event, even when that row was already selected. A
// disabled or invalid row returns 0; in hover-select mode -1 also clears the selection, yet still
// returns 0.
BOOL CTListBoxCore::SetCurSel(int index) {
  if (IsEnabledRow(index)) {
    // In this mode ShowSelection may fire the hover event, so the selection is stored first for
    // its handler to see.
    if (m_bHoverSelect != 0) m_nCurSel = index;
    ShowSelection(index);
    // Without an element host the display leaves the selection alone; it is the caller's all the same.
    m_nCurSel = index;
    FireItemEvent(kEventKeyListBoxSelectItem, kHandlerLBoxSelectItem, m_nCurSel);
    return 1;
  }
  if (m_bHoverSelect != 0 && index == -1) {
    m_nCurSel = -1;
    ShowSelection(-1);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

void CTListBoxCore::FireItemEvent(std::uint32_t eventKey, int handler, int index) {
  const int data = IsValid(index) ? m_items[static_cast<std::size_t>(index)].data : 0;
  if (!FireValuePairEvent(*this, eventKey, handler, kListBoxEventKeyIndex, index, kListBoxEventKeyData, data)) return;
}

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTListBoxCore::HandleMessage(const Orvic::ControlMessage& message) {
  switch (message.message) {
    case plat::WM_CREATE:
      CreateScrollBar();
      FillFromContent();
      break;
    case plat::WM_NOTIFY:
      OnNotify(message);
      break;
    case plat::WM_KEYDOWN:
      if (m_bEnableKey != 0) OnKeyDown(message.wParam);
      break;
    case plat::WM_MOUSEMOVE: {
      const int index = HitTest(message.point);
      // Moving over the empty space below the last row leaves the present hover as it is.
      if (IsValid(index)) {
        if (m_bHoverSelect != 0)
          ShowSelection(index);
        else
          ShowHover(index);
      }
      break;
    }
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN: {
      const int index = HitTest(message.point);
      if (IsValid(index)) {
        // The capture keeps the button release coming here when the pointer has left the list by
        // then.
        if (Owner() != nullptr) Owner()->SetCapture();
        m_bPressed = 1;
        if (m_bHoverSelect != 0 && message.message == plat::WM_LBUTTONDOWN) m_nCurSel = index;
      }
      break;
    }
    case plat::WM_LBUTTONUP:
      OnButtonUp(message, false);
      break;
    case plat::WM_RBUTTONUP:
      OnButtonUp(message, true);
      break;
    case plat::WM_MOUSEWHEEL:
      OnWheel(message);
      break;
    case plat::WM_MOUSELEAVE:
      MouseLeave();
      break;
    default:
      break;
  }
  return 0;
}

// The row under the release counts, not the one pressed; the press only has to have been on some
// row.
void CTListBoxCore::OnButtonUp(const Orvic::ControlMessage& message, bool right) {
  if (m_bPressed == 0) return;
  int index = HitTest(message.point);
  if (!right) {
    if (IsEnabledRow(index)) {
      if (m_bHoverSelect != 0) {
        m_nCurSel = index;
        index = m_nCurSel;
      }
      ShowSelection(index);
      m_nCurSel = index;
      FireItemEvent(kEventKeyListBoxSelectItem, kHandlerLBoxSelectItem, m_nCurSel);
    }
  } else {
    // Outside hover-select mode, a right release off the rows passes -1 and clears the selection,
    // so no event follows. A disabled row becomes selected but fires none either.
    if (!(m_bHoverSelect != 0 && !IsValid(index))) {
      ShowSelection(index);
      if (m_bHoverSelect == 0 && ElementHost() == nullptr) m_nCurSel = index;
    }
    if (IsEnabledRow(m_nCurSel)) FireItemEvent(kEventKeyListBoxRClickItem, kHandlerLBoxRClickItem, m_nCurSel);
  }
  // The handlers may have released the control: the capture goes through the owner still held
  // by the call guard.
  if (Owner() != nullptr) Owner()->ReleaseCapture();
  m_bPressed = 0;
}

void CTListBoxCore::OnWheel(const Orvic::ControlMessage& message) {
  // Without its bar the list does not scroll.
  if (m_bScrollNeeded == 0 || GetScrollBar() == nullptr) return;
  // The wheel movement is the signed high word; without the 16-bit cast, scrolling down would read
  // as a large positive number.
  const int delta = static_cast<std::int16_t>((static_cast<std::uintptr_t>(message.wParam) >> 16) & 0xFFFFu);
  // The offset is 0 at the top and negative further down. The division comes first, so the list
  // moves by whole rows and a movement smaller than kListBoxWheelDelta does nothing.
  m_nOffsetY += delta / kListBoxWheelDelta * m_nItemHeight;
  ClampOffset();
  Refresh();
  if (IScrollBar* bar = ScrollBarInterface()) {
    // The first row still partly in view.
    const int position = (-m_nOffsetY + m_nItemHeight - 1) / m_nItemHeight;
    bar->SetPos(position, 1);
  }
  // The rows moved under a resting pointer, so the row now beneath it has to be found again.
  const int index = HitTest(message.point);
  if (m_bHoverSelect != 0)
    ShowSelection(index);
  else
    ShowHover(index);
}

// The arrows move only the hover, and Enter selects the hovered row. With no hover (-1) in a
// filled list, Up gives max(-2, 0) = 0 and Down gives -1 + 1 = 0, so both start at the first row.
void CTListBoxCore::OnKeyDown(WPARAM key) {
  int index = m_nHover;
  switch (key) {
    case plat::VK_RETURN:
      SetCurSel(m_nHover);
      return;
    case plat::VK_UP:
      index = std::max(m_nHover - 1, 0);
      break;
    case plat::VK_DOWN:
      index = m_nHover + 1 >= GetCount() ? GetCount() - 1 : m_nHover + 1;
      break;
    default:
      return;
  }
  if (index != m_nHover) ShowHover(index);
}

void CTListBoxCore::OnNotify(const Orvic::ControlMessage& message) {
  auto* event = reinterpret_cast<IPropertySet*>(message.lParam);
  if (event == nullptr) return;
  if (event->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeySBThumbPosChange)) return;
  // The default of 1 means an event that does not state its direction is ignored like a horizontal
  // one.
  if (event->GetInt(kSBEventKeyHorizontal, 1) != 0) return;
  const auto* info = reinterpret_cast<const SCROLLINFO*>(event->GetDWord(kSBEventKeyScrollInfo, 0));
  if (info == nullptr) return;
  // The bar counts in rows: position 3 with an item height of 20 gives an offset of -60.
  m_nOffsetY = -(m_nItemHeight * info->nPos);
  ClampOffset();
  Refresh();
}

void CTListBoxCore::MouseLeave() {
  if (m_bHoverSelect != 0) {
    ShowSelection(m_nHover);
  } else {
    ShowHover(-1);
    // ShowHover returns early without an element host, so the hover is dropped here as well.
    m_nHover = -1;
  }
}

// ---------------------------------------------------------------------------------------
// Row hook
// ---------------------------------------------------------------------------------------

void CTListBoxCore::OnRowEvent(int labelId, IPropertySet* set) {
  if (set == nullptr || set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeyMessage)) return;
  const Orvic::ControlMessage message = Orvic::ControlMessage::Read(set);
  const bool mouse = message.message >= plat::WM_MOUSEMOVE && message.message <= plat::WM_MOUSEWHEEL;
  const bool key = message.message == plat::WM_KEYDOWN && m_bEnableKey != 0;
  if (mouse || key) {
    if (NodeTree() == nullptr || ControlManager() == nullptr) return;
    const auto packed = static_cast<std::uintptr_t>(message.lParam);
    POINT point{static_cast<LONG>(packed & 0xFFFFu), static_cast<LONG>((packed >> 16) & 0xFFFFu)};
    // The point is relative to the label: y 5 on a label whose top is at 60 becomes 65 in the
    // list, which is what HitTest expects.
    NodeTree()->MapPoint(labelId, GetControlID(), &point);
    const RECT client = Client();
    if (plat::PtInRect(&client, point) == 0) return;
    LRESULT result = 0;
    ControlManager()->DispatchControlMessage(message.message, message.wParam, ListBoxPackPoint(point), &result,
                                             GetControlID());
  } else if (message.message == plat::WM_MOUSELEAVE) {
    // Leaving has its own branch because WM_MOUSELEAVE lies outside the range of mouse messages
    // tested above, and it needs no point.
    MouseLeave();
  }
}

}  // namespace Orvic
