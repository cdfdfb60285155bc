/*
 * Turns the style and text of rich text elements into markup, appending to a string that the
 * caller has begun with a tag. Attributes are mostly written as differences: font and effect are
 * compared with a base, and what matches it is left out. That base comes from the caller's
 * defaults or, without a font there, from the configured font. Each helper also decides the
 * spacing around its attributes, so the order in which callers use them matters.
 */
#include "text/richtext/RichTextMarkupWriter.h"

#include <cwchar>
#include <string_view>

#include "platform/Kernel.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/markup/MarkupEntities.h"
#include "text/markup/MarkupFontAttributes.h"
#include "text/markup/TextEffectText.h"
#include "text/richtext/RichTextTextElement.h"

namespace Orvic {

namespace {

// An '&' that an entity's name follows, as markup: the markup has no entity for '&', so it
// stands alone in a literal section, which the reader takes as written and which leaves the
// text in the run of its tag.
constexpr std::wstring_view kLiteralAmpersand = L"<x>&</x>";

std::u16string_view FaceUnits(const LOGFONTW& font) {
  // A face name that fills the whole array has no terminator, so the index is checked before the
  // character is read. The returned view points into font, which must outlive it.
  std::size_t length = 0;
  while (length < LF_FACESIZE && font.lfFaceName[length] != u'\0') ++length;
  return {font.lfFaceName, length};
}

void WriteIntAttribute(std::wstring& out, std::wstring_view name, long value,
                       MarkupAttributeSpace space = MarkupAttributeSpace::After) {
  WriteMarkupAttribute(out, name, std::to_wstring(value), space);
}

// "center" for 1, "right" for 2, empty for any other alignment.
std::wstring_view AlignText(int align) { return align == 1 ? L"center" : align == 2 ? L"right" : L""; }

int BoldFlag(const LOGFONTW& font) { return font.lfWeight == kMarkupBoldWeight ? 1 : 0; }

// Whether two records draw the same border and projection (the values of an effect that is
// off do not count).
bool SameTextEffect(const TextDrawRecord& a, const TextDrawRecord& b) {
  const bool border = a.borderOn != 0;
  const bool projection = a.projectionOn != 0;
  // Effects that differ in being on or off are already unequal, so the value comparisons below
  // need to look at one record's flags alone.
  if (border != (b.borderOn != 0) || projection != (b.projectionOn != 0)) return false;
  if (border && (a.borderColor1 != b.borderColor1 || a.borderColor2 != b.borderColor2 || a.borderWidth != b.borderWidth))
    return false;
  return !projection || (a.projectionColor == b.projectionColor && a.projectionOffsetX == b.projectionOffsetX &&
                         a.projectionOffsetY == b.projectionOffsetY);
}

}  // namespace

void WriteMarkupAttribute(std::wstring& out, std::wstring_view name, std::wstring_view value,
                          MarkupAttributeSpace space) {
  // Before also leaves a space behind, as only None suppresses it. For the name id and the value
  // 5, After gives id="5" and a space, Before puts a space on both sides, and None adds neither.
  if (space == MarkupAttributeSpace::Before) out += L' ';
  out += name;
  out += L"=\"";
  out += value;
  out += L'"';
  if (space != MarkupAttributeSpace::None) out += L' ';
}

void WriteColorAttribute(std::wstring& out, std::uint32_t value, bool hover) {
  wchar_t digits[16];
  // The digits are lower case without leading zeros: 0xCC6A24 becomes 0Xcc6a24 and 0x00FF00
  // becomes 0Xff00. A 32-bit value needs at most 10 characters and a terminator, which fits the
  // buffer.
  std::swprintf(digits, sizeof(digits) / sizeof(digits[0]), L"0X%x", static_cast<unsigned>(value));
  WriteMarkupAttribute(out, hover ? L"hc" : L"color", digits);
}

std::wstring FontFaceText(const LOGFONTW& font) {
  const std::u16string_view units = FaceUnits(font);
  // The conversion takes a length in bytes, hence the multiplication by the unit size.
  return plat::Utf16LeToWide(units.data(), units.size() * sizeof(char16_t));
}

void WriteFontAttributes(std::wstring& out, const RichTextTextElement& element, const RichTextMarkupDefaults& defaults) {
  // The configured font is fetched just when the caller gives none. It is held in a local variable
  // so that the reference chosen on the next line stays valid to the end.
  const LOGFONTW configured = defaults.font == nullptr ? GetConfiguredDefaultFont() : LOGFONTW{};
  const LOGFONTW& base = defaults.font != nullptr ? *defaults.font : configured;
  const LOGFONTW& font = element.GetLogFont();
  if (element.GetHorzAlign() != 0) WriteMarkupAttribute(out, L"align", AlignText(element.GetHorzAlign()));
  if (font.lfHeight != base.lfHeight) WriteIntAttribute(out, L"size", font.lfHeight);
  if (font.lfUnderline != base.lfUnderline) WriteIntAttribute(out, L"underline", font.lfUnderline);
  // The raw weights are compared but a flag is written, so a weight that differs from the base and
  // is not kMarkupBoldWeight gives bold="0".
  if (font.lfWeight != base.lfWeight) WriteIntAttribute(out, L"bold", BoldFlag(font));
  if (FaceUnits(font) != FaceUnits(base)) WriteMarkupAttribute(out, L"face", FontFaceText(font));
  if (font.lfItalic != base.lfItalic) WriteIntAttribute(out, L"italic", font.lfItalic);
  if (font.lfStrikeOut != base.lfStrikeOut) WriteIntAttribute(out, L"strike", font.lfStrikeOut);
}

void WriteFontAttributesPlain(std::wstring& out, const RichTextTextElement& element, bool withColor) {
  if (withColor) WriteColorAttribute(out, element.GetTextColor(), false);
  if (element.GetHorzAlign() != 0) WriteMarkupAttribute(out, L"align", AlignText(element.GetHorzAlign()));
  // The configuration answers its documented default font when it cannot be read, so a font
  // to compare with is always there.
  const LOGFONTW base = GetConfiguredDefaultFont();
  const LOGFONTW& font = element.GetLogFont();
  if (font.lfHeight != base.lfHeight) WriteIntAttribute(out, L"size", font.lfHeight);
  if (font.lfUnderline != base.lfUnderline) WriteIntAttribute(out, L"underline", font.lfUnderline);
  // Unlike the size and underline, the bold flag is written even when it agrees with the
  // configured font.
  WriteIntAttribute(out, L"bold", BoldFlag(font));
  if (FaceUnits(font) != FaceUnits(base))
    WriteMarkupAttribute(out, L"face", FontFaceText(font), MarkupAttributeSpace::None);
}

void WriteAlphaAttribute(std::wstring& out, BYTE alpha) {
  // An opaque 255 is left out, while 128 gives alpha="128".
  if (alpha != kRichTextOpaqueAlpha) WriteIntAttribute(out, L"alpha", alpha);
}

void WriteTextStyleAttributes(std::wstring& out, const RichTextTextElement& element, const TextDrawRecord* base) {
  // The alpha is written before the effect comparison, which can end the method early.
  WriteAlphaAttribute(out, element.GetAlpha());
  const TextDrawRecord none{};
  const TextDrawRecord& effect = element.GetEffectRecord();
  // Without a base the comparison is with a zeroed record, so an element with border and
  // projection both off writes no effect attribute.
  if (SameTextEffect(effect, base != nullptr ? *base : none)) return;
  const std::wstring text = TextEffectText().Format(effect);
  // An effect that differs from the base but formats to nothing still gets an attribute, holding a
  // lone semicolon, so the difference shows in the markup.
  WriteMarkupAttribute(out, L"ef", text.empty() ? std::wstring_view(L";") : std::wstring_view(text));
}

void WriteMarkupText(std::wstring& out, std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'<') {
      out += L"&lt;";
    } else if (c == L'>') {
      out += L"&gt;";
    } else if (c == L'&' && StartsWithMarkupEntity(text.substr(i))) {
      // An ampersand that starts no entity falls through and is written plainly, as in "a & b".
      // Where "&lt;" stands in the text and counts as an entity, it becomes "<x>&</x>lt;" and so
      // is not read back as a bracket.
      out += kLiteralAmpersand;
    } else {
      out += c;
    }
  }
}

}  // namespace Orvic
