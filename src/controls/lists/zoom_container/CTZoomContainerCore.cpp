/*
 * Pans and zooms a background image by choosing which part of it, the source rectangle, fills the
 * control, and moves the child controls along with it. Pan and ZoomAt follow one path: compute the
 * new view in 64-bit spans, keep it inside ViewBounds, hand it to SetSourceRect, and move the
 * children only once the image has accepted it. Between calls the state is the reference view for
 * absolute zooms, the sub-pixel remainders of panning and the optional pan bounds. Scrolling is
 * separate: it moves the control's own rectangle through its owner.
 */
#include "controls/lists/zoom_container/CTZoomContainerCore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/lists/zoom_container/ZoomContainerMath.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IVisualElement.h"

namespace Orvic {

namespace {

// The message number of a window's creation, as the control manager routes it.
constexpr int kZoomCreateMessage = 1;

// A span of one axis, in 64 bits so that moving it never overflows.
struct ZoomSpan {
  std::int64_t low = 0;
  std::int64_t high = 0;
};

// Keeps the span inside [boundLow, boundHigh): a span wider than the bounds takes them when
// fitWider says so, else it moves onto the edge it crossed (the low one first). The distance
// moved.
std::int64_t ZoomKeepInside(ZoomSpan* span, LONG boundLow, LONG boundHigh, bool fitWider) {
  // Example with bounds 0 to 100: a span 90 to 130 crosses the high edge, moves by -30 and becomes
  // 60 to 100. With fitWider a span -10 to 150 becomes 0 to 100 and the result is 10, the move of
  // its low edge alone.
  std::int64_t moved = 0;
  if (fitWider && span->high - span->low > static_cast<std::int64_t>(boundHigh) - boundLow) {
    moved = boundLow - span->low;
    span->low = boundLow;
    span->high = boundHigh;
    return moved;
  }
  // Only one edge is corrected. Without fitWider, a span wider than the bounds keeps its width and
  // still reaches past the other edge.
  if (span->low < boundLow)
    moved = boundLow - span->low;
  else if (span->high > boundHigh)
    moved = boundHigh - span->high;
  span->low += moved;
  span->high += moved;
  return moved;
}

RECT ZoomRectOf(const ZoomSpan& horizontal, const ZoomSpan& vertical) {
  return RECT{ZoomClampToLong(horizontal.low), ZoomClampToLong(vertical.low), ZoomClampToLong(horizontal.high),
              ZoomClampToLong(vertical.high)};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The background, the control and the view
// ---------------------------------------------------------------------------------------

IElementImageHolder* CTZoomContainerCore::ImageHolder(SIZE* imageSize) {
  // Returns null when the background, its holder or the image size cannot be had; imageSize is
  // written only on success.
  IImageElement* background = BackgroundImage();
  IElementImageHolder* holder = background != nullptr ? background->GetInnerImage() : nullptr;
  SIZE size{};
  if (holder == nullptr || holder->GetImageSize(&size) == 0) return nullptr;
  if (imageSize != nullptr) *imageSize = size;
  return holder;
}

BOOL CTZoomContainerCore::ClientSize(int* width, int* height) {
  // The empty check lets callers divide by width and height. On failure neither output is written.
  RECT own{};
  if (GetControlID() == 0 || GetRect(&own, 0) == nullptr || ZoomIsEmpty(own)) return 0;
  *width = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(own.right) - own.left,
                                                    std::numeric_limits<int>::max()));
  *height = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(own.bottom) - own.top,
                                                     std::numeric_limits<int>::max()));
  return 1;
}

RECT CTZoomContainerCore::ViewBounds(const SIZE& imageSize) const {
  // Pan bounds replace the image's rectangle rather than being intersected with it, so they may
  // reach beyond the image; SetSourceRect then decides.
  return m_bPanBounds != 0 ? m_rcPanBounds : RECT{0, 0, imageSize.cx, imageSize.cy};
}

