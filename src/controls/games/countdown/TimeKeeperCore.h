// TimeKeeperCore: the working object of the countdown (838). On top of the standard core it
// owns the digit layer, two image elements of the background's kind (the cover, of which a
// growing part is shown, and the image whose alpha follows the position), the clock adapter
// while it listens to the UI clock, and the listeners of the alert and the time-out.
//
// Life of a run: Start makes a clock adapter on the clock of control 1's scene; each tick
// moves the position by the milliseconds the platform clock advanced since the last tick and
// refreshes the display; the tick that reaches the end fires the time-out, the next one deletes
// the adapter. Pause holds the position (paused time is not counted); Stop ends the run.
#pragma once

#include <cstdint>
#include <map>

#include "controls/games/countdown/ITimeKeeperLayer.h"
#include "controls/games/countdown/TimeKeeperKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/ITimeKeeper.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/services/FiledListeners.h"

namespace Orvic {

class UIRefresh;

class TimeKeeperCore final : public TControlImpl<ITimeKeeper, kTimeKeeperCtrlId, StandardControlCore>,
                             public IListenerRegistry {
 public:
  TimeKeeperCore();
  ~TimeKeeperCore() override;

  // ---- ITimeKeeper ----
  int Start(int bIncrease) override;
  void Stop() override;
  void SetRange(std::uint32_t a, std::uint32_t b) override;
  void SetPosition(std::uint32_t seconds) override;
  void SetMode(std::uint32_t mode) override;
  void SetDirection(std::uint32_t direction) override;
  void SetBackgroundImage(const wchar_t* text) override;
  void SetCoverLayerImage(const wchar_t* text) override;
  void SetAlphaLayerImage(const wchar_t* text) override;
  void SetFlashTime(std::uint32_t seconds) override { m_nFlashTime = seconds; }
  void SetDigitImage(const wchar_t* text) override;
  void SetDigitNumPosition(int x, int y) override;
  void SetDigitSpace(int pixels) override;
  void SetEnableZeroShow(int flag) override;
  std::uint32_t GetPosition() override { return m_nPosition; }
  void Pause() override { m_bPaused = 1; }

  // ---- IListenerRegistry: the listeners of the alert and the time-out ----
  // Files the listener (again) with its cookie; null is ignored.
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

  // ---- IControl operations the countdown replaces ----
  // The background, then the digit layer, the alpha element and the cover.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // Final release: the core's teardown, then the clock adapter goes.
  void Uninit() override;

  // ---- Core hooks ----
  // The standard background placement, then the digit layer, the alpha element and the cover
  // as layers at the control's origin.
  void SetBackgroundRect(const RECT* rect) override;
  // The common placement, then the cover, the alpha element and the layer take the new size.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  // The countdown's own properties, in their fixed order.
  void LoadProperties(IPropertySet* set) override;

  // ---- The clock step (UIRefresh) ----
  void OnUIClockRefresh();

  // ---- State for tests ----
  std::uint32_t GetMin() const { return m_nMin; }
  std::uint32_t GetMax() const { return m_nMax; }
  std::uint32_t GetMode() const { return m_nMode; }
  std::uint32_t GetDirection() const { return m_nDirection; }
  std::uint32_t GetFlashTime() const { return m_nFlashTime; }
  int IsIncreasing() const { return m_bIncrease; }
  int IsPaused() const { return m_bPaused; }
  int IsFlashEnabled() const { return m_bFlashEnable; }
  int IsAlertFired() const { return m_bAlertFired; }
  int IsTimedOut() const { return m_bTimedOut; }
  UIRefresh* GetClockAdapter() const { return m_pRefresh; }
  ITimeKeeperLayer* GetLayer() const { return m_layer.Get(); }
  IImageElement* GetCoverElement() const { return m_pCover; }
  IImageElement* GetAlphaElement() const { return m_pAlpha; }

 protected:
  // Every message is the countdown's: answered as handled.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  using ListenerMap = FiledListenerMap;
  enum class Notice { Alert, TimeOut };

  // The display follows the position (digits or cover), then the elements are redrawn when it
  // moved or the run timed out.
  void OnUIRefresh();
  // Mode 0: the alert fires (and the digits flash) once the remaining time is below the flash
  // time.
  void CheckAlert();
  // Mode 1: the cover reveals position / max of itself and the alpha image follows.
  void UpdateCover();
  // The milliseconds left to the end of the run's direction.
  std::uint32_t Remaining() const;
  // Tells the listeners, then fires the event of the notice.
  void Announce(Notice notice);
  void DeleteUIRefreshObj();
  // Converts an image description as "Background" and loads it into the element.
  void LoadImageText(IImageElement* element, const wchar_t* text);
  void SetLayerFlash(int flag);

  TOrvicPtr<ITimeKeeperLayerComponent> m_layer;
  // The cover and alpha images: elements of the background's kind, released through the factory.
  IImageElement* m_pCover = nullptr;
  IComponent* m_pCoverComponent = nullptr;
  IImageElement* m_pAlpha = nullptr;
  IComponent* m_pAlphaComponent = nullptr;
  ListenerMap m_listeners;
  UIRefresh* m_pRefresh = nullptr;
  std::uint32_t m_nMax = kTimeKeeperDefaultMax;
  std::uint32_t m_nMin = 0;
  std::uint32_t m_nPosition = 0;
  std::uint32_t m_nLastShown = kTimeKeeperNoPosition;
  std::uint32_t m_nFlashTime = 0;
  std::uint32_t m_nCoverTick = 0;
  std::uint32_t m_nLastTick = 0;
  int m_bAlertFired = 0;
  int m_bTimedOut = 0;
  int m_bIncrease = 1;
  std::uint32_t m_nMode = kTimeKeeperModeDigits;
  std::uint32_t m_nDirection = 1;
  int m_bPaused = 0;
  int m_bFlashEnable = 1;
};

}  // namespace Orvic
