// The menu control (component 1053): a vertical list of rows drawn by the framework, filled by a
// host or a script with text items and separators. The items are small objects the menu owns;
// callers reach them through IMenuItem and never delete them.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

struct IPropertySet;

constexpr std::uint32_t kMenuCtrlId = 1053;
// The windowed menu: the same menu in a popup window of its own ("CreateType" "win").
constexpr std::uint32_t kWinMenuCtrlId = 1055;

// Item kinds, fixed when the item is made. Any kind other than a text item is drawn, laid out
// and attached like a separator (background only).
constexpr int kMenuItemText = 0;
constexpr int kMenuItemSeparator = 1;

// Caption alignments of the items.
constexpr int kMenuAlignLeft = 0;
constexpr int kMenuAlignCenter = 1;
constexpr int kMenuAlignRight = 2;
constexpr int kMenuAlignStretch = 3;

// Where an item's sub-menu opens.
constexpr int kMenuPopupLeftUp = 0;
constexpr int kMenuPopupLeftMiddle = 1;
constexpr int kMenuPopupLeftDown = 2;
constexpr int kMenuPopupRightUp = 3;
constexpr int kMenuPopupRightMiddle = 4;
constexpr int kMenuPopupRightDown = 5;

struct IMenuItem {
  // 1. The item's kind (kMenuItemText, kMenuItemSeparator or another value).
  virtual int GetKind() = 0;
  // 2. Loads the three background images from the set's item background texts; nothing for
  //    null. The caller keeps the set.
  virtual void LoadBackground(IPropertySet* set) = 0;
  // 3. Loads fonts, colours and alignment of the caption; nothing for null. The set receives
  //    the multi-line flag and keeps it.
  virtual void LoadTextStyle(IPropertySet* set) = 0;
  // 4. Names the menu that opens from this item (an empty name counts as a name); null forgets
  //    the name. A shown item takes the matching backgrounds at once.
  virtual void SetSubMenu(const wchar_t* name) = 0;
  // 5. The picture shown while the item is not checked; nothing for null.
  virtual void SetIcon(const wchar_t* path) = 0;
  // 6. The picture shown while the item is checked; nothing for null.
  virtual void SetCheckedIcon(const wchar_t* path) = 0;
  // 7. The caption; a shown item lays its menu out again. Nothing for null.
  virtual void SetText(const wchar_t* text) = 0;
  // 8. Copies a non-empty caption shorter than count into buffer and answers its length; 0
  //    (buffer untouched) otherwise.
  virtual int GetText(wchar_t* buffer, int count) = 0;
  // 9. Checks or unchecks the item, switching its icon.
  virtual void SetChecked(BOOL checked) = 0;
  // 10. The checked flag.
  virtual BOOL IsChecked() = 0;
  // 11. Stores a value for the caller and answers it.
  virtual int SetUserData(int value) = 0;
  // 12. The stored value (0 until set).
  virtual int GetUserData() = 0;
  // 13. Enables or disables the item; a disabled item always shows its disabled look.
  virtual void SetEnabled(BOOL enabled) = 0;
  // 14. The enabled flag.
  virtual BOOL IsEnabled() = 0;
  // 15. Stores where the item's sub-menu opens and answers it.
  virtual int SetPopupDirection(int direction) = 0;
  // 16. Where the item's sub-menu opens.
  virtual int GetPopupDirection() = 0;
  // 17. The tip shown while the item is hot; nothing for null.
  virtual void SetTip(const wchar_t* tip) = 0;

 protected:
  ~IMenuItem() = default;
};

struct IMenu : IControl {
  // 65. A new item of the kind, owned by the menu and not shown yet; null when it cannot be
  //     made.
  virtual IMenuItem* CreateItem(int kind) = 0;
  // 66. Destroys an item of this menu (taking it off the rows, leaving the menu's size until
  //     the next layout); an item of another menu or null is ignored.
  virtual void DestroyItem(IMenuItem* item) = 0;
  // 67. Shows an item of this menu as the last row; FALSE for null, for an item already shown
  //     or one made by another menu.
  virtual BOOL AppendItem(IMenuItem* item) = 0;
  // 68. Shows an item of this menu before the row at position (at the end for the row count);
  //     FALSE, with a failure line in the shared log, for null or a position past the end, and
  //     FALSE for an item already shown or one made by another menu.
  virtual BOOL InsertItem(unsigned position, IMenuItem* item) = 0;
  // 69. The number of rows.
  virtual int GetItemCount() = 0;
  // 70. The item of row index; null past the last row. The menu keeps it.
  virtual IMenuItem* GetItem(unsigned index) = 0;
  // 71. Destroys the item of row index and lays the menu out; nothing past the last row.
  virtual void DeleteItemAt(unsigned index) = 0;
  // 72. Destroys a shown item and lays the menu out; nothing for null or an item not shown.
  virtual void DeleteItem(IMenuItem* item) = 0;
  // 73. Destroys every item the menu made, shown or not, and lays the menu out.
  virtual void DeleteAllItems() = 0;
  // 74. Shows the menu at a point (a screen point, or a point of the reference control when
  //     that id names one), kept inside its parent (windowless menu) or on the screen (menu
  //     with a window of its own); it takes the focus and becomes the current control. A
  //     windowless menu without a parent does nothing.
  virtual void TrackPopup(int x, int y, int referenceControlId) = 0;
  // 75. Whether a screen point lies in the shown menu or its open sub-menu; FALSE while
  //     hidden.
  virtual BOOL ContainsPoint(int x, int y) = 0;
  // 76. Adds a radio group of the non-null items of the array (count 0 or less: an empty one).
  virtual void AddRadioGroup(IMenuItem** items, int count) = 0;
  // 77. Erases the first group holding the item; FALSE when no group holds it.
  virtual BOOL RemoveRadioGroup(IMenuItem* item) = 0;
  // 78. Erases every radio group.
  virtual void ClearRadioGroups() = 0;
  // 79. Checks or unchecks the item; checking with exactly 1 unchecks the other members of the
  //     first group holding it. FALSE for null.
  virtual BOOL SetItemChecked(IMenuItem* item, BOOL checked) = 0;
  // 80. Unchecks every member of the first group holding the item, the item included; FALSE
  //     for null or an item in no group.
  virtual BOOL UncheckRadioGroup(IMenuItem* item) = 0;

 protected:
  ~IMenu() = default;
};
