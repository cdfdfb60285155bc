// The state text element (component 390): a caption with up to four looks, one per control
// state, drawn by an inner text element with effects (292). Control cores select the look
// through the element's IStateSelector part.
#pragma once

#include <cstdint>

#include "orvic/IStateSelector.h"
#include "orvic/IVisualElement.h"

struct IPropertySet;

constexpr std::uint32_t kStateTextElementId = 390;

struct ITextElement : IVisualElement {
  // 26. Loads the caption and the looks of the four states from the set, then applies the
  //     current state's look; TRUE when anything was applied, FALSE for a null set.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. The caption, owned by the inner element; null without one.
  virtual const wchar_t* GetText() = 0;
  // 28. Passed to the inner element's SetDrawOption.
  virtual void SetDrawOption(int value) = 0;

 protected:
  ~ITextElement() = default;
};

// The element as the factory hands it out: element interface, component, state selector.
struct ITextElementComponent : TElementComponent<ITextElement>, IStateSelector {
  static constexpr std::uint32_t kComponentId = kStateTextElementId;

 protected:
  ~ITextElementComponent() = default;
};
