// The dialog (component and property class 289) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/dialog/CTDialogCtrl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IDialog.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

// Each row gives a property's written name, its key, the kind of its text and a value spelled as
// text. Even numbers and switches are written as strings, so a new row takes L"0" and not 0, and
// the kind column says how that text is meant: L"30" under kTextKindInt is the number 30. The
// array's length is deduced and kDialogControl below names the array itself, so a row added here
// needs no count changed elsewhere.
inline constexpr PropertyRowData kDialogRows[] = {
    {L"OpenSound", kPropDialogOpenSound, kTextKindString, L"(empty)"},
    {L"SizeBox", kPropSizeBox, kTextKindBool, L"0"},
    {L"ToolWindow", kPropToolWindow, kTextKindBool, L"0"},
    {L"CaptionHeight", kPropCaptionHeight, kTextKindInt, L"30"},
    {L"MinWidth", kPropMinWidth, kTextKindInt, L"100"},
    {L"MinHeight", kPropMinHeight, kTextKindInt, L"30"},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt, L"1024"},
    {L"MaxHeight", kPropMaxHeight, kTextKindInt, L"768"},
    {L"RegionSet", kPropRegionSet, kTextKindString, L"(none)"},
    {L"Icon", kPropIcon, kTextKindString, kNotGiven},
    {L"InitPosition", kPropDialogInitPosition, kTextKindString, L"(empty)"},
    {L"LayeredWindow", kPropLayeredWindow, kTextKindBool, L"0"},
    {L"MoveWith", kPropDialogMoveWith, kTextKindString, L"(none)"},
    {L"TaskMenu", kPropTaskMenu, kTextKindBool, L"0"},
    {L"EnableMini", kPropEnableMini, kTextKindBool, L"1"},
    {L"EnableMaxi", kPropEnableMaxi, kTextKindBool, L"0"},
    {L"DisableMoveOut", kPropDialogDisableMoveOut, kTextKindBool, L"0"},
    {L"MoveMarginLeft", kPropDialogMoveMarginLeft, kTextKindInt, L"0"},
    {L"MoveMarginTop", kPropDialogMoveMarginTop, kTextKindInt, L"0"},
    {L"MoveMarginRight", kPropDialogMoveMarginRight, kTextKindInt, L"0"},
    {L"MoveMarginBottom", kPropDialogMoveMarginBottom, kTextKindInt, L"0"},
    {L"NoActive", kPropNoActive, kTextKindBool, L"0"},
    {L"NoIME", kPropNoIME, kTextKindBool, L"1"},
    {L"Dock", kPropDialogDock, kTextKindEnum, L"0"},
    {L"ExtraDragRect", kPropDialogExtraDragRect, kTextKindString, L"(none)"},
    {L"ModalMaskBG", kPropDialogModalMaskBG, kTextKindString, L"(none)"},
    {L"OptiGroup", kPropOptiGroup, kTextKindBool, kNotGiven},
};
// The third column is the handler's signature, with arguments before the ">" and results after it.
// "o" stands for an object and "i" for an integer, as in the edit core, whose "oii" goes with a
// script object, a control id and a step. So "oi>b" takes two arguments and gives back one truth
// value, and "oi>ii" gives back two integers, the x and y its note describes.
inline constexpr EventRowData kDialogEvents[] = {
    {L"OnDialogClose", kHandlerDialogClose, L"oi>b", L"result: true keeps the dialog open"},
    {L"OnDialogMinPos", kHandlerDialogMinPos, L"oi>ii", L"results: the strip's x and y on the screen"},
};

// The wrapper's code is compiled once, in DialogControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTDialogCtrl>();

// Registered at place 40 of the module's catalogue.
inline constexpr ControlDescriptor kDialogControl{
    kDialogCtrlId, &CreateControlWrapper<CTDialogCtrl>,
    {}, kDialogRows, kDialogEvents, 40, true,
    L"A top-level window (layered with LayeredWindow) that moves by its caption strip, resizes by its "
    L"size box, asks OnDialogClose before it closes and can run modally."};

}  // namespace Orvic
