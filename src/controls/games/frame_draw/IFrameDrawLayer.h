// The frame drawing layer (component 1178) as the frame drawing control sees it: a scene
// element that draws the tiles of a frame script for one side of the table, from eight body
// images, a strip of 42 faces and a strip of 12 shadow pieces, and answers which standing tile
// lies under a point. All points and rectangles are layer coordinates.
#pragma once

#include <cstdint>

#include "orvic/IFrameDraw.h"
#include "orvic/IVisualElement.h"

struct IPropertySet;

namespace Orvic {

struct IFrameDrawLayer : IVisualElement {
  // 26. The size GetWidth and GetHeight answer (the far edges of reversed rows and lines).
  virtual void SetSize(int width, int height) = 0;
  // 27. Reads the control's properties from the set, leaving them in it; nothing for null.
  virtual void LoadFromPropertySet(IPropertySet* set) = 0;
  // 28. Keeps the caller's records (not copied) and their count, at most 144 (a negative count
  //     or null records: no script); nothing is redrawn.
  virtual void SetFrameScript(const FrameScriptRecord* records, int count) = 0;
  // 29. to 32. The draw mode and the side seen; setting does not redraw.
  virtual void SetDrawMode(int mode) = 0;
  virtual int GetDrawMode() = 0;
  virtual void SetDrawDir(int dir) = 0;
  virtual int GetDrawDir() = 0;
  // 33. The index of the first standing (part 12) record whose tile, at the last draw, holds
  //     the point (a raised tile reaches down to where it stood); -1 when none or unless the
  //     mode is "PlayTile" seen from the "Bottom".
  virtual int HitTestTile(int x, int y) = 0;
  // 34. Copies the tile rectangle of a record at the last draw; the output stays as it was
  //     without a script or for an index outside it.
  virtual void GetTileRect(RECT* out, int index) = 0;

 protected:
  ~IFrameDrawLayer() = default;
};

// The layer as the factory hands it out: the layer interface first, the component second.
struct IFrameDrawLayerComponent : TElementComponent<IFrameDrawLayer> {
  static constexpr std::uint32_t kComponentId = kFrameDrawLayerId;

 protected:
  ~IFrameDrawLayerComponent() = default;
};

}  // namespace Orvic
