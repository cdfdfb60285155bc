// A canvas of any format for tests of the scene and the elements: records every drawing call
// as a line ("FillRect(2,2,6,6,0xff,255)"), keeps its size, window and draw brackets, and
// answers a dirty region whose rectangles a test sets or reads. Formats 2 and 3 answer
// themselves as their layered surface, format 1 answers none, as the canvases of the canvas
// module do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CallJournal.h"
#include "StandInComponent.h"
#include "orvic/IDirtyRectCollector.h"
#include "orvic/IPellCanvas.h"

namespace OrvicTest {

// "l,t,r,b", or "null".
std::string RectText(const RECT* rect);

// A dirty region that keeps every rectangle added, in order, without merging.
class RecordingDirtyRegion final : public IDirtyRectCollector {
 public:
  RecordingDirtyRegion() = default;
  virtual ~RecordingDirtyRegion() = default;
  RecordingDirtyRegion(const RecordingDirtyRegion&) = delete;
  RecordingDirtyRegion& operator=(const RecordingDirtyRegion&) = delete;

  void Reserved1(int) override {}
  void Reserved2() override {}
  // Appends any non-null rectangle; answers 1 (0 for null).
  BOOL AddRect(const RECT* rect) override;
  BOOL NeedsRect(const RECT* rect) override { return rect != nullptr ? TRUE : FALSE; }
  int Clear() override;
  int GetRects(RECT* buffer, int n) override;
  BOOL IsEmpty() override { return rects.empty() ? TRUE : FALSE; }
  void Offset(int dx, int dy) override;
  BOOL IsDisjoint(const RECT* rect) override;

  std::vector<RECT> rects;
  int clears = 0;
};

// What BlitSurface was called with.
struct BlitCall {
  Orvic::IPellCanvas* surface = nullptr;
  int srcX = 0;
  int srcY = 0;
  int dstX = 0;
  int dstY = 0;
  int width = 0;
  int height = 0;
};

class RecordingCanvas final : public TStandInComponent<Orvic::ILayeredSurface> {
 public:
  RecordingCanvas(std::uint32_t componentId, int format);
  // A canvas of the format under the format's canvas component id.
  explicit RecordingCanvas(int format);

  int GetPixelFormat() override { return m_format; }
  void FillRect(const RECT* rect, COLORREF color, BYTE alpha) override;
  void FrameRect(const RECT* rect, COLORREF color, BYTE alpha, const RECT* clip) override;
  void DrawLine(const POINT* from, const POINT* to, COLORREF color, BYTE alpha) override;
  void FillRectPoints(const POINT* from, const POINT* to, const LinePen* pen, BYTE alpha) override;
  // The recording dirty region, or null after SetHasDirtyRegion(false).
  IDirtyRectCollector* GetDirtyRegion() override { return m_hasDirtyRegion ? &dirtyRegion : nullptr; }
  void SetSize(int width, int height) override;
  void AttachWindow(HWND window) override;
  void BeginDraw() override { Record("BeginDraw"); }
  void EndDraw() override { Record("EndDraw"); }
  void Reserved19() override {}
  void GetSize(int* size) override;
  void Reserved21() override {}
  void BlitSurface(Orvic::IPellCanvas* surface, int srcX, int srcY, int dstX, int dstY, int width, int height) override;
  void Reserved23() override {}
  Orvic::ILayeredSurface* GetLayeredSurface() override;
  HBITMAP GetBitmap() override { return bitmap; }
  void EndRect(const RECT* rect) override { Record("EndRect(" + RectText(rect) + ")"); }
  void BeginRect(const RECT* rect, int reserved1, int reserved2) override;

  // Every call recorded so far, in order.
  const std::vector<std::string>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }
  // Also notes every call, prefixed with name and ":", into a journal shared with other doubles.
  void SetJournal(CallJournal* journal, std::string name);
  void SetHasDirtyRegion(bool has) { m_hasDirtyRegion = has; }

  RecordingDirtyRegion dirtyRegion;
  std::vector<BlitCall> blits;
  int width = 0;
  int height = 0;
  HWND window = nullptr;
  HBITMAP bitmap = nullptr;

 private:
  void Record(std::string call);

  const int m_format;
  bool m_hasDirtyRegion = true;
  std::vector<std::string> m_calls;
  CallJournal* m_journal = nullptr;
  std::string m_journalName;
};

}  // namespace OrvicTest
