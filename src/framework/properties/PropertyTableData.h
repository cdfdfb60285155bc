// The property vocabulary as constant data: the common rows and events, the rows of each
// control class and the keyword enumerations. The registry copies them into its lookup
// tables once, on first use; control cores read exactly these ids with the matching getter.
#pragma once

#include <cstdint>
#include <span>

#include "orvic/IUIProperty.h"

namespace Orvic {

// One name with its property id and PropertyTextKind.
struct PropertyRowData {
  const wchar_t* name;
  std::uint32_t id;
  std::int32_t kind;
  // The value the control works with when neither layout nor style gives one, written as a
  // layout would; a text in parentheses describes it in words (kNotGiven: no value is
  // described); null where it is not recorded. Only the control reference reads it.
  const wchar_t* defaultText = nullptr;
};

// One event: it stands for two rows, the name (kEventIdBase + number, kind 1) and its sound
// name (kEventSoundIdBase + number, kind 2).
struct EventRowData {
  const wchar_t* name;
  std::int32_t number;
  // What a script handler receives: the signature ("oiii": the object record, then integers,
  // strings "s" and booleans "b", results after ">") and what the arguments after the object
  // and the control id mean; null where they are not recorded. Only the control reference
  // reads them.
  const wchar_t* signature = nullptr;
  const wchar_t* arguments = nullptr;
};

// A default or a signature the control's description does not give: the reference shows it as
// "not given", apart from one that was never recorded (null).
inline constexpr const wchar_t* kNotGiven = L"(not given)";

// The handler arguments of the common mouse events, which other events that pass a mouse
// message on (an icon grid's cells) share.
inline constexpr const wchar_t* kMouseEventSignature = L"oiiiibbb";
inline constexpr const wchar_t* kMouseWheelSignature = L"oiiiibbb>b";
inline constexpr const wchar_t* kMouseEventArguments = L"x, y, key flags, Ctrl, Shift, Alt";
inline constexpr const wchar_t* kMouseWheelArguments =
    L"x, y, key flags, Ctrl, Shift, Alt; result: pass the wheel on to the parent";

// One control class: its shared row groups, its own rows and its events, in build order.
struct ClassTableData {
  std::int32_t classId;
  std::span<const std::span<const PropertyRowData>> groups;
  std::span<const PropertyRowData> rows;
  std::span<const EventRowData> events;
};

struct EnumKeywordData {
  const wchar_t* keyword;
  std::int32_t value;
};

// One enumeration: the property ids whose rows look their texts up in it, and its keywords.
struct EnumerationData {
  std::span<const std::uint32_t> propertyIds;
  std::span<const EnumKeywordData> keywords;
};

// The common properties (81 rows), in build order.
std::span<const PropertyRowData> GetCommonPropertyRows();
// The common events (37), in build order.
std::span<const EventRowData> GetCommonEventRows();
// The fifty-four control classes, in build order. Each control family keeps its classes' rows
// beside its controls; the module's catalogue (src/module) lists them.
std::span<const ClassTableData> GetClassTableData();
// The thirty-two enumerations (131 keywords); the first is the image draw mode.
std::span<const EnumerationData> GetEnumerationData();

}  // namespace Orvic
