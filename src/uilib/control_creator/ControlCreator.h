// The control creator (component 283, a singleton): creates control components through the
// factory, substituting the windowed or windowless twin that the creation set's "CreateType"
// asks for, and releases the components the control manager removes. It keeps no state, so
// every library of the process shares the one instance.
#pragma once

#include <cstdint>

#include "orvic/IControlCreator.h"
#include "orvic/IListBox.h"
#include "orvic/IMenu.h"
#include "orvic/IScrollBar.h"
#include "orvic/ITooltipControl.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"
#include "framework/properties/CommonPropertyKeys.h"

namespace Orvic {

// The creation set's "CreateType" (string, at most 19 characters) and its two words.
constexpr int kCreateTypeChars = 20;
constexpr const wchar_t* kCreateTypeWin = L"win";
constexpr const wchar_t* kCreateTypeWinless = L"winless";

// Controls that exist as a windowless and a windowed component over one core.
constexpr std::uint32_t kContainerTypeId = 345;
constexpr std::uint32_t kWinContainerTypeId = 417;
constexpr std::uint32_t kScrollBarTypeId = kScrollBarCtrlId;
constexpr std::uint32_t kWinScrollBarTypeId = kWinScrollBarCtrlId;
constexpr std::uint32_t kListBoxTypeId = kListBoxCtrlId;
constexpr std::uint32_t kWinListBoxTypeId = kWinListBoxCtrlId;
constexpr std::uint32_t kTooltipTypeId = kTooltipCtrlId;
constexpr std::uint32_t kWinTooltipTypeId = kWinTooltipCtrlId;
constexpr std::uint32_t kMenuTypeId = kMenuCtrlId;
constexpr std::uint32_t kWinMenuTypeId = kWinMenuCtrlId;
constexpr std::uint32_t kDialogTypeId = 289;
constexpr std::uint32_t kWinlessDialogTypeId = 829;
constexpr std::uint32_t kBrowserTypeId = 1025;
constexpr std::uint32_t kWinlessBrowserTypeId = 1079;

// The component a "CreateType" turns the requested id into: "win" gives the windowed twin of a
// windowless control, "winless" the windowless twin of a windowed one; any other pair or text
// (compared exactly), and a null text, keeps the id.
std::uint32_t SubstituteControlType(std::uint32_t requestedId, const wchar_t* createType);

class ControlCreator final : public TComponentImpl<IControlCreator, kControlCreatorId> {
 public:
  ControlCreator() = default;
  ControlCreator(const ControlCreator&) = delete;
  ControlCreator& operator=(const ControlCreator&) = delete;

  IComponent* CreateControlComponent(IPropertySet* set) override;
  int ReleaseControlComponent(IComponent* component) override;

 private:
  TraceContext m_trace{kControlCreatorId};
};

}  // namespace Orvic
