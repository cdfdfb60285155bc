// The property rows and events of the card-game and animation controls.
#pragma once

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

// 1052 (0x41C), CTMultiColorCtrl
inline constexpr PropertyRowData kMultiColorRows[] = {
    {L"MCColorBlocksProperty", 0x4100500, kTextKindColorGrid},
    {L"MCVerticalGap", 0x4100501, kTextKindInt},
    {L"MCHorizontalGap", 0x4100502, kTextKindInt},
    {L"MCColorBlockWidth", 0x4100503, kTextKindInt},
    {L"MCColorBlockHeight", 0x4100504, kTextKindInt},
    {L"MCColorBlockHasBorder", 0x4100505, kTextKindBool},
    {L"MCColorBlockBorderColor", 0x4100506, kTextKindColor},
};
// The empty braces stand for the shared row groups and the events: this class has neither, so
// kMultiColorRows is all it offers.
inline constexpr ClassTableData kMultiColorClass{1052, {}, kMultiColorRows, {}};
// 1050 (0x41A), MultiImageCtrl
inline constexpr std::span<const PropertyRowData> kMultiImageGroups[] = {
    kGridRows,
};
// The keys run on from 0x4100400 except the last: MIImagePaintMode has 0x4200003, so a key here
// can't be worked out from the row's position.
inline constexpr PropertyRowData kMultiImageRows[] = {
    {L"MIImageProperty", 0x4100400, kTextKindImageGrid},
    {L"MIImageWidth", 0x4100401, kTextKindInt},
    {L"MIImageHeight", 0x4100402, kTextKindInt},
    {L"MIHasSelBorder", 0x4100403, kTextKindBool},
    {L"MISelBorderColor", 0x4100404, kTextKindColor},
    {L"MIBorderOffset", 0x4100405, kTextKindInt},
    {L"MIMaxSelectIndex", 0x4100406, kTextKindInt},
    {L"MIImagePaintMode", 0x4200003, kTextKindString},
};
// These numbers are not unique across classes: the web browser's handler indexes start at 41 as
// well. Read one only together with its class.
inline constexpr EventRowData kMultiImageEvents[] = {
    {L"OnMISelectImage", 41}, {L"OnMISelectChange", 42},
};
// The order is class number, shared groups, own rows, events.
inline constexpr ClassTableData kMultiImageClass{1050, kMultiImageGroups, kMultiImageRows, kMultiImageEvents};

}  // namespace Orvic
