// CTRichEdit2Core: the caret model. The caret index k stands after character k (-1: before the
// first); the caret row tells which of two places an index between rows is shown at: the start
// of the caret row exactly when the row's first character is k + 1.
#include <algorithm>

#include "controls/richtext/rich_edit2/CTRichEdit2Core.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IPropertySet.h"
#include "text/richtext/RichTextImageElement.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

int CTRichEdit2Core::CaretHeightAt(bool atRowStart, int* heightChar) {
  *heightChar = m_nCaretIndex;
  // With no element at the caret index, such as in empty content, the default row height applies,
  // and heightChar keeps the caret index.
  const RichTextElement* at = m_text->ElementFromChar(m_nCaretIndex);
  if (at == nullptr) return m_nDefaultRowHeight;
  // Behind an ordinary element, the caret is as tall as that element. A line break, or a caret
  // shown at a row's start, needs a scan of the caret row instead.
  if (at->GetKind() != kRichTextLineBreak && !atRowStart) return at->GetHeight();
  // The first element of the row that is not a line break gives the height; when the row
  // ends first, the last one examined does.
  const int first = m_text->GetRowFirstChar(m_nCaretRow);
  const int last = m_text->GetRowLastChar(m_nCaretRow);
  const RichTextElement* examined = nullptr;
  // A row without characters has a negative first index, so the loop never runs and the default
  // row height is returned.
  for (int character = first; character >= 0 && character <= last;) {
    const RichTextElement* element = m_text->ElementFromChar(character);
    if (element == nullptr) break;
    examined = element;
    *heightChar = character;
    if (element->GetKind() != kRichTextLineBreak) break;
    // Jumps over the rest of the element. The maximum guarantees progress of at least one
    // character, so the loop ends whatever GetEnd answers.
    character = std::max(character + 1, element->GetEnd() + 1);
  }
  return examined != nullptr ? examined->GetHeight() : m_nDefaultRowHeight;
}

// Turns the caret index and row into a height and a point in control coordinates. Set
// m_nCaretIndex, m_nCaretRow and the origin first; mode matters only when the index falls inside a
// link.
void CTRichEdit2Core::PlaceCaret(int mode) {
  if (!m_text) return;
  // 1. A link counts as one character unless links are editable.
  if (m_bLinksEditable == 0) {
    const RichTextElement* element = m_text->ElementFromChar(m_nCaretIndex);
    if (element != nullptr && element->GetKind() == kRichTextLink) {
      const int before = element->GetStart() - 1;
      const int after = element->GetEnd();
      // For a link over characters 5 to 9, before is 4 and after is 9. Without a direction the
      // nearer end wins: index 6 goes to 4 (2 against 3), index 7 goes to 9 (3 against 2), and a
      // tie goes to before.
      if (m_nCaretIndex != before && m_nCaretIndex != after) {
        if (mode == kRichEdit2CaretLeft)
          m_nCaretIndex = before;
        else if (mode == kRichEdit2CaretRight)
          m_nCaretIndex = after;
        else
          m_nCaretIndex = m_nCaretIndex - before <= after - m_nCaretIndex ? before : after;
      }
    }
  }
  // 2. Bounds.
  m_nCaretIndex = std::max(m_nCaretIndex, -1);
  m_nCaretRow = std::max(m_nCaretRow, 0);
  // 3. Height.
  const int rowFirst = m_text->GetRowFirstChar(m_nCaretRow);
  // If the caret row begins with character 12, index 11 is shown at that row's left edge. With the
  // row above as caret row, the same index is shown behind character 11.
  const bool atRowStart = rowFirst >= 0 && rowFirst == m_nCaretIndex + 1;
  int heightChar = m_nCaretIndex;
  m_nCaretHeight = CaretHeightAt(atRowStart, &heightChar);
  // 4. Position.
  POINT place{};
  // The x comes from the row's first run. The y comes from the character that gave the height, so
  // that the caret's top and height belong to the same element.
  if (atRowStart) {
    RECT run{};
    m_text->GetRunRect(&run, rowFirst);
    POINT caret{};
    m_text->GetCaretPos(&caret, heightChar);
    place = POINT{run.left, caret.y};
  } else {
    m_text->GetCaretPos(&place, m_nCaretIndex);
  }
  // Positions from the text element are in content coordinates; adding the origin makes them
  // control coordinates. A later change of the origin therefore needs a new placement.
  m_caretX = place.x + m_originX;
  m_caretY = place.y + m_originY;
  // 5. The caret element follows; it shows only while the control has the focus.
  if (!m_caret) return;
  m_caret->SetHeight(m_nCaretHeight);
  m_caret->SetBlinkInterval(m_nCaretBlinkTime);
  MoveCaretElement();
  if (m_caret->IsShown() == 0 && IsCreated() && HasFocus() != 0) m_caret->SetVisible(1);
}