// Carries a client point from one view to another: first to the image pixel it shows in
// views.from, then to the place of that pixel in views.to. With a client 200 wide, from 0 to 100
// and to 25 to 75, x = 50 is image pixel 25 and lands at 0. Without a usable size or target view
// the point stays as it was.
void CTZoomContainerCore::MapViewPoint(const ZoomViews& views, double* x, double* y) {
  if (views.width <= 0 || views.height <= 0 || ZoomIsEmpty(views.to)) return;
  const double imageX =
      *x / views.width * (static_cast<double>(views.from.right) - views.from.left) + views.from.left;
  const double imageY =
      *y / views.height * (static_cast<double>(views.from.bottom) - views.from.top) + views.from.top;
  *x = (imageX - views.to.left) / (static_cast<double>(views.to.right) - views.to.left) * views.width;
  *y = (imageY - views.to.top) / (static_cast<double>(views.to.bottom) - views.to.top) * views.height;
}

// Turns an image pixel into a client point in place. With a source of 100 to 300 and a client 400
// wide, x = 150 gives 50 / 200 * 400 = 100. The result is not clamped: a pixel outside the view
// maps outside the client area.
BOOL CTZoomContainerCore::MapImagePoint(float* x, float* y) {
  int width = 0;
  int height = 0;
  if (x == nullptr || y == nullptr || ClientSize(&width, &height) == 0) return 0;
  IElementImageHolder* holder = ImageHolder(nullptr);
  if (holder == nullptr) return 0;
  RECT source{};
  holder->GetSourceRect(&source);
  if (ZoomIsEmpty(source)) return 0;
  *x = static_cast<float>((static_cast<double>(*x) - source.left) / (static_cast<double>(source.right) - source.left) *
                          width);
  *y = static_cast<float>((static_cast<double>(*y) - source.top) / (static_cast<double>(source.bottom) - source.top) *
                          height);
  return 1;
}

BOOL CTZoomContainerCore::ImageToClient(float* x, float* y) {
  return Guarded([&]() -> BOOL { return MapImagePoint(x, y); });
}

// Only stores the bounds: the view on show stays put until the next Pan or zoom applies them.
void CTZoomContainerCore::SetPanBounds(RECT bounds) {
  m_rcPanBounds = bounds;
  m_bPanBounds = 1;
}

void CTZoomContainerCore::ClearPanBounds() { m_bPanBounds = 0; }

// Takes the distance in client pixels and returns the new source rectangle, or an empty one when
// nothing moved because a step failed. With a client 500 wide and a source 200 wide, dx = 3 shifts
// the image by 3 * 200 / 500 = 1 pixel, so the children are due 1 * 500 / 200 = 2.5 client pixels,
// not 3.
RECT CTZoomContainerCore::Pan(int dx, int dy) {
  return Guarded([&]() -> RECT {
    int width = 0;
    int height = 0;
    SIZE imageSize{};
    if (ClientSize(&width, &height) == 0) return RECT{};
    IElementImageHolder* holder = ImageHolder(&imageSize);
    if (holder == nullptr) return RECT{};
    RECT source{};
    holder->GetSourceRect(&source);
    // An empty source has no scale to move the children by.
    if (ZoomIsEmpty(source)) return RECT{};
    Orvic::ElementHostUpdate update(ElementHost());
    const std::int64_t sourceWidth = static_cast<std::int64_t>(source.right) - source.left;
    const std::int64_t sourceHeight = static_cast<std::int64_t>(source.bottom) - source.top;
    // No image is that large; the products below stay inside 64 bits.
    if (sourceWidth > std::numeric_limits<int>::max() || sourceHeight > std::numeric_limits<int>::max())
      return RECT{};
    // The image shift, in whole image pixels (exact: no rounding of dx / width first).
    std::int64_t sx = static_cast<std::int64_t>(dx) * sourceWidth / width;
    std::int64_t sy = static_cast<std::int64_t>(dy) * sourceHeight / height;
    ZoomSpan horizontal{source.left + sx, source.right + sx};
    ZoomSpan vertical{source.top + sy, source.bottom + sy};
    const RECT bounds = ViewBounds(imageSize);
    // The correction is added to the shift so that the children follow the distance the view
    // really moved: a shift of 5 with 2 pixels left before the edge is corrected by -3 and ends as
    // 2. A pan passes false to keep the view's size, and with it the scale.
    sx += ZoomKeepInside(&horizontal, bounds.left, bounds.right, false);
    sy += ZoomKeepInside(&vertical, bounds.top, bounds.bottom, false);
    const RECT moved = ZoomRectOf(horizontal, vertical);
    // A view the image refuses (pan bounds beyond the image) leaves everything as it was.
    if (holder->SetSourceRect(moved) == 0) return RECT{};
    // The children move by whole pixels; the fraction left over waits for the next move.
    const ZoomSplit cx =
        ZoomSplitDistance(static_cast<double>(sx) * width / static_cast<double>(sourceWidth) + m_fRemainderX);
    const ZoomSplit cy =
        ZoomSplitDistance(static_cast<double>(sy) * height / static_cast<double>(sourceHeight) + m_fRemainderY);
    // Stored only after the image took the view, so a refused pan does not use up the remainders.
    m_fRemainderX = static_cast<float>(cx.fraction);
    m_fRemainderY = static_cast<float>(cy.fraction);
    // The signs are reversed: when the view moves right over the image, what lies on it moves left
    // in the client.
    OffsetChildren(-cx.whole, -cy.whole);
    InvalidateElements();
    return moved;
  });
}

