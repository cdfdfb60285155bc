// The creator of the CTNativeTreeCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/native_tree/NativeTreeControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTNativeTreeCtrl>();

}  // namespace Orvic
