// Rectangles in test expectations: EXPECT_EQ compares them field by field and a failure prints
// them as {left,top,right,bottom}. RECT lives in the global namespace, so the operators do too.
#pragma once

#include <ostream>

#include "orvic/WinTypes.h"

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& rect, std::ostream* out) {
  *out << "{" << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << "}";
}
