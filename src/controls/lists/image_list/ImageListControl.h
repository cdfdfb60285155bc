// The image list (component and property class 1118) as the module registers it: its rows and
// its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/image_list/CTImageListCtrl.h"
#include "controls/lists/image_list/ImageListKeys.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kImageListRows[] = {
    {L"ImageWidth", kPropImageListWidth, kTextKindInt, L"0"},
    {L"ImageHeight", kPropImageListHeight, kTextKindInt, L"0"},
    {L"Images", kPropImageListImages, kTextKindString, L"(empty)"},
};

// Registered at place 43 of the module's catalogue.
inline constexpr ControlDescriptor kImageListControl{
    kImageListCtrlId, &CreatePlainComponent<CTImageListCtrl>, {}, kImageListRows, {}, 43, true,
    L"An invisible list of \".bmp\" images of one size in a platform image list, for the native tree."};

}  // namespace Orvic
