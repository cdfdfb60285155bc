// The image file element's drawing, paint records, transparency and region.
#include <cstdint>

#include "orvic/IImplementationSelectors.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "scene/images/CImageFile.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

// The right and bottom edges are exclusive, so a clip with equal opposite edges is as empty as an
// inverted one.
bool IsEmptyClip(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

}  // namespace

// Fills the member record, which keeps its values between calls, so a field not written here still
// holds what an earlier call left. The tile phases divide by the element's width and height;
// callers must have ruled out zero sizes first, as Draw and CollectPaintRecords do.
bool CImageFile::PrepareRecord(int x, int y, const RECT& clip) {
  // Any other mode leaves the destination as it was.
  if (m_nOverturnMode >= kOverturnNone && m_nOverturnMode <= kOverturnBoth) {
    const bool mirrorX = m_nOverturnMode == kOverturnHorizontal || m_nOverturnMode == kOverturnBoth;
    const bool mirrorY = m_nOverturnMode == kOverturnVertical || m_nOverturnMode == kOverturnBoth;
    // A mirrored axis starts at the far edge and runs backwards with a negative extent: a clip
    // from 10 to 50 gives destX 50 and destWidth -40 when mirrored, 10 and 40 otherwise.
    m_params.destX = mirrorX ? clip.right : clip.left;
    m_params.destY = mirrorY ? clip.bottom : clip.top;
    m_params.destWidth = mirrorX ? clip.left - clip.right : clip.right - clip.left;
    m_params.destHeight = mirrorY ? clip.top - clip.bottom : clip.bottom - clip.top;
  }
  if (m_nDrawMode == kPictureDrawNatural || m_nDrawMode == kPictureDrawTile || m_nDrawMode == kPictureDrawCircle) {
    m_params.operation = m_nDrawMode == kPictureDrawCircle ? kImageOpCircle : kImageOpTile;
    // The remainder keeps the dividend's sign, as the drawers expect.
    m_params.tilePhaseX = (clip.left - x) % m_nWidth + m_rcSource.left;
    // The phase is the source pixel that falls on the clip's first row. With y 100, clip.top 130,
    // height 20 and source top 5 it is 30 % 20 + 5 = 15; a clip starting at 95 gives -5 + 5 = 0.
    m_params.tilePhaseY = (clip.top - y) % m_nHeight + m_rcSource.top;
    m_params.srcX = m_rcSource.left;
    m_params.srcY = m_rcSource.top;
    m_params.srcWidth = m_nWidth;
    m_params.srcHeight = m_nHeight;
    return true;
  }
  // Every remaining mode is handled as a stretch. The zero test also protects CollectPaintRecords,
  // which divides by the draw size.
  if (m_nDrawWidth == 0 || m_nDrawHeight == 0) return false;
  m_params.operation = kImageOpStretch;
  return true;
}

IImageDrawer* CImageFile::DrawerFor(Orvic::IPellCanvas* canvas) {
  const int canvasFormat = canvas->GetPixelFormat();
  const int imageKind = m_pImage->GetKind();
  // Selecting a drawer is skipped while both keys stay the same. A null drawer never satisfies
  // this test, so a failed selection is tried again at the next draw.
  if (m_pDrawer != nullptr && canvasFormat == m_nDrawerCanvasFormat && imageKind == m_nDrawerImageFormat)
    return m_pDrawer;
  TOrvicPtr<IImplementationSelector213> selector;
  m_pDrawer = selector ? dynamic_cast<IImageDrawer*>(selector->Select(canvasFormat, imageKind, 1)) : nullptr;
  m_nDrawerCanvasFormat = canvasFormat;
  m_nDrawerImageFormat = imageKind;
  return m_pDrawer;
}

