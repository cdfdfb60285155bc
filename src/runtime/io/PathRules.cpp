// The path rules of the configuration and its readers.
#include "runtime/io/PathRules.h"

#include "platform/Kernel.h"

namespace Orvic {

namespace {

constexpr std::size_t kMaxPathLength = static_cast<std::size_t>(kConfigPathChars - 1);

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

// The separator of joined paths on this platform.
constexpr wchar_t kSeparator = L'/';

// Appends a configured path text with each backslash written as the platform's separator.
void AppendPath(std::wstring& out, std::wstring_view text) {
  const std::size_t start = out.size();
  out += text;
  for (std::size_t i = start; i < out.size(); ++i)
    if (out[i] == L'\\') out[i] = kSeparator;
}

}  // namespace

std::wstring GetHostDirectory() {
  // The folder comes from the file system as it is; only the separator is added.
  std::wstring folder = plat::GetHostExecutableFolder();
  if (!folder.empty() && !EndsWithSlash(folder)) folder += kSeparator;
  return folder;
}

bool IsAbsolutePath(std::wstring_view path) {
  if (path.size() > 2 && path[1] == L':') return true;
  if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') return true;
  return !path.empty() && path[0] == L'/';
}

bool EndsWithSlash(std::wstring_view path) { return !path.empty() && IsSlash(path.back()); }

bool JoinToHostDirectory(std::wstring_view folder, std::wstring_view file, std::wstring& out) {
  std::wstring joined = GetHostDirectory();
  AppendPath(joined, folder);
  // Without a known host folder an empty folder stays empty rather than turning the file
  // into a path from the file-system root.
  if (!joined.empty() && !EndsWithSlash(joined)) joined += kSeparator;
  AppendPath(joined, file);
  if (joined.size() > kMaxPathLength) return false;
  out.swap(joined);
  return true;
}

bool MakeDirectoryPath(std::wstring_view text, std::wstring& out) {
  if (text.empty()) return true;
  if (!IsAbsolutePath(text)) return JoinToHostDirectory(text, std::wstring_view(), out);
  std::wstring folder;
  AppendPath(folder, text);
  if (!EndsWithSlash(folder)) folder += kSeparator;
  if (folder.size() > kMaxPathLength) return false;
  out.swap(folder);
  return true;
}

bool MakeFilePath(std::wstring_view text, std::wstring& out) {
  if (text.empty()) return true;
  if (!IsAbsolutePath(text)) return JoinToHostDirectory(std::wstring_view(), text, out);
  if (text.size() > kMaxPathLength) return false;
  out.clear();
  AppendPath(out, text);
  return true;
}

bool BuildReaderPath(IUIConfig* config, int pathId, std::wstring_view name, std::wstring& out) {
  out.clear();
  if (!IsAbsolutePath(name) && config != nullptr) {
    wchar_t root[kConfigPathChars] = {};
    if (config->GetPath(pathId, root, kConfigPathChars)) out = root;
  }
  AppendPath(out, name);
  return out.size() <= kMaxPathLength;
}

}  // namespace Orvic
