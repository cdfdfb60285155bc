// Copying chosen keys between property sets: the cores park values that need the control id
// in their pending set until Create.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

// The kinds of value CopyPropertyKeys copies, combined with |.
enum PropertyKindMask : unsigned {
  kCopyIntValues = 1u << 0,
  kCopyStringValues = 1u << 1,
  kCopyDWordValues = 1u << 2,
  kCopyByteValues = 1u << 3,
  kCopyEveryKind = kCopyIntValues | kCopyStringValues | kCopyDWordValues | kCopyByteValues,
};

// Copies the values of the listed keys that from holds in the chosen kinds into to; the values
// stay in from. Nothing when either set is null.
inline void CopyPropertyKeys(IPropertySet* from, IPropertySet* to, const std::uint32_t* keys, std::size_t count,
                             unsigned kinds) {
  if (from == nullptr || to == nullptr) return;
  // Most listed keys are absent: a set of this module's class says so without four calls each.
  const CPropertySet* own = CachedDynamicCast<CPropertySet>(from);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t key = keys[i];
    if (own != nullptr && !own->MayHoldPlainValue(key)) continue;
    if ((kinds & kCopyIntValues) != 0 && from->HasInt(key) != 0) from->CopyIntTo(to, key);
    if ((kinds & kCopyStringValues) != 0 && from->HasString(key) != 0) from->CopyStringTo(to, key);
    if ((kinds & kCopyDWordValues) != 0 && from->HasDWord(key) != 0) from->CopyDWordTo(to, key);
    if ((kinds & kCopyByteValues) != 0 && from->HasByte(key) != 0) from->CopyByteTo(to, key);
  }
}

}  // namespace Orvic
