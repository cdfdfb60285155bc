#include <algorithm>
#include <cstdint>
#include <string>

#include "controls/lists/list_box/CTListBoxCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ILabel.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// The row labels' names: one counter for every list box of the module, never reset.
int g_nextRowLabel = 1;

}  // namespace

int CTListBoxCore::PeekRowLabelCounter() { return g_nextRowLabel; }

// ---------------------------------------------------------------------------------------
// Row records
// ---------------------------------------------------------------------------------------

void CTListBoxCore::UpdateRowTops(int from) {
  m_rowTops.resize(m_items.size() + 1);
  m_rowTops[0] = 0;
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < m_items.size(); ++i)
    m_rowTops[i + 1] = m_rowTops[i] + m_items[i].height;
}

IControl* CTListBoxCore::ChildControl(int id) const {
  // An ended list names no label: its ids may already name controls of the next page.
  if (id == 0 || Ended()) return nullptr;
  if (ControlManager() != nullptr) return ControlManager()->GetControl(id);
  return UILib() != nullptr ? UILib()->GetControl(id) : nullptr;
}

IControl* CTListBoxCore::RowControl(int index) const {
  if (!IsValid(index)) return nullptr;
  // The labels are the control tree's: one destroyed with the tree is no longer used.
  return ChildControl(m_items[static_cast<std::size_t>(index)].labelId);
}

const wchar_t* CTListBoxCore::RowText(int index) const {
  if (!IsValid(index)) return nullptr;
  const ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  if (item.labelId == 0) return item.text.c_str();
  // A label a caller holds may have been given another caption: the label tells.
  auto* label = dynamic_cast<ILabel*>(ChildControl(item.labelId));
  return label != nullptr ? label->GetText() : nullptr;
}

bool CTListBoxCore::IsEnabledRow(int index) const {
  if (!IsValid(index)) return false;
  const ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  if (item.labelId == 0) return !item.disabled && const_cast<CTListBoxCore*>(this)->IsDisabled() == 0;
  IControl* label = ChildControl(item.labelId);
  return label != nullptr && label->IsDisabled() == 0;
}

int CTListBoxCore::GetLabelledRowCount() const {
  int count = 0;
  for (const ListBoxItem& item : m_items)
    if (item.labelId != 0) ++count;
  return count;
}

// ---------------------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------------------

int CTListBoxCore::TakeSpareLabel(COLORREF color) {
  while (!m_spareLabels.empty()) {
    const int id = m_spareLabels.back();
    m_spareLabels.pop_back();
    if (ChildControl(id) != nullptr) return id;
  }
  if (UILib() == nullptr || !m_workSet || Ended()) return 0;
  m_workSet->Clear();
  m_workSet->SetDWord(kServiceKeyTypeId, kLabelCtrlId);
  m_workSet->SetDWord(kPropTextColor, color);
  m_workSet->SetInt(kPropLabelContentVAlign, m_nTextVertAlign);
  const std::wstring name = kListBoxRowLabelPrefix + std::to_wstring(g_nextRowLabel++);
  const int labelId = UILib()->CreateControl(m_workSet.Get(), name.c_str(), GetControlID());
  m_workSet->Clear();
  if (labelId == 0 || Ended()) return 0;
  if (dynamic_cast<ILabel*>(UILib()->GetControl(labelId)) == nullptr) {
    UILib()->DestroyControl(labelId);
    return 0;
  }
  HookControl(labelId, &m_rowHook);
  return labelId;
}

void CTListBoxCore::ShowRowOn(IControl* control, const ListBoxItem& item, bool fresh) {
  auto* label = dynamic_cast<ILabel*>(control);
  if (label == nullptr) return;
  label->SetContent(item.hasIcon ? item.icon.c_str() : nullptr, item.text.c_str());
  if (fresh) return;
  // A label that showed another row takes this row's colour and state.
  CPropertySetHolder set;
  if (set) {
    set->SetDWord(kPropTextColor, item.shownColor);
    control->SetProperty(set.Get());
  }
  // The label's handlers may end the list (its page): the row and the label are no longer its own.
  if (Ended()) return;
  const BOOL disabled = NodeTree() != nullptr ? NodeTree()->GetNodeOwnDisabled(item.labelId) : 0;
  if ((disabled != 0) != item.disabled) control->Enable(item.disabled ? 0 : 1);
  if (Ended()) return;
  if (control->IsVisible() == 0) control->Show(1);
}

bool CTListBoxCore::GiveRowLabel(int index) {
  const bool fresh = m_spareLabels.empty();
  const int id = TakeSpareLabel(m_items[static_cast<std::size_t>(index)].shownColor);
  IControl* control = ChildControl(id);
  if (control == nullptr) return false;
  m_items[static_cast<std::size_t>(index)].labelId = id;
  ShowRowOn(control, m_items[static_cast<std::size_t>(index)], fresh);
  // The label's show fires its events, whose handler may have ended the list or changed its rows.
  if (Ended() || !IsValid(index)) return false;
  if (fresh && m_items[static_cast<std::size_t>(index)].disabled) control->Enable(0);
  return true;
}

