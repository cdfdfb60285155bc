// The caret element (component 358): the text cursor of editable text, a one-pixel line or a
// filled bar in one colour. While shown it blinks on a timer of its own, flipping a drawn and
// not-drawn phase and asking its host to redraw it; moving it shows it at once.
#pragma once

#include <cstdint>

#include "orvic/ICaret.h"
#include "orvic/IDrawers.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/services/TimerComponent.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

// The timer id while no blink timer runs.
inline constexpr std::int64_t kCaretNoTimer = -1;

class CCaret final : public TVisualElementImpl<ICaret, kCaretId>, public ITimerSink {
 public:
  CCaret() = default;
  ~CCaret() override = default;
  CCaret(const CCaret&) = delete;
  CCaret& operator=(const CCaret&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  // The caret never takes the mouse.
  BOOL HitTest(int, int) override { return 0; }
  // The caret is always opaque.
  void SetAlpha(int) override {}
  void SetRect(const RECT* rect) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // ICaret
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void SetWidth(int width) override { m_nWidth = width < 1 ? 1 : width; }
  void SetHeight(int height) override;
  void SetBlinkInterval(int ms) override { m_nBlinkInterval = ms; }
  void SetColor(COLORREF color) override { m_crColor = color; }
  COLORREF GetColor() override { return m_crColor; }

  // ITimerSink: one blink.
  int IsAlive() override { return IsInitialised(); }
  void OnTimer(std::uint32_t timerId, DWORD_PTR param) override;

  // The final-release step: every blink timer goes.
  void Uninit() override;
  // Starts or stops blinking as the caret became shown or hidden.
  void OnStateChanged() override;

  // Inspection for tests.
  bool IsPhaseOn() const { return m_bPhaseOn; }
  std::int64_t GetTimerId() const { return m_nTimerId; }
  int GetBlinkInterval() const { return m_nBlinkInterval; }

 private:
  // The caret's rectangle at (x, y) limited to clip (null: not limited).
  RECT ShownRect(int x, int y, const RECT* clip) const;
  bool IsLine() const { return m_nWidth == 1; }

  int m_nHeight = 0;
  int m_nWidth = 1;
  int m_nBlinkInterval = 0;
  COLORREF m_crColor = 0;
  bool m_bPhaseOn = true;
  TimerComponent m_timer;
  TOrvicPtr<IRecordDrawer> m_lineDrawer{nullptr, kCaretLineRecordDrawerId};
  TOrvicPtr<IRecordDrawer> m_fillDrawer{nullptr, kFillRecordDrawerId};
  std::int64_t m_nTimerId = kCaretNoTimer;
};

}  // namespace Orvic
