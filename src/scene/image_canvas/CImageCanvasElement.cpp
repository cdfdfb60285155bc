/*
 * Shows the source rectangle of a bound image, repeated or scaled, and answers hit and
 * transparency questions about it. FillRecord is the shared step: it maps a clip in canvas
 * coordinates to source coordinates, and Draw passes the result to a drawer chosen for the canvas
 * and image, while CollectPaintRecords queues it in a list. The draw mode and draw size decide
 * that mapping, and IsTransparentAt applies the same modes to a single point.
 */
#include "scene/image_canvas/CImageCanvasElement.h"

#include <cstdint>

#include "orvic/IDrawers.h"
#include "orvic/IImplementationSelectors.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IPropertySet.h"
#include "runtime/component/FactoryClient.h"
#include "scene/image_canvas/ImageElementBinder.h"
#include "scene/images/CImageFile.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

// The paint-record list's kind for the 128-byte image draw record.
constexpr int kImageRecordKind = 1;

// Natural size shares the tiling path because both draw the source unscaled.
bool Tiles(int mode) { return mode == kPictureDrawNatural || mode == kPictureDrawTile; }

}  // namespace

RECT* CImageCanvasElement::GetRect(RECT* out) {
  if (out != nullptr) *out = RECT{};
  return out;
}

RECT* CImageCanvasElement::GetSourceRect(RECT* out) {
  if (out != nullptr) *out = m_rcSource;
  return out;
}

BOOL CImageCanvasElement::HitTest(int x, int y) {
  return x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight() ? 1 : 0;
}

void CImageCanvasElement::SetDrawMode(int mode, int width, int height) {
  m_nDrawMode = mode;
  // Natural mode ignores the passed size and takes the element's own; without an image the earlier
  // draw size stays.
  if (mode != kPictureDrawNatural) {
    m_nDrawWidth = width;
    m_nDrawHeight = height;
  } else if (m_pImage != nullptr) {
    m_nDrawWidth = GetWidth();
    m_nDrawHeight = GetHeight();
  }
}

void CImageCanvasElement::SetSize(int width, int height) {
  m_nDrawWidth = width;
  m_nDrawHeight = height;
}

void CImageCanvasElement::GetDrawSize(int out[2]) {
  if (out == nullptr) return;
  out[0] = m_nDrawWidth;
  out[1] = m_nDrawHeight;
}

BOOL CImageCanvasElement::LoadFromPropertySet(IPropertySet* set) {
  // The result says that the colour key was present, even when there is no image to receive it or
  // it is kNoTransColor.
  if (set == nullptr || set->HasDWord(Orvic::kPropTransColor) == 0) return 0;
  const auto key = static_cast<COLORREF>(set->GetDWord(Orvic::kPropTransColor, 0) & 0xFFFFFFFFu);
  if (m_pImage != nullptr && key != Orvic::kNoTransColor) m_pImage->SetColorKey(key);
  return 1;
}

int CImageCanvasElement::ImageCall9(int a, int b, int c, float d) {
  return m_pImage != nullptr ? m_pImage->AdjustImage(a, b, c, d) : 0;
}

void CImageCanvasElement::Uninit() {
  if (m_pImage != nullptr) ImageElementBinder::Get().Release(this);
}

// ---------------------------------------------------------------------------------------
// Drawing and paint records
// ---------------------------------------------------------------------------------------

