// One point path read from a ".pth" file (component 977): the "Curve" behaviour walks its
// points. Made anew by every creation; the path cache shares one per file.
#pragma once

#include <string>
#include <vector>

#include "orvic/IPathData.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// The extension a path file must carry, letter case included.
constexpr const wchar_t* kPathFileExtension = L".pth";
// Bytes of the point count and of one point in a path file.
constexpr std::size_t kPathCountBytes = 4;
constexpr std::size_t kPathPointBytes = 8;

// The file a path names: empty for two characters or fewer (or when the result would not fit
// in MAX_PATH - 1 characters); a drive-letter form or a path starting with '/' unchanged;
// otherwise the configuration's
// resource root (empty root: empty result) without one trailing separator, then the path,
// with a '\' between them unless the path starts with one.
std::wstring ResolvePathDataFile(const wchar_t* path);

class PathData final : public TComponentImpl<IPathData, kPathDataId> {
 public:
  PathData() = default;
  ~PathData() override = default;
  PathData(const PathData&) = delete;
  PathData& operator=(const PathData&) = delete;

  BOOL LoadPathFile(const wchar_t* path) override;
  int FindPoint(int x, int y) override;
  BOOL GetPoint(int index, POINT* point) override;

  // Frees the points; the count keeps its value (lookups test the points first).
  void Uninit() override;

 private:
  using PointList = std::vector<POINT, Orvic::ModuleStdAllocator<POINT>>;

  // Drops the points held.
  void FreePoints();

  TraceContext m_trace{kPathDataId};
  PointList m_points;
  bool m_hasPoints = false;
  int m_count = 0;
};

}  // namespace Orvic
