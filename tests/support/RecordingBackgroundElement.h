// A background image element for tests of the container core: its element records direct
// drawing (DrawDirty) and copies (CopyTo), an inner image holder records adjustments, and the
// image element records the image modes it was loaded with.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "RecordingImageElement.h"
#include "StandInComponent.h"
#include "orvic/IPropertySet.h"
#include "orvic/IVisualElement.h"

namespace OrvicTest {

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

class RecordingBackgroundElement final : public TRecordingImageElementBase {
 public:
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

  RecordingElementImage image;
  RecordingAdjustableHolder holder;
  bool hasImage = true;
  bool hasInner = true;
  std::vector<int> modes;
  std::vector<std::wstring> parts;
  std::vector<std::pair<int, int>> sizes;
};

}  // namespace OrvicTest