void CTListBoxCore::TakeBackRowLabel(int index) {
  ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  if (item.labelId == 0 || item.pinned) return;
  // A destroyed label stays the row's: the row has none for good.
  IControl* control = ChildControl(item.labelId);
  if (control == nullptr) return;
  const int labelId = item.labelId;
  control->Show(0);
  // The hide fires the label's events, whose handler may have ended the list or changed its rows.
  if (Ended()) return;
  m_spareLabels.push_back(labelId);
  if (IsValid(index) && m_items[static_cast<std::size_t>(index)].labelId == labelId)
    m_items[static_cast<std::size_t>(index)].labelId = 0;
}

void CTListBoxCore::DestroyLabel(int labelId) {
  if (labelId == 0 || UILib() == nullptr || Ended()) return;
  UILib()->RemoveHook(labelId, &m_rowHook);
  UILib()->DestroyControl(labelId);
}

void CTListBoxCore::DestroyAllLabels() {
  for (const ListBoxItem& item : m_items) DestroyLabel(item.labelId);
  for (const int id : m_spareLabels) DestroyLabel(id);
  m_spareLabels.clear();
  m_nPinned = 0;
  m_nViewFirst = 0;
  m_nViewLast = 0;
}

void CTListBoxCore::SetPropertyOfLabels(IPropertySet* set) {
  // A label's handlers may end the list (its page, and restore the next, whose controls take the
  // same ids): no label id is its own any more then.
  for (int i = 0; i < GetCount(); ++i) {
    if (IControl* label = RowControl(i)) label->SetProperty(set);
    if (Ended()) return;
  }
  for (std::size_t i = 0; i < m_spareLabels.size(); ++i) {
    if (IControl* label = ChildControl(m_spareLabels[i])) label->SetProperty(set);
    if (Ended()) return;
  }
}

IControl* CTListBoxCore::GetItemControl(int index) {
  if (!IsValid(index)) return nullptr;
  ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  if (item.labelId == 0 && !GiveRowLabel(index)) return nullptr;
  if (!item.pinned) {
    item.pinned = true;
    ++m_nPinned;
  }
  IControl* label = RowControl(index);
  const RECT client = Client();
  if (label != nullptr) PlaceRow(index, client.right - ScrollBarThickness());
  return label;
}

// ---------------------------------------------------------------------------------------
// Placing
// ---------------------------------------------------------------------------------------

int CTListBoxCore::GetRowTop(int index) const {
  if (!IsValid(index)) return -1;
  return ClampToInt(std::int64_t{m_margins.top} + m_nOffsetY + m_rowTops[static_cast<std::size_t>(index)]);
}

bool CTListBoxCore::IsRowInView(int index, int height) const {
  RECT own{};
  const_cast<CTListBoxCore*>(this)->GetRect(&own, 0);
  const std::int64_t top = std::int64_t{m_margins.top} + m_nOffsetY + m_rowTops[static_cast<std::size_t>(index)];
  return top + height > 0 && top < own.bottom - own.top;
}

std::pair<int, int> CTListBoxCore::RowsInView() const {
  RECT own{};
  const_cast<CTListBoxCore*>(this)->GetRect(&own, 0);
  const std::int64_t base = std::int64_t{m_margins.top} + m_nOffsetY;
  const std::int64_t height = own.bottom - own.top;
  // The first row whose bottom lies below the control's top, the first whose top lies at or
  // below its bottom. The text offset y of every row is 0.
  const auto begin = m_rowTops.begin();
  const auto end = m_rowTops.end();
  const int first = static_cast<int>(std::upper_bound(begin + 1, end, -base) - (begin + 1));
  const int last = static_cast<int>(std::lower_bound(begin, end - 1, height - base) - begin);
  const int count = GetCountConst();
  const int from = std::min(first, count);
  return {from, std::max(std::min(last, count), from)};
}

void CTListBoxCore::PlaceRow(int index, int right) {
  IControl* label = RowControl(index);
  if (label == nullptr) return;
  const ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  const RECT client = Client();
  const std::int64_t top = std::int64_t{item.textOffsetY} + GetRowTop(index);
  const int left = SaturatedAdd(client.left, item.textOffsetX);
  // A row whose text starts past the bar's edge shows nothing, never a rectangle upside down.
  const RECT rect{left, ClampToInt(top), std::max(right, left), ClampToInt(top + item.height)};
  RECT current{};
  label->GetRect(&current, 0);
  if (plat::EqualRect(&current, &rect) == 0) label->SetRect(&rect);
}

