/*
 * Scrolls the content of a rich text box, sizes the box to its text and brings a found row into
 * view. Scrolling means setting the origin, the margin minus the position, and then calling
 * MoveContent so the elements follow it. Positions and origins are summed in 64 bits and held to
 * the layout limit where a caller's value could be large.
 */
#include <algorithm>

#include "controls/lists/scroll_view/CTScrollViewCore.h"
#include "controls/richtext/rich_text_box/CTRichTextBoxCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Sizing and the parent's bar
// ---------------------------------------------------------------------------------------

void CTRichTextBoxCore::AutoSizeToContent() {
  // Does nothing for a fixed-size box or before the control, text and owner exist.
  if (m_bAutoSize == 0 || !IsCreated() || !m_text || Owner() == nullptr) return;
  RECT rect{};
  GetRect(&rect, FALSE);
  // The minimum applies to text plus margins: a text 200 wide with margins of 5 and 5 gives 210,
  // while one 20 wide gives 30 and is raised to a minimum of 100.
  const int width = std::max(m_text->GetMaxRowWidth() + m_marginLeft + m_marginRight, m_nMinWidth);
  const int height = std::max(m_text->GetHeight() + m_marginTop + m_marginBottom, m_nMinHeight);
  const RECT sized{rect.left, rect.top, rect.left + width, rect.top + height};
  if (plat::EqualRect(&rect, &sized) == 0) Owner()->SetRect(&sized);
}

void CTRichTextBoxCore::ShowParentVScrollBar() {
  IControl* parent = ParentScrollView();
  if (parent == nullptr || ControlManager() == nullptr) return;
  auto* view = dynamic_cast<CTScrollViewCore*>(ControlManager()->GetControlCore(parent->GetControlID()));
  // The bar is touched only when this box is the scroll view's own content, not some other child.
  if (view == nullptr || view->GetContentId() != GetControlID()) return;
  if (IControl* bar = view->GetVScrollBar()) bar->Show(view->CanScrollVertically() ? 1 : 0);
}

// Hides only a tip this box has put up, as the tooltip control may serve others too.
void CTRichTextBoxCore::HideTooltip() {
  IControl* tooltip = ControlById(m_nTooltipId);
  if (tooltip != nullptr && m_bTooltipShown != 0) tooltip->Show(0);
  m_bTooltipShown = 0;
}

// ---------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------

namespace {

// A scroll position between 0 and where the content's far edge meets the view's, summed wide and
// held to the layout limit, so the origin made from it stays in range.
int HeldScrollPosition(int position, int content, int marginBefore, int marginAfter, int view) {
  // Content 300 with margins 5 and 5 in a view of 100 gives 210 at most, so 500 becomes 210 and
  // -20 becomes 0. Content shorter than the view makes this negative, and the position is held at
  // 0.
  const long long largest = static_cast<long long>(content) + marginBefore + marginAfter - view;
  const long long held = std::clamp<long long>(std::min<long long>(position, largest), 0, kLayoutLimit);
  return static_cast<int>(held);
}

}  // namespace

bool CTRichTextBoxCore::IsRowFullyVisible(int row) {
  const RECT visible = VisibleRect();
  return m_text && m_text->IsRowInside(row, &visible) != 0;
}

// The edge is in content coordinates: the row's top for mode 2, its bottom for mode 3. Only the
// origin changes, so the caller has to call MoveContent.
void CTRichTextBoxCore::ScrollToRow(int edge, int row, int mode) {
  if (IsRowFullyVisible(row) || edge < 0) return;
  // Summed wide and held to the layout limit: the origin is added to every point the box moves.
  if (mode == 2) {
    m_originY = ClampToLayout(static_cast<long long>(m_marginTop) - edge);
  } else if (mode == 3) {
    // With edge 300, margins of 5 and a height of 100, this is 210 and the origin -205, which puts
    // the row's bottom at 95, just above the bottom margin.
    const long long beyond = static_cast<long long>(edge) + m_marginBottom + m_marginTop - ControlSize().cy;
    if (beyond > 0) m_originY = ClampToLayout(m_marginTop - beyond);
  }
  UpdateVisibleRect();
}

// Returns the number of elements, not the position reached.
int CTRichTextBoxCore::ScrollToY(int position) {
  if (!m_text) return 0;
  if (m_caret) m_caret->SetVisible(0);
  position = HeldScrollPosition(position, m_text->GetHeight(), m_marginTop, m_marginBottom, ControlSize().cy);
  m_originY = m_marginTop - position;
  MoveContent();
  UpdateVisibleRect();
  const int count = m_text->GetElementCount();
  if (m_bContentFade != 0 && !m_bRelayout) RestartFade();
  return count;
}

int CTRichTextBoxCore::ScrollToX(int position) {
  if (!m_text) return 0;
  if (m_caret) m_caret->SetVisible(0);
  position = HeldScrollPosition(position, m_text->GetWidth(), m_marginLeft, m_marginRight, ControlSize().cx);
  m_originX = m_marginLeft - position;
  MoveContent();
  const int count = m_text->GetElementCount();
  if (m_bContentFade != 0 && !m_bRelayout) RestartFade();
  return count;
}

int CTRichTextBoxCore::SetViewRect(const RECT* rect) {
  if (rect == nullptr || Owner() == nullptr) return 0;
  RECT client{};
  GetClientRect(&client);
  // An equal rectangle counts as success without being set again.
  if (plat::EqualRect(&client, rect) != 0) return 1;
  Owner()->SetRect(rect);
  return 1;
}

// Returns the index found, or -1 for no match, an empty search or no text. The old selection is
// cleared even when nothing matches.
int CTRichTextBoxCore::FindText(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0' || !m_text) return -1;
  const ComponentCallGuard guard(this);
  m_text->SetSelection(-1, -1);
  const int found = m_text->FindNext(text);
  if (found != -1) {
    const int row = m_text->RowFromChar(found);
    if (!IsRowFullyVisible(row)) {
      RECT content{};
      m_text->GetRowRect(&content, row);
      // The row is tested against the margins in control coordinates, but ScrollToRow takes
      // content ones, so both rectangles are kept.
      RECT shown = content;
      plat::OffsetRect(&shown, m_originX, m_originY);
      if (shown.top < m_marginTop) ScrollToRow(content.top, row, 2);
      if (shown.bottom > ControlSize().cy - m_marginBottom) ScrollToRow(content.bottom, row, 3);
      MoveContent();
      if (m_bAutoSize == 0 && !FireContentOffset()) return found;
    }
  }
  InvalidateElement(m_text.Get());
  return found;
}

}  // namespace Orvic
