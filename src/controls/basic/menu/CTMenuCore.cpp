/*
 * Keeps two lists of plain item pointers, the items the menu made and owns and those of them shown
 * as rows, and sizes the menu to the shown rows. CreateItem copies the current style into a new
 * item, which becomes a row only through AppendItem or InsertItem. LayoutItems stacks the rows and
 * asks the owner for a fitting rectangle; the new rectangle comes back through OnRectChanging, and
 * the cycle ends once the size matches. OnSetProperty feeds the style setters and the item text,
 * from which ParseItemSet rebuilds the rows.
 */
#include "controls/basic/menu/CTMenuCore.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "controls/basic/menu/MenuItem.h"
#include "controls/basic/menu/MenuKeys.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/RelativePlacement.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/SharedServices.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// A rectangle of the menu's style, each edge held to the layout limit.
RECT LayoutRect(const RECT& rect) {
  return RECT{ClampToLayout(rect.left), ClampToLayout(rect.top), ClampToLayout(rect.right), ClampToLayout(rect.bottom)};
}

// The order normal, hover, disabled must match StyleSets, because ReadStyleSets uses one index for
// both the key and the set.
constexpr std::uint32_t kMenuSubMenuBackgroundKeys[3] = {kPropItemHasSubBgNormal, kPropItemHasSubBgHover,
                                                         kPropItemHasSubBgDisable};
constexpr std::uint32_t kMenuTextBackgroundKeys[3] = {kPropItemBgNormal, kPropItemBgHover, kPropItemBgDisable};

bool SameMenuRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

CTMenuCore::CTMenuCore()
    : m_itemHeight(kMenuDefaultItemHeight),
      m_separatorHeight(kMenuDefaultSeparatorHeight),
      m_overlapWidth(kMenuDefaultOverlapWidth) {}

// After Uninit the lists are already empty and this does nothing; without it, the items are freed
// here.
CTMenuCore::~CTMenuCore() { DestroyAllItems(); }

// The timers stop before the items are deleted, so none can fire while the lists are being
// emptied. Deleting the items takes them out of the radio groups but leaves the null marks, which
// the clear removes.
void CTMenuCore::Uninit() {
  m_timer.KillAllTimers();
  DestroyAllItems();
  m_radioGroups.clear();
  Destroy();
}

IComponent* CreateMenuCore() { return CreateWrappedCore<CTMenuCore>(); }

// ---------------------------------------------------------------------------------------
// The item list
// ---------------------------------------------------------------------------------------

IMenuItem* CTMenuCore::CreateItem(int kind) {
  auto* item = new MenuItem(kind);
  if (item == nullptr) return nullptr;
  // Any kind other than text gets the separator height.
  item->SetMinHeight(kind == kMenuItemText ? m_itemHeight : m_separatorHeight);
  if (kind == kMenuItemSeparator) {
    item->SetEnabled(0);
    item->LoadBackground(m_separatorBackground.Get());
  } else {
    // A text item starts with all three states' backgrounds and caption styles, so it needs no
    // further loading when its state changes.
    for (const CPropertySetHolder& set : m_itemBackgrounds) item->LoadBackground(set.Get());
    for (const CPropertySetHolder& set : m_textStyles) item->LoadTextStyle(set.Get());
  }
  item->SetIconRect(m_iconRect);
  item->SetTextRect(m_textRect);
  item->SetAlignment(m_textAlignment);
  // The rectangle spans the menu between its side margins: a menu 200 wide with margins of 5 gives
  // left 5 and right 195.
  item->SetItemRect(RECT{m_menuMargin.left, 0, MenuWidth() - m_menuMargin.right, item->Height()});
  item->SetPopupDirection(m_popupDirection);
  // From here the menu owns the item, shown or not; DestroyItem or DestroyAllItems frees it.
  m_owned.push_back(item);
  return item;
}

// Frees one item, shown or not, and ignores a pointer this menu did not make. The remaining rows
// are not moved; DeleteItemAt does that afterwards.
void CTMenuCore::DestroyItem(IMenuItem* item) {
  MenuItem* owned = FindOwned(item);
  if (owned == nullptr) return;
  // The hot item may be the one about to be deleted, so the hover ends first and m_hotItem is not
  // left pointing at freed memory.
  DropHover();
  // A radio group keeps plain pointers: the item leaves every group before it goes.
  ForgetInRadioGroups(item);
  owned->Detach();
  m_owned.erase(std::find(m_owned.begin(), m_owned.end(), owned));
  const auto shown = std::find(m_shown.begin(), m_shown.end(), owned);
  if (shown != m_shown.end()) m_shown.erase(shown);
  delete owned;
}

