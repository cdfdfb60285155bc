// The creator of the CTWinlessDialogCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/dialog/WinlessDialogControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTWinlessDialogCtrl>();

}  // namespace Orvic
