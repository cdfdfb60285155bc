// The rules of tiles and records that the frame drawing layer draws by: which face a value
// shows, which value follows in a run, and what a part code means (body image, shadow pieces,
// step along the row).
#pragma once

#include <algorithm>
#include <cstdint>

#include "controls/games/frame_draw/FrameDrawKeys.h"

namespace Orvic {

// No face: a value without a face, or the successor of the last value of a suit.
inline constexpr int kFrameNoFace = -1;
inline constexpr std::uint8_t kFrameNoValue = 255;

// The face frame of value v: v - v div 10 - 1, two less again in the fourth suit (41 and on);
// kFrameNoFace outside 0..41.
constexpr int FaceOfValue(int value) {
  int face = value - value / 10 - 1;
  if (value / 10 == 4) face -= 2;
  return face >= 0 && face < kFrameFaceCount ? face : kFrameNoFace;
}

// The next value of a run: v + 1 inside the three numbered suits and the first six winds,
// else kFrameNoValue.
constexpr std::uint8_t SuccessorOfValue(std::uint8_t value) {
  const bool follows = (value >= 1 && value <= 8) || (value >= 11 && value <= 18) || (value >= 21 && value <= 28) ||
                       (value >= 31 && value <= 36);
  return follows ? static_cast<std::uint8_t>(value + 1) : kFrameNoValue;
}

constexpr bool IsGroupKind(std::uint8_t kind) { return kind >= kFrameKindRun && kind <= kFrameKindFourShown; }

// A coordinate computed in 64 bits, held in a rectangle's 32.
constexpr int ClampFrameCoordinate(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// What a part code draws with. The body image is 1..8; 0 for an empty place.
struct FramePart {
  int body = 0;
  int shadowBase = 0;
  // The distance-list entry of the step along the row; -1: no step (0 pixels).
  int stepDelta = -1;
};

constexpr FramePart FramePartOf(std::uint8_t part, std::uint8_t kind) {
  constexpr FramePart kParts[16] = {
      {5, 0, kDeltaLyingStep}, {1, 6, kDeltaLyingStep}, {5, 0, kDeltaLyingStep}, {1, 6, kDeltaLyingStep},
      {2, 6, kDeltaBackStep},  {6, 0, kDeltaBackStep},  {6, 0, kDeltaBackStep},  {6, 0, kDeltaBackStep},
      {2, 6, kDeltaBackStep},  {6, 0, kDeltaBackStep},  {2, 6, kDeltaBackStep},  {5, 0, kDeltaLyingStep},
      {7, 3, kDeltaStandStep}, {4, 9, kDeltaStandStep}, {8, 3, kDeltaStandStep}, {3, 9, kDeltaStandStep},
  };
  if (part == kFramePartEmpty) return {0, 0, kDeltaEmptyStep};
  if (part > 15) return {1, 0, -1};
  FramePart info = kParts[part];
  // Parts 1 to 3 of a four-tile group whose fourth tile shows: the three lie face down.
  if (kind == kFrameKindFourHidden && part >= 1 && part <= 3) info.body = part == 2 ? 6 : 2;
  return info;
}

// Bodies 1, 5 and 7 show a face.
constexpr bool BodyShowsFace(int body) { return body == 1 || body == 5 || body == 7; }

}  // namespace Orvic
