// The card column (component and property class 1354) as the module registers it: its rows and
// its record. Its layer (1356) is a plain component of the module's catalogue.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/card_column/CTCardColumnCtrl.h"
#include "controls/games/card_column/CardColumnKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kCardColumnRows[] = {
    {L"Mode", kPropColumnMode, kTextKindEnum, L"0"},
    {L"FoldDir", kPropColumnFoldDir, kTextKindEnum, L"1"},
    {L"Align", kPropColumnAlign, kTextKindEnum, L"0"},
    {L"FoldDelta", kPropColumnFoldDelta, kTextKindInt, L"28"},
    {L"ColDelta", kPropColumnColDelta, kTextKindInt, L"2"},
    {L"SelectMode", kPropColumnSelectMode, kTextKindEnum, L"0"},
    {L"CardImage", kPropColumnCardImage, kTextKindString, L"(none)"},
    {L"AlphaColorChi", kPropColumnAlphaColorChi, kTextKindColor, kNotGiven},
    {L"AlphaColorHu", kPropColumnAlphaColorHu, kTextKindColor, kNotGiven},
    {L"SelBorderColor", kPropColumnSelBorderColor, kTextKindColor, kNotGiven},
    {L"Content", kPropColumnContent, kTextKindString, L"(empty)"},
    {L"Lie", kPropColumnLie, kTextKindBool, L"0"},
    {L"PopHeight", kPropColumnPopHeight, kTextKindInt, L"15"},
    {L"BeDragAlphaImage", kPropColumnDragImage, kTextKindString, L"(none)"},
    {L"CanDragCursorID", kPropColumnDragCursorId, kTextKindInt, L"0"},
};

// Registered at place 145 of the module's catalogue; the layer follows at 146. The two events
// carry no script handler: the class registers none.
inline constexpr ControlDescriptor kCardColumnControl{
    kCardColumnCtrlId, &CreatePlainComponent<CTCardColumnCtrl>, {}, kCardColumnRows, {}, 145, true,
    L"Card columns in four modes (a hand, a discard area, groups shown to the table, a face-down "
    L"pile); its events reach hooks only."};

}  // namespace Orvic
