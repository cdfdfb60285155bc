// The file image list (component and property class 1162) as the module registers it: its row
// and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/file_image_list/CTFileImageListCtrl.h"
#include "controls/lists/image_list/ImageListKeys.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

inline constexpr PropertyRowData kFileImageListRows[] = {
    {L"Images", kPropImageListImages, kTextKindString, L"(empty)"},
};

// Registered at place 63 of the module's catalogue.
inline constexpr ControlDescriptor kFileImageListControl{
    kFileImageListCtrlId, &CreatePlainComponent<CTFileImageListCtrl>, {}, kFileImageListRows, {}, 63, true,
    L"An invisible list of images, each cut from a file by a source rectangle."};

}  // namespace Orvic
