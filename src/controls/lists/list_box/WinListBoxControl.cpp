// The creator of the CTWinListBoxCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/list_box/WinListBoxControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTWinListBoxCtrl>();

}  // namespace Orvic
