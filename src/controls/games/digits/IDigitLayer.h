// The digit layer (component 1120) as the digit number sees it: a scene element that holds the
// number, the digit strip and the digit settings, answers its own size and draws the digits.
#pragma once

#include <cstdint>

#include "controls/games/digits/DigitNumberKeys.h"
#include "orvic/IVisualElement.h"

struct IPropertySet;

namespace Orvic {

struct IDigitLayer : IVisualElement {
  // 26. Shows the number; the size follows its digit count.
  virtual void SetNumber(int number) = 0;
  // 27. Reads "Number", "DigitNumber", "DigitSpace", "ZeroShow" and "DigitImage" (each when
  //     present, without taking them out), then computes the size; nothing for null.
  virtual void LoadFromPropertySet(IPropertySet* set) = 0;

 protected:
  ~IDigitLayer() = default;
};

// The layer as the factory hands it out: the layer interface first, the component second.
struct IDigitLayerComponent : TElementComponent<IDigitLayer> {
  static constexpr std::uint32_t kComponentId = kDigitLayerId;

 protected:
  ~IDigitLayerComponent() = default;
};

}  // namespace Orvic
