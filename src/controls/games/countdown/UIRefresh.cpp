/*
 * Ties a countdown core to a UI clock for exactly as long as the adapter object lives.
 */
#include "controls/games/countdown/UIRefresh.h"

#include "controls/games/countdown/TimeKeeperCore.h"

namespace Orvic {

UIRefresh::UIRefresh(TimeKeeperCore* owner, IUIClock* clock) : m_pOwner(owner), m_pClock(clock) {
  if (m_pClock != nullptr) m_pClock->AddListener(static_cast<IUIClockSink*>(this), 0);
}

// The clock is held by a plain pointer, so it must still exist here.
UIRefresh::~UIRefresh() {
  if (m_pClock != nullptr) m_pClock->RemoveListener(static_cast<IUIClockSink*>(this));
}

void UIRefresh::OnUIClock() {
  if (m_pOwner != nullptr) m_pOwner->OnUIClockRefresh();
}

}  // namespace Orvic
