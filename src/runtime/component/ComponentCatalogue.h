// The module's catalogue: every component id the module registers, with its creator, in the
// fixed order of registration. The load-time constructor of the module walks it once.
#pragma once

#include <cstdint>
#include <span>

#include "orvic/IComponent.h"

namespace Orvic {

using ComponentCreator = IComponent* (*)();

struct CatalogueRow {
  std::uint32_t componentId;
  ComponentCreator creator;
};

// The rows in registration order.
std::span<const CatalogueRow> GetComponentCatalogue();

}  // namespace Orvic
