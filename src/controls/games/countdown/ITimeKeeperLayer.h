// The countdown's digit layer (component 839) as the countdown sees it: a scene element that
// shows a number as a row of digit images cut from the frames of one image (frame n shows the
// digit n) and can flash. Its own operations only store what they are given; the countdown
// invalidates its elements afterwards.
#pragma once

#include <cstdint>

#include "controls/games/countdown/TimeKeeperKeys.h"
#include "orvic/IVisualElement.h"

namespace Orvic {

struct ITimeKeeperLayer : IVisualElement {
  // 26. The number shown (modulo 10 to the digit count).
  virtual void SetNumber(int number) = 0;
  // 27. The first digit's top-left corner from the layer's origin.
  virtual void SetDigitNumPosition(int x, int y) = 0;
  // 28. Loads the digit image through the digit element; a failed load leaves nothing drawn.
  virtual void SetDigitImage(const wchar_t* text) = 0;
  // 29. The number of digit places (0 or less: nothing is drawn); more than an int has digits
  //     (kTimeKeeperLayerMostDigits) are held to that.
  virtual void SetDigitCount(int count) = 0;
  // 30. The gap between two digit places in pixels.
  virtual void SetDigitSpace(int pixels) = 0;
  // 31. Whether zero digits other than the last are drawn.
  virtual void SetEnableZeroShow(int flag) = 0;
  // 32. While set, one draw in twelve leaves the digits out.
  virtual void SetFlash(int flag) = 0;
  // 33. The size GetWidth and GetHeight answer, each held to 0 .. kLayoutLimit.
  virtual void SetSize(int width, int height) = 0;

 protected:
  ~ITimeKeeperLayer() = default;
};

// The layer as the factory hands it out: the layer interface first, the component second.
struct ITimeKeeperLayerComponent : TElementComponent<ITimeKeeperLayer> {
  static constexpr std::uint32_t kComponentId = kTimeKeeperLayerId;

 protected:
  ~ITimeKeeperLayerComponent() = default;
};

}  // namespace Orvic