// Returns 1 whether or not anything was painted, so the result does not tell the caller that a
// drawer ran.
int CImageFile::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (m_nWidth <= 0 || m_nHeight <= 0 || m_pImage == nullptr || canvas == nullptr || clip == nullptr) return 1;
  // Nothing is visible through an empty clip, and no drawer is handed one.
  if (IsEmptyClip(*clip)) return 1;
  if (!PrepareRecord(x, y, *clip)) return 1;
  // A stretch describes the whole stretched picture and passes the clip separately, so the
  // destination PrepareRecord derived from the clip is replaced here.
  if (m_params.operation == kImageOpStretch) {
    m_params.destX = x;
    m_params.destY = y;
    m_params.destWidth = m_nDrawWidth;
    m_params.destHeight = m_nDrawHeight;
    m_params.srcX = m_rcSource.left;
    m_params.srcY = m_rcSource.top;
    m_params.srcWidth = m_nWidth;
    m_params.srcHeight = m_nHeight;
    m_params.clipOrInsets = *clip;
  }
  if (IImageDrawer* drawer = DrawerFor(canvas)) drawer->DrawImage(canvas, m_pImage, &m_params);
  return 1;
}

// Returns 0 when there is nothing to record for lack of size, and 1 otherwise, even if the image,
// the list or the new record is null.
int CImageFile::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (m_nWidth <= 0 || m_nHeight <= 0) return 0;
  if (!PrepareRecord(x, y, clip)) return 0;
  if (m_params.operation == kImageOpStretch) {
    const double width = m_nWidth;
    const double height = m_nHeight;
    // Unlike Draw, this maps the clip back to the part of the source it shows. With width 100,
    // draw width 200, x 10, source left 5 and a clip from 50 to 110, srcX is 100 * 40 / 200 + 5 =
    // 25 and srcWidth is 30. Working in double keeps the products from overflowing int; the casts
    // cut off fractions.
    const int srcX = static_cast<int>(width * (clip.left - x) / m_nDrawWidth + m_rcSource.left);
    const int srcY = static_cast<int>(height * (clip.top - y) / m_nDrawHeight + m_rcSource.top);
    const int srcWidth = static_cast<int>(width * (clip.right - clip.left) / m_nDrawWidth);
    const int srcHeight = static_cast<int>(height * (clip.bottom - clip.top) / m_nDrawHeight);
    m_params.srcX = srcX;
    m_params.srcY = srcY;
    m_params.srcWidth = srcWidth;
    m_params.srcHeight = srcHeight;
    // Here the field holds distances from the source rectangle's edges, not a clip. Continuing the
    // example with source right 105, left is 25 - 5 = 20 and right is 25 + 30 - 105 = -50.
    m_params.clipOrInsets = RECT{srcX - m_rcSource.left, srcY - m_rcSource.top, srcX + srcWidth - m_rcSource.right,
                                 srcY + srcHeight - m_rcSource.bottom};
  }
  if (m_pImage == nullptr || list == nullptr) return 1;
  list->ReservePairs(list->GetPairCount() + 1);
  auto* record = static_cast<ImageDrawParams*>(list->NewRecord(1));
  // The list gets a copy of the parameters, because the next Draw or CollectPaintRecords call
  // rewrites the member record.
  if (record == nullptr) return 1;
  *record = m_params;
  list->AddPair(m_pImage, record);
  return 1;
}

// Takes a point relative to the element, maps it to a pixel of the loaded image and asks the
// image. Points that land outside the source rectangle count as transparent.
BOOL CImageFile::IsTransparentAt(int x, int y) {
  if (m_pImage == nullptr || m_nWidth <= 0 || m_nHeight <= 0) return 1;
  std::int64_t imageX = x;
  std::int64_t imageY = y;
  switch (m_nDrawMode) {
    case kPictureDrawNatural:
    case kPictureDrawCircle:
      imageX = static_cast<std::int64_t>(x) + m_rcSource.left;
      imageY = static_cast<std::int64_t>(y) + m_rcSource.top;
      break;
    case kPictureDrawStretch:
      if (m_nDrawWidth > 0 && m_nDrawHeight > 0) {
        // The product is formed in 64 bits so that large coordinates cannot overflow. For x 50,
        // width 100 and draw width 200 the result is 25 plus the source left.
        imageX = static_cast<std::int64_t>(x) * m_nWidth / m_nDrawWidth + m_rcSource.left;
        imageY = static_cast<std::int64_t>(y) * m_nHeight / m_nDrawHeight + m_rcSource.top;
      }
      break;
    case kPictureDrawTile:
      // At width 20, x 45 falls on column 5 of the tile. A negative x keeps a negative remainder,
      // lands left of the source and is reported transparent by the bounds test below.
      imageX = x % m_nWidth + m_rcSource.left;
      imageY = y % m_nHeight + m_rcSource.top;
      break;
    default:
      return 1;
  }
  // Passing this test also means both values fit in int, so the casts below lose nothing.
  if (imageX < m_rcSource.left || imageX >= m_rcSource.right || imageY < m_rcSource.top ||
      imageY >= m_rcSource.bottom)
    return 1;
  return m_pImage->IsTransparentAt(static_cast<int>(imageX), static_cast<int>(imageY), 0);
}

