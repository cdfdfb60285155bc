// The font attributes of markup tags: every rich text control reads them into its runs' fonts
// the same way, and the markup writer writes the bold weight back as the same flag.
#pragma once

#include <string>
#include <string_view>

#include "orvic/WinTypes.h"
#include "runtime/io/TextScan.h"
#include "runtime/services/DefaultFont.h"

namespace Orvic {

// The weights a "bold" attribute stands for (not 0, 0).
inline constexpr LONG kMarkupBoldWeight = 700;
inline constexpr LONG kMarkupNormalWeight = 400;

// Changes font by the attributes read(name, shortName) finds (a std::wstring, empty when the
// tag has none): "size" (sz) the height unless 0; "underline" (u), "italic" (it) and "strike"
// (st) their flags as numbers; "bold" (bl) the bold weight unless 0, else the normal one;
// "face" (fa) the face name, cut to the 31 characters the field holds.
template <typename Read>
void ApplyMarkupFontAttributes(LOGFONTW& font, Read&& read) {
  if (const int size = ParseDecimalInt32(read(std::wstring_view(L"size"), std::wstring_view(L"sz"))); size != 0)
    font.lfHeight = size;
  const struct {
    std::wstring_view name;
    std::wstring_view shortName;
    BYTE* field;
  } flags[] = {{L"underline", L"u", &font.lfUnderline},
               {L"italic", L"it", &font.lfItalic},
               {L"strike", L"st", &font.lfStrikeOut}};
  for (const auto& flag : flags) {
    const std::wstring value = read(flag.name, flag.shortName);
    if (!value.empty()) *flag.field = static_cast<BYTE>(ParseDecimalInt32(value));
  }
  if (const std::wstring bold = read(std::wstring_view(L"bold"), std::wstring_view(L"bl")); !bold.empty())
    font.lfWeight = ParseDecimalInt32(bold) != 0 ? kMarkupBoldWeight : kMarkupNormalWeight;
  if (const std::wstring face = read(std::wstring_view(L"face"), std::wstring_view(L"fa")); !face.empty())
    SetFontFaceName(font, face);
}

}  // namespace Orvic
