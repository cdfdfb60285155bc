// The creator of the CTMultiImageAnimCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/multi_image_anim/MultiImageAnimControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTMultiImageAnimCtrl>();

}  // namespace Orvic
