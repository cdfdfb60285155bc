// The creator of the CTScrollBarCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/scroll_bar/ScrollBarControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTScrollBarCtrl>();

}  // namespace Orvic
