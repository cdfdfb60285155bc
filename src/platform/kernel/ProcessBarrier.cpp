// The process-wide memory barrier, on the kernel's membarrier call.
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/Kernel.h"

namespace plat {

bool IsProcessWriteBufferFlushAvailable() {
  static const bool ready = syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
  return ready;
}

void FlushProcessWriteBuffers() { syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0); }

}  // namespace plat
