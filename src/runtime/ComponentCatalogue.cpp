#include "runtime/ComponentCatalogue.h"

#include "orvic/IMemoryStats.h"
#include "runtime/MemoryStats.h"
#include "config/XmlDocument.h"
#include "config/CUIConfig.h"
#include "config/XmlParserFactory.h"

namespace Orvic {

namespace {

// The registrations in their fixed order. Each component adds its row at its own position
// when it is built; the ones not built yet are simply absent.
constexpr CatalogueRow kRows[] = {
    // 101 to 110
    {kXmlParserFactoryId, &CreateSingletonComponent<XmlParserFactory>},  // 104: XML parser factory (singleton)
    // 111 to 120
    {kUIConfigId, &CreateSingletonComponent<CUIConfig>},  // 111: configuration (singleton)
    // 141 to 150
    {IMemoryStats::kComponentId, &CreateMemoryStats},  // 149: memory statistics (singleton)
    {kXmlDocumentId, &CreatePlainComponent<XmlDocument>},  // 150: XML document
};

}  // namespace

std::span<const CatalogueRow> GetComponentCatalogue() { return std::span<const CatalogueRow>(kRows); }

}  // namespace Orvic
