// The numbers of the scrollable rich text view (component 835). It has no property or event
// names of its own: it speaks the scroll view's and the rich edit's keys.
#pragma once

#include <cstdint>

namespace Orvic {

inline constexpr std::uint32_t kRichTextViewCtrlId = 835;

// A child's creation reaches the view as the child's WM_CREATE message event: key 0 of the event
// set is the message, key 1 (the message's first parameter) the child's creation set.
inline constexpr std::uint32_t kRichTextViewCreationSetKey = 1;

}  // namespace Orvic
