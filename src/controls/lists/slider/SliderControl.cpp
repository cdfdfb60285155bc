// The creator of the CTSliderCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/slider/SliderControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTSliderCtrl>();

}  // namespace Orvic
