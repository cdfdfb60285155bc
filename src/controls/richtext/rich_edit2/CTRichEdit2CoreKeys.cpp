// CTRichEdit2Core: window messages, the keys, the clipboard and the input method. Keys move the
// caret index (links count as one character unless they are editable), Shift extends the
// selection from the keyboard anchor, and every edit reports the content offset and size.
#include <algorithm>
#include <cstdint>
#include <string>

#include "controls/basic/CompositionWindow.h"
#include "controls/richtext/rich_edit2/CTRichEdit2Core.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "text/richtext/RichTextElement.h"

namespace Orvic {

namespace {

bool RichEdit2KeyHeld(UINT key) { return plat::GetKeyState(static_cast<int>(key)) < 0; }
// The shortcuts and Enter ask the shared Ctrl key or the right one; Home and End ask each side.
bool RichEdit2CtrlHeld() { return RichEdit2KeyHeld(plat::VK_CONTROL) || RichEdit2KeyHeld(plat::VK_RCONTROL); }
bool RichEdit2SideCtrlHeld() { return RichEdit2KeyHeld(plat::VK_LCONTROL) || RichEdit2KeyHeld(plat::VK_RCONTROL); }
bool RichEdit2IsLetter(UINT key, unsigned capital) { return key == capital || key == capital + (U'a' - U'A'); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

BOOL CTRichEdit2Core::HandleMessage(const Orvic::ControlMessage& message) {
  BOOL result = 1;
  switch (message.message) {
    case plat::WM_CREATE:
      OnCreateMessage();
      break;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
      if (m_caret) {
        m_caret->SetVisible(message.message == plat::WM_SETFOCUS ? 1 : 0);
        InvalidateElement(m_caret.Get());
      }
      break;
    case plat::WM_SETCURSOR:
      result = OnSetCursor();
      break;
    case plat::WM_INPUTLANGCHANGEREQUEST:
      if (HWND hwnd = GetHostWindow()) plat::DefWindowProcW(hwnd, message.message, message.wParam, message.lParam);
      break;
    case plat::WM_KEYDOWN:
      result = OnKeyDown(static_cast<UINT>(message.wParam));
      break;
    case plat::WM_KEYUP:
      // A single line leaves Enter, Up and Down to its dialog or list.
      if (m_bMultiLine == 0 &&
          (message.wParam == plat::VK_RETURN || message.wParam == plat::VK_UP || message.wParam == plat::VK_DOWN))
        result = 0;
      break;
    case plat::WM_CHAR:
      // Backspace, Tab, Enter and Esc are keys, not text.
      if (message.wParam != plat::VK_BACK && message.wParam != plat::VK_TAB && message.wParam != plat::VK_RETURN &&
          message.wParam != plat::VK_ESCAPE)
        m_filter.OnMessage(message.message, message.wParam, message.lParam);
      break;
    case plat::WM_IME_STARTCOMPOSITION:
      if (HWND hwnd = GetHostWindow()) plat::DefWindowProcW(hwnd, message.message, message.wParam, message.lParam);
      PlaceCompositionWindow();
      break;
    case plat::WM_MOUSEMOVE:
      OnMouseMove(message.point);
      break;
    case plat::WM_LBUTTONDOWN:
      // Presses read their point unsigned.
      OnPress(POINT{LOWORD(static_cast<std::uintptr_t>(message.lParam)), HIWORD(static_cast<std::uintptr_t>(message.lParam))});
      break;
    case plat::WM_LBUTTONUP:
      OnRelease();
      break;
    case plat::WM_RBUTTONDOWN:
      OnRightPress(
          POINT{LOWORD(static_cast<std::uintptr_t>(message.lParam)), HIWORD(static_cast<std::uintptr_t>(message.lParam))});
      break;
    default:
      break;
  }
  if (message.message == plat::WM_CREATE && UILib() != nullptr && !m_bHooked)
    m_bHooked = HookControl(kLibraryHookId, &m_hook) != 0;
  return result;
}

void CTRichEdit2Core::PlaceCompositionWindow() {
  if (m_caret) PlaceCompositionWindowUnder(GetHostWindow(), Scene(), m_caret.Get(), m_caret->GetHeight());
}

// ---------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------

BOOL CTRichEdit2Core::OnKeyDown(UINT key) {
  if (!m_text) return 0;
  const ComponentCallGuard guard(this);
  m_bShiftDown = RichEdit2KeyHeld(plat::VK_LSHIFT) || RichEdit2KeyHeld(plat::VK_RSHIFT) ? 1 : 0;
  BOOL result = 1;
  if (key == plat::VK_ESCAPE || (key >= plat::VK_F1 && key <= plat::VK_F12)) {
    TryShortcuts(key);
    result = 0;
  } else {
    switch (key) {
      case plat::VK_BACK:
        BackspaceRule();
        break;
      case plat::VK_TAB:
        DeleteAnySelection();
        InsertText(L" ");
        break;
      case plat::VK_RETURN:
        result = EnterRule();
        break;
      case plat::VK_END:
        EndRule();
        break;
      case plat::VK_HOME:
        HomeRule();
        break;
      case plat::VK_LEFT:
        LeftRule();
        break;
      case plat::VK_RIGHT:
        RightRule();
        break;
      case plat::VK_UP:
      case plat::VK_DOWN:
        result = VerticalRule(key == plat::VK_UP);
        break;
      case plat::VK_DELETE:
        DeleteRule();
        break;
      default:
        TryShortcuts(key);
        break;
    }
  }
  if (!Ended() && m_bShiftDown == 0) m_nKeyboardAnchor = m_nCaretIndex;
  return result;
}

void CTRichEdit2Core::TryShortcuts(UINT key) {
  if (!RichEdit2CtrlHeld()) return;
  if (RichEdit2IsLetter(key, kRichEdit2SelectAllKey))
    SelectAll();
  else if (RichEdit2IsLetter(key, kRichEdit2CopyKey))
    Copy();
  else if (RichEdit2IsLetter(key, kRichEdit2PasteKey))
    Paste();
  else if (RichEdit2IsLetter(key, kRichEdit2CutKey))
    Cut();
}

void CTRichEdit2Core::DeleteAnySelection() {
  if (HasSelection() || m_pSelectedObject != nullptr) DeleteSelection();
}

void CTRichEdit2Core::KeepCaretInView(int mode) {
  if (m_bMultiLine != 0) return;
  const int before = m_originX;
  BringCaretIntoView(mode);
  MoveContent();
  // The caret stands in the content: it moves with it.
  if (m_originX == before) return;
  m_caretX += m_originX - before;
  MoveCaretElement();
}

// ---------------------------------------------------------------------------------------
// Caret movement
// ---------------------------------------------------------------------------------------

bool CTRichEdit2Core::MoveCaretLeft() {
  if (m_nCaretIndex == -1) return FireContentOffset();
  if (HasSelectedObject()) {
    // Left of a selected image: the caret stands before it, not past the row's start.
    const bool drops = m_nCaretIndex > m_text->GetRowFirstChar(m_nCaretRow);
    if (drops) --m_nCaretIndex;
    PlaceCaret(kRichEdit2CaretLeft);
    if (!drops) {
      m_caretX = m_originX;
      MoveCaretElement();
    }
    return true;
  }
  const int row = m_nCaretRow;
  if (m_text->RowFromChar(m_nCaretIndex) == row) {
    --m_nCaretIndex;
    if (m_caretX == m_originX && row != 0) m_nCaretRow = row - 1;
  } else {
    // The caret shown at its row's start goes to the end of the row before: the same index.
    m_nCaretRow = row - 1;
  }
  PlaceCaret(kRichEdit2CaretLeft);
  return FireContentOffset();
}

void CTRichEdit2Core::LeftRule() {
  ElementHostUpdate update(ElementHost());
  if (!MoveCaretLeft()) return;
  ClearSelection();
  KeepCaretInView(kRichEdit2CaretLeft);
  ExtendByShift();
  InvalidateElement(m_text.Get());
}

void CTRichEdit2Core::RightRule() {
  ElementHostUpdate update(ElementHost());
  if (m_nCaretIndex < GetTextLength() - 1) {
    if (m_nCaretIndex == m_text->GetRowLastChar(m_nCaretRow)) ++m_nCaretRow;
    ++m_nCaretIndex;
    PlaceCaret(kRichEdit2CaretRight);
    if (!FireContentOffset()) return;
  }
  ClearSelection();
  KeepCaretInView(kRichEdit2CaretRight);
  ExtendByShift();
  InvalidateElement(m_text.Get());
}

bool CTRichEdit2Core::MoveCaretVertically(bool up) {
  const int mode = up ? kRichEdit2CaretUp : kRichEdit2CaretDown;
  const int lastRow = m_text->GetRowCount() - 1;
  if (HasSelectedObject()) {
    if (up) --m_nCaretIndex;
    if (m_nCaretRow == (up ? 0 : lastRow)) {
      PlaceCaret(mode);
      return true;
    }
  }
  const int row = m_nCaretRow;
  if (up ? row >= 1 : row < lastRow) {
    const int target = up ? row - 1 : row + 1;
    m_nCaretRow = target;
    RECT rowRect{};
    m_text->GetRowRect(&rowRect, target);
    POINT point{m_caretX - m_originX, rowRect.top};
    m_text->SnapPointToChar(&point);
    if (up)
      ScrollRowIntoViewTop(target);
    else
      ScrollRowIntoViewBottom(target);
    UpdateVisibleRows();
    MoveContent();
    m_nCaretIndex = CaretAtSnappedPoint(target, point);
    PlaceCaret(mode);
  }
  return FireContentOffset();
}

BOOL CTRichEdit2Core::VerticalRule(bool up) {
  ElementHostUpdate update(ElementHost());
  if (!MoveCaretVertically(up)) return m_bMultiLine != 0 ? 1 : 0;
  ClearSelection();
  ExtendByShift();
  InvalidateElement(m_text.Get());
  return m_bMultiLine != 0 ? 1 : 0;
}

void CTRichEdit2Core::HomeRule() {
  ElementHostUpdate update(ElementHost());
  const bool ctrl = RichEdit2SideCtrlHeld();
  ClearSelection();
  RestoreCaretColour();
  InvalidateElement(m_text.Get());
  const int before = m_nCaretIndex;
  if (!ctrl && m_bMultiLine != 0) {
    m_nCaretIndex = RowStartCaret(m_nCaretRow);
    PlaceCaret(kRichEdit2CaretOther);
    if (m_nCaretRow == 0 && m_nCaretIndex == 0) m_nCaretIndex = -1;
  } else {
    m_nCaretIndex = -1;
    // The caret goes to the first row with the index, so that Up and Down start from there.
    m_nCaretRow = 0;
  }
  if (m_nCaretIndex != before || m_originX < m_caretX) {
    if (ctrl) {
      ScrollRowIntoViewTop(0);
      UpdateVisibleRows();
    }
    if (m_bMultiLine == 0) BringCaretIntoView(kRichEdit2CaretLeft);
    MoveContent();
    PlaceCaret(kRichEdit2CaretOther);
  }
  ExtendByShift();
  if (!FireContentOffset()) return;
}

void CTRichEdit2Core::EndRule() {
  ElementHostUpdate update(ElementHost());
  const bool ctrl = RichEdit2SideCtrlHeld();
  ClearSelection();
  RestoreCaretColour();
  InvalidateElement(m_text.Get());
  const int before = m_nCaretIndex;
  if (ctrl) {
    m_nCaretIndex = GetTextLength() - 1;
    // The caret goes to the last row with the index, so that Up and Down start from there.
    m_nCaretRow = std::max(m_text->RowFromChar(m_nCaretIndex), 0);
  } else {
    m_nCaretIndex = m_text->GetRowLastChar(m_nCaretRow);
  }
  PlaceCaret(kRichEdit2CaretOther);
  if (m_nCaretIndex != before || m_originX == m_caretX) {
    if (ctrl) {
      ScrollRowIntoViewBottom(m_text->RowFromChar(m_nCaretIndex));
      UpdateVisibleRows();
    }
    KeepCaretInView(kRichEdit2CaretRight);
    MoveContent();
    // A row scrolled into view moves the caret with it.
    if (ctrl) PlaceCaret(kRichEdit2CaretOther);
  }
  ExtendByShift();
  if (!FireContentOffset()) return;
}

// ---------------------------------------------------------------------------------------
// Backspace and Enter
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::BackspaceRule() {
  ElementHostUpdate update(ElementHost());
  RichTextElement* element = m_nCaretIndex != -1 ? m_text->ElementFromChar(m_nCaretIndex) : nullptr;
  // A selection goes with its fill; a character takes only the rows it changes along.
  const bool selected = HasSelection() || m_pSelectedObject != nullptr;
  if (selected) {
    DeleteSelection();
  } else if (element != nullptr && element->GetKind() == kRichTextLink) {
    const int first = element->GetStart();
    const int last = element->GetEnd();
    if (m_nCaretIndex == last) {
      // Right after a link the whole link goes.
      if (m_pHoverLink == element) m_pHoverLink = nullptr;
      m_text->DeleteRange(first, last);
      m_nCaretIndex = first - 1;
    } else if (m_nCaretIndex == first) {
      if (m_nCaretIndex > 0) {
        m_text->DeleteRange(m_nCaretIndex - 1, m_nCaretIndex - 1);
        m_nCaretIndex -= 2;
      }
    } else {
      m_text->DeleteRange(m_nCaretIndex, m_nCaretIndex);
      --m_nCaretIndex;
    }
  } else if (element != nullptr) {
    // A caret shown at a row's start stands right after the character that goes.
    m_text->DeleteRange(m_nCaretIndex, m_nCaretIndex);
    --m_nCaretIndex;
  }
  if (m_bMultiLine == 0) BringCaretIntoView(kRichEdit2CaretLeft);
  ClampScroll();
  // Nothing is pending: this applies the insertion's scrolling and reports.
  if (!InsertPending()) return;
  UpdateVisibleRows();
  if (!FireContentOffset() || !ReportContentSize()) return;
  if (selected) InvalidateElements();
  m_nKeyboardAnchor = m_nCaretIndex;
}

BOOL CTRichEdit2Core::EnterRule() {
  if (m_bMultiLine == 0) return 0;
  if ((m_nMaxLineCount >= 0 && m_text->GetRowCount() >= m_nMaxLineCount) || IsFull()) return 0;
  ElementHostUpdate update(ElementHost());
  DeleteAnySelection();
  if (!RichEdit2CtrlHeld()) {
    BuildLineBreak();
    m_text->InsertElements(m_pending, m_nCaretIndex);
    for (RichTextElement* element : m_pending) delete element;
    m_pending.clear();
    UpdateVisibleRows();
    ++m_nCaretRow;
    ++m_nCaretIndex;
    ScrollRowIntoViewBottom(m_nCaretRow);
    MoveContentIfScrolled();
    PlaceCaret(kRichEdit2CaretOther);
    if (!FireContentOffset() || !ReportContentSize()) return 1;
  }
  return 1;
}

// ---------------------------------------------------------------------------------------
// The clipboard and select all
// ---------------------------------------------------------------------------------------

int CTRichEdit2Core::Copy() {
  if (!HasSelection() && m_pSelectedObject == nullptr) return -1;
  if (m_pSelectedObject != nullptr && !HasSelectedObject()) return 0;
  if (!m_text || !m_clipboard || !HasSelection()) return 0;
  std::wstring text;
  m_text->GetText(text, m_nSelStart, m_nSelEnd);
  return m_clipboard->SetText(text.c_str());
}

int CTRichEdit2Core::Cut() {
  const ComponentCallGuard guard(this);
  const int copied = Copy();
  if (copied == -1 || (m_pSelectedObject != nullptr && !HasSelectedObject())) return copied;
  ElementHostUpdate update(ElementHost());
  DeleteSelection();
  PlaceCaret(kRichEdit2CaretOther);
  if (!FireContentOffset() || !ReportContentSize()) return copied;
  UpdateVisibleRows();
  InvalidateElements();
  return copied;
}

void CTRichEdit2Core::Paste() {
  if (!m_text || !m_clipboard) return;
  const ComponentCallGuard guard(this);
  ElementHostUpdate update(ElementHost());
  if (HasSelection() || m_pSelectedObject != nullptr) {
    DeleteSelection();
    PlaceCaret(kRichEdit2CaretOther);
    UpdateVisibleRows();
    InvalidateElements();
  }
  const std::uint32_t length = m_clipboard->GetTextLength();
  if (length == 0) return;
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  m_clipboard->GetText(text.data(), length + 1);
  text.resize(std::wcslen(text.c_str()));
  if (text.empty()) return;
  if (m_nMaxCharacters >= 0) {
    // The text is cut to the room left; a full control takes nothing.
    const std::size_t room = static_cast<std::size_t>(std::max(m_nMaxCharacters - GetTextLength(), 0));
    if (text.size() > room) text.resize(room);
    if (text.empty()) return;
  }
  // Plain text stays plain: its runs are built from the text itself, never read as markup, so
  // an entity it holds is not turned into the character it stands for.
  BuildPastedText(text);
  if (!m_pending.empty() && !InsertPending()) return;
}

void CTRichEdit2Core::SelectAll() {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  ElementHostUpdate update(ElementHost());
  m_nCaretIndex = -1;
  m_nCaretRow = 0;
  ScrollRowIntoViewTop(0);
  UpdateVisibleRows();
  MoveContent();
  PlaceCaret(kRichEdit2CaretOther);
  const int count = GetTextLength();
  if (count > 0) {
    m_nSelStart = 0;
    m_nSelEnd = count - 1;
    m_text->SetSelection(m_nSelStart, m_nSelEnd);
    InvalidateElement(m_text.Get());
  }
  if (!FireContentOffset()) return;
}

}  // namespace Orvic
