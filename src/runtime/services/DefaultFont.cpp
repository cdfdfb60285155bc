// The configuration's documented default font and the face-name writer its readers share.
#include "runtime/services/DefaultFont.h"

#include <algorithm>

#include "platform/Kernel.h"

namespace Orvic {

// Writes a face name into the font's UTF-16 field, cut to fit without splitting a pair.
void SetFontFaceName(LOGFONTW& font, std::wstring_view face) {
  const std::u16string units = plat::WideToUtf16(face);
  std::size_t length = std::min<std::size_t>(units.size(), static_cast<std::size_t>(LF_FACESIZE - 1));
  if (length < units.size() && length > 0 && units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF) --length;
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
  std::copy_n(units.begin(), length, font.lfFaceName);
}

LOGFONTW MakeDefaultUIFont() {
  // 12-unit "宋体", weight 400, character set 1, precisions 3 and 2, quality 1, pitch 2.
  LOGFONTW font{};
  font.lfHeight = 12;
  font.lfWeight = 400;
  font.lfCharSet = 1;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 2;
  SetFontFaceName(font, L"宋体");
  return font;
}

}  // namespace Orvic
