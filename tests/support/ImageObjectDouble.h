// An image object for tests of the image elements and drawers: a settable kind and size, one
// or more frames of blue, green, red, alpha pixels (straight alpha), per-frame delays and a
// colour key, answering the image operations as an engine's image would. It offers its
// frames' pixels to the canvas module's image drawers as the engine's images do.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "canvas/IPixelSource.h"
#include "orvic/IImageEngine.h"

namespace OrvicTest {

class ImageObjectDouble final : public IImageObject, public Orvic::Host::IPixelSource {
 public:
  // Every pixel opaque white, one frame with delay 0.
  ImageObjectDouble(int width, int height, int kind = 1);
  virtual ~ImageObjectDouble() = default;
  ImageObjectDouble(const ImageObjectDouble&) = delete;
  ImageObjectDouble& operator=(const ImageObjectDouble&) = delete;

  int GetKind() override { return m_kind; }
  int GetWidth() override { return m_width; }
  int GetHeight() override { return m_height; }
  BOOL HasAlphaChannel(int) override { return hasAlpha ? TRUE : FALSE; }
  // Points into the frame selected by currentFrame; null outside the image.
  BYTE* GetPixel(BYTE* buffer, int x, int y, int alphaTest, int reserved) override;
  int GetFrameCount() override { return static_cast<int>(m_frames.size()); }
  int GetFrameDelay(int index) override;
  void SetColorKey(COLORREF key) override;
  // Alpha 0 (with an alpha channel) or the colour key on red, green and blue.
  BOOL IsTransparentAt(int x, int y, int reserved) override;
  int AdjustImage(int mode, int a, int b, float value) override;
  // The frame's pixels as they are stored, whatever currentFrame says.
  BOOL GetFramePixels(int index, Orvic::Host::PixelFrame* out) override;

  // Sets one pixel of a frame; nothing outside the image or for a missing frame.
  void SetPixel(int x, int y, BYTE blue, BYTE green, BYTE red, BYTE alpha, int frame = 0);
  // Adds a frame (a copy of frame 0) with a delay; the first frame's delay is set by
  // SetFrameDelay.
  void AddFrame(int delay);
  void SetFrameDelay(int index, int delay);

  struct AdjustCall {
    int mode;
    int a;
    int b;
    float value;
  };

  bool hasAlpha = true;
  int currentFrame = 0;
  int adjustAnswer = 0;
  std::vector<COLORREF> colorKeys;  // every SetColorKey, in order
  std::vector<AdjustCall> adjustCalls;
  int pixelCalls = 0;

 private:
  using Pixel = std::array<BYTE, 4>;
  struct Frame {
    std::vector<Pixel> pixels;
    int delay = 0;
  };

  Pixel* Find(int x, int y, int frame);

  const int m_kind;
  const int m_width;
  const int m_height;
  std::vector<Frame> m_frames;
  bool m_hasKey = false;
  COLORREF m_key = 0;
};

}  // namespace OrvicTest
