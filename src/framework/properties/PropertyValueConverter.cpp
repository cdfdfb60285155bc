// Sections: number readers; colours; writers; image descriptions; font texts; words and
// enumerations; behaviour texts; grids.
#include "framework/properties/PropertyValueConverter.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>
#include <system_error>

#include "config/xml/XmlFieldReader.h"
#include "framework/properties/BehaviorParameterKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ValueTextTokenizer.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/TextScan.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

using Orvic::EnumKeywordData;

// The small languages that are not enumerations of property ids.
constexpr EnumKeywordData kImageKindWords[] = {
    {L"COLOR", kImageKindColor}, {L"ONEIMAGE", kImageKindOne}, {L"3HIMAGES", kImageKind3H},
    {L"3VIMAGES", kImageKind3V}, {L"9IMAGES", kImageKind9},
};
// LookupWord compares exactly, case included, so "left" matches nothing here and ConvertAlignText
// leaves the property as it was.
constexpr EnumKeywordData kAlignWords[] = {{L"LEFT", 0}, {L"CENTER", 1}, {L"RIGHT", 2}, {L"STRETCH", 3}};
// "None" shares the value 0 with the fallback in ConvertLayoutModeText, so an unknown word and an
// explicit "None" give the same result.
constexpr EnumKeywordData kLayoutModeWords[] = {
    {L"None", 0}, {L"Left", 1},     {L"Right", 2},      {L"Top", 3},         {L"Bottom", 4}, {L"Fill", 5},
    {L"TopLeft", 6}, {L"TopRight", 7}, {L"BottomLeft", 8}, {L"BottomRight", 9}, {L"Post", 10},
};
// The value is row * 3 + column on a 3 x 3 grid: MiddleRight is 1 * 3 + 2 = 5. Behaviour texts may
// use these names in place of numbers.
constexpr EnumKeywordData kPositionNames[] = {
    {L"TopLeft", 0},    {L"TopMiddle", 1},  {L"TopRight", 2},     {L"MiddleLeft", 3},  {L"MiddleMiddle", 4},
    {L"MiddleRight", 5}, {L"BottomLeft", 6}, {L"BottomMiddle", 7}, {L"BottomRight", 8},
};
constexpr EnumKeywordData kBehaviorWords[] = {
    {L"Beeline", kBehaviorBeeline}, {L"Inflate", kBehaviorInflate},       {L"Throb", kBehaviorThrob},
    {L"ChildrenShow", kBehaviorChildrenShow}, {L"Curve", kBehaviorCurve},
};
// Written by ImageKindName for a value that has no entry in kImageKindWords. MatchImageKind does
// not find it in that table either and so reads it back as kImageKindNone.
constexpr const wchar_t* kNoImageKindWord = L"NONE";

// Where the parts of each image kind land under a state base (the cells of a 3 x 3 grid,
// row by row); the draw mode follows the cells, the image id follows the mode.
struct ImageLayout {
  ImageKind kind;
  // Cell numbers start at 1 and are combined with the state base by a bitwise OR; entries past
  // cellCount are zero filler and must not be read.
  std::array<std::uint8_t, kImagePartCount> cells;
  std::size_t cellCount;
};
// The colour kind has no row because ConvertImageDescription deals with it before searching here.
// A new image kind needs a row here as well as a word in kImageKindWords, or its parts are dropped
// after the kind is stored.
constexpr ImageLayout kImageLayouts[] = {
    {kImageKindOne, {5}, 1},
    {kImageKind3H, {4, 5, 6}, 3},
    {kImageKind3V, {2, 5, 8}, 3},
    {kImageKind9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9},
};

// Where the values of each behaviour kind go, in value order.
constexpr std::uint32_t kBeelineValueIds[] = {
    Orvic::kBehaviorKeyValue1,  Orvic::kBehaviorKeyValue2,  Orvic::kBehaviorKeyValue3, Orvic::kBehaviorKeyValue4,
    Orvic::kBehaviorKeyOriginA, Orvic::kBehaviorKeyOriginB, Orvic::kBehaviorKeyAlignA, Orvic::kBehaviorKeyAlignB};
