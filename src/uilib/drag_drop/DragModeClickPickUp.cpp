#include "uilib/drag_drop/DragModeClickPickUp.h"

#include "orvic/IControl.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IScene.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "uilib/drag_drop/ControlManagerDragDrop.h"
#include "uilib/drag_drop/DragDropKeys.h"

namespace Orvic {

BOOL DragModeClickPickUp::Accepts(int controlId, UINT message) {
  const int source = m_owner.SourceId();
  return message == plat::WM_LBUTTONDOWN || IsActive() != 0 || (source != 0 && controlId == source) ? 1 : 0;
}

void DragModeClickPickUp::OnMessage(int controlId, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case plat::WM_LBUTTONDOWN: OnPress(controlId, lParam); break;
    case plat::WM_LBUTTONUP: OnRelease(lParam); break;
    case plat::WM_RBUTTONDOWN: OnRightPress(); break;
    default: break;
  }
}

void DragModeClickPickUp::OnPress(int controlId, LPARAM lParam) {
  if (IsActive() != 0) {
    m_pressCount = m_pressCount == 0 ? 1 : 0;
    return;
  }
  GrabAtCursor();
  if (m_pressCount != 0) {
    m_pressCount = 0;
    return;
  }
  m_pressCount = 1;
  if (!m_owner.IsDragEnabled(controlId)) {
    m_pressCount = 0;
    return;
  }
  // A new pick-up starts its clicks afresh, whatever the last drag ended with.
  m_releasePhase = 0;
  m_owner.SetSource(controlId, lParam);
  if (IControl* control = m_owner.ControlOf(controlId)) control->SetCapture();
  m_owner.ArmDelayTimer();
}

void DragModeClickPickUp::OnRelease(LPARAM lParam) {
  if (IsActive() == 0) {
    // Released before the drag began: nothing was picked up.
    Cancel();
    return;
  }
  if (m_pressCount == 1 && m_releasePhase == 0) {
    m_releasePhase = 1;
    LockSourceScene();
    m_owner.ReleaseCapture(m_owner.SourceId());
    return;
  }
  if (m_pressCount == 0 && m_releasePhase == 1) PutDown(lParam);
}

void DragModeClickPickUp::PutDown(LPARAM lParam) {
  m_releasePhase = 2;
  // The drop's and the cancel's handlers may end the window the source is drawn in, its scene
  // with it.
  const DragScene scene = m_owner.SourceDragScene();
  if (m_owner.DropTest(1) != 0) {
    const DropResult drop = m_owner.Drop(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    if (drop.targetId != 0) {
      if (!ChainTo(drop, lParam) && scene.scene != nullptr && !scene.window.Ended())
        scene.scene->SetExclusiveElement(nullptr);
      return;
    }
  } else if (m_owner.CancelNotice(kCancelReasonRefused) != 0) {
    m_pressCount = 1;
    m_releasePhase = 1;
    return;
  }
  // The drag ends here.
  m_owner.Reset();
  SetActive(0);
  m_releasePhase = 0;
  if (scene.scene != nullptr && !scene.window.Ended() && scene.scene->IsDrawLocked() != 0) {
    scene.scene->UnlockDraw();
    m_owner.ShowStandardCursor(kCursorNormal);
    scene.scene->SetExclusiveElement(nullptr);
  }
  m_locked = DragScene();
}

bool DragModeClickPickUp::ChainTo(const DropResult& drop, LPARAM lParam) {
  m_pressCount = 1;
  m_releasePhase = 1;
  if (m_locked.scene != nullptr && !m_locked.window.Ended()) m_locked.scene->UnlockDraw();
  m_locked = DragScene();
  m_owner.Reset();
  GrabAtCursor();
  m_owner.SetSource(drop.targetId, lParam);
  if (!m_owner.Begin(kBeginReasonStart)) {
    // The begin cancelled through this mode already.
    m_releasePhase = 0;
    return false;
  }
  m_owner.ReleaseCapture(m_owner.SourceId());
  // The loss of the capture reaches handlers that may end the chained source (its page): the
  // drag ends there, with nothing of the drop's image.
  if (m_owner.SourceEnded()) {
    m_owner.Reset();
    SetActive(0);
    m_pressCount = 0;
    m_releasePhase = 0;
    return false;
  }
  plat::SetCursor(nullptr);
  m_owner.SetImage(drop.imageId, drop.imageText);
  m_owner.PrepareImage();
  LockSourceScene();
  return true;
}

void DragModeClickPickUp::OnRightPress() {
  // The cancel's handlers, and those of the capture's loss, may end the source and the window it
  // is drawn in (its page): the capture goes with an ended source, and the scene is unlocked
  // only while its window is there.
  const DragScene scene = m_owner.SourceDragScene();
  m_owner.CancelNotice(kCancelReasonRightButton);
  SetActive(0);
  m_pressCount = 0;
  m_releasePhase = 0;
  m_owner.ReleaseCapture(m_owner.SourceId());
  if (scene.scene != nullptr && !scene.window.Ended()) {
    scene.scene->UnlockDraw();
    scene.scene->SetExclusiveElement(nullptr);
  }
  m_locked = DragScene();
  m_owner.Reset();
}

void DragModeClickPickUp::Cancel() {
  m_owner.ReleaseCapture(m_owner.SourceId());
  m_owner.Reset();
  SetActive(0);
  m_pressCount = 0;
}

BOOL DragModeClickPickUp::KeepCursor() {
  if (m_cursorVisible == 0) plat::SetCursor(nullptr);
  return m_cursorVisible;
}

BOOL DragModeClickPickUp::BeginFromCode(int controlId, int left, int top, int right, int bottom) {
  GrabAtCentre(left, top, right, bottom);
  m_pressCount = 1;
  if (!m_owner.IsDragEnabled(controlId)) {
    m_pressCount = 0;
    return 0;
  }
  m_owner.SetSource(controlId, plat::MAKELPARAM(m_grab.x, m_grab.y));
  m_owner.Begin(kBeginReasonStart);
  m_releasePhase = 1;
  m_cursorVisible = 0;
  plat::SetCursor(nullptr);
  LockSourceScene();
  return 1;
}

void DragModeClickPickUp::LockSourceScene() {
  const DragScene scene = m_owner.SourceDragScene();
  if (scene.scene == nullptr) return;
  scene.scene->LockDraw();
  m_locked = scene;
}

}  // namespace Orvic
