// The creator of the CTMenuCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/menu/MenuControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTMenuCtrl>();

}  // namespace Orvic
