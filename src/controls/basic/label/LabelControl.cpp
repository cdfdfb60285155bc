// The creator of the CTLabelCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/label/LabelControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTLabelCtrl>();

}  // namespace Orvic
