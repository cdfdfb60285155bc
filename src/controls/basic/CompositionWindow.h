// Where a text-input control puts an input method's composition window: just below its caret,
// so that the text being composed shows next to where it will go.
#pragma once

#include "orvic/IScene.h"
#include "orvic/IVisualElement.h"
#include "platform/User.h"

namespace Orvic {

// Sets the composition window of the window's input context in point form at the caret
// element's position in the window (from the scene), moved down by the caret's height, and
// releases the context. Nothing without a window or an input context; (0, 0) as the element's
// position without a scene.
inline void PlaceCompositionWindowUnder(HWND hwnd, IScene* scene, IVisualElement* caret, int caretHeight) {
  if (hwnd == nullptr) return;
  HIMC context = plat::ImmGetContext(hwnd);
  if (context == nullptr) return;
  int x = 0;
  int y = 0;
  if (scene != nullptr) scene->GetElementPos(caret, &x, &y);
  plat::COMPOSITIONFORM form{};
  form.dwStyle = plat::CFS_POINT;
  form.ptCurrentPos = POINT{x, y + caretHeight};
  plat::ImmSetCompositionWindow(context, &form);
  plat::ImmReleaseContext(hwnd, context);
}

}  // namespace Orvic
