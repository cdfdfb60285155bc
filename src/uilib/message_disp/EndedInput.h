#pragma once

#include "orvic/WinTypes.h"

namespace Orvic {

// Whether the message being handled is an input message (the pointer's, the cursor it asks
// for, a key's) of an input whose earlier message ended the page it came to. One input can
// queue more than one message: the rest of it was the ended page's and reaches no page, not
// even a window of the platform's own that the library placed in the page restored in its
// place (such a window hears its input directly: its procedure asks here first).
bool IsOfEndedInput(UINT msg);

}  // namespace Orvic
