// Press-and-drag (mode 0, the default): a press on a draggable control takes the capture and
// arms the start; the drag follows the captured moves, drops or cancels on the release, and
// every drag of this mode ends with the capture loss that the release brings.
#pragma once

#include "uilib/drag_drop/DragModeBase.h"

namespace Orvic {

class DragModePress final : public DragModeBase {
 public:
  using DragModeBase::DragModeBase;

  BOOL Accepts(int controlId, UINT message) override;
  void OnMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Cancel() override;
  BOOL KeepCursor() override { return 0; }
  // Not available in this mode: always FALSE.
  BOOL BeginFromCode(int, int, int, int, int) override { return 0; }
  // The control a press armed the drag on, 0 when none.
  int PressedId() const { return m_pressedId; }

 private:
  void OnPress(int controlId, LPARAM lParam);
  void OnRelease(LPARAM lParam);
  void OnCaptureLost();
  // Forgets the drag and the press: no drag is under way any more.
  void Forget();

  int m_pressedId = 0;
};

}  // namespace Orvic
