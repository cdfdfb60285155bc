// Pick up and put down with clicks (mode 1): the first click picks the control up (the drag
// begins by delay or distance while the button is down), its release leaves the image following
// the mouse, and the second click drops it. A drop that names a target picks that target up at
// once, so drops may chain. The right button cancels.
#pragma once

#include "uilib/drag_drop/DragModeBase.h"
#include "uilib/drag_drop/DragScene.h"

namespace Orvic {

struct DropResult;

class DragModeClickPickUp final : public DragModeBase {
 public:
  using DragModeBase::DragModeBase;

  BOOL Accepts(int controlId, UINT message) override;
  void OnMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Cancel() override;
  // Hides the cursor while the cursor-visible flag is clear; answers the flag.
  BOOL KeepCursor() override;
  BOOL BeginFromCode(int controlId, int left, int top, int right, int bottom) override;

 private:
  void OnPress(int controlId, LPARAM lParam);
  void OnRelease(LPARAM lParam);
  void OnRightPress();
  // The second click's release: drop, chain, go on or end.
  void PutDown(LPARAM lParam);
  // Picks the drop's target up at once; FALSE when its begin refused.
  bool ChainTo(const DropResult& drop, LPARAM lParam);
  // Locks the source scene and remembers it.
  void LockSourceScene();

  int m_pressCount = 0;
  int m_releasePhase = 0;
  BOOL m_cursorVisible = 1;
  // The scene locked while the image follows the mouse.
  DragScene m_locked;
};

}  // namespace Orvic
