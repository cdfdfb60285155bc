// CTMenuCore: the working object of the menu (1053). On top of the standard core it keeps the
// menu's items (those it made, and those shown as rows, in order), the item styles it hands to
// every item (row and separator heights, icon and text rectangles, margins, alignment, the
// background and caption style sets), the radio groups of items, and lays the rows out so that
// they size the menu. The "ItemSet" text fills the menu when the control is created and
// whenever the text changes afterwards. As a pop-up it highlights the row under the pointer or
// the keys, opens and closes the sub-menus its items name (by name, after the pointer rests on
// a row for the hover delay), reports clicked items and closes its whole chain of open menus.
//
// Sections of CTMenuCore.cpp: construction and release, the item list, radio groups, layout and
// drawing, style values, properties, the "ItemSet" text.
// Sections of CTMenuCorePopup.cpp: messages, hover, clicks and keys, timers, sub-menus
// (placement, opening, hiding), focus, showing, TrackPopup and ContainsPoint.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/cores/StandardControlCore.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IMenu.h"
#include "orvic/IPointContainer.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/ITimerComponent.h"
#include "runtime/services/TimerComponent.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class MenuItem;

class CTMenuCore final : public TControlImpl<IMenu, kMenuCtrlId, StandardControlCore>,
                         public ITimerSink,
                         public IPointContainer {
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
  void TrackPopup(int x, int y, int referenceControlId) override;
  // Also the dispatcher's point test of the open pop-up (IPointContainer).
  BOOL ContainsPoint(int x, int y) override;
  void AddRadioGroup(IMenuItem** items, int count) override;
  BOOL RemoveRadioGroup(IMenuItem* item) override;
  void ClearRadioGroups() override { m_radioGroups.clear(); }
  BOOL SetItemChecked(IMenuItem* item, BOOL checked) override;
  BOOL UncheckRadioGroup(IMenuItem* item) override;

  // ---- IControl operations the menu replaces ----
  // The menu's own background, then every row's elements at their places.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // Showing takes the focus and makes the menu the current control; hiding ends its timers
  // and hides the whole chain of open menus it belongs to.
  void Show(BOOL show) override;

  // ---- ITimerSink ----
  int IsAlive() override { return *InitialisedWord() != 0 ? 1 : 0; }
  // Every timer fires once: the open timer opens the pending sub-menu, the close timer hides
  // the open one, each only while it is still the one the timer was started for.
  void OnTimer(std::uint32_t timerId, DWORD_PTR param) override;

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
  int GetKeyboardIndex() const { return m_keyIndex; }
  BOOL GetKeysEnabled() const { return m_keysEnabled; }
  int GetParentMenu() const { return m_parentMenu; }
  MenuItem* GetOpenerItem() const { return m_openerItem; }
  int GetOpenSubMenu() const { return m_openSubMenu; }
  int GetPendingOpen() const { return m_pendingOpen; }
  int GetPendingClose() const { return m_pendingClose; }
  std::uint32_t GetOpenTimerId() const { return m_openTimerId; }
  std::uint32_t GetCloseTimerId() const { return m_closeTimerId; }
  int GetHoverDelay() const { return m_hoverDelay; }
  // The row at a y position in the menu (x is not tested), its bottom in *bottom; -1 when none.
  int RowAt(int y, int* bottom) const;

 protected:
  // The creation message reads the "ItemSet" text; focus, keys and the mouse drive the
  // pop-up. Always 0.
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

  // ---- The pop-up (CTMenuCorePopup.cpp) ----
  // The menu core of a control id; null for no control or a control that is not a menu.
  CTMenuCore* MenuCoreOf(int id) const;
  // Whether an id names a control the manager knows.
  bool NamesControl(int id) const;
  // The id of the control a sub-menu name resolves to; 0 when none.
  int FindSubMenu(const MenuItem* item) const;
  void OnMouseMove(int y);
  void OnLeftButtonDown(int y);
  void OnKeyDown(WPARAM key);
  void OnFocusLost(int receiver);
  void OnMouseLeave();
  // Schedules opening the item's sub-menu (or closing the open one) after the hover delay.
  void ScheduleSubMenu(MenuItem* item, int rowBottom);
  // Starts the close timer for the open sub-menu unless it already runs.
  void ScheduleCloseOfOpenSubMenu();
  // The rectangle of a sub-menu beside a row (parent coordinates), kept on the screen when the
  // menu has a window of its own.
  RECT PlaceSubMenu(MenuItem* item, int rowBottom, const RECT& subRect);
  // Opens a sub-menu now (0: only closes the open one).
  void OpenSubMenuNow(int subId);
  // Hides a sub-menu that this menu opened, and the ones it opened in turn.
  void HideSubMenu(int subId);
  // Makes the opener item hot in this menu (a parent) and drops its pending timers' work.
  void HighlightOpener(MenuItem* opener);
  // Lets the parent menu highlight this menu's opener while this menu is an open sub-menu.
  void HighlightInParent();
  // Fires the before-show event, brings the open sub-menu up and opens the item's at once,
  // beside the item's row.
  void OpenSubMenuOfItemAtOnce(MenuItem* item, int index);
  // Moves the sub-menu beside the row that ends at rowBottom (relative to the menu's top).
  void PlaceSubMenuBeside(MenuItem* item, int rowBottom, int subId);
  // The hot item's tip on the menu's tooltip control; hides the tooltip for an empty one.
  void ShowItemTip(const MenuItem* item);
  void HideTooltip();
  // Fires an item event ("oii": library, menu id, index) through the core base, or through the
  // control manager for a click chosen with Enter; whether the menu is still its own afterwards.
  [[nodiscard]] bool FireItemEvent(std::uint32_t eventKey, int handler, int index, bool throughManager);
  // Hides the menu after a chosen item unless the library's user value keeps it open.
  void HideAfterChoice();
  BOOL LibraryKeepsMenusOpen() const;
  // Whether target is a sub-menu of this menu at any depth (each menu searched once).
  bool HasSubMenuAtAnyDepth(int target);
  // The screen size from the system metrics.
  static SIZE ScreenSize();
  bool HasOwnWindow();
  void TrackPopupInParent(int x, int y, int referenceControlId);
  void TrackPopupOnScreen(int x, int y, int referenceControlId);
  // Sets the rectangle, shows the menu and brings it to the top (a menu the manager knows).
  void PopUpAt(const RECT& rect);
  // Whether an item pointer is still one of the shown rows.
  bool IsShownItem(const MenuItem* item) const;
  // Whether id is this menu or one of the menus it was opened from.
  bool IsSelfOrAncestor(int id);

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

  // ---- The pop-up ----
  // The menu that opened this one as its sub-menu (0: none) and its item that did.
  int m_parentMenu = 0;
  MenuItem* m_openerItem = nullptr;
  // The row the keyboard selected last (-1: none).
  int m_keyIndex = -1;
  BOOL m_keysEnabled = 0;
  int m_openSubMenu = 0;
  int m_hoverDelay = kMenuDefaultHoverDelay;
  // The sub-menus whose open or close timer runs.
  int m_pendingOpen = 0;
  int m_pendingClose = 0;
  std::uint32_t m_openTimerId = 0;
  std::uint32_t m_closeTimerId = 0;
  TimerComponent m_timer;
  TraceContext m_trace{kMenuCtrlId};
};

// The core-creation function: a menu core on its own (the menu's wrapper makes its core the
// same way); null when it cannot be made.
IComponent* CreateMenuCore();

}  // namespace Orvic
