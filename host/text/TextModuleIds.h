// The components of the text module (libGaxText.so): the font engines and the text drawers.
#pragma once

#include <cstdint>

#include "orvic/IFontEngine.h"

namespace Orvic::Host {

// The text drawers, one per canvas format (the drawing selector's rows for text kinds 2 and 16).
inline constexpr std::uint32_t kTextDrawerFormat1Id = 338;
inline constexpr std::uint32_t kTextDrawerFormat2Id = 804;
inline constexpr std::uint32_t kTextDrawerFormat3Id = 815;

inline constexpr std::uint32_t kTextModuleIds[] = {kFontEngine0Id, kFontEngine2Id, kTextDrawerFormat1Id,
                                                   kTextDrawerFormat2Id, kTextDrawerFormat3Id};

// The built-in face whose metrics are fixed, so that layout tests give exact numbers.
inline constexpr const char16_t* kTestFixedFaceName = u"TestFixed";

// The em in pixels of a font whose height is 0.
inline constexpr int kDefaultEmPixels = 12;
// The largest em (negative height) or cell (positive height) in pixels; larger ones are clamped.
inline constexpr int kMaxFontPixels = 1000;
// The lowest weight that selects a bold face.
inline constexpr int kBoldWeight = 600;
// LOGFONTW::lfQuality that turns antialiasing off.
inline constexpr int kNonAntialiasedQuality = 3;

// The character whose width gives a vertical text's column width.
inline constexpr wchar_t kColumnWidthCharacter = L'\u4E2D';

}  // namespace Orvic::Host
