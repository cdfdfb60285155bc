// The text element with effects (component 292): a single-line or multi-line caption drawn
// with border and projection effects. Only the operations the scene's marker caption uses are
// declared so far; the element's further operations follow LoadFromPropertySet in its table.
#pragma once

#include <cstdint>

#include "orvic/IVisualElement.h"

struct IPropertySet;

constexpr std::uint32_t kEffectTextElementId = 292;

// Property ids the caption loads.
constexpr std::uint32_t kCaptionPropertyId = 0x101A02;    // string: the caption text
constexpr std::uint32_t kMultiLinePropertyId = 0x100602;  // integer: 1 for several lines

struct IEffectTextElement : IVisualElement {
  // 26. Loads the element's look and text from the set; TRUE when a text model exists, FALSE
  //     for a null set. The caller keeps the set.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;

 protected:
  ~IEffectTextElement() = default;
};

struct IEffectTextElementComponent : TElementComponent<IEffectTextElement> {
  static constexpr std::uint32_t kComponentId = kEffectTextElementId;

 protected:
  ~IEffectTextElementComponent() = default;
};
