// The creator of the CTCheckBoxCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/check_box/CheckBoxControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTCheckBoxCtrl>();

}  // namespace Orvic
