/*
 * Turns drawing requests into lines of text that a test can compare, without touching a pixel.
 * Helpers render each argument, writing a null pointer as "null", and the drawing methods pass the
 * joined line to Record, which feeds a shared journal and the canvas's own list. SetSize,
 * AttachWindow and BlitSurface also store their arguments, because the text alone would lose some
 * of them or GetSize must answer them. The dirty region works apart from this log: it leaves no
 * lines and answers from its stored rectangles.
 */
#include "RecordingCanvas.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace OrvicTest {

namespace {

std::string PointText(const POINT* point) {
  if (point == nullptr) return "null";
  return std::to_string(point->x) + "," + std::to_string(point->y);
}

// Hex digits carry no leading zeros, so 0x000000ff reads "0xff". The longest result, "0x" with
// eight digits and the terminator, takes 11 of the 16 characters.
std::string ColorText(COLORREF color) {
  char text[16] = {};
  std::snprintf(text, sizeof(text), "0x%x", static_cast<unsigned>(color));
  return text;
}

std::string PenText(const LinePen* pen) {
  if (pen == nullptr) return "null";
  return std::to_string(pen->kind) + "," + ColorText(pen->color) + "," + std::to_string(pen->width) + "," +
         std::to_string(pen->style);
}

// The strict comparisons mean that touching edges do not count: 0,0,10,10 and 10,0,20,10 give 10 <
// 10, which is false. An empty rectangle therefore meets nothing.
bool Meets(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

std::string RectText(const RECT* rect) {
  if (rect == nullptr) return "null";
  return std::to_string(rect->left) + "," + std::to_string(rect->top) + "," + std::to_string(rect->right) + "," +
         std::to_string(rect->bottom);
}

// ---------------------------------------------------------------------------------------
// RecordingDirtyRegion
// ---------------------------------------------------------------------------------------

BOOL RecordingDirtyRegion::AddRect(const RECT* rect) {
  if (rect == nullptr) return FALSE;
  rects.push_back(*rect);
  return TRUE;
}

int RecordingDirtyRegion::Clear() {
  rects.clear();
  ++clears;
  return 1;
}

int RecordingDirtyRegion::GetRects(RECT* buffer, int n) {
  const int count = static_cast<int>(rects.size());
  // Without a usable buffer the answer is the number stored, so a caller can ask for the size
  // first.
  if (buffer == nullptr || n <= 0) return count;
  // With a buffer the answer is the number copied, not the total: five stored and n = 3 yields the
  // first three and answers 3.
  const int copied = std::min(n, count);
  std::copy_n(rects.begin(), copied, buffer);
  return copied;
}

void RecordingDirtyRegion::Offset(int dx, int dy) {
  for (RECT& rect : rects) rect = RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

BOOL RecordingDirtyRegion::IsDisjoint(const RECT* rect) {
  // Null counts as disjoint, and so does any rectangle while the region is empty.
  if (rect == nullptr) return TRUE;
  return std::none_of(rects.begin(), rects.end(), [rect](const RECT& stored) { return Meets(stored, *rect); }) ? TRUE
                                                                                                               : FALSE;
}

// ---------------------------------------------------------------------------------------
// RecordingCanvas
// ---------------------------------------------------------------------------------------

RecordingCanvas::RecordingCanvas(std::uint32_t componentId, int format)
    : TStandInComponent<Orvic::ILayeredSurface>(componentId), m_format(format) {}

RecordingCanvas::RecordingCanvas(int format) : RecordingCanvas(CanvasIdOfFormat(format), format) {}

void RecordingCanvas::FillRect(const RECT* rect, COLORREF color, BYTE alpha) {
  // std::to_string takes the BYTE as an integer, so an alpha of 255 is written "255" and not as a
  // character.
  Record("FillRect(" + RectText(rect) + "," + ColorText(color) + "," + std::to_string(alpha) + ")");
}

void RecordingCanvas::FrameRect(const RECT* rect, COLORREF color, BYTE alpha, const RECT* clip) {
  Record("FrameRect(" + RectText(rect) + "," + ColorText(color) + "," + std::to_string(alpha) + "," + RectText(clip) +
         ")");
}

void RecordingCanvas::DrawLine(const POINT* from, const POINT* to, COLORREF color, BYTE alpha) {
  Record("DrawLine(" + PointText(from) + "," + PointText(to) + "," + ColorText(color) + "," + std::to_string(alpha) +
         ")");
}

void RecordingCanvas::FillRectPoints(const POINT* from, const POINT* to, const LinePen* pen, BYTE alpha) {
  Record("FillRectPoints(" + PointText(from) + "," + PointText(to) + "," + PenText(pen) + "," + std::to_string(alpha) +
         ")");
}

void RecordingCanvas::SetSize(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
  Record("SetSize(" + std::to_string(newWidth) + "," + std::to_string(newHeight) + ")");
}

void RecordingCanvas::AttachWindow(HWND newWindow) {
  window = newWindow;
  // The text tells only null from non-null, which keeps expected lines independent of handle
  // values; the handle itself is in window.
  Record(newWindow != nullptr ? "AttachWindow" : "AttachWindow(null)");
}

// A non-null size must have room for two ints, width first. The query leaves no line in the log.
void RecordingCanvas::GetSize(int* size) {
  if (size == nullptr) return;
  size[0] = width;
  size[1] = height;
}

void RecordingCanvas::BlitSurface(Orvic::IPellCanvas* surface, int srcX, int srcY, int dstX, int dstY, int blitWidth,
                                  int blitHeight) {
  // The line below omits the source surface, so this entry is where a test can check it. The
  // pointer is stored without taking ownership.
  blits.push_back(BlitCall{surface, srcX, srcY, dstX, dstY, blitWidth, blitHeight});
  Record("BlitSurface(" + std::to_string(srcX) + "," + std::to_string(srcY) + "," + std::to_string(dstX) + "," +
         std::to_string(dstY) + "," + std::to_string(blitWidth) + "," + std::to_string(blitHeight) + ")");
}

Orvic::ILayeredSurface* RecordingCanvas::GetLayeredSurface() {
  return m_format == kCanvasFormatNormal ? nullptr : this;
}

void RecordingCanvas::BeginRect(const RECT* rect, int reserved1, int reserved2) {
  Record("BeginRect(" + RectText(rect) + "," + std::to_string(reserved1) + "," + std::to_string(reserved2) + ")");
}

void RecordingCanvas::SetJournal(CallJournal* journal, std::string name) {
  m_journal = journal;
  m_journalName = std::move(name);
}

void RecordingCanvas::Record(std::string call) {
  // The journal is written first because the next line moves the text away. With the name "back",
  // the entry reads "back:EndDraw".
  Note(m_journal, m_journalName + ":" + call);
  m_calls.push_back(std::move(call));
}

}  // namespace OrvicTest