// Builds the region row by row from one-pixel-high rectangles, one for each unbroken run of
// matching pixels. The caller owns the returned handle.
HRGN CImageFile::CollectRuns(bool alphaTest) {
  HRGN runs = nullptr;
  BYTE buffer[4] = {};
  for (int y = 0; y < m_nHeight; ++y) {
    int runStart = -1;
    // The extra step at x == m_nWidth never matches, which closes a run that reaches the right
    // edge. In a row of 4 with pixels 2 and 3 matching, the run ends at x 4 and covers 2 up to 4.
    for (int x = 0; x <= m_nWidth; ++x) {
      bool match = false;
      if (x < m_nWidth) {
        // The region is in the element's frame; its pixels come from the cut of the sheet.
        const BYTE* pixel =
            m_pImage->GetPixel(buffer, x + m_rcSource.left, y + m_rcSource.top, alphaTest ? 1 : 0, 0);
        // A pixel the image cannot supply counts as no match and so stays inside the final region.
        if (pixel != nullptr) {
          if (alphaTest) {
            match = pixel[3] == 0;
          } else {
            // The bytes are read as blue, green, red, while a COLORREF keeps red lowest: 10 20 30
            // in hex becomes 0x102030. The alpha byte plays no part in the comparison.
            const COLORREF color = static_cast<COLORREF>(pixel[2]) | (static_cast<COLORREF>(pixel[1]) << 8) |
                                   (static_cast<COLORREF>(pixel[0]) << 16);
            match = color == m_crTransColor;
          }
        }
      }
      if (match && runStart < 0) runStart = x;
      if (!match && runStart >= 0) {
        HRGN run = plat::CreateRectRgn(runStart, y, x, y + 1);
        if (runs == nullptr) {
          // The first run becomes the accumulator and must not be deleted; later runs are merged
          // into it and then freed.
          runs = run;
        } else if (run != nullptr) {
          plat::CombineRgn(runs, runs, run, plat::RGN_OR);
          plat::DeleteObject(run);
        }
        runStart = -1;
      }
    }
  }
  return runs;
}

HRGN CImageFile::GetRegion() {
  // The region is built once and the same handle is returned until the member is cleared, so
  // whatever changes the visible pixels has to drop it first.
  if (m_hRegion != nullptr || m_nWidth <= 0 || m_nHeight <= 0 || m_pImage == nullptr) return m_hRegion;
  HRGN region = plat::CreateRectRgn(0, 0, m_nWidth, m_nHeight);
  if (region == nullptr) return nullptr;
  HRGN runs = nullptr;
  // A colour key takes precedence over the alpha channel. With neither, the region remains the
  // full rectangle.
  if (m_crTransColor == Orvic::kNoTransColor) {
    if (m_pImage->HasAlphaChannel(0) != 0) runs = CollectRuns(true);
  } else {
    runs = CollectRuns(false);
  }
  if (runs != nullptr) {
    plat::CombineRgn(region, region, runs, plat::RGN_DIFF);
    plat::DeleteObject(runs);
  }
  m_hRegion = region;
  return m_hRegion;
}

}  // namespace Orvic
