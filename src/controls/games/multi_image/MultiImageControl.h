// The multi-image selector (component and property class 1050) as the module registers it:
// the shared grid rows, its own rows, its two script events and its record.
#pragma once

#include <span>

#include "controls/ControlDescriptor.h"
#include "controls/games/multi_image/MultiImageCtrl.h"
#include "controls/games/multi_image/MultiImageKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kMultiImageGroups[] = {
    kGridRows,
};
inline constexpr PropertyRowData kMultiImageRows[] = {
    {L"MIImageProperty", kPropMIImages, kTextKindImageGrid, L"(no images)"},
    {L"MIImageWidth", kPropMIImageWidth, kTextKindInt, L"0"},
    {L"MIImageHeight", kPropMIImageHeight, kTextKindInt, L"0"},
    {L"MIHasSelBorder", kPropMIHasSelBorder, kTextKindBool, L"1"},
    {L"MISelBorderColor", kPropMISelBorderColor, kTextKindColor, kNotGiven},
    {L"MIBorderOffset", kPropMIBorderOffset, kTextKindInt, L"0"},
    {L"MIMaxSelectIndex", kPropMIMaxSelectIndex, kTextKindInt, L"-1"},
    {L"MIImagePaintMode", kPropMIPaintMode, kTextKindString, L"Stretch"},
};
inline constexpr EventRowData kMultiImageEvents[] = {
    {L"OnMISelectImage", kHandlerMISelectImage, L"oiii", L"cell index, cell data"},
    {L"OnMISelectChange", kHandlerMISelectChange, L"oiii>s", L"cell index, cell data; result: the tip text"},
};

// Registered at place 141 of the module's catalogue.
inline constexpr ControlDescriptor kMultiImageControl{
    kMultiImageCtrlId, &CreatePlainComponent<MultiImageCtrl>, kMultiImageGroups, kMultiImageRows, kMultiImageEvents,
    141, true,
    L"A grid of images (MIImageProperty): hovering frames a cell and asks a script for its tip, a "
    L"press calls OnMISelectImage."};

}  // namespace Orvic
