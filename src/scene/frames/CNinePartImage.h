// The nine-part frame (component 285): four corners at their own size, four edges between
// them and a centre inside, tiled or stretched; the drawable behind 9IMAGES descriptions.
// Parts are indexed row by row: 0 top-left, 1 top, 2 top-right, 3 left, 4 centre, 5 right,
// 6 bottom-left, 7 bottom, 8 bottom-right. They are drawn and asked from index 8 down to 0, so
// where parts overlap the lowest index has the last word.
#pragma once

#include "orvic/IAnimatedElement.h"
#include "orvic/IImageElements.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/frames/TPartsImageElement.h"

namespace Orvic {

class CNinePartImage final : public TPartsImageElement<kNinePartImageId, 9, true> {
 public:
  CNinePartImage() = default;
  ~CNinePartImage() override = default;
  CNinePartImage(const CNinePartImage&) = delete;
  CNinePartImage& operator=(const CNinePartImage&) = delete;

  // IVisualElement
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  BOOL IsTransparentAt(int x, int y) override;

  // IImageElement
  int GetImageKind() override { return kImageKind9; }
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void SetSize(int width, int height) override;
  HRGN CreateRegion() override;

  // Inspection for tests: where a part lies in the element.
  POINT GetPartPosition(int index) const;
  int GetEdgeMode() const { return m_nEdgeMode; }

 protected:
  RECT PartRect(int index, int x, int y) const override;

 private:
  int TopMax() const;
  int BottomMax() const;

  int m_nWidth = 0;
  int m_nHeight = 0;
  // Each part's size, kept from when it was loaded (0 for a missing part).
  int m_nPartWidth[kPartCount] = {};
  int m_nPartHeight[kPartCount] = {};
  int m_nEdgeMode = Orvic::kDefaultPartMode;
};

}  // namespace Orvic
