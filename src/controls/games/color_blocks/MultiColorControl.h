// The colour block picker (component and property class 1052) as the module registers it: its
// rows and its record. Its one event (the block click) reaches hooks and listeners only, so
// the class names no event.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/color_blocks/CTMultiColorCtrl.h"
#include "controls/games/color_blocks/MultiColorKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kMultiColorRows[] = {
    {L"MCColorBlocksProperty", kPropColorBlocks, kTextKindColorGrid, L"(no blocks)"},
    {L"MCVerticalGap", kPropColorVerticalGap, kTextKindInt, L"0"},
    {L"MCHorizontalGap", kPropColorHorizontalGap, kTextKindInt, L"0"},
    {L"MCColorBlockWidth", kPropColorBlockWidth, kTextKindInt, L"0"},
    {L"MCColorBlockHeight", kPropColorBlockHeight, kTextKindInt, L"0"},
    {L"MCColorBlockHasBorder", kPropColorBlockHasBorder, kTextKindBool, L"1"},
    {L"MCColorBlockBorderColor", kPropColorBlockBorderColor, kTextKindColor, L"0xFF0000"},
};

// Registered at place 140 of the module's catalogue; its layer has place 134.
inline constexpr ControlDescriptor kMultiColorControl{
    kMultiColorCtrlId, &CreatePlainComponent<CTMultiColorCtrl>, {}, kMultiColorRows, {}, 140, true,
    L"A grid of coloured blocks (MCColorBlocksProperty); a press on a block tells the hooks."};

}  // namespace Orvic
