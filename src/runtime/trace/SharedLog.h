// One line to the shared service host's logger.
#pragma once

#include <string>

#include "orvic/SharedServices.h"

namespace Orvic {

// Writes a line to the shared service host's logger; dropped without a host or a logger, or
// when the logger takes no line of that level.
void LogToSharedLogger(const std::wstring& text, int level);

// The shared service host's logger when it takes lines of the level; null without a host or a
// logger, or when nothing would keep or show such a line. Callers that format their lines ask
// first, so lines nobody reads cost no formatting on hot paths.
ILogger* SharedLoggerFor(int level);

}  // namespace Orvic