bool CImageCanvasElement::FillRecord(ImageDrawParams* record, int x, int y, const RECT& clip) const {
  const int width = m_rcSource.right - m_rcSource.left;
  const int height = m_rcSource.bottom - m_rcSource.top;
  *record = ImageDrawParams{};
  record->mixEffect = kImageMixPlain;
  record->operation = Tiles(m_nDrawMode) ? kImageOpTile : kImageOpStretch;
  record->destX = clip.left;
  record->destY = clip.top;
  record->destWidth = clip.right - clip.left;
  record->destHeight = clip.bottom - clip.top;
  record->color = kImageNoColor;
  record->alpha = m_nAlpha;
  // The drawer gets the whole source plus the phase at which the clip starts in it. With x 100,
  // clip.left 130 and a source from 5 to 25, tilePhaseX is 30 % 20 + 5 = 15. The source must not
  // be empty, as the remainder divides by its size.
  if (Tiles(m_nDrawMode)) {
    record->srcX = m_rcSource.left;
    record->srcY = m_rcSource.top;
    record->srcWidth = width;
    record->srcHeight = height;
    // The remainder keeps the dividend's sign, as the drawers expect.
    record->tilePhaseX = (clip.left - x) % width + m_rcSource.left;
    record->tilePhaseY = (clip.top - y) % height + m_rcSource.top;
    return true;
  }
  if (m_nDrawWidth == 0 || m_nDrawHeight == 0) return false;
  const double w = width;
  const double h = height;
  // The clip's offset and size are scaled by source size over draw size, in double so that the
  // products cannot overflow an int. A source 50 wide from 0, drawn 200 wide at x 100 with a clip
  // from 140 to 180, gives srcX 10 and srcWidth 10.
  record->srcX = static_cast<int>(w * (clip.left - x) / m_nDrawWidth + m_rcSource.left);
  record->srcY = static_cast<int>(h * (clip.top - y) / m_nDrawHeight + m_rcSource.top);
  record->srcWidth = static_cast<int>(w * (clip.right - clip.left) / m_nDrawWidth);
  record->srcHeight = static_cast<int>(h * (clip.bottom - clip.top) / m_nDrawHeight);
  return true;
}

int CImageCanvasElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr || clip == nullptr) return 0;
  if (GetWidth() == 0 || GetHeight() == 0 || m_pImage == nullptr) return 1;
  TOrvicPtr<IImplementationSelector213> selector;
  auto* drawer =
      selector ? dynamic_cast<IImageDrawer*>(selector->Select(canvas->GetPixelFormat(), m_pImage->GetKind(), 1))
               : nullptr;
  ImageDrawParams record;
  if (!FillRecord(&record, x, y, *clip)) return 0;
  // Without a matching drawer nothing is painted, yet the call still returns 1; 0 is kept for null
  // arguments and a failed mapping.
  if (drawer != nullptr) drawer->DrawImage(canvas, m_pImage, &record);
  return 1;
}

int CImageCanvasElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr) return 0;
  if (GetWidth() == 0 || GetHeight() == 0) return 1;
  ImageDrawParams filled;
  // The record is filled on the stack first, so a failed mapping returns before anything is taken
  // from the list.
  if (!FillRecord(&filled, x, y, clip)) return 0;
  if (m_pImage == nullptr) return 1;
  list->ReservePairs(list->GetPairCount() + 1);
  auto* record = static_cast<ImageDrawParams*>(list->NewRecord(kImageRecordKind));
  if (record == nullptr) return 1;
  *record = filled;
  list->AddPair(m_pImage, record);
  return 1;
}

BOOL CImageCanvasElement::IsTransparentAt(int x, int y) {
  const int width = GetWidth();
  const int height = GetHeight();
  std::int64_t imageX = 0;
  std::int64_t imageY = 0;
  switch (m_nDrawMode) {
    case kPictureDrawNatural:
      imageX = x;
      imageY = y;
      break;
    case kPictureDrawStretch:
      // Without a draw size nothing is drawn, so nothing is opaque.
      if (m_nDrawWidth == 0 || m_nDrawHeight == 0) return 1;
      // The product is widened to 64 bits before the division: x 60 in a 200 wide drawing of a 50
      // wide image maps to 15.
      imageX = static_cast<std::int64_t>(x) * width / m_nDrawWidth;
      imageY = static_cast<std::int64_t>(y) * height / m_nDrawHeight;
      break;
    case kPictureDrawTile:
      if (width == 0 || height == 0) return 1;
      imageX = x % width;
      imageY = y % height;
      break;
    default:
      return 1;
  }
  imageX += m_rcSource.left;
  imageY += m_rcSource.top;
  // Points that map outside the source count as transparent, including the negative remainder that
  // x = -3 leaves in tile mode.
  if (imageX < m_rcSource.left || imageX >= m_rcSource.right || imageY < m_rcSource.top ||
      imageY >= m_rcSource.bottom || m_pImage == nullptr)
    return 1;
  return m_pImage->IsTransparentAt(static_cast<int>(imageX), static_cast<int>(imageY), 0);
}

}  // namespace Orvic
