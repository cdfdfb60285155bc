// The path cache (component 978, singleton): one loaded PathData per resolved file path, so
// that a file is read once and shared by every "Curve" behaviour that names it.
#pragma once

#include <map>
#include <string>

#include "orvic/IPathData.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class PathCache final : public TComponentImpl<IPathCache, kPathCacheId> {
 public:
  PathCache() = default;
  ~PathCache() override;
  PathCache(const PathCache&) = delete;
  PathCache& operator=(const PathCache&) = delete;

  IPathData* GetPathData(const wchar_t* path) override;
  void Reserved10(int value) override;
  IVirtualFileSystem* GetFileSystem() override;

  // Releases every cached path.
  void Uninit() override;

 private:
  using PathKey = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using PathReference = TOrvicPtr<IPathData>;
  using PathMap = std::map<PathKey, PathReference*, std::less<>,
                           Orvic::ModuleStdAllocator<std::pair<const PathKey, PathReference*>>>;

  // Releases the cached paths and forgets them.
  void ReleaseAll();

  TraceContext m_trace{kPathCacheId};
  PathMap m_paths;
};

}  // namespace Orvic
