// A small canvas module for the text drawer tests: it makes canvases with pixels of their own
// and exports the surface entries a real canvas module offers, so that a drawer finds the
// pixels through the module that holds the canvas's code.
#include <cstdint>
#include <vector>

#include "orvic/IPellCanvas.h"
#include "surface/CanvasSurface.h"

namespace {

class CProbeCanvas final : public Orvic::IPellCanvas {
 public:
  CProbeCanvas(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width) * height, 0) {}

  std::uint32_t GetComponentId() override { return kNormalCanvasId; }
  int GetVersion() override { return 1; }
  void Release(int) override { delete this; }
  int GetTag() override { return 0; }
  void SetTag(int) override {}
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}
  int GetPixelFormat() override { return kCanvasFormatNormal; }
  void FillRect(const RECT*, COLORREF, BYTE) override {}
  void FrameRect(const RECT*, COLORREF, BYTE, const RECT*) override {}
  void DrawLine(const POINT*, const POINT*, COLORREF, BYTE) override {}
  void FillRectPoints(const POINT*, const POINT*, const LinePen*, BYTE) override {}
  IDirtyRectCollector* GetDirtyRegion() override { return nullptr; }
  void SetSize(int, int) override {}
  void AttachWindow(HWND) override {}
  void BeginDraw() override {}
  void EndDraw() override {}
  void Reserved19() override {}
  void GetSize(int* size) override {
    if (size != nullptr) {
      size[0] = m_width;
      size[1] = m_height;
    }
  }
  void Reserved21() override {}
  void BlitSurface(IPellCanvas*, int, int, int, int, int, int) override {}
  void Reserved23() override {}
  Orvic::ILayeredSurface* GetLayeredSurface() override { return nullptr; }

  int m_width;
  int m_height;
  std::vector<std::uint32_t> m_pixels;
  int m_marks = 0;
};

}  // namespace

// A new canvas of the size; released with Release.
extern "C" __attribute__((visibility("default"))) Orvic::IPellCanvas* ProbeCreateCanvas(int width, int height) {
  return new CProbeCanvas(width, height);
}

// The pixel at (x, y) as 0xAARRGGBB.
extern "C" __attribute__((visibility("default"))) std::uint32_t ProbeCanvasPixel(Orvic::IPellCanvas* canvas, int x,
                                                                                 int y) {
  auto* probe = static_cast<CProbeCanvas*>(canvas);
  return probe->m_pixels[std::size_t(y) * probe->m_width + x];
}

// How many times a drawer reported written pixels.
extern "C" __attribute__((visibility("default"))) int ProbeCanvasMarks(Orvic::IPellCanvas* canvas) {
  return static_cast<CProbeCanvas*>(canvas)->m_marks;
}

extern "C" __attribute__((visibility("default"))) int OrvicGetCanvasSurface(Orvic::IPellCanvas* canvas,
                                                                            Orvic::Host::CanvasSurfaceView* view) {
  if (canvas == nullptr || view == nullptr) return 0;
  auto* probe = static_cast<CProbeCanvas*>(canvas);
  view->pixels = reinterpret_cast<std::uint8_t*>(probe->m_pixels.data());
  view->width = probe->m_width;
  view->height = probe->m_height;
  view->stride = probe->m_width * 4;
  view->clip = RECT{0, 0, probe->m_width, probe->m_height};
  return 1;
}

extern "C" __attribute__((visibility("default"))) void OrvicMarkCanvasSurface(Orvic::IPellCanvas* canvas, const RECT*) {
  if (canvas != nullptr) ++static_cast<CProbeCanvas*>(canvas)->m_marks;
}