BOOL CTMenuCore::AppendItem(IMenuItem* item) {
  if (item == nullptr) return 0;
  // Only an item of this menu that is not shown yet can become a row: showing one twice, or
  // another menu's, would place its elements in two lists.
  MenuItem* owned = FindOwned(item);
  if (owned == nullptr || owned->Owner() != nullptr) return 0;
  ShowItem(m_shown.size(), owned);
  return 1;
}

// A position equal to the row count is valid and adds at the end: with 3 rows, 0 to 3 are
// accepted. A null item or a larger position is logged as a failure; an item that is not this
// menu's, or is already shown, returns 0 without a log entry.
BOOL CTMenuCore::InsertItem(unsigned position, IMenuItem* item) {
  if (item == nullptr || position > m_shown.size()) {
    LogToSharedLogger(kMenuInsertFailedText, kLogLevelFailure);
    return 0;
  }
  MenuItem* owned = FindOwned(item);
  if (owned == nullptr || owned->Owner() != nullptr) return 0;
  ShowItem(position, owned);
  return 1;
}

IMenuItem* CTMenuCore::GetItem(unsigned index) { return index < m_shown.size() ? m_shown[index] : nullptr; }

// The hover ends even when the index turns out to be out of range.
void CTMenuCore::DeleteItemAt(unsigned index) {
  DropHover();
  if (index >= m_shown.size()) return;
  DestroyItem(m_shown[index]);
  LayoutItems();
}

// Only a shown row is deleted here. An item that was created but not shown stays owned, and
// DestroyItem is the call that frees it.
void CTMenuCore::DeleteItem(IMenuItem* item) {
  DropHover();
  if (item == nullptr) return;
  const int index = ShownIndexOf(item);
  if (index >= 0) DeleteItemAt(static_cast<unsigned>(index));
}

void CTMenuCore::DeleteAllItems() {
  DropHover();
  DestroyAllItems();
  LayoutItems();
}

// The hot pointer is simply cleared, with no return to the normal look, because its item is
// deleted next. Every shown row is also in m_owned, so one pass over that list frees everything
// and m_shown only needs clearing.
void CTMenuCore::DestroyAllItems() {
  m_hotItem = nullptr;
  for (MenuItem* item : m_owned) {
    ForgetInRadioGroups(item);
    item->Detach();
    delete item;
  }
  m_owned.clear();
  m_shown.clear();
}

void CTMenuCore::ShowItem(std::size_t position, MenuItem* item) {
  item->Attach(this);
  m_shown.insert(m_shown.begin() + static_cast<std::ptrdiff_t>(position), item);
  LayoutItems();
}

// Compares addresses and does not call through the given pointer, so an unknown item can be tested
// without touching it.
MenuItem* CTMenuCore::FindOwned(IMenuItem* item) const {
  if (item == nullptr) return nullptr;
  for (MenuItem* owned : m_owned) {
    if (static_cast<IMenuItem*>(owned) == item) return owned;
  }
  return nullptr;
}

int CTMenuCore::ShownIndexOf(IMenuItem* item) const {
  for (std::size_t i = 0; i < m_shown.size(); ++i) {
    if (static_cast<IMenuItem*>(m_shown[i]) == item) return static_cast<int>(i);
  }
  return -1;
}

void CTMenuCore::DropHover() {
  if (m_hotItem == nullptr) return;
  m_hotItem->SetDrawState(kMenuItemStateNormal);
  m_hotItem = nullptr;
}

// ---------------------------------------------------------------------------------------
// Radio groups
// ---------------------------------------------------------------------------------------

void CTMenuCore::AddRadioGroup(IMenuItem** items, int count) {
  // Each group is stored between two null marks, so {A, B} followed by {C} becomes null A B null
  // null C null. Null entries in the input are skipped, since a null inside a group would split
  // it.
  m_radioGroups.push_back(nullptr);
  for (int i = 0; items != nullptr && i < count; ++i) {
    if (items[i] != nullptr) m_radioGroups.push_back(items[i]);
  }
  m_radioGroups.push_back(nullptr);
}

bool CTMenuCore::FindRadioGroup(IMenuItem* item, std::size_t* first, std::size_t* last) const {
  // A null would match a boundary mark instead of a member.
  if (item == nullptr) return false;
  const auto found = std::find(m_radioGroups.begin(), m_radioGroups.end(), item);
  if (found == m_radioGroups.end()) return false;
  // Both searches walk outwards from the found entry to the nearest marks. In null A B C null,
  // finding B at 2 moves begin to 1 and end to 4, so the members are [1, 4).
  std::size_t begin = static_cast<std::size_t>(found - m_radioGroups.begin());
  while (begin > 0 && m_radioGroups[begin - 1] != nullptr) --begin;
  std::size_t end = static_cast<std::size_t>(found - m_radioGroups.begin());
  while (end < m_radioGroups.size() && m_radioGroups[end] != nullptr) ++end;
  *first = begin;
  *last = end;
  return true;
}

