/*
 * Keeps a scrolling column of equally high text rows, where only part of the rows need a label
 * control at a time. The rows live in m_items, and m_nViewFirst (inclusive) and m_nViewLast
 * (exclusive) bound the labelled ones. An insertion or deletion edits the vector first, then
 * brings row tops, view range, labels, selection, scroll bar and width back in step. m_nOffsetY,
 * zero or negative once clamped, is the scroll position that the rows and the scroll bar share.
 * Calls into labels or the bar can run handlers that end the list, so Ended() is tested before
 * work goes on.
 */
#include "controls/lists/list_box/CTListBoxCore.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include "controls/BoundedPropertyText.h"
#include "controls/basic/CoreElementLookup.h"
#include "controls/lists/ImageDescription.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ILabel.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

CTListBoxCore::CTListBoxCore() : m_pBorder(dynamic_cast<IBorderRect*>(m_borderComponent.Get())) {
  // The background is a plain image until a layout says otherwise.
  if (IImageElement* background = EnsureBackground(); background != nullptr && m_workSet) {
    // m_workSet is a scratch set shared by several methods, so it is cleared after use; a key left
    // behind would leak into the next element that loads from it.
    m_workSet->SetInt(kListImageKindKey, 1);
    background->LoadFromPropertySet(m_workSet.Get());
    m_workSet->Clear();
  }
  // Either highlight may come back null, which is why every later use tests the pointer. Both
  // start with the same default look, hidden until a row needs them.
  m_pSelectHighlight = CreateBackgroundElement(&m_pSelectHighlightComponent);
  m_pHoverHighlight = CreateBackgroundElement(&m_pHoverHighlightComponent);
  for (IImageElement* highlight : {m_pSelectHighlight, m_pHoverHighlight}) {
    if (highlight == nullptr) continue;
    LoadImageDescription(highlight, kListBoxDefaultHighlight);
    highlight->SetVisible(0);
  }
}

CTListBoxCore::~CTListBoxCore() {
  ReleaseThroughFactory(m_pSelectHighlightComponent);
  ReleaseThroughFactory(m_pHoverHighlightComponent);
}

