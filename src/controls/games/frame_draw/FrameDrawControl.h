// The frame drawing control (component and property class 1177) as the module registers it:
// its rows and its record. It registers no events of its own. Its layer (1178) is a plain
// component of the module's catalogue.
#pragma once

#include "controls/ControlDescriptor.h"
#include "controls/games/frame_draw/CTFrameDrawCtrl.h"
#include "controls/games/frame_draw/FrameDrawKeys.h"
#include "framework/properties/PropertyRowGroups.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// "ColorOffsetYonStandTile" and "FrontImage" share their id on purpose (see FrameDrawKeys.h).
inline constexpr PropertyRowData kFrameDrawRows[] = {
    {L"DrawMode", kPropFrameDrawMode, kTextKindEnum, L"0"},
    {L"DrawDir", kPropFrameDrawDir, kTextKindEnum, L"0"},
    {L"DeltaParam", kPropFrameDeltaParam, kTextKindString, L"30;40;40;22;22;22;22;10;8;10;0;0;0;0"},
    {L"MulLineParam", kPropFrameMulLineParam, kTextKindString, L"13;11;9;7;5;3;3;3;3;3"},
    {L"ColorImage", kPropFrameColorImage, kTextKindString, L"(empty)"},
    {L"FrameResPath", kPropFrameResPath, kTextKindString, L"(empty)"},
    {L"ShadowImage", kPropFrameShadowImage, kTextKindString, L"(empty)"},
    {L"ColorOffsetYonStandTile", kPropFrameStandOffset, kTextKindInt, L"0"},
    {L"FrontImage", kPropFrameFrontImage, kTextKindString, L"(not read)"},
    {L"FrontColor", kPropFrameFrontColor, kTextKindColor, L"(not read)"},
};

// Registered at place 137 of the module's catalogue; the layer follows at 138.
inline constexpr ControlDescriptor kFrameDrawControl{
    kFrameDrawCtrlId, &CreatePlainComponent<CTFrameDrawCtrl>, {}, kFrameDrawRows, {}, 137, true,
    L"A tile table drawn from a frame script that the host hands over."};

}  // namespace Orvic
