// The splitter control (component 1235): the windowless wrapper over the splitter core. Its
// release gives back the core and the service like every other wrapper.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/splitter/CTSplitterCore.h"
#include "orvic/ISplitter.h"

namespace Orvic {

class CTSplitterCtrl final : public TControlWrapper<ISplitter, kSplitterCtrlId, CTSplitterCore, false> {
 public:
  void RestoreLayout() override {
    if (Core() != nullptr) Core()->RestoreLayout();
  }
  IControl* GetHostControl() override { return Core() != nullptr ? Core()->GetHostControl() : nullptr; }
  int GetHostControlId() override { return Core() != nullptr ? Core()->GetHostControlId() : 0; }
};

}  // namespace Orvic