RECT CTZoomContainerCore::Zoom(float factor, int mode) {
  return Guarded([&]() -> RECT {
    int width = 0;
    int height = 0;
    if (ClientSize(&width, &height) == 0) return RECT{};
    return ZoomAt(factor, width / 2, height / 2, mode);
  });
}

// Relative mode divides the view on show by the factor; other modes divide the reference view.
// From a reference 400 wide, factor 2 given twice leaves 200 in absolute mode, but 200 and then
// 100 in relative mode. The comparison with zero is written so that a NaN factor is refused too.
RECT CTZoomContainerCore::ZoomAt(float factor, int cx, int cy, int mode) {
  int width = 0;
  int height = 0;
  SIZE imageSize{};
  // A refused zoom changes nothing, not even the first view it would have fixed.
  if (!(factor > 0.0F) || ClientSize(&width, &height) == 0) return RECT{};
  IElementImageHolder* holder = ImageHolder(&imageSize);
  if (holder == nullptr) return RECT{};
  RECT current{};
  holder->GetSourceRect(&current);
  const bool absolute = mode != kZoomModeRelative;
  const RECT reference = absolute && m_bReferencePending == 0 ? m_rcReference : current;
  if (ZoomIsEmpty(reference)) return RECT{};
  const double referenceWidth = static_cast<double>(reference.right) - reference.left;
  const double referenceHeight = static_cast<double>(reference.bottom) - reference.top;
  // The image point under (cx, cy) becomes the centre of the new view, unless the bounds push it
  // aside. With a reference of 0 to 400, a client 200 wide, cx = 150 and factor 2, the anchor is
  // 300 and the view 200 to 400.
  const double anchorX = static_cast<double>(cx) / width * referenceWidth + reference.left;
  const double anchorY = static_cast<double>(cy) / height * referenceHeight + reference.top;
  const LONG newWidth = ZoomCut(referenceWidth / factor);
  const LONG newHeight = ZoomCut(referenceHeight / factor);
  const std::int64_t left = ZoomCut(anchorX - newWidth / 2);
  const std::int64_t top = ZoomCut(anchorY - newHeight / 2);
  ZoomSpan horizontal{left, left + newWidth};
  ZoomSpan vertical{top, top + newHeight};
  const RECT bounds = ViewBounds(imageSize);
  // Zooming out past the bounds takes the whole bound on that axis. Each axis is handled alone, so
  // the view's proportions can change.
  ZoomKeepInside(&horizontal, bounds.left, bounds.right, true);
  ZoomKeepInside(&vertical, bounds.top, bounds.bottom, true);
  const RECT view = ZoomRectOf(horizontal, vertical);
  // A factor beyond the image's size leaves no view to place the children by.
  if (ZoomIsEmpty(view)) return RECT{};
  Orvic::ElementHostUpdate update(ElementHost());
  if (holder->SetSourceRect(view) == 0) return RECT{};
  // The first accepted zoom, relative or absolute, fixes the view that was on show before it as
  // the reference. Doing this after SetSourceRect keeps a refused zoom from fixing it.
  if (m_bReferencePending != 0) {
    m_rcReference = current;
    m_bReferencePending = 0;
  }
  // The current view goes along as well, because in an absolute zoom the reference may differ from
  // the view on show.
  ScaleChildren(ZoomViews{width, height, reference, view}, current, absolute);
  InvalidateElements();
  return view;
}

