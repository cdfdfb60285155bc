// Finding the process-wide shared service host. Another module publishes it under
// "<pid>ZUB_Share_Mem" in the platform's registry of named objects; this module only looks.
#pragma once

#include "orvic/SharedServices.h"

namespace Orvic {

// The shared service host of this process, or null while none is published. A miss is looked
// up again on the next call; once found, the host is kept for the life of the module.
ISharedServiceHost* GetSharedServiceHost();

// For tests that publish and withdraw hosts: forgets the kept host, so the next call looks
// the name up again.
void ResetSharedServiceHostCache();

}  // namespace Orvic
