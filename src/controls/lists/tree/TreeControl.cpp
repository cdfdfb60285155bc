// The creator of the CTTreeCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/tree/TreeControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTTreeCtrl>();

}  // namespace Orvic
