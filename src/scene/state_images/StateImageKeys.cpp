#include "scene/state_images/StateImageKeys.h"

#include <vector>

namespace Orvic {

void CopyLimitedString(IPropertySet* source, std::uint32_t sourceId, IPropertySet* target, std::uint32_t targetId,
                       int capacity) {
  if (source == nullptr || target == nullptr || capacity < 1) return;
  // Read in place: a copy through a buffer of the full capacity cost a clear of up to 4 KB for
  // each text of every state of every control.
  if (const wchar_t* text = source->GetStringPtr(sourceId)) {
    target->SetString(targetId, source->GetStringLength(sourceId) < capacity ? text : L"");
    return;
  }
  // A set that hands out no pointers is read through a buffer.
  if (source->HasString(sourceId) == 0) return;
  std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'\0');
  source->GetString(sourceId, buffer.data(), capacity, 0);
  target->SetString(targetId, buffer.data());
}

}  // namespace Orvic
