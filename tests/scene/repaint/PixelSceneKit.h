// What the pixel tests of scene painting share: the canvas module behind the factory (its
// canvases, image drawers and record drawers), a fill element that draws and records a
// translucent rectangle, a canvas's pixels read back, a whole paint of a scene, and a test
// consumer of paint records that keeps each layer's records by cookie and renders them in
// layer order with the canvas module's drawers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"
#include "support/RecordingFactory.h"
#include "support/StandInComponents.h"

namespace OrvicTest {

// Every id the canvas module makes goes to it; the rest to the stand-ins.
void RouteCanvasModule(RecordingFactory& factory, StandInComponents& standIns);

// A rectangle of one colour at a constant alpha, cut to its element rectangle (SetRect) and to
// the clip it is drawn with. Its paint record is a fill record for the fill record drawer.
// Like the element base, it reports show and rectangle changes to its owner; invalidating is
// left to whoever changes it, as controls do.
class PixelFillElement final : public IVisualElement {
 public:
  PixelFillElement(int width, int height, COLORREF color, BYTE alpha, IRecordDrawer* recordDrawer);
  virtual ~PixelFillElement() = default;

  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int DrawDirty(Orvic::IPellCanvas*, int, int) override { return 1; }
  int GetWidth() override { return m_width; }
  int GetHeight() override { return m_height; }
  BOOL HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < m_width && y < m_height ? 1 : 0; }
  BYTE GetAlpha() override { return m_alpha; }
  void SetAlpha(int alpha) override { m_alpha = static_cast<BYTE>(alpha & 0xFF); }
  BOOL IsShown() override { return m_visible ? 1 : 0; }
  void SetVisible(BOOL visible) override;
  void SetEnabled(BOOL) override {}
  BOOL IsTransparentAt(int, int) override { return m_alpha == 0 ? 1 : 0; }
  void SetOwner(ISceneBase* owner, IElementHost* host) override {
    m_owner = owner;
    m_host = host;
  }
  void SetRect(const RECT* rect) override;
  RECT* GetRect(RECT* out) override {
    if (out != nullptr) *out = m_rect;
    return out;
  }
  void SetLayerIndex(int index) override { m_layerIndex = index; }
  int GetLayerIndex() override { return m_layerIndex; }
  void Set3DMode(BOOL) override {}
  void CopyTo(IVisualElement*) override {}
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  void SetUserData(void*) override {}

  // A new size; the element rectangle follows when it was the whole element.
  void Resize(int width, int height);
  void SetColor(COLORREF color) { m_color = color; }
  COLORREF GetColor() const { return m_color; }
  IElementHost* Host() const { return m_host; }

 private:
  // The drawn rectangle at (x, y) cut to clip; empty when nothing shows.
  RECT Drawn(int x, int y, const RECT& clip) const;
  void ReportBounds();

  int m_width;
  int m_height;
  COLORREF m_color;
  BYTE m_alpha;
  IRecordDrawer* m_recordDrawer;
  bool m_visible = true;
  RECT m_rect{};
  int m_layerIndex = 0;
  ISceneBase* m_owner = nullptr;
  IElementHost* m_host = nullptr;
};

// The canvas's pixels, row by row (premultiplied BGRA as 0xAARRGGBB); empty when it has none.
std::vector<std::uint32_t> CanvasPixelList(Orvic::IPellCanvas* canvas);
// How many pixels of two equal-sized pixel vectors differ in some channel by more than
// tolerance, and the first of them as "(x, y): a vs b"; "" when none does (a size difference
// is reported too).
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                            int tolerance = 0);
// Paints the rectangles onto the canvas as a window paints: they become its dirty region, are
// cleared, and the scene draws into them.
void PaintRects(ISceneBase* scene, Orvic::IPellCanvas* canvas, const std::vector<RECT>& rects);

// Keeps the paint records a scene reports, by layer cookie, and renders them.
class RecordConsumer {
 public:
  RecordConsumer(IImageDrawer* imageDrawer, IRecordDrawer* fillDrawer)
      : m_imageDrawer(imageDrawer), m_fillDrawer(fillDrawer) {}
  // A full pass: the layer order and every changed layer's records.
  void CollectAll(ISceneBase* scene);
  // The pending layers' records replace what was kept for their cookies.
  void CollectDirty(ISceneBase* scene);
  // Clears the canvas to opaque black and draws every kept layer in order.
  void Render(Orvic::IPellCanvas* canvas) const;
  int LayerCount() const { return static_cast<int>(m_order.size()); }

 private:
  struct Kept {
    void* drawer = nullptr;
    std::vector<std::uint8_t> record;
  };
  void Keep(int cookie, PaintRecordPair* pairs, int count);

  IImageDrawer* m_imageDrawer;
  IRecordDrawer* m_fillDrawer;
  std::vector<int> m_order;
  std::map<int, std::vector<Kept>> m_layers;
};

}  // namespace OrvicTest
