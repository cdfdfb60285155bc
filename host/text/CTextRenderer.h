// The text drawers 338, 804 and 815 (canvas formats 1, 2 and 3): they draw a text model with a
// text record straight into the pixels of the canvas (the canvas module hands them out, see
// surface/CanvasSurface.h): lines or vertical columns, colour and alpha, clip, alignment,
// selection, border, projection, underline and strike-out. Glyphs stand exactly where the font
// object's widths put them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "CFontCache.h"
#include "FontSettings.h"
#include "THostComponent.h"
#include "orvic/IDrawers.h"
#include "surface/CanvasSurface.h"

namespace Orvic::Host {

class CCoverageMask;
struct TextScene;

class CTextRenderer final : public THostComponent<ITextDrawer> {
 public:
  // What a record's user effect is handed to (the effect itself draws nothing here).
  using UserEffectHook = std::function<void(std::uint32_t effect, const TextDrawRecord& record)>;

  // settings serve the fonts of records whose model has no font of this module (may be null).
  CTextRenderer(std::uint32_t componentId, std::unique_ptr<IFontSettings> settings);
  ~CTextRenderer();
  CTextRenderer(const CTextRenderer&) = delete;
  CTextRenderer& operator=(const CTextRenderer&) = delete;

  // Ends the drawer.
  void Release(int force) override;

  int DrawText(Orvic::IPellCanvas* canvas, IEditTextModel* model, const TextDrawRecord* record) override;

  // Module-wide: the function that hands out a canvas's pixels (null: the one the canvas's own
  // module exports).
  static void SetSurfaceAccessor(GetCanvasSurfaceFn accessor);
  // Module-wide: receives every non-zero user effect of a drawn record (null: ignored).
  static void SetUserEffectHook(UserEffectHook hook);

 private:
  CFontObject* FontFor(IEditTextModel* model, const TextDrawRecord& record);
  void Paint(const CanvasSurfaceView& view, const RECT& clip, const TextScene& scene, const TextDrawRecord& record,
             int alpha);

  std::unique_ptr<IFontSettings> m_settings;
  CFontCache m_fonts;
};

}  // namespace Orvic::Host