void CTListBoxCore::PlaceLabels() {
  const auto [first, last] = RowsInView();
  const int right = Client().right - ScrollBarThickness();
  BeginUpdate();
  // The rows that left the view hand their labels on; then the rows in view get theirs.
  // Showing and hiding labels fires their events: the loops stop once the list ended, and
  // look each row up again.
  for (int i = m_nViewFirst; i < std::min(m_nViewLast, GetCount()) && !Ended(); ++i)
    if (i < first || i >= last) TakeBackRowLabel(i);
  for (int i = first; i < std::min(last, GetCount()) && !Ended(); ++i) {
    if (m_items[static_cast<std::size_t>(i)].labelId == 0 && !GiveRowLabel(i)) continue;
    PlaceRow(i, right);
  }
  if (Ended()) {
    EndUpdate();
    return;
  }
  m_nViewFirst = first;
  m_nViewLast = last;
  // A label a caller holds follows its row out of view as well.
  if (m_nPinned > 0) {
    for (int i = 0; i < GetCount() && !Ended(); ++i)
      if (m_items[static_cast<std::size_t>(i)].pinned && (i < first || i >= last)) PlaceRow(i, right);
  }
  EndUpdate();
}

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

RECT* CTListBoxCore::GetClientRect(RECT* out) {
  if (ControlCoreBase::GetClientRect(out) == nullptr) return nullptr;
  out->left += m_margins.left;
  out->top += m_margins.top;
  out->right -= m_margins.right;
  out->bottom -= m_margins.bottom;
  // Margins wider than the control leave no room, never a rectangle upside down.
  out->right = std::max(out->right, out->left);
  out->bottom = std::max(out->bottom, out->top);
  return out;
}

RECT CTListBoxCore::Client() {
  RECT client{};
  GetClientRect(&client);
  return client;
}

IScrollBar* CTListBoxCore::ScrollBarInterface() const { return dynamic_cast<IScrollBar*>(GetScrollBar()); }

int CTListBoxCore::ScrollBarThickness() const {
  IScrollBar* bar = ScrollBarInterface();
  return m_bScrollNeeded != 0 && bar != nullptr ? bar->GetThickness() : 0;
}

RECT CTListBoxCore::GetRowRect(int index) {
  if (!IsValid(index)) return RECT{};
  const ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  const RECT client = Client();
  RECT rect{};
  const std::int64_t top = std::int64_t{item.textOffsetY} + GetRowTop(index);
  rect.left = SaturatedAdd(client.left, item.textOffsetX);
  rect.top = ClampToInt(top);
  rect.right = std::max(SaturatedAdd(client.right, -ScrollBarThickness()), rect.left);
  rect.bottom = ClampToInt(top + item.height);
  return rect;
}

int CTListBoxCore::HitTest(POINT point) {
  const RECT client = Client();
  if (plat::PtInRect(&client, point) == 0) return -1;
  int index = -1;
  if (!m_items.empty()) {
    const std::int64_t from = std::int64_t{point.y} - GetRowTop(0);
    index = from >= 0 && from / m_nItemHeight < GetCount() ? static_cast<int>(from / m_nItemHeight) : -1;
    if (index >= GetCount()) index = -1;
  }
  m_trace.Trace(kListBoxHitTestTrace, index, m_nOffsetY);
  return index;
}

// ---------------------------------------------------------------------------------------
// Width
// ---------------------------------------------------------------------------------------

int CTListBoxCore::RowContentWidth(int index) {
  ListBoxItem& item = m_items[static_cast<std::size_t>(index)];
  if (item.labelId != 0) {
    auto* label = dynamic_cast<ILabel*>(ChildControl(item.labelId));
    return label != nullptr ? label->GetContentWidth() : -1;
  }
  if (item.contentWidth >= 0) return item.contentWidth;
  // Measured once on a spare label, which goes back hidden.
  const int id = TakeSpareLabel(item.shownColor);
  IControl* control = ChildControl(id);
  auto* label = dynamic_cast<ILabel*>(control);
  if (label == nullptr) return -1;
  label->SetContent(item.hasIcon ? item.icon.c_str() : nullptr, item.text.c_str());
  const int width = label->GetContentWidth();
  item.contentWidth = width;
  if (control->IsVisible() != 0) control->Show(0);
  // The hide handlers may end the list (its page) or change its rows, the one measured with them.
  if (Ended()) return width;
  m_spareLabels.push_back(id);
  return width;
}

void CTListBoxCore::AutoWidth() {
  if (m_bAutoWidth == 0 || Owner() == nullptr || GetControlID() == 0) return;
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const int width = RowContentWidth(i);
    if (width >= 0) widest = std::max(widest, width + m_items[static_cast<std::size_t>(i)].textOffsetX);
  }
  int needed = ClampToLayout(std::int64_t{widest} + m_margins.left + m_margins.right);
  if (m_bScrollNeeded != 0) needed += m_nScrollBarWidth;
  const int bounded = std::max(m_nMinWidth, needed);
  const int width = bounded >= m_nMaxWidth ? m_nMaxWidth : bounded;
  RECT rect{};
  GetRect(&rect, 0);
  rect.right = SaturatedAdd(rect.left, width);
  Owner()->SetRect(&rect);
  PlaceLabels();
}

}  // namespace Orvic
