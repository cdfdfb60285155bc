/*
 * Builds one menu row out of three drawing elements: background, caption and icon. The row keeps
 * its rectangles in menu coordinates; the geometry setters change them and then call
 * PlaceElements, which passes the positions to the owning menu. Style sets go through a temporary
 * copy, where the item's keys are turned into those the elements read. Attach and Detach bracket
 * the time in which m_owner is set; outside it, placing and redrawing are skipped, so a row can be
 * prepared before it is shown.
 */
#include "controls/basic/menu/MenuItem.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "orvic/IButton.h"
#include "controls/basic/menu/CTMenuCore.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IUIProperty.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// The button's background image names, by state.
constexpr const wchar_t* kMenuBackgroundNames[3] = {L"Background", L"BackgroundHover", L"BackgroundDisable"};
// Parallel to kMenuBackgroundNames: the same index must mean the same state in both arrays.
constexpr std::uint32_t kMenuItemBackgroundKeys[3] = {kPropItemBgNormal, kPropItemBgHover, kPropItemBgDisable};

// Zero-sized and inverted rectangles both count as empty, and so does the zeroed m_iconRect of a
// new item.
bool MenuRectIsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

void OffsetMenuRect(RECT* rect, int dx, int dy) {
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
}

}  // namespace

// On false, out keeps its old value. A text of 1023 characters is read, one of 1024 is refused
// whole and not cut.
bool ReadMenuStyleText(IPropertySet* set, std::uint32_t key, std::wstring* out) {
  if (set->HasString(key) == 0 || set->GetStringLength(key) > kMenuStyleTextChars) return false;
  std::wstring buffer(static_cast<std::size_t>(kMenuStyleTextChars) + 1, L'\0');
  set->GetString(key, buffer.data(), kMenuStyleTextChars + 1, 0);
  // Assigning from c_str() stops at the terminator, so the unused rest of the buffer doesn't end
  // up in the result.
  out->assign(buffer.c_str());
  return true;
}

// A key of 0 marks an unused slot and is passed over.
void ConvertItemBackgroundTexts(IPropertySet* from, const std::uint32_t (&keys)[3], IPropertySet* to) {
  if (from == nullptr || to == nullptr) return;
  // Most sets carry none of the texts: the registry is not looked up for them.
  if (std::none_of(std::begin(keys), std::end(keys),
                   [from](std::uint32_t key) { return key != 0 && from->HasString(key) != 0; }))
    return;
  TOrvicPtr<IUIProperty> registry;
  if (!registry) return;
  // The class selected here is state of the registry that the conversions below depend on;
  // ClearSelection drops it again at the end.
  registry->SelectClass(static_cast<std::int32_t>(kButtonCtrlId));
  for (std::size_t i = 0; i < 3; ++i) {
    std::wstring text;
    if (keys[i] != 0 && ReadMenuStyleText(from, keys[i], &text))
      registry->SetPropertyFromText(kMenuBackgroundNames[i], text.c_str(), to);
  }
  registry->ClearSelection();
}

// A style missing from the source leaves the target's value alone. For colours that takes the
// HasDWord test, since GetDWord would otherwise supply 0 and overwrite it.
void CopyItemTextStyle(IPropertySet* from, IPropertySet* to) {
  if (from == nullptr || to == nullptr) return;
  for (const MenuTextStyleKey& font : kMenuItemFontKeys) {
    std::wstring text;
    if (ReadMenuStyleText(from, font.item, &text)) to->SetString(font.caption, text.c_str());
  }
  for (const MenuTextStyleKey& color : kMenuItemColorKeys) {
    if (from->HasDWord(color.item) != 0) to->SetDWord(color.caption, from->GetDWord(color.item, 0));
  }
}

// ---------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------

MenuItem::MenuItem(int kind) : m_kind(kind) {}

// Takes the elements out of the menu before the members holding them are destroyed. A menu that is
// still set as owner must therefore be alive here.
MenuItem::~MenuItem() { Detach(); }

// ---------------------------------------------------------------------------------------
// IMenuItem
// ---------------------------------------------------------------------------------------

void MenuItem::LoadBackground(IPropertySet* set) {
  if (!m_background || set == nullptr) return;
  CPropertySetHolder load;
  if (!load) return;
  // Works on a copy, so the converted images are not written into the caller's set.
  set->CopyAllTo(load.Get(), 0);
  ConvertItemBackgroundTexts(set, kMenuItemBackgroundKeys, load.Get());
  m_background->LoadFromPropertySet(load.Get());
  m_background->SetSize(m_itemRect.right - m_itemRect.left, m_itemRect.bottom - m_itemRect.top);
  if (m_owner != nullptr) m_owner->InvalidateElement(m_background.Get());
}

