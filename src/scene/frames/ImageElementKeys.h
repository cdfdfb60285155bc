// The property keys and values the image elements (colour fill, image host, three-part and
// nine-part frames, bordered rectangle) and their factory read, and the paint-record kinds of
// the two solid elements.
#pragma once

#include <cstdint>

#include "orvic/IAnimatedElement.h"
#include "orvic/IUIProperty.h"
#include "framework/properties/CommonPropertyKeys.h"

namespace Orvic {

// The image description of the normal state: its kind (int), part image n of the 3 x 3 grid
// (strings, n = 0 .. 8 row by row) and its colour (DWORD).
inline constexpr std::uint32_t kImageDescriptionKind = kImageStateNormalBase | kImageKindOffset;
inline constexpr std::uint32_t kImageDescriptionFirstPart = kImageStateNormalBase + kImageFirstPartOffset;
inline constexpr std::uint32_t kImageDescriptionColor = kImageStateNormalBase | kImageColorOffset;
// Grid cells of the part images: top, left, centre, right and bottom.
inline constexpr int kGridTop = 1;
inline constexpr int kGridLeft = 3;
inline constexpr int kGridCentre = 4;
inline constexpr int kGridRight = 5;
inline constexpr int kGridBottom = 7;
inline constexpr std::uint32_t PartKey(int cell) { return kImageDescriptionFirstPart + static_cast<std::uint32_t>(cell); }

// The description draw mode an element is given (int: ImageDrawMode of orvic/IUIProperty.h).
inline constexpr std::uint32_t kPropImageDrawMode = 0x100017;
// The image id a picture is loaded by (DWORD); the image host removes it from the set.
inline constexpr std::uint32_t kPropImageIdToLoad = 0x10003C;
// The scene and the element host a container hands an element (DWORD, pointers).
inline constexpr std::uint32_t kPropOwnerScene = 0x300006;
inline constexpr std::uint32_t kPropOwnerHost = 0x300007;
// The bordered rectangle's outline: shown (int) and colour (DWORD).

// Paint-record kinds of PaintRecordList::NewRecord: the 28-byte fill and the 44-byte frame.
inline constexpr int kFillRecordKind = 3;
inline constexpr int kFrameRecordKind = 6;

// The picture draw mode the frame elements give their tiled or stretched parts by default.
inline constexpr int kDefaultPartMode = kPictureDrawTile;

// The part draw mode that a description draw mode asks for (Tile: tile, Stretch: stretch), or
// 0 for a mode that changes nothing.
constexpr int PartModeOfDescription(int descriptionMode) {
  if (descriptionMode == kDrawModeTile) return kPictureDrawTile;
  if (descriptionMode == kDrawModeStretch) return kPictureDrawStretch;
  return 0;
}

}  // namespace Orvic
