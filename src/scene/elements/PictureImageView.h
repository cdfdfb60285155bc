// The picture of a one-picture element (an image file element it holds) as the image element
// interfaces hand it out: its image's pixels as colours and its source rectangle. The view
// reads the element's picture slot at each call, so it follows picture changes.
#pragma once

#include "orvic/IAnimatedElement.h"
#include "orvic/IVisualElement.h"

namespace Orvic {

class PictureImageView final : public IElementImage, public IElementImageHolder {
 public:
  explicit PictureImageView(IAnimatedElement* const& picture) : m_picture(picture) {}
  PictureImageView(const PictureImageView&) = delete;
  PictureImageView& operator=(const PictureImageView&) = delete;

  // The colour (0x00BBGGRR) at (x, y) of the picture's image; 0 without one or outside it.
  COLORREF GetPixel(int x, int y) override;
  // The picture's drawn part; out unchanged without a picture.
  RECT* GetSourceRect(RECT* out) override;
  // The picture's image engine call; 0 without a picture.
  int AdjustImage(int mode, int a, int b, float x) override;
  // The picture's cut; FALSE without a picture or for a rectangle outside its image.
  BOOL SetSourceRect(RECT rect) override;
  // The size of the picture's image; FALSE without a picture or image.
  BOOL GetImageSize(SIZE* out) override;

 private:
  IAnimatedElement* const& m_picture;
};

}  // namespace Orvic
