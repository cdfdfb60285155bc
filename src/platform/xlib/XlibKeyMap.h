// The virtual key of an X key symbol (the unshifted symbol of the key), as a US layout gives it.
#pragma once

#include <cstdint>

#include "platform/User.h"

namespace plat::detail {

// The virtual key for a key symbol; 0 for symbols without one (their text arrives as characters).
UINT VirtualKeyForKeysym(std::uint32_t keysym);

}  // namespace plat::detail
