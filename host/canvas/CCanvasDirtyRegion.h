// A canvas's own dirty region: a rectangle list that keeps no rectangle inside another, with
// the rules of the product's list collector (component 211). While its canvas paints, every
// rectangle it keeps is reported to the canvas, which prepares that area before the scene
// draws into it.
#pragma once

#include <vector>

#include "orvic/IDirtyRectCollector.h"

namespace Orvic::Host {

// Told of each rectangle the region keeps while it is set.
struct IDirtyRectSink {
  virtual void OnDirtyRectAdded(const RECT& rect) = 0;

 protected:
  ~IDirtyRectSink() = default;
};

class CCanvasDirtyRegion final : public IDirtyRectCollector {
 public:
  CCanvasDirtyRegion() = default;
  virtual ~CCanvasDirtyRegion() = default;
  CCanvasDirtyRegion(const CCanvasDirtyRegion&) = delete;
  CCanvasDirtyRegion& operator=(const CCanvasDirtyRegion&) = delete;

  void Reserved1(int) override {}
  void Reserved2() override {}
  // Keeps the rectangle unless a kept one covers it, dropping those it covers; 0 for null.
  BOOL AddRect(const RECT* rect) override;
  // 0 when the rectangle is kept already or lies inside a kept one; drops kept rectangles
  // that lie inside it.
  BOOL NeedsRect(const RECT* rect) override;
  int Clear() override;
  int GetRects(RECT* buffer, int n) override;
  BOOL IsEmpty() override;
  void Offset(int dx, int dy) override;
  BOOL IsDisjoint(const RECT* rect) override;

  // The sink told of kept rectangles from now on; null stops the reports. Not owned.
  void SetSink(IDirtyRectSink* sink) { m_sink = sink; }
  const std::vector<RECT>& Rects() const { return m_rects; }

 private:
  std::vector<RECT> m_rects;
  IDirtyRectSink* m_sink = nullptr;
};

}  // namespace Orvic::Host
