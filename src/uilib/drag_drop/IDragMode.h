// One way of dragging (press-and-drag, pick up and put down with clicks, click-to-carry): the
// drag object hands it the messages it wants and asks it how the drag goes on.
#pragma once

#include "orvic/WinTypes.h"

namespace Orvic {

struct IDragMode {
  // 1. TRUE when the mode wants this message of the control.
  virtual BOOL Accepts(int controlId, UINT message) = 0;
  // 2. Reacts to one message of the control.
  virtual void OnMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // 3. TRUE while a drag has begun and was not refused.
  virtual BOOL IsActive() = 0;
  // 4. Marks a drag as begun (TRUE) or over.
  virtual void SetActive(BOOL active) = 0;
  // 5. Ends the drag without a drop.
  virtual void Cancel() = 0;
  // 6. Asked on WM_SETCURSOR while a drag image shows: TRUE keeps the cursor as it is.
  virtual BOOL KeepCursor() = 0;
  // 7. Writes the grab point relative to the image rectangle, clamped into it; nothing for null.
  virtual void GetGrabOffset(POINT* out, const RECT* imageRect) = 0;
  // 8. Starts dragging the control (screen rectangle given) without a press; FALSE when the
  //    mode does not start one.
  virtual BOOL BeginFromCode(int controlId, int left, int top, int right, int bottom) = 0;

 protected:
  ~IDragMode() = default;
};

}  // namespace Orvic
