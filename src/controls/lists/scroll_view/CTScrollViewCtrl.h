// The scroll view (component 821): the windowless wrapper over the scroll view core; its own
// operations go to the core unchanged.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/lists/scroll_view/CTScrollViewCore.h"
#include "orvic/IScrollView.h"

namespace Orvic {

// Gives callers the IScrollView operations by passing each one to the object behind Core(). Each
// call tests Core() again, so a wrapper without a core still answers: Scroll does nothing, the
// scroll operations return 0 and the bar getters return null. A returned 0 therefore does not tell
// a missing core from a 0 that the core itself gave.
class CTScrollViewCtrl final : public TControlWrapper<IScrollView, kScrollViewCtrlId, CTScrollViewCore, false> {
 public:
  void Scroll(int dx, int dy) override {
    if (Core() != nullptr) Core()->Scroll(dx, dy);
  }
  // Without a core the caller's pointer comes back with its rectangle unwritten.
  RECT* GetViewRect(RECT* out) override { return Core() != nullptr ? Core()->GetViewRect(out) : out; }
  IControl* GetHScrollBar() override { return Core() != nullptr ? Core()->GetHScrollBar() : nullptr; }
  IControl* GetVScrollBar() override { return Core() != nullptr ? Core()->GetVScrollBar() : nullptr; }
  int HScrollToStart() override { return Core() != nullptr ? Core()->HScrollToStart() : 0; }
  int HScrollToEnd() override { return Core() != nullptr ? Core()->HScrollToEnd() : 0; }
  int HScrollBy(int delta) override { return Core() != nullptr ? Core()->HScrollBy(delta) : 0; }
  int VScrollToStart() override { return Core() != nullptr ? Core()->VScrollToStart() : 0; }
  int VScrollToEnd() override { return Core() != nullptr ? Core()->VScrollToEnd() : 0; }
  int VScrollBy(int delta) override { return Core() != nullptr ? Core()->VScrollBy(delta) : 0; }
};

}  // namespace Orvic
