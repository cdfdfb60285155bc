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
  RECT source{};
};

// The element operations of an image element double, each passed to the recording element the
// double holds (a test reads and sets the element's state there), and the image operations
// that the control cores do not use, answering "nothing loaded".
class TRecordingImageElementBase : public TStandInComponent<IImageElementComponent> {
 public:
  TRecordingImageElementBase() : TStandInComponent<IImageElementComponent>(kImageElementId) {}

  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override { return element.Draw(canvas, x, y, clip); }
  int DrawDirty(Orvic::IPellCanvas* canvas, int x, int y) override { return element.DrawDirty(canvas, x, y); }
  int GetWidth() override { return element.GetWidth(); }
  int GetHeight() override { return element.GetHeight(); }
  BOOL HitTest(int x, int y) override { return element.HitTest(x, y); }
  BYTE GetAlpha() override { return element.GetAlpha(); }
  void SetAlpha(int alpha) override { element.SetAlpha(alpha); }
  BOOL IsShown() override { return element.IsShown(); }
  void SetVisible(BOOL visible) override { element.SetVisible(visible); }
  void SetEnabled(BOOL enabled) override { element.SetEnabled(enabled); }
  BOOL IsTransparentAt(int x, int y) override { return element.IsTransparentAt(x, y); }
  void SetOwner(ISceneBase* owner, IElementHost* host) override { element.SetOwner(owner, host); }
  void SetRect(const RECT* rect) override { element.SetRect(rect); }
  RECT* GetRect(RECT* out) override { return element.GetRect(out); }
  void SetLayerIndex(int index) override { element.SetLayerIndex(index); }
  int GetLayerIndex() override { return element.GetLayerIndex(); }
  void Set3DMode(BOOL mode) override { element.Set3DMode(mode); }
  void CopyTo(IVisualElement* other) override { element.CopyTo(other); }
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override {
    return element.CollectPaintRecords(list, x, y, clip);
  }
  void SetUserData(void* value) override { element.SetUserData(value); }

  int GetImageKind() override { return kImageKindOne; }
  HRGN CreateRegion() override { return nullptr; }
  int GetFrameCount() override { return 0; }
  int FindFrame(int) override { return -1; }
  int SetCurrentFrame(int) override { return 0; }
  BOOL IsEmpty() override { return GetImage() == nullptr ? 1 : 0; }
  void SetRGBAlpha(DWORD) override {}
  void SetImageParams(int, int, int) override {}
  void SetPendingFlag(BOOL) override {}

  RecordingVisualElement element;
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
