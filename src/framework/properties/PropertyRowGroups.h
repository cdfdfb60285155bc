// Row groups that several control classes share; a class always takes a group whole.
#pragma once

#include "framework/properties/PropertyTableData.h"
#include "orvic/IUIProperty.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IGridLineElement.h"

namespace Orvic {

// background states
inline constexpr PropertyRowData kBackgroundStateRows[] = {
    {L"BackgroundHover", kBackgroundHoverPropertyId, kTextKindImage},
    {L"BackgroundPressed", kBackgroundPressedPropertyId, kTextKindImage},
    {L"BackgroundChecked", kBackgroundCheckedPropertyId, kTextKindImage},
    {L"BackgroundDisable", kBackgroundDisablePropertyId, kTextKindImage},
};
// image states
inline constexpr PropertyRowData kImageStateRows[] = {
    {L"Image", 0x100A00, kTextKindString},
    {L"ImageHover", 0x100A01, kTextKindString},
    {L"ImageDisable", 0x100A02, kTextKindString},
    {L"ImagePressed", 0x100A03, kTextKindString},
};
// multi-line
inline constexpr PropertyRowData kMultiLineRows[] = {
    {L"MultiLine", kMultiLinePropertyId, kTextKindBool},
    {L"AutoChangeLine", kPropAutoChangeLine, kTextKindBool},
    {L"LineSpacing", kPropLineSpacing, kTextKindInt},
    {L"WordBreak", kPropWordBreak, kTextKindBool},
};
// grid
inline constexpr PropertyRowData kGridRows[] = {
    {L"GridMode", kPropGridMode, kTextKindEnum},
    {L"GridLineWidth", kPropGridLineWidth, kTextKindInt},
    {L"GridStyle", kPropGridStyle, kTextKindEnum},
    {L"GridColor", kPropGridColor, kTextKindColor},
};
// range
inline constexpr PropertyRowData kRangeRows[] = {
    {L"LowerRange", 0x100905, kTextKindInt},
    {L"UpperRange", 0x100906, kTextKindInt},
    {L"CurrentPosition", 0x100907, kTextKindInt},
};
// button texts
inline constexpr PropertyRowData kButtonTextRows[] = {
    {L"TextFont", 0x100204, kTextKindString},
    {L"TextFontHover", 0x100205, kTextKindString},
    {L"TextFontPressed", 0x100206, kTextKindString},
    {L"TextFontDisable", 0x100212, kTextKindString},
    {L"TextColorHover", 0x100207, kTextKindColor},
    {L"TextColorPressed", 0x100208, kTextKindColor},
    {L"TextColorDisable", 0x100213, kTextKindColor},
};
// button effects
inline constexpr PropertyRowData kButtonEffectRows[] = {
    {L"TextEffectHover", 0x10020E, kTextKindString},
    {L"TextEffectPressed", 0x10020F, kTextKindString},
    {L"TextEffectDisable", 0x100214, kTextKindString},
};
// button text offsets
inline constexpr PropertyRowData kButtonTextOffsetRows[] = {
    {L"TextXOffsetHover", kPropTextXOffsetHover, kTextKindInt},
    {L"TextYOffsetHover", kPropTextYOffsetHover, kTextKindInt},
    {L"TextXOffsetPressed", kPropTextXOffsetPressed, kTextKindInt},
    {L"TextYOffsetPressed", kPropTextYOffsetPressed, kTextKindInt},
};
// font localization
inline constexpr PropertyRowData kFontLocalizationRows[] = {
    {L"TextFont_LID", 0x100204, kTextKindLocalized},
    {L"TextFontHover_LID", 0x100205, kTextKindLocalized},
    {L"TextFontPressed_LID", 0x100206, kTextKindLocalized},
    {L"TextFontDisable_LID", 0x100212, kTextKindLocalized},
};

}  // namespace Orvic
