/*
 * Turns key presses, mouse input and context menu choices into caret moves, selections and edits
 * of a text control. Handlers ask the text element for a new position, keep it in m_caretPos when
 * it is valid, and hand the matching point to PlaceCaret, which moves text and caret. m_anchor is
 * the fixed end of a selection and m_activeEnd the moving one. In password mode the element holds
 * stars, so the hidden text has to change in step with it. Undo keeps a single earlier text and
 * swaps it with the current one.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "controls/basic/CompositionWindow.h"
#include "controls/basic/edit/CTEditCore.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IControlManager.h"
#include "orvic/IMenu.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace Orvic {

namespace {

// Results are preset to {-1, -1}, so a call that finds no position leaves a value this test
// rejects.
bool InputPositionValid(TextPosition position) { return position.line >= 0 && position.column >= 0; }
bool InputPositionsEqual(TextPosition a, TextPosition b) { return a.line == b.line && a.column == b.column; }
// GetKeyState sets the top bit of its signed 16-bit result while a key is down, so a held key
// reads as negative.
bool InputKeyHeld(UINT virtualKey) { return plat::GetKeyState(static_cast<int>(virtualKey)) < 0; }
bool InputShiftHeld() { return InputKeyHeld(plat::VK_SHIFT) || InputKeyHeld(plat::VK_RSHIFT); }
bool InputCtrlHeld() { return InputKeyHeld(plat::VK_CONTROL) || InputKeyHeld(plat::VK_RCONTROL); }
// Whether a key code is the letter's capital or small code.
bool InputIsLetter(UINT key, unsigned capital) { return key == capital || key == capital + (U'a' - U'A'); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------

BOOL CTEditCore::OnKeyDown(UINT key) {
  // Paired with EndUpdate below. The keys that are passed on return 0 only after that call, so the
  // pair stays balanced.
  BeginUpdate();
  InvalidateElement(m_text.Get());
  m_caret->SetEnabled(1);
  switch (key) {
    case plat::VK_BACK:
      OnDeleteKey(false);
      break;
    case plat::VK_DELETE:
      // With Shift held, Delete erases backward, as Backspace does.
      OnDeleteKey(!InputShiftHeld());
      break;
    case plat::VK_HOME:
    case plat::VK_END:
    case plat::VK_LEFT:
    case plat::VK_RIGHT:
    case plat::VK_UP:
    case plat::VK_DOWN:
      OnCaretKey(key);
      break;
    default:
      if (InputCtrlHeld()) OnShortcut(key);
      break;
  }
  EndUpdate();
  // Keys a dialog or a combo box acts on pass on; a single line leaves Enter, Up and Down too.
  if (key == plat::VK_TAB || key == plat::VK_ESCAPE || (key >= plat::VK_F1 && key <= plat::VK_F12)) return 0;
  // Up and Down have already gone through OnCaretKey at this point; 0 does not mean that nothing
  // was done.
  if (m_bMultiLine == 0 && (key == plat::VK_RETURN || key == plat::VK_UP || key == plat::VK_DOWN)) return 0;
  return 1;
}

// A selection is deleted on its own; the character beside the caret goes only when DeleteSelection
// returns an invalid position.
void CTEditCore::OnDeleteKey(bool forward) {
  if (m_bReadOnly != 0) return;
  POINT point{};
  const TextPosition deleted = DeleteSelection(&point);
  if (InputPositionValid(deleted)) {
    m_caretPos = deleted;
  } else {
    const int column = m_caretPos.column;
    if (m_bPassword != 0) {
      // Stars and hidden characters match by column, so the hidden one is erased while m_caretPos
      // still holds the old column. At column 3 Backspace erases index 2 and Delete erases index
      // 3; at the line's start or end there is nothing to erase in that direction.
      if (!forward && column > 0) EraseHidden(column - 1, 1);
      if (forward && column < m_text->GetLineLength(m_caretPos.line)) EraseHidden(column, 1);
    }
    // Must run before the text changes: it compares the caret with the present end of the text and
    // may save the present text.
    NoteEditAtCaret();
    TextPosition moved{-1, -1};
    if (forward)
      m_text->DeleteForward(&moved, m_caretPos, &point);
    else
      m_text->DeleteBackward(&moved, m_caretPos, &point);
    if (InputPositionValid(moved))
      m_caretPos = moved;
    else
      m_text->PointFromPosition(m_caretPos, &point);
    m_anchor = m_activeEnd = m_caretPos;
  }
  // Passing true lets PlaceCaret pull a shortened text back into the room the deletion left.
  PlaceCaret(point, true);
  if (!RaiseEvent(Orvic::kEventKeyEditTextChange, Orvic::kHandlerEditTextChange)) return;
  FireContentSize();
}

void CTEditCore::OnCaretKey(UINT key) {
  POINT point{};
  TextPosition moved = m_caretPos;
  switch (key) {
    case plat::VK_HOME:
      moved.column = 0;
      break;
    case plat::VK_END: {
      // Right as long as the caret stays on its row and moves: the row's end.
      const int steps = m_text->GetLineLength(m_caretPos.line) + 1;
      // For a line of 5 with the caret at column 2, three moves reach the end and the fourth
      // breaks out. The step count keeps the loop finite whatever MoveRight reports.
      for (int i = 0; i < steps; ++i) {
        TextPosition next{-1, -1};
        m_text->MoveRight(&next, moved, &point);
        if (!InputPositionValid(next) || next.line != moved.line || next.column == moved.column) break;
        moved = next;
      }
      break;
    }
    case plat::VK_LEFT:
      m_text->MoveLeft(&moved, m_caretPos, &point);
      break;
    case plat::VK_RIGHT:
      m_text->MoveRight(&moved, m_caretPos, &point);
      break;
    case plat::VK_UP:
      m_text->MoveUp(&moved, m_caretPos, &point);
      break;
    default:
      m_text->MoveDown(&moved, m_caretPos, &point);
      break;
  }
  // A move the text cannot make leaves the caret where it was.
  if (InputPositionValid(moved)) m_caretPos = moved;
  // With Shift the anchor stays: from anchor 2, a caret at column 5 selects 2 to 5, and one step
  // left then selects 2 to 4. Without Shift both ends collapse onto the caret.
  if (InputShiftHeld()) {
    m_activeEnd = m_caretPos;
    SelectRange(m_caretPos, m_anchor);
  } else {
    ClearSelection();
    m_anchor = m_activeEnd = m_caretPos;
  }
  // The point is computed afresh because Home never fills it, and the last MoveRight of End may
  // have filled it for a rejected position.
  m_text->PointFromPosition(m_caretPos, &point);
  PlaceCaret(point, false);
}

// Expects the caller to have checked Ctrl. Copy, Paste, Cut and Undo test for password mode
// themselves.
void CTEditCore::OnShortcut(UINT key) {
  if (InputIsLetter(key, Orvic::kEditKeySelectAll))
    SelectAll();
  else if (InputIsLetter(key, Orvic::kEditKeyCopy))
    Copy();
  else if (InputIsLetter(key, Orvic::kEditKeyPaste))
    Paste();
  else if (InputIsLetter(key, Orvic::kEditKeyCut))
    Cut();
  else if (InputIsLetter(key, Orvic::kEditKeyUndo))
    Undo();
}

// An edit at the text's end arms undo again, so the next one saves a new text. Inside the text the
// flag stays down after the first save, and a run of edits is undone as one: typing two letters
// into the middle of "hello" keeps "hello" as the saved text.
void CTEditCore::NoteEditAtCaret() {
  POINT endPoint{};
  m_text->EndPosition(&m_textEnd, &endPoint);
  if (InputPositionsEqual(m_caretPos, m_textEnd)) {
    m_bUndoArmed = 1;
  } else if (m_bUndoArmed != 0) {
    WipeText(m_undoText);
    m_undoText = ElementText();
    m_undoCaret = m_caretPos;
    m_bUndoArmed = 0;
  }
}

// Both bounds are clamped to the decoded text: with 5 characters, at 3 and count 4 erase indexes 3
// and 4. Negative arguments count as 0.
void CTEditCore::EraseHidden(int at, int count) {
  std::wstring real = DecodeHidden();
  const std::size_t from = std::min(real.size(), static_cast<std::size_t>(std::max(0, at)));
  const std::size_t to = std::min(real.size(), from + static_cast<std::size_t>(std::max(0, count)));
  if (to > from) {
    real.erase(from, to - from);
    EncodeHidden(real);
  }
  // Wiped on both paths, since the decoded text exists even when nothing was erased.
  WipeText(real);
}

// ---------------------------------------------------------------------------------------
// Cut and undo
// ---------------------------------------------------------------------------------------

void CTEditCore::Cut() {
  if (m_bPassword != 0 || m_bReadOnly != 0 || !m_text) return;
  Orvic::ElementHostUpdate update(ElementHost());
  wchar_t selected[kSelectedTextChars] = {};
  POINT point{};
  // With nothing selected the caret and the view stay: placing the caret for the start of the
  // text would draw it where the next character does not go.
  if (m_text->GetSelectedText(selected) != nullptr && selected[0] != L'\0') {
    // Saved before DeleteSelection changes the text, and whether or not undo is armed.
    WipeText(m_undoText);
    m_undoText = ElementText();
    if (m_clipboard) m_clipboard->SetText(selected);
    const TextPosition deleted = DeleteSelection(&point);
    if (InputPositionValid(deleted)) {
      m_caretPos = deleted;
    } else {
      m_text->PointFromPosition(m_caretPos, &point);
    }
    PlaceCaret(point, false);
  }
  FireContentSize();
}

void CTEditCore::Undo() {
  if (!m_text || !m_caret) return;
  if (m_bReadOnly != 0) {
    ClearSelection();
    m_caret->SetVisible(0);
    return;
  }
  if (m_bPassword != 0) return;
  Orvic::ElementHostUpdate update(ElementHost());
  // The texts change places: a second undo brings back the text the first one replaced.
  std::wstring restored;
  // The swap empties m_undoText for the text now shown. With "abc" shown and "ab" saved, "ab" ends
  // up shown and "abc" saved.
  restored.swap(m_undoText);
  m_undoText = ElementText();
  SetText(restored.c_str());
  // The saved positions may belong to another text, so they are checked against the one just
  // loaded. The {-1, -1} end of a select-all fails too, and the caret then stays where SetText put
  // it.
  const auto fits = [&](TextPosition p) {
    return p.line >= 0 && p.line < m_text->GetLineCount() && p.column >= 0 &&
           p.column <= m_text->GetLineLength(p.line);
  };
  // The old selection returns only if undo brought back a longer text, as it does after a
  // deletion.
  if (fits(m_undoCaret) && fits(m_undoSelectionEnd) && restored.size() > m_undoText.size()) {
    SelectRange(m_undoCaret, m_undoSelectionEnd);
    m_anchor = m_undoCaret;
    m_activeEnd = m_undoSelectionEnd;
    const bool selectionEndLater = m_undoSelectionEnd.line > m_undoCaret.line ||
                                   (m_undoSelectionEnd.line == m_undoCaret.line &&
                                    m_undoSelectionEnd.column > m_undoCaret.column);
    // The caret takes the later end, whichever way the selection was made: {0, 5} and {0, 2} give
    // {0, 5}.
    m_caretPos = selectionEndLater ? m_undoSelectionEnd : m_undoCaret;
  }
  // The next deletion or typed character saves a fresh text.
  m_bUndoArmed = 1;
  POINT point{};
  m_text->PointFromPosition(m_caretPos, &point);
  PlaceCaret(point, false);
  FireContentSize();
  // Worked out before the wipe, which destroys restored. Swapping one empty text for another
  // raises no change event.
  const bool anyText = !restored.empty() || !m_undoText.empty();
  WipeText(restored);
  if (anyText && !RaiseEvent(Orvic::kEventKeyEditTextChange, Orvic::kHandlerEditTextChange)) return;
}

// ---------------------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------------------

void CTEditCore::OnLeftButtonDown(LPARAM lParam) {
  POINT point{};
  if (m_bSelectAllOnClick != 0) {
    SelectRange(TextPosition{0, 0}, TextPosition{-1, -1});
    InvalidateElement(m_text.Get());
    // SelectAll has set the anchor to {0, 0}; without this a following drag would select from the
    // start of the text.
    m_anchor = m_activeEnd = m_caretPos;
  } else {
    ClearSelection();
    TextPosition nearest{-1, -1};
    // Subtracting the origin turns the mouse position into the text's own coordinates: with the
    // text shifted to -40, a click at 10 lies at 50.
    const POINT at{plat::GET_X_LPARAM(lParam) - m_originX, plat::GET_Y_LPARAM(lParam) - m_originY};
    m_text->PositionFromPoint(&nearest, at, &point);
    if (InputPositionValid(nearest)) m_caretPos = m_anchor = m_activeEnd = nearest;
  }
  m_caret->SetVisible(1);
  if (IControl* menu = ContextMenu(); menu != nullptr && menu->IsVisible() != 0) menu->Show(0);
  PlaceCaret(point, false);
}

// m_anchor is left as the button press set it, and SelectRange puts the ends in order, so dragging
// backward works as well. A point without a valid position changes nothing.
void CTEditCore::OnDragSelect(LPARAM lParam) {
  BeginUpdate();
  TextPosition nearest{-1, -1};
  POINT point{};
  const POINT at{plat::GET_X_LPARAM(lParam) - m_originX, plat::GET_Y_LPARAM(lParam) - m_originY};
  m_text->PositionFromPoint(&nearest, at, &point);
  if (InputPositionValid(nearest)) {
    m_caretPos = m_activeEnd = nearest;
    SelectRange(m_caretPos, m_anchor);
    PlaceCaret(point, false);
  }
  EndUpdate();
}

// ---------------------------------------------------------------------------------------
// Context menu
// ---------------------------------------------------------------------------------------

IControl* CTEditCore::ContextMenu() {
  // The menu is looked up by id at each use, not held by pointer. Id 0 means no menu, and callers
  // must expect null.
  return m_nMenuId != 0 && ControlManager() != nullptr ? ControlManager()->GetControl(m_nMenuId) : nullptr;
}

void CTEditCore::OnContextMenu() {
  const bool addItems = m_bMenuItemsWanted != 0;
  m_bMenuItemsWanted = 0;
  const int menuId = ControlManager() != nullptr && m_szMenuName[0] != L'\0'
                         ? ControlManager()->FindControl(m_szMenuName)
                         : 0;
  // A hook on a different menu is removed before the new id is taken over.
  if (menuId != m_nMenuId) DropMenuHook();
  m_nMenuId = menuId;
  IControl* control = ContextMenu();
  // The cast gives null both for a missing control and for one that is not a menu.
  auto* menu = dynamic_cast<IMenu*>(control);
  if (menu == nullptr) return;
  POINT screen{};
  if (UILib() != nullptr) UILib()->GetCursorScreenPos(&screen);
  if (m_bUseDefaultMenu != 0) {
    if (addItems) {
      menu->DeleteAllItems();
      for (const wchar_t* text : Orvic::kEditMenuItemTexts) {
        IMenuItem* item = menu->CreateItem(kMenuItemText);
        if (item == nullptr) continue;
        item->SetText(text);
        menu->AppendItem(item);
      }
    }
    // The menu's handlers (its OnShow) may end the page: then its id may be the next page's
    // menu, and this edit has ended with its page.
    const Orvic::ControlRef shown(ControlManager(), m_nMenuId);
    menu->TrackPopup(screen.x, screen.y, 0);
    if (shown.Ended()) return;
    // One registration per menu, however often it pops up: each would run the item twice.
    if (m_nHookedMenuId != m_nMenuId && HookControl(m_nMenuId, &m_hook) != 0) m_nHookedMenuId = m_nMenuId;
  } else {
    // This menu is shown as it stands: no items are added and no hook is registered.
    menu->TrackPopup(screen.x, screen.y, 0);
  }
}

// Can be called repeatedly: the id is 0 once the hook is dropped, and 0 skips the removal.
void CTEditCore::DropMenuHook() {
  if (m_nHookedMenuId != 0 && UILib() != nullptr) UILib()->RemoveHook(m_nHookedMenuId, &m_hook);
  m_nHookedMenuId = 0;
}

void CTEditCore::OnMenuItem(int index) {
  switch (index) {
    case Orvic::kEditMenuCopy:
      Copy();
      break;
    case Orvic::kEditMenuPaste:
      Paste();
      break;
    case Orvic::kEditMenuCut:
      Cut();
      break;
    default:
      break;
  }
  // The menu is hidden for an unknown index too, although no command runs.
  if (IControl* menu = ContextMenu()) menu->Show(0);
}

// ---------------------------------------------------------------------------------------
// Input method
// ---------------------------------------------------------------------------------------

void CTEditCore::PlaceCompositionWindow() {
  // Needs m_caret to be set, as its height is read here to place the input method's window.
  PlaceCompositionWindowUnder(GetHostWindow(), Scene(), m_caret.Get(), m_caret->GetHeight());
}

}  // namespace Orvic
