// The scrollable rich text view (component 835) as the module registers it: only its creator,
// since it has no property class (its layouts use the common properties).
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/rich_text_view/CTRichTextViewCtrl.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// Registered at place 56 of the module's catalogue, without a property class.
inline constexpr ControlDescriptor kRichTextViewControl{
    kRichTextViewCtrlId, &CreatePlainComponent<CTRichTextViewCtrl>, {}, {}, {}, 56, false,
    L"Joins a scroll view and a rich edit declared inside it, so that the bar scrolls the text."};

}  // namespace Orvic
