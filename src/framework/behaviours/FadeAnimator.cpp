#include "framework/behaviours/FadeAnimator.h"

#include <algorithm>

#include "orvic/IScene.h"

namespace Orvic {

int FadeAnimator::Init(Orvic::IUILib* library, IControlManager* manager, int controlId) {
  m_pUILib = library;
  m_pControlManager = manager;
  IScene* scene = m_pTarget->GetFadeScene();
  IUIClock* clock = scene != nullptr ? scene->GetUIClock() : nullptr;
  if (clock == nullptr) return m_nControlId != 0 ? 1 : 0;
  if (clock != m_clock.GetClock()) m_clock.SetClock(clock);
  m_nControlId = controlId;
  return 1;
}

void FadeAnimator::Start(bool show, int duration) {
  if (m_clock.GetClock() == nullptr || duration <= 0) return;
  m_bShowing = show;
  const unsigned interval = static_cast<unsigned>(std::max(m_clock.GetInterval(), 0));
  // The integer step would be 0 for fades longer than interval x max alpha; such a fade would
  // never end, so it moves by at least one per tick.
  int step = static_cast<int>(interval * static_cast<unsigned>(m_nMaxAlpha) / static_cast<unsigned>(duration));
  step = std::max(step, 1);
  if (show) {
    if (!m_bRunning) m_nAlpha = 0;
    m_nStep = step;
  } else {
    if (!m_bRunning) m_nAlpha = m_nMaxAlpha;
    m_nStep = -step;
  }
  m_pTarget->SetFadeAlpha(m_nAlpha);
  m_bRunning = true;
  m_clock.Listen();
}

void FadeAnimator::OnUIClock() {
  if (!m_bRunning) return;
  const int target = m_bShowing ? m_nMaxAlpha : 0;
  if (m_nAlpha != target) {
    m_nAlpha = std::clamp(m_nAlpha + m_nStep, 0, m_nMaxAlpha);
    m_pTarget->SetFadeAlpha(m_nAlpha);
    return;
  }
  const bool showing = m_bShowing;
  Stop();
  // The end event may run scripts that destroy the control; nothing of this object is touched
  // after it.
  m_pTarget->OnFadeEnded(showing);
}

void FadeAnimator::Stop() {
  if (!m_bRunning) return;
  m_pTarget->ShowFadedElements(m_bShowing ? 1 : 0, 1);
  m_pTarget->SetFadeAlpha(m_nMaxAlpha);
  m_clock.Leave();
  m_bRunning = false;
}

}  // namespace Orvic
