/*
 * Computes which parts of a layer show the incoming image and which the outgoing one, as a pure
 * function of effect, size and progress. GetTransitionPieces picks the edges for the effect and
 * writes the rectangles through a small list builder into the caller's array. Nothing is kept
 * between calls, so the caller repeats the call with a new t for each drawing. t is not clamped
 * here and has to lie in 0..1, or edges fall outside the layer.
 */
#include "controls/games/transition/TransitionEffects.h"

namespace Orvic {

namespace {

// The value of an edge: the floating-point expression truncated towards zero.
LONG TransitionEdge(double value) { return static_cast<LONG>(value); }

// Appends to the caller's array, which it does not own. In and Out return the list, so the calls
// chain and their order is the drawing order.
class TransitionPieceList {
 public:
  explicit TransitionPieceList(TransitionPiece* pieces) : m_pPieces(pieces) {}
  TransitionPieceList& In(LONG left, LONG top, LONG right, LONG bottom) {
    return Add(true, left, top, right, bottom);
  }
  TransitionPieceList& Out(LONG left, LONG top, LONG right, LONG bottom) {
    return Add(false, left, top, right, bottom);
  }
  int Count() const { return m_nCount; }
  TransitionPieceList& Add(bool incoming, LONG left, LONG top, LONG right, LONG bottom) {
    // No bound is checked: an effect may add at most kTransitionMaxPieces rectangles, and a new
    // one with more needs that constant raised.
    m_pPieces[m_nCount++] = TransitionPiece{incoming, RECT{left, top, right, bottom}};
    return *this;
  }

 private:
  TransitionPiece* m_pPieces;
  int m_nCount = 0;
};

// The four edge strips m wide at the sides and o high at the top and bottom, for the image
// given, then the centre for the other (the boxes, 5 and 6).
void AddBoxPieces(TransitionPieceList& list, bool edgesIncoming, LONG w, LONG h, LONG m, LONG o) {
  // The strips overlap at the corners, which is harmless because all four show the same image. For
  // 200 x 100 with m = 50 and o = 25, the centre left for the other image is (50, 25, 150, 75).
  const LONG strips[4][4] = {{0, 0, m, h}, {0, 0, w, o}, {w - m, 0, w, h}, {0, h - o, w, h}};
  for (const auto& s : strips) list.Add(edgesIncoming, s[0], s[1], s[2], s[3]);
  list.Add(!edgesIncoming, m, o, w - m, h - o);
}

}  // namespace

int GetTransitionPieces(int effect, int width, int height, double t, TransitionPiece* pieces) {
  if (pieces == nullptr) return 0;
  TransitionPieceList list(pieces);
  const LONG w = width;
  const LONG h = height;
  const double wd = width;
  const double hd = height;
  switch (effect) {
    case 1: {
      // Both rectangles share the truncated edge u, so they meet without gap or overlap: height
      // 100 at t = 0.25 gives 25 incoming rows and 75 outgoing.
      const LONG u = TransitionEdge(hd * t);
      list.Out(0, u, w, h).In(0, 0, w, u);
      break;
    }
    case 2: {
      const LONG u = TransitionEdge(wd * t);
      list.Out(u, 0, w, h).In(0, 0, u, h);
      break;
    }
    case 3: {
      const LONG u = TransitionEdge(hd - hd * t);
      list.Out(0, 0, w, u).In(0, u, w, h);
      break;
    }
    case 4: {
      const LONG u = TransitionEdge(wd - wd * t);
      list.Out(0, 0, u, h).In(u, 0, w, h);
      break;
    }
    case 5:
    case 6: {
      // Effect 6 is effect 5 run backwards with the images swapped: its outgoing border shrinks as
      // t grows. The later 0.5 lets opposite strips meet in the middle.
      const double s = effect == 5 ? t : 1.0 - t;
      AddBoxPieces(list, effect == 5, w, h, TransitionEdge(wd * s * 0.5), TransitionEdge(s * hd * 0.5));
      break;
    }
    case 7: {
      const LONG v = TransitionEdge(wd * t * 0.5);
      list.In(0, 0, v, h).In(w - v, 0, w, h).Out(v, 0, w - v, h);
      break;
    }
    case 8: {
      const LONG v = TransitionEdge(wd * (1.0 - t) * 0.5);
      list.Out(0, 0, v, h).Out(w - v, 0, w, h).In(v, 0, w - v, h);
      break;
    }
    case 9: {
      const LONG v = TransitionEdge(hd * t * 0.5);
      list.In(0, 0, w, v).In(0, h - v, w, h).Out(0, v, w, h - v);
      break;
    }
    case 10: {
      const LONG v = TransitionEdge(hd * (1.0 - t) * 0.5);
      list.Out(0, 0, w, v).Out(0, h - v, w, h).In(0, v, w, h - v);
      break;
    }
    case 11: {
      // The incoming corner is a wide and b high in from its edges; the two outgoing rectangles
      // cover the remaining L and overlap only each other. For 200 x 100 at t = 0.25, a is 150 and
      // b is 25, so the corner is (150, 0, 200, 25).
      const LONG a = TransitionEdge(wd - wd * t);
      const LONG b = TransitionEdge(hd * t);
      list.In(a, 0, w, b).Out(0, 0, a, h).Out(0, b, w, h);
      break;
    }
    case 12: {
      const LONG a = TransitionEdge(wd - wd * t);
      const LONG b = TransitionEdge(hd - hd * t);
      list.In(a, b, w, h).Out(0, 0, a, h).Out(0, 0, w, b);
      break;
    }
    case 13: {
      const LONG a = TransitionEdge(wd * t);
      const LONG b = TransitionEdge(hd * t);
      list.In(0, 0, a, b).Out(a, 0, w, h).Out(0, b, w, h);
      break;
    }
    case 14: {
      const LONG a = TransitionEdge(wd * t);
      const LONG b = TransitionEdge(hd - hd * t);
      list.In(0, b, a, h).Out(a, 0, w, h).Out(0, 0, w, b);
      break;
    }
    default:
      break;
  }
  return list.Count();
}

}  // namespace Orvic
