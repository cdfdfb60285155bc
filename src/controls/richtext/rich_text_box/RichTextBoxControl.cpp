// The creator of the CTRichTextBoxCtrl wrapper, and with it the wrapper's code, compiled here once.
#include "controls/richtext/rich_text_box/RichTextBoxControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTRichTextBoxCtrl>();

}  // namespace Orvic
