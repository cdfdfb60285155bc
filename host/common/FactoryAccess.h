// The component factory and shared-instance registry of the process, found in the factory
// module when it is loaded (a stand-in module never loads it itself). Compiled into each
// stand-in module that reaches components of other modules.
#pragma once

#include "orvic/IComponent.h"

namespace Orvic::Host {

// The process factory (component 361), or null when no factory module is loaded.
IComponentFactory* FindProcessFactory();
// The shared-instance registry (component 362), or null when no factory module is loaded.
ISingletonRegistry* FindSingletonRegistry();

}  // namespace Orvic::Host
