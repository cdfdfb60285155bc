/*
 * Maps each resolved file path to one loaded path object. A request resolves its path, searches
 * the map and loads on a miss; only successful loads are entered. Uninit and the destructor empty
 * the map the same way.
 */
#include "config/resources/PathCache.h"

#include "config/resources/PathData.h"
#include "orvic/SharedServices.h"
#include "runtime/services/SharedServiceLookup.h"

namespace Orvic {

PathCache::~PathCache() { ReleaseAll(); }

IPathData* PathCache::GetPathData(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  const std::wstring resolved = Orvic::ResolvePathDataFile(path);
  if (resolved.empty()) return nullptr;
  // Keyed after resolving, so a relative path and its full form share an entry; spellings
  // differing in letter case do not.
  const PathKey key(resolved.begin(), resolved.end());
  if (auto found = m_paths.find(key); found != m_paths.end()) return found->second->Get();
  auto* reference = new PathReference(nullptr, kPathDataId);
  if (reference == nullptr) return nullptr;
  // A path that does not load is not kept, so the next call reads the file again.
  if (!*reference || !(*reference)->LoadPathFile(resolved.c_str())) {
    delete reference;
    return nullptr;
  }
  m_paths.emplace(key, reference);
  return reference->Get();
}

void PathCache::Reserved10(int /*value*/) {}

IVirtualFileSystem* PathCache::GetFileSystem() {
  ISharedServiceHost* host = GetSharedServiceHost();
  return host != nullptr ? host->GetFileSystem() : nullptr;
}

void PathCache::Uninit() { ReleaseAll(); }

void PathCache::ReleaseAll() {
  PathMap paths;
  // Emptied before the deletes, so m_paths never holds a deleted reference.
  paths.swap(m_paths);
  for (auto& entry : paths) delete entry.second;
}

}  // namespace Orvic
