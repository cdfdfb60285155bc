// What hears the events of controls: the hooks a host registers with the UI library (for one
// control, or with id -1 for the whole library) and the control manager's observers.
#pragma once

#include "orvic/IListenerRegistry.h"

struct IPropertySet;

struct IControlEventSink : ICallbackBase {
  // 2. Hears an event of a control (-1: of the library); the set carries the event key under
  //    key 4 and belongs to the caller for the duration of the call.
  virtual void OnEvent(int controlId, IPropertySet* set) = 0;

 protected:
  ~IControlEventSink() = default;
};