// Row labels and spare labels both call back into m_rowHook, a member of this object. The hooks
// must come off here, while the ids are still known, or a label that outlives the list would call
// into freed memory.
void CTListBoxCore::Uninit() {
  if (UILib() != nullptr) {
    for (const ListBoxItem& item : m_items)
      if (item.labelId != 0) UILib()->RemoveHook(item.labelId, &m_rowHook);
    for (const int id : m_spareLabels) UILib()->RemoveHook(id, &m_rowHook);
  }
  // The labels and the scroll bar are children: they go with the control tree. The rows and
  // the spare labels stay whole until the object goes: a loop of the list that showed a row's
  // label whose event ended the page still walks them, and stops.
  m_nScrollBarId = 0;
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Adding and inserting
// ---------------------------------------------------------------------------------------

int CTListBoxCore::AddStringWithOffset(const wchar_t* text, COLORREF textColor, int textOffset) {
  // Adding is inserting at GetCount(). The shorter forms fill in what the caller left out
  // (m_textColor, m_nTextOffset, no icon) and pass it on until InsertItem does the work.
  return InsertStringWithOffset(text, GetCount(), textColor, textOffset);
}

int CTListBoxCore::AddItem(const wchar_t* text, const wchar_t* icon, COLORREF textColor, int textOffset) {
  return InsertItem(text, icon, GetCount(), textColor, textOffset);
}

int CTListBoxCore::AddStringWithColor(const wchar_t* text, COLORREF textColor) {
  return InsertStringWithColor(text, GetCount(), textColor);
}

int CTListBoxCore::AddString(const wchar_t* text) { return InsertStringWithColor(text, GetCount(), m_textColor); }

int CTListBoxCore::InsertStringWithOffset(const wchar_t* text, int index, COLORREF textColor, int textOffset) {
  return InsertItem(text, nullptr, index, textColor, textOffset);
}

int CTListBoxCore::InsertStringWithColor(const wchar_t* text, int index, COLORREF textColor) {
  return InsertStringWithOffset(text, index, textColor, m_nTextOffset);
}

int CTListBoxCore::InsertString(const wchar_t* text, int index) {
  return InsertStringWithColor(text, index, m_textColor);
}

// Every form of adding and inserting ends here. It returns 1 when the row is in, and 0 with the
// rows as they were when an argument is bad, the library or the scratch set is absent, or a needed
// label cannot be made.
BOOL CTListBoxCore::InsertItem(const wchar_t* text, const wchar_t* icon, int index, COLORREF textColor,
                               int textOffset) {
  // An index equal to the count is valid and appends; anything beyond it would leave a gap.
  if (text == nullptr || index < 0 || index > GetCount()) return 0;
  if (UILib() == nullptr || !m_workSet) return 0;
  ListBoxItem item;
  item.height = m_nItemHeight;
  item.textColor = textColor;
  item.shownColor = textColor;
  item.textOffsetX = ClampToLayout(textOffset);
  item.hasIcon = icon != nullptr;
  if (icon != nullptr) item.icon = icon;
  item.text = text;
  // A row that comes into view needs its label at once: without one it is not added.
  const std::size_t at = static_cast<std::size_t>(index);
  // The row goes into the vector before its label is made, because GiveRowLabel finds the row by
  // index. If that fails, the erase below undoes the insertion and the row tops are updated again.
  m_items.insert(m_items.begin() + index, std::move(item));
  UpdateRowTops(index);
  if (IsRowInView(index, m_nItemHeight) && !GiveRowLabel(index)) {
    m_items.erase(m_items.begin() + index);
    UpdateRowTops(index);
    return 0;
  }
  // The labelled rows after the new one moved down by one.
  if (index < m_nViewFirst) ++m_nViewFirst;
  // With rows 3 to 7 labelled (first 3, last 8), inserting at 5 gives 3 and 9, so the new row lies
  // inside the range. Inserting at 8 moves neither bound here, but if the new row got a label the
  // next line extends last to 9. Inserting at 2 shifts the range to 4 and 9, and a label on the
  // new row then pulls first back to 2.
  if (index < m_nViewLast) ++m_nViewLast;
  if (m_items[at].labelId != 0 && index >= m_nViewLast) m_nViewLast = index + 1;
  if (m_items[at].labelId != 0 && index < m_nViewFirst) m_nViewFirst = index;

  PlaceLabels();
  UpdateScrollBar();
  AutoWidth();
  // The selected row moved down with the rows after the new one.
  if (m_nCurSel != -1 && m_nCurSel >= index) ++m_nCurSel;
  ShowSelection(m_nCurSel);
  return 1;
}

// ---------------------------------------------------------------------------------------
// Deleting
// ---------------------------------------------------------------------------------------

BOOL CTListBoxCore::DeleteItem(int index) {
  if (!IsValid(index)) return 0;
  // A copy, because the label id and the pinned mark are still needed after the erase has
  // destroyed the row in the vector.
  const ListBoxItem item = m_items[static_cast<std::size_t>(index)];
  m_items.erase(m_items.begin() + index);
  UpdateRowTops(index);
  // With first 3 and last 8, deleting row 2 gives 2 and 7, deleting row 5 gives 3 and 7, and
  // deleting row 8 or a later one changes neither bound.
  if (index < m_nViewFirst) --m_nViewFirst;
  if (index < m_nViewLast) --m_nViewLast;
  if (item.pinned) --m_nPinned;
  DestroyLabel(item.labelId);
  PlaceLabels();
  // Deleting the selected row leaves nothing selected; no neighbour takes its place. A selection
  // further down follows its row: with row 6 selected, deleting row 4 makes it 5.
  if (m_nCurSel == index)
    m_nCurSel = -1;
  else if (m_nCurSel > index)
    --m_nCurSel;
  ShowSelection(m_nCurSel);
  AutoWidth();
  UpdateScrollBar();
  return 1;
}

void CTListBoxCore::DeleteAllItems() {
  // The labels go first, while the rows still hold the ids by which they are found.
  DestroyAllLabels();
  m_items.clear();
  UpdateRowTops(0);
  ShowSelection(-1);
  CheckScrollBarAlive();
  UpdateScrollBar();
  AutoWidth();
  if (m_bHoverSelect == 0) ShowHover(-1);
  InvalidateElements();
  m_nCurSel = -1;
}

// Forgets the id of a bar that was destroyed elsewhere, so that later steps treat the list as
// having no bar.
void CTListBoxCore::CheckScrollBarAlive() {
  if (m_nScrollBarId == 0) return;
  if (UILib() == nullptr || UILib()->GetControl(m_nScrollBarId) == nullptr) m_nScrollBarId = 0;
}

IControl* CTListBoxCore::GetScrollBar() const { return m_nScrollBarId != 0 ? ChildControl(m_nScrollBarId) : nullptr; }

// ---------------------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------------------

BOOL CTListBoxCore::SelectString(const wchar_t* text) {
  if (text == nullptr) return 0;
  // The comparison is exact and case-sensitive, and the first match wins, so a later row with the
  // same text cannot be selected this way. Without a match the selection stays as it is.
  for (int i = 0; i < GetCount(); ++i) {
    const wchar_t* own = RowText(i);
    if (own != nullptr && std::wcscmp(own, text) == 0) return SetCurSel(i);
  }
  return 0;
}

BOOL CTListBoxCore::GetItemText(int index, wchar_t* buffer, int count) {
  if (buffer == nullptr) return 0;
  const wchar_t* text = RowText(index);
  if (text == nullptr) return 0;
  const std::size_t length = std::wcslen(text);
  // The count includes the terminator: a text of 5 characters needs a count of at least 6. A
  // buffer that is too small is left untouched, never filled with a shortened text.
  if (count <= 0 || length >= static_cast<std::size_t>(count)) return 0;
  std::wmemcpy(buffer, text, length + 1);
  return 1;
}

BOOL CTListBoxCore::SetItemData(int index, int data) {
  if (!IsValid(index)) return 0;
  m_items[static_cast<std::size_t>(index)].data = data;
  return 1;
}

BOOL CTListBoxCore::GetItemData(int index, int* out) {
  if (!IsValid(index) || out == nullptr) return 0;
  *out = m_items[static_cast<std::size_t>(index)].data;
  return 1;
}

void CTListBoxCore::EnableItem(int index, BOOL enable) {
  if (!IsValid(index)) return;
  ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  IControl* label = RowControl(index);
  // A row whose label was destroyed has no state to change.
  if (item.labelId != 0 && label == nullptr) return;
  // The row's own state: a disabled list box leaves its rows' flags as they are.
  BOOL disabled = item.disabled ? 1 : 0;
  if (label != nullptr)
    disabled = NodeTree() != nullptr ? (NodeTree()->GetNodeOwnDisabled(item.labelId) != 0 ? 1 : 0) : label->IsDisabled();
  // Nothing happens when the row is already in the requested state, so the label's handlers do not
  // run for a call that changes nothing.
  if ((disabled == 0) == (enable != 0)) return;
  item.disabled = enable == 0;
  // The flag and the colour are settled before the label is enabled or disabled. Its handlers may
  // change m_items, and the item reference could then dangle, so it must not be used after that
  // call.
  const COLORREF color = enable != 0 ? item.textColor : m_disabledTextColor;
  if (label != nullptr) label->Enable(enable != 0 ? 1 : 0);
  // The label's enable handlers may end the list with its page (or change its rows).
  if (Ended()) return;
  SetRowColor(index, color);
}

std::pair<std::int32_t, std::int32_t> CTListBoxCore::GetItemOffset(int index) {
  if (!IsValid(index)) return {-1, -1};
  const ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  return {item.textOffsetX, item.textOffsetY};
}

void CTListBoxCore::SetRowColor(int index, COLORREF color) {
  if (!IsValid(index) || !m_workSet) return;
  ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  IControl* label = RowControl(index);
  if (item.labelId != 0 && label == nullptr) return;
  // The colour is recorded even for a row without a label, which has nothing to paint yet; the
  // label is told only when there is one.
  item.shownColor = color;
  if (label == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetDWord(kPropTextColor, color);
  label->SetProperty(set.Get());
}

// ---------------------------------------------------------------------------------------
// Scrolling and width
// ---------------------------------------------------------------------------------------

void CTListBoxCore::ClampOffset() {
  if (m_nOffsetY > 0) m_nOffsetY = 0;
  const int bottom = Client().bottom;
  // The reach is the client bottom cut down to whole rows. With a bottom of 105 and rows of 20 it
  // is 100, so ten rows (200) can scroll to -100 at most, and an offset of -130 is brought back to
  // -100. For a list shorter than the reach this yields a positive offset, which the last step
  // sets to 0 once no scrolling is needed.
  const int reach = bottom - bottom % m_nItemHeight;
  const std::int64_t total = RowsHeight();
  if (total + m_nOffsetY < reach) m_nOffsetY = ClampToInt(reach - total);
  if (m_bScrollNeeded == 0) m_nOffsetY = 0;
}

// The product is formed in 64 bits: 100,000,000 rows of 30 make 3,000,000,000, which no longer
// fits an int. Callers clamp the result before they use it as one.
std::int64_t CTListBoxCore::RowsHeight() const { return std::int64_t{GetCountConst()} * m_nItemHeight; }

void CTListBoxCore::UpdateScrollBar() {
  // The bar's range is an int: a list taller than that scrolls through the part it reaches.
  const int total = ClampToInt(RowsHeight());
  const RECT client = Client();
  const BOOL needed = client.bottom - client.top < total ? 1 : 0;
  // Rows that fit now and fitted before need no work. When the need has just ended, the method
  // goes on, so that the offset is reset and the bar hidden.
  if (needed == 0 && m_bScrollNeeded == 0) return;
  const BOOL changed = needed != m_bScrollNeeded ? 1 : 0;
  // The flag must be stored before ClampOffset, which reads it to reset the offset of a list that
  // no longer scrolls.
  m_bScrollNeeded = needed;
  ClampOffset();
  IControl* barControl = GetScrollBar();
  IScrollBar* bar = dynamic_cast<IScrollBar*>(barControl);
  if (bar == nullptr) return;
  const int width = client.right - client.left;
  if (needed != 0) {
    barControl->Show(1);
    // The bar's show handlers may end the list (its page): the bar is then no longer its own.
    if (Ended()) return;
    const RECT place{client.right - m_nScrollBarWidth, client.top, client.right, client.bottom};
    barControl->SetRect(&place);
    if (Ended()) return;
    // The bar counts its position upwards from 0 while the offset runs downwards, so an offset of
    // -60 is sent as position 60.
    bar->SetScrollRange(total, client.bottom - client.top, m_nItemHeight, -m_nOffsetY, 1);
    // The range's position event may have reached a handler that destroyed the bar.
    if (IControl* shown = GetScrollBar()) shown->Invalidate(0);
    SizeHighlights(width - m_nScrollBarWidth);
    // The rows placed before the bar appeared give it room.
    if (changed != 0) PlaceLabels();
  } else {
    // ClampOffset has just set the offset to 0, and Refresh places the rows there. The bar is then
    // looked up again, not taken from the earlier pointer, in case it has gone meanwhile.
    Refresh();
    if (IControl* hidden = GetScrollBar()) hidden->Show(0);
    SizeHighlights(width);
  }
}

void CTListBoxCore::SizeHighlights(int width) {
  // A bar wider than the client area would make the width negative: 10 less 16 becomes 0, not -6.
  width = std::max(width, 0);
  if (m_pSelectHighlight != nullptr) m_pSelectHighlight->SetSize(width, m_nItemHeight);
  if (m_pHoverHighlight != nullptr) m_pHoverHighlight->SetSize(width, m_nItemHeight);
}

void CTListBoxCore::Refresh() {
  if (ElementHost() == nullptr) return;
  ElementHostUpdate update(ElementHost());
  ShowSelection(m_nCurSel);
  // The separate hover highlight is used only while hovering does not select; with m_bHoverSelect
  // set, drawing leaves it out too.
  if (m_bHoverSelect == 0 && m_pHoverHighlight != nullptr) {
    m_pHoverHighlight->SetVisible(0);
    InvalidateElement(m_pHoverHighlight);
  }
  PlaceLabels();
}

// Scrolls by the least that brings the row in. With a client area from 0 to 100 and offset 0, a
// row at 140 to 160 gives 0 + 100 - 160 = -60 and ends at the lower edge. From there a row at -40
// to -20 gives -60 + 0 + 40 = -20 and lands at the top. The return is 1 only when it scrolled; an
// invalid index and a row already in full view both give 0.
int CTListBoxCore::EnsureVisible(int index) {
  if (m_items.empty() || index >= GetCount() || index < 0) return 0;
  const RECT row = GetRowRect(index);
  const RECT client = Client();
  if (row.top >= client.top && row.bottom <= client.bottom) return 0;
  if (row.top >= client.top)
    m_nOffsetY = ClampToInt(std::int64_t{m_nOffsetY} + client.bottom - row.bottom);
  else
    m_nOffsetY = ClampToInt(std::int64_t{m_nOffsetY} + client.top - row.top);
  PlaceLabels();
  UpdateScrollBar();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTListBoxCore::ReadHighlight(IPropertySet* set, std::uint32_t key, IImageElement* highlight) {
  std::wstring text;
  // An absent or overlong text ends here, so the highlight keeps its present look.
  if (!ReadTextShorterThan(set, key, kListBoxTextChars, &text)) return;
  const BOOL shown = highlight != nullptr ? highlight->IsShown() : 0;
  LoadImageDescription(highlight, text.c_str());
  if (highlight != nullptr) {
    // A new look keeps the highlight's place, size and visibility.
    highlight->SetSize(Client().right - Client().left - (m_bScrollNeeded != 0 ? m_nScrollBarWidth : 0), m_nItemHeight);
    highlight->SetVisible(shown);
    InvalidateElement(highlight);
  }
}

void CTListBoxCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  ElementHostUpdate update(ElementHost());
  // Before creation there is no control id, and the values are only stored; geometry changes are
  // applied at once only to a control that exists.
  const bool created = GetControlID() != 0;
  // 1. The image description keys belong to the background, not to the highlights.
  set->RemoveInt(kListImageKindKey);
  set->RemoveDWord(kListImageColorKey);
  // 2. Item height.
  bool geometryChanged = false;
  if (int height = 0; ReadLayoutPlace(set, kPropListItemHeight, &height)) {
    // A height below 1 is refused because ClampOffset takes a remainder by the item height, and 0
    // would divide by zero.
    if (height >= 1 && height != m_nItemHeight) {
      m_nItemHeight = height;
      geometryChanged = true;
    }
  }
  // 3. Border.
  if (m_pBorder != nullptr && m_pBorder->LoadFromPropertySet(set) != 0) InvalidateElement(m_pBorder);
  // 4. to 7. Colours and switches.
  CPropertySetHolder rowSet;
  // rowSet gathers just the values this set supplies, so the labels receive colour and alignment
  // in one call, or no call when neither is given.
  if (set->HasDWord(kPropTextColor) != 0) {
    m_textColor = static_cast<COLORREF>(set->GetDWord(kPropTextColor, 0));
    if (rowSet) rowSet->SetDWord(kPropTextColor, m_textColor);
  }
  if (set->HasDWord(kPropSelectTextColor) != 0)
    m_selectTextColor = static_cast<COLORREF>(set->GetDWord(kPropSelectTextColor, 0));
  if (set->HasInt(kPropChangeSelColor) != 0) m_bChangeSelColor = set->GetInt(kPropChangeSelColor, 1) != 0 ? 1 : 0;
  if (set->HasDWord(kPropHoverTextColor) != 0)
    m_hoverTextColor = static_cast<COLORREF>(set->GetDWord(kPropHoverTextColor, 0));
  if (set->HasInt(kPropTextVertAlign) != 0) {
    m_nTextVertAlign = set->GetInt(kPropTextVertAlign, 0);
    if (rowSet) rowSet->SetInt(kPropLabelContentVAlign, m_nTextVertAlign);
  }
  if (rowSet && (rowSet->HasDWord(kPropTextColor) != 0 || rowSet->HasInt(kPropLabelContentVAlign) != 0)) {
    SetPropertyOfLabels(rowSet.Get());
    // Rows out of view show the colour when they come into view.
    if (rowSet->HasDWord(kPropTextColor) != 0)
      for (ListBoxItem& item : m_items) item.shownColor = m_textColor;
  }
  if (set->HasInt(kPropListHoverSelect) != 0) m_bHoverSelect = set->GetInt(kPropListHoverSelect, 0) != 0 ? 1 : 0;
  if (set->HasInt(kPropEnableKey) != 0) m_bEnableKey = set->GetInt(kPropEnableKey, 0) != 0 ? 1 : 0;
  // 8. Highlight looks.
  ReadHighlight(set, kPropListSelectBackground, m_pSelectHighlight);
  ReadHighlight(set, kPropListHoverBackground, m_pHoverHighlight);
  // 9. Automatic width.
  if (set->HasInt(kPropListBoxAutoWidth) != 0) m_bAutoWidth = set->GetInt(kPropListBoxAutoWidth, 0) != 0 ? 1 : 0;
  bool boundsChanged = false;
  if (ReadLayoutSize(set, kPropListBoxMinWidth, &m_nMinWidth)) boundsChanged = true;
  if (ReadLayoutSize(set, kPropListBoxMaxWidth, &m_nMaxWidth)) boundsChanged = true;
  // 10. Margins: the fields a text does not supply keep their values.
  if (std::wstring margins; ReadTextShorterThan(set, kPropListBoxMargin, kListBoxTextChars, &margins)) {
    ScanLayoutMargins(margins, &m_margins);
    geometryChanged = true;
  }
  // 11. Text offset of every row.
  if (ReadLayoutPlace(set, kPropListBoxTextOffset, &m_nTextOffset)) {
    // This also overwrites offsets that single rows were given at insertion. Rows inserted later
    // without an offset of their own take the new m_nTextOffset.
    for (ListBoxItem& item : m_items) {
      item.textOffsetX = m_nTextOffset;
      item.textOffsetY = 0;
    }
    PlaceLabels();
  }
  if (geometryChanged && created) {
    RECT rect{};
    GetRect(&rect, 0);
    // The highlights first get the width without a bar; UpdateScrollBar afterwards takes the bar's
    // width off if the rows do not fit.
    SizeHighlights(rect.right - rect.left - m_margins.left - m_margins.right);
    Refresh();
    UpdateScrollBar();
  }
  // 12. The bounds take effect at once.
  if (boundsChanged) AutoWidth();
  // 13. Content, read at creation.
  ReadTextShorterThan(set, kPropListContent, kListBoxTextChars, &m_content);
  // 14. The scroll bar's own properties.
  ApplyScrollBarProperties(set);
}

void CTListBoxCore::ApplyScrollBarProperties(IPropertySet* set) {
  // m_scrollBarSet holds the bar's properties until there is a bar to take them. CreateScrollBar
  // uses what was collected before creation; a bar that already exists gets the values at the end
  // of this method.
  IPropertySet* bar = m_scrollBarSet.Get();
  if (bar == nullptr) return;
  bool collected = false;
  for (std::uint32_t key : {kPropScrollBarImagePath, kPropScrollBarImagePostfixName}) {
    if (set->HasString(key) == 0) continue;
    set->CopyStringTo(bar, key);
    collected = true;
  }
  if (std::wstring config; ReadTextShorterThan(set, kPropListBoxVScrollImageConfig, kListBoxConfigChars, &config)) {
    // The text arrives under the list box's own key and is stored under the key that the scroll
    // bar reads.
    bar->SetString(kPropScrollBarImageConfig, config.c_str());
    collected = true;
  }
  // These two sizes are kept in members instead of the collected set: UpdateScrollBar places the
  // bar by the width, and CreateScrollBar passes the thumb length on.
  ReadLayoutSize(set, kPropListScrollBarWidth, &m_nScrollBarWidth);
  ReadLayoutSize(set, kPropMinThumbLength, &m_nMinThumbLength);
  if (set->HasInt(kPropThumbStretch) != 0) {
    set->CopyIntTo(bar, kPropThumbStretch);
    collected = true;
  }
  IControl* barControl = GetScrollBar();
  // The set is cleared once handed over, so that the next call passes on only newly supplied
  // values.
  if (barControl != nullptr && collected) {
    barControl->SetProperty(bar);
    bar->Clear();
  }
}

// ---------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------

void CTListBoxCore::CreateScrollBar() {
  // A call while the bar exists does nothing, so the list never gets a second one.
  if (UILib() == nullptr || GetScrollBar() != nullptr || !m_workSet || !m_scrollBarSet) return;
  IPropertySet* set = m_workSet.Get();
  IPropertySet* collected = m_scrollBarSet.Get();
  set->Clear();
  set->SetDWord(kServiceKeyTypeId, kScrollBarCtrlId);
  set->SetInt(kPropMinThumbLength, m_nMinThumbLength);
  set->SetInt(kPropScrollBarIsHorizon, 0);
  // Shown only once the rows do not fit.
  set->SetInt(kPropVisible, 0);
  for (std::uint32_t key : {kPropScrollBarImagePath, kPropScrollBarImagePostfixName, kPropScrollBarImageConfig})
    collected->CopyStringTo(set, key);
  collected->CopyIntTo(set, kPropThumbStretch);
  collected->Clear();
  wchar_t own[kListBoxNameChars] = {};
  if (ControlManager() != nullptr) ControlManager()->GetControlName(GetControlID(), own, kListBoxNameChars);
  const std::wstring name = std::wstring(own) + kListBoxScrollBarSuffix;
  // The bar is created as a child of the list, named after it with a fixed suffix. The id is
  // stored in m_nScrollBarId only after the control has been found under it.
  const int id = UILib()->CreateControl(set, name.c_str(), GetControlID());
  set->Clear();
  // The bar's OnInit may have ended the page: its id may name a control of the next page.
  if (Ended()) return;
  IControl* bar = id != 0 ? UILib()->GetControl(id) : nullptr;
  if (bar == nullptr) return;
  m_nScrollBarId = id;
  if (ControlManager() != nullptr) ControlManager()->SetNotifyParent(GetControlID(), 1);
  // Rows added before the bar existed may already overflow; this call then shows the bar and gives
  // it its range.
  UpdateScrollBar();
}

void CTListBoxCore::FillFromContent() {
  wchar_t delimiters[kListBoxDelimiterChars] = {};
  IUIConfig* config = UILib() != nullptr ? UILib()->GetUIConfig() : nullptr;
  // Without a configuration, or when it reports a failure, there are no separators and the whole
  // content becomes one row.
  if (config == nullptr || config->GetDelimiter(delimiters, kListBoxDelimiterChars) != 0) delimiters[0] = L'\0';
  // The content is moved out, so it is used up by one call; later calls find it empty unless a
  // property set supplies it again.
  const std::wstring content = std::move(m_content);
  m_content.clear();
  std::vector<std::wstring> pieces;
  const std::wstring_view separators(delimiters);
  std::size_t at = 0;
  // Each separator character splits on its own and empty pieces are skipped: with ";" as the
  // separator, "a;;b;" gives "a" and "b". After the last piece the search finds only separators
  // and the loop ends.
  while (at < content.size()) {
    const std::size_t start = separators.empty() ? at : content.find_first_not_of(separators, at);
    if (start == std::wstring::npos) break;
    const std::size_t end = separators.empty() ? std::wstring::npos : content.find_first_of(separators, start);
    pieces.push_back(content.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    at = end == std::wstring::npos ? content.size() : end;
  }
  DeleteAllItems();
  for (const std::wstring& piece : pieces) AddString(piece.c_str());
}

// ---------------------------------------------------------------------------------------
// Framework hooks and drawing
// ---------------------------------------------------------------------------------------

void CTListBoxCore::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  if (newRect == nullptr) return;
  const int width = newRect->right - newRect->left;
  const int height = newRect->bottom - newRect->top;
  if (m_workSet && m_pBorder != nullptr) {
    // Cleared before and after, so that the border sees only the new width and height and no later
    // user of the set finds them.
    m_workSet->Clear();
    m_workSet->SetInt(kPropWidth, width);
    m_workSet->SetInt(kPropHeight, height);
    m_pBorder->LoadFromPropertySet(m_workSet.Get());
    m_workSet->Clear();
  }
  // The full width must be set before UpdateScrollBar, which returns early when the rows fit and
  // would leave the old width in place.
  SizeHighlights(width - m_margins.left - m_margins.right);
  UpdateScrollBar();
  // Another height shows other rows.
  PlaceLabels();
}

void CTListBoxCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  // Each element is inserted only if the core does not hold it yet, so repeated calls add no
  // duplicates.
  if (m_pSelectHighlight != nullptr && !CoreHoldsElement(this, m_pSelectHighlight))
    InsertElement(m_pSelectHighlight, rect, &ClipRect(), m_margins.left, GetRowTop(m_nCurSel), 0);
  if (m_bHoverSelect == 0 && m_pHoverHighlight != nullptr && !CoreHoldsElement(this, m_pHoverHighlight))
    InsertElement(m_pHoverHighlight, rect, &ClipRect(), m_margins.left, GetRowTop(m_nHover), 0);
  if (m_pBorder != nullptr && !CoreHoldsElement(this, m_pBorder)) InsertElement(m_pBorder, rect, &ClipRect(), 0, 0, 1);
}

RECT* CTListBoxCore::UpdateClipRect() {
  RECT* clip = StandardControlCore::UpdateClipRect();
  RECT whole{};
  // The qualified call bypasses overrides in derived classes: background and border take the
  // base's rectangle, while the rows are laid out in Client().
  ControlCoreBase::GetClientRect(&whole);
  ElementHostUpdate update(ElementHost());
  if (IImageElement* background = BackgroundImage()) background->SetRect(&whole);
  if (m_pBorder != nullptr) m_pBorder->SetRect(&whole);
  return clip;
}

void CTListBoxCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  // The highlights are elements of this class, so they are given the mode here, next to what the
  // base call covers.
  if (m_pSelectHighlight != nullptr) m_pSelectHighlight->Set3DMode(Mode3D());
  if (m_pHoverHighlight != nullptr) m_pHoverHighlight->Set3DMode(Mode3D());
}

void CTListBoxCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // The base draws first, so the highlights painted afterwards lie over it.
  StandardControlCore::Draw(target, x, y);
  // The row's top is added to the drawing origin: with y at 50 and a row top of 40, the highlight
  // is drawn at 90.
  if (m_pSelectHighlight != nullptr) m_pSelectHighlight->DrawDirty(target, x, y + GetRowTop(m_nCurSel));
  if (m_bHoverSelect == 0 && m_pHoverHighlight != nullptr) m_pHoverHighlight->DrawDirty(target, x, y + GetRowTop(m_nHover));
}

}  // namespace Orvic
