/*
 * Re-roots a skin's configured paths and picks the layout file that can be read. Apply loads the
 * skin's configuration file and then rewrites its relative paths through a table of setters, so it
 * has to run before LayoutPath, which asks the configuration for the layout folder. ReadableLayout
 * takes the resulting path and tries the candidate files in turn.
 */
#include "SkinConfiguration.h"

#include <filesystem>

#include "ViewerFiles.h"
#include "ViewerOptions.h"
#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"

namespace Orvic::Viewer {

namespace {

constexpr const wchar_t* kBinaryLayoutExtension = L".zubx";
constexpr wchar_t kEncryptedSuffix = L'z';

// The configured paths that have a setter, with it.
struct PathSetter {
  int pathId;
  void (IUIConfig::*set)(const wchar_t*);
};

// Apply re-roots just the paths listed here; a relative path without a row stays as the
// configuration has it.
constexpr PathSetter kPathSetters[] = {
    {kResRootPathId, &IUIConfig::SetResRootPath},
    {kLayoutRootPathId, &IUIConfig::SetLayoutRootPath},
    {kStyleRootPathId, &IUIConfig::SetStyleRootPath},
    {kLibRootPathId, &IUIConfig::SetLibPath},
    {kScriptRootPathId, &IUIConfig::SetScriptRootPath},
    {kCursorConfigFileId, &IUIConfig::SetCursorConfigFilePath},
    {kName2IDFileId, &IUIConfig::SetName2IDFilePath},
    {kLocalizationFileId, &IUIConfig::SetLocalizationFilePath},
    {kResReDirPathId, &IUIConfig::SetResDirPath},
};

std::wstring Joined(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty()) return name;
  const wchar_t last = folder.back();
  return (last == L'/' || last == L'\\') ? folder + name : folder + L"/" + name;
}

std::wstring WithExtension(const std::wstring& path, const wchar_t* extension) {
  const std::size_t slash = path.find_last_of(L"/\\");
  const std::size_t dot = path.find_last_of(L'.');
  // A dot before the last slash belongs to a folder name: "skins.v2/main" gets the extension
  // appended, while "skins.v2/main.xml" has its ".xml" replaced.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return path + extension;
  return path.substr(0, dot) + extension;
}

}  // namespace

std::string SkinConfiguration::RootProblem(const std::wstring& root) {
  std::error_code ec;
  const std::string native = plat::ToNativePath(root);
  if (!std::filesystem::exists(native, ec)) return "no such resource folder";
  if (!std::filesystem::is_directory(native, ec)) return "the resource root is not a folder";
  const std::string problem = UnreadableReason(Joined(root, kConfigFile));
  if (!problem.empty()) return "config/uiconfig.xml: " + problem;
  return {};
}

bool SkinConfiguration::Apply(std::string& error) {
  const std::wstring file = Joined(m_root, kConfigFile);
  // MAX_PATH counts the terminating null, so 259 characters is the longest path that passes.
  if (file.size() >= static_cast<std::size_t>(MAX_PATH)) {
    error = plat::WideToUtf8(file) + ": the path is longer than 260 characters";
    return false;
  }
  m_config.SetUIConfigFile(file.c_str());
  for (const PathSetter& setter : kPathSetters) {
    wchar_t raw[MAX_PATH] = {};
    // An unset path is skipped, because joining an empty text would turn the root itself into the
    // path.
    if (!m_config.GetRawPath(setter.pathId, raw, MAX_PATH) || raw[0] == L'\0') continue;
    if (plat::IsAbsolutePathText(raw)) continue;
    const std::wstring rooted = Joined(m_root, raw);
    // Paths re-rooted in earlier rounds keep their new values when this one fails.
    if (rooted.size() >= static_cast<std::size_t>(MAX_PATH)) {
      error = plat::WideToUtf8(rooted) + ": the path is longer than 260 characters";
      return false;
    }
    (m_config.*setter.set)(rooted.c_str());
  }
  return true;
}

std::wstring SkinConfiguration::LayoutPath(const std::wstring& name) const {
  const std::wstring given = name.empty() ? std::wstring(kDefaultLayout) : name;
  if (plat::IsAbsolutePathText(given)) return given;
  wchar_t folder[MAX_PATH] = {};
  if (!m_config.GetPath(kLayoutRootPathId, folder, MAX_PATH)) folder[0] = L'\0';
  return Joined(folder, given);
}

std::wstring SkinConfiguration::ReadableLayout(const std::wstring& layoutPath, std::string& reason) const {
  if (m_config.GetReadBinaryLayoutFile() != 0) {
    const std::wstring binary = WithExtension(layoutPath, kBinaryLayoutExtension);
    // A layout already named ".zubx" maps to itself and is left to the plain check below, which
    // fills in reason.
    if (binary != layoutPath && UnreadableReason(binary).empty()) return binary;
  }
  reason = UnreadableReason(layoutPath);
  if (reason.empty()) return layoutPath;
  const std::wstring encrypted = layoutPath + kEncryptedSuffix;
  if (UnreadableReason(encrypted).empty()) {
    // Until here reason says why the plain file failed; if the encrypted one fails too, the caller
    // gets that text.
    reason.clear();
    return encrypted;
  }
  return {};
}

}  // namespace Orvic::Viewer
