// The fourteen transition effects of the slide show as rectangles: for an effect, the layer's
// size and the progress t (0..1), the parts of the layer that show the incoming image and those
// that still show the outgoing one, in the order they are drawn.
//
//   1 down from the top      2 in from the left     3 up from the bottom   4 in from the right
//   5 closing box            6 opening box          7 closing sideways     8 opening sideways
//   9 closing top and bottom 10 opening up and down 11..14 growing from the top-right,
//   bottom-right, top-left and bottom-left corner
//
// Every coordinate is the floating-point expression of its edge, truncated to an integer.
#pragma once

#include "orvic/WinTypes.h"

namespace Orvic {

inline constexpr int kTransitionEffectCount = 14;
// The most rectangles an effect draws.
inline constexpr int kTransitionMaxPieces = 5;

struct TransitionPiece {
  // True: the incoming image is drawn here; false: the outgoing one.
  bool incoming = false;
  // In layer coordinates.
  RECT rect{};
};

// Fills pieces (room for kTransitionMaxPieces) for the effect at progress t on a layer of
// width x height; answers how many; 0 for an effect outside 1..14.
int GetTransitionPieces(int effect, int width, int height, double t, TransitionPiece* pieces);

}  // namespace Orvic
