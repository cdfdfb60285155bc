// TimeKeeperLayer: the countdown's digit layer (component 839). It owns one image file element
// whose frames are the digits and draws the number by switching that element's frame for each
// place (TFrameStripLayer: the element never plays its frames by itself, and the invalidations
// it sends while the layer draws are dropped).
#pragma once

#include <algorithm>

#include "controls/games/TFrameStripLayer.h"
#include "controls/games/countdown/ITimeKeeperLayer.h"
#include "orvic/IAnimatedElement.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class TimeKeeperLayer final : public TFrameStripLayer<ITimeKeeperLayerComponent, kTimeKeeperLayerId> {
 public:

  // ---- IVisualElement ----
  // Counts the draw, traces it, then draws the digits (see the class comment); answers the last
  // digit element's answer, 0 when nothing was drawn.
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }

  // ---- ITimeKeeperLayer ----
  void SetNumber(int number) override { m_nNumber = number; }
  // The place and the space are held to the layout limit, as a layout's are.
  void SetDigitNumPosition(int x, int y) override {
    m_nX = ClampToLayout(x);
    m_nY = ClampToLayout(y);
  }
  void SetDigitImage(const wchar_t* text) override;
  // Held to the digits an int has: each place costs a draw, so a host's count must not make
  // every draw endless.
  void SetDigitCount(int count) override { m_nDigitCount = std::min(count, kTimeKeeperLayerMostDigits); }
  void SetDigitSpace(int pixels) override { m_nDigitSpace = ClampToLayout(pixels); }
  void SetEnableZeroShow(int flag) override { m_bZeroShow = flag; }
  void SetFlash(int flag) override { m_bFlash = flag; }
  void SetSize(int width, int height) override;

  // ---- State for tests ----
  int GetNumber() const { return m_nNumber; }
  int GetDigitCount() const { return m_nDigitCount; }
  int GetDigitSpace() const { return m_nDigitSpace; }
  POINT GetDigitNumPosition() const { return POINT{m_nX, m_nY}; }
  int GetEnableZeroShow() const { return m_bZeroShow; }
  int GetFlash() const { return m_bFlash; }
  unsigned GetFlashCounter() const { return m_nFlashCounter; }
  IAnimatedElement* GetDigitElement() const { return GetStrip(); }

 private:
  // Draws the digit places from (x, y) of the canvas; answers the last digit's answer.
  int DrawDigits(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip);

  TraceContext m_log{kTimeKeeperLayerId};
  int m_bZeroShow = 1;
  int m_bFlash = 0;
  int m_nDigitCount = kTimeKeeperLayerDigitCount;
  int m_nDigitSpace = kTimeKeeperLayerDigitSpace;
  int m_nX = kTimeKeeperLayerDigitX;
  int m_nY = kTimeKeeperLayerDigitY;
  int m_nNumber = kTimeKeeperLayerNumber;
  int m_nWidth = 0;
  int m_nHeight = 0;
  unsigned m_nFlashCounter = 0;
};

}  // namespace Orvic
