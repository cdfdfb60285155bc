// The scroll view (component and property class 821) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "controls/lists/scroll_view/CTScrollViewCtrl.h"
#include "controls/lists/scroll_view/ScrollViewKeys.h"

namespace Orvic {

inline constexpr PropertyRowData kScrollViewRows[] = {
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString},
    {L"HScrollImagePath", kPropHScrollImagePath, kTextKindString},
    {L"VScrollImagePath", kPropVScrollImagePath, kTextKindString},
    {L"HasHScroll", kPropHasHScroll, kTextKindBool},
    {L"HasVScroll", kPropHasVScroll, kTextKindBool},
    {L"HScrollHeight", kPropHScrollHeight, kTextKindInt},
    {L"VScrollWidth", kPropVScrollWidth, kTextKindInt},
    {L"HScrollStep", kPropHScrollStep, kTextKindInt},
    {L"VScrollStep", kPropVScrollStep, kTextKindInt},
    {L"ScrollBarAlwaysExist", kPropScrollBarAlwaysExist, kTextKindBool},
    {L"HScrollImageConfig", kPropHScrollImageConfig, kTextKindString},
    {L"VScrollImageConfig", kPropVScrollImageConfig, kTextKindString},
    {L"HScrollThumbStretch", kPropHScrollThumbStretch, kTextKindBool},
    {L"VScrollThumbStretch", kPropVScrollThumbStretch, kTextKindBool},
    {L"HScrollDocked", kPropHScrollDocked, kTextKindEnum},
    {L"VScrollDocked", kPropVScrollDocked, kTextKindEnum},
    {L"ScrollBarAutoSize", kPropScrollBarAutoSize, kTextKindBool},
    {L"VScrollBarRect", kPropVScrollBarRect, kTextKindString},
    {L"HScrollBarRect", kPropHScrollBarRect, kTextKindString},
    {L"HHaveToStartBtn", kPropHHaveToStartBtn, kTextKindBool},
    {L"HHaveToEndBtn", kPropHHaveToEndBtn, kTextKindBool},
    {L"VHaveToStartBtn", kPropVHaveToStartBtn, kTextKindBool},
    {L"VHaveToEndBtn", kPropVHaveToEndBtn, kTextKindBool},
    {L"Content2Max", kPropContent2Max, kTextKindBool},
};
inline constexpr EventRowData kScrollViewEvents[] = {
    {L"OnSVGetScrollStep", kHandlerSVGetScrollStep},
    {L"OnSBThumbPosChange", kHandlerSVThumbPosChange},
    {L"OnSVClientChange", kHandlerSVClientChange},
    {L"OnSVScrollBarDisappear", kHandlerSVScrollBarDisappear},
    {L"OnSVScrollBarDisplay", kHandlerSVScrollBarDisplay},
};

// The wrapper's code is compiled once, in ScrollViewControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTScrollViewCtrl>();

// Registered at place 58 of the module's catalogue.
inline constexpr ControlDescriptor kScrollViewControl{
    kScrollViewCtrlId, &CreateControlWrapper<CTScrollViewCtrl>, {}, kScrollViewRows, kScrollViewEvents, 58, true};

}  // namespace Orvic
