// ControlCore2Reporters: the line the open operations of the second-generation controls write.
#include "framework/cores/ControlCore2Reporters.h"

#include <string>

#include "orvic/IControlManager.h"
#include "orvic/SharedServices.h"
#include "platform/User.h"
#include "runtime/services/SharedServiceLookup.h"

namespace Orvic {

namespace {
// The full-name buffer of a reporter line, in characters.
constexpr int kFullNameSize = 260;
}  // namespace

int ControlCore2Reporters::ReportUnImplemented(const wchar_t* operation) {
  IControlManager* manager = ControlManager();
  if (manager == nullptr) return 0;
  wchar_t fullName[kFullNameSize] = {};
  manager->GetControlFullName(GetControlID(), fullName, kFullNameSize);
  ISharedServiceHost* host = GetSharedServiceHost();
  ILogger* logger = host != nullptr ? host->GetLogger() : nullptr;
  if (logger == nullptr) return 0;
  std::wstring line = L"Control:(";
  line += fullName;
  line += L") Function(";
  line += operation != nullptr ? operation : L"";
  line += L") UnImplemented!";
  logger->Log(line.c_str(), 0);
  return 0;
}

void ControlCore2Reporters::SetCapture() {
  const HWND window = GetHostWindow();
  if (window != nullptr && plat::IsWindow(window) != 0) plat::SetCapture(window);
  ControlCoreBase2::SetCapture();
}

void ControlCore2Reporters::ReleaseCapture() {
  const HWND window = GetHostWindow();
  if (window != nullptr && plat::IsWindow(window) != 0 && plat::GetCapture() == window) {
    // The window hears that it lost the pointer, and what it routes (the hovered control's leave)
    // may end this control and hand the pointer to a control of the next page.
    plat::ReleaseCapture();
    if (Ended()) return;
  }
  ControlCoreBase2::ReleaseCapture();
}

}  // namespace Orvic
