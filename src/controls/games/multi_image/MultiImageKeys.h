// The property keys, defaults, texts and limits of the multi-image selector.
#pragma once

#include <cstdint>

#include "orvic/IGridLineElement.h"
#include "orvic/IMultiImage.h"
#include "orvic/IUIProperty.h"

namespace Orvic {

// "MIImageProperty" is never stored under its own id: the registry's image-grid conversion
// writes the rows, the columns and the image list under kImageGridBase + 0..2.
inline constexpr std::uint32_t kPropMIImages = 0x4100400;                // image grid text
inline constexpr std::uint32_t kPropMIGridRows = kImageGridBase;         // int
inline constexpr std::uint32_t kPropMIGridColumns = kImageGridBase + 1;  // int
inline constexpr std::uint32_t kPropMIImageList = kImageGridBase + 2;    // string
inline constexpr std::uint32_t kPropMIPaintMode = kImageGridBase + 3;    // string, "MIImagePaintMode"
inline constexpr std::uint32_t kPropMIImageWidth = 0x4100401;     // int, "MIImageWidth"
inline constexpr std::uint32_t kPropMIImageHeight = 0x4100402;    // int, "MIImageHeight"
inline constexpr std::uint32_t kPropMIHasSelBorder = 0x4100403;   // int (boolean), "MIHasSelBorder"
inline constexpr std::uint32_t kPropMISelBorderColor = 0x4100404;  // DWORD colour, "MISelBorderColor"
inline constexpr std::uint32_t kPropMIBorderOffset = 0x4100405;   // int, "MIBorderOffset"
inline constexpr std::uint32_t kPropMIMaxSelectIndex = 0x4100406;  // int, "MIMaxSelectIndex"

// How images fill their cells (the image elements' draw modes), by the paint mode's first
// letter: "C" centre, "S" stretch, "T" tile, anything else stretch.
inline constexpr int kMIPaintTile = 1;
inline constexpr int kMIPaintStretch = 2;
inline constexpr int kMIPaintCenter = 3;

// Defaults.
inline constexpr int kMIDefaultGap = 1;
inline constexpr int kMINoIndex = -1;

// Longer texts are not read at all.
inline constexpr int kMIImageListChars = 1024;
inline constexpr int kMIPaintModeChars = 260;
// The buffer a script's tooltip text is copied into, in bytes with the terminator.
inline constexpr int kMITipTextBytes = 1024;

// The tooltip goes next to the pointer.
inline constexpr POINT kMITipBesidePointer{-9999, -9999};

// Lines of the process logger, followed by the whole image list.
inline constexpr const wchar_t* kMIFormatError1 = L"MultiImageCtrl's ImageProperty Format Error1: ";
inline constexpr const wchar_t* kMIFormatError2 = L"MultiImageCtrl's ImageProperty Format Error2: ";
inline constexpr const wchar_t* kMIFormatError3 = L"MultiImageCtrl's ImageProperty Format Error3: ";

// The script signatures of the two script events.
inline constexpr const wchar_t* kMISelectImageSignature = L"oiii";
inline constexpr const wchar_t* kMISelectChangeSignature = L"oiii>s";

}  // namespace Orvic
