#include "imaging/CImageObject.h"

#include <cstring>

namespace Orvic::Host {

BOOL CImageObject::HasAlphaChannel(int /*reserved*/) { return m_pixels->hasAlpha ? TRUE : FALSE; }

const std::uint8_t* CImageObject::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_pixels->width || y >= m_pixels->height) return nullptr;
  const std::size_t offset =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_pixels->width) + static_cast<std::size_t>(x)) * 4;
  return m_pixels->frames[static_cast<std::size_t>(m_currentFrame)].bits.data() + offset;
}

BYTE* CImageObject::GetPixel(BYTE* buffer, int x, int y, int /*alphaTest*/, int /*reserved*/) {
  const std::uint8_t* pixel = PixelAt(x, y);
  if (pixel == nullptr) return nullptr;
  if (buffer == nullptr) // Callers read through the pointer only; the pixels are shared.
  return const_cast<BYTE*>(pixel);
  std::memcpy(buffer, pixel, 4);
  return buffer;
}

int CImageObject::GetFrameDelay(int index) {
  if (index < 0 || index >= GetFrameCount()) return 0;
  return m_pixels->frames[static_cast<std::size_t>(index)].delayMs;
}

void CImageObject::SetColorKey(COLORREF key) { m_colorKey = key & 0xFFFFFF; }

BOOL CImageObject::IsTransparentAt(int x, int y, int /*reserved*/) {
  const std::uint8_t* pixel = PixelAt(x, y);
  // Outside the image nothing opaque shows.
  if (pixel == nullptr) return TRUE;
  if (pixel[3] == 0) return TRUE;
  if (!m_colorKey) return FALSE;
  // The key is a COLORREF: red in the low byte, blue in the third.
  const COLORREF colour = static_cast<COLORREF>(pixel[2]) | (static_cast<COLORREF>(pixel[1]) << 8) |
                          (static_cast<COLORREF>(pixel[0]) << 16);
  return colour == *m_colorKey ? TRUE : FALSE;
}

int CImageObject::AdjustImage(int /*mode*/, int /*a*/, int /*b*/, float /*value*/) { return 0; }

BOOL CImageObject::GetFramePixels(int index, PixelFrame* out) {
  if (out == nullptr || index < 0 || index >= GetFrameCount()) return FALSE;
  m_currentFrame = index;
  out->width = m_pixels->width;
  out->height = m_pixels->height;
  out->stride = m_pixels->width * 4;
  out->bits = m_pixels->frames[static_cast<std::size_t>(index)].bits.data();
  return TRUE;
}

}  // namespace Orvic::Host
