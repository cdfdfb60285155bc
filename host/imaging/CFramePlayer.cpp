/*
 * Advances an element through an image's frames on clock ticks. Init supplies the parts, Start
 * shows frame 0 and registers for ticks, and each tick adds time until the current frame's delay
 * is reached.
 */
#include "imaging/CFramePlayer.h"

#include "imaging/CEventBag.h"
#include "orvic/IAnimatedElement.h"

namespace Orvic::Host {

CFramePlayer::~CFramePlayer() { Listen(false); }

void CFramePlayer::Init(IAnimatedElement* element, IImageObject* image, IFrameTicker* clock) {
  // Must run before the clock is replaced, so that the player is removed from the registry it was
  // added to.
  Stop();
  m_element = element;
  m_image = image;
  m_clock = clock;
  m_listeners = dynamic_cast<IListenerRegistry*>(clock);
}

void CFramePlayer::Start(BOOL loopForever, IAnimationStopListener* listener) {
  if (m_image == nullptr || m_clock == nullptr) return;
  m_loopForever = loopForever != FALSE;
  m_listener = listener;
  m_current = 0;
  m_elapsed = 0;
  m_playing = true;
  ShowFrame(0);
  Listen(true);
}

void CFramePlayer::Stop() {
  m_playing = false;
  Listen(false);
}

void CFramePlayer::Listen(bool on) {
  if (m_listeners == nullptr || m_listening == on) return;
  m_listening = on;
  if (on) {
    // Without a cookie: every tick arrives as OnUIClock.
    m_listeners->AddListener(this, 0);
  } else {
    m_listeners->RemoveListener(this);
  }
}

void CFramePlayer::ShowFrame(int index) {
  m_current = index;
  if (m_element != nullptr) m_element->SetCurrentFrame(index);
}

void CFramePlayer::OnUIClock() {
  if (!m_playing || m_image == nullptr || m_clock == nullptr) return;
  const int count = m_image->GetFrameCount();
  if (count <= 1) return;
  m_elapsed += m_clock->GetInterval();
  // With an interval of 30 and a delay of 100, the frame changes on the fourth tick; the surplus
  // 20 is dropped.
  if (m_elapsed < m_image->GetFrameDelay(m_current)) return;
  m_elapsed = 0;
  const int next = m_current + 1;
  if (next < count) {
    ShowFrame(next);
  } else if (m_loopForever) {
    ShowFrame(0);
  } else {
    Finish();
  }
}

void CFramePlayer::Finish() {
  IAnimationStopListener* listener = m_listener;
  // Stopping before the callback lets the listener call Start again without that run being
  // cancelled.
  Stop();
  if (listener == nullptr) return;
  CEventBag bag;
  bag.SetInt(4, static_cast<int>(kAnimationStoppedEvent));
  listener->OnAnimationStopped(&bag);
}

}  // namespace Orvic::Host
