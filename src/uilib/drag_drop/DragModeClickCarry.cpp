#include "uilib/drag_drop/DragModeClickCarry.h"

#include "orvic/IControl.h"
#include "orvic/IControlManager.h"
#include "orvic/IScene.h"
#include "platform/WindowConstants.h"
#include "uilib/drag_drop/ControlManagerDragDrop.h"
#include "uilib/drag_drop/DragDropKeys.h"

namespace Orvic {

BOOL DragModeClickCarry::Accepts(int controlId, UINT message) {
  const int source = m_owner.SourceId();
  if (message == plat::WM_MOUSEMOVE && IsActive() == 0) return 1;
  return message == plat::WM_LBUTTONUP || IsActive() != 0 || (source != 0 && controlId == source) ? 1 : 0;
}

void DragModeClickCarry::OnMessage(int controlId, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case plat::WM_LBUTTONDOWN: m_pressed = 1; break;
    case plat::WM_MOUSEMOVE:
      if (m_pressed != 0 && IsActive() == 0 && controlId != m_sourceId) OnMove(controlId, lParam);
      break;
    case plat::WM_LBUTTONUP: OnRelease(controlId, lParam); break;
    case plat::WM_RBUTTONDOWN: OnRightPress(); break;
    default: break;
  }
}

void DragModeClickCarry::OnMove(int controlId, LPARAM lParam) {
  GrabAtCursor();
  IControlManager* manager = m_owner.Manager();
  if (manager != nullptr && controlId == manager->GetFocusControl()) {
    DragAtOnce(controlId, lParam, kBeginReasonFocusMove);
  }
}

void DragModeClickCarry::OnRelease(int controlId, LPARAM lParam) {
  m_pressed = 0;
  if (IsActive() == 0) {
    DragAtOnce(controlId, lParam, kBeginReasonRelease);
    return;
  }
  // The drop's and the cancel's handlers may end the window the source is drawn in, its scene
  // with it: End asks the window's registration.
  m_scene = m_owner.SourceDragScene();
  if (m_owner.DropTest(1) != 0) {
    const auto x = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    const auto y = static_cast<int>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    // A drop with a target goes on carrying the same control and image, while a handler of it
    // has not removed that control.
    if (m_owner.Drop(x, y).targetId != 0 && !m_owner.SourceEnded()) return;
    End();
    return;
  }
  if (m_owner.CancelNotice(kCancelReasonRefused) == 0) End();
}

void DragModeClickCarry::End() {
  m_owner.ReleaseCapture(m_owner.SourceId());
  m_owner.Reset();
  SetActive(0);
  m_sourceId = 0;
  UnlockScene(m_scene);
  m_scene = DragScene();
}

void DragModeClickCarry::OnRightPress() {
  // The cancel's handlers may end the window the source is drawn in, its scene with it.
  const DragScene scene = m_owner.SourceScene() != nullptr ? m_owner.SourceDragScene() : m_scene;
  m_owner.CancelNotice(kCancelReasonRightButton);
  SetActive(0);
  m_sourceId = 0;
  UnlockScene(scene);
  m_scene = DragScene();
  m_owner.Reset();
}

void DragModeClickCarry::UnlockScene(const DragScene& scene) {
  if (scene.scene == nullptr || scene.window.Ended()) return;
  scene.scene->UnlockDraw();
  scene.scene->SetExclusiveElement(nullptr);
}

void DragModeClickCarry::DragAtOnce(int controlId, LPARAM lParam, int reason) {
  if (!m_owner.IsDragEnabled(controlId)) return;
  m_owner.SetSource(controlId, lParam);
  if (m_sourceId == controlId) m_owner.ReleaseCapture(controlId);
  // The loss of the capture reaches handlers that may end the source (its page): the drag
  // neither keeps its id nor begins.
  if (m_owner.SourceEnded()) return;
  m_sourceId = controlId;
  m_owner.Begin(reason);
  if (IsActive() != 0 && m_scene.scene != nullptr && !m_scene.window.Ended()) m_scene.scene->LockDraw();
}

void DragModeClickCarry::Cancel() {
  m_owner.Reset();
  SetActive(0);
  m_sourceId = 0;
}

BOOL DragModeClickCarry::BeginFromCode(int controlId, int left, int top, int right, int bottom) {
  GrabAtCentre(left, top, right, bottom);
  if (!m_owner.IsDragEnabled(controlId)) return 0;
  m_owner.SetSource(controlId, plat::MAKELPARAM(m_grab.x, m_grab.y));
  m_sourceId = controlId;
  m_owner.Begin(kBeginReasonStart);
  // The carried drag counts as begun whatever the begin answered.
  SetActive(1);
  m_scene = m_owner.SourceDragScene();
  if (m_scene.scene != nullptr) m_scene.scene->LockDraw();
  return 1;
}

}  // namespace Orvic
