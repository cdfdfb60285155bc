// Draws a decoded image the ways a skin's elements do, so that the sizes a file declares reach
// the drawing code: stretched (also mirrored), tiled from a phase, inside the ellipse and
// turned, for the first and the last frame, on a small four-channel canvas of the canvas
// module (images above a million pixels tiled and in the ellipse only: a stretch prepares
// every source pixel). A drawer that refuses a sound record is reported as a fault.
#pragma once

#include <string_view>

#include "orvic/IImageEngine.h"

namespace OrvicTest {

void DrawImageEveryWay(IImageObject* image, std::string_view target);

}  // namespace OrvicTest
