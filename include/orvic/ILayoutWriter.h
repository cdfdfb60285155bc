// The layout writer (component 1182, a new writer per creation): builds a layout XML file
// element by element, cursor style, and saves it. Each operation acts on the current element;
// the writer checks no order.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

constexpr std::uint32_t kLayoutWriterId = 1182;

struct ILayoutWriter : IComponent {
  static constexpr std::uint32_t kComponentId = kLayoutWriterId;

  // 9. Writes the document to the path (relative: below the layout root); the document's
  //    result, 0 also when the full path does not fit 260 characters.
  virtual int SaveFile(const wchar_t* path) = 0;
  // 10. Starts a new document with the root OrvicUILayout (Version and ColorLib when not
  //     null) and makes the root current; 1.
  virtual int BeginLayout(const wchar_t* version, const wchar_t* colorLib) = 0;
  // 11. Leaves the root.
  virtual void EndLayout() = 0;
  // 12. Makes the UIObject just added current.
  virtual void EnterObject() = 0;
  // 13. Leaves the current object.
  virtual void LeaveObject() = 0;
  // 14. Makes the current element's Children current, adding it when there is none.
  virtual void BeginChildren() = 0;
  // 15. Leaves Children.
  virtual void EndChildren() = 0;
  // 16. Makes the current element's Properties current, adding it when there is none; sets its
  //     StylePath when stylePath is neither null nor empty.
  virtual void BeginProperties(const wchar_t* stylePath) = 0;
  // 17. Leaves Properties.
  virtual void EndProperties() = 0;
  // 18. Adds a UIObject with Type and Name, and ScriptFile when neither null nor empty.
  virtual void AddObject(const wchar_t* type, const wchar_t* name, const wchar_t* scriptFile) = 0;
  // 19. Adds a Property with Name and Value.
  virtual void AddProperty(const wchar_t* name, const wchar_t* value) = 0;
  // 20. Does nothing.
  virtual void Reserved20() = 0;

 protected:
  ~ILayoutWriter() = default;
};
