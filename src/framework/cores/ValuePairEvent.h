// The events a core fires with a pair of numbers: the content offset and content size a
// scrolling content reports to its view, the cell events of tables. Listeners find the pair in
// the event's set; the script handler gets "oiii" (the core's script object, its id, the pair).
#pragma once

#include <cstdint>

namespace Orvic {

class ControlCoreBase;

// Fires eventKey through core (listeners and the script handler handler) with first under
// firstKey and second under secondKey in the set, and flagKey set to 1 when it is not 0.
// Nothing fires when no set can be made. The caller holds whatever host update it wants around
// it. Answers whether the control is still its own (false once a handler ended it: the caller
// then only returns).
[[nodiscard]] bool FireValuePairEvent(ControlCoreBase& core, std::uint32_t eventKey, int handler,
                                      std::uint32_t firstKey, int first, std::uint32_t secondKey, int second,
                                      std::uint32_t flagKey = 0);

// The content-offset event (how far the content is scrolled: x, y); as FireValuePairEvent.
[[nodiscard]] bool FireContentOffsetEvent(ControlCoreBase& core, int x, int y);

}  // namespace Orvic
