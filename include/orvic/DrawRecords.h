// The fixed-layout records that elements hand to drawers, canvases and the font engine, and
// that the scene's paint-record lists carry to a consumer outside this module. Their sizes and
// offsets are shared with other modules, so they never change: every size is checked here and
// every offset by the record layout test. All fields are little-endian 32-bit words unless
// noted; padding is spelt out as named bytes so that a zero-initialised record is zero in every
// byte (records are copied and compared byte by byte).
#pragma once

#include <cstdint>

#include "orvic/WinTypes.h"

// ---------------------------------------------------------------------------------------
// Image draw record (128 bytes): what an image element asks an image drawer to do.
// ---------------------------------------------------------------------------------------

// Values of ImageDrawParams::operation.
constexpr std::int32_t kImageOpStretch = 1;  // scale the source onto the destination
constexpr std::int32_t kImageOpTile = 2;     // copy at natural size, repeated from the tile phase
constexpr std::int32_t kImageOpCircle = 3;   // as kImageOpTile, inside the inscribed ellipse
// ImageDrawParams::mixEffect after every recompute: plain drawing.
constexpr std::int32_t kImageMixPlain = 1;
// ImageDrawParams::color when no colour modulates the image.
constexpr COLORREF kImageNoColor = 0xFFFFFFFFu;

struct ImageDrawParams {
  std::int32_t mixEffect = 0;      // 0: kImageMixPlain after recompute; MixSEffect, SetMixEffect
  std::int32_t operation = 0;      // 4: kImageOpStretch, kImageOpTile or kImageOpCircle
  std::int32_t destX = 0;          // 8
  std::int32_t destY = 0;          // 12
  std::int32_t destWidth = 0;      // 16: negative when mirrored left-right
  std::int32_t destHeight = 0;     // 20: negative when mirrored top-bottom
  std::int32_t srcX = 0;           // 24
  std::int32_t srcY = 0;           // 28
  std::int32_t srcWidth = 0;       // 32
  std::int32_t srcHeight = 0;      // 36
  std::int32_t tilePhaseX = 0;     // 40: source x shown at the destination's left edge
  std::int32_t tilePhaseY = 0;     // 44: source y shown at the destination's top edge
  BYTE alpha = 0;                  // 48: constant opacity, 255 opaque
  BYTE alphaPad[3] = {};           // 49..51: always 0
  COLORREF color = 0;              // 52: kImageNoColor, or a colour multiplied into the image
  std::int32_t frame = 0;          // 56: frame index of a multi-frame image
  std::int32_t inset1 = 0;         // 60: properties 0x10002A..0x10002C, SetInsets
  std::int32_t inset2 = 0;         // 64
  std::int32_t inset3 = 0;         // 68
  float insetFloat = 0.0f;         // 72: property 0x10002D, SetInsets
  std::int32_t paramA = 0;         // 76: SetImageParams
  std::int32_t paramB = 0;         // 80
  std::int32_t pending = 0;        // 84: 0 or 1, SetPendingFlag
  std::uint32_t identityHash = 0;  // 88: hash of the image path and source rectangle
  // 92..107: when drawn directly in stretch mode, the clip rectangle; in a paint record in
  // stretch mode, the drawn part's distance from each edge of the source rectangle. A drawer
  // tells them apart by right > left and bottom > top (a clip) or not (insets).
  RECT clipOrInsets{};
  std::int32_t imageId = 0;  // 108: property 0x20000C
  std::int32_t paramC = 0;   // 112: SetImageParams
  float factors[3] = {};     // 116..127: property 0x20000D
};
static_assert(sizeof(ImageDrawParams) == 128, "ImageDrawParams keeps its 128-byte layout");

// ---------------------------------------------------------------------------------------
// Text draw record (188 bytes): what a text element hands to the font engine (which reads
// the font) and to a text drawer (which draws a text model with it).
// ---------------------------------------------------------------------------------------

// Defaults a new text element writes into its record.
constexpr COLORREF kDefaultSelectTextColor = 0xFFFFFF;
constexpr COLORREF kDefaultSelectBgColor = 0xCC6A24;
constexpr std::int32_t kOpaqueTextAlpha = 255;

