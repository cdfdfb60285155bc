// A picture element for tests of cores that show a caller's pixels and of part images: its
// element operations go to a recording visual element the test inspects, every CreateImage is
// recorded, so is every frame it is told to show; the other picture operations do nothing.
// Doubles that record more derive from it.
#pragma once

#include <vector>

#include "RecordingVisualElement.h"
#include "StandInComponent.h"
#include "orvic/IAnimatedElement.h"

namespace OrvicTest {

class RecordingPixelElement : public TForwardingVisualElement<TStandInComponent<IAnimatedElement>> {
 public:
  struct ImageCall {
    const void* bits = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int pitch = 0;
    int flag = 0;
  };

  RecordingPixelElement() : TForwardingVisualElement(kImageFileElementId) {}


  // IAnimatedElement: only CreateImage and SetCurrentFrame are recorded.
  BOOL LoadImage(const wchar_t*) override { return 0; }
  BOOL LoadImageById(int) override { return 0; }
  BOOL UnloadImage() override { return 1; }
  BOOL ReloadImage() override { return 1; }
  BOOL CreateImage(const void* bits, int width, int height, int bitsPerPixel, int pitch, int flag) override {
    images.push_back(ImageCall{bits, width, height, bitsPerPixel, pitch, flag});
    return 1;
  }
  void SetDrawMode(int, int, int) override {}
  void GetDrawSize(int out[2]) override { out[0] = out[1] = 0; }
  HRGN GetRegion() override { return nullptr; }
  BOOL LoadFromPropertySet(IPropertySet*) override { return 0; }
  int GetCurrentFrame() override { return 0; }
  int SetCurrentFrame(int index) override {
    frames.push_back(index);
    return 0;
  }
  int GetFrameCount() override { return 0; }
  int GetFrameDelay(int) override { return 0; }
  int FindFrame(int) override { return -1; }
  void Play(int, IAnimationStopListener*) override {}
  void Stop() override {}
  void DisablePlay() override {}
  void SetMixEffect(int, DWORD) override {}
  IImageObject* GetImage() override { return nullptr; }
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}
  BOOL Scale(float) override { return 0; }
  BOOL SetSourceRect(RECT) override { return 0; }
  void GetSourceRect(RECT* out) override {
    if (out != nullptr) *out = RECT{};
  }
  void SetInsets(int, int, int, float) override {}
  int ImageCall9(int, int, int, float) override { return 0; }

  std::vector<ImageCall> images;
  std::vector<int> frames;
};

}  // namespace OrvicTest
