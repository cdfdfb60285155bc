// What an extension module tells about the control classes it implements. A module listed
// under "DefaultValue"/"Dlls" in "Orvic.ini" that is already loaded and exports
// "GetSelfDescription" hands out one description object; the name-to-id table takes its
// classes and the property registry its properties. Records and the object stay the
// extension module's and remain valid while that module is loaded.
#pragma once

#include <cstdint>

// Characters of the inline names of the description records, terminator included. A name
// that fills the array without a terminator is read as exactly this many characters.
constexpr int kExtensionClassNameChars = 64;
constexpr int kExtensionPropertyNameChars = 64;

// The export an extension module offers, and its shape.
constexpr const char* kGetSelfDescriptionExport = "GetSelfDescription";
struct IExtensionDescription;
using GetSelfDescriptionFn = IExtensionDescription* (*)();

// One class an extension module implements.
struct ExtensionClassEntry {
  std::uint32_t reserved = 0;                      // the module's own word; nobody reads it
  std::int32_t componentId = 0;                    // the class's component id
  wchar_t name[kExtensionClassNameChars] = {};     // the class name layouts use
};

// One property (or, with entry type 1, one event) of the selected class.
struct ExtensionPropertyEntry {
  std::int32_t propertyId = 0;                     // property id (events: 0x400000 + handler index)
  std::int32_t kind = 0;                           // the property's text conversion kind
  wchar_t name[kExtensionPropertyNameChars] = {};  // the property name layouts use
  std::int32_t entryType = 0;                      // 1 event, 3 localizable text, else a plain property
};

// The description object an extension module answers from "GetSelfDescription".
struct IExtensionDescription {
  // 1. Number of classes described (a negative count describes none).
  virtual int GetClassCount() = 0;
  // 2. The class at index, or null; the record stays the module's.
  virtual const ExtensionClassEntry* GetClass(int index) = 0;
  // 3. Chooses the class whose properties GetPropertyCount and GetProperty answer.
  virtual void SelectClass(std::int32_t componentId) = 0;
  // 4. Ends the walk over the selected class's properties.
  virtual void EndClass() = 0;
  // 5. Number of properties of the selected class (0 without a selection).
  virtual int GetPropertyCount() = 0;
  // 6. The property at index of the selected class, or null; the record stays the module's.
  virtual const ExtensionPropertyEntry* GetProperty(int index) = 0;

 protected:
  ~IExtensionDescription() = default;
};
