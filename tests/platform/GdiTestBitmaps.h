// A 32-bit bitmap selected into its own memory device context, with pixel access as
// 0xAARRGGBB values, freed when the test ends; and a snapshot of a window's screen image.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "HeadlessDriver.h"
#include "platform/Gdi.h"

namespace OrvicTest {

// A device context handle the layer never handed out.
inline HDC UnknownContext(std::uintptr_t value = 0xBAD2) { return reinterpret_cast<HDC>(value); }

class CMemoryBitmap {
 public:
  CMemoryBitmap(int width, int height) : m_width(width), m_height(height) {
    plat::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = plat::kBitsPerPixel;
    void* bits = nullptr;
    bitmap = plat::CreateDIBSection(nullptr, &info, plat::DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<std::uint8_t*>(bits);
    dc = plat::CreateCompatibleDC(nullptr);
    m_previous = plat::SelectObject(dc, bitmap);
  }
  ~CMemoryBitmap() {
    plat::SelectObject(dc, m_previous);
    plat::DeleteDC(dc);
    plat::DeleteObject(bitmap);
  }
  CMemoryBitmap(const CMemoryBitmap&) = delete;
  CMemoryBitmap& operator=(const CMemoryBitmap&) = delete;

  bool ok() const { return bitmap != nullptr && dc != nullptr && m_bits != nullptr; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  std::uint8_t* bits() { return m_bits; }
  std::size_t byte_count() const { return static_cast<std::size_t>(m_width) * m_height * plat::kBytesPerPixel; }

  DWORD pixel(int x, int y) const {
    DWORD value = 0;
    std::memcpy(&value, At(x, y), sizeof(value));
    return value;
  }
  void set_pixel(int x, int y, DWORD value) { std::memcpy(At(x, y), &value, sizeof(value)); }
  // Sets every pixel from a function of its position.
  void Fill(const std::function<DWORD(int, int)>& value) {
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) set_pixel(x, y, value(x, y));
    }
  }

  HBITMAP bitmap = nullptr;
  HDC dc = nullptr;

 private:
  std::uint8_t* At(int x, int y) const {
    return m_bits + (static_cast<std::size_t>(y) * m_width + static_cast<std::size_t>(x)) * plat::kBytesPerPixel;
  }

  int m_width = 0;
  int m_height = 0;
  std::uint8_t* m_bits = nullptr;
  HGDIOBJ m_previous = nullptr;
};

// Every pixel of a window's screen image, row by row (empty for a bad window).
inline std::vector<DWORD> ScreenPixels(const HeadlessDriver& driver, HWND hwnd) {
  std::vector<DWORD> pixels;
  plat::BitmapSurface surface;
  if (!plat::headless::GetWindowSurface(hwnd, &surface)) return pixels;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      pixels.push_back(*driver.screen_pixel(hwnd, surface.origin.x + x, surface.origin.y + y));
    }
  }
  return pixels;
}

}  // namespace OrvicTest