// The order follows the text, not the key numbers: two values, then right and bottom of the first
// rectangle, then the same four for the second. The third number in the text therefore goes to
// kBehaviorKeyRect1Right, not to kBehaviorKeyValue3.
constexpr std::uint32_t kInflateValueIds[] = {
    Orvic::kBehaviorKeyValue1, Orvic::kBehaviorKeyValue2, Orvic::kBehaviorKeyRect1Right, Orvic::kBehaviorKeyRect1Bottom,
    Orvic::kBehaviorKeyValue3, Orvic::kBehaviorKeyValue4, Orvic::kBehaviorKeyRect2Right, Orvic::kBehaviorKeyRect2Bottom};
// With four ids instead of eight, a curve ignores the fifth and later numbers of its text.
constexpr std::uint32_t kCurveValueIds[] = {Orvic::kBehaviorKeyCurveStartX, Orvic::kBehaviorKeyCurveStartY,
                                            Orvic::kBehaviorKeyCurveEndX, Orvic::kBehaviorKeyCurveEndY};

// The draw-mode enumeration is the one the normal state's draw-mode id selects.
constexpr std::uint32_t kDrawModeSelectorId = kImageStateNormalBase | kImageDrawModeOffset;

// Characters every number is formatted into before it is copied out.
constexpr std::size_t kNumberTextChars = 64;

// A linear, case-sensitive search. On a miss the output keeps what the caller put in it, so
// callers preset their fallback or test the result.
bool LookupWord(std::span<const EnumKeywordData> words, std::wstring_view word, std::int32_t& value) {
  for (const EnumKeywordData& entry : words) {
    if (word == entry.keyword) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

// Building a string view from a null pointer is undefined, so null becomes an empty view here and
// the readers need to handle just the empty case.
std::wstring_view ViewOf(const wchar_t* text) { return text == nullptr ? std::wstring_view() : std::wstring_view(text); }


std::size_t SkipBlanks(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && Orvic::IsCSpace(text[i])) ++i;
  return i;
}

// Restricting digits to ASCII keeps the subtraction of '0' and the narrowing to char in
// DecimalNumberPrefix exact.
bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Blanks, sign and decimal digits, clamped to the 64-bit range.
std::int64_t ParseDecimal64(std::wstring_view text) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  // The magnitude is kept one above the largest positive value, which is the negative bound.
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  std::uint64_t magnitude = 0;
  for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - L'0');
    // The test runs before the multiplication, so the product cannot wrap. With 922337203685477580
    // collected, a next digit 8 still fits and gives exactly kLimit, while 9 fails the test and is
    // set to kLimit. Once there, the magnitude stays there for the remaining digits.
    magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
  }
  // A magnitude of kLimit has no positive signed counterpart to negate, so the minimum is returned
  // directly. Text without digits leaves the magnitude at 0.
  if (negative) return magnitude >= kLimit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  return magnitude >= kLimit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}

// Decimal and hexadecimal numbers read as every other reader of the module reads them.

