// The property rows and events of the container control.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/IContainer.h"

namespace Orvic {

// 345 (0x159), CTContainerCtrl
inline constexpr PropertyRowData kContainerRows[] = {
    {L"FrequentUpdate", kPropFrequentUpdate, kTextKindEnum},
    {L"OptiGroup", kPropOptiGroup, kTextKindBool},
    {L"CustomDraw", kPropCustomDraw, kTextKindBool},
    {L"ClassID", kPropClassID, kTextKindInt},
    {L"ZoomDirection", kPropZoomDirection, kTextKindEnum},
};
// The event name that scripts see for the custom-draw event, with its number in this table.
inline constexpr EventRowData kContainerEvents[] = {
    {L"OnContainerCustomDraw", 41},
};
// Ties the rows and events to the container's control id; the second member stays empty. Being
// inline, the tables are shared by all sources that include them.
inline constexpr ClassTableData kContainerClass{kContainerCtrlId, {}, kContainerRows, kContainerEvents};

}  // namespace Orvic
