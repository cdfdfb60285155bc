// The creator of the CTIconBoxGridCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/extended/icon_box/IconBoxGridControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTIconBoxGridCtrl>();

}  // namespace Orvic
