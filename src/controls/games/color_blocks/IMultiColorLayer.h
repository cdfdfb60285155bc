// The colour block layer (component 1051) as the picker sees it: a scene element that holds
// the grid geometry and the block colours, answers the grid's size, draws the coloured blocks
// and finds the block under a point (layer coordinates). Its block colours are IColorBlocks.
#pragma once

#include <cstdint>

#include "orvic/IMultiColor.h"
#include "orvic/IVisualElement.h"

struct IPropertySet;

namespace Orvic {

struct IMultiColorLayer : IVisualElement {
  // 26. Takes the grid, the gaps, the block size and frame and, when the set holds one, the
  //     colour list out of the set (each when present); the size follows. 0 for null or when
  //     none of the eight numbers was present, else 1.
  virtual int LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. The coloured block whose rectangle holds the point (left and top edges inside), -1 in
  //     a gap, on a block without a colour or outside the grid.
  virtual int HitTestBlock(int x, int y) = 0;

 protected:
  ~IMultiColorLayer() = default;
};

// The layer as the factory hands it out: the layer interface first, the component second.
struct IMultiColorLayerComponent : TElementComponent<IMultiColorLayer> {
  static constexpr std::uint32_t kComponentId = kMultiColorLayerId;

 protected:
  ~IMultiColorLayerComponent() = default;
};

}  // namespace Orvic
