// The three-part frames: two fixed ends and a middle piece that fills the rest of the length,
// tiled or stretched. CThreePartImageH (component 286) lays its parts out left to right and
// takes its height from the tallest part; CThreePartImageV (component 287) top to bottom and
// takes its width from the widest part. Both are one template on the axis; "length" below is
// the width of the horizontal element and the height of the vertical one.
#pragma once

#include <cstdint>

#include "orvic/IAnimatedElement.h"
#include "orvic/IImageElements.h"
#include "scene/frames/ImageElementKeys.h"
#include "scene/frames/TPartsImageElement.h"

namespace Orvic {

template <std::uint32_t kId, bool kVertical>
class TThreePartImage : public TPartsImageElement<kId, 3, false> {
 public:
  // Slots of the parts: the first end (left or top), the middle and the last end.
  static constexpr int kFirst = 0;
  static constexpr int kMiddle = 1;
  static constexpr int kLast = 2;

  // IVisualElement
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  BOOL IsTransparentAt(int x, int y) override;

  // IImageElement
  int GetImageKind() override { return kVertical ? kImageKind3V : kImageKind3H; }
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void SetSize(int width, int height) override;
  HRGN CreateRegion() override;

  // Inspection for tests.
  int GetMiddleMode() const { return m_nMiddleMode; }
  // Where a part starts along the axis: 0, the first end's length, and the last end's place.
  int GetPartPosition(int slot);
  // The middle's length as SetSize computes it.
  int GetMiddleLength();

 protected:
  TThreePartImage() = default;
  RECT PartRect(int slot, int x, int y) const override;

 private:
  // A part's size along the axis and across it; 0 for a missing part.
  int Along(int slot) const;
  int Across(int slot) const;
  int Length() const { return kVertical ? m_nHeight : m_nWidth; }
  // Where the last end starts (see GetPartPosition); without a last end, the length when a
  // middle is present and 0 otherwise.
  int LastPosition() const;
  int PositionOf(int slot) const;

  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nMiddleMode = Orvic::kDefaultPartMode;
};

class CThreePartImageH final : public TThreePartImage<kThreePartImageHId, false> {
 public:
  CThreePartImageH() = default;
};

class CThreePartImageV final : public TThreePartImage<kThreePartImageVId, true> {
 public:
  CThreePartImageV() = default;
};

}  // namespace Orvic
