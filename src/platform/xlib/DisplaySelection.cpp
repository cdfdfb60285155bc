// Which backend shows the windows: the headless one until a program asks for the display.
#include "platform/Display.h"
#include "platform/Kernel.h"
#include "platform/xlib/XlibBackend.h"

namespace plat::detail {
namespace {

CXlibBackend& XlibBackend() {
  static auto* backend = new CXlibBackend;  // never destroyed: a late Wake from another thread may still reach it
  return *backend;
}

// The display backend is in use exactly while it is installed (it steps back by itself when
// the server goes away).
bool DisplayInUse() { return &Backend() == &XlibBackend(); }

}  // namespace
}  // namespace plat::detail

namespace plat::display {

using namespace plat::detail;

bool UseDisplayIfAvailable(std::string* reason, const char* displayName) {
  if (DisplayInUse()) return true;
  std::string why;
  if (!XlibBackend().Open(displayName, &why)) {
    if (reason != nullptr) *reason = why;
    return false;
  }
  InstallBackend(&XlibBackend());
  XlibBackend().MirrorExistingWindows();
  return true;
}

bool IsDisplayInUse() { return DisplayInUse(); }

void UseHeadless() {
  if (!DisplayInUse()) return;
  InstallBackend(nullptr);
  XlibBackend().Close();
}

void PresentWindows() {
  if (DisplayInUse()) XlibBackend().PresentAll();
}

std::uint64_t NativeWindowOf(HWND hwnd) { return DisplayInUse() ? XlibBackend().NativeWindowOf(hwnd) : 0; }

bool IsSharedMemoryInUse() { return DisplayInUse() && XlibBackend().UsesSharedMemory(); }

std::string DisplayName() { return DisplayInUse() ? XlibBackend().DisplayName() : std::string(); }

bool NativeWindowOrigin(HWND hwnd, POINT* origin) {
  return origin != nullptr && DisplayInUse() && XlibBackend().NativeWindowOrigin(hwnd, origin);
}

}  // namespace plat::display
