// The user object (component 1171): a placeholder that restores another layout (its Content)
// into the window at run time, under itself and filling it, or beside it under its parent. The
// restored sub-layout's root can be shown, hidden, unloaded and loaded again.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kUserObjectCtrlId = 1171;

struct IUserObject : IControl {
  static constexpr std::uint32_t kComponentId = kUserObjectCtrlId;

  // 65. 1 when the sub-layout's root control still exists; otherwise restores the Content and
  //     answers 1 on success, 0 on failure.
  virtual BOOL Load() = 0;
  // 66. Destroys the sub-layout's root control; the library's answer (non-zero on success), 0
  //     when nothing is loaded. A failed destroy keeps the root.
  virtual int Unload() = 0;
  // 67. Shows or hides the sub-layout (loading it first to show it when nothing is loaded); 1
  //     when its root control was shown or hidden, 0 when there is none.
  virtual BOOL ShowContent(BOOL show) = 0;
  // 68. Whether the last restore succeeded and nothing was unloaded since.
  virtual BOOL IsLoaded() = 0;
  // 69. Whether the sub-layout's root is visible; 0 when nothing is loaded or the root is gone.
  virtual BOOL IsContentVisible() = 0;
  // 70. The Content text, owned by the user object and valid until its next change; never null.
  virtual const wchar_t* GetContent() = 0;

 protected:
  ~IUserObject() = default;
};
