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
    {L"BackgroundHover", kBackgroundHoverPropertyId, kTextKindImage, L"(the normal `Background`)"},
    {L"BackgroundPressed", kBackgroundPressedPropertyId, kTextKindImage, L"(the normal `Background`)"},
    {L"BackgroundChecked", kBackgroundCheckedPropertyId, kTextKindImage, L"(the normal `Background`)"},
    {L"BackgroundDisable", kBackgroundDisablePropertyId, kTextKindImage, L"(the normal `Background`)"},
};
// image states
inline constexpr PropertyRowData kImageStateRows[] = {
    {L"Image", 0x100A00, kTextKindString, L"(empty)"},
    {L"ImageHover", 0x100A01, kTextKindString, L"(the normal `Image`)"},
    {L"ImageDisable", 0x100A02, kTextKindString, L"(the normal `Image`)"},
    {L"ImagePressed", 0x100A03, kTextKindString, L"(the normal `Image`)"},
};
// multi-line
inline constexpr PropertyRowData kMultiLineRows[] = {
    {L"MultiLine", kMultiLinePropertyId, kTextKindBool, L"0"},
    {L"AutoChangeLine", kPropAutoChangeLine, kTextKindBool, L"0"},
    {L"LineSpacing", kPropLineSpacing, kTextKindInt, L"0"},
    {L"WordBreak", kPropWordBreak, kTextKindBool, L"0"},
};
// grid
inline constexpr PropertyRowData kGridRows[] = {
    {L"GridMode", kPropGridMode, kTextKindEnum, L"1"},
    {L"GridLineWidth", kPropGridLineWidth, kTextKindInt, L"1"},
    {L"GridStyle", kPropGridStyle, kTextKindEnum, L"0"},
    {L"GridColor", kPropGridColor, kTextKindColor, L"0x000000"},
};
// range
inline constexpr PropertyRowData kRangeRows[] = {
    {L"LowerRange", 0x100905, kTextKindInt, L"0"},
    {L"UpperRange", 0x100906, kTextKindInt, L"100"},
    {L"CurrentPosition", 0x100907, kTextKindInt, L"0"},
};
// button texts
inline constexpr PropertyRowData kButtonTextRows[] = {
    {L"TextFont", 0x100204, kTextKindString, L"(the configuration's default font)"},
    {L"TextFontHover", 0x100205, kTextKindString, L"(the configuration's default font)"},
    {L"TextFontPressed", 0x100206, kTextKindString, L"(the configuration's default font)"},
    {L"TextFontDisable", 0x100212, kTextKindString, L"(the configuration's default font)"},
    {L"TextColorHover", 0x100207, kTextKindColor, L"0x000000"},
    {L"TextColorPressed", 0x100208, kTextKindColor, L"0x000000"},
    {L"TextColorDisable", 0x100213, kTextKindColor, L"0x000000"},
};
// button effects
inline constexpr PropertyRowData kButtonEffectRows[] = {
    {L"TextEffectHover", 0x10020E, kTextKindString, L"(none)"},
    {L"TextEffectPressed", 0x10020F, kTextKindString, L"(none)"},
    {L"TextEffectDisable", 0x100214, kTextKindString, L"(none)"},
};
// button text offsets
inline constexpr PropertyRowData kButtonTextOffsetRows[] = {
    {L"TextXOffsetHover", kPropTextXOffsetHover, kTextKindInt, L"0"},
    {L"TextYOffsetHover", kPropTextYOffsetHover, kTextKindInt, L"0"},
    {L"TextXOffsetPressed", kPropTextXOffsetPressed, kTextKindInt, L"0"},
    {L"TextYOffsetPressed", kPropTextYOffsetPressed, kTextKindInt, L"0"},
};
// font localization
inline constexpr PropertyRowData kFontLocalizationRows[] = {
    {L"TextFont_LID", 0x100204, kTextKindLocalized, L"(none)"},
    {L"TextFontHover_LID", 0x100205, kTextKindLocalized, L"(none)"},
    {L"TextFontPressed_LID", 0x100206, kTextKindLocalized, L"(none)"},
    {L"TextFontDisable_LID", 0x100212, kTextKindLocalized, L"(none)"},
};

}  // namespace Orvic
