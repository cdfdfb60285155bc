/*
 * Shows one picture in a box for the elements that hold one. Drawing, record collection and the
 * transparency test branch the same way: in centre mode they shift by one shared offset, in the
 * other modes they pass position and clip to the picture unchanged. The offset has to stay common
 * to all three, or hit results and paint records would no longer match what is drawn.
 */
#include "scene/elements/ModePicture.h"

#include "orvic/IVisualElement.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

// Where a centred picture lies in the box; division rounds toward zero, also for a picture
// larger than the box.
POINT CentreOffset(IVisualElement* picture, int width, int height) {
  // A picture 10 wide in a box 25 wide starts at 7; one 25 wide in a box 10 wide starts at -7, so
  // it overhangs on both sides.
  return POINT{(width - picture->GetWidth()) / 2, (height - picture->GetHeight()) / 2};
}

// The centred picture's rectangle at (x, y) intersected with clip; false when empty.
bool CentredClip(IVisualElement* picture, int width, int height, int x, int y, const RECT& clip, RECT* out) {
  const POINT offset = CentreOffset(picture, width, height);
  // The picture's own size limits this rectangle, not the box: a picture larger than the box is
  // cut by the caller's clip alone.
  const RECT shown{x + offset.x, y + offset.y, x + offset.x + picture->GetWidth(), y + offset.y + picture->GetHeight()};
  return plat::IntersectRect(out, &shown, &clip) != 0;
}

}  // namespace

SIZE ModePictureSize(IAnimatedElement* picture, int mode, int width, int height) {
  if (mode != kDrawModeAutoSize) return SIZE{width, height};
  if (picture == nullptr) return SIZE{0, 0};
  return SIZE{picture->GetElement()->GetWidth(), picture->GetElement()->GetHeight()};
}

void DrawModePicture(IAnimatedElement* picture, int mode, int width, int height, IPellCanvas* canvas, int x,
                     int y, const RECT* clip) {
  if (picture == nullptr || clip == nullptr) return;
  IVisualElement* element = picture->GetElement();
  if (mode != kDrawModeCenter) {
    element->Draw(canvas, x, y, clip);
    return;
  }
  RECT shown{};
  if (!CentredClip(element, width, height, x, y, *clip, &shown)) return;
  const POINT offset = CentreOffset(element, width, height);
  // The origin is the picture's shifted corner, while the clip stays in canvas coordinates.
  element->Draw(canvas, x + offset.x, y + offset.y, &shown);
}

void CollectModePicture(IAnimatedElement* picture, int mode, int width, int height, PaintRecordList* list, int x,
                        int y, RECT clip) {
  if (picture == nullptr || list == nullptr) return;
  IVisualElement* element = picture->GetElement();
  if (mode != kDrawModeCenter) {
    element->CollectPaintRecords(list, x, y, clip);
    return;
  }
  RECT shown{};
  if (!CentredClip(element, width, height, x, y, clip, &shown)) return;
  const POINT offset = CentreOffset(element, width, height);
  element->CollectPaintRecords(list, x + offset.x, y + offset.y, shown);
}

BOOL ModePictureTransparentAt(IAnimatedElement* picture, int mode, int width, int height, int x, int y) {
  if (picture == nullptr) return 1;
  IVisualElement* element = picture->GetElement();
  if (mode != kDrawModeCenter) return element->IsTransparentAt(x, y);
  const POINT offset = CentreOffset(element, width, height);
  const int px = x - offset.x;
  const int py = y - offset.y;
  // The point is now relative to the picture. With an offset of 7 and a width of 10, box x 7 to 16
  // reaches the picture, and 6 or 17 counts as see-through.
  if (px < 0 || py < 0 || px >= element->GetWidth() || py >= element->GetHeight()) return 1;
  return element->IsTransparentAt(px, py);
}

HRGN CopyModePictureRegion(IAnimatedElement* picture, int width, int height) {
  if (width < 1 || height < 1 || picture == nullptr) return nullptr;
  HRGN source = picture->GetRegion();
  if (source == nullptr) return nullptr;
  // CombineRgn writes into an existing region, so an empty one is created first. The picture keeps
  // its own region.
  HRGN copy = plat::CreateRectRgn(0, 0, 0, 0);
  if (copy != nullptr) plat::CombineRgn(copy, source, nullptr, plat::RGN_COPY);
  return copy;
}

}  // namespace Orvic
