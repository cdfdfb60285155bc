// The drawn tree (component 1163): the windowless wrapper over the tree core.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/tree/TTreeForwarding.h"
#include "controls/lists/tree/ZUBTree.h"
#include "orvic/ITree.h"

namespace Orvic {

class CTTreeCtrl final : public TTreeForwarding<TControlWrapper<ITree, kTreeCtrlId, ZUBTree, false>> {};

}  // namespace Orvic
