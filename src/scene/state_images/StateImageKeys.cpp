#include "scene/state_images/StateImageKeys.h"

#include <vector>

namespace Orvic {

void CopyLimitedString(IPropertySet* source, std::uint32_t sourceId, IPropertySet* target, std::uint32_t targetId,
                       int capacity) {
  if (source == nullptr || target == nullptr || capacity < 1 || source->HasString(sourceId) == 0) return;
  std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'\0');
  source->GetString(sourceId, buffer.data(), capacity, 0);
  target->SetString(targetId, buffer.data());
}

}  // namespace Orvic
