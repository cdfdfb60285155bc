// The default UI font: what the configuration documents and what stands in when no
// configuration can be had (the font pool's record 0).
#pragma once

#include <string_view>

#include "orvic/WinTypes.h"

namespace Orvic {

// Writes a face name into the font's UTF-16 field, cut to fit (without splitting a pair).
void SetFontFaceName(LOGFONTW& font, std::wstring_view face);
// The configuration's documented default font: 12-unit "宋体", weight 400.
LOGFONTW MakeDefaultUIFont();

}  // namespace Orvic
