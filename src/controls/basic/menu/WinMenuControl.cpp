// The creator of the CTWinMenuCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/menu/WinMenuControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTWinMenuCtrl>();

}  // namespace Orvic
