// The creator of the CTWinTooltipCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/tooltip/WinTooltipControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTWinTooltipCtrl>();

}  // namespace Orvic
