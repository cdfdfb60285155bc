// The state-image settings that composite controls hand on to the children they create (the
// scroll bar to its parts, the scroll view to its bars, the table to its cells, the combo box
// to its list): one copy between two property sets.
#pragma once

#include <cstdint>

#include "orvic/IPropertySet.h"

namespace Orvic {

// The fourteen entries the image elements read for their states, by kind.
inline constexpr std::uint32_t kStateImageIntKeys[] = {0x20010A, 0x200109, 0x20010D, 0x20010B, 0x20010C};
inline constexpr std::uint32_t kStateImageByteKeys[] = {0x200100, 0x200106, 0x200103, 0x200102,
                                                        0x200101, 0x200104, 0x200105, 0x200107};
inline constexpr std::uint32_t kStateImageStringKey = 0x200108;

// Copies each state-image entry the source holds into the target (integers, bytes, then the
// string); entries the source lacks leave the target's as they are, and the source keeps all
// of its entries. Nothing happens when either set is null.
void CopyStateImageProperties(IPropertySet* source, IPropertySet* target);

}  // namespace Orvic
