// One image of the imaging module: its decoded frames (shared with every other image loaded
// from the same file, never changed), its own colour key and the frame the last drawer asked
// for. Images are held by the image store and end when its count reaches 0.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "canvas/IPixelSource.h"
#include "imaging/DecodedImage.h"
#include "orvic/IImageEngine.h"

namespace Orvic::Host {

// The kind every image of this module answers: the drawers of the normal canvases draw it,
// whichever factory loaded it.
constexpr int kImagingImageKind = 1;

class CImageObject final : public IImageObject, public IPixelSource {
 public:
  explicit CImageObject(std::shared_ptr<const DecodedImage> image) : m_pixels(std::move(image)) {}
  virtual ~CImageObject() = default;
  CImageObject(const CImageObject&) = delete;
  CImageObject& operator=(const CImageObject&) = delete;

  int GetKind() override { return kImagingImageKind; }
  int GetWidth() override { return m_pixels->width; }
  int GetHeight() override { return m_pixels->height; }
  BOOL HasAlphaChannel(int reserved) override;
  BYTE* GetPixel(BYTE* buffer, int x, int y, int alphaTest, int reserved) override;
  int GetFrameCount() override { return static_cast<int>(m_pixels->frames.size()); }
  int GetFrameDelay(int index) override;
  void SetColorKey(COLORREF key) override;
  BOOL IsTransparentAt(int x, int y, int reserved) override;
  int AdjustImage(int mode, int a, int b, float value) override;

  // The frame asked for becomes the one pixel access reads.
  BOOL GetFramePixels(int index, PixelFrame* out) override;

  // The decoded frames, for telling shared pixels apart.
  const DecodedImage* GetPixels() const { return m_pixels.get(); }

 private:
  // The pixel of the current frame; null outside the image.
  const std::uint8_t* PixelAt(int x, int y) const;

  // Never null.
  std::shared_ptr<const DecodedImage> m_pixels;
  std::optional<COLORREF> m_colorKey;
  int m_currentFrame = 0;
};

}  // namespace Orvic::Host
