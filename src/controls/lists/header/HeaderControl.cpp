// The creator of the CTHeaderCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/header/HeaderControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTHeaderCtrl>();

}  // namespace Orvic