BOOL CTMenuCore::RemoveRadioGroup(IMenuItem* item) {
  std::size_t first = 0;
  std::size_t last = 0;
  if (!FindRadioGroup(item, &first, &last)) return 0;
  // The group's leading mark goes with its members; the closing mark stays.
  const std::size_t from = first > 0 ? first - 1 : first;
  // With null A B null null C null, removing A's group erases entries 0 to 2 and leaves null null
  // C null, so C's group keeps its own marks.
  m_radioGroups.erase(m_radioGroups.begin() + static_cast<std::ptrdiff_t>(from),
                      m_radioGroups.begin() + static_cast<std::ptrdiff_t>(last));
  return 1;
}

BOOL CTMenuCore::SetItemChecked(IMenuItem* item, BOOL checked) {
  if (item == nullptr) return 0;
  item->SetChecked(checked);
  std::size_t first = 0;
  std::size_t last = 0;
  // Only the value 1 clears the other members. Unchecking an item leaves its group as it is, so a
  // group may have no checked member.
  if (checked == 1 && FindRadioGroup(item, &first, &last)) {
    for (std::size_t i = first; i < last; ++i) {
      if (m_radioGroups[i] != item) m_radioGroups[i]->SetChecked(0);
    }
  }
  return 1;
}

BOOL CTMenuCore::UncheckRadioGroup(IMenuItem* item) {
  std::size_t first = 0;
  std::size_t last = 0;
  if (!FindRadioGroup(item, &first, &last)) return 0;
  // The given item is unchecked along with the rest of its group.
  for (std::size_t i = first; i < last; ++i) m_radioGroups[i]->SetChecked(0);
  return 1;
}

// Removes every occurrence, so an item listed in several groups leaves them all. The item must not
// be null: a null would match the marks and run all the groups together.
void CTMenuCore::ForgetInRadioGroups(IMenuItem* item) {
  m_radioGroups.erase(std::remove(m_radioGroups.begin(), m_radioGroups.end(), item), m_radioGroups.end());
}

// ---------------------------------------------------------------------------------------
// Layout and drawing
// ---------------------------------------------------------------------------------------

int CTMenuCore::MenuWidth() {
  RECT rect{};
  GetRect(&rect, 0);
  // The subtraction is done in 64 bits because the difference of two int edges can overflow an
  // int.
  return ClampToLayout(static_cast<long long>(rect.right) - rect.left);
}

void CTMenuCore::LayoutItems() {
  // Every number here is held to the layout limit when stored, so a row's own sums stay in
  // range; the running totals over the rows are worked out wide and held there too.
  const int menuWidth = MenuWidth();
  // Rows are stacked by their own heights: a top margin of 2 and three rows of 20 put them at 2,
  // 22 and 42 and leave y at 62, to which the bottom margin is added below.
  int y = m_menuMargin.top;
  for (MenuItem* item : m_shown) {
    item->MoveTo(m_menuMargin.left, y);
    item->SetItemRect(RECT{m_menuMargin.left, 0, menuWidth - m_menuMargin.right, item->Height()});
    y = ClampToLayout(static_cast<long long>(y) + item->Height());
  }
  // The widest row decides, but never below the minimum width. With a minimum of 100, content of
  // 120, side margins of 5 and an icon left edge of 4, the result is max(100, 130) + 4 = 134.
  long long wide = m_minWidth;
  for (MenuItem* item : m_shown)
    wide = std::max<long long>(wide, static_cast<long long>(item->ContentWidth()) + m_menuMargin.left + m_menuMargin.right);
  const int width = ClampToLayout(wide + m_iconRect.left);
  const int id = GetControlID();
  // The rows are placed in any case, but the menu is resized only once it has an id, an owner and
  // a manager that knows it.
  if (id == 0 || ControlManager() == nullptr || ControlManager()->GetControl(id) == nullptr || Owner() == nullptr)
    return;
  RECT current{};
  GetRect(&current, 0);
  // Asked for as the control will hold it: a size past the layout limit is kept at the limit,
  // and asking again for more would lay the rows out again without end.
  const RECT sized = HeldRect(RECT{current.left, current.top, SaturatedAdd(current.left, std::max(width, 0)),
                                   ClampToInt(static_cast<long long>(current.top) +
                                              std::max(0LL, static_cast<long long>(y) + m_menuMargin.bottom))});
  // Setting the rectangle leads back here through OnRectChanging, so an unchanged size must not be
  // set again.
  if (!SameMenuRect(sized, current)) Owner()->SetRect(&sized);
}

