// Writing rich text elements back as markup the tokenizer reads: the defaults a control passes
// so that attributes equal to them are left out, and the attribute writers the elements share.
// Every writer appends to its output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvic/DrawRecords.h"
#include "orvic/WinTypes.h"

namespace Orvic {

class RichTextTextElement;

// What a control writes its content against: attributes equal to these are left out.
struct RichTextMarkupDefaults {
  const LOGFONTW* font = nullptr;  // the control's default font; null compares with the configuration's
  std::uint32_t textColor = 0;
  std::uint32_t linkColor = 0;
  std::uint32_t linkHoverColor = 0;
  const TextDrawRecord* effect = nullptr;  // the control's default text effect; null: none
};

// The spaces around an attribute: one after it (the usual form), none, or one before it as
// well as the one after it.
enum class MarkupAttributeSpace { After, None, Before };

// Appends name="value" with its space; the value is written as given, without escaping.
void WriteMarkupAttribute(std::wstring& out, std::wstring_view name, std::wstring_view value,
                          MarkupAttributeSpace space = MarkupAttributeSpace::After);
// Appends color="0X.." (hc="0X.." for the hover colour), the value in lowercase hexadecimal.
void WriteColorAttribute(std::wstring& out, std::uint32_t value, bool hover);
// Appends the alignment, size, underline, bold, face, italic and strike attributes of the
// element that differ from the defaults' font.
void WriteFontAttributes(std::wstring& out, const RichTextTextElement& element, const RichTextMarkupDefaults& defaults);
// Appends the font run's colour (withColor), the alignment, and against the configuration's
// default font the size and underline when they differ, the bold flag always and the face when
// it differs; italic and strike-out are not written in this form.
void WriteFontAttributesPlain(std::wstring& out, const RichTextTextElement& element, bool withColor);
// Appends alpha="n" when alpha is not opaque (255).
void WriteAlphaAttribute(std::wstring& out, BYTE alpha);
// Appends the text element's alpha (when not opaque) and its text effect as "ef" when it
// differs from base (null: no effect). An effect of neither border nor projection against a
// base that has one is written ";", an item list that sets none.
void WriteTextStyleAttributes(std::wstring& out, const RichTextTextElement& element, const TextDrawRecord* base);
// Appends text with '<' and '>' written as their entities, and each '&' that an entity's
// name follows in a literal section of its own, so that the markup reads back as text.
void WriteMarkupText(std::wstring& out, std::wstring_view text);
// The face name of a font description as wide text.
std::wstring FontFaceText(const LOGFONTW& font);

}  // namespace Orvic
