// The creator of the CTStaticTextCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/basic/static_text/StaticTextControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTStaticTextCtrl>();

}  // namespace Orvic
