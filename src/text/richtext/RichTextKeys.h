// The property ids through which the rich text controls configure their elements, and the
// element kinds the document and the layout tell them apart by.
#pragma once

#include <cstdint>

namespace Orvic {

enum RichTextElementKind : int {
  kRichTextFontRun = 0,
  kRichTextLink = 1,
  kRichTextImage = 2,
  kRichTextLineBreak = 3,
};

inline constexpr std::uint32_t kRichTextSelectLinkColorId = 0x102400;  // DWord colour
inline constexpr std::uint32_t kRichTextSelectTextColorId = 0x102405;  // DWord colour
inline constexpr std::uint32_t kRichTextSelectBgColorId = 0x102406;    // DWord colour
inline constexpr std::uint32_t kRichTextTextColorId = 0x102407;        // DWord colour
inline constexpr std::uint32_t kRichTextFontId = 0x102408;             // DWord: const LOGFONTW*
inline constexpr std::uint32_t kRichTextTextId = 0x102409;             // string
inline constexpr std::uint32_t kRichTextImageSourceId = 0x10240A;      // string
inline constexpr std::uint32_t kRichTextRowHeightId = 0x10240B;        // int
inline constexpr std::uint32_t kRichTextImageTipId = 0x102414;         // string
inline constexpr std::uint32_t kRichTextLinkTipId = 0x102415;          // string
inline constexpr std::uint32_t kRichTextHorzAlignId = 0x102417;        // int
inline constexpr std::uint32_t kRichTextLinkIdId = 0x102418;           // int
inline constexpr std::uint32_t kRichTextLinkColorId = 0x102419;        // DWord colour
inline constexpr std::uint32_t kRichTextLinkHoverColorId = 0x10241A;   // DWord colour
inline constexpr std::uint32_t kRichTextImageWidthId = 0x10241C;       // int
inline constexpr std::uint32_t kRichTextImageHeightId = 0x10241D;      // int
inline constexpr std::uint32_t kRichTextImageIdId = 0x10241E;          // int
inline constexpr std::uint32_t kRichTextLinkNameId = 0x102420;         // string
inline constexpr std::uint32_t kRichTextImageNameId = 0x102421;        // string
inline constexpr std::uint32_t kRichTextVertAlignId = 0x102424;        // int

// Text limits of the settings, in characters without the terminator.
inline constexpr int kRichTextTipChars = 255;
inline constexpr int kRichTextNameChars = 1023;
inline constexpr int kRichTextSourceChars = 259;

// The row height a line break gives a row that holds nothing else.
inline constexpr int kRichTextDefaultRowHeight = 15;
// The selection colours a new text element draws with.
inline constexpr std::uint32_t kRichTextSelectBgColor = 0xCC6A24;
inline constexpr std::uint32_t kRichTextSelectTextColor = 0xFFFFFF;
inline constexpr std::uint32_t kRichTextSelectLinkColor = 0x00FF00;
inline constexpr std::uint32_t kRichTextLinkHoverColor = 0xCC6A00;
inline constexpr std::uint32_t kRichTextLinkNormalColor = 0xCC6A24;
inline constexpr int kRichTextOpaqueAlpha = 255;
// The character whose width stands for an ideograph's.
inline constexpr wchar_t kRichTextIdeograph = L'\x4E00';

}  // namespace Orvic
