// The icon component (component 407, a singleton): a reference-counted cache of icons loaded
// from files below the resource root, one platform handle per full path. The file's bytes come
// through the file loader (virtual file system first, then disk) and are decoded in memory;
// only when the loader read nothing is the icon loaded from the path directly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "orvic/IZUBTrace.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"
#include "runtime/services/UIPathHelper.h"

namespace Orvic {
// Trace lines of a load: from the loader's bytes (two blanks after the dash) and straight from
// the path (one blank); the handle is printed in decimal at full width.
constexpr const wchar_t* kIconFromBytesTraceFormat = L"ZUBTrace::LoadIcon -  IconResName:%ls  hIcon:%lld\n";
constexpr const wchar_t* kIconFromPathTraceFormat = L"ZUBTrace::LoadIcon - IconResName:%ls  hIcon:%lld\n";
// The shared logger's line for a handle the cache does not hold (level 0), handle at full width.
constexpr const wchar_t* kUnknownIconFormat = L"hIcon 0x%016llx is not Created or be delete before\n!";
constexpr int kUnknownIconLogLevel = 0;

class ZUBTrace final : public TComponentImpl<IZUBTrace, kZUBTraceId> {
 public:
  // Takes the configuration (through its path helper) and registers the log channel; the
  // cache starts empty.
  ZUBTrace();
  ~ZUBTrace() override;
  ZUBTrace(const ZUBTrace&) = delete;
  ZUBTrace& operator=(const ZUBTrace&) = delete;

  HICON LoadIcon(const wchar_t* path) override;
  void ReleaseIcon(HICON icon) override;
  void SetResRootPath(const wchar_t* path) override;

  // Destroys every cached icon, whatever its references, and empties the cache.
  void Uninit() override;

  // Inspection: the references held on a handle (0 when the cache does not hold it), and the
  // number of cached icons.
  int GetReferenceCount(HICON icon);
  std::size_t GetIconCount();

 private:
  struct IconCacheEntry {
    HICON icon = nullptr;
    wchar_t name[MAX_PATH] = {};  // the full path the icon was loaded from
    std::int32_t references = 0;
  };
  // Ordered by the handle's full value.
  using IconTable = std::map<std::uintptr_t, IconCacheEntry, std::less<>,
                             Orvic::ModuleStdAllocator<std::pair<const std::uintptr_t, IconCacheEntry>>>;

  // The handle of an icon already loaded from fullPath, or null.
  HICON FindByName(const wchar_t* fullPath) const;

  UIPathHelper m_pathHelper;
  TraceContext m_trace{kZUBTraceId};
  IconTable m_icons;
};

}  // namespace Orvic