// The longest prefix that reads as sign, digits, optional point and digits, optional exponent
// (taken only with at least one digit), as ASCII; empty when there is no digit.
std::string DecimalNumberPrefix(std::wstring_view text, int& decimalExponent) {
  std::string out;
  std::size_t i = SkipBlanks(text);
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    // std::from_chars accepts a leading minus but no plus and no blanks, so a plus is skipped
    // without being copied.
    if (text[i] == L'-') out.push_back('-');
    ++i;
  }
  // The power of ten of the leading significant digit, for telling overflow from underflow.
  int leading = 0;
  bool seenSignificant = false;
  bool anyDigit = false;
  for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
    anyDigit = true;
    // Leading zeros are copied but do not count: "00123" ends with leading = 2, the power of ten
    // of its digit 1.
    if (seenSignificant || text[i] != L'0') {
      if (seenSignificant) ++leading;
      seenSignificant = true;
    }
    out.push_back(static_cast<char>(text[i]));
  }
  if (i < text.size() && text[i] == L'.') {
    out.push_back('.');
    ++i;
    // Counts down from the decimal point, so in "0.005" the digit 5 sits at position -3 and
    // leading becomes -3. After a nonzero integer part, leading is already fixed.
    int fractionPosition = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i) {
      anyDigit = true;
      --fractionPosition;
      if (!seenSignificant && text[i] != L'0') {
        seenSignificant = true;
        leading = fractionPosition;
      }
      out.push_back(static_cast<char>(text[i]));
    }
  }
  // A lone sign or point is not a number; the empty result makes ParseFloatView return 0.
  if (!anyDigit) return {};
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    // A second index looks ahead so that "1e" or "1e+" drops the incomplete exponent and still
    // reads as 1.
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) exponentNegative = text[j++] == L'-';
    if (j < text.size() && IsDecimalDigit(text[j])) {
      std::string exponent;
      int exponentValue = 0;
      for (; j < text.size() && IsDecimalDigit(text[j]); ++j) {
        exponent.push_back(static_cast<char>(text[j]));
        // The cap keeps the int from overflowing on a long exponent. It affects just the overflow
        // or underflow decision, since the digits themselves are copied in full for the
        // conversion.
        exponentValue = std::min(exponentValue * 10 + static_cast<int>(text[j] - L'0'), 100000);
      }
      out += exponentNegative ? "e-" : "e";
      out += exponent;
      // "0.005e10" gives -3 + 10 = 7, matching its true size of 5 * 10^7.
      leading += exponentNegative ? -exponentValue : exponentValue;
    }
  }
  decimalExponent = leading;
  return out;
}

float ParseFloatView(std::wstring_view text) {
  int decimalExponent = 0;
  const std::string number = DecimalNumberPrefix(text, decimalExponent);
  if (number.empty()) return 0.0f;
  double value = 0.0;
  const char* first = number.data();
  const char* last = number.data() + number.size();
  const bool negative = number[0] == '-';
  const std::from_chars_result result = std::from_chars(first, last, value);
  // std::from_chars reports overflow and underflow with the same code and leaves value unchanged,
  // so the sign of decimalExponent tells them apart: "1e400" has 400 and clamps to FLT_MAX,
  // "1e-400" has -400 and becomes zero with the sign kept.
  if (result.ec == std::errc::result_out_of_range) {
    if (decimalExponent < 0) return negative ? -0.0f : 0.0f;
    return negative ? -FLT_MAX : FLT_MAX;
  }
  if (result.ec != std::errc()) return 0.0f;
  // A number can fit a double and still be too large for a float, such as "1e39"; clamping before
  // the cast keeps the result finite.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

// Formats into a fixed buffer of kNumberTextChars. A result that does not fit with its terminator
// makes swprintf return a negative count, which becomes an empty string. The widest float,
// -FLT_MAX with "%f", needs 47 characters: sign, 39 digits, point and six decimals.
template <class... Args>
std::wstring FormatText(const wchar_t* format, Args... args) {
  wchar_t text[kNumberTextChars] = {};
  const int written = std::swprintf(text, kNumberTextChars, format, args...);
  return written < 0 ? std::wstring() : std::wstring(text, static_cast<std::size_t>(written));
}

std::wstring CutPart(std::wstring_view part) {
  return std::wstring(part.substr(0, std::min(part.size(), Orvic::kImagePartChars)));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Number readers
// ---------------------------------------------------------------------------------------

std::int32_t PropertyValueConverter::ParseInt(const wchar_t* text) { return Orvic::ParseDecimalInt32(ViewOf(text)); }

// Going through 64 bits lets both unsigned and negative spellings through: "4294967295" and "-1"
// both give 0xFFFFFFFF. Larger numbers keep their low 32 bits, so "4294967296" gives 0.
std::uint32_t PropertyValueConverter::ParseDWord(const wchar_t* text) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ParseDecimal64(ViewOf(text))));
}

