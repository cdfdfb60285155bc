// The creator of the CTListBoxCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/list_box/ListBoxControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTListBoxCtrl>();

}  // namespace Orvic
