// The custom event table (component 1198, a singleton): event names mapped to numbers, read
// once from the configured custom-event file when the component is created.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

constexpr std::uint32_t kCustomEventId = 1198;

struct ICustomEvent : IComponent {
  static constexpr std::uint32_t kComponentId = kCustomEventId;

  // 9. Writes the number of an event name (exact, case-sensitive) to value and answers 1;
  //    0, value untouched, when either pointer is null or the name is not in the table.
  virtual int Find(const wchar_t* name, int* value) = 0;
  // 10. Empties the table for good (nothing reloads it).
  virtual void Clear() = 0;

 protected:
  ~ICustomEvent() = default;
};
