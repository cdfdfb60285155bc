// The slide show's layer (component 1167) as the slide show sees it: a scene element that holds
// the images keyed by their texts, runs the show on the UI clock of its scene and draws the
// shown image or the transition between two.
#pragma once

#include <cstdint>

#include "controls/games/transition/TransitionKeys.h"
#include "orvic/IVisualElement.h"

struct IPropertySet;

namespace Orvic {

struct ITransitionLayer : IVisualElement {
  // 26. Non-zero: listens to the scene's UI clock (fetched at the first start) and passes from
  //     the shown image to image 0; zero: wipes the shown image out, then the show stops.
  virtual void Play(int flag) = 0;
  // 27. Loads the image of the text and files it in text order; nothing when the text is
  //     listed already or the image does not load (the element made for it is released).
  virtual void AddImage(const wchar_t* text) = 0;
  // 28. Releases the image of the text; nothing when there is none.
  virtual void RemoveImage(const wchar_t* text) = 0;
  // 29. The size GetWidth and GetHeight answer; every image is drawn at its own size.
  virtual void SetSize(int width, int height) = 0;
  // 30. Reads "IntervalTime", "ShowTime" and "Content" (a new list) without taking them out.
  virtual void LoadProperties(IPropertySet* set) = 0;

 protected:
  ~ITransitionLayer() = default;
};

// The layer as the factory hands it out: the layer interface first, the component second.
struct ITransitionLayerComponent : TElementComponent<ITransitionLayer> {
  static constexpr std::uint32_t kComponentId = kTransitionLayerId;

 protected:
  ~ITransitionLayerComponent() = default;
};

}  // namespace Orvic
