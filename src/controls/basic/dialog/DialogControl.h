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

inline constexpr PropertyRowData kDialogRows[] = {
    {L"OpenSound", kPropDialogOpenSound, kTextKindString},
    {L"SizeBox", kPropSizeBox, kTextKindBool},
    {L"ToolWindow", kPropToolWindow, kTextKindBool},
    {L"CaptionHeight", kPropCaptionHeight, kTextKindInt},
    {L"MinWidth", kPropMinWidth, kTextKindInt},
    {L"MinHeight", kPropMinHeight, kTextKindInt},
    {L"MaxWidth", kPropMaxWidth, kTextKindInt},
    {L"MaxHeight", kPropMaxHeight, kTextKindInt},
    {L"RegionSet", kPropRegionSet, kTextKindString},
    {L"Icon", kPropIcon, kTextKindString},
    {L"InitPosition", kPropDialogInitPosition, kTextKindString},
    {L"LayeredWindow", kPropLayeredWindow, kTextKindBool},
    {L"MoveWith", kPropDialogMoveWith, kTextKindString},
    {L"TaskMenu", kPropTaskMenu, kTextKindBool},
    {L"EnableMini", kPropEnableMini, kTextKindBool},
    {L"EnableMaxi", kPropEnableMaxi, kTextKindBool},
    {L"DisableMoveOut", kPropDialogDisableMoveOut, kTextKindBool},
    {L"MoveMarginLeft", kPropDialogMoveMarginLeft, kTextKindInt},
    {L"MoveMarginTop", kPropDialogMoveMarginTop, kTextKindInt},
    {L"MoveMarginRight", kPropDialogMoveMarginRight, kTextKindInt},
    {L"MoveMarginBottom", kPropDialogMoveMarginBottom, kTextKindInt},
    {L"NoActive", kPropNoActive, kTextKindBool},
    {L"NoIME", kPropNoIME, kTextKindBool},
    {L"Dock", kPropDialogDock, kTextKindEnum},
    {L"ExtraDragRect", kPropDialogExtraDragRect, kTextKindString},
    {L"ModalMaskBG", kPropDialogModalMaskBG, kTextKindString},
    {L"OptiGroup", kPropOptiGroup, kTextKindBool},
};
inline constexpr EventRowData kDialogEvents[] = {
    {L"OnDialogClose", kHandlerDialogClose}, {L"OnDialogMinPos", kHandlerDialogMinPos},
};

// The wrapper's code is compiled once, in DialogControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTDialogCtrl>();

// Registered at place 40 of the module's catalogue.
inline constexpr ControlDescriptor kDialogControl{
    kDialogCtrlId, &CreateControlWrapper<CTDialogCtrl>,
    {}, kDialogRows, kDialogEvents, 40, true};

}  // namespace Orvic
