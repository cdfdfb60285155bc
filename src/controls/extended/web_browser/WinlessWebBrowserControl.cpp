// The creator of the CTWinlessWebBrowserCtrl wrapper, and with it the wrapper's code, compiled
// here once.
#include "controls/extended/web_browser/WinlessWebBrowserControl.h"

namespace Orvic {

template IComponent* CreateControlWrapper<CTWinlessWebBrowserCtrl>();

}  // namespace Orvic
