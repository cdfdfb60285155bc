// The countdown (component 838): counts milliseconds up from its lower bound or down from its
// upper bound on the UI clock of the scene that draws control 1, moving by the real time that
// passed between two ticks. It shows the whole seconds (rounded up) as digit images, or reveals
// a cover image while a second image's alpha follows the position. Near the end it fires
// "OnTimeAlert" once per run (and makes the digits flash), at the end "OnTimeOut" once per run;
// the ITimeKeeperListener objects filed with its listener registry hear both first.
//
// Ranges and positions are given in seconds and kept in milliseconds; seconds above
// kTimeKeeperMaxSeconds count as that many.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/IListenerRegistry.h"

constexpr std::uint32_t kTimeKeeperCtrlId = 838;
// The most seconds a range or position takes: their milliseconds still fit 32 bits.
constexpr std::uint32_t kTimeKeeperMaxSeconds = 4294967;

// Display modes of SetMode.
constexpr std::uint32_t kTimeKeeperModeDigits = 0;
constexpr std::uint32_t kTimeKeeperModeCover = 1;

// A listener of the alert and the time-out, filed with the countdown's IListenerRegistry
// (GetTimeKeeperListeners); the cookie is kept and never read.
struct ITimeKeeperListener : ICallbackBase {
  // 2. The remaining time fell below the flash time (once per run).
  virtual void OnTimeAlert(int controlId) = 0;
  // 3. The end was reached (once per run).
  virtual void OnTimeOut(int controlId) = 0;

 protected:
  ~ITimeKeeperListener() = default;
};

struct ITimeKeeper : IControl {
  // 65. Starts a run counting up from min (bIncrease non-zero) or down from max; a paused run
  //     only resumes, in its old direction. Always 0.
  virtual int Start(int bIncrease) = 0;
  // 66. Ends the run and goes back to the start position of its direction.
  virtual void Stop() = 0;
  // 67. The bounds in seconds, in either order; the position is pulled inside.
  virtual void SetRange(std::uint32_t a, std::uint32_t b) = 0;
  // 68. The position in seconds; a value outside the range is ignored (the display refreshes).
  virtual void SetPosition(std::uint32_t seconds) = 0;
  // 69. kTimeKeeperModeDigits or kTimeKeeperModeCover; other modes freeze both displays.
  virtual void SetMode(std::uint32_t mode) = 0;
  // 70. The side the cover is revealed from: 0 left, 1 right, 2 top, 3 bottom.
  virtual void SetDirection(std::uint32_t direction) = 0;
  // 71. The background as an image description.
  virtual void SetBackgroundImage(const wchar_t* text) = 0;
  // 72. The cover image as an image description.
  virtual void SetCoverLayerImage(const wchar_t* text) = 0;
  // 73. The image whose alpha follows the position, as an image description.
  virtual void SetAlphaLayerImage(const wchar_t* text) = 0;
  // 74. The alert window before the end, in seconds (0: no alert); nothing is redrawn.
  virtual void SetFlashTime(std::uint32_t seconds) = 0;
  // 75. The digit image: frame n of the file shows the digit n.
  virtual void SetDigitImage(const wchar_t* text) = 0;
  // 76. The first digit's top-left corner in the control.
  virtual void SetDigitNumPosition(int x, int y) = 0;
  // 77. The gap between two digits in pixels.
  virtual void SetDigitSpace(int pixels) = 0;
  // 78. Whether zero digits other than the last are drawn.
  virtual void SetEnableZeroShow(int flag) = 0;
  // 79. The position in milliseconds.
  virtual std::uint32_t GetPosition() = 0;
  // 80. Stops the position until the next Start; nothing else.
  virtual void Pause() = 0;
};

// The countdown's listener registry (its second base), null for null.
inline IListenerRegistry* GetTimeKeeperListeners(ITimeKeeper* control) {
  return dynamic_cast<IListenerRegistry*>(control);
}