float PropertyValueConverter::ParseFloat(const wchar_t* text) { return ParseFloatView(ViewOf(text)); }

// Anything but the exact word "false" counts as true, including null, empty text, "False" and "0".
int PropertyValueConverter::ParseBool(const wchar_t* text) { return ViewOf(text) == L"false" ? 0 : 1; }

std::uint32_t PropertyValueConverter::ParseHex(const wchar_t* text) { return Orvic::ParseHexUInt32(ViewOf(text)); }

// ---------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------

COLORREF PropertyValueConverter::ConvertColorText(const wchar_t* text) const {
  const std::wstring_view view = ViewOf(text);
  // Besides rejecting texts too short to be a colour, this guards the reads of view[0] and view[1]
  // below.
  if (view.size() <= 2) return 0;
  // A hexadecimal colour is taken as a COLORREF, whose lowest byte is red, so 0x0000FF means red
  // and not blue.
  if (view[0] == L'0' && (view[1] == L'x' || view[1] == L'X')) return Orvic::ParseHexUInt32(view);
  ValueTextTokenizer tokens(view);
  std::wstring_view word;
  if (!tokens.Next(L":", word)) return 0;
  if (word == L"RGB") {
    // Channels missing from the text stay 0. Each one present is reduced to its low byte, so 256
    // becomes 0 and -1 becomes 255.
    std::uint32_t channels[3] = {};
    std::wstring_view number;
    for (std::uint32_t& channel : channels) {
      if (tokens.Next(L",", number)) channel = static_cast<std::uint32_t>(Orvic::ParseDecimalInt32(number)) & 0xFFu;
    }
    // Red goes into the lowest byte: "RGB:255,128,0" gives 255 + 128 * 256 = 33023, or 0x0080FF.
    return channels[0] | (channels[1] << 8) | (channels[2] << 16);
  }
  if (word == L"INDEX") {
    // Without a colour library an indexed colour resolves to 0, which is also the result for text
    // that is not understood; callers cannot tell these from black.
    if (m_colorLib == nullptr) return 0;
    return m_colorLib->GetColor(static_cast<std::uint32_t>(Orvic::ParseDecimalInt32(tokens.Rest())));
  }
  return 0;
}

void PropertyValueConverter::ConvertColorProperty(std::uint32_t rowId, const wchar_t* text, IPropertySet& set) const {
  set.SetDWord(rowId, ConvertColorText(text));
}

// ---------------------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------------------

void PropertyValueConverter::FormatInt(std::int32_t value, wchar_t* buffer, std::int32_t length) {
  CopyTextIfFits(FormatText(L"%d", value), buffer, length);
}

void PropertyValueConverter::FormatFloat(float value, wchar_t* buffer, std::int32_t length) {
  CopyTextIfFits(FormatText(L"%f", static_cast<double>(value)), buffer, length);
}

void PropertyValueConverter::FormatBool(int value, wchar_t* buffer, std::int32_t length) {
  CopyTextIfFits(value != 0 ? L"true" : L"false", buffer, length);
}

// Writes the hexadecimal form that ConvertColorText accepts, in the same byte order: 33023 becomes
// "0x0080ff". With a length at or below the minimum the buffer is left untouched.
void PropertyValueConverter::FormatColor(std::uint32_t value, wchar_t* buffer, std::int32_t length) {
  if (length <= Orvic::kFormatColorMinChars) return;
  CopyTextIfFits(FormatText(L"0x%06x", static_cast<unsigned>(value)), buffer, length);
}

