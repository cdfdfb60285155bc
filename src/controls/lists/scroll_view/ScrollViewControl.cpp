// The creator of the CTScrollViewCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/scroll_view/ScrollViewControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTScrollViewCtrl>();

}  // namespace Orvic