// ---------------------------------------------------------------------------------------
// Drawing, Clone and the scroll content
// ---------------------------------------------------------------------------------------

void CTZoomContainerCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  Guarded([&] {
    if (IVisualElement* background = GetBackground()) background->DrawDirty(target, x, y);
  });
}

BOOL CTZoomContainerCore::Clone(IControl* target) {
  return Guarded([&]() -> BOOL {
    if (StandardControlCore::Clone(target) == 0) return 0;
    CopyBackgroundTo(*this, ControlManager(), target);
    return 1;
  });
}

void CTZoomContainerCore::ScrollTo(int offset, bool horizontal) {
  Guarded([&] {
    RECT own{};
    RECT moved{};
    if (GetControlID() == 0 || Owner() == nullptr || ScrolledRect(*GetRect(&own, 0), offset, horizontal, &moved) == 0)
      return;
    Orvic::ElementHostUpdate update(ElementHost());
    Owner()->SetRect(&moved);
  });
}

void CTZoomContainerCore::SetScrollX(int x) { ScrollTo(x, true); }
void CTZoomContainerCore::SetScrollY(int y) { ScrollTo(y, false); }
void CTZoomContainerCore::SetViewRect(const RECT*) {}
int CTZoomContainerCore::GetContentHeight() { return 0; }
int CTZoomContainerCore::GetContentWidth() { return 0; }

IScrollContent* CTZoomContainerCore::GetScrollContent() { return static_cast<IScrollContent*>(this); }

int CTZoomContainerCore::GetClassID() { return m_nClassID; }

// ---------------------------------------------------------------------------------------
// Messages, properties and the rectangle hook
// ---------------------------------------------------------------------------------------

BOOL CTZoomContainerCore::HandleMessage(const Orvic::ControlMessage& message) {
  // Each path returns 0, creation included. A failed FillPool also skips the sizing below.
  if (message.message != kZoomCreateMessage) return 0;
  if (UILib() != nullptr && !FillPool()) return 0;
  // A layout's properties are read before the control has a rectangle to size: AutoSize takes
  // effect now.
  if (m_fit.autoSize != 0)
    FitControlToBackground(*this, BackgroundImage(), ControlManager(), m_fit.zoomDirection, nullptr);
  return 0;
}

void CTZoomContainerCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // A set without the key leaves the class id as it was.
  if (set->HasInt(kPropClassID) != 0) m_nClassID = set->GetInt(kPropClassID, 1);
  if (ReadBackgroundFit(set, &m_fit, BackgroundImage()))
    FitControlToBackground(*this, BackgroundImage(), ControlManager(), m_fit.zoomDirection, nullptr);
}

void CTZoomContainerCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr || ControlManager() == nullptr) return;
  // The size is stored before the event fires, so a handler that comes back to this object finds
  // the new one.
  m_nContentWidth = ZoomClampToLong(static_cast<std::int64_t>(newRect->right) - newRect->left);
  m_nContentHeight = ZoomClampToLong(static_cast<std::int64_t>(newRect->bottom) - newRect->top);
  if (!FireContentSizeEvent(*this, m_nContentWidth, m_nContentHeight)) return;
}

}  // namespace Orvic