// The counterpart of ConvertFontText: integer fields, byte fields, then the face name, separated
// by semicolons. The field order here and there must change together, or a written font no longer
// reads back.
int PropertyValueConverter::FormatFontText(IPropertySet* set, wchar_t* buffer, std::int32_t length) {
  if (set == nullptr || buffer == nullptr || length < 1) return 0;
  std::wstring text;
  for (std::uint32_t i = 0; i < kFontIntFieldCount; ++i) {
    text += FormatText(L"%d", set->GetInt(kFontHeightId + i, 0));
    text += L';';
  }
  for (std::uint32_t i = 0; i < kFontByteFieldCount; ++i) {
    text += FormatText(L"%d", static_cast<int>(set->GetByte(kFontItalicId + i, 0)));
    text += L';';
  }
  std::wstring face(Orvic::kFontFaceReadChars, L'\0');
  set->GetString(kFontFaceNameId, face.data(), Orvic::kFontFaceReadChars, 0);
  // The string is kFontFaceReadChars long and padded with nulls; appending through c_str() stops
  // at the first null and leaves the padding out.
  text += face.c_str();
  // Equal length is refused too, since the terminator needs one more character. The caller then
  // gets 0 instead of a shortened font text.
  if (text.size() >= static_cast<std::size_t>(length)) return 0;
  CopyTextIfFits(text, buffer, length);
  return 1;
}

// ---------------------------------------------------------------------------------------
// Image descriptions
// ---------------------------------------------------------------------------------------

ImageKind PropertyValueConverter::MatchImageKind(std::wstring_view word) {
  std::int32_t kind = kImageKindNone;
  return LookupWord(kImageKindWords, word, kind) ? static_cast<ImageKind>(kind) : kImageKindNone;
}

int PropertyValueConverter::ImageKindName(std::int32_t kind, wchar_t* buffer, std::int32_t length) {
  if (buffer == nullptr || length < Orvic::kImageKindNameMinChars) return 0;
  const wchar_t* word = kNoImageKindWord;
  for (const EnumKeywordData& entry : kImageKindWords) {
    if (entry.value == kind) word = entry.keyword;
  }
  CopyTextIfFits(word, buffer, length);
  return 1;
}

// Rows other than the four listed, the plain background among them, map to the normal state.
// Callers join the base with an offset by a bitwise OR, so a base must have the offset bits clear.
std::uint32_t PropertyValueConverter::ImageStateBase(std::uint32_t rowId) {
  switch (rowId) {
    case kBackgroundHoverPropertyId:
      return kImageStateHoverBase;
    case kBackgroundPressedPropertyId:
      return kImageStatePressedBase;
    case kBackgroundDisablePropertyId:
      return kImageStateDisabledBase;
    case kBackgroundCheckedPropertyId:
      return kImageStateCheckedBase;
    default:
      return kImageStateNormalBase;
  }
}

// Zero stands for an unknown word, a missing enumeration and a keyword whose value is 0 alike.
// Callers treat it as "no mode given" and write nothing. BuildEnumerations has to run first, or no
// word is found.
std::int32_t PropertyValueConverter::MatchDrawMode(std::wstring_view word) const {
  const KeywordMap* modes = FindEnumeration(kDrawModeSelectorId);
  if (modes == nullptr) return 0;
  auto found = modes->find(word);
  return found == modes->end() ? 0 : found->second;
}

COLORREF PropertyValueConverter::SplitImageParts(const wchar_t* text, ImageKind& kind, ImageParts& parts,
                                                 std::size_t& count) const {
  // The outputs are reset before any early return, so a caller that reuses them never sees parts
  // of an earlier text.
  kind = kImageKindNone;
  count = 0;
  for (std::wstring& part : parts) part.clear();
  const std::wstring_view view = ViewOf(text);
  if (view.empty()) return 0;
  ValueTextTokenizer tokens(view);
  std::wstring_view word;
  if (!tokens.Next(L":", word)) return 0;
  kind = MatchImageKind(word);
  if (kind == kImageKindNone) return 0;
  std::wstring_view part;
  if (kind == kImageKindColor) {
    // The kind stays kImageKindColor here although count is 0, so ConvertImageDescription stores
    // colour 0 for a colour description without a value.
    if (!tokens.Next(L";", part)) return 0;
    parts[0] = CutPart(part);
    count = 1;
    return ConvertColorText(parts[0].c_str());
  }
  // The bound is tested first, so parts beyond the array are neither read nor counted, and count
  // stays a valid limit for indexing.
  while (count < parts.size() && tokens.Next(L";", part)) {
    // The placeholder for an empty part leaves its string empty but still counts, so the draw mode
    // and image id after it keep their positions.
    if (part != Orvic::kEmptyImagePart) parts[count] = CutPart(part);
    ++count;
  }
  return 0;
}

