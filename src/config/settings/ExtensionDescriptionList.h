// The description objects of the extension modules listed in "Orvic.ini": a module-wide
// list built on first use and kept until the module unloads. The name-to-id table and the
// property registry read it through GetExtensionDescriptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/IExtensionDescription.h"

namespace Orvic {
// The "Orvic.ini" key (section "DefaultValue") that lists the extension modules, separated
// by ",", and the characters it is read into.
constexpr const wchar_t* kIniDllsKey = L"Dlls";
constexpr int kIniDllsChars = 260;

class ExtensionDescriptionList {
 public:
  // The module's one list; built by its first Copy.
  static ExtensionDescriptionList& Instance();

  // Builds the list when this is the first call, then copies at most capacity pointers into
  // array (nothing for a null array) in list order. Answers the list's length.
  std::uint32_t Copy(IExtensionDescription** array, std::uint32_t capacity);
  // Test seam: forgets the list, so that the next Copy reads "Orvic.ini" again.
  void Reset();

 private:
  ExtensionDescriptionList() = default;
  // Reads "DefaultValue"/"Dlls" of the "Orvic.ini" beside the host executable and asks each
  // listed module that is already loaded for its description. Never loads a module.
  void Build();
  // Appends the description of one listed module; a module that is not loaded, lacks the
  // export or answers null adds nothing.
  void AddModule(const std::wstring& moduleName);

  // Plain memory: the list outlives every component and is destroyed at unload, when the
  // shared allocator behind the module allocator may already be gone.
  std::vector<IExtensionDescription*> m_descriptions;
  bool m_bBuilt = false;
};

// The description objects of the extension modules: answers their number and, when array is
// not null, copies the pointers into it (size the array with a first call with null). The
// objects stay their modules'; modules loaded after the first call are never seen.
std::uint32_t GetExtensionDescriptions(IExtensionDescription** array);

}  // namespace Orvic

namespace Orvic::test {
// Forgets the extension description list; the next call builds it again.
void ResetExtensionDescriptions();
}  // namespace Orvic::test
