// Part images of the frame elements (three-part, nine-part) and the image host: each part is
// an element that the image loader makes from a path in the element's property set and takes
// back when the part is replaced or the element ends.
#pragma once

#include <cstdint>

#include "orvic/IPropertySet.h"
#include "orvic/WinTypes.h"

struct IAnimatedElement;

namespace Orvic {

// Characters of the buffer a part path is read into, terminator included; a longer path is
// not read, which leaves the part empty.
constexpr int kPartPathChars = 260;

// Loads the part named by the string under id into slot. Without such a string the slot keeps
// what it holds. Otherwise the held part goes back to the loader, and the slot takes the new
// part (null when the path is empty, too long or cannot be loaded), which gets the 3D mode and
// user data. The loader is given the 3D mode first. Nothing for a null set or slot, and nothing
// while the loader cannot be had (the slot keeps its part).
void LoadPart(IPropertySet* set, std::uint32_t id, IAnimatedElement** slot, BOOL mode3D, void* userData);

// Gives the part in slot back to the image loader and empties the slot; nothing for an empty
// slot or while the loader cannot be had.
void ReleasePart(IAnimatedElement** slot);

}  // namespace Orvic
