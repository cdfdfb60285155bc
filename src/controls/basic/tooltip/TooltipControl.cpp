// The creator of the CTTooltipCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/tooltip/TooltipControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTTooltipCtrl>();

}  // namespace Orvic