void PropertyValueConverter::SplitOneImageParts(const wchar_t* text, ImageKind& kind, ImageParts& parts,
                                                std::size_t& count) const {
  SplitImageParts(text, kind, parts, count);
  // For another kind the parts are already filled by the call above, so kind, count and parts are
  // all cleared to look like a text that did not match.
  if (kind == kImageKindOne) return;
  kind = kImageKindNone;
  count = 0;
  for (std::wstring& part : parts) part.clear();
}

void PropertyValueConverter::ConvertImageDescription(const wchar_t* text, IPropertySet& set, std::uint32_t rowId) const {
  if (text == nullptr) return;
  ImageKind kind = kImageKindNone;
  ImageParts parts;
  std::size_t count = 0;
  const COLORREF color = SplitImageParts(text, kind, parts, count);
  const std::uint32_t base = ImageStateBase(rowId);
  // The kind is stored even when nothing matched, so empty or unknown text sets the state to
  // kImageKindNone, whereas null text returns earlier and changes nothing.
  set.SetInt(base | kImageKindOffset, kind);
  if (kind == kImageKindColor) {
    set.SetDWord(base | kImageColorOffset, color);
    return;
  }
  const ImageLayout* layout = nullptr;
  for (const ImageLayout& candidate : kImageLayouts) {
    if (candidate.kind == kind) layout = &candidate;
  }
  if (layout == nullptr) return;
  // Writes the full set of cells for the kind, using empty strings for parts the text left out, so
  // no image of an earlier description survives in those cells. ImageParts must hold at least the
  // nine entries of the largest layout.
  for (std::size_t i = 0; i < layout->cellCount; ++i) set.SetString(base | layout->cells[i], parts[i].c_str());
  // The mode follows the last cell and the id follows the mode: for "3HIMAGES" they are parts 3
  // and 4, for "ONEIMAGE" parts 1 and 2, counting from zero.
  const std::size_t modePart = layout->cellCount;
  const std::size_t idPart = modePart + 1;
  if (count > modePart) {
    const std::int32_t mode = MatchDrawMode(parts[modePart]);
    if (mode != 0) set.SetInt(base | kImageDrawModeOffset, mode);
  }
  if (count > idPart && Orvic::IsBlankString(parts[idPart].c_str()) == 0) {
    // The id is not combined with the state base. One property serves the different states, and
    // the description converted last with a nonblank id decides it.
    set.SetInt(kImageIdPropertyId, Orvic::ParseDecimalInt32(parts[idPart]));
  }
}

void PropertyValueConverter::ConvertTransGrayPath(const wchar_t* text, IPropertySet& set) const {
  ImageKind kind = kImageKindNone;
  ImageParts parts;
  std::size_t count = 0;
  SplitOneImageParts(text, kind, parts, count);
  // Other kinds leave the set unchanged, unlike ConvertImageDescription, which stores the kind in
  // any case. A third part, the image id, is not used here.
  if (kind != kImageKindOne) return;
  set.SetString(kTransGrayFileId, parts[0].c_str());
  if (count > 1) {
    const std::int32_t mode = MatchDrawMode(parts[1]);
    if (mode != 0) set.SetInt(kTransGrayDrawModeId, mode);
  }
}

// ---------------------------------------------------------------------------------------
// Font texts
// ---------------------------------------------------------------------------------------

