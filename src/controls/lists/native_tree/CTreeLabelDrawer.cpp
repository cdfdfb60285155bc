/*
 * Measures and draws a tree label with one text record, so a label's width comes from the font
 * settings it is later painted with. Drawing goes round trip: the label's part of the target
 * surface is copied to a temporary canvas, the text is drawn over it there, and the block is
 * copied back. The copy back is the last step and runs only after the text drawer succeeds, so a
 * failed draw leaves the target's pixels as they were.
 */
#include "controls/lists/native_tree/CTreeLabelDrawer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "orvic/ICanvasFactory.h"
#include "orvic/IUIConfig.h"
#include "runtime/component/FactoryClient.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

namespace {

// The record a label is drawn with: the default font, opaque, at (x, y), clipped to the canvas.
TextDrawRecord LabelRecord(int x, int y, int width, int height, COLORREF color) {
  TextDrawRecord record{};
  record.font = GetConfiguredDefaultFont();
  record.x = x;
  record.y = y;
  record.clip = RECT{0, 0, width, height};
  record.textColor = color;
  record.alpha = kOpaqueTextAlpha;
  return record;
}

IFontObject* DefaultFontObject() { return CreateFontObject(LabelRecord(0, 0, 0, 0, 0), false); }

// A canvas whose pixels can be reached: one with a layered surface.
int LayeredCanvasFormat() {
  TOrvicPtr<IUIConfig> config;
  return config ? config->GetChannel4CanvasID() : kCanvasFormatChannel4;
}

// Copies a width x height block of pixels between two surfaces.
void CopyPixels(const plat::BitmapSurface& from, int fromLeft, int fromTop, const plat::BitmapSurface& to, int toLeft,
                int toTop, int width, int height) {
  for (int y = 0; y < height; ++y) {
    // Four bytes per pixel, while stride counts bytes per row. Nothing is checked here: the block
    // must lie inside both surfaces, which DrawLabel ensures before either copy.
    std::memcpy(to.bits + static_cast<std::ptrdiff_t>(toTop + y) * to.stride + static_cast<std::ptrdiff_t>(toLeft) * 4,
                from.bits + static_cast<std::ptrdiff_t>(fromTop + y) * from.stride +
                    static_cast<std::ptrdiff_t>(fromLeft) * 4,
                static_cast<std::size_t>(width) * 4);
  }
}

}  // namespace

int CTreeLabelDrawer::GetLineHeight() {
  IFontObject* font = DefaultFontObject();
  return font != nullptr ? std::max(font->GetLineHeight(), 0) : 0;
}

int CTreeLabelDrawer::GetTextWidth(const std::wstring& text) {
  if (text.empty()) return 0;
  IFontObject* font = DefaultFontObject();
  return font != nullptr ? std::max(font->GetTextWidth(text.c_str(), static_cast<int>(text.size())), 0) : 0;
}

BOOL CTreeLabelDrawer::DrawLabel(const plat::BitmapSurface& surface, const RECT& clip, POINT origin,
                                 const std::wstring& text, COLORREF color) {
  // Clamping to the surface keeps both copies within its memory: a clip of -3 to 40 on a surface
  // 30 wide becomes 0 to 30.
  const RECT area{std::max<LONG>(clip.left, 0), std::max<LONG>(clip.top, 0), std::min<LONG>(clip.right, surface.width),
                  std::min<LONG>(clip.bottom, surface.height)};
  if (text.empty() || surface.bits == nullptr || area.left >= area.right || area.top >= area.bottom) return FALSE;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // The canvas starts at the area's corner, so the origin is shifted by it: origin x 12 with
  // area.left 10 draws at 2. An origin left of the area gives a negative x, and the text's start
  // is cut off.
  const TextDrawRecord record = LabelRecord(origin.x - area.left, origin.y - area.top, width, height, color);
  IFontObject* font = CreateFontObject(record, false);
  TOrvicPtr<ICanvasFactory> factory;
  if (font == nullptr || !factory) return FALSE;
  IPellCanvas* canvas = factory->CreateCanvas(LayeredCanvasFormat());
  // A model exists only if the canvas does, so the test of model below covers both.
  IEditTextModel* model = canvas != nullptr ? CreateTextModel(kEditTextModelKind) : nullptr;
  BOOL drawn = FALSE;
  plat::BitmapSurface pixels;
  if (model != nullptr) {
    // The text is drawn on the label's own pixels, as on any canvas of the library, and they
    // go back to the tree view with it.
    canvas->SetSize(width, height);
    ILayeredSurface* layered = canvas->GetLayeredSurface();
    // The sizes must match exactly, since the copies use width and height for both surfaces.
    if (layered != nullptr && plat::GetBitmapSurface(layered->GetBitmap(), &pixels) != FALSE && pixels.bits != nullptr &&
        pixels.width == width && pixels.height == height) {
      CopyPixels(surface, area.left, area.top, pixels, 0, 0, width, height);
      model->SetFont(font);
      model->SetText(text.c_str());
      ITextDrawer* drawer = FindTextDrawer(canvas, model);
      if (drawer != nullptr && drawer->DrawText(canvas, model, &record) != 0) {
        CopyPixels(pixels, 0, 0, surface, area.left, area.top, width, height);
        drawn = TRUE;
      }
    }
  }
  ReleaseTextModel(model);
  if (canvas != nullptr) factory->ReleaseCanvas(canvas);
  return drawn;
}

}  // namespace Orvic
