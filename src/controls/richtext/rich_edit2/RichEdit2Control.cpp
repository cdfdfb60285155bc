// The creator of the CTRichEdit2Ctrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/richtext/rich_edit2/RichEdit2Control.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTRichEdit2Ctrl>();

}  // namespace Orvic
