/*
 * Keeps one process-wide table of module slots and pairs each slot with a resolver generated at
 * compile time. Register fills a slot and hands its resolver to the platform. A symbol lookup then
 * leads through the resolver to the description the test gave. Resolvers read the slot on each
 * call, so later changes to a slot need no new platform registration. The description object keeps
 * its classes and properties in vectors and answers property questions for the class selected
 * last, until EndClass.
 */
#include "ExtensionModuleDouble.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/kernel/KernelDetail.h"

namespace OrvicTest {

namespace {

template <std::size_t N>
void CopyName(wchar_t (&field)[N], const std::wstring& name) {
  // One element is held back for the terminator: with N = 8, a ten-character name keeps its first
  // 7 characters and the zero goes to index 7.
  const std::size_t length = std::min(name.size(), N - 1);
  std::copy_n(name.data(), length, field);
  field[length] = L'\0';
}

struct ModuleSlot {
  // Empty while the slot is free. Once set it is not cleared, because the platform keeps the
  // resolver for that name.
  std::wstring name;
  IExtensionDescription* description = nullptr;
  bool exports = false;
};

std::array<ModuleSlot, ExtensionModuleDouble::kMaxModules>& Slots() {
  static std::array<ModuleSlot, ExtensionModuleDouble::kMaxModules> slots;
  return slots;
}

// The platform asks a resolver without saying which module it stands for, so each slot has
// a resolver and an export of its own.
template <std::size_t kSlot>
IExtensionDescription* DescribeSlot() {
  return Slots()[kSlot].description;
}

// Answers the address of a function, not the description itself. The caller must call it, and may
// still get null when the module was registered with a null description.
template <std::size_t kSlot>
void* ResolveSlot(const char* symbol) {
  if (!Slots()[kSlot].exports || symbol == nullptr || std::strcmp(symbol, kGetSelfDescriptionExport) != 0) {
    return nullptr;
  }
  return reinterpret_cast<void*>(&DescribeSlot<kSlot>);
}

template <std::size_t... kSlots>
constexpr std::array<plat::detail::SystemSymbolResolver, sizeof...(kSlots)> MakeResolvers(
    std::index_sequence<kSlots...>) {
  return {&ResolveSlot<kSlots>...};
}

// Entry i reads slot i, so Register must use one index for both arrays.
const auto kResolvers = MakeResolvers(std::make_index_sequence<ExtensionModuleDouble::kMaxModules>());

}  // namespace

void RecordingExtensionDescription::AddClass(const std::wstring& name, std::int32_t componentId) {
  ExtensionClassEntry entry;
  entry.componentId = componentId;
  CopyName(entry.name, name);
  m_classes.push_back(entry);
}

void RecordingExtensionDescription::AddProperty(std::int32_t componentId, std::int32_t propertyId, std::int32_t kind,
                                                const std::wstring& name, std::int32_t entryType) {
  auto found = std::find_if(m_properties.begin(), m_properties.end(),
                            [componentId](const ClassProperties& c) { return c.componentId == componentId; });
  if (found == m_properties.end()) {
    m_properties.push_back(ClassProperties{componentId, {}});
    // The push may have moved the vector's storage, so the iterator is taken afresh.
    found = std::prev(m_properties.end());
  }
  ExtensionPropertyEntry entry;
  entry.propertyId = propertyId;
  entry.kind = kind;
  entry.entryType = entryType;
  CopyName(entry.name, name);
  found->properties.push_back(entry);
}

const ExtensionClassEntry* RecordingExtensionDescription::GetClass(int index) {
  // The hole still counts in GetClassCount, so a caller walking the indexes meets a null in the
  // middle.
  if (index < 0 || index >= GetClassCount() || index == m_nullClassIndex) return nullptr;
  return &m_classes[static_cast<std::size_t>(index)];
}

void RecordingExtensionDescription::SelectClass(std::int32_t componentId) {
  m_selected = componentId;
  m_hasSelection = true;
  m_calls.push_back("SelectClass " + std::to_string(componentId));
}

void RecordingExtensionDescription::EndClass() {
  m_hasSelection = false;
  m_calls.push_back("EndClass");
}

const RecordingExtensionDescription::ClassProperties* RecordingExtensionDescription::Selected() const {
  // EndClass leaves the old id in m_selected, so only the flag tells whether a class is selected;
  // 0 is a usable id.
  if (!m_hasSelection) return nullptr;
  for (const ClassProperties& c : m_properties) {
    if (c.componentId == m_selected) return &c;
  }
  return nullptr;
}

int RecordingExtensionDescription::GetPropertyCount() {
  const ClassProperties* selected = Selected();
  return selected != nullptr ? static_cast<int>(selected->properties.size()) : 0;
}

const ExtensionPropertyEntry* RecordingExtensionDescription::GetProperty(int index) {
  const ClassProperties* selected = Selected();
  if (selected == nullptr || index < 0 || index >= static_cast<int>(selected->properties.size())) return nullptr;
  return &selected->properties[static_cast<std::size_t>(index)];
}

void ExtensionModuleDouble::Register(const std::wstring& moduleName, IExtensionDescription* description,
                                     bool exportsDescription) {
  auto& slots = Slots();
  // Slots fill from the front and keep their names, so the first empty one ends the search: no
  // later slot can hold the name.
  std::size_t index = 0;
  while (index < slots.size() && !slots[index].name.empty() && slots[index].name != moduleName) ++index;
  if (index == slots.size()) throw std::length_error("ExtensionModuleDouble: too many module names");
  ModuleSlot& slot = slots[index];
  slot.description = description;
  slot.exports = exportsDescription;
  if (slot.name.empty()) {
    slot.name = moduleName;
    plat::detail::RegisterSystemModule(moduleName, kResolvers[index]);
  }
}

void ExtensionModuleDouble::ForgetAll() {
  for (ModuleSlot& slot : Slots()) {
    // The name stays, so registering it again finds the same slot and resolver.
    slot.description = nullptr;
    slot.exports = false;
  }
}

}  // namespace OrvicTest
