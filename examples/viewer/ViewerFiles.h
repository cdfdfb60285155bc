// File checks of orvic-viewer that name the reason a file cannot be used.
#pragma once

#include <string>

namespace Orvic::Viewer {

// Why the file cannot be read ("no such file", "it is a folder", "permission denied" ...);
// empty when it can be opened for reading.
std::string UnreadableReason(const std::wstring& path);

}  // namespace Orvic::Viewer
