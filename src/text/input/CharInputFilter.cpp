#include "text/input/CharInputFilter.h"

#include "platform/User.h"
#include "platform/WindowConstants.h"

namespace Orvic {

namespace {

// A key counts as down when its state has the high bit set.
bool CharFilterKeyDown(UINT virtualKey) { return plat::GetKeyState(static_cast<int>(virtualKey)) < 0; }

}  // namespace

int CharInputFilter::OnChar(WPARAM character, LPARAM) {
  if (CharFilterKeyDown(plat::VK_CONTROL) || CharFilterKeyDown(plat::VK_RCONTROL)) return 0;
  if (m_pSink != nullptr) m_pSink->OnChar(static_cast<wchar_t>(character));
  return 0;
}

int CharInputFilter::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == plat::WM_CHAR) return OnChar(wParam, lParam);
  return 0;
}

}  // namespace Orvic
