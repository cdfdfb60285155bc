// The creator of the CTWinContainerCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/container/WinContainerControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTWinContainerCtrl>();

}  // namespace Orvic
