#include "uilib/control_creator/ControlCreator.h"

#include <cwchar>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IPropertySet.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

namespace {

struct TwinRow {
  std::uint32_t requested;
  std::uint32_t created;
};

constexpr TwinRow kWindowedTwins[] = {
    {kContainerTypeId, kWinContainerTypeId}, {kScrollBarTypeId, kWinScrollBarTypeId},
    {kListBoxTypeId, kWinListBoxTypeId},     {kTooltipTypeId, kWinTooltipTypeId},
    {kMenuTypeId, kWinMenuTypeId},
};
constexpr TwinRow kWindowlessTwins[] = {
    {kDialogTypeId, kWinlessDialogTypeId},
    {kBrowserTypeId, kWinlessBrowserTypeId},
};

template <std::size_t N>
std::uint32_t Lookup(const TwinRow (&rows)[N], std::uint32_t requestedId) {
  for (const TwinRow& row : rows) {
    if (row.requested == requestedId) return row.created;
  }
  return requestedId;
}

}  // namespace

std::uint32_t SubstituteControlType(std::uint32_t requestedId, const wchar_t* createType) {
  if (createType == nullptr) return requestedId;
  if (std::wcscmp(createType, kCreateTypeWin) == 0) return Lookup(kWindowedTwins, requestedId);
  if (std::wcscmp(createType, kCreateTypeWinless) == 0) return Lookup(kWindowlessTwins, requestedId);
  return requestedId;
}

IComponent* ControlCreator::CreateControlComponent(IPropertySet* set) {
  if (set == nullptr) return nullptr;
  std::uint32_t id = static_cast<std::uint32_t>(set->GetDWord(kServiceKeyTypeId, 0));
  if (set->HasString(kPropCreateType) != 0) {
    // A text too long for the buffer is not read and so substitutes nothing; it still goes.
    wchar_t createType[kCreateTypeChars] = {};
    set->GetString(kPropCreateType, createType, kCreateTypeChars, 1);
    set->RemoveString(kPropCreateType);
    id = SubstituteControlType(id, createType);
  }
  // The reference reports id 0 itself and tries the creation all the same; it sets the tag.
  TOrvicPtr<IComponent> created(nullptr, id);
  return created.Detach();
}

int ControlCreator::ReleaseControlComponent(IComponent* component) {
  // The creator keeps none of the components it makes; each goes back through the factory that
  // made it, which counts it as ended.
  if (component == nullptr) return 0;
  ReleaseThroughFactory(component);
  return 1;
}

}  // namespace Orvic
