// Compiled only by a test that expects it to fail: a host program sees the public interfaces
// and the platform's public headers, never a header private to the product module.
#include "orvic/IComponent.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentBase.h"

int PrivateIncludeProbe() { return 0; }