void MenuItem::LoadTextStyle(IPropertySet* set) {
  if (!m_text || set == nullptr) return;
  // Written to the caller's own set, which keeps it, and done before the copy so that the copy can
  // carry it too.
  set->SetInt(kMultiLinePropertyId, 1);
  CPropertySetHolder load;
  if (!load) return;
  set->CopyAllTo(load.Get(), 0);
  CopyItemTextStyle(set, load.Get());
  if (set->HasByte(kAlignModePropertyId) != 0) {
    const int alignment = set->GetByte(kAlignModePropertyId, 0);
    if (alignment != m_alignment) {
      m_alignment = alignment;
      PlaceElements();
    }
  }
  // New text or fonts can change the caption's width, which CaptionX uses for centred and
  // right-aligned rows, so the elements are placed again after this.
  m_text->LoadFromPropertySet(load.Get());
  PlaceElements();
}

void MenuItem::SetSubMenu(const wchar_t* name) {
  if (name == nullptr)
    m_subMenu.clear();
  else
    m_subMenu = name;
  // Without an owner only the name is kept; Attach picks the backgrounds later through
  // ReloadBackgrounds.
  if (m_owner == nullptr) return;
  const CTMenuCore::StyleSets& sets =
      name != nullptr ? m_owner->SubMenuItemBackgrounds() : m_owner->TextItemBackgrounds();
  for (const CPropertySetHolder& set : sets) LoadBackground(set.Get());
}

void MenuItem::SetIcon(const wchar_t* path) {
  if (path == nullptr) return;
  m_iconPath = path;
  // SetChecked(0) is run again just to refresh the picture; a checked row stores the path and
  // shows it once unchecked.
  if (m_checked == 0) SetChecked(0);
}

void MenuItem::SetCheckedIcon(const wchar_t* path) {
  if (path == nullptr) return;
  m_checkedIconPath = path;
  if (m_checked != 0) SetChecked(1);
}

void MenuItem::SetText(const wchar_t* text) {
  if (text == nullptr || !m_text) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetString(kCaptionPropertyId, text);
  m_text->LoadFromPropertySet(set.Get());
  if (m_owner == nullptr) return;
  // Runs after the caption is loaded, because Height and ContentWidth are computed from the
  // caption's current size.
  m_owner->LayoutItems();
  PlaceElements();
}

// Answers the length without the terminator, or 0 with the buffer untouched when the text is empty
// or doesn't fit. "Open" needs a count of at least 5; with 4 the answer is 0.
int MenuItem::GetText(wchar_t* buffer, int count) {
  const wchar_t* caption = m_text ? m_text->GetText() : nullptr;
  if (caption == nullptr || buffer == nullptr) return 0;
  const std::size_t length = std::wcslen(caption);
  if (length == 0 || count <= 0 || length >= static_cast<std::size_t>(count)) return 0;
  std::wmemcpy(buffer, caption, length + 1);
  return static_cast<int>(length);
}

// The flag is stored even when there is no icon element. A checked row without a checked icon
// keeps the picture it shows now.
void MenuItem::SetChecked(BOOL checked) {
  m_checked = checked;
  if (!m_icon) return;
  if (checked == 0) {
    if (m_iconPath.empty())
      m_icon->SetVisible(0);
    else
      ShowIcon(m_iconPath);
  } else if (!m_checkedIconPath.empty()) {
    ShowIcon(m_checkedIconPath);
  }
}

void MenuItem::SetEnabled(BOOL enabled) {
  // Set before SetDrawState, which reads it and would otherwise force the disabled look on a row
  // just enabled.
  m_enabled = enabled;
  SetDrawState(enabled != 0 ? kMenuItemStateNormal : kMenuItemStateDisabled);
}

void MenuItem::SetTip(const wchar_t* tip) {
  if (tip != nullptr) m_tip = tip;
}

// ---------------------------------------------------------------------------------------
// The menu's side
// ---------------------------------------------------------------------------------------

void MenuItem::Attach(CTMenuCore* menu) {
  // An item that already has an owner ignores the call; it must be detached before it can move to
  // another menu.
  if (menu == nullptr || m_owner != nullptr) return;
  m_owner = menu;
  if (HasAllElements() && !IsSeparatorLike()) ReloadBackgrounds();
  if (m_background) m_owner->AddElement(m_background.Get(), m_itemRect.left, m_itemRect.top, 0);
  if (IsSeparatorLike()) return;
  if (m_icon) m_owner->AddElement(m_icon.Get(), m_iconRect.left, m_iconRect.top, 0);
  // A text rectangle of no width is stretched to the row's right edge: with a row from 0 to 200
  // and text starting at 30, min(200, 230) gives 200.
  if (m_textRect.right == m_textRect.left)
    m_textRect.right = std::min(m_itemRect.right, m_itemRect.right + m_textRect.left - m_itemRect.left);
  if (m_text) m_owner->AddElement(m_text.Get(), CaptionX(), m_textRect.top, 0);
}

void MenuItem::Detach() {
  if (m_owner == nullptr) return;
  if (m_background) m_owner->RemoveElement(m_background.Get());
  if (!IsSeparatorLike()) {
    if (m_icon) m_owner->RemoveElement(m_icon.Get());
    if (m_text) m_owner->RemoveElement(m_text.Get());
  }
  // Cleared last, since the removals above go through it; a second Detach then returns at once.
  m_owner = nullptr;
}

