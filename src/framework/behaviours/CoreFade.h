// CoreFade: the fade of one control core: its FadeAnimator, made on first use, and the rule by
// which a core's FadeShow shows or hides its elements, at once or through the animator. Both
// core families (the standard core and the second-generation core) keep one.
#pragma once

#include "framework/behaviours/FadeAnimator.h"

namespace Orvic {

class CoreFade {
 public:
  explicit CoreFade(IFadeTarget* target) : m_pTarget(target) {}
  // Deletes the animator, which leaves its clock.
  ~CoreFade() { delete m_pAnimator; }
  CoreFade(const CoreFade&) = delete;
  CoreFade& operator=(const CoreFade&) = delete;

  // The animator, null until the first fade or maximum alpha; owned here.
  FadeAnimator* Get() const { return m_pAnimator; }
  // The animator, made when missing.
  FadeAnimator* Ensure();
  // Ends a running fade (the elements take its direction and the maximum alpha).
  void Stop();
  // Ends a running fade and deletes the animator.
  void Drop();
  // FadeShow: hiding at once stops a fade and hides the elements; a duration with fades
  // enabled starts the animator when the target's scene has a UI clock (a fade-in shows the
  // elements at alpha 0 first); anything else stops a fade and shows or hides at once. The
  // caller runs it inside one update of its element host.
  void Show(BOOL show, int duration, bool enabled, Orvic::IUILib* library, IControlManager* manager, int controlId);

 private:
  IFadeTarget* m_pTarget = nullptr;
  FadeAnimator* m_pAnimator = nullptr;
};

}  // namespace Orvic
