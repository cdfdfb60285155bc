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
    {L"MIImageProperty", kPropMIImages, kTextKindImageGrid},
    {L"MIImageWidth", kPropMIImageWidth, kTextKindInt},
    {L"MIImageHeight", kPropMIImageHeight, kTextKindInt},
    {L"MIHasSelBorder", kPropMIHasSelBorder, kTextKindBool},
    {L"MISelBorderColor", kPropMISelBorderColor, kTextKindColor},
    {L"MIBorderOffset", kPropMIBorderOffset, kTextKindInt},
    {L"MIMaxSelectIndex", kPropMIMaxSelectIndex, kTextKindInt},
    {L"MIImagePaintMode", kPropMIPaintMode, kTextKindString},
};
inline constexpr EventRowData kMultiImageEvents[] = {
    {L"OnMISelectImage", kHandlerMISelectImage},
    {L"OnMISelectChange", kHandlerMISelectChange},
};

// Registered at place 141 of the module's catalogue.
inline constexpr ControlDescriptor kMultiImageControl{
    kMultiImageCtrlId, &CreatePlainComponent<MultiImageCtrl>, kMultiImageGroups, kMultiImageRows, kMultiImageEvents,
    141, true};

}  // namespace Orvic
