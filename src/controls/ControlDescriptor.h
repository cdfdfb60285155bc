// What a control declares once, in its own folder: its class id, its creator, its property
// rows and events, and its place in the module's registration order. The module's two
// catalogues (the creator table and the property registry's class tables) both read the one
// list of these records in controls/ControlList.h.
#pragma once

#include <cstdint>
#include <span>

#include "framework/properties/PropertyTableData.h"
#include "runtime/component/ComponentCatalogue.h"

namespace Orvic {

struct ControlDescriptor {
  // The component id, which is also the id of the control's property class.
  std::uint32_t classId = 0;
  ComponentCreator creator = nullptr;
  // The shared row groups, the control's own rows and its events, in build order.
  std::span<const std::span<const PropertyRowData>> groups;
  std::span<const PropertyRowData> rows;
  std::span<const EventRowData> events;
  // The control's place in the module's registration order (1-based, unique in the module).
  int cataloguePosition = 0;
  // False for a twin (windowed or windowless) that has no property class of its own: the
  // layout names its sibling's class, and the twin registers only its creator.
  bool hasPropertyClass = true;
  // One line on what the control is for a layout author; the control reference prints it.
  const wchar_t* summary = nullptr;
  // Properties of the common rows or of a shared row group that start with another value in
  // this control: the same names and ids with the control's own default. The property registry
  // does not read them (they add no row to the control's class); the control reference prints
  // them with the control.
  std::span<const PropertyRowData> sharedDefaults{};
};

// The property registry's view of a control.
constexpr ClassTableData ClassTableOf(const ControlDescriptor& control) {
  return {static_cast<std::int32_t>(control.classId), control.groups, control.rows, control.events};
}

}  // namespace Orvic
