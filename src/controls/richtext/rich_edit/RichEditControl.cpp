// The creator of the CTRichEditCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/richtext/rich_edit/RichEditControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTRichEditCtrl>();

}  // namespace Orvic
