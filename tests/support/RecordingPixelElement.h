// A picture element for tests of cores that show a caller's pixels: records every CreateImage.
#pragma once

#include <vector>

#include "RecordingVisualElement.h"
#include "StandInComponent.h"
#include "orvic/IAnimatedElement.h"

namespace OrvicTest {

class RecordingPixelElement final : public TStandInComponent<IAnimatedElement> {
 public:
  struct ImageCall {
    const void* bits = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int pitch = 0;
    int flag = 0;
  };

  RecordingPixelElement() : TStandInComponent<IAnimatedElement>(kImageFileElementId) {}

  IVisualElement* GetElement() override { return &element; }
  BOOL CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) override {
    images.push_back(ImageCall{bits, width, height, bitsPerPixel, pitch, flag});
    return 1;
  }

  RecordingVisualElement element;
  std::vector<ImageCall> images;
};

}  // namespace OrvicTest
