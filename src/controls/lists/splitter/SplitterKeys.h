// The property keys, handler index and texts of the splitter.
#pragma once

#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/PropertyRowGroups.h"

namespace Orvic {

// HostName is the shared kPropHostName (string).

inline constexpr std::uint32_t kPropSplitterLowerRange = kRangeRows[0].id;  // int, "LowerRange"
inline constexpr std::uint32_t kPropSplitterUpperRange = kRangeRows[1].id;  // int, "UpperRange"
inline constexpr std::uint32_t kPropSplitterIsHorizon = 0x101C00;   // int (boolean)

// Declared for layouts and scripts; the splitter never fires it.
inline constexpr int kHandlerSplitterPosChange = 41;  // "OnSplitterPosChange"

// The longest host name kept, terminator included; a longer one is not read.
inline constexpr int kSplitterHostNameSize = 260;
inline constexpr int kSplitterDefaultUpper = 1024;

// The line the shared logger gets (level 0) when there is no host name to look for.
inline constexpr const wchar_t* kSplitterNoHostName = L"HostName为空或布局文件不存在此name\n";
inline constexpr int kSplitterLogLevel = 0;
// The trace line of a lookup that finds nothing.
inline constexpr const wchar_t* kSplitterHostNotFound = L"Create host control failure!";

}  // namespace Orvic
