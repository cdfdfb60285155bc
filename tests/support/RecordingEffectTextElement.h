// A stand-in for the text element with effects (292): keeps the caption and multi-line flag
// it loads and records every Draw (canvas, position, clip). It reports nothing to an owner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IPropertySet.h"

namespace OrvicTest {

class RecordingEffectTextElement final : public TStandInComponent<IEffectTextElementComponent> {
 public:
  struct DrawCall {
    Orvic::IPellCanvas* canvas = nullptr;
    int x = 0;
    int y = 0;
    RECT clip{};
  };

  explicit RecordingEffectTextElement(std::uint32_t componentId) : TStandInComponent(componentId) {}

  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override {
    draws.push_back(DrawCall{canvas, x, y, clip != nullptr ? *clip : RECT{}});
    return 1;
  }
  int DrawDirty(Orvic::IPellCanvas*, int, int) override { return 1; }
  int GetWidth() override { return 0; }
  int GetHeight() override { return 0; }
  BOOL HitTest(int, int) override { return 0; }
  BYTE GetAlpha() override { return 255; }
  void SetAlpha(int) override {}
  BOOL IsShown() override { return 1; }
  void SetVisible(BOOL) override {}
  void SetEnabled(BOOL) override {}
  BOOL IsTransparentAt(int, int) override { return 0; }
  void SetOwner(ISceneBase*, IElementHost*) override {}
  void SetRect(const RECT*) override {}
  RECT* GetRect(RECT* out) override { return out; }
  void SetLayerIndex(int) override {}
  int GetLayerIndex() override { return 0; }
  void Set3DMode(BOOL) override {}
  void CopyTo(IVisualElement*) override {}
  int CollectPaintRecords(Orvic::PaintRecordList*, int, int, RECT) override { return 0; }
  BOOL IsTextElement() override { return 1; }
  void SetUserData(void*) override {}

  BOOL LoadFromPropertySet(IPropertySet* set) override {
    if (set == nullptr) return 0;
    ++loads;
    std::vector<wchar_t> text(static_cast<std::size_t>(set->GetStringLength(kCaptionPropertyId)) + 1, L'\0');
    set->GetString(kCaptionPropertyId, text.data(), static_cast<int>(text.size()), 0);
    caption = text.data();
    multiLine = set->GetInt(kMultiLinePropertyId, 0);
    return 1;
  }

  int loads = 0;
  std::wstring caption;
  int multiLine = 0;
  std::vector<DrawCall> draws;
};

}  // namespace OrvicTest
