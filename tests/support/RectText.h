// A rectangle as "(left,top,right,bottom)" for messages of layout and node tree checks.
#pragma once

#include <string>

#include "orvic/WinTypes.h"

namespace OrvicTest {

inline std::string Text(const RECT& rect) {
  return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom) + ")";
}

}  // namespace OrvicTest
