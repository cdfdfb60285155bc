/*
 * Runs one guarded copy per key, grouped by value kind because the property set tests and copies
 * each kind through its own pair of calls.
 */
#include "controls/lists/StateImageCopy.h"

namespace Orvic {

void CopyStateImageProperties(IPropertySet* source, IPropertySet* target) {
  if (source == nullptr || target == nullptr) return;
  for (const std::uint32_t key : kStateImageIntKeys) {
    if (source->HasInt(key) != 0) source->CopyIntTo(target, key);
  }
  for (const std::uint32_t key : kStateImageByteKeys) {
    if (source->HasByte(key) != 0) source->CopyByteTo(target, key);
  }
  if (source->HasString(kStateImageStringKey) != 0) source->CopyStringTo(target, kStateImageStringKey);
}

}  // namespace Orvic
