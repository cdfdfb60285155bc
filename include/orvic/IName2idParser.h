// The name-to-id table (component 377, a singleton): control class names as layouts and
// styles write them, mapped to the component ids the factory creates. Filled once, when the
// component is created, from the configured name-to-id file and from the classes that
// loaded extension modules describe. It can also write a name-to-id file of its own.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

constexpr std::uint32_t kName2idParserId = 377;

struct IName2idParser : IComponent {
  static constexpr std::uint32_t kComponentId = kName2idParserId;

  // --- writing a name-to-id file (never touches the class map) ----------------------------
  // 9. Starts a fresh "UIComponentID" root in the writing document (an earlier one goes)
  //    and enters it.
  virtual void BeginDocument() = 0;
  // 10. Leaves the root element.
  virtual void EndDocument() = 0;
  // 11. Appends a "UIClass" with its "Name" and decimal "ID" inside the entered root; 0 for
  //     a null name or when the element cannot be added, else 1.
  virtual int AddClass(const wchar_t* name, std::uint32_t componentId) = 0;

  // --- the class map ----------------------------------------------------------------------
  // 12. The component id of a class name (exact, case-sensitive); 0 when unknown or null.
  virtual std::uint32_t GetIdByName(const wchar_t* name) = 0;
  // 13. Writes the writing document to path (relative: beside the host executable); 0
  //     without a document or when the file cannot be written.
  virtual int SaveFile(const wchar_t* path) = 0;
  // 14. Number of classes in the map.
  virtual int GetClassCount() = 0;
  // 15. Empties the class map for good (nothing reloads it).
  virtual void ClearClasses() = 0;

 protected:
  ~IName2idParser() = default;
};
