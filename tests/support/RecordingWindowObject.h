// The native window object of a windowed control, for tests: records the show codes it gets.
#pragma once

#include <vector>

#include "orvic/IControlCore.h"

namespace OrvicTest {

class RecordingWindowObject final : public IControlWindowObject {
 public:
  void Show(int showCode) override { showCodes.push_back(showCode); }

  std::vector<int> showCodes;
};

}  // namespace OrvicTest
