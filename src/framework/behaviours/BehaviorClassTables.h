// The property rows and events of the two behaviour classes.
#pragma once

#include "framework/behaviours/BehaviorPropertyIds.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/IBehaviorDesigner.h"
#include "orvic/IBehaviorDesigner2.h"

namespace Orvic {

// 402 (0x192), CBehaviorDesigner
inline constexpr PropertyRowData kBehaviorDesignerRows[] = {
    {L"BehaviorObject", kPropBehaviorObject, kTextKindString},
    {L"BehaviorTime", kPropBehaviorTime, kTextKindDWord},
    {L"BehaviorParam", kPropBehaviorParam, kTextKindBehavior},
    {L"Action", kPropBehaviorAction, kTextKindEnum},
    {L"AccelerateTime", kPropAccelerateTime, kTextKindDWord},
    {L"BehaviorMutex", kPropBehaviorMutex, kTextKindBool},
    {L"BehaviorCount", kPropBehaviorCount, kTextKindInt},
};
// Event numbers count within one class: 41 is OnBehaviorStart here but OnPastKeyFrameX in the
// key-frame table below.
inline constexpr EventRowData kBehaviorDesignerEvents[] = {
    {L"OnBehaviorStart", 41}, {L"OnBehaviorTerminate", 42},
};
// The members are filled by position, so rows and events must stay in this order after the id and
// the empty second member.
inline constexpr ClassTableData kBehaviorDesignerClass{kBehaviorDesignerId, {}, kBehaviorDesignerRows, kBehaviorDesignerEvents};
// 0x1000000, BehaviorDesigner2
inline constexpr PropertyRowData kKeyFrameBehaviorRows[] = {
    {L"Action", kPropBehaviorAction, kTextKindEnum},
    {L"BehaviorCount", kPropKeyFrameCount, kTextKindDWord},
    {L"BehaviorParam", kPropKeyFrameParam, kTextKindString},
};
// The numbers must follow the channel order x, y, w, h, a, because Step fires
// kHandlerPastKeyFrameX + c: w is channel 2, so 41 + 2 = 43.
inline constexpr EventRowData kKeyFrameBehaviorEvents[] = {
    {L"OnPastKeyFrameX", 41}, {L"OnPastKeyFrameY", 42}, {L"OnPastKeyFrameW", 43}, {L"OnPastKeyFrameH", 44},
    {L"OnPastKeyFrameA", 45}, {L"OnBehaviorEnd", 46},
};
// BehaviorCount and BehaviorParam share their names with the animator's rows but have other keys,
// so a name is resolved within its class.
inline constexpr ClassTableData kKeyFrameBehaviorClass{kBehaviorDesigner2Id, {}, kKeyFrameBehaviorRows, kKeyFrameBehaviorEvents};

}  // namespace Orvic
