/*
 * Turns effect texts into the border, projection and user effect fields of a draw record, and
 * writes the first two back as text. Parse resets the switches, then applies the items in the
 * order they stand, so a later item of the same name overwrites what it gives. Format emits the
 * same layout, and neither keeps state between calls.
 */
#include "text/markup/TextEffectText.h"

#include <cstdint>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/io/TextScan.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

namespace {

constexpr std::int32_t kDefaultEffectExtent = 1;  // border width and projection offsets

// An argument that is not given reads like an empty one: the text after the last ',' is always
// an argument, so "Border:;" has one, empty.
std::uint32_t FirstHexArgument(const EffectItem& item) {
  return item.values.empty() ? 0 : ParseHexUInt32(item.values[0]);
}

}  // namespace

int TextEffectText::Parse(const wchar_t* text, TextDrawRecord& record) const {
  record.borderOn = 0;
  record.projectionOn = 0;
  record.borderWidth = kDefaultEffectExtent;
  if (text == nullptr || *text == L'\0') return 0;
  int read = 0;
  for (const EffectItem& item : SplitEffectItems(text)) {
    if (item.name == L"Border") {
      record.borderOn = 1;
      // One colour fills both fields until a second is given: "Border:ff;" sets both to 0xff.
      record.borderColor1 = record.borderColor2 = FirstHexArgument(item);
      if (item.values.size() > 1) record.borderColor2 = ParseHexUInt32(item.values[1]);
      if (item.values.size() > 2) record.borderWidth = ParseDecimalInt32(item.values[2]);
      read = 1;
    } else if (item.name == L"Projection") {
      record.projectionOn = 1;
      record.projectionColor = FirstHexArgument(item);
      // The offsets are reset here, not at the top: a text without this item leaves the record's
      // old offsets alone.
      record.projectionOffsetX = kDefaultEffectExtent;
      record.projectionOffsetY = kDefaultEffectExtent;
      if (item.values.size() > 1) record.projectionOffsetX = ParseDecimalInt32(item.values[1]);
      if (item.values.size() > 2) record.projectionOffsetY = ParseDecimalInt32(item.values[2]);
      read = 1;
    } else if (item.name == L"User") {
      std::uint32_t value = 0;
      if (TryCreateUserEffect(item.whole, value)) record.userEffect = value;
    }
  }
  return read;
}

std::wstring TextEffectText::Format(const TextDrawRecord& record) const {
  std::wstring text;
  // The longest item fits: a projection with eight hex digits and two eleven-character offsets
  // takes 11 + 8 + 1 + 11 + 1 + 11 + 1 = 44 characters and a terminator.
  wchar_t item[64] = {};
  if (record.borderOn != 0) {
    std::swprintf(item, std::size(item), L"Border:%x,%x,%d;", static_cast<unsigned>(record.borderColor1),
                  static_cast<unsigned>(record.borderColor2), static_cast<int>(record.borderWidth));
    text += item;
  }
  if (record.projectionOn != 0) {
    std::swprintf(item, std::size(item), L"Projection:%x,%d,%d;", static_cast<unsigned>(record.projectionColor),
                  static_cast<int>(record.projectionOffsetX), static_cast<int>(record.projectionOffsetY));
    text += item;
  }
  return text;
}

}  // namespace Orvic
