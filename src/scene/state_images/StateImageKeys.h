// The property keys and numbers that the state image, single image, icon-with-caption, image
// cell and state animation elements read, and the one helper they share for copying a text
// between property sets within a length limit.
#pragma once

#include <cstdint>

#include "orvic/IAnimatedElement.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIProperty.h"
#include "scene/elements/ModePicture.h"

namespace Orvic {

// A normal image of exactly this many frames shows frame s in state s.
inline constexpr int kStateFrameCount = 4;

// The state animation's picture paths (strings) of the four states, in state order, and the
// offset of each state's image provider index (int) from its path id.
inline constexpr std::uint32_t kPropStatePicturePaths[] = {0x100A00, 0x100A01, 0x100A03, 0x100A02};
inline constexpr std::uint32_t kProviderIndexOffset = 8;
// AutoLoop (int: 1 plays for ever, else once) and CurrentFrame (int).
inline constexpr std::uint32_t kPropAutoLoop = 0x101301;
inline constexpr std::uint32_t kPropCurrentFrame = 0x101302;
// The state animation's loop modes.
inline constexpr int kLoopForever = 1;
inline constexpr int kPlayOnce = 1;

// The icon with caption: TextVertAlign (int) and IconSize (string "width,height").
inline constexpr std::uint32_t kPropTextVertAlign = 0x100513;
inline constexpr std::uint32_t kPropIconSize = 0x102204;

// The image cell's default cell size and the cells per row LoadImage assumes.
inline constexpr int kDefaultCellWidth = 71;
inline constexpr int kDefaultCellHeight = 96;
inline constexpr int kLoadedImageColumns = 10;

// PictureModeOf (the picture draw mode of a description draw mode) comes with ModePicture.h.

// Copies the text under sourceId into target under targetId through a buffer of capacity
// characters (terminator included); a longer text arrives empty, as the elements have always
// read it. Nothing when either set is null or the source has no text under the id.
void CopyLimitedString(IPropertySet* source, std::uint32_t sourceId, IPropertySet* target, std::uint32_t targetId,
                       int capacity);

}  // namespace Orvic
