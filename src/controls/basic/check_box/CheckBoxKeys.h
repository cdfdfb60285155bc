// The property keys, event keys and handler indexes of the check box.
#pragma once

#include <cstdint>

// The signal event keys and handler indexes are the framework's (ControlCoreKeys.h); Checked is
// the button's key (ButtonKeys.h); the box's state picture paths are the state element's.
#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ICheckBox.h"
#include "orvic/IStateSelector.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

// The check mark's picture paths, in the state order of kPropStatePicturePaths: ImageChecked,
// ImageHoverChecked, ImagePressedChecked, ImageDisableChecked. The check mark reads each as the
// plain path of its state; the image provider index of a path sits kProviderIndexOffset above it.
inline constexpr std::uint32_t kPropImageChecked = 0x100A04;
inline constexpr std::uint32_t kPropImageDisableChecked = 0x100A05;
inline constexpr std::uint32_t kPropImageHoverChecked = 0x100A06;
inline constexpr std::uint32_t kPropImagePressedChecked = 0x100A07;
inline constexpr std::uint32_t kPropCheckedPicturePaths[kStateCount] = {
    kPropImageChecked, kPropImageHoverChecked, kPropImagePressedChecked, kPropImageDisableChecked};
// "UnReserved" (bool): a one-way check box, checked by the user but never cleared by a click.
inline constexpr std::uint32_t kPropUnReserved = 0x102000;

// The double click goes out under the framework's window-message key with this handler, which
// no class table names: a script hears it only through SetScriptFunction.
inline constexpr int kHandlerCheckBoxDoubleClick = 60;

// The state record's flag bits.
inline constexpr std::uint32_t kCheckBoxHover = 1;
inline constexpr std::uint32_t kCheckBoxChecked = 2;
inline constexpr std::uint32_t kCheckBoxDisabled = 4;
inline constexpr std::uint32_t kCheckBoxPressed = 8;

}  // namespace Orvic