// For a row whose first character is 20, the answer is 20 when that character is a line break,
// else 19. A row without characters gives -1.
int CTRichEdit2Core::RowStartCaret(int row) {
  const int first = m_text->GetRowFirstChar(row);
  if (first < 0) return -1;
  const RichTextElement* opening = m_text->ElementFromChar(first);
  return opening != nullptr && opening->GetKind() == kRichTextLineBreak ? first : first - 1;
}

// At x 0 the row has to decide, because an index between two rows has two places and the point
// alone would not choose between them.
int CTRichEdit2Core::CaretAtSnappedPoint(int row, POINT snapped) {
  return snapped.x == 0 ? RowStartCaret(row) : m_text->CharFromPoint(snapped);
}

void CTRichEdit2Core::MoveCaretElement() {
  if (m_caret) MoveElement(m_caret.Get(), m_caretX, m_caretY, TRUE, TRUE);
}

// ---------------------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------------------

bool CTRichEdit2Core::HasSelectedObject() const {
  // The cast gives null both for no object and for an object that is not an image, so either one
  // answers false.
  const auto* image = dynamic_cast<const RichTextImageElement*>(m_pSelectedObject);
  return image != nullptr && image->IsSelected() != 0;
}

// Resets the range, the text element's highlight and the selected image together, so that they
// cannot disagree afterwards.
int CTRichEdit2Core::ClearSelection() {
  if (!HasSelection() && !HasSelectedObject()) return 0;
  m_nSelStart = m_nSelEnd = -1;
  if (m_text) m_text->SetSelection(-1, -1);
  if (auto* image = dynamic_cast<RichTextImageElement*>(m_pSelectedObject)) image->SetSelected(0);
  m_pSelectedObject = nullptr;
  // Selecting an image or a link with Delete disables the caret, and this turns it on again.
  if (m_caret) m_caret->SetEnabled(1);
  return 1;
}

void CTRichEdit2Core::RestoreCaretColour() { LoadCaretColour(m_caretColor); }

void CTRichEdit2Core::LoadCaretColour(std::uint32_t colour) {
  if (!m_eventBag || !m_caret) return;
  // The bag is shared with other uses, so it is emptied first; otherwise properties left in it
  // would reach the caret too.
  m_eventBag->Clear();
  m_eventBag->SetDWord(kPropCaretColor, colour);
  m_caret->LoadFromPropertySet(m_eventBag.Get());
}

// Needs a selected range. Start and end are copied because ClearSelection resets both to -1.
// Deleting 3 to 7 leaves the caret at 2, just before the gap. The caller still has to place the
// caret and report the new size.
void CTRichEdit2Core::DeleteSelection() {
  const int start = m_nSelStart;
  const int end = m_nSelEnd;
  m_nCaretIndex = start - 1;
  ClearSelection();
  if (m_text && start >= 0) m_text->DeleteRange(start, end);
  RestoreCaretColour();
}

// Both anchor and caret stand behind their character, hence the + 1 on the lower one. Anchor 4 and
// caret 7 select 5 to 7; anchor 4 and caret 2 select 3 to 4.
void CTRichEdit2Core::ExtendByShift() {
  if (m_bShiftDown == 0 || m_nCaretIndex == m_nKeyboardAnchor || !m_text) return;
  m_nSelStart = std::min(m_nCaretIndex, m_nKeyboardAnchor) + 1;
  m_nSelEnd = std::max(m_nCaretIndex, m_nKeyboardAnchor);
  m_text->SetSelection(m_nSelStart, m_nSelEnd);
}