void PropertyValueConverter::ConvertFontText(const wchar_t* text, IPropertySet& set) {
  const std::wstring_view view = ViewOf(text);
  if (view.empty()) return;
  std::array<std::wstring_view, Orvic::kFontTextFields> fields;
  std::size_t count = 0;
  ValueTextTokenizer tokens(view);
  std::wstring_view field;
  while (tokens.Next(L";", field)) {
    if (count < fields.size()) fields[count] = field;
    // Counting goes on past the array so that a text with too many fields is caught and logged
    // with its real count, while the surplus fields are not stored.
    ++count;
  }
  // The count is checked before the first write, so a malformed text leaves the previous font
  // whole instead of half replaced.
  if (count != Orvic::kFontTextFields) {
    const int shown = static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
    Orvic::LogToSharedLogger(FormatText(Orvic::kMsgFontFieldCount, shown), 0);
    return;
  }
  for (std::uint32_t i = 0; i < kFontIntFieldCount; ++i) set.SetInt(kFontHeightId + i, Orvic::ParseDecimalInt32(fields[i]));
  for (std::uint32_t i = 0; i < kFontByteFieldCount; ++i) {
    set.SetByte(kFontItalicId + i, static_cast<BYTE>(Orvic::ParseDecimalInt32(fields[kFontIntFieldCount + i]) & 0xFF));
  }
  // The field is a view into the longer text and need not end in a null, so it is copied before
  // being passed as a C string.
  set.SetString(kFontFaceNameId, std::wstring(fields[Orvic::kFontTextFields - 1]).c_str());
}

// ---------------------------------------------------------------------------------------
// Words and enumerations
// ---------------------------------------------------------------------------------------

void PropertyValueConverter::ConvertAlignText(const wchar_t* text, IPropertySet& set) {
  std::int32_t align = 0;
  // An unknown or null word keeps the current alignment; ConvertLayoutModeText instead resets its
  // property to 0.
  if (text != nullptr && LookupWord(kAlignWords, text, align)) set.SetByte(kAlignModePropertyId, static_cast<BYTE>(align));
}

void PropertyValueConverter::ConvertLayoutModeText(const wchar_t* text, IPropertySet& set) {
  std::int32_t mode = 0;
  if (text == nullptr || !LookupWord(kLayoutModeWords, text, mode)) mode = 0;
  set.SetInt(Orvic::kPropLayoutMode, mode);
}

// Returns -1 for a word that is not a position, because 0 is taken by TopLeft.
int PropertyValueConverter::MatchPositionName(std::wstring_view word) {
  std::int32_t position = -1;
  return LookupWord(kPositionNames, word, position) ? position : -1;
}

// Rebuilds both tables from the constant data, so it can be called again without piling up
// entries. Pointers handed out by FindEnumeration do not outlive such a call.
void PropertyValueConverter::BuildEnumerations() {
  m_enumerations.clear();
  m_enumerationOfId.clear();
  for (const Orvic::EnumerationData& data : Orvic::GetEnumerationData()) {
    KeywordMap& keywords = m_enumerations.emplace_back();
    for (const EnumKeywordData& entry : data.keywords) keywords[Keyword(entry.keyword)] = entry.value;
    // The index is stored instead of an address, so it stays right while further enumerations are
    // appended. If an id occurs in two enumerations, the later one wins.
    for (std::uint32_t id : data.propertyIds) m_enumerationOfId[id] = m_enumerations.size() - 1;
  }
}

// Counts map entries, so a keyword repeated inside one enumeration counts once, while the same
// word in two enumerations counts twice.
std::size_t PropertyValueConverter::GetEnumerationKeywordCount() const {
  std::size_t count = 0;
  for (const KeywordMap& keywords : m_enumerations) count += keywords.size();
  return count;
}

const PropertyValueConverter::KeywordMap* PropertyValueConverter::FindEnumeration(std::uint32_t rowId) const {
  auto found = m_enumerationOfId.find(rowId);
  return found == m_enumerationOfId.end() ? nullptr : &m_enumerations[found->second];
}

