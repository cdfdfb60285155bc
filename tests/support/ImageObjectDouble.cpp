/*
 * Keeps an image as a list of equally sized frames in memory and answers image queries from it,
 * recording some calls for the test to inspect. GetPixel and IsTransparentAt read the frame chosen
 * by the public currentFrame, while SetPixel and GetFramePixels take a frame index. Bad
 * coordinates or indices are answered with null, zero, FALSE or no effect, except that
 * IsTransparentAt answers TRUE.
 */
#include "ImageObjectDouble.h"

namespace OrvicTest {

// Negative sizes become 0, which leaves a frame without pixels. The frame pushed here is never
// removed, so AddFrame can rely on a front frame.
ImageObjectDouble::ImageObjectDouble(int width, int height, int kind)
    : m_kind(kind), m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0) {
  Frame first;
  first.pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                      Pixel{255, 255, 255, 255});
  m_frames.push_back(std::move(first));
}

ImageObjectDouble::Pixel* ImageObjectDouble::Find(int x, int y, int frame) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
  if (frame < 0 || frame >= static_cast<int>(m_frames.size())) return nullptr;
  // Row-major index: in an image 4 wide, (1, 2) is pixel 9.
  return &m_frames[static_cast<std::size_t>(frame)].pixels[static_cast<std::size_t>(y) * m_width + x];
}

BYTE* ImageObjectDouble::GetPixel(BYTE*, int x, int y, int, int) {
  ++pixelCalls;
  Pixel* pixel = Find(x, y, currentFrame);
  // The caller gets the stored bytes themselves, so writing through the pointer changes the image.
  return pixel != nullptr ? pixel->data() : nullptr;
}

int ImageObjectDouble::GetFrameDelay(int index) {
  if (index < 0 || index >= static_cast<int>(m_frames.size())) return 0;
  return m_frames[static_cast<std::size_t>(index)].delay;
}

void ImageObjectDouble::SetColorKey(COLORREF key) {
  colorKeys.push_back(key);
  m_hasKey = true;
  m_key = key;
}

BOOL ImageObjectDouble::IsTransparentAt(int x, int y, int) {
  const Pixel* pixel = Find(x, y, currentFrame);
  if (pixel == nullptr) return TRUE;
  if (hasAlpha && (*pixel)[3] == 0) return TRUE;
  // The stored order is blue, green, red, whereas RGB puts red in the low byte: pixel {0, 0, 255,
  // 255} gives 0x0000FF. The key's top byte is masked off, so 0xFF0000FF matches it too.
  if (m_hasKey && RGB((*pixel)[2], (*pixel)[1], (*pixel)[0]) == (m_key & 0xFFFFFFu)) return TRUE;
  return FALSE;
}

int ImageObjectDouble::AdjustImage(int mode, int a, int b, float value) {
  adjustCalls.push_back(AdjustCall{mode, a, b, value});
  return adjustAnswer;
}

BOOL ImageObjectDouble::GetFramePixels(int index, Orvic::Host::PixelFrame* out) {
  if (out == nullptr || index < 0 || index >= static_cast<int>(m_frames.size())) return FALSE;
  out->width = m_width;
  out->height = m_height;
  out->stride = m_width * 4;
  out->bits = reinterpret_cast<const std::uint8_t*>(m_frames[static_cast<std::size_t>(index)].pixels.data());
  return TRUE;
}

void ImageObjectDouble::SetPixel(int x, int y, BYTE blue, BYTE green, BYTE red, BYTE alpha, int frame) {
  if (Pixel* pixel = Find(x, y, frame)) *pixel = Pixel{blue, green, red, alpha};
}

void ImageObjectDouble::AddFrame(int delay) {
  // Takes frame 0 as it is now, including earlier SetPixel changes; later ones do not carry over.
  Frame frame{m_frames.front().pixels, delay};
  m_frames.push_back(std::move(frame));
}

void ImageObjectDouble::SetFrameDelay(int index, int delay) {
  if (index >= 0 && index < static_cast<int>(m_frames.size())) m_frames[static_cast<std::size_t>(index)].delay = delay;
}

}  // namespace OrvicTest
