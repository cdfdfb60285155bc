// The accordion (component 0x100000F): a column of tab buttons, one per item, that the accordion
// creates itself, with the current item's page (a control of the layout found by name under the
// accordion) shown under its button and the other pages hidden. Items are numbered from 0 in the
// order they were added.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kAccordionCtrlId = 0x100000F;

struct IAccordion : IControl {
  static constexpr std::uint32_t kComponentId = kAccordionCtrlId;

  // 65. The control id of the item's tab button; 0 for an index out of range or an item whose
  //     button the library did not create.
  virtual int GetItemButtonId(int index) = 0;
  // 66. Destroys every item's button and hides every page, empties the list; the current index
  //     becomes 0. No layout follows.
  virtual void RemoveAllItems() = 0;
  // 67. Appends an item showing pageName under a new button captioned caption (null: no
  //     caption), then lays out; nothing for a null name or a page name already listed.
  virtual void AddItem(const wchar_t* pageName, const wchar_t* caption) = 0;
  // 68. Makes the item current when it has a button and expand is non-zero, else collapses the
  //     accordion (current index -1); then lays out.
  virtual void SetCurrentItem(int index, BOOL expand) = 0;
  // 69. The current index, -1 while collapsed.
  virtual int GetCurrentItem() = 0;
  // 70. The number of items.
  virtual int GetItemCount() = 0;
  // 71. The control id of the item's page; 0 for an index out of range or a page not found.
  virtual int GetItemPageId(int index) = 0;
  // 72. Destroys the item's button, hides its page and drops the item, then lays out; 1, or 0
  //     for an index out of range or without a UI library.
  virtual int RemoveItem(int index) = 0;

 protected:
  ~IAccordion() = default;
};
