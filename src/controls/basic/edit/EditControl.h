// The edit (component and property class 353) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/edit/CTEditCtrl.h"
#include "controls/basic/edit/EditKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "orvic/ICaret.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kEditGroups[] = {
    kMultiLineRows,
};
inline constexpr PropertyRowData kEditRows[] = {
    {L"Number", kPropNumber, kTextKindBool},
    {L"Password", kPropPassword, kTextKindBool},
    {L"MaxCharaters", kPropMaxCharaters, kTextKindInt},
    {L"CaretColor", kPropCaretColor, kTextKindColor},
    {L"EditSelectBGColor", kPropEditSelectBGColor, kTextKindColor},
    {L"EditSelectTextColor", kPropEditSelectTextColor, kTextKindColor},
    {L"RightMenu", kPropRightMenu, kTextKindString},
    {L"UseDefaultMenu", kPropUseDefaultMenu, kTextKindBool},
    {L"ReadOnly", kPropReadOnly, kTextKindBool},
    {L"EditMargin", kPropEditMargin, kTextKindString},
    {L"SelectAllWhenLBD", kPropSelectAllWhenLBD, kTextKindBool},
    {L"MaxLineCount", kPropMaxLineCount, kTextKindInt},
    {L"CaretWidth", kPropCaretWidth, kTextKindInt},
    {L"CaretBlinkTime", kPropCaretBlinkTime, kTextKindInt},
    {L"CareSpecialChar", kPropCareSpecialChar, kTextKindBool},
};
inline constexpr EventRowData kEditEvents[] = {
    {L"OnSCScrollStepChange", kHandlerScrollStepChanged},
    {L"OnSCDocOffSetChange", kHandlerContentOffsetChanged},
    {L"OnSCDocChange", kHandlerContentSizeChanged},
    {L"OnEditTextChange", kHandlerEditTextChange},
};

// The wrapper's code is compiled once, in EditControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTEditCtrl>();

// Registered at place 41 of the module's catalogue.
inline constexpr ControlDescriptor kEditControl{
    kEditCtrlId, &CreateControlWrapper<CTEditCtrl>,
    kEditGroups, kEditRows, kEditEvents, 41, true};

}  // namespace Orvic
