// The numbers and texts of the list view (component 827). Beside its one property it speaks
// the header's, the table's and the scroll view's keys.
#pragma once

#include <cstdint>

namespace Orvic {

inline constexpr std::uint32_t kListViewCtrlId = 827;

// ToTableMargin: "left,top,right,bottom" around the table; missing numbers are 0.
inline constexpr std::uint32_t kPropListViewTableMargin = 0x101801;
// The margin text is read only when shorter than this (terminator included).
inline constexpr int kListViewMarginChars = 260;
inline constexpr wchar_t kListViewMarginSeparator = L',';

// A child's creation reaches the list view as the child's WM_CREATE message event: key 1 of the
// event set (the message's first parameter) holds the child's creation set.
inline constexpr std::uint32_t kListViewCreationSetKey = 1;

// Written to the debug output when the table asks for the vertical scroll record and the scroll
// view has no vertical bar.
inline constexpr const wchar_t* kListViewNoVerticalBarText = L"The vertical scrollbar is not exist!";

}  // namespace Orvic
