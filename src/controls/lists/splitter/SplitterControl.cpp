// The creator of the CTSplitterCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/splitter/SplitterControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTSplitterCtrl>();

}  // namespace Orvic
