// An element host for tests of the control cores: counts the update batches and records the
// elements it was asked to redraw.
#pragma once

#include <vector>

#include "orvic/IScene.h"

namespace OrvicTest {

class RecordingElementHost final : public IElementHost {
 public:
  int BeginUpdate() override {
    ++begins;
    return ++depth;
  }
  void EndUpdate() override {
    --depth;
    ++ends;
  }
  int InvalidateElement(IVisualElement* element) override {
    invalidated.push_back(element);
    return 1;
  }
  void SuspendInvalidate() override { ++suspends; }
  void ResumeInvalidate() override { ++resumes; }

  int depth = 0;
  int begins = 0;
  int ends = 0;
  int suspends = 0;
  int resumes = 0;
  std::vector<IVisualElement*> invalidated;
};

}  // namespace OrvicTest
