// The line a component writes to the shared service host's logger.
#include "runtime/trace/SharedLog.h"

#include "runtime/services/SharedServiceLookup.h"

namespace Orvic {

void LogToSharedLogger(const std::wstring& text, int level) {
  if (ILogger* logger = SharedLoggerFor(level)) logger->Log(text.c_str(), level);
}

ILogger* SharedLoggerFor(int level) {
  ISharedServiceHost* host = GetSharedServiceHost();
  ILogger* logger = host != nullptr ? host->GetLogger() : nullptr;
  return logger != nullptr && logger->WantsLevel(level) != 0 ? logger : nullptr;
}

}  // namespace Orvic