void CTMenuCore::OnRectChanging(const RECT*) { LayoutItems(); }

void CTMenuCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  // The background is drawn first so that the rows lie on top of it.
  StandardControlCore::Draw(target, x, y);
  for (MenuItem* item : m_shown) item->DrawInto(target, x, y);
}

// ---------------------------------------------------------------------------------------
// Style values
// ---------------------------------------------------------------------------------------

void CTMenuCore::SetItemHeight(int height) {
  m_itemHeight = height = ClampToLayout(height);
  // Heights reach every owned item of the kind, including those not shown yet, and the layout then
  // follows because every later row may move.
  for (MenuItem* item : m_owned) {
    if (item->GetKind() == kMenuItemText) item->SetMinHeight(height);
  }
  LayoutItems();
}

void CTMenuCore::SetSeparatorHeight(int height) {
  m_separatorHeight = height = ClampToLayout(height);
  for (MenuItem* item : m_owned) {
    if (item->GetKind() == kMenuItemSeparator) item->SetMinHeight(height);
  }
  LayoutItems();
}

void CTMenuCore::SetIconRect(const RECT& rect) {
  m_iconRect = LayoutRect(rect);
  for (MenuItem* item : m_shown) item->SetIconRect(m_iconRect);
}

void CTMenuCore::SetTextRect(const RECT& rect) {
  m_textRect = LayoutRect(rect);
  for (MenuItem* item : m_shown) item->SetTextRect(m_textRect);
}

// Stacks the shown rows again from the new top margin. Item rectangles and the menu's own size are
// not touched here; LayoutItems works those out.
void CTMenuCore::SetMenuMargin(const RECT& margin) {
  m_menuMargin = LayoutRect(margin);
  int y = m_menuMargin.top;
  for (MenuItem* item : m_shown) {
    item->MoveTo(m_menuMargin.left, y);
    y = ClampToLayout(static_cast<long long>(y) + item->Height());
  }
}

