// An image description text ("COLOR:RGB:64,64,255;", "ONEIMAGE:%s?%d,%d,%d,%d;Tile" ...) loaded
// into an image element the way a control's "Background" property loads it: the hover and
// selection backgrounds of the list box, the table and the drawn tree.
#pragma once

#include "orvic/IImageElements.h"

namespace Orvic {

// Converts the text as the property "Background" through the property registry and loads the
// element from the result; nothing for a null element or when the registry cannot be made.
void LoadImageDescription(IImageElement* element, const wchar_t* description);

}  // namespace Orvic
