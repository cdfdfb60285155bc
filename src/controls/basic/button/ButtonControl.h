// The button (component and property class 290) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/button/CTButtonCtrl.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

// Each entry is a span over a row array defined elsewhere, so nothing is copied here; rows that
// only the button has go in kButtonRows, and the descriptor takes both.
inline constexpr std::span<const PropertyRowData> kButtonGroups[] = {
    kBackgroundStateRows, kButtonTextRows, kButtonEffectRows, kButtonTextOffsetRows,
    kFontLocalizationRows,
};
// CTButtonCore::SetProperty looks the boolean rows up with HasInt, so their values must reach the
// set as integers. For the text offsets -1 is a marker, not a pixel: a 40 wide centred caption in
// a 100 wide button then starts at 50 - 20 = 30. ItemMargin counts on both sides when the button
// sizes itself, so a 60 wide caption with margin 4 gives 68.
inline constexpr PropertyRowData kButtonRows[] = {
    {L"ClickSound", kPropClickSound, kTextKindString, L"(none)"},
    {L"DisableDBlClick", kPropDisableDBlClick, kTextKindBool, L"0"},
    {L"HoverSound", kPropHoverSound, kTextKindString, L"(none)"},
    {L"CustomEvent", kPropCustomEvent, kTextKindString, L"(none)"},
    {L"ButtonType", kPropButtonType, kTextKindString, L"(a plain push button)"},
    {L"Checked", kPropChecked, kTextKindBool, L"0"},
    {L"AutoSizeImage", kPropAutoSizeImage, kTextKindBool, L"0"},
    {L"DefaultButton", kPropDefaultButton, kTextKindBool, L"0"},
    {L"URL", kPropButtonURL, kTextKindString, L"(empty)"},
    {L"TextOffsetX", kPropTextOffsetX, kTextKindInt, L"-1"},
    {L"TextOffsetY", kPropTextOffsetY, kTextKindInt, L"-1"},
    {L"IsLocalURL", kPropIsLocalURL, kTextKindBool, L"0"},
    {L"EnableShortcut", kPropEnableShortcut, kTextKindBool, L"1"},
    {L"LBDIntervalMsgTime", kPropLBDIntervalMsgTime, kTextKindInt, L"-1"},
    {L"ItemMargin", kPropItemMargin, kTextKindInt, L"4"},
    {L"VerticalCaption", kPropVerticalCaption, kTextKindBool, L"0"},
    {L"VertInterval", kPropVertInterval, kTextKindInt, kNotGiven},
};
// The letters must match the arguments Click and ClickByShortcut pass: object, control id, x, y. A
// latching button clicks wherever its press is released, so x and y may lie outside it. The
// interval event needs a positive LBDIntervalMsgTime and fires once the summed ticks exceed it:
// 100 with ticks of 30 fires at 120, then counts from 0.
inline constexpr EventRowData kButtonEvents[] = {
    {L"OnClick", kHandlerButtonClick, L"oiii", L"x, y of the release (0, 0 for the space key)"},
    {L"OnLBDIntervalMsg", kHandlerLBDInterval, L"oi"},
};

// The wrapper's code is compiled once, in ButtonControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTButtonCtrl>();

// Registered at place 37 of the module's catalogue.
inline constexpr ControlDescriptor kButtonControl{
    kButtonCtrlId, &CreateControlWrapper<CTButtonCtrl>,
    kButtonGroups, kButtonRows, kButtonEvents, 37, true,
    L"A push button with a background and a caption per state; ButtonType makes it latch "
    L"(\"unreversedbutton\") or toggle (\"reversedbutton\"); fires OnClick on release and may open its "
    L"URL."};

}  // namespace Orvic
