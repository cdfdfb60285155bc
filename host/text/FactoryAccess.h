// The component factory and shared-instance registry of the process, found in the factory
// module when it is loaded (this module never loads it itself).
#pragma once

#include "orvic/IComponent.h"

namespace OrvicHost {

// The process factory (component 361), or null when no factory module is loaded.
IComponentFactory* FindProcessFactory();
// The shared-instance registry (component 362), or null when no factory module is loaded.
ISingletonRegistry* FindSingletonRegistry();

}  // namespace OrvicHost
