// The header control (component 793): the windowless wrapper over the header core.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/header/CTHeaderCore.h"
#include "orvic/IHeader.h"

namespace Orvic {

// Passes header calls on to the core, each after its own null test of Core(), and keeps no state
// itself. Without a core, the count, the BOOL calls and the scroll offset give 0, while calls that
// return an index, id, width or position give -1, since 0 could be a real answer there.
class CTHeaderCtrl final : public TControlWrapper<IHeader, kHeaderCtrlId, CTHeaderCore, false> {
 public:
  int GetItemCount() override { return Core() != nullptr ? Core()->GetItemCount() : 0; }
  BOOL SetItem(HeaderItemInfo* info, int index) override { return Core() != nullptr ? Core()->SetItem(info, index) : 0; }
  int InsertItem(HeaderItemInfo* info, int index) override {
    return Core() != nullptr ? Core()->InsertItem(info, index) : -1;
  }
  BOOL DeleteItem(int index) override { return Core() != nullptr ? Core()->DeleteItem(index) : 0; }
  // Must stay negative without a core: ParseHeaderItems stops at a result below 0, and would take
  // 0 as success and read on.
  int AddItem(HeaderItemInfo* info) override { return Core() != nullptr ? Core()->AddItem(info) : -1; }
  int GetItemId(int index) override { return Core() != nullptr ? Core()->GetItemId(index) : -1; }
  int FindItem(int id) override { return Core() != nullptr ? Core()->FindItem(id) : -1; }
  int GetItemWidth(int index) override { return Core() != nullptr ? Core()->GetItemWidth(index) : -1; }
  int GetItemPos(int index) override { return Core() != nullptr ? Core()->GetItemPos(index) : -1; }
  // Without a core the offset is dropped, not kept for a later one.
  int SetScrollOffset(int offset) override { return Core() != nullptr ? Core()->SetScrollOffset(offset) : 0; }
};

}  // namespace Orvic
