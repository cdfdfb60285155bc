// The creator of the TimeKeeper wrapper, and with it the wrapper's code, compiled here once.
#include "controls/games/countdown/TimeKeeperControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<TimeKeeper>();

}  // namespace Orvic
