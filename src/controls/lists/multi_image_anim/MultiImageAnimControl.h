// The frame image animation control (component and property class 845) as the module registers
// it: the state image rows, its own rows, its event and its record.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/lists/multi_image_anim/CTMultiImageAnimCtrl.h"
#include "controls/lists/multi_image_anim/MultiImageAnimKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "orvic/IContainer.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

inline constexpr std::span<const PropertyRowData> kMultiImageAnimGroups[] = {
    kImageStateRows,
};
inline constexpr PropertyRowData kMultiImageAnimRows[] = {
    {L"Depositor", kPropMultiImageDepositor, kTextKindString, L"(empty)"},
    {L"AutoLoop", kPropAutoLoop, kTextKindBool, L"(the frame element's own)"},
    {L"CurrentFrame", kPropCurrentFrame, kTextKindInt, L"(the frame element's own)"},
};
// The control takes its element's size unless a layout says otherwise.
inline constexpr PropertyRowData kMultiImageAnimSharedDefaults[] = {
    {L"AutoSize", kPropAutoSize, kTextKindBool, L"1"},
};
inline constexpr EventRowData kMultiImageAnimEvents[] = {
    {L"OnMultiImageVerminAnimate", kHandlerMultiImageAnimate, L"oi"},
};

// The wrapper's code is compiled once, in MultiImageAnimControl.cpp, not in every file that
// reads the catalogue.
extern template IComponent* CreateControlWrapper<CTMultiImageAnimCtrl>();

// Registered at place 51 of the module's catalogue.
inline constexpr ControlDescriptor kMultiImageAnimControl{kMultiImageAnimCtrlId,
                                                          &CreateControlWrapper<CTMultiImageAnimCtrl>,
                                                          kMultiImageAnimGroups,
                                                          kMultiImageAnimRows,
                                                          kMultiImageAnimEvents,
                                                          51,
                                                          true,
    L"Shows a frame of an image list or plays an animation file; its Depositor's hover and press "
    L"switch the frame.",
                                                          kMultiImageAnimSharedDefaults};

}  // namespace Orvic
