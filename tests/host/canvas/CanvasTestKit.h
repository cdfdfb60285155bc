// Canvases and drawers of the canvas module for its tests: made through the module's own
// creation function and ended with Release, pixels read from the canvas's bitmap as
// 0xAARRGGBB (premultiplied), a window class whose windows paint nothing of their own, and
// an image double filled with a picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "canvas/CPellCanvas.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "support/ImageObjectDouble.h"

namespace OrvicTest {

struct ReleaseComponent {
  void operator()(IComponent* component) const {
    if (component != nullptr) component->Release(0);
  }
};

template <class T>
using ComponentPtr = std::unique_ptr<T, ReleaseComponent>;

// A new component of the canvas module as T; null when the module makes no such id.
template <class T>
ComponentPtr<T> MakeCanvasComponent(std::uint32_t id) {
  return ComponentPtr<T>(dynamic_cast<T*>(Orvic::Host::CreateCanvasModuleComponent(id)));
}

// A canvas of the id, already sized when width and height are given.
inline ComponentPtr<Orvic::IPellCanvas> MakeCanvas(std::uint32_t id, int width = 0, int height = 0) {
  auto canvas = MakeCanvasComponent<Orvic::IPellCanvas>(id);
  if (canvas && width > 0 && height > 0) canvas->SetSize(width, height);
  return canvas;
}

// Opaque and transparent colours as the pixels hold them (0xAARRGGBB, premultiplied).
constexpr DWORD kOpaqueBlack = 0xFF000000u;
constexpr DWORD kOpaqueRed = 0xFFFF0000u;
constexpr DWORD kOpaqueGreen = 0xFF00FF00u;
constexpr DWORD kOpaqueBlue = 0xFF0000FFu;
constexpr DWORD kOpaqueWhite = 0xFFFFFFFFu;
constexpr DWORD kClear = 0x00000000u;

// The same colours as COLORREF 0x00BBGGRR.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// The canvas's pixels (empty for an empty canvas).
inline plat::BitmapSurface CanvasPixels(Orvic::IPellCanvas* canvas) {
  plat::BitmapSurface surface;
  auto* own = dynamic_cast<Orvic::Host::CPellCanvas*>(canvas);
  if (own == nullptr || !plat::GetBitmapSurface(own->GetBitmap(), &surface)) return plat::BitmapSurface{};
  return surface;
}

// A pixel as 0xAARRGGBB; fails the test for a point outside the canvas.
inline DWORD Pixel(Orvic::IPellCanvas* canvas, int x, int y) {
  const plat::BitmapSurface surface = CanvasPixels(canvas);
  if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) {
    ADD_FAILURE() << "no pixel at " << x << "," << y;
    return 0xDEADBEEFu;
  }
  const std::uint8_t* p = surface.bits + static_cast<std::size_t>(y) * surface.stride + static_cast<std::size_t>(x) * 4;
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

// Every pixel, row by row.
inline std::vector<DWORD> AllPixels(Orvic::IPellCanvas* canvas) {
  const plat::BitmapSurface surface = CanvasPixels(canvas);
  std::vector<DWORD> out;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) out.push_back(Pixel(canvas, x, y));
  }
  return out;
}

// One channel of a 0xAARRGGBB pixel: 0 blue, 1 green, 2 red, 3 alpha.
inline int Channel(DWORD pixel, int index) { return static_cast<int>((pixel >> (8 * index)) & 0xFFu); }

// True when every channel is within tolerance.
inline bool Near(DWORD a, DWORD b, int tolerance = 1) {
  for (int i = 0; i < 4; ++i) {
    if (std::abs(Channel(a, i) - Channel(b, i)) > tolerance) return false;
  }
  return true;
}

// Pixels that differ between two row-by-row pixel lists of the same canvas size, as
// "x,y" texts (for a readable failure).
inline std::vector<std::string> Differences(const std::vector<DWORD>& a, const std::vector<DWORD>& b, int width) {
  std::vector<std::string> out;
  if (a.size() != b.size()) return {"sizes differ"};
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) out.push_back(std::to_string(i % width) + "," + std::to_string(i / width));
  }
  return out;
}

// The coordinates set to colour in the row (or column) of pixels.
inline std::vector<int> SetInRow(Orvic::IPellCanvas* canvas, int y, int from, int to, DWORD colour) {
  std::vector<int> out;
  for (int x = from; x < to; ++x) {
    if (Pixel(canvas, x, y) == colour) out.push_back(x);
  }
  return out;
}
inline std::vector<int> SetInColumn(Orvic::IPellCanvas* canvas, int x, int from, int to, DWORD colour) {
  std::vector<int> out;
  for (int y = from; y < to; ++y) {
    if (Pixel(canvas, x, y) == colour) out.push_back(y);
  }
  return out;
}

// An image double whose every pixel (x, y) is colour(x, y) as blue, green, red, alpha.
inline std::unique_ptr<ImageObjectDouble> MakePicture(int width, int height,
                                                      const std::function<DWORD(int, int)>& colour,
                                                      int kind = 1) {
  auto image = std::make_unique<ImageObjectDouble>(width, height, kind);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const DWORD c = colour(x, y);  // 0xAARRGGBB, straight alpha
      image->SetPixel(x, y, static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16),
                      static_cast<BYTE>(c >> 24));
    }
  }
  return image;
}

// A plain image record: the source (0, 0, srcWidth, srcHeight) onto (x, y, width, height),
// opaque, no colour, frame 0.
inline ImageDrawParams ImageRecord(int operation, int x, int y, int width, int height, int srcWidth, int srcHeight) {
  ImageDrawParams p;
  p.mixEffect = kImageMixPlain;
  p.operation = operation;
  p.destX = x;
  p.destY = y;
  p.destWidth = width;
  p.destHeight = height;
  p.srcWidth = srcWidth;
  p.srcHeight = srcHeight;
  p.alpha = 255;
  p.color = kImageNoColor;
  return p;
}

// A window class whose windows only validate what they are asked to paint.
inline const wchar_t* PlainWindowClass() {
  static const wchar_t* const name = L"CanvasTestWindow";
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &plat::DefWindowProcW;
  wc.lpszClassName = name;
  plat::RegisterClassW(&wc);  // already there after the first test: kept
  return name;
}

inline HWND MakeWindow(int width, int height, DWORD exStyle = 0) {
  return plat::CreateWindowExW(exStyle, PlainWindowClass(), L"canvas", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, width,
                               height, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace OrvicTest