// ---------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::ScrollRowIntoViewTop(int row) {
  const RECT window = ViewWindow();
  // A row already inside the view leaves the origin alone, which avoids needless jumps.
  if (m_text->IsRowInside(row, &window) != 0) return;
  RECT rect{};
  m_text->GetRowRect(&rect, row);
  // With a top margin of 4 and a row top of 100, the origin becomes -96 and the row starts at 4,
  // the view's upper edge. Only the origin changes here; the content element is moved separately.
  if (rect.top >= 0) m_originY = m_marginTop - rect.top;
}

void CTRichEdit2Core::ScrollRowIntoViewBottom(int row) {
  const RECT window = ViewWindow();
  if (m_text->IsRowInside(row, &window) != 0) return;
  RECT rect{};
  m_text->GetRowRect(&rect, row);
  if (rect.bottom < 0) return;
  // With a view height of 200, a margin of 4 and a row bottom of 260, below is 60 and the origin
  // becomes -56. The row then ends at 204, the view's lower edge.
  const int below = rect.bottom - ViewHeight();
  if (below > 0) m_originY = m_marginTop - below;
}

void CTRichEdit2Core::BringCaretIntoView(int mode) {
  // Only single-line content scrolls sideways here; multi-line content is left as it is.
  if (m_bMultiLine != 0 || !m_text) return;
  POINT caret{};
  m_text->GetCaretPos(&caret, m_nCaretIndex);
  if (mode == kRichEdit2CaretLeft) {
    if (m_originX + caret.x < m_marginLeft) m_originX = m_marginLeft - caret.x;
  } else {
    const int right = ClientSize().cx - m_marginRight;
    // The caret ends up kRichEdit2CaretRightGap left of the view's right edge. With right 200,
    // caret.x 230 and origin 0, the origin becomes -30 less the gap.
    if (caret.x + m_originX > right) m_originX += right - (caret.x + m_originX) - kRichEdit2CaretRightGap;
  }
  // The visible window is derived from the origin, so this has to follow the scrolling.
  UpdateVisibleRows();
}

void CTRichEdit2Core::MoveContent() {
  if (m_text) MoveElement(m_text.Get(), m_originX, m_originY, TRUE, TRUE);
}

void CTRichEdit2Core::MoveContentIfScrolled() {
  if (!m_text) return;
  ControlElementList list;
  CopyElementList(&list);
  // The list holds where the content was last placed, while m_originX and m_originY hold where it
  // should be. If the content is not in the list, MoveContent is still called.
  const auto placed = std::find_if(list.begin(), list.end(),
                                   [this](const ControlElementEntry& entry) { return entry.element == m_text.Get(); });
  if (placed != list.end() && placed->x == m_originX && placed->y == m_originY) return;
  MoveContent();
}

void CTRichEdit2Core::UpdateVisibleRows() {
  if (!m_text) return;
  const RECT window = ViewWindow();
  m_text->UpdateVisibleRows(&window);
}

void CTRichEdit2Core::ClampScroll() {
  if (!m_text) return;
  const int viewHeight = ViewHeight();
  const int contentHeight = m_text->GetHeight();
  // With margin 0, view 200, content 300 and origin -150, the content would end at 150, so the
  // origin becomes -100 and it ends at 200. Content no taller than the view goes back to the
  // margin.
  if (m_originY + contentHeight - m_marginTop < viewHeight)
    m_originY = contentHeight - viewHeight < 1 ? m_marginTop : m_marginTop + viewHeight - contentHeight;
  if (m_bMultiLine == 0) {
    const int viewWidth = ViewWidth();
    const int width = m_text->GetRowWidth(0);
    // The same rule sideways for the single row, except that a row wider than the view keeps a gap
    // at its right end.
    if (m_originX + width - m_marginLeft < viewWidth)
      m_originX = width <= viewWidth ? m_marginLeft : m_marginLeft + viewWidth - width - kRichEdit2CaretRightGap;
  }
  // Runs even when nothing was clamped, so that an origin changed earlier by a caller takes effect
  // too.
  MoveContentIfScrolled();
}

