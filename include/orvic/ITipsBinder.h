// The tips binder (component 1364): an invisible control that ties a row of tooltips to a host
// control. Whenever the host is shown the binder lays the tips out in a row beside it, on the
// side where they fit, keeps them off the mouse and moves the host aside; whenever the host is
// hidden it hides them. Host and tips are kept by control id and found again at every use, so
// a control destroyed after binding is simply skipped.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kTipsBinderCtrlId = 1364;

struct ITipsBinder : IControl {
  // 65. Forgets the tips and the host (its hook goes).
  virtual void ClearBinding() = 0;
  // 66. Makes the control the host: the hook leaves the previous host and joins this one;
  //     nothing for null or a control without an id.
  virtual void SetHostControl(IControl* host) = 0;
  // 67. The host when one is bound and still exists, else null; the library owns it.
  virtual IControl* GetHostControl() = 0;
  // 68. Appends a tip unless it is null, has no id or is already there.
  virtual void AddTip(IControl* tip) = 0;
  // 69. Forgets the tips.
  virtual void ClearTips() = 0;

 protected:
  ~ITipsBinder() = default;
};
