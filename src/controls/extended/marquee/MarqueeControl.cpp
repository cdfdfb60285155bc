// The creator of the CTMarqueeCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/extended/marquee/MarqueeControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTMarqueeCtrl>();

}  // namespace Orvic
