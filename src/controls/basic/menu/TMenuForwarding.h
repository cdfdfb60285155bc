// The menu's item-list, pop-up and point-test operations, passed on unchanged to the menu core:
// one level that the windowless menu (1053) and its windowed twin (1055) share over their
// wrapper. The wrapper is also the pop-up's point test that the message dispatcher finds on
// the current control (IPointContainer: the same operation as IMenu's).
#pragma once

#include "orvic/IMenu.h"
#include "orvic/IPointContainer.h"

namespace Orvic {

template <class TWrapper>
class TMenuForwarding : public TWrapper, public IPointContainer {
 public:
  IMenuItem* CreateItem(int kind) override {
    return this->Core() != nullptr ? this->Core()->CreateItem(kind) : nullptr;
  }
  void DestroyItem(IMenuItem* item) override {
    if (this->Core() != nullptr) this->Core()->DestroyItem(item);
  }
  BOOL AppendItem(IMenuItem* item) override { return this->Core() != nullptr ? this->Core()->AppendItem(item) : 0; }
  BOOL InsertItem(unsigned position, IMenuItem* item) override {
    return this->Core() != nullptr ? this->Core()->InsertItem(position, item) : 0;
  }
  int GetItemCount() override { return this->Core() != nullptr ? this->Core()->GetItemCount() : 0; }
  IMenuItem* GetItem(unsigned index) override {
    return this->Core() != nullptr ? this->Core()->GetItem(index) : nullptr;
  }
  void DeleteItemAt(unsigned index) override {
    if (this->Core() != nullptr) this->Core()->DeleteItemAt(index);
  }
  void DeleteItem(IMenuItem* item) override {
    if (this->Core() != nullptr) this->Core()->DeleteItem(item);
  }
  void DeleteAllItems() override {
    if (this->Core() != nullptr) this->Core()->DeleteAllItems();
  }
  void TrackPopup(int x, int y, int referenceControlId) override {
    if (this->Core() != nullptr) this->Core()->TrackPopup(x, y, referenceControlId);
  }
  BOOL ContainsPoint(int x, int y) override { return this->Core() != nullptr ? this->Core()->ContainsPoint(x, y) : 0; }
};

}  // namespace Orvic
