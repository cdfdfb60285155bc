// Point paths read from ".pth" files and the cache that shares one loaded path per file.
//
// File form: a little-endian unsigned 32-bit point count n, then n points of two int32 (x, y);
// no header. Bytes after the points are ignored.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IVirtualFileSystem;

constexpr std::uint32_t kPathDataId = 977;
constexpr std::uint32_t kPathCacheId = 978;

struct IPathData : IComponent {
  static constexpr std::uint32_t kComponentId = kPathDataId;

  // 9. Reads a ".pth" file (exact lower-case extension) from disk, replacing the points held
  //    before; 0 for a bad name, a missing, short or inconsistent file (then no points).
  virtual BOOL LoadPathFile(const wchar_t* path) = 0;
  // 10. The index of the first point equal to (x, y); -1 when none or nothing is loaded.
  virtual int FindPoint(int x, int y) = 0;
  // 11. Copies the point of the index into point; 0 for an index out of range, a null point
  //     or no loaded points.
  virtual BOOL GetPoint(int index, POINT* point) = 0;

 protected:
  ~IPathData() = default;
};

struct IPathCache : IComponent {
  static constexpr std::uint32_t kComponentId = kPathCacheId;

  // 9. The loaded path of the file (resolved below the resource root), loading it on first
  //    use; null when the name resolves to nothing or the file does not load (nothing is
  //    cached then). The cache keeps the component: the caller does not release it.
  virtual IPathData* GetPathData(const wchar_t* path) = 0;
  // 10. Reserved; does nothing.
  virtual void Reserved10(int value) = 0;
  // 11. The shared service host's file system, or null without a host. Not owned by the caller.
  virtual IVirtualFileSystem* GetFileSystem() = 0;

 protected:
  ~IPathCache() = default;
};
