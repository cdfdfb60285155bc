/*
 * Pairs each AddListener with one RemoveListener on the same clock: SetClock calls Leave before it
 * overwrites m_pClock, and m_bListening keeps a repeated Listen or Leave from reaching the clock
 * twice.
 */
#include "framework/behaviours/UIClockSubscription.h"

#include "orvic/IScene.h"

namespace Orvic {

void UIClockSubscription::SetClock(IUIClock* clock) {
  Leave();
  m_pClock = clock;
}

bool UIClockSubscription::Listen() {
  if (m_pClock == nullptr) return false;
  if (!m_bListening) {
    m_pClock->AddListener(m_pSink, 0);
    m_bListening = true;
  }
  return true;
}

void UIClockSubscription::Leave() {
  if (m_bListening && m_pClock != nullptr) m_pClock->RemoveListener(m_pSink);
  m_bListening = false;
}

void SceneClockSink::FollowSceneClock(IScene* scene) {
  m_clock.SetClock(scene != nullptr ? scene->GetUIClock() : nullptr);
}

}  // namespace Orvic
