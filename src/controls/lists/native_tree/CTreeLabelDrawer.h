// The native tree's labels as the library draws text: the tree view of the platform has no
// fonts, so the control hands its tree view this drawer, which measures with the configured
// default font through the configured font engine and draws each label with the library's
// text drawer on a canvas of its own, laid over the tree view's pixels.
#pragma once

#include <string>

#include "platform/TreeView.h"

namespace Orvic {

class CTreeLabelDrawer final : public plat::ILabelDrawer {
 public:
  // The default font's line height; 0 without a font engine.
  int GetLineHeight() override;
  // The label's advance in the default font; 0 without a font engine.
  int GetTextWidth(const std::wstring& text) override;
  // Draws the label through the library's text drawer; FALSE when no engine, canvas, model or
  // drawer can be had, or nothing lies inside clip.
  BOOL DrawLabel(const plat::BitmapSurface& surface, const RECT& clip, POINT origin, const std::wstring& text,
                 COLORREF color) override;
};

}  // namespace Orvic