void PropertyValueConverter::ConvertEnum(const wchar_t* text, IPropertySet& set, std::uint32_t rowId) const {
  const KeywordMap* keywords = FindEnumeration(rowId);
  if (text == nullptr || keywords == nullptr) return;
  auto found = keywords->find(std::wstring_view(text));
  // An unknown keyword writes nothing, and the row keeps its earlier value or default.
  if (found != keywords->end()) set.SetInt(rowId, found->second);
}

// ---------------------------------------------------------------------------------------
// Behaviour texts
// ---------------------------------------------------------------------------------------

void PropertyValueConverter::ConvertBehaviorText(const wchar_t* text, IPropertySet& set) {
  const std::wstring_view view = ViewOf(text);
  if (view.empty()) return;
  ValueTextTokenizer tokens(view);
  std::wstring_view word;
  // The result can be ignored: a word that is not in the table, or an empty one, falls back to
  // Beeline below.
  tokens.Next(L":", word);
  std::int32_t kind = kBehaviorBeeline;
  if (!LookupWord(kBehaviorWords, word, kind)) kind = kBehaviorBeeline;
  set.SetDWord(Orvic::kBehaviorKeyKind, static_cast<DWORD_PTR>(kind));
  if (kind == kBehaviorChildrenShow) return;
  std::wstring_view part;
  if (kind == kBehaviorCurve) {
    // A curve has its path before the numbers, ended by a semicolon. "Curve:p;0,0,100,50" stores
    // path "p", start 0,0 and end 100,50. Without a path, just the kind has been stored by this
    // point.
    if (!tokens.Next(L";", part)) return;
    set.SetString(Orvic::kBehaviorKeyCurvePath, std::wstring(part).c_str());
  }
  // Starts at zero and is written through the full id list below, so numbers missing at the end of
  // the text overwrite older settings with 0. It must be at least as long as the longest id list,
  // which has eight entries.
  std::int32_t values[Orvic::kBehaviorValues] = {};
  for (std::int32_t& value : values) {
    if (!tokens.Next(L",", part)) break;
    // Names are tried first, in whichever place they occur: "MiddleMiddle" gives 4. Other parts
    // are read as decimal numbers.
    const int position = MatchPositionName(part);
    value = position >= 0 ? position : Orvic::ParseDecimalInt32(part);
  }
  std::span<const std::uint32_t> ids = kBeelineValueIds;
  if (kind == kBehaviorInflate || kind == kBehaviorThrob) ids = kInflateValueIds;
  if (kind == kBehaviorCurve) ids = kCurveValueIds;
  for (std::size_t i = 0; i < ids.size(); ++i) set.SetInt(ids[i], values[i]);
}

// ---------------------------------------------------------------------------------------
// Grids
// ---------------------------------------------------------------------------------------

void PropertyValueConverter::ConvertGridText(const wchar_t* text, IPropertySet& set, std::wstring_view word,
                                             std::uint32_t base) {
  if (text == nullptr) return;
  const std::wstring_view view(text);
  ValueTextTokenizer tokens(view);
  std::wstring_view part;
  // A text that starts with a different word leaves the set untouched, so the caller's word acts
  // as a type check.
  if (!tokens.Next(L":", part) || part != word) return;
  const std::int32_t columns = tokens.Next(L",", part) ? Orvic::ParseDecimalInt32(part) : 0;
  const std::int32_t rows = tokens.Next(L";", part) ? Orvic::ParseDecimalInt32(part) : 0;
  // The counts are stored before the check below, so an empty grid still replaces the old size;
  // its list, at base + 2, then keeps the earlier text.
  set.SetInt(base, columns);
  set.SetInt(base + 1, rows);
  // The product is formed in 64 bits because 65536 * 65536 would overflow 32 bits.
  if (static_cast<std::int64_t>(columns) * rows < 1) return;
  // The list is everything after the first semicolon, further semicolons included, and is stored
  // as raw text. A grid with cells but no semicolon stores an empty list.
  const std::size_t separator = view.find(L';');
  const std::wstring list(separator == std::wstring_view::npos ? std::wstring_view() : view.substr(separator + 1));
  set.SetString(base + 2, list.c_str());
}

}  // namespace Orvic
