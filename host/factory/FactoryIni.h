// Where the factory and its hosts find their ini file and the modules it names. Header-only,
// so that hosts read the same keys the same way without linking the factory module.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/Kernel.h"

namespace Orvic::Host {

// The ini file that every host looks for beside its executable.
inline constexpr const wchar_t* kDefaultIniName = L"Orvic.ini";
// "[361]" "DLL": the factory module's path.
inline constexpr const wchar_t* kFactorySectionById = L"361";
inline constexpr const wchar_t* kFactoryDllKey = L"DLL";
// "[Factory]" "Modules": the ";"-separated modules the factory routes creations to.
inline constexpr const wchar_t* kFactorySection = L"Factory";
inline constexpr const wchar_t* kFactoryModulesKey = L"Modules";
// "[Redirect]" "Path": another ini file to use instead.
inline constexpr const wchar_t* kRedirectSection = L"Redirect";
inline constexpr const wchar_t* kRedirectPathKey = L"Path";
// A chain of absolute redirects stops after this many hops (and at a file already visited).
inline constexpr int kMaxRedirectHops = 16;

namespace detail {

// Large enough for a module list of a few dozen entries.
inline constexpr DWORD kIniValueChars = 4096;

inline std::wstring ReadIniText(const std::wstring& iniPath, const wchar_t* section, const wchar_t* key) {
  std::wstring buffer(kIniValueChars, L'\0');
  DWORD n = plat::GetPrivateProfileStringW(section, key, L"", buffer.data(), kIniValueChars, iniPath.c_str());
  buffer.resize(n);
  return buffer;
}

inline std::wstring TrimBlanks(const std::wstring& text) {
  std::size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  std::size_t last = text.find_last_not_of(L" \t");
  return text.substr(first, last - first + 1);
}

inline std::wstring BesideHostExecutable(const std::wstring& name) {
  std::wstring folder = plat::GetHostExecutableFolder();
  if (folder.empty()) return name;
  return folder + L"/" + name;
}

}  // namespace detail

// The file path up to and including its last separator, followed by name; a path without
// separator is taken as a folder.
inline std::wstring PathBesideFile(const std::wstring& filePath, const std::wstring& name) {
  std::size_t slash = filePath.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return filePath.empty() ? name : filePath + L"/" + name;
  return filePath.substr(0, slash + 1) + name;
}

// The ini file a creation names: empty or null -> "Orvic.ini" beside the host executable; a
// relative name is taken beside the host executable; an absolute one as it is. Then the
// "Redirect"/"Path" key is followed: a relative target beside the naming file (not followed
// further), an absolute one followed again.
inline std::wstring ResolveIniFile(const wchar_t* name) {
  std::wstring path;
  if (!name || !*name) {
    path = detail::BesideHostExecutable(kDefaultIniName);
  } else if (plat::IsAbsolutePathText(name)) {
    path = name;
  } else {
    path = detail::BesideHostExecutable(name);
  }

  // A chain of absolute redirects could return to a file already visited; stop there.
  std::set<std::wstring> visited;
  for (int hop = 0; hop < kMaxRedirectHops; ++hop) {
    if (!visited.insert(path).second) break;
    std::wstring target = detail::TrimBlanks(detail::ReadIniText(path, kRedirectSection, kRedirectPathKey));
    if (target.empty()) break;
    if (!plat::IsAbsolutePathText(target)) return PathBesideFile(path, target);
    path = target;
  }
  return path;
}

// The modules listed under "[Factory]" "Modules", blanks trimmed, empty pieces dropped; a
// relative module is taken beside the ini file. Empty when the file or key is missing.
inline std::vector<std::wstring> ReadFactoryModules(const std::wstring& iniPath) {
  std::vector<std::wstring> modules;
  std::wstring list = detail::ReadIniText(iniPath, kFactorySection, kFactoryModulesKey);
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(L';', start);
    if (end == std::wstring::npos) end = list.size();
    std::wstring piece = detail::TrimBlanks(list.substr(start, end - start));
    if (!piece.empty()) {
      modules.push_back(plat::IsAbsolutePathText(piece) ? piece : PathBesideFile(iniPath, piece));
    }
    start = end + 1;
  }
  return modules;
}

// The factory module named by "[361]" "DLL", blanks trimmed, taken beside the ini file when
// relative. Empty when the file or key is missing.
inline std::wstring ReadFactoryModulePath(const std::wstring& iniPath) {
  std::wstring value = detail::TrimBlanks(detail::ReadIniText(iniPath, kFactorySectionById, kFactoryDllKey));
  if (value.empty() || plat::IsAbsolutePathText(value)) return value;
  return PathBesideFile(iniPath, value);
}

}  // namespace Orvic::Host
