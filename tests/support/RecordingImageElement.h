// An image element for tests of the standard core: its element operations kept by a recording
// visual element, a small image whose pixels the test sets, a source rectangle, and a record of
// the sets it was loaded from. TRecordingImageElementBase is the part every image element
// double shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RecordingVisualElement.h"
#include "StandInComponent.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIProperty.h"
#include "orvic/IVisualElement.h"

namespace OrvicTest {

class RecordingElementImage final : public IElementImage {
 public:
  COLORREF GetPixel(int x, int y) override {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    ++reads;
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
  void Resize(int w, int h, COLORREF fill) {
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w * h), fill);
  }
  void Set(int x, int y, COLORREF colour) { pixels[static_cast<std::size_t>(y * width + x)] = colour; }

  int width = 0;
  int height = 0;
  int reads = 0;
  std::vector<COLORREF> pixels;
};

class RecordingImageHolder final : public IElementImageHolder {
 public:
  RECT* GetSourceRect(RECT* out) override {
    if (out != nullptr) *out = source;
    return out;
  }
  // Takes any rectangle inside the image size (when one is given) and counts the cuts.
  BOOL SetSourceRect(RECT rect) override {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return 0;
    if (imageSize.cx > 0 && (rect.left < 0 || rect.top < 0 || rect.right > imageSize.cx || rect.bottom > imageSize.cy))
      return 0;
    source = rect;
    ++cuts;
    return 1;
  }
  BOOL GetImageSize(SIZE* out) override {
    if (out == nullptr || imageSize.cx <= 0) return 0;
    *out = imageSize;
    return 1;
  }
  RECT source{};
  SIZE imageSize{};
  int cuts = 0;
};

// The element operations of an image element double, each passed to the recording element the
// double holds, and the image operations that the control cores do not use, answering
// "nothing loaded".
class TRecordingImageElementBase : public TForwardingVisualElement<TStandInComponent<IImageElementComponent>> {
 public:
  TRecordingImageElementBase() : TForwardingVisualElement(kImageElementId) {}


  int GetImageKind() override { return kImageKindOne; }
  HRGN CreateRegion() override { return nullptr; }
  int GetFrameCount() override { return 0; }
  int FindFrame(int) override { return -1; }
  int SetCurrentFrame(int) override { return 0; }
  BOOL IsEmpty() override { return GetImage() == nullptr ? 1 : 0; }
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}
};

class RecordingImageElement final : public TRecordingImageElementBase {
 public:
  // Takes the set when it holds an image part (0x200005) or the mode key (0x20000B).
  BOOL LoadFromPropertySet(IPropertySet* set) override {
    if (set == nullptr) return 0;
    const bool part = set->HasString(0x200005) != 0;
    const bool mode = set->HasInt(0x20000B) != 0;
    if (!part && !mode) return 0;
    ++loads;
    if (part) loadedPart = set->GetStringPtr(0x200005) != nullptr ? set->GetStringPtr(0x200005) : L"";
    if (mode) loadedMode = set->GetInt(0x20000B, 0);
    return 1;
  }
  void SetSize(int width, int height) override {
    element.width = width;
    element.height = height;
    sizes.emplace_back(width, height);
  }
  IElementImage* GetImage() override { return hasImage ? &image : nullptr; }
  IElementImageHolder* GetInnerImage() override { return &holder; }

  RecordingElementImage image;
  RecordingImageHolder holder;
  bool hasImage = false;
  int loads = 0;
  std::wstring loadedPart;
  int loadedMode = -1;
  std::vector<std::pair<int, int>> sizes;
};

}  // namespace OrvicTest
