#include "runtime/ComponentCatalogue.h"

namespace Orvic {

namespace {
// Rows are added here, at their fixed positions, as the components are built.
constexpr CatalogueRow kRows[] = {
    {0, nullptr},  // placeholder: the module registers no component yet
};
}  // namespace

std::span<const CatalogueRow> GetComponentCatalogue() {
  return std::span<const CatalogueRow>(kRows, 0);
}

}  // namespace Orvic
