// MenuItem: one row of a menu. Three drawing elements of its own (a state image as the row's
// background, a state text as its caption, a picture as its icon), made through the factory
// with the item and given back with it. The menu that made the item owns it; while the item is
// shown, its elements are the menu's elements, placed in menu coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "orvic/IAnimatedElement.h"
#include "orvic/IMenu.h"
#include "orvic/IPropertySet.h"
#include "orvic/IStateImageElements.h"
#include "orvic/ITextElement.h"
#include "orvic/WinTypes.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTMenuCore;

// Reads a style text of at most kMenuStyleTextChars characters; false when absent or longer.
bool ReadMenuStyleText(IPropertySet* set, std::uint32_t key, std::wstring* out);

// Copies the caption styles of a menu item set into a set the caption element reads: the item
// fonts as the button's TextFont, TextFontHover and TextFontDisable, the item colours as
// TextColor, TextColorHover and TextColorDisable. Fonts longer than the style limit are skipped.
void CopyItemTextStyle(IPropertySet* from, IPropertySet* to);

// Converts the item background texts found in from (ItemBg* or ItemHasSubBg*, as the three
// keys name them, or only the first for the separator) into the button's "Background",
// "BackgroundHover" and "BackgroundDisable" images in to. Texts longer than the style limit are
// skipped.
void ConvertItemBackgroundTexts(IPropertySet* from, const std::uint32_t (&keys)[3], IPropertySet* to);

class MenuItem final : public IMenuItem {
 public:
  // A new item of kind; its elements are made here (a missing one is skipped by every
  // operation). The menu that makes it keeps it among its owned items.
  explicit MenuItem(int kind);
  ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  // ---- IMenuItem ----
  int GetKind() override { return m_kind; }
  void LoadBackground(IPropertySet* set) override;
  void LoadTextStyle(IPropertySet* set) override;
  void SetSubMenu(const wchar_t* name) override;
  void SetIcon(const wchar_t* path) override;
  void SetCheckedIcon(const wchar_t* path) override;
  void SetText(const wchar_t* text) override;
  int GetText(wchar_t* buffer, int count) override;
  void SetChecked(BOOL checked) override;
  BOOL IsChecked() override { return m_checked; }
  int SetUserData(int value) override { return m_userData = value; }
  int GetUserData() override { return m_userData; }
  void SetEnabled(BOOL enabled) override;
  BOOL IsEnabled() override { return m_enabled; }
  int SetPopupDirection(int direction) override { return m_popupDirection = direction; }
  int GetPopupDirection() override { return m_popupDirection; }
  void SetTip(const wchar_t* tip) override;

  // ---- The menu's side ----
  // The menu showing the item; null while detached.
  CTMenuCore* Owner() const { return m_owner; }
  // Whether only the background is used (every kind but the text item).
  bool IsSeparatorLike() const { return m_kind != kMenuItemText; }
  // Makes the item the menu's: takes its backgrounds and adds its elements to the menu.
  void Attach(CTMenuCore* menu);
  // Takes the elements out of the menu; the item has no owner afterwards.
  void Detach();
  // The row's place: rectangles follow, the elements are placed again.
  void MoveTo(int x, int y);
  // The row's rectangle (its top taken from the row's place); sizes the background.
  void SetItemRect(const RECT& rect);
  // Icon and text rectangles relative to the row's origin.
  void SetIconRect(const RECT& rect);
  void SetTextRect(const RECT& rect);
  void SetAlignment(int alignment);
  void SetMinHeight(int height) { m_minHeight = height; }
  // Shows a draw state (a disabled item shows its disabled look whatever it is given).
  void SetDrawState(int state);
  // The row's height: a text item at least its caption's height, the others exactly their
  // minimum height.
  int Height();
  // The width the row's content needs.
  int ContentWidth();
  const std::wstring& SubMenuName() const { return m_subMenu; }
  // Whether the item names a sub-menu (an empty name resolves to no control).
  bool HasSubMenu() const { return !m_subMenu.empty(); }
  // Draws the item's elements at (x, y) plus their offsets in the menu.
  void DrawInto(Orvic::IPellCanvas* target, int x, int y);
  // Places the elements again at the rectangles' current values.
  void PlaceElements();

  // ---- State for tests ----
  RECT GetItemRect() const { return m_itemRect; }
  RECT GetIconRect() const { return m_iconRect; }
  RECT GetTextRect() const { return m_textRect; }
  int GetLeft() const { return m_left; }
  int GetTop() const { return m_top; }
  int GetAlignment() const { return m_alignment; }
  int GetMinHeight() const { return m_minHeight; }
  const std::wstring& GetTip() const { return m_tip; }
  IStateImageComponent* BackgroundElement() const { return m_background.Get(); }
  ITextElementComponent* TextElement() const { return m_text.Get(); }
  IAnimatedElement* IconElement() const { return m_icon.Get(); }
  // The x of the caption inside the menu, by the alignment.
  int CaptionX();

 private:
  bool HasAllElements() const { return m_background && m_text && m_icon; }
  // Reloads the three backgrounds of the kind the sub-menu name asks for.
  void ReloadBackgrounds();
  void ShowIcon(const std::wstring& path);
  int TextWidth() { return m_text ? m_text->GetWidth() : 0; }

  TOrvicPtr<IStateImageComponent> m_background;
  TOrvicPtr<ITextElementComponent> m_text;
  CTMenuCore* m_owner = nullptr;
  TOrvicPtr<IAnimatedElement> m_icon;
  std::wstring m_iconPath;
  std::wstring m_checkedIconPath;
  RECT m_iconRect{};
  RECT m_textRect{};
  RECT m_itemRect{};
  int m_top = 0;
  int m_left = 0;
  int m_minHeight = 0;
  int m_userData = 0;
  BOOL m_checked = 0;
  int m_kind = kMenuItemText;
  std::wstring m_subMenu;
  BOOL m_enabled = 1;
  int m_alignment = kMenuAlignLeft;
  int m_popupDirection = kMenuPopupRightDown;
  std::wstring m_tip;
};

}  // namespace Orvic
