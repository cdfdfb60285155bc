// Library operations a windowed control needs beyond the ones every control uses. Each is
// named as the library names it; until the library's interface offers it, the call is answered
// here from what the window can reach itself (or with the library's empty answer).
#pragma once

#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"

namespace Orvic::UILibCalls {

// The UI clock of the control's scene; null without library, core or scene.
inline IUIClock* GetControlUIClock(IUILib* library, IControlManager* manager, int id) {
  if (library == nullptr || manager == nullptr) return nullptr;
  IControlCore* core = manager->GetControlCore(id);
  IScene* scene = core != nullptr ? core->GetScene() : nullptr;
  return scene != nullptr ? scene->GetUIClock() : nullptr;
}

// Records the last mouse position in screen coordinates.
inline void SetCursorScreenPos(IUILib* /*library*/, float /*x*/, float /*y*/) {}

// The root of the layout that follows the mouse (0: none).
inline int GetCurrentLayoutRoot(IUILib* /*library*/) { return 0; }

// The offset the current layout keeps to the mouse.
inline void GetLayoutPos(IUILib* /*library*/, int* x, int* y) {
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = 0;
}

}  // namespace Orvic::UILibCalls
