// DigitLayer: the digit number's layer (component 1120). It owns one image file element whose
// frames are the digit pictures (the strip) and draws the number by switching that element's
// frame for each place, from the right (TFrameStripLayer: the strip never plays its frames by
// itself, and the invalidations it sends while the layer draws are dropped). Its width is the
// places times the strip width plus the gaps between them, its height the strip's height.
//
// Every draw position and the size are computed in 64 bits, so that a huge place count or gap
// cannot overflow; places are limited to kDigitPlacesMax.
#pragma once

#include <cstdint>

#include "controls/games/TFrameStripLayer.h"
#include "controls/games/digits/IDigitLayer.h"

namespace Orvic {

class DigitLayer final : public TFrameStripLayer<IDigitLayerComponent, kDigitLayerId> {
 public:
  // ---- IVisualElement ----
  // The digits (see the class comment); 0 and nothing drawn when the layer is hidden, the
  // canvas is null or the strip is of no usable kind, else 1.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }

  // ---- IDigitLayer ----
  void SetNumber(int number) override;
  void LoadFromPropertySet(IPropertySet* set) override;

  // The places drawn: the number's digits or the fixed count (kDigitPlacesMax at most), plus
  // one for the sign of a signed strip when the number is not 0.
  int DigitCount() const;

  // ---- State for the control and tests ----
  int GetNumber() const { return m_nNumber; }
  int GetPlaces() const { return m_nPlaces; }
  int GetDigitSpace() const { return m_nDigitSpace; }
  int GetZeroShow() const { return m_bZeroShow; }
  int GetStripMode() const { return m_nStripMode; }

 private:
  // Size from the strip and the digit count; the owner hears the new bounds.
  void UpdateSize();
  // Loads the strip and takes its kind from its frame count.
  void LoadStrip(const wchar_t* path);
  // Frame of the strip at place px (canvas x), clipped to the place and clip; nothing for a
  // frame the strip does not have or a place outside the canvas's coordinates.
  void DrawDigit(Orvic::IPellCanvas* canvas, std::int64_t px, int y, const RECT* clip, int frame);
  // The digits of the unsigned and the signed strip, right to left from rightX.
  void DrawUnsigned(Orvic::IPellCanvas* canvas, std::int64_t rightX, int y, const RECT* clip);
  void DrawSigned(Orvic::IPellCanvas* canvas, std::int64_t rightX, int y, const RECT* clip);
  // The distance between two places.
  std::int64_t Pitch() const;

  int m_bZeroShow = 0;
  int m_nPlaces = kDigitPlacesAuto;
  int m_nDigitSpace = 0;
  int m_nNumber = 0;
  int m_nStripMode = kDigitStripNone;
  int m_nWidth = 0;
  int m_nHeight = 0;
};

}  // namespace Orvic