struct TextDrawRecord {
  std::uint32_t reserved = 0;          // 0: never set
  std::int32_t x = 0;                  // 4: left of the text on the target
  std::int32_t y = 0;                  // 8: top of the text on the target
  RECT clip{};                         // 12..27: clip rectangle on the target
  LOGFONTW font{};                     // 28..119: the font (face in UTF-16)
  COLORREF textColor = 0;              // 120
  COLORREF selectTextColor = 0;        // 124: kDefaultSelectTextColor in a new element
  COLORREF selectBgColor = 0;          // 128: kDefaultSelectBgColor in a new element
  std::int32_t alignment = 0;          // 132: the AlignMode value
  std::int32_t autoLineChange = 0;     // 136: 0 or 1
  std::int32_t alpha = 0;              // 140: 0..255, kOpaqueTextAlpha in a new element
  std::int32_t lineSpacing = 0;        // 144: extra pixels between lines
  std::int32_t borderOn = 0;           // 148: 0 or 1
  COLORREF borderColor1 = 0;           // 152
  COLORREF borderColor2 = 0;           // 156
  std::int32_t borderWidth = 0;        // 160
  std::int32_t projectionOn = 0;       // 164: 0 or 1
  COLORREF projectionColor = 0;        // 168
  std::int32_t projectionOffsetX = 0;  // 172
  std::int32_t projectionOffsetY = 0;  // 176
  std::int32_t drawOption = 0;         // 180: SetDrawOption; a width when above 0
  std::uint32_t userEffect = 0;        // 184: the text effect service's value for "User"
};
static_assert(sizeof(TextDrawRecord) == 188, "TextDrawRecord keeps its 188-byte layout");

// ---------------------------------------------------------------------------------------
// Paint records of the record drawers (the ids are in orvic/IDrawers.h). Rectangles and points
// are in target (canvas) coordinates.
// ---------------------------------------------------------------------------------------

// Fill record (28 bytes): the colour fill, the selection background of text rows and the
// caret. The fill drawer fills rect; the caret line drawer draws a one-pixel line from
// (rect.left, rect.top) to (rect.right, rect.bottom), the end point excluded.
struct FillRecord {
  std::uint32_t reserved = 0;  // 0: not written by the producers
  BYTE alpha = 0;              // 4: constant opacity 0..255
  BYTE alphaPad[3] = {};       // 5..7: not written by the producers
  RECT rect{};                 // 8..23
  COLORREF color = 0;          // 24
};
static_assert(sizeof(FillRecord) == 28, "FillRecord keeps its 28-byte layout");

// Frame record (44 bytes): the outline of rect, nothing drawn outside clip (bordered rectangle).
struct FrameRecord {
  std::uint32_t reserved = 0;  // 0
  BYTE alpha = 0;              // 4
  BYTE alphaPad[3] = {};       // 5..7
  RECT rect{};                 // 8..23: the outline
  COLORREF color = 0;          // 24
  RECT clip{};                 // 28..43
};
static_assert(sizeof(FrameRecord) == 44, "FrameRecord keeps its 44-byte layout");

// CustomPaintRecord::marker: tells the custom-draw element's record from others.
constexpr std::int32_t kCustomPaintMarker = -1;

// Custom paint record (40 bytes): the custom-draw element's own record; its drawer draws
// nothing (the element's listeners drew already).
struct CustomPaintRecord {
  std::uint32_t reserved = 0;                // 0
  BYTE alpha = 0;                            // 4: the element's alpha
  BYTE alphaPad[3] = {};                     // 5..7
  std::int32_t x = 0;                        // 8
  std::int32_t y = 0;                        // 12
  RECT clip{};                               // 16..31
  std::int32_t marker = kCustomPaintMarker;  // 32: always -1
  std::int32_t value = 0;                    // 36: the element's record value (SetRecordValue)
};
static_assert(sizeof(CustomPaintRecord) == 40, "CustomPaintRecord keeps its 40-byte layout");

// Line styles of LinePen::style; the dash pattern starts at the line's from point.
constexpr std::int32_t kLineStyleSolid = 0;
constexpr std::int32_t kLineStyleDash = 1;        // 18 on, 6 off
constexpr std::int32_t kLineStyleDot = 2;         // 3 on, 3 off
constexpr std::int32_t kLineStyleDashDot = 3;     // 9 on, 6 off, 3 on, 6 off
constexpr std::int32_t kLineStyleDashDotDot = 4;  // 9, 3, 3, 3, 3, 3

// The pen of a grid line (16 bytes), also the pen argument of IPellCanvas::FillRectPoints.
struct LinePen {
  std::int32_t kind = 0;                 // 0: no property sets it; canvases ignore it
  COLORREF color = 0;                    // 4
  std::int32_t width = 1;                // 8: pixels across the line, centred on it (width / 2 before)
  std::int32_t style = kLineStyleSolid;  // 12
};
static_assert(sizeof(LinePen) == 16, "LinePen keeps its 16-byte layout");

// Grid line record (40 bytes): one line of the grid-line element, drawn by the grid line
// drawer as IPellCanvas::FillRectPoints(from, to, pen, alpha).
struct GridLineRecord {
  std::uint32_t reserved = 0;  // 0: not set by the element
  BYTE alpha = 0;              // 4
  BYTE alphaPad[3] = {};       // 5..7: not set by the element
  POINT from{};                // 8..15
  POINT to{};                  // 16..23: excluded from the line
  LinePen pen{};               // 24..39
};
static_assert(sizeof(GridLineRecord) == 40, "GridLineRecord keeps its 40-byte layout");
