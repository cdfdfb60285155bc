// The text state record and its two sub-records: one look of a caption (font, colour, options,
// layout limits, effects) that the state text element keeps per state and hands to a text
// element's ApplyTextStyle. The record's owner owns the sub-records; a null pointer means the
// look does not set that part.
#pragma once

#include <cstdint>

#include "orvic/WinTypes.h"

// TextStateRecord::options bits.
constexpr std::uint32_t kTextOptionMultiLine = 1u << 0;
constexpr std::uint32_t kTextOptionWordBreak = 1u << 1;
constexpr std::uint32_t kTextOptionAutoLine = 1u << 2;
constexpr std::uint32_t kTextOptionNumberOnly = 1u << 3;
constexpr std::uint32_t kTextOptionPassword = 1u << 4;

// TextEffectParams::flags bits.
constexpr std::uint32_t kTextEffectBorder = 1u << 0;
constexpr std::uint32_t kTextEffectProjection = 1u << 1;

// Margin order in TextLayoutParams::margins and in the EditMargin text.
enum TextMargin : int { kMarginLeft = 0, kMarginTop = 1, kMarginRight = 2, kMarginBottom = 3, kMarginCount = 4 };

// Limits, selection colours, margins, line spacing and alpha of one look.
struct TextLayoutParams {
  std::uint32_t size = sizeof(TextLayoutParams);
  std::int32_t maxLineCount = -1;
  std::int32_t maxChars = -1;
  COLORREF selectBgColor = 0;
  COLORREF selectTextColor = 0;
  std::int32_t margins[kMarginCount] = {};
  std::int32_t lineSpacing = 0;
  BYTE alpha = 255;
  BYTE alphaPad[3] = {};
};

// Border, projection and user effect of one look.
struct TextEffectParams {
  std::uint32_t size = sizeof(TextEffectParams);
  std::int32_t projectionOffsetX = 0;
  std::int32_t projectionOffsetY = 0;
  std::int32_t borderWidth = 0;
  COLORREF borderColor1 = 0;
  COLORREF borderColor2 = 0;
  COLORREF projectionColor = 0;
  std::uint32_t flags = 0;  // kTextEffectBorder, kTextEffectProjection
  std::uint32_t userEffect = 0;
};

// One look; width -1 means no fixed width.
struct TextStateRecord {
  std::uint32_t size = sizeof(TextStateRecord);
  std::int32_t width = -1;
  COLORREF textColor = 0;
  TextLayoutParams* layout = nullptr;
  TextEffectParams* effect = nullptr;
  std::int32_t alignment = 0;
  LOGFONTW* font = nullptr;
  std::uint32_t options = 0;  // kTextOption* bits
};
