// What a dialog's core answers beside IControlCore: the message dispatcher brings dialogs
// under a pressed point to the top of their siblings. Found on a core with dynamic_cast.
#pragma once

#include "orvic/WinTypes.h"

struct IDialogCore {
  // TRUE for the core of a dialog.
  virtual BOOL IsDialog() = 0;

 protected:
  ~IDialogCore() = default;
};