// ---------------------------------------------------------------------------------------
// The Delete rule
// ---------------------------------------------------------------------------------------

void CTRichEdit2Core::DeleteRule() {
  if (!m_text) return;
  ElementHostUpdate update(ElementHost());
  const int count = GetTextLength();
  bool moveBack = false;
  int rowBefore = -1;
  int rowAfter = -1;
  // A selected image also sets the selection range, so the object test is what sends it to the
  // second branch.
  if (m_pSelectedObject == nullptr && HasSelection()) {
    // 1. The selection.
    DeleteSelection();
  } else if (HasSelectedObject()) {
    // 2. The selected image.
    ClearSelection();
    // Selecting the image put the caret index on the image's own character, so that is the one to
    // delete. The index then steps back to the character before it.
    m_text->DeleteRange(m_nCaretIndex, m_nCaretIndex);
    if (m_nCaretIndex >= 0) --m_nCaretIndex;
  } else if (m_nCaretIndex < count - 1 || (m_nCaretIndex == count - 1 && m_caretX == m_originX)) {
    // 3. The character after the caret, or the one before a caret shown at a row's start.
    int target = m_nCaretIndex + 1;
    const RichTextElement* atCaret = m_text->ElementFromChar(m_nCaretIndex);
    if (m_caretX < m_originX && atCaret != nullptr && atCaret->GetKind() != kRichTextLineBreak) {
      target = m_nCaretIndex;
      moveBack = true;
    }
    target = std::max(target, 0);
    RichTextElement* element = m_text->ElementFromChar(target);
    auto* image = element != nullptr && element->GetKind() == kRichTextImage
                      ? dynamic_cast<RichTextImageElement*>(element)
                      : nullptr;
    if (image != nullptr && image->IsSelected() == 0) {
      // A first Delete selects the image; a second one deletes it.
      m_pSelectedObject = image;
      image->SetSelected(1);
      // Caret index and range all name the image's character; the second Delete relies on this
      // index.
      m_nCaretIndex = m_nSelStart = m_nSelEnd = target;
      m_text->SetSelection(target, target);
      if (m_caret) m_caret->SetEnabled(0);
      InvalidateElements();
      return;
    }
    if (element != nullptr && element->GetKind() == kRichTextLink && m_bLinksEditable == 0) {
      // A first Delete selects the whole link; a second one deletes it.
      m_nCaretIndex = target;
      // With the caret at 4 before a link over 5 to 9, this selects 5 to 9. The next Delete takes
      // the selection branch, and the caret returns to 4.
      m_nSelStart = element->GetStart();
      m_nSelEnd = element->GetEnd();
      m_text->SetSelection(m_nSelStart, m_nSelEnd);
      if (m_caret) m_caret->SetEnabled(0);
      InvalidateElements();
      // Nothing was deleted yet, so clamping and the size reports are not needed.
      return;
    }
    if (image == nullptr) {
      // Deleting may wrap the text anew, so the row of the caret index is read before and after.
      rowBefore = m_text->RowFromChar(m_nCaretIndex);
      m_text->DeleteRange(target, target);
      rowAfter = m_text->RowFromChar(m_nCaretIndex);
    }
  }
  // 4. No empty space below or right of the content; the caret is placed again.
  ClampScroll();
  // Must follow ClampScroll, because the caret point includes the origin.
  PlaceCaret(kRichEdit2CaretOther);
  // 5. A caret shown at a row's start stays there when its row stayed.
  if (moveBack) {
    if (rowBefore == rowAfter || rowAfter == -1) {
      m_caretX = m_originX;
      MoveCaretElement();
    } else {
      --m_nCaretIndex;
      PlaceCaret(kRichEdit2CaretOther);
    }
  }
  // 6. Reports.
  UpdateVisibleRows();
  // Handlers of these events may end the edit. After a false answer no member may be touched, and
  // the short circuit also keeps the second report from running.
  if (!FireContentOffset() || !ReportContentSize()) return;
  InvalidateElements();
  // The next Shift selection starts from the new caret index; an older anchor could point to
  // characters that have moved or gone.
  m_nKeyboardAnchor = m_nCaretIndex;
}

}  // namespace Orvic
