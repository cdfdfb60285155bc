// Drawers: components of another module that draw one kind of drawable onto a canvas with a
// fixed-layout record (orvic/DrawRecords.h). Every drawer has one drawing operation, the first
// after its component operations; the three interfaces below differ only in what they draw.
//
// Image and text drawers are handed out by the drawing selector (component 213) for a pair of
// canvas format and drawable kind (image kinds of orvic/IImageEngine.h, text model kinds 2 and
// 16); the caller may keep one per pair. The paint-record drawers are made by id by the
// elements that name them in their paint-record pairs; a consumer of paint records renders a
// pair (drawer, record) by calling the drawer with its record. A missing drawer draws nothing.
#pragma once

#include <cstdint>

#include "orvic/DrawRecords.h"
#include "orvic/IComponent.h"
#include "orvic/IImageEngine.h"
#include "orvic/IPellCanvas.h"
#include "orvic/ITextModel.h"

// The image drawers that the drawing selector hands out: for image kind 1 on a canvas of
// format 1 and of format 2, and for image kind 4 on a canvas of any format.
constexpr std::uint32_t kImageDrawerNormalId = 212;
constexpr std::uint32_t kImageDrawerChannel4Id = 803;
constexpr std::uint32_t kImageDrawerKind4Id = 843;

// The paint-record drawers, each drawing exactly what the direct canvas operation draws.
constexpr std::uint32_t kFillRecordDrawerId = 0x1000201;       // FillRecord: FillRect(rect, color, alpha)
constexpr std::uint32_t kFrameRecordDrawerId = 0x1000202;      // FrameRecord: FrameRect(rect, color, alpha, clip)
constexpr std::uint32_t kCaretLineRecordDrawerId = 0x1000203;  // FillRecord: DrawLine(left,top -> right,bottom)
constexpr std::uint32_t kGridLineRecordDrawerId = 0x1000204;   // GridLineRecord: FillRectPoints(from, to, pen, alpha)
constexpr std::uint32_t kCustomRecordDrawerId = 0x1000205;     // CustomPaintRecord: draws nothing

// An image drawer (selector rows for image kinds).
struct IImageDrawer : IComponent {
  // 9. Draws the image onto the canvas as the record says (operation, destination, source,
  //    tile phase, alpha, colour, frame, clip); answers 1 when it drew, 0 for a null argument,
  //    a frame out of range or an empty source. Owns nothing it is given.
  virtual int DrawImage(Orvic::IPellCanvas* canvas, IImageObject* image, const ImageDrawParams* params) = 0;

 protected:
  ~IImageDrawer() = default;
};

// A text drawer (selector rows for text model kinds 2 and 16).
struct ITextDrawer : IComponent {
  // 9. Draws the model's lines at the record's position, clipped to its clip, with its font,
  //    colours, selection colours, alignment, alpha and effects; answers 1 when it drew, 0 for
  //    a null argument or an empty text. Owns nothing it is given.
  virtual int DrawText(Orvic::IPellCanvas* canvas, IEditTextModel* model, const TextDrawRecord* record) = 0;

 protected:
  ~ITextDrawer() = default;
};

// A paint-record drawer (the ids above); record points at the record kind its id names.
struct IRecordDrawer : IComponent {
  // 9. Draws the record onto the canvas; answers 1, or 0 for a null argument. Owns neither.
  virtual int DrawRecord(Orvic::IPellCanvas* canvas, const void* record) = 0;

 protected:
  ~IRecordDrawer() = default;
};
