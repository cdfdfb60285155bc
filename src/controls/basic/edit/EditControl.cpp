// The creator of the CTEditCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/edit/EditControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTEditCtrl>();

}  // namespace Orvic
