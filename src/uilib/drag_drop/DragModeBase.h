// What the three drag modes share: the drag object they work for, the active flag and the grab
// point (a screen position) from which the drag image's offset is taken.
#pragma once

#include "uilib/drag_drop/IDragMode.h"

namespace Orvic {

class ControlManagerDragDrop;

class DragModeBase : public IDragMode {
 public:
  explicit DragModeBase(ControlManagerDragDrop& owner) : m_owner(owner) {}
  DragModeBase(const DragModeBase&) = delete;
  DragModeBase& operator=(const DragModeBase&) = delete;

  BOOL IsActive() override { return m_active; }
  void SetActive(BOOL active) override { m_active = active != 0 ? 1 : 0; }
  void GetGrabOffset(POINT* out, const RECT* imageRect) override;

 protected:
  ~DragModeBase() = default;

  // The grab point becomes the library's cursor position.
  void GrabAtCursor();
  // The grab point becomes the rectangle's centre (halves truncated toward zero).
  void GrabAtCentre(int left, int top, int right, int bottom);

  ControlManagerDragDrop& m_owner;
  BOOL m_active = 0;
  POINT m_grab{};
};

}  // namespace Orvic
