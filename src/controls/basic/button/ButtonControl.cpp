// The creator of the CTButtonCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/button/ButtonControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTButtonCtrl>();

}  // namespace Orvic
