// The callback through which a core hears that one of its children moved or that the layout
// it belongs to was restored (id -1), so that a control sized by its children can follow.
#pragma once

#include "orvic/IListenerRegistry.h"

namespace Orvic {

struct IChildChangeListener : ICallbackBase {
  // 2. A child control (or, with -1, the restored layout) changed.
  virtual void OnChildChanged(int controlId) = 0;

 protected:
  ~IChildChangeListener() = default;
};

}  // namespace Orvic
