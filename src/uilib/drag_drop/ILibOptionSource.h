// The library's option query as the drag object asks it. The drag image's 3D mode follows the
// library option; a library object that offers the query through this interface is asked, any
// other library answers FALSE.
#pragma once

#include <cstdint>

#include "orvic/WinTypes.h"

namespace Orvic {

struct ILibOptionSource {
  // The library option stored under key (0x100022), FALSE for any other key.
  virtual BOOL GetLibOption(std::uint32_t key) = 0;

 protected:
  ~ILibOptionSource() = default;
};

}  // namespace Orvic
