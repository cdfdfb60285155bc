// The process-wide objects of the factory module and its shutdown arrangement.
#pragma once

#include "orvic/WinTypes.h"

namespace Orvic::Host {

class CComponentFactory;
class CSingletonRegistry;

// The process's one factory (component 361); it lives until the process ends.
CComponentFactory& GetProcessFactory();
// The process's shared-instance registry (component 362); it lives until the process ends.
CSingletonRegistry& GetProcessSingletonRegistry();
// Arranges that a clean exit force-releases the process's singletons before the modules loaded
// so far run their unload code (their leak reports). Called after a module was loaded; once per module.
void ScheduleSingletonReleaseAtExit(HMODULE module);

}  // namespace Orvic::Host
