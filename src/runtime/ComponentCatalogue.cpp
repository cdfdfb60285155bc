#include "runtime/ComponentCatalogue.h"

#include "orvic/IMemoryStats.h"
#include "runtime/MemoryStats.h"
#include "config/XmlDocument.h"

namespace Orvic {

namespace {

// The registrations in their fixed order. Each component adds its row at its own position
// when it is built; the ones not built yet are simply absent.
constexpr CatalogueRow kRows[] = {
    // 141 to 150
    {IMemoryStats::kComponentId, &CreateMemoryStats},  // 149: memory statistics (singleton)
    {kXmlDocumentId, &CreatePlainComponent<XmlDocument>},  // 150: XML document
};

}  // namespace

std::span<const CatalogueRow> GetComponentCatalogue() { return std::span<const CatalogueRow>(kRows); }

}  // namespace Orvic
