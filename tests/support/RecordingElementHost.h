// An element host for tests of the control cores and elements: counts the update batches and
// records the rectangles and elements it was asked to redraw.
#pragma once

#include <vector>

#include "orvic/IScene.h"

namespace OrvicTest {

class RecordingElementHost final : public IElementHost {
 public:
  int BeginUpdate() override {
    ++begins;
    ++depth;
    return 1;
  }
  BOOL InvalidateRect(const RECT* rect) override {
    if (rect != nullptr) rects.push_back(*rect);
    return 1;
  }
  BOOL InvalidateElement(IVisualElement* element) override {
    invalidated.push_back(element);
    return 1;
  }
  int EndUpdate() override {
    --depth;
    ++ends;
    return 1;
  }
  void ClearDirty() override { ++clears; }
  int SuspendInvalidate() override {
    ++suspends;
    return 1;
  }
  void ResumeInvalidate() override { ++resumes; }

  int depth = 0;
  int begins = 0;
  int ends = 0;
  int clears = 0;
  int suspends = 0;
  int resumes = 0;
  std::vector<RECT> rects;
  std::vector<IVisualElement*> invalidated;
};

}  // namespace OrvicTest
