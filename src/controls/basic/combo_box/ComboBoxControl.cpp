// The creator of the CTComboBoxCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/combo_box/ComboBoxControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTComboBoxCtrl>();

}  // namespace Orvic
