// The container (component and property class 345) as the module registers it: its rows, its
// event and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/container/CTContainerCtrl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"

namespace Orvic {

inline constexpr PropertyRowData kContainerRows[] = {
    {L"FrequentUpdate", kPropFrequentUpdate, kTextKindEnum, L"0"},
    {L"OptiGroup", kPropOptiGroup, kTextKindBool, kNotGiven},
    {L"CustomDraw", kPropCustomDraw, kTextKindBool, L"0"},
    {L"ClassID", kPropClassID, kTextKindInt, L"0"},
    {L"ZoomDirection", kPropZoomDirection, kTextKindEnum, L"8"},
};
inline constexpr EventRowData kContainerEvents[] = {
    {L"OnContainerCustomDraw", kHandlerContainerCustomDraw, L"oioiioii",
     L"canvas (\"Orvic::IPellCanvas\"), x, y, rectangle (\"RECT\"), flag, user value"},
};

// The wrapper's code is compiled once, in ContainerControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTContainerCtrl>();

// Registered at place 32 of the module's catalogue.
inline constexpr ControlDescriptor kContainerControl{
    kContainerCtrlId, &CreateControlWrapper<CTContainerCtrl>,
    {}, kContainerRows, kContainerEvents, 32, true,
    L"Groups children over a background; with CustomDraw a script draws on its canvas."};

}  // namespace Orvic
