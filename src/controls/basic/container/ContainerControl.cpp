// The creator of the CTContainerCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/container/ContainerControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTContainerCtrl>();

}  // namespace Orvic
