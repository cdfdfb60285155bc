// Click-to-carry (mode 3): a click on a draggable control, or a pressed move over the focus
// control, starts carrying it at once; each release drops it on the control below, and an
// accepted drop with a target keeps carrying the same control. No delay or distance rule
// applies. The right button cancels.
#pragma once

#include "uilib/drag_drop/DragModeBase.h"
#include "uilib/drag_drop/DragScene.h"

namespace Orvic {

class DragModeClickCarry final : public DragModeBase {
 public:
  using DragModeBase::DragModeBase;

  BOOL Accepts(int controlId, UINT message) override;
  void OnMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Cancel() override;
  BOOL KeepCursor() override { return 1; }
  BOOL BeginFromCode(int controlId, int left, int top, int right, int bottom) override;

 private:
  void OnMove(int controlId, LPARAM lParam);
  void OnRelease(int controlId, LPARAM lParam);
  void OnRightPress();
  // Starts carrying the control at once; nothing unless it is draggable.
  void DragAtOnce(int controlId, LPARAM lParam, int reason);
  // Ends the carried drag: capture, state, the remembered scene's lock and image.
  void End();
  // Unlocks the scene and takes its image off, while the window it belongs to is there.
  static void UnlockScene(const DragScene& scene);

  BOOL m_pressed = 0;
  int m_sourceId = 0;
  // The scene locked while the control is carried.
  DragScene m_scene;
};

}  // namespace Orvic
