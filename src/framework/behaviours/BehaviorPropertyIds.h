// The property ids of the two behaviour classes: the behaviour animator (402) and the
// key-frame behaviour (0x1000000), which shares the animator's "Action".
#pragma once

#include <cstdint>

namespace Orvic {

// Properties of the animator.
constexpr std::uint32_t kPropBehaviorObject = 0x101200;
constexpr std::uint32_t kPropBehaviorTime = 0x101201;
constexpr std::uint32_t kPropBehaviorParam = 0x101202;
constexpr std::uint32_t kPropBehaviorAction = 0x101203;
constexpr std::uint32_t kPropAccelerateTime = 0x101204;
constexpr std::uint32_t kPropBehaviorMutex = 0x101205;
constexpr std::uint32_t kPropBehaviorCount = 0x101206;
constexpr std::uint32_t kPropBehaviorDirection = 0x101207;
// The key-frame behaviour's own: its loop count and its key-frame description.
constexpr std::uint32_t kPropKeyFrameCount = 0x102700;
constexpr std::uint32_t kPropKeyFrameParam = 0x102701;

}  // namespace Orvic
