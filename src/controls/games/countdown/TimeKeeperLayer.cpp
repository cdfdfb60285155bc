#include "controls/games/countdown/TimeKeeperLayer.h"

#include <cmath>

#include "platform/User.h"

namespace Orvic {

void TimeKeeperLayer::SetDigitImage(const wchar_t* text) {
  if (GetStrip() != nullptr) GetStrip()->LoadImage(text);
}

void TimeKeeperLayer::SetSize(int width, int height) {
  // A negative size is no size: the scene takes the answers of GetWidth and GetHeight as the
  // layer's extent.
  m_nWidth = ClampSizeToLayout(width);
  m_nHeight = ClampSizeToLayout(height);
  ReportBounds();
}

int TimeKeeperLayer::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  m_nFlashCounter = (m_nFlashCounter + 1) % kTimeKeeperFlashCycle;
  const BOOL shown = IsShown();
  m_log.Trace(kTraceTimeKeeperLayerDraw, m_nDigitCount, m_bFlash, static_cast<int>(m_nFlashCounter), shown);
  if (shown == 0 || canvas == nullptr || (m_bFlash != 0 && m_nFlashCounter == 0)) return 0;
  return WhileDrawing([&] { return DrawDigits(canvas, x, y, clip); });
}

int TimeKeeperLayer::DrawDigits(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  IAnimatedElement* digit = GetStrip();
  if (digit == nullptr) return 0;
  int gx = m_nX;
  const int gy = m_nY;
  int result = 0;
  for (int place = 0; place < m_nDigitCount; ++place) {
    const double scale = std::pow(10.0, m_nDigitCount - 1 - place);
    const int d = static_cast<int>(std::trunc(static_cast<double>(m_nNumber) / scale)) % 10;
    // A negative number leaves its places out altogether.
    if (d < 0) continue;
    digit->SetCurrentFrame(d);
    const int width = digit->GetWidth();
    if (m_bZeroShow != 0 || d != 0 || place == m_nDigitCount - 1) {
      // The origin may lie anywhere in the int range: the digit's place is worked out wide and
      // held to it.
      const int left = SaturatedAdd(x, gx);
      const int top = SaturatedAdd(y, gy);
      RECT rect{left, top, SaturatedAdd(left, width), SaturatedAdd(top, digit->GetHeight())};
      if (clip != nullptr) plat::IntersectRect(&rect, &rect, clip);
      result = digit->Draw(canvas, left, top, &rect);
    }
    // Every place moves on by a held space: the sum is held too, however many places there are.
    gx = ClampToLayout(static_cast<long long>(gx) + width + m_nDigitSpace);
  }
  return result;
}

}  // namespace Orvic
