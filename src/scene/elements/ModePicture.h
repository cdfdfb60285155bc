// One picture (an image file or frame animation element) shown in a box in one of the five
// description draw modes: Tile, Stretch and Circle hand the mode and the box to the picture,
// Center draws it at natural size in the middle of the box (clipped to itself), AutoSize at
// natural size with the box taking the picture's size. The one-picture elements (image host,
// single image) share these steps.
#pragma once

#include "orvic/IAnimatedElement.h"
#include "orvic/IUIProperty.h"
#include "orvic/WinTypes.h"

namespace Orvic {

struct IPellCanvas;
class PaintRecordList;

// The picture draw mode (kPictureDraw...) of a description draw mode (ImageDrawMode): Tile
// tiles, Stretch stretches, Center and AutoSize draw at natural size, Circle cuts a circle; 0
// for any other value, which leaves the picture's mode as it is.
constexpr int PictureModeOf(int descriptionMode) {
  switch (descriptionMode) {
    case kDrawModeTile: return kPictureDrawTile;
    case kDrawModeStretch: return kPictureDrawStretch;
    case kDrawModeCenter:
    case kDrawModeAutoSize: return kPictureDrawNatural;
    case kDrawModeCircle: return kPictureDrawCircle;
    default: return 0;
  }
}

// The size the element reports: the picture's own in AutoSize mode (0 x 0 without one), else
// the box.
SIZE ModePictureSize(IAnimatedElement* picture, int mode, int width, int height);
// Draws the picture at (x, y) of the box (width x height) within clip; nothing without a
// picture or clip.
void DrawModePicture(IAnimatedElement* picture, int mode, int width, int height, IPellCanvas* canvas, int x,
                     int y, const RECT* clip);
// Collects the picture's paint records as DrawModePicture would draw it; nothing without a
// picture or list.
void CollectModePicture(IAnimatedElement* picture, int mode, int width, int height, PaintRecordList* list, int x,
                        int y, RECT clip);
// TRUE where the picture leaves (x, y) of the box see-through, outside a centred picture
// included; TRUE without a picture.
BOOL ModePictureTransparentAt(IAnimatedElement* picture, int mode, int width, int height, int x, int y);
// A copy of the picture's window region, owned by the caller; null for an empty box, without
// a picture or without a region.
HRGN CopyModePictureRegion(IAnimatedElement* picture, int width, int height);

}  // namespace Orvic
