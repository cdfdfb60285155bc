// A hash map in module memory keyed by wide names compared exactly (case counts), looked up
// by a string view without building a name: for indexes that are only ever searched by name,
// never walked in name order, where an ordered tree would compare ever more names as it grows.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

struct WideNameHash {
  using is_transparent = void;
  std::size_t operator()(std::wstring_view name) const noexcept { return std::hash<std::wstring_view>{}(name); }
};

struct WideNameEqual {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const noexcept { return a == b; }
};

using ModuleWideName = std::basic_string<wchar_t, std::char_traits<wchar_t>, ModuleStdAllocator<wchar_t>>;

template <class Value>
using WideNameMap = std::unordered_map<ModuleWideName, Value, WideNameHash, WideNameEqual,
                                       ModuleStdAllocator<std::pair<const ModuleWideName, Value>>>;

}  // namespace Orvic
