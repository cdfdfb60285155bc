// The creator of the CTIconBoxCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/extended/icon_box/IconBoxControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTIconBoxCtrl>();

}  // namespace Orvic
