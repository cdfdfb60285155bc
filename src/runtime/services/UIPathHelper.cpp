/*
 * Puts the configured resource root before relative paths and copies absolute ones; the root copy
 * kept at construction plays no part in this.
 */
#include "runtime/io/PathRules.h"
#include "runtime/services/UIPathHelper.h"

#include <cwchar>


namespace Orvic {

UIPathHelper::UIPathHelper() {
  plat::InitializeCriticalSection(&m_lock);
  if (m_config && !m_config->GetResRootPath(m_szBaseFolder, MAX_PATH)) m_szBaseFolder[0] = L'\0';
}

UIPathHelper::~UIPathHelper() { plat::DeleteCriticalSection(&m_lock); }

int UIPathHelper::MakeFullPath(const wchar_t* path, wchar_t* buffer, int count) const {
  if (path == nullptr || path[0] == L'\0' || buffer == nullptr || count <= 0) return 0;
  const std::size_t pathLength = std::wcslen(path);
  const auto capacity = static_cast<std::size_t>(count);
  if (Orvic::IsAbsolutePath(path)) {
    if (pathLength >= capacity) return 0;
    std::wmemcpy(buffer, path, pathLength + 1);
    return 1;
  }
  IUIConfig* config = m_config.Get();
  if (config == nullptr) return 0;
  // The root is asked for at every call: the configuration may have been given another one.
  wchar_t root[MAX_PATH] = {};
  if (!config->GetResRootPath(root, MAX_PATH) || root[0] == L'\0') return 0;
  const std::size_t rootLength = std::wcslen(root);
  // The terminator needs one more place: a root of 10 and a path of 5 fit a count of 16, but not
  // 15.
  if (rootLength + pathLength >= capacity) return 0;
  std::wmemcpy(buffer, root, rootLength);
  // The extra character is the path's terminator; no separator is put between root and path.
  std::wmemcpy(buffer + rootLength, path, pathLength + 1);
  return 1;
}

}  // namespace Orvic
