/*
 * Chooses between an immediate show or hide and a timed fade for one target, creating the animator
 * on first need and falling back to the immediate way when its Init fails.
 */
#include "framework/behaviours/CoreFade.h"

namespace Orvic {

FadeAnimator* CoreFade::Ensure() {
  if (m_pAnimator == nullptr) m_pAnimator = new FadeAnimator(m_pTarget);
  return m_pAnimator;
}

void CoreFade::Stop() {
  if (m_pAnimator != nullptr) m_pAnimator->Stop();
}

void CoreFade::Drop() {
  Stop();
  delete m_pAnimator;
  m_pAnimator = nullptr;
}

void CoreFade::Show(BOOL show, int duration, bool enabled, Orvic::IUILib* library, IControlManager* manager,
                    int controlId) {
  if (show == 0 && duration == 0) {
    Stop();
    m_pTarget->ShowFadedElements(0, 1);
    return;
  }
  if (duration != 0 && enabled) {
    FadeAnimator* animator = Ensure();
    if (animator->Init(library, manager, controlId) != 0) {
      animator->Start(show != 0, duration);
      if (show != 0) m_pTarget->ShowFadedElements(1, 0);
      return;
    }
  }
  // Stop shows or hides by the old fade's direction, so it must come first.
  Stop();
  m_pTarget->ShowFadedElements(show, 1);
}

}  // namespace Orvic
