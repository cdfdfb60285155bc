// The text languages of property values and their converters: numbers, booleans, colours,
// image descriptions, font texts, alignment and layout-mode words, the keyword
// enumerations, behaviour parameters, image and colour grids and the grey-transition image.
// Each converter reads a value text and writes typed entries into a property set; a text it
// cannot read stores nothing unless its language defines a default.
//
// Keywords are compared exactly (case matters). Decimal numbers: leading blanks, an optional
// sign, digits up to the first other character; no digits read 0; values beyond the range
// read the nearest bound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/properties/PropertyTableData.h"
#include "orvic/IColorLib.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIProperty.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {
// Parts of an image description, and the characters a part keeps.
constexpr std::size_t kImageDescriptionParts = 11;
constexpr std::size_t kImagePartChars = 259;
// Fields of a font text.
constexpr std::size_t kFontTextFields = 14;
// Characters a face name is read into when a font text is written back.
constexpr int kFontFaceReadChars = 1024;
// Values of a behaviour text.
constexpr std::size_t kBehaviorValues = 8;
// Formatted colours need this many characters and more ("0x" and up to eight digits).
constexpr int kFormatColorMinChars = 10;
// Characters ImageKindName needs.
constexpr int kImageKindNameMinChars = 10;
// A font text whose field count is wrong (level 0 of the shared logger).
constexpr const wchar_t* kMsgFontFieldCount = L"字体属性的个数不对，不予解析，当前的字体属性为%d个";
// The part that stands for an empty part of an image description.
constexpr std::wstring_view kEmptyImagePart = L"null";

class PropertyValueConverter {
 public:
  using ImageParts = std::array<std::wstring, Orvic::kImageDescriptionParts>;

  PropertyValueConverter() = default;
  PropertyValueConverter(const PropertyValueConverter&) = delete;
  PropertyValueConverter& operator=(const PropertyValueConverter&) = delete;

  // The library that "INDEX" colours read; null makes them 0. Not owned.
  void SetColorLibrary(IColorLib* library) { m_colorLib = library; }
  IColorLib* GetColorLibrary() const { return m_colorLib; }
  // Fills the enumerations from the constant data (again, when called again).
  void BuildEnumerations();
  // Keywords held over all enumerations.
  std::size_t GetEnumerationKeywordCount() const;

  // Numbers and words (null or empty texts read 0 unless said otherwise).
  static std::int32_t ParseInt(const wchar_t* text);
  // A decimal number read in 64 bits and cut to its low 32 bits ("-1" reads 0xFFFFFFFF).
  static std::uint32_t ParseDWord(const wchar_t* text);
  // A decimal floating-point number (sign, digits, point, exponent) narrowed to float;
  // magnitudes beyond float read the largest float of that sign.
  static float ParseFloat(const wchar_t* text);
  // 0 only for exactly "false".
  static int ParseBool(const wchar_t* text);
  // Hexadecimal with an optional sign and "0x"; beyond 32 bits reads 0xFFFFFFFF.
  static std::uint32_t ParseHex(const wchar_t* text);
  // "0x..." as the COLORREF itself, "RGB:r,g,b" (each cut to 8 bits), "INDEX:n" from the
  // colour library; 0 for texts of at most two characters and any other word.
  COLORREF ConvertColorText(const wchar_t* text) const;

  // Writers: nothing for a null buffer, a length below 1, or a text that does not fit.
  static void FormatInt(std::int32_t value, wchar_t* buffer, std::int32_t length);
  static void FormatFloat(float value, wchar_t* buffer, std::int32_t length);
  static void FormatBool(int value, wchar_t* buffer, std::int32_t length);
  // Nothing unless length exceeds kFormatColorMinChars.
  static void FormatColor(std::uint32_t value, wchar_t* buffer, std::int32_t length);
  // The font text of the set's fourteen font ids; 1 when it was written, else 0 (buffer
  // untouched).
  static int FormatFontText(IPropertySet* set, wchar_t* buffer, std::int32_t length);

  // Converters behind the value kinds; each ignores a null text.
  // Kind 7: the image description under the state base that rowId belongs to.
  void ConvertImageDescription(const wchar_t* text, IPropertySet& set, std::uint32_t rowId) const;
  // Kind 8: the fourteen font ids, or nothing (and a log line) for a wrong field count.
  static void ConvertFontText(const wchar_t* text, IPropertySet& set);
  // Kind 9: "LEFT", "CENTER", "RIGHT", "STRETCH" as a byte under kAlignModePropertyId.
  static void ConvertAlignText(const wchar_t* text, IPropertySet& set);
  // Kind 10: the layout mode word as an int under Orvic::kPropLayoutMode; 0 for other words.
  static void ConvertLayoutModeText(const wchar_t* text, IPropertySet& set);
  // Kind 11: the keyword's value under rowId, from the enumeration rowId selects.
  void ConvertEnum(const wchar_t* text, IPropertySet& set, std::uint32_t rowId) const;
  // Kind 12: behaviour kind and values.
  static void ConvertBehaviorText(const wchar_t* text, IPropertySet& set);
  // Kinds 13 and 14: "<word>:columns,rows;list" under base + 0, 1, 2.
  static void ConvertGridText(const wchar_t* text, IPropertySet& set, std::wstring_view word, std::uint32_t base);
  // Kind 15: the colour text as a DWORD under rowId.
  void ConvertColorProperty(std::uint32_t rowId, const wchar_t* text, IPropertySet& set) const;
  // Kind 16: a "ONEIMAGE" description's file and draw mode under the grey-transition ids.
  void ConvertTransGrayPath(const wchar_t* text, IPropertySet& set) const;

  // Helpers of the image description.
  static ImageKind MatchImageKind(std::wstring_view word);
  // Splits a description into its kind and parts (at most kImageDescriptionParts, each cut to
  // kImagePartChars, "null" made empty); answers the colour of a "COLOR" description, else 0.
  COLORREF SplitImageParts(const wchar_t* text, ImageKind& kind, ImageParts& parts, std::size_t& count) const;
  // SplitImageParts for "ONEIMAGE" descriptions only; other kinds give kind 0 and no parts.
  void SplitOneImageParts(const wchar_t* text, ImageKind& kind, ImageParts& parts, std::size_t& count) const;
  // "TopLeft" 0 ... "BottomRight" 8, or -1.
  static int MatchPositionName(std::wstring_view word);
  // Writes the kind's word ("NONE" for any other kind) when length is at least
  // kImageKindNameMinChars; answers 1 when written.
  static int ImageKindName(std::int32_t kind, wchar_t* buffer, std::int32_t length);
  // The state base of the image ids a row's description lands under.
  static std::uint32_t ImageStateBase(std::uint32_t rowId);
  // The draw mode of a word, or 0 when it names none.
  std::int32_t MatchDrawMode(std::wstring_view word) const;

 private:
  using Keyword = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using KeywordMap = std::map<Keyword, std::int32_t, std::less<>,
                              Orvic::ModuleStdAllocator<std::pair<const Keyword, std::int32_t>>>;
  using EnumerationList = std::vector<KeywordMap, Orvic::ModuleStdAllocator<KeywordMap>>;
  using SelectorMap = std::map<std::uint32_t, std::size_t, std::less<>,
                               Orvic::ModuleStdAllocator<std::pair<const std::uint32_t, std::size_t>>>;

  // The enumeration rowId selects, or null.
  const KeywordMap* FindEnumeration(std::uint32_t rowId) const;

  IColorLib* m_colorLib = nullptr;
  EnumerationList m_enumerations;
  SelectorMap m_enumerationOfId;
};

}  // namespace Orvic
