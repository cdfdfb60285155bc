#include "uilib/drag_drop/DragModePress.h"

#include "orvic/IControl.h"
#include "orvic/IScene.h"
#include "platform/WindowConstants.h"
#include "uilib/drag_drop/ControlManagerDragDrop.h"
#include "uilib/drag_drop/DragDropKeys.h"

namespace Orvic {

BOOL DragModePress::Accepts(int controlId, UINT message) {
  return message == plat::WM_LBUTTONDOWN || (m_pressedId != 0 && controlId == m_pressedId) ? 1 : 0;
}

void DragModePress::OnMessage(int controlId, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case plat::WM_LBUTTONDOWN: OnPress(controlId, lParam); break;
    case plat::WM_LBUTTONUP: OnRelease(lParam); break;
    case plat::WM_CAPTURECHANGED: OnCaptureLost(); break;
    default: break;
  }
}

void DragModePress::OnPress(int controlId, LPARAM lParam) {
  GrabAtCursor();
  if (!m_owner.IsDragEnabled(controlId)) return;
  m_pressedId = controlId;
  m_owner.SetSource(controlId, lParam);
  if (IControl* control = m_owner.ControlOf(controlId)) control->SetCapture();
  m_owner.ArmDelayTimer();
}

void DragModePress::OnRelease(LPARAM lParam) {
  // The capture release below resets the drag: keep what is cleared after it.
  const int source = m_owner.SourceId();
  // The drop's and the cancel's handlers may end the window the source is drawn in, its scene
  // with it.
  const DragScene scene = m_owner.SourceDragScene();
  if (IsActive() != 0) {
    if (m_owner.DropTest(1) != 0)
      m_owner.Drop(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    else
      m_owner.CancelNotice(kCancelReasonRefused);
  }
  if (scene.scene != nullptr && !scene.window.Ended()) scene.scene->SetExclusiveElement(nullptr);
  // A drop or cancel handler that removed the source (with its page, say) took the capture it
  // held along: the capture loss that ends the drag never comes, and the ids kept may name
  // controls of the next page. The drag ends here.
  if (m_owner.SourceEnded()) {
    Forget();
    return;
  }
  // A release before the drag began ends the armed press as well: the capture loss resets it
  // and stops the delay timer.
  m_owner.ReleaseCapture(source != 0 ? source : m_pressedId);
}

void DragModePress::OnCaptureLost() {
  m_owner.KillDelayTimer();
  if (IScene* scene = m_owner.SourceScene()) scene->SetExclusiveElement(nullptr);
  m_owner.ReleaseCapture(m_owner.SourceId());
  Forget();
}

void DragModePress::Forget() {
  m_owner.Reset();
  SetActive(0);
  m_pressedId = 0;
}

void DragModePress::Cancel() { m_owner.ReleaseCapture(m_owner.SourceId()); }

}  // namespace Orvic