// The shifts are differences from the old place, so m_left and m_top change only after them. Going
// from top 20 to top 50 moves the rectangles down by 30. The row's own rectangle moves only
// vertically.
void MenuItem::MoveTo(int x, int y) {
  OffsetMenuRect(&m_iconRect, x - m_left, y - m_top);
  OffsetMenuRect(&m_textRect, x - m_left, y - m_top);
  OffsetMenuRect(&m_itemRect, 0, y - m_top);
  m_left = x;
  m_top = y;
  PlaceElements();
}

void MenuItem::SetItemRect(const RECT& rect) {
  const int oldWidth = m_itemRect.right - m_itemRect.left;
  m_itemRect = rect;
  OffsetMenuRect(&m_itemRect, 0, m_top);
  if (m_background) m_background->SetSize(m_itemRect.right - m_itemRect.left, m_itemRect.bottom - m_itemRect.top);
  if (m_owner == nullptr) return;
  // With no icon area, the text takes up the change in width: a row going from 100 to 160 moves
  // the text's right edge by 60. The old width is read before the rectangle is replaced.
  if (MenuRectIsEmpty(m_iconRect)) m_textRect.right += (m_itemRect.right - m_itemRect.left) - oldWidth;
  PlaceElements();
}

void MenuItem::SetIconRect(const RECT& rect) {
  m_iconRect = rect;
  OffsetMenuRect(&m_iconRect, m_left, m_top);
  PlaceElements();
}

void MenuItem::SetTextRect(const RECT& rect) {
  m_textRect = rect;
  OffsetMenuRect(&m_textRect, m_left, m_top);
  PlaceElements();
}

void MenuItem::SetAlignment(int alignment) {
  m_alignment = alignment;
  PlaceElements();
}

void MenuItem::SetDrawState(int state) {
  // Keeps hover changes from giving a disabled row an enabled look.
  if (m_enabled == 0) state = kMenuItemStateDisabled;
  if (!m_background || !m_text) return;
  m_background->SelectState(state);
  m_text->SelectState(state);
  if (m_owner == nullptr) return;
  m_owner->InvalidateElement(m_background.Get());
  m_owner->InvalidateElement(m_text.Get());
}

// With a minimum of 12 and a caption 18 high, a text row is 18 high.
int MenuItem::Height() {
  if (IsSeparatorLike()) return m_minHeight;
  return std::max(m_minHeight, m_text ? m_text->GetHeight() : 0);
}

// Measured from the icon's left edge: icon at 4, text at 28 and a caption 60 wide give 84.
int MenuItem::ContentWidth() { return TextWidth() + m_textRect.left - m_iconRect.left; }

int MenuItem::CaptionX() {
  switch (m_alignment) {
    case kMenuAlignLeft:
      return m_textRect.left;
    case kMenuAlignCenter:
      // For a text area from 30 to 130 and a caption 40 wide this gives 60. A caption 120 wide
      // gives 20, left of the area.
      return m_textRect.left + (m_textRect.right - m_textRect.left - TextWidth()) / 2;
    case kMenuAlignRight:
      return m_textRect.right - TextWidth();
    default:
      return m_iconRect.left;
  }
}

void MenuItem::PlaceElements() {
  // One missing element stops the placing of all three.
  if (m_owner == nullptr || !HasAllElements()) return;
  m_owner->MoveElement(m_background.Get(), m_itemRect.left, m_itemRect.top, 1, 1);
  if (IsSeparatorLike()) return;
  m_owner->MoveElement(m_icon.Get(), m_iconRect.left, m_iconRect.top, 1, 1);
  m_owner->MoveElement(m_text.Get(), CaptionX(), m_textRect.top, 1, 1);
}

// Draws straight to the target without asking the menu, so it works for a detached item too.
void MenuItem::DrawInto(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  if (m_background) m_background->DrawDirty(target, x + m_left, y + m_top);
  if (IsSeparatorLike()) return;
  if (m_text && m_text->GetWidth() > 0) m_text->DrawDirty(target, x + m_textRect.left, y + m_textRect.top);
  if (m_icon && m_icon->GetWidth() > 0) m_icon->DrawDirty(target, x + m_iconRect.left, y + m_iconRect.top);
}

// ---------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------

void MenuItem::ReloadBackgrounds() {
  // Needs m_owner, which Attach sets before calling.
  const CTMenuCore::StyleSets& sets =
      m_subMenu.empty() ? m_owner->TextItemBackgrounds() : m_owner->SubMenuItemBackgrounds();
  for (const CPropertySetHolder& set : sets) LoadBackground(set.Get());
}

void MenuItem::ShowIcon(const std::wstring& path) {
  // Undoes the hiding that SetChecked does for an empty path. The caller must have checked m_icon.
  m_icon->SetVisible(1);
  m_icon->LoadImage(path.c_str());
}

}  // namespace Orvic
