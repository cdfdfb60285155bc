/*
 * Collects description objects from the extension modules named in an ini file and hands out
 * pointers to them. The first Copy runs Build, which splits the comma-separated list and passes
 * each trimmed name to AddModule. Later calls answer from the stored vector until Reset empties
 * it.
 */
#include "config/settings/ExtensionDescriptionList.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/PathRules.h"
#include "runtime/io/TextScan.h"

namespace Orvic {

namespace {


std::wstring_view TrimmedPiece(std::wstring_view piece) {
  while (!piece.empty() && Orvic::IsSpaceOrTab(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && Orvic::IsSpaceOrTab(piece.back())) piece.remove_suffix(1);
  return piece;
}

}  // namespace

ExtensionDescriptionList& ExtensionDescriptionList::Instance() {
  static ExtensionDescriptionList list;
  return list;
}

std::uint32_t ExtensionDescriptionList::Copy(IExtensionDescription** array, std::uint32_t capacity) {
  if (!m_bBuilt) {
    // Set before Build runs, so a module that asks for the list from inside its own export doesn't
    // start a second build. An empty result is kept as well and not tried again.
    m_bBuilt = true;
    Build();
  }
  if (array != nullptr) {
    // The answer is the full length even when less is copied: capacity 2 with five descriptions
    // fills two slots and returns 5.
    const std::size_t count = std::min<std::size_t>(capacity, m_descriptions.size());
    for (std::size_t i = 0; i < count; ++i) array[i] = m_descriptions[i];
  }
  return static_cast<std::uint32_t>(m_descriptions.size());
}

void ExtensionDescriptionList::Reset() {
  m_descriptions.clear();
  m_bBuilt = false;
}

void ExtensionDescriptionList::Build() {
  // Always "Orvic.ini" beside the host executable, whatever ini name the factory client uses.
  const std::wstring hostDirectory = Orvic::GetHostDirectory();
  // With a bare file name the profile call would search the Windows directory instead.
  if (hostDirectory.empty()) return;
  const std::wstring iniPath = hostDirectory + Orvic::kDefaultIniFileName;
  wchar_t dlls[Orvic::kIniDllsChars] = {};
  plat::GetPrivateProfileStringW(Orvic::kIniDefaultValueSection, Orvic::kIniDllsKey, L"", dlls, Orvic::kIniDllsChars,
                                 iniPath.c_str());
  std::wstring_view rest(dlls);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(L',');
    // Blank pieces are dropped, so "a.dll, ,b.dll" yields two modules.
    const std::wstring_view piece = TrimmedPiece(rest.substr(0, comma));
    if (!piece.empty()) AddModule(std::wstring(piece));
    // The last piece has to end the loop here, because npos + 1 wraps to 0 and would remove
    // nothing.
    if (comma == std::wstring_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

void ExtensionDescriptionList::AddModule(const std::wstring& moduleName) {
  HMODULE module = plat::GetModuleHandleW(moduleName.c_str());
  if (module == nullptr) return;
  auto describe = reinterpret_cast<GetSelfDescriptionFn>(plat::GetProcAddress(module, kGetSelfDescriptionExport));
  if (describe == nullptr) return;
  IExtensionDescription* description = describe();
  if (description == nullptr) return;
  try {
    // Duplicates aren't filtered: a module listed twice appears twice.
    m_descriptions.push_back(description);
  } catch (const std::bad_alloc&) {
    // Without memory for the entry the module simply stays undescribed.
  }
}

std::uint32_t GetExtensionDescriptions(IExtensionDescription** array) {
  return ExtensionDescriptionList::Instance().Copy(array, array != nullptr ? UINT32_MAX : 0);
}

}  // namespace Orvic

namespace Orvic::test {

void ResetExtensionDescriptions() { ExtensionDescriptionList::Instance().Reset(); }

}  // namespace Orvic::test
