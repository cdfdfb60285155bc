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

// Describes the edit control to the module as constant tables: shared row groups, the control's
// own property rows and its event rows. The descriptor at the end ties them to the component id
// and to the function that creates the wrapper. That function is only declared here, so exactly
// one source file has to instantiate it or the link fails.
inline constexpr std::span<const PropertyRowData> kEditGroups[] = {
    kMultiLineRows,
};
// Each row gives name, key, value kind and default as text. The texts for CaretWidth and
// CaretBlinkTime repeat kEditCaretWidth (1) and kEditCaretBlinkTime (500), so a changed default
// has to be changed in both places.
inline constexpr PropertyRowData kEditRows[] = {
    {L"Number", kPropNumber, kTextKindBool, L"0"},
    {L"Password", kPropPassword, kTextKindBool, L"0"},
    {L"MaxCharaters", kPropMaxCharaters, kTextKindInt, L"(no limit)"},
    {L"CaretColor", kPropCaretColor, kTextKindColor, L"0x000000"},
    {L"EditSelectBGColor", kPropEditSelectBGColor, kTextKindColor, L"0xCC6A24"},
    {L"EditSelectTextColor", kPropEditSelectTextColor, kTextKindColor, L"0xFFFFFF"},
    {L"RightMenu", kPropRightMenu, kTextKindString, L"(empty)"},
    {L"UseDefaultMenu", kPropUseDefaultMenu, kTextKindBool, L"0"},
    {L"ReadOnly", kPropReadOnly, kTextKindBool, L"0"},
    {L"EditMargin", kPropEditMargin, kTextKindString, L"0,0,0,0"},
    {L"SelectAllWhenLBD", kPropSelectAllWhenLBD, kTextKindBool, L"0"},
    {L"MaxLineCount", kPropMaxLineCount, kTextKindInt, L"0"},
    {L"CaretWidth", kPropCaretWidth, kTextKindInt, L"1"},
    {L"CaretBlinkTime", kPropCaretBlinkTime, kTextKindInt, L"500"},
    {L"CareSpecialChar", kPropCareSpecialChar, kTextKindBool, kNotGiven},
};
// The last text describes what follows the leading "oi" of the signature: "oii" carries one more
// integer, "oiii" two. OnEditTextChange adds nothing to "oi", so its description is left out.
inline constexpr EventRowData kEditEvents[] = {
    {L"OnSCScrollStepChange", kHandlerScrollStepChanged, L"oii", L"line step"},
    {L"OnSCDocOffSetChange", kHandlerContentOffsetChanged, L"oiii", L"x, y scroll offset"},
    {L"OnSCDocChange", kHandlerContentSizeChanged, L"oiii", L"content width, height"},
    {L"OnEditTextChange", kHandlerEditTextChange, L"oi"},
};

// The wrapper's code is compiled once, in EditControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTEditCtrl>();

// Registered at place 41 of the module's catalogue.
inline constexpr ControlDescriptor kEditControl{
    kEditCtrlId, &CreateControlWrapper<CTEditCtrl>,
    kEditGroups, kEditRows, kEditEvents, 41, true,
    L"A one- or multi-line text field: caret, selection, clipboard and one-level undo; password and "
    L"digits-only modes; a right-click menu."};

}  // namespace Orvic
