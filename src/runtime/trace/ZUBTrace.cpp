/*
 * Hands out icons by path and counts how many callers hold each one, so loading the same path
 * again returns the same handle. A load resolves the path, reads the file, then takes the path
 * helper's lock and either adds a reference to an existing entry or decodes and stores a new icon.
 * A release takes one reference back and destroys the icon with the last. The table is keyed by
 * handle, so a release looks its entry up directly while a load compares names.
 */
#include "runtime/trace/ZUBTrace.h"

#include <cwchar>
#include <iterator>
#include <string>

#include "platform/User.h"
#include "runtime/io/ZUBFile.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// Holds the path helper's lock for one scope.
class ScopedIconLock {
 public:
  explicit ScopedIconLock(UIPathHelper& helper) : m_helper(helper) { m_helper.Lock(); }
  ~ScopedIconLock() { m_helper.Unlock(); }
  ScopedIconLock(const ScopedIconLock&) = delete;
  ScopedIconLock& operator=(const ScopedIconLock&) = delete;

 private:
  UIPathHelper& m_helper;
};

std::uintptr_t KeyOf(HICON icon) { return reinterpret_cast<std::uintptr_t>(icon); }
// Goes through the signed type, so a handle with its top bit set prints as a negative number.
long long DecimalOf(HICON icon) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(icon)); }

}  // namespace

ZUBTrace::ZUBTrace() = default;

// Uninit has destroyed the icons; what is left here are entries only.
ZUBTrace::~ZUBTrace() = default;

HICON ZUBTrace::LoadIcon(const wchar_t* path) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  wchar_t fullPath[MAX_PATH] = {};
  if (!m_pathHelper.MakeFullPath(path, fullPath, MAX_PATH)) return nullptr;

  // Read before the lock is taken, so a slow read does not hold up threads that use the table.
  ZUBFile file(fullPath, kResRootPathId);
  // The table is kept under the lock from the search to the new entry, so two threads that
  // load one path cannot both add it.
  ScopedIconLock lock(m_pathHelper);
  if (HICON shared = FindByName(fullPath)) {
    ++m_icons[KeyOf(shared)].references;
    return shared;
  }

  HICON icon = nullptr;
  if (file.GetData() != nullptr) {
    // The bytes are decoded where they are: no temporary icon file is written anywhere.
    icon = plat::CreateIconFromFileBytes(file.GetData(), file.GetSize(), 0, 0);
    m_trace.Trace(Orvic::kIconFromBytesTraceFormat, fullPath, DecimalOf(icon));
  } else {
    icon = static_cast<HICON>(plat::LoadImageW(nullptr, fullPath, plat::IMAGE_ICON, 0, 0, plat::LR_LOADFROMFILE));
    m_trace.Trace(Orvic::kIconFromPathTraceFormat, fullPath, DecimalOf(icon));
  }
  // The bytes are freed only here because the icon is decoded straight from the loader's buffer.
  file.Free();
  // A failed load leaves no entry, so the next call for the path tries again.
  if (icon == nullptr) return nullptr;

  IconCacheEntry entry;
  entry.icon = icon;
  // The name starts zeroed and its last character is not written, so a cut copy stays terminated.
  std::wcsncpy(entry.name, fullPath, MAX_PATH - 1);
  entry.references = 1;
  m_icons[KeyOf(icon)] = entry;
  return icon;
}

void ZUBTrace::ReleaseIcon(HICON icon) {
  if (icon == nullptr) return;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  ScopedIconLock lock(m_pathHelper);
  const auto found = m_icons.find(KeyOf(icon));
  if (found == m_icons.end()) {
    wchar_t line[128] = {};
    std::swprintf(line, std::size(line), Orvic::kUnknownIconFormat, static_cast<unsigned long long>(KeyOf(icon)));
    Orvic::LogToSharedLogger(line, Orvic::kUnknownIconLogLevel);
    return;
  }
  // After two loads of one path the count is 2: the first release leaves 1 and returns here, the
  // second reaches 0 and destroys the icon.
  if (--found->second.references > 0) return;
  plat::DestroyIcon(found->second.icon);
  m_icons.erase(found);
}

void ZUBTrace::SetResRootPath(const wchar_t* path) {
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  if (IUIConfig* config = m_pathHelper.GetConfig()) config->SetResRootPath(path);
}

void ZUBTrace::Uninit() {
  ScopedIconLock lock(m_pathHelper);
  for (const auto& [key, entry] : m_icons) {
    if (entry.icon != nullptr) plat::DestroyIcon(entry.icon);
  }
  m_icons.clear();
}

int ZUBTrace::GetReferenceCount(HICON icon) {
  ScopedIconLock lock(m_pathHelper);
  const auto found = m_icons.find(KeyOf(icon));
  return found != m_icons.end() ? found->second.references : 0;
}

std::size_t ZUBTrace::GetIconCount() {
  ScopedIconLock lock(m_pathHelper);
  return m_icons.size();
}

// The caller must hold the lock. The comparison is exact, so spellings that differ in case get
// separate entries.
HICON ZUBTrace::FindByName(const wchar_t* fullPath) const {
  for (const auto& [key, entry] : m_icons) {
    if (std::wcscmp(entry.name, fullPath) == 0) return entry.icon;
  }
  return nullptr;
}

}  // namespace Orvic
