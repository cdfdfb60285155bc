// The zoom container (component and property class 1394) as the module registers it: its rows
// (it has no events of its own) and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/zoom_container/CTZoomContainerCtrl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"

namespace Orvic {

inline constexpr PropertyRowData kZoomContainerRows[] = {
    {L"ClassID", kPropClassID, kTextKindInt, L"0"},
    {L"ZoomDirection", kPropZoomDirection, kTextKindEnum, L"8"},
};

// The wrapper's code is compiled once, in ZoomContainerControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTZoomContainerCtrl>();

// Registered at place 54 of the module's catalogue.
inline constexpr ControlDescriptor kZoomContainerControl{
    kZoomContainerCtrlId, &CreateControlWrapper<CTZoomContainerCtrl>, {}, kZoomContainerRows, {}, 54, true,
    L"Shows part of a large picture stretched over itself; panning and zooming move its children with "
    L"the picture."};

}  // namespace Orvic
