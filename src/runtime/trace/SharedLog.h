// One line to the shared service host's logger.
#pragma once

#include <string>

namespace Orvic {

// Writes a line to the shared service host's logger; dropped without a host or a logger.
void LogToSharedLogger(const std::wstring& text, int level);

}  // namespace Orvic
