// The keys under which the behaviour-parameter converter expands a "BehaviorParam" text and
// the behaviour animator reads it back: the kind, the point and rectangle values, the curve's
// end points and path file, and the origin and alignment settings.
#pragma once

#include <cstdint>

namespace Orvic {

constexpr std::uint32_t kBehaviorKeyKind = 0x200300;
constexpr std::uint32_t kBehaviorKeyValue1 = 0x200301;  // point A x / rectangle 1 left
constexpr std::uint32_t kBehaviorKeyValue2 = 0x200302;  // point A y / rectangle 1 top
constexpr std::uint32_t kBehaviorKeyValue3 = 0x200303;  // point B x / rectangle 2 left
constexpr std::uint32_t kBehaviorKeyValue4 = 0x200304;  // point B y / rectangle 2 top
constexpr std::uint32_t kBehaviorKeyRect1Right = 0x200305;
constexpr std::uint32_t kBehaviorKeyRect1Bottom = 0x200306;
constexpr std::uint32_t kBehaviorKeyRect2Right = 0x200307;
constexpr std::uint32_t kBehaviorKeyRect2Bottom = 0x200308;
constexpr std::uint32_t kBehaviorKeyCurveStartX = 0x200309;
constexpr std::uint32_t kBehaviorKeyCurveStartY = 0x20030A;
constexpr std::uint32_t kBehaviorKeyCurveEndX = 0x20030B;
constexpr std::uint32_t kBehaviorKeyCurveEndY = 0x20030C;
constexpr std::uint32_t kBehaviorKeyCurvePath = 0x20030D;
constexpr std::uint32_t kBehaviorKeyOriginA = 0x20030E;
constexpr std::uint32_t kBehaviorKeyOriginRect1BottomRight = 0x20030F;
constexpr std::uint32_t kBehaviorKeyOriginB = 0x200310;
constexpr std::uint32_t kBehaviorKeyOriginFourth = 0x200311;
constexpr std::uint32_t kBehaviorKeyAlignA = 0x200312;
constexpr std::uint32_t kBehaviorKeyAlignB = 0x200313;

}  // namespace Orvic
