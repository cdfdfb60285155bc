// The callback interface of a browser host window's listeners (GaxBrowser's IListenerRegistry).
#pragma once

#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

namespace Orvic {

class GaxBrowser;

struct IBrowserHostListener : ICallbackBase {
  // 2. A navigation to url is about to start; a non-zero *cancel (preset to 0) stops it.
  virtual void OnBeforeNavigate(const wchar_t* url, int* cancel) = 0;
  // 3. The browser shows one of its own error pages: the navigation failed.
  virtual void OnNavigateError(GaxBrowser* host) = 0;
  // 4. The page asks to close its window (isChildWindow 0 or 1); a non-zero *cancel (preset
  //    to 1) keeps it open.
  virtual void OnWindowClosing(int isChildWindow, int* cancel) = 0;
  // 5. A navigation to url has completed.
  virtual void OnNavigateComplete(const wchar_t* url) = 0;
  // 6. The browser's command (a command number) became enabled or disabled.
  virtual void OnCommandStateChange(LONG command, int enable) = 0;

 protected:
  ~IBrowserHostListener() = default;
};

}  // namespace Orvic
