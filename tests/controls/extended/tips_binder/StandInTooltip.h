// A tooltip control for the tips binder's tests, made for the tooltip's type (415): a real
// control on the variant core (it sits in the node tree, moves, shows and hides) that draws
// nothing and answers IsEmpty as told; its other tooltip operations do nothing. The module makes
// it under a test id of its own, so it is a live component like any other and a real tooltip
// registered under 415 is not shadowed.
#pragma once

#include <cstdint>

#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ITooltipControl.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/ComponentRegistry.h"

namespace OrvicTest {

inline constexpr std::uint32_t kStandInTooltipType = 415;
inline constexpr std::uint32_t kStandInTooltipCreatorId = 0x7E000415;

class StandInTooltip final : public Orvic::TControlImpl<ITooltipControl, kStandInTooltipType, Orvic::ControlCoreVariant> {
 public:
  void SetTip(int, const wchar_t*, int, const wchar_t*) override {}
  void RemoveTip(int) override {}
  void RemoveAllTips() override {}
  void RelayMessage(int, IPropertySet*) override {}
  BOOL ShowAt(POINT) override { return 0; }
  void SetText(const wchar_t*) override {}
  int SetDelayTime(int milliseconds) override { return milliseconds; }
  int SetShowTime(int milliseconds) override { return milliseconds; }
  void HideAfter(int) override {}
  int GetShownTime() override { return 0; }
  void AppendText(const wchar_t*) override {}
  void ClearText() override {}
  BOOL EscapeText(const wchar_t*, wchar_t*, int) override { return 0; }
  int ShowTipNow(int) override { return 0; }
  BOOL IsEmpty() override { return empty ? 1 : 0; }

  bool empty = false;
};

// A new stand-in tooltip through the module's registry (its creator registered once per
// process); the caller releases it.
inline IComponent* CreateStandInTooltip() {
  static const bool registered = [] {
    Orvic::ComponentRegistry::RegisterComponentCreator(kStandInTooltipCreatorId,
                                                       &Orvic::CreatePlainComponent<StandInTooltip>);
    return true;
  }();
  (void)registered;
  return Orvic::ComponentRegistry::CreateComponent(kStandInTooltipCreatorId, 0);
}

// A factory route that makes the stand-in for the tooltip's type and passes every other id on.
inline IComponent* RouteTooltipToStandIn(std::uint32_t id) {
  return id == kStandInTooltipType ? CreateStandInTooltip() : nullptr;
}

}  // namespace OrvicTest
