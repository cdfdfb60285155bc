// The configured screen: metrics and system parameters.
#include "platform/user/WindowBackend.h"
#include "platform/user/InputState.h"
#include "platform/Kernel.h"

namespace plat::detail {
namespace {

// Answers queries about one screen from three sources. Its size and work area are read from
// Backend() on each call, so a change shows in the next answer; the drag setting lives in one
// process-wide ScreenSettings; the remaining answers are fixed values. SystemParametersInfoW reads
// and writes through an untyped pointer whose real type depends on the action. The headless
// functions set the same backend values that the queries read.
constexpr int kCursorSize = 32;
constexpr int kIconSize = 32;
constexpr int kSmallIconSize = 16;
constexpr int kDoubleClickBox = 4;
constexpr int kDragBox = 4;
constexpr int kScrollBarSize = 17;
constexpr int kEdgeSize = 2;
constexpr UINT kWheelScrollLines = 3;

struct ScreenSettings {
  BOOL dragFullWindows = TRUE;
};

ScreenSettings& Settings() {
  static auto* settings = new ScreenSettings;  // never destroyed
  return *settings;
}

}  // namespace

// Puts the drag setting back to TRUE; the screen size and work area belong to the backend and are
// not touched here.
void ResetScreenSettings() { Settings() = ScreenSettings{}; }

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

int GetSystemMetrics(int index) {
  const SIZE screen = Backend().GetScreenSize();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return screen.cy;
    // The virtual screen is the single screen itself, so its origin is (0, 0).
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    // The full-screen size is that of the work area, with nothing taken off for a caption: a
    // 1920x1080 screen with 40 rows reserved gives 1920 by 1040.
    case SM_CXFULLSCREEN: {
      const RECT area = Backend().GetWorkArea();
      return RectWidth(area);
    }
    case SM_CYFULLSCREEN: {
      const RECT area = Backend().GetWorkArea();
      return RectHeight(area);
    }
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kCursorSize;
    case SM_CXICON:
    case SM_CYICON: return kIconSize;
    case SM_CXSMICON:
    case SM_CYSMICON: return kSmallIconSize;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickBox;
    case SM_CXDRAG:
    case SM_CYDRAG: return kDragBox;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return kScrollBarSize;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdgeSize;
    case SM_CMONITORS: return 1;
    case SM_CYCAPTION: return 0;  // windows here have no frame
    case SM_SWAPBUTTON: return 0;
    // An unknown index also gives 0 and sets no error, so a caller cannot tell it from a metric
    // that is really zero.
    default: return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT) {
  switch (action) {
    case SPI_GETWORKAREA:
      // A missing output pointer leaves the switch and shares the ERROR_INVALID_PARAMETER exit
      // with unknown actions.
      if (pvParam == nullptr) break;
      *static_cast<RECT*>(pvParam) = Backend().GetWorkArea();
      return TRUE;
    case SPI_SETWORKAREA: {
      const SIZE screen = Backend().GetScreenSize();
      // A null pointer resets the work area to the whole screen.
      Backend().SetWorkArea(pvParam != nullptr ? *static_cast<const RECT*>(pvParam) : RECT{0, 0, screen.cx, screen.cy});
      return TRUE;
    }
    case SPI_GETDRAGFULLWINDOWS:
      if (pvParam == nullptr) break;
      *static_cast<BOOL*>(pvParam) = Settings().dragFullWindows;
      return TRUE;
    case SPI_SETDRAGFULLWINDOWS:
      // The new value comes in uiParam, not through the pointer, and any nonzero value is stored
      // as TRUE.
      Settings().dragFullWindows = uiParam != 0 ? TRUE : FALSE;
      return TRUE;
    case SPI_GETMOUSEHOVERTIME:
      if (pvParam == nullptr) break;
      *static_cast<UINT*>(pvParam) = kDefaultHoverTime;
      return TRUE;
    case SPI_GETWHEELSCROLLLINES:
      if (pvParam == nullptr) break;
      *static_cast<UINT*>(pvParam) = kWheelScrollLines;
      return TRUE;
    default:
      break;
  }
  return UserFail(ERROR_INVALID_PARAMETER);
}

HMENU GetSystemMenu(HWND, BOOL) { return nullptr; }

BOOL EnableMenuItem(HMENU, UINT, UINT) { return 0; }

namespace headless {

void SetScreenSize(int width, int height) { Backend().SetScreenSize(SIZE{width, height}); }

void SetWorkArea(const RECT& area) { Backend().SetWorkArea(area); }

}  // namespace headless

}  // namespace plat
