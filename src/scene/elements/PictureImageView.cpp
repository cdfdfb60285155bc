/*
 * Forwards image queries to whatever picture the element's slot holds at the time of the call. The
 * slot is held by reference, so it must outlive the view.
 */
#include "scene/elements/PictureImageView.h"

#include "orvic/IImageEngine.h"

namespace Orvic {

COLORREF PictureImageView::GetPixel(int x, int y) {
  IImageObject* image = m_picture != nullptr ? m_picture->GetImage() : nullptr;
  if (image == nullptr) return 0;
  BYTE buffer[4] = {};
  const BYTE* pixel = image->GetPixel(buffer, x, y, 0, 0);
  if (pixel == nullptr) return 0;
  // The pixel's bytes come as blue, green, red, and COLORREF wants red lowest: bytes 0x10, 0x20,
  // 0x30 give 0x00302010. The returned pointer is read, not the local buffer.
  return static_cast<COLORREF>(pixel[2]) | (static_cast<COLORREF>(pixel[1]) << 8) |
         (static_cast<COLORREF>(pixel[0]) << 16);
}

RECT* PictureImageView::GetSourceRect(RECT* out) {
  if (out != nullptr && m_picture != nullptr) m_picture->GetSourceRect(out);
  return out;
}

int PictureImageView::AdjustImage(int mode, int a, int b, float x) {
  return m_picture != nullptr ? m_picture->ImageCall9(mode, a, b, x) : 0;
}

BOOL PictureImageView::SetSourceRect(RECT rect) { return m_picture != nullptr ? m_picture->SetSourceRect(rect) : 0; }

BOOL PictureImageView::GetImageSize(SIZE* out) {
  IImageObject* image = m_picture != nullptr ? m_picture->GetImage() : nullptr;
  if (image == nullptr || out == nullptr) return 0;
  *out = SIZE{image->GetWidth(), image->GetHeight()};
  return 1;
}

}  // namespace Orvic
