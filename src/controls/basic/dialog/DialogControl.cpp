// The creator of the CTDialogCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/dialog/DialogControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTDialogCtrl>();

}  // namespace Orvic
