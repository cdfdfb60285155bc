#include "scene/state_images/CImageCell.h"

#include <algorithm>

#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

bool CImageCell::PlaceCell(int x, int y, const RECT& clip, POINT* at, RECT* shown) {
  // A cell below one pixel, or a negative width wider than the picture, leaves no column to
  // divide the index by: nothing is drawn.
  if (m_nCellWidth < 1 || m_nCellHeight < 1 || !m_image) return false;
  IVisualElement* picture = m_image->GetElement();
  const int pictureWidth = picture->GetWidth();
  if (pictureWidth == 0 || picture->GetHeight() == 0) return false;
  // Wide arithmetic: a huge cell size or index must not wrap around.
  const long long columns = (static_cast<long long>(pictureWidth) + m_nCellWidth - 1) / m_nCellWidth;
  if (columns < 1) return false;
  const long long row = m_nCellIndex / columns;
  const long long column = m_nCellIndex % columns;
  const RECT cell{x, y, ClampToInt(static_cast<long long>(x) + m_nCellWidth),
                  ClampToInt(static_cast<long long>(y) + m_nCellHeight)};
  if (plat::IntersectRect(shown, &cell, &clip) == 0) *shown = RECT{};
  const long long left = x - column * m_nCellWidth;
  const long long top = y - row * m_nCellHeight;
  // A picture placed beyond the coordinate range cannot reach the cell.
  if (left != ClampToInt(left) || top != ClampToInt(top)) return false;
  *at = POINT{static_cast<int>(left), static_cast<int>(top)};
  return true;
}

int CImageCell::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr || clip == nullptr) return 0;
  POINT at{};
  RECT shown{};
  if (!PlaceCell(x, y, *clip, &at, &shown)) return 0;
  return m_image->GetElement()->Draw(canvas, at.x, at.y, &shown);
}

int CImageCell::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  POINT at{};
  RECT shown{};
  if (!PlaceCell(x, y, clip, &at, &shown)) return 0;
  return m_image->GetElement()->CollectPaintRecords(list, at.x, at.y, shown);
}

void CImageCell::LoadImage(const wchar_t* path) {
  if (!m_image) return;
  m_image->LoadImage(path);
  IVisualElement* picture = m_image->GetElement();
  SetCellSize(picture->GetWidth() / Orvic::kLoadedImageColumns, picture->GetHeight());
}

}  // namespace Orvic
