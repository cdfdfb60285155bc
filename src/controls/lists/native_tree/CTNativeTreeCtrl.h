// The native tree (component 1116): the windowed wrapper over the tree view core. It has no
// windowless twin. Focus goes to the core alone (which hands the platform focus to the tree
// view), and the key and reserved operations, which a tree view cannot serve, are answered
// here without reaching the core.
#pragma once

#include <cstdint>

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/native_tree/CTTreeCore.h"
#include "controls/lists/tree/TTreeForwarding.h"
#include "orvic/ITree.h"

namespace Orvic {

class CTNativeTreeCtrl final
    : public TTreeForwarding<TControlWrapper<ITree, kNativeTreeCtrlId, CTTreeCore, true>> {
 public:
  void SetFocus() override {
    if (Core() != nullptr) Core()->SetFocus();
  }
  BOOL GetItemKey(std::uint32_t, wchar_t*, int) override { return 0; }
  BOOL SetItemKey(std::uint32_t, const wchar_t*) override { return 0; }
  std::uint32_t FindItemByKey(const wchar_t*) override { return 0; }
  int ReservedA(int, int) override { return 0; }
  int ReservedB(int, int) override { return 0; }
  void RefreshItems() override {}
};

}  // namespace Orvic
