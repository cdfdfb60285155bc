// The creator of the CTLevelBarCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/level_bar/LevelBarControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTLevelBarCtrl>();

}  // namespace Orvic
