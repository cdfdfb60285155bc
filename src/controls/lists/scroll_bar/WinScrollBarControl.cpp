// The creator of the CTWinScrollBarCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/scroll_bar/WinScrollBarControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTWinScrollBarCtrl>();

}  // namespace Orvic
