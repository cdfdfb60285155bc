// The creator of the CTTableCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/table/TableControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTTableCtrl>();

}  // namespace Orvic
