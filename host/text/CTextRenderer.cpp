#include "CTextRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "CTextSceneBuilder.h"
#include "platform/Kernel.h"
#include "platform/User.h"

namespace Orvic::Host {

namespace {

struct CanvasExports {
  GetCanvasSurfaceFn accessor = nullptr;
  MarkCanvasSurfaceFn mark = nullptr;
  bool found = false;
};

struct ModuleHooks {
  std::mutex mutex;
  GetCanvasSurfaceFn accessor = nullptr;
  CTextRenderer::UserEffectHook userEffect;
  // The surface exports of the canvas class drawn last (see ExportsOf).
  const void* keptTable = nullptr;
  std::uint64_t keptFrees = 0;
  CanvasExports keptExports;
};

ModuleHooks& Hooks() {
  static ModuleHooks* hooks = new ModuleHooks();  // outlives static destructors
  return *hooks;
}

// The module that holds the canvas's code, found by the address of its function table.
HMODULE CanvasModule(Orvic::IPellCanvas* canvas) {
  return plat::GetModuleHandleFromAddress(*reinterpret_cast<void* const*>(canvas));
}

// The canvas module's surface exports, remembered for the canvas class drawn last: a paint draws
// many texts on one canvas, and finding the module and its exports by name costs more than
// laying a caption out. A module unloaded since may have had its tables' address reused by
// another, so the answer holds only while no module has been unloaded. (Kept beside the hooks,
// under their lock, rather than per thread: this module is loaded and unloaded at run time, and
// its own thread-local storage would outlive it in threads that drew.)
CanvasExports ExportsOf(Orvic::IPellCanvas* canvas) {
  const void* table = *reinterpret_cast<void* const*>(canvas);
  const std::uint64_t frees = plat::ModuleFreeCount();
  ModuleHooks& hooks = Hooks();
  std::lock_guard lock(hooks.mutex);
  if (hooks.keptTable == table && hooks.keptFrees == frees) return hooks.keptExports;
  CanvasExports exports;
  if (HMODULE module = CanvasModule(canvas)) {
    exports.accessor = reinterpret_cast<GetCanvasSurfaceFn>(plat::GetProcAddress(module, kGetCanvasSurfaceExport));
    exports.mark = reinterpret_cast<MarkCanvasSurfaceFn>(plat::GetProcAddress(module, kMarkCanvasSurfaceExport));
    exports.found = true;
  }
  hooks.keptTable = table;
  hooks.keptFrees = frees;
  hooks.keptExports = exports;
  return exports;
}

// Record values beyond these are held at them: nothing of a UI lies further out, and the
// drawer's sums stay in range.
constexpr int kMaxTextCoordinate = 1 << 24;  // position, width option and line spacing
constexpr int kMaxEffectPixels = 256;        // border width and projection offsets

// The record as drawn: every distance within the limits above.
TextDrawRecord WithinLimits(const TextDrawRecord& record) {
  TextDrawRecord held = record;
  auto hold = [](std::int32_t& value, int limit) { value = std::clamp(value, -limit, limit); };
  hold(held.x, kMaxTextCoordinate);
  hold(held.y, kMaxTextCoordinate);
  hold(held.drawOption, kMaxTextCoordinate);
  hold(held.lineSpacing, kMaxTextCoordinate);
  hold(held.projectionOffsetX, kMaxEffectPixels);
  hold(held.projectionOffsetY, kMaxEffectPixels);
  held.borderWidth = std::clamp(held.borderWidth, 0, kMaxEffectPixels);
  return held;
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void SetColour(cairo_t* cr, COLORREF colour, int alpha) {
  cairo_set_source_rgba(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0,
                        alpha / 255.0);
}

// Paints the colour through the mask, moved by (dx, dy).
void PaintMask(cairo_t* cr, const CCoverageMask& mask, COLORREF colour, int alpha, int dx = 0, int dy = 0) {
  if (mask.IsEmpty()) return;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      const_cast<unsigned char*>(mask.Data()), CAIRO_FORMAT_A8, mask.Width(), mask.Height(), mask.Stride());
  SetColour(cr, colour, alpha);
  cairo_mask_surface(cr, surface, mask.Area().left + dx, mask.Area().top + dy);
  cairo_surface_destroy(surface);
}

}  // namespace

CTextRenderer::CTextRenderer(std::uint32_t componentId, std::unique_ptr<IFontSettings> settings)
    : THostComponent(componentId), m_settings(std::move(settings)), m_fonts(m_settings.get()) {}

CTextRenderer::~CTextRenderer() = default;

void CTextRenderer::Release(int /*force*/) { delete this; }

void CTextRenderer::SetSurfaceAccessor(GetCanvasSurfaceFn accessor) {
  std::lock_guard lock(Hooks().mutex);
  Hooks().accessor = accessor;
}

void CTextRenderer::SetUserEffectHook(UserEffectHook hook) {
  std::lock_guard lock(Hooks().mutex);
  Hooks().userEffect = std::move(hook);
}

CFontObject* CTextRenderer::FontFor(IEditTextModel* model, const TextDrawRecord& record) {
  // The model's own font draws when it is one of this module's: its widths laid the text out.
  if (auto* own = dynamic_cast<CFontObject*>(model->GetFont())) return own;
  return m_fonts.Get(record.font, 0);
}

int CTextRenderer::DrawText(Orvic::IPellCanvas* canvas, IEditTextModel* model, const TextDrawRecord* record) {
  if (canvas == nullptr || model == nullptr || record == nullptr) return 0;
  const wchar_t* text = model->GetText();
  if (text == nullptr || text[0] == 0 || model->GetLineCount() <= 0) return 0;

  GetCanvasSurfaceFn accessor = nullptr;
  UserEffectHook userEffect;
  {
    std::lock_guard lock(Hooks().mutex);
    accessor = Hooks().accessor;
    userEffect = Hooks().userEffect;
  }
  MarkCanvasSurfaceFn mark = nullptr;
  if (accessor == nullptr) {
    const CanvasExports exports = ExportsOf(canvas);
    if (!exports.found) return 0;
    accessor = exports.accessor;
    mark = exports.mark;
  }
  CanvasSurfaceView view;
  if (accessor == nullptr || accessor(canvas, &view) == 0 || view.pixels == nullptr || view.width <= 0 ||
      view.height <= 0 || view.stride < view.width * 4 || view.stride % 4 != 0) {
    return 0;
  }
  if (record->userEffect != 0 && userEffect) userEffect(record->userEffect, *record);

  const TextDrawRecord held = WithinLimits(*record);
  const int alpha = std::clamp(held.alpha, 0, 255);
  const RECT surface{0, 0, view.width, view.height};
  RECT clip{};
  plat::IntersectRect(&clip, &held.clip, &view.clip);
  plat::IntersectRect(&clip, &clip, &surface);
  if (alpha == 0 || IsEmpty(clip)) return 1;
  CFontObject* font = FontFor(model, held);
  if (font == nullptr) return 0;

  const int borderWidth = held.borderOn != 0 ? held.borderWidth : 0;
  const int shift =
      held.projectionOn != 0 ? std::max(std::abs(held.projectionOffsetX), std::abs(held.projectionOffsetY)) : 0;
  const TextScene scene = CTextSceneBuilder(*model, held, *font, clip, borderWidth + shift).Build();
  Paint(view, clip, scene, held, alpha);
  if (mark != nullptr) mark(canvas, &clip);
  return 1;
}

void CTextRenderer::Paint(const CanvasSurfaceView& view, const RECT& clip, const TextScene& scene,
                          const TextDrawRecord& record, int alpha) {
  cairo_surface_t* target =
      cairo_image_surface_create_for_data(view.pixels, CAIRO_FORMAT_ARGB32, view.width, view.height, view.stride);
  cairo_t* cr = cairo_create(target);
  cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  cairo_clip(cr);

  for (const RECT& selection : scene.selections) {
    SetColour(cr, record.selectBgColor, alpha);
    cairo_rectangle(cr, selection.left, selection.top, selection.right - selection.left,
                    selection.bottom - selection.top);
    cairo_fill(cr);
  }
  const bool projection = record.projectionOn != 0;
  const int borderWidth = record.borderOn != 0 ? record.borderWidth : 0;
  if (projection || borderWidth > 0) {
    CCoverageMask glyphs = scene.normal;
    glyphs.Merge(scene.selected);
    if (projection) {
      PaintMask(cr, glyphs, record.projectionColor, alpha, record.projectionOffsetX, record.projectionOffsetY);
    }
    if (borderWidth >= 2) {
      // The outermost ring in the second colour, everything inside it in the first.
      PaintMask(cr, glyphs.Grown(borderWidth), record.borderColor2, alpha);
      PaintMask(cr, glyphs.Grown(borderWidth - 1), record.borderColor1, alpha);
    } else if (borderWidth == 1) {
      PaintMask(cr, glyphs.Grown(1), record.borderColor1, alpha);
    }
  }
  PaintMask(cr, scene.normal, record.textColor, alpha);
  PaintMask(cr, scene.selected, record.selectTextColor, alpha);

  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
}

}  // namespace Orvic::Host
