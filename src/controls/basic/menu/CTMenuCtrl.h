// The menu control (component 1053): the windowless wrapper over the menu core.
#pragma once

#include "controls/basic/menu/CTMenuCore.h"
#include "controls/basic/wrapper/TControlWrapper.h"
#include "orvic/IMenu.h"

namespace Orvic {

class CTMenuCtrl final : public TControlWrapper<IMenu, kMenuCtrlId, CTMenuCore, false> {
 public:
  IMenuItem* CreateItem(int kind) override { return Core() != nullptr ? Core()->CreateItem(kind) : nullptr; }
  void DestroyItem(IMenuItem* item) override {
    if (Core() != nullptr) Core()->DestroyItem(item);
  }
  BOOL AppendItem(IMenuItem* item) override { return Core() != nullptr ? Core()->AppendItem(item) : 0; }
  BOOL InsertItem(unsigned position, IMenuItem* item) override {
    return Core() != nullptr ? Core()->InsertItem(position, item) : 0;
  }
  int GetItemCount() override { return Core() != nullptr ? Core()->GetItemCount() : 0; }
  IMenuItem* GetItem(unsigned index) override { return Core() != nullptr ? Core()->GetItem(index) : nullptr; }
  void DeleteItemAt(unsigned index) override {
    if (Core() != nullptr) Core()->DeleteItemAt(index);
  }
  void DeleteItem(IMenuItem* item) override {
    if (Core() != nullptr) Core()->DeleteItem(item);
  }
  void DeleteAllItems() override {
    if (Core() != nullptr) Core()->DeleteAllItems();
  }
  void TrackPopup(int x, int y, int referenceControlId) override {
    if (Core() != nullptr) Core()->TrackPopup(x, y, referenceControlId);
  }
  BOOL ContainsPoint(int x, int y) override { return Core() != nullptr ? Core()->ContainsPoint(x, y) : 0; }
  void AddRadioGroup(IMenuItem** items, int count) override {
    if (Core() != nullptr) Core()->AddRadioGroup(items, count);
  }
  BOOL RemoveRadioGroup(IMenuItem* item) override { return Core() != nullptr ? Core()->RemoveRadioGroup(item) : 0; }
  void ClearRadioGroups() override {
    if (Core() != nullptr) Core()->ClearRadioGroups();
  }
  BOOL SetItemChecked(IMenuItem* item, BOOL checked) override {
    return Core() != nullptr ? Core()->SetItemChecked(item, checked) : 0;
  }
  BOOL UncheckRadioGroup(IMenuItem* item) override {
    return Core() != nullptr ? Core()->UncheckRadioGroup(item) : 0;
  }
};

}  // namespace Orvic
