// The line a component writes to the shared service host's logger.
#include "runtime/trace/SharedLog.h"

#include "runtime/services/SharedServiceLookup.h"

namespace Orvic {

void LogToSharedLogger(const std::wstring& text, int level) {
  ISharedServiceHost* host = GetSharedServiceHost();
  if (host == nullptr) return;
  ILogger* logger = host->GetLogger();
  if (logger != nullptr) logger->Log(text.c_str(), level);
}

}  // namespace Orvic
