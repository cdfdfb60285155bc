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
    {L"Mode", kPropColumnMode, kTextKindEnum},
    {L"FoldDir", kPropColumnFoldDir, kTextKindEnum},
    {L"Align", kPropColumnAlign, kTextKindEnum},
    {L"FoldDelta", kPropColumnFoldDelta, kTextKindInt},
    {L"ColDelta", kPropColumnColDelta, kTextKindInt},
    {L"SelectMode", kPropColumnSelectMode, kTextKindEnum},
    {L"CardImage", kPropColumnCardImage, kTextKindString},
    {L"AlphaColorChi", kPropColumnAlphaColorChi, kTextKindColor},
    {L"AlphaColorHu", kPropColumnAlphaColorHu, kTextKindColor},
    {L"SelBorderColor", kPropColumnSelBorderColor, kTextKindColor},
    {L"Content", kPropColumnContent, kTextKindString},
    {L"Lie", kPropColumnLie, kTextKindBool},
    {L"PopHeight", kPropColumnPopHeight, kTextKindInt},
    {L"BeDragAlphaImage", kPropColumnDragImage, kTextKindString},
    {L"CanDragCursorID", kPropColumnDragCursorId, kTextKindInt},
};

// Registered at place 145 of the module's catalogue; the layer follows at 146. The two events
// carry no script handler: the class registers none.
inline constexpr ControlDescriptor kCardColumnControl{
    kCardColumnCtrlId, &CreatePlainComponent<CTCardColumnCtrl>, {}, kCardColumnRows, {}, 145, true,
    L"Card columns in four modes (a hand, a discard area, groups shown to the table, a face-down "
    L"pile); its events reach hooks only."};

}  // namespace Orvic