void CTMenuCore::SetTextAlignment(int alignment) {
  if (alignment == m_textAlignment) return;
  m_textAlignment = alignment;
  for (MenuItem* item : m_shown) item->SetAlignment(alignment);
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

bool CTMenuCore::ReadRectText(IPropertySet* set, std::uint32_t key, RECT* rect) {
  if (set->HasString(key) == 0 || set->GetStringLength(key) > kMenuStyleTextChars) return false;
  // One place more than the limit leaves room for the terminating null, so a text of exactly the
  // limit still fits.
  std::wstring text(static_cast<std::size_t>(kMenuStyleTextChars) + 1, L'\0');
  set->GetString(key, text.data(), kMenuStyleTextChars + 1, 0);
  // The current edges are the starting values, so a short text changes only what it names: 1,2,3,4
  // with the text "10,20" becomes 10,20,3,4.
  int values[4] = {rect->left, rect->top, rect->right, rect->bottom};
  ScanLayoutNumbers(text.c_str(), values, 4);
  *rect = RECT{values[0], values[1], values[2], values[3]};
  return true;
}

void CTMenuCore::ReadStyleSets(IPropertySet* set) {
  for (std::size_t i = 0; i < 3; ++i) {
    // Each state's set takes only its own state's image.
    std::uint32_t textKeys[3] = {};
    // For the hover state the keys are 0, kPropItemBgHover, 0; the other two places stay zero.
    textKeys[i] = kMenuTextBackgroundKeys[i];
    ConvertItemBackgroundTexts(set, textKeys, m_itemBackgrounds[i].Get());
    std::uint32_t subKeys[3] = {};
    subKeys[i] = kMenuSubMenuBackgroundKeys[i];
    ConvertItemBackgroundTexts(set, subKeys, m_subMenuBackgrounds[i].Get());
  }
  const std::uint32_t separatorKeys[3] = {kPropItemSeparatorBg, 0, 0};
  ConvertItemBackgroundTexts(set, separatorKeys, m_separatorBackground.Get());
  // Fonts and colours land in their state's own set under the caption's keys.
  for (std::size_t i = 0; i < 3; ++i) {
    // A state whose set could not be made is skipped, and a font or colour missing from the given
    // set leaves the earlier value in place.
    if (!m_textStyles[i]) continue;
    std::wstring font;
    if (ReadMenuStyleText(set, kMenuItemFontKeys[i].item, &font))
      m_textStyles[i]->SetString(kMenuItemFontKeys[i].caption, font.c_str());
    if (set->HasDWord(kMenuItemColorKeys[i].item) != 0)
      m_textStyles[i]->SetDWord(kMenuItemColorKeys[i].caption, set->GetDWord(kMenuItemColorKeys[i].item, 0));
  }
}

void CTMenuCore::OnSetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  // Lives until the method returns, so it spans all the setters below.
  ElementHostUpdate update(ElementHost());
  ApplyCustomEventProperty(set);
  if (set->HasInt(kPropWidth) != 0) m_minWidth = ClampToLayout(set->GetInt(kPropWidth, 0));
  if (set->HasInt(kPropItemHeight) != 0) {
    const int height = set->GetInt(kPropItemHeight, 0);
    // An unchanged height skips the setter and the full layout it would run.
    if (height != m_itemHeight) SetItemHeight(height);
  }
  if (set->HasInt(kPropItemSeparatorHeight) != 0) {
    const int height = set->GetInt(kPropItemSeparatorHeight, 0);
    if (height != m_separatorHeight) SetSeparatorHeight(height);
  }
  RECT rect = m_iconRect;
  if (ReadRectText(set, kPropIconRect, &rect)) SetIconRect(rect);
  rect = m_textRect;
  if (ReadRectText(set, kPropTextRect, &rect)) SetTextRect(rect);
  rect = m_menuMargin;
  if (ReadRectText(set, kPropMenuMargin, &rect)) SetMenuMargin(rect);
  ReadStyleSets(set);
  if (set->HasByte(kAlignModePropertyId) != 0) SetTextAlignment(set->GetByte(kAlignModePropertyId, 0));
  // Read after the heights, rectangles, style sets and alignment, because ParseItemSet creates
  // items that copy those values.
  if (set->HasString(kPropItemSet) != 0 && set->GetStringLength(kPropItemSet) <= kMenuStyleTextChars) {
    std::wstring text(static_cast<std::size_t>(kMenuStyleTextChars) + 1, L'\0');
    set->GetString(kPropItemSet, text.data(), kMenuStyleTextChars + 1, 0);
    // Assigning from the C string stops at the first null and drops the unused rest of the buffer.
    m_itemSetText.assign(text.c_str());
    // Before creation the text is only kept; the creation message reads it later.
    if (m_created != 0) ParseItemSet();
  }
  if (set->HasInt(kPropSubMenuPopupDirection) != 0) m_popupDirection = set->GetInt(kPropSubMenuPopupDirection, 0);
  if (set->HasInt(kPropSubMenuOverlapWidth) != 0) m_overlapWidth = set->GetInt(kPropSubMenuOverlapWidth, 0);
  if (set->HasInt(kPropEnableKey) != 0) m_keysEnabled = set->GetInt(kPropEnableKey, 0) != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// The "ItemSet" text
// ---------------------------------------------------------------------------------------

void CTMenuCore::ParseItemSet() {
  // An empty text leaves the present rows alone instead of clearing the menu.
  if (m_itemSetText.empty()) return;
  DeleteAllItems();
  // The view points into m_itemSetText, so that string must not change while the loop runs.
  const std::wstring_view text(m_itemSetText);
  const std::wstring_view textPrefix(kItemSetTextPrefix);
  const std::wstring_view separatorPrefix(kItemSetSeparatorPrefix);
  std::size_t start = 0;
  // For "A;B", of length 3, the tokens start at 0 and 2, and start then becomes 4, which ends the
  // loop. A text ending in a semicolon gives one last empty token, which is skipped.
  while (start <= text.size()) {
    std::size_t end = text.find(L';', start);
    if (end == std::wstring_view::npos) end = text.size();
    const std::wstring_view token = text.substr(start, end - start);
    start = end + 1;
    if (token.empty()) continue;
    // A token that begins with neither prefix adds no row.
    if (token.starts_with(textPrefix)) {
      IMenuItem* item = CreateItem(kMenuItemText);
      if (item == nullptr) continue;
      // The token is a view with no null at its end, so the caption is copied into a string before
      // it is passed on.
      const std::wstring caption(token.substr(textPrefix.size()));
      item->SetText(caption.c_str());
      // Appended after its text is set, so the layout that AppendItem runs already has the
      // caption.
      AppendItem(item);
    } else if (token.starts_with(separatorPrefix)) {
      IMenuItem* item = CreateItem(kMenuItemSeparator);
      if (item != nullptr) AppendItem(item);
    }
  }
}

}  // namespace Orvic
