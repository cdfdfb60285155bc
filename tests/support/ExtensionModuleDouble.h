// Extension modules for tests: a description object whose classes and properties a test
// writes down (it records the property-side calls), and modules registered in the process
// under a name ("ExtA.dll") so that the name-to-id table and the property registry find them
// loaded, with or without the "GetSelfDescription" export.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/IExtensionDescription.h"

namespace OrvicTest {

class RecordingExtensionDescription : public IExtensionDescription {
 public:
  RecordingExtensionDescription() = default;
  virtual ~RecordingExtensionDescription() = default;
  RecordingExtensionDescription(const RecordingExtensionDescription&) = delete;
  RecordingExtensionDescription& operator=(const RecordingExtensionDescription&) = delete;

  // Describes one more class (the name is cut to the record's size).
  void AddClass(const std::wstring& name, std::int32_t componentId);
  // Describes a property of a class (the name is cut to the record's size).
  void AddProperty(std::int32_t componentId, std::int32_t propertyId, std::int32_t kind, const std::wstring& name,
                   std::int32_t entryType);
  // Makes GetClass answer null for one index (a hole in the module's table).
  void SetNullClassAt(int index) { m_nullClassIndex = index; }

  int GetClassCount() override { return static_cast<int>(m_classes.size()); }
  const ExtensionClassEntry* GetClass(int index) override;
  void SelectClass(std::int32_t componentId) override;
  void EndClass() override;
  int GetPropertyCount() override;
  const ExtensionPropertyEntry* GetProperty(int index) override;

  // The property-side calls in order: "SelectClass <id>" and "EndClass".
  const std::vector<std::string>& Calls() const { return m_calls; }

 private:
  struct ClassProperties {
    std::int32_t componentId = 0;
    std::vector<ExtensionPropertyEntry> properties;
  };
  const ClassProperties* Selected() const;

  std::vector<ExtensionClassEntry> m_classes;
  std::vector<ClassProperties> m_properties;
  std::int32_t m_selected = 0;
  bool m_hasSelection = false;
  int m_nullClassIndex = -1;
  std::vector<std::string> m_calls;
};

// Modules that count as loaded in the process without a file. The process cannot unload
// them: a module stays known under its name for the rest of the run, so tests forget their
// descriptions instead.
class ExtensionModuleDouble {
 public:
  // Makes moduleName a loaded module. With exportsDescription its "GetSelfDescription"
  // answers description (which may be null); without it the module lacks the export. The
  // caller keeps owning the description. At most kMaxModules names per process.
  static void Register(const std::wstring& moduleName, IExtensionDescription* description,
                       bool exportsDescription = true);
  // Every registered module lacks the export from now on (until registered again).
  static void ForgetAll();

  static constexpr int kMaxModules = 16;
};

}  // namespace OrvicTest
