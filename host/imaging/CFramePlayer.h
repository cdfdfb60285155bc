// The frame players 0x1000211 (for images of kind 4) and 0x1000212 (every other kind): they
// step an element's current frame through a multi-frame image on a UI clock, each frame shown
// for its delay counted in the clock's nominal interval.
#pragma once

#include "canvas/TCanvasComponent.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IImageEngine.h"
#include "orvic/IVisualElement.h"

namespace Orvic::Host {

class CFramePlayer final : public TCanvasComponent<IFramePlayer>, public IUIClockSink {
 public:
  explicit CFramePlayer(std::uint32_t componentId) : TCanvasComponent(componentId) {}
  ~CFramePlayer() override;

  void Reserved9() override {}
  void Init(IAnimatedElement* element, IImageObject* image, IFrameTicker* clock) override;
  void Start(BOOL loopForever, IAnimationStopListener* listener) override;
  void Stop() override;

  int IsAlive() override { return 1; }
  void OnUIClock() override;
  void OnInterval(std::uint32_t, std::uint32_t) override {}

 private:
  void Listen(bool on);
  void ShowFrame(int index);
  // The run ended on the last frame: stop and tell the listener.
  void Finish();

  IAnimatedElement* m_element = nullptr;
  IImageObject* m_image = nullptr;
  IFrameTicker* m_clock = nullptr;
  // The clock's listener registry (the scene's UI clock is a ticker and a registry in one).
  IListenerRegistry* m_listeners = nullptr;
  IAnimationStopListener* m_listener = nullptr;
  bool m_listening = false;
  bool m_playing = false;
  bool m_loopForever = false;
  int m_current = 0;
  int m_elapsed = 0;
};

}  // namespace Orvic::Host
