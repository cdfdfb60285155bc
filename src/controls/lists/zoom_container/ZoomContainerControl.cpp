// The creator of the CTZoomContainerCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/lists/zoom_container/ZoomContainerControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTZoomContainerCtrl>();

}  // namespace Orvic
