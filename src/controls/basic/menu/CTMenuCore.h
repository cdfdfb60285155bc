// CTMenuCore: the working object of the menu (1053). On top of the standard core it keeps the
// menu's items (those it made, and those shown as rows, in order), the item styles it hands to
// every item (row and separator heights, icon and text rectangles, margins, alignment, the
// background and caption style sets), the radio groups of items, and lays the rows out so that
// they size the menu. The "ItemSet" text fills the menu when the control is created and
// whenever the text changes afterwards.
//
// Sections of CTMenuCore.cpp: construction and release, the item list, radio groups, layout and
// drawing, style values, properties and messages, the "ItemSet" text.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IMenu.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

class MenuItem;

class CTMenuCore final : public TControlImpl<IMenu, kMenuCtrlId, StandardControlCore> {
 public:
  // The three sets of a state family: normal, hover, disabled.
  using StyleSets = std::array<CPropertySetHolder, 3>;

  CTMenuCore();
  ~CTMenuCore() override;

  // ---- IMenu ----
  IMenuItem* CreateItem(int kind) override;
  void DestroyItem(IMenuItem* item) override;
  BOOL AppendItem(IMenuItem* item) override;
  BOOL InsertItem(unsigned position, IMenuItem* item) override;
  int GetItemCount() override { return static_cast<int>(m_shown.size()); }
  IMenuItem* GetItem(unsigned index) override;
  void DeleteItemAt(unsigned index) override;
  void DeleteItem(IMenuItem* item) override;
  void DeleteAllItems() override;
  // Placing and showing the menu as a pop-up belongs to the pop-up handling; until the menu
  // has it, TrackPopup does nothing and no point lies in the menu.
  void TrackPopup(int, int, int) override {}
  BOOL ContainsPoint(int, int) override { return 0; }
  void AddRadioGroup(IMenuItem** items, int count) override;
  BOOL RemoveRadioGroup(IMenuItem* item) override;
  void ClearRadioGroups() override { m_radioGroups.clear(); }
  BOOL SetItemChecked(IMenuItem* item, BOOL checked) override;
  BOOL UncheckRadioGroup(IMenuItem* item) override;

  // ---- IControl operations the menu replaces ----
  // The menu's own background, then every row's elements at their places.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Release ----
  // The items go first (their elements leave the menu), then the standard teardown.
  void Uninit() override;

  // ---- Core hooks ----
  // The menu's own properties, after the common ones, in a fixed order.
  void LoadProperties(IPropertySet* set) override { OnSetProperty(set); }
  void OnSetProperty(IPropertySet* set);
  // A new rectangle lays the rows out again.
  void OnRectChanging(const RECT* newRect) override;

  // ---- What the items use ----
  // Lays the rows out from the top margin down and sizes the menu to them.
  void LayoutItems();
  const StyleSets& TextItemBackgrounds() const { return m_itemBackgrounds; }
  const StyleSets& SubMenuItemBackgrounds() const { return m_subMenuBackgrounds; }

  // ---- Style values (also the property effects) ----
  void SetItemHeight(int height);
  void SetSeparatorHeight(int height);
  void SetIconRect(const RECT& rect);
  void SetTextRect(const RECT& rect);
  void SetMenuMargin(const RECT& margin);
  void SetTextAlignment(int alignment);

  // ---- State for tests ----
  int GetItemHeight() const { return m_itemHeight; }
  int GetSeparatorHeight() const { return m_separatorHeight; }
  RECT GetIconRect() const { return m_iconRect; }
  RECT GetTextRect() const { return m_textRect; }
  RECT GetMenuMargin() const { return m_menuMargin; }
  int GetTextAlignment() const { return m_textAlignment; }
  int GetPopupDirection() const { return m_popupDirection; }
  int GetOverlapWidth() const { return m_overlapWidth; }
  int GetMinWidth() const { return m_minWidth; }
  const std::wstring& GetItemSetText() const { return m_itemSetText; }
  int GetOwnedItemCount() const { return static_cast<int>(m_owned.size()); }
  std::size_t GetRadioEntryCount() const { return m_radioGroups.size(); }
  MenuItem* ShownItem(std::size_t index) const { return index < m_shown.size() ? m_shown[index] : nullptr; }
  MenuItem* GetHotItem() const { return m_hotItem; }
  void SetHotItem(MenuItem* item) { m_hotItem = item; }

 protected:
  // The creation message reads the "ItemSet" text.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  using ItemList = std::vector<MenuItem*>;

  // The owned item behind an interface pointer; null for null or an item this menu did not
  // make.
  MenuItem* FindOwned(IMenuItem* item) const;
  // The row of an item; -1 when not shown.
  int ShownIndexOf(IMenuItem* item) const;
  // The hot item, when there is one, shows its normal look and is hot no more.
  void DropHover();
  // Shows an owned item before row position (the caller checked both).
  void ShowItem(std::size_t position, MenuItem* item);
  // Takes every entry of an item out of the radio groups (the boundary marks stay).
  void ForgetInRadioGroups(IMenuItem* item);
  // The bounds [first, last) of the members of the first group holding item; false when no
  // group holds it.
  bool FindRadioGroup(IMenuItem* item, std::size_t* first, std::size_t* last) const;
  // Destroys every owned item without laying the menu out.
  void DestroyAllItems();
  void ParseItemSet();
  // Reads a "%d,%d,%d,%d" text under key into rect, keeping the values it does not supply;
  // false when absent or too long.
  static bool ReadRectText(IPropertySet* set, std::uint32_t key, RECT* rect);
  void ReadStyleSets(IPropertySet* set);
  int MenuWidth();

  ItemList m_shown;
  ItemList m_owned;
  int m_itemHeight;
  RECT m_iconRect{};
  RECT m_textRect{};
  MenuItem* m_hotItem = nullptr;
  StyleSets m_itemBackgrounds;
  StyleSets m_subMenuBackgrounds;
  StyleSets m_textStyles;
  CPropertySetHolder m_separatorBackground;
  RECT m_menuMargin{};
  int m_textAlignment = kMenuAlignLeft;
  int m_separatorHeight;
  int m_popupDirection = kMenuPopupRightDown;
  int m_overlapWidth;
  int m_minWidth = 0;
  std::wstring m_itemSetText;
  BOOL m_created = 0;
  // Groups of items between null boundary marks, in the order they were added.
  std::vector<IMenuItem*> m_radioGroups;
};

// The core-creation function: a menu core on its own (the menu's wrapper makes its core the
// same way); null when it cannot be made.
IComponent* CreateMenuCore();

}  // namespace Orvic
