// A background image element for tests of the container core: an element that records direct
// drawing (DrawDirty) and copies (CopyTo), an inner image holder that records adjustments, and
// the image element around them that records the image modes it was loaded with.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "RecordingImageElement.h"
#include "StandInComponent.h"
#include "orvic/IPropertySet.h"
#include "orvic/IVisualElement.h"

namespace OrvicTest {

class RecordingPaintedElement final : public IVisualElement {
 public:
  struct DirtyDraw {
    Orvic::IPellCanvas* target = nullptr;
    int x = 0;
    int y = 0;
  };

  void Draw(Orvic::IPellCanvas*, int, int) override { ++draws; }
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  void SetAlpha(int) override {}
  BOOL IsShown() override { return ownerShow; }
  void SetOwnerShow(BOOL show) override { ownerShow = show; }
  BOOL IsTransparentAt(int, int) override { return 0; }
  void SetOwner(IScene*, IElementHost*) override {}
  void SetRect(const RECT* value) override {
    if (value != nullptr) clip = *value;
  }
  RECT* GetRect(RECT* out) override {
    if (out != nullptr) *out = clip;
    return out;
  }
  int GetLayerIndex() override { return -1; }
  void Set3DMode(int) override {}
  void SetUserData(void*) override {}
  int GetTextFlags() override { return 0; }
  int DrawDirty(Orvic::IPellCanvas* target, int x, int y) override {
    dirtyDraws.push_back(DirtyDraw{target, x, y});
    return 1;
  }
  void CopyTo(IVisualElement* other) override { copies.push_back(other); }

  int width = 10;
  int height = 10;
  BOOL ownerShow = 0;
  RECT clip{};
  int draws = 0;
  std::vector<DirtyDraw> dirtyDraws;
  std::vector<IVisualElement*> copies;
};

class RecordingAdjustableHolder final : public IElementImageHolder {
 public:
  struct Adjustment {
    int mode = 0;
    int a = 0;
    int b = 0;
    float x = 0.0F;
  };
  RECT* GetSourceRect(RECT* out) override {
    if (out != nullptr) *out = RECT{};
    return out;
  }
  int AdjustImage(int mode, int a, int b, float x) override {
    adjustments.push_back(Adjustment{mode, a, b, x});
    return answer;
  }
  int answer = 7;
  std::vector<Adjustment> adjustments;
};

class RecordingBackgroundElement final : public TStandInComponent<IImageElement> {
 public:
  RecordingBackgroundElement() : TStandInComponent<IImageElement>(kImageElementId) {}

  IVisualElement* GetElement() override { return &element; }
  // Records the image mode of a set that holds one, and the part text of one that holds a part.
  BOOL LoadFromPropertySet(IPropertySet* set) override {
    if (set == nullptr) return 0;
    const bool part = set->HasString(0x200005) != 0;
    const bool mode = set->HasInt(0x20000B) != 0;
    if (!part && !mode) return 0;
    if (mode) modes.push_back(set->GetInt(0x20000B, 0));
    if (part) parts.push_back(set->GetStringPtr(0x200005));
    return 1;
  }
  void SetSize(int width, int height) override { sizes.emplace_back(width, height); }
  IElementImage* GetImage() override { return hasImage ? &image : nullptr; }
  IElementImageHolder* GetInnerImage() override { return hasInner ? &holder : nullptr; }

  RecordingPaintedElement element;
  RecordingElementImage image;
  RecordingAdjustableHolder holder;
  bool hasImage = true;
  bool hasInner = true;
  std::vector<int> modes;
  std::vector<std::wstring> parts;
  std::vector<std::pair<int, int>> sizes;
};

}  // namespace OrvicTest
