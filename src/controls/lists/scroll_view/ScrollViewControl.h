// The scroll view (component and property class 821) as the module registers it: its rows, its
// events and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "controls/lists/scroll_view/CTScrollViewCtrl.h"
#include "controls/lists/scroll_view/ScrollViewKeys.h"

namespace Orvic {

// Describes the scroll view to the module as constant tables: property rows, event rows, and the
// descriptor that joins them with the class number and the function that creates the wrapper. Each
// property row pairs a name with its key from ScrollViewKeys.h, the kind of its value and a
// default written as text. Some defaults repeat numbers of that header, such as 12 for
// kScrollViewDefaultStep, 15 for kScrollViewDefaultThickness and 2 for kScrollViewDockEnd, so a
// change to one needs the same change in the other.
inline constexpr PropertyRowData kScrollViewRows[] = {
    {L"MinThumbLength", kPropMinThumbLength, kTextKindInt, L"14"},
    {L"ScrollBarImagePostfixName", kPropScrollBarImagePostfixName, kTextKindString, L"tga"},
    {L"HScrollImagePath", kPropHScrollImagePath, kTextKindString, L"(empty)"},
    {L"VScrollImagePath", kPropVScrollImagePath, kTextKindString, L"(empty)"},
    {L"HasHScroll", kPropHasHScroll, kTextKindBool, L"1"},
    {L"HasVScroll", kPropHasVScroll, kTextKindBool, L"1"},
    {L"HScrollHeight", kPropHScrollHeight, kTextKindInt, L"15"},
    {L"VScrollWidth", kPropVScrollWidth, kTextKindInt, L"15"},
    {L"HScrollStep", kPropHScrollStep, kTextKindInt, L"12"},
    {L"VScrollStep", kPropVScrollStep, kTextKindInt, L"12"},
    {L"ScrollBarAlwaysExist", kPropScrollBarAlwaysExist, kTextKindBool, L"0"},
    {L"HScrollImageConfig", kPropHScrollImageConfig, kTextKindString, L"(empty)"},
    {L"VScrollImageConfig", kPropVScrollImageConfig, kTextKindString, L"(empty)"},
    {L"HScrollThumbStretch", kPropHScrollThumbStretch, kTextKindBool, L"1"},
    {L"VScrollThumbStretch", kPropVScrollThumbStretch, kTextKindBool, L"1"},
    {L"HScrollDocked", kPropHScrollDocked, kTextKindEnum, L"2"},
    {L"VScrollDocked", kPropVScrollDocked, kTextKindEnum, L"2"},
    {L"ScrollBarAutoSize", kPropScrollBarAutoSize, kTextKindBool, L"1"},
    {L"VScrollBarRect", kPropVScrollBarRect, kTextKindString, L"(empty)"},
    {L"HScrollBarRect", kPropHScrollBarRect, kTextKindString, L"(empty)"},
    {L"HHaveToStartBtn", kPropHHaveToStartBtn, kTextKindBool, L"0"},
    {L"HHaveToEndBtn", kPropHHaveToEndBtn, kTextKindBool, L"0"},
    {L"VHaveToStartBtn", kPropVHaveToStartBtn, kTextKindBool, L"0"},
    {L"VHaveToEndBtn", kPropVHaveToEndBtn, kTextKindBool, L"0"},
    {L"Content2Max", kPropContent2Max, kTextKindBool, L"1"},
};
// The third column has one letter per handler argument, o for an object and i for an integer. The
// last column describes only the arguments after the first two, which are the script object and
// the control ID as in the slider's FireEvent calls: oiiiii has six letters and four descriptions,
// oii has three letters and one.
inline constexpr EventRowData kScrollViewEvents[] = {
    {L"OnSVGetScrollStep", kHandlerSVGetScrollStep, L"oii", L"vertical step"},
    {L"OnSBThumbPosChange", kHandlerSVThumbPosChange, L"oiiiii",
     L"1 horizontal / 0 vertical, scroll-info address, maximum, position"},
    {L"OnSVClientChange", kHandlerSVClientChange, L"oiii", L"client width, height"},
    {L"OnSVScrollBarDisappear", kHandlerSVScrollBarDisappear, L"oii", L"1 horizontal / 0 vertical"},
    {L"OnSVScrollBarDisplay", kHandlerSVScrollBarDisplay, L"oii", L"1 horizontal / 0 vertical"},
};

// The wrapper's code is compiled once, in ScrollViewControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTScrollViewCtrl>();

// Registered at place 58 of the module's catalogue.
inline constexpr ControlDescriptor kScrollViewControl{
    kScrollViewCtrlId, &CreateControlWrapper<CTScrollViewCtrl>, {}, kScrollViewRows, kScrollViewEvents, 58, true,
    L"Frames its first child as scrollable content, with two bars that show while their axis has more "
    L"to show."};

}  // namespace Orvic
