// The creator of the CTLineCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/line/LineControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTLineCtrl>();

}  // namespace Orvic
