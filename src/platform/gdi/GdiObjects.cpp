// The one table of region, bitmap and device-context handles, and the calls that take any
// of them.
#include "platform/gdi/GdiObjects.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/kernel/HandleTable.h"
#include "platform/Kernel.h"
#include "platform/kernel/KernelDetail.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

// Keeps region, bitmap and device-context records under their handles and answers the calls that
// accept more than one kind. The mutex guards the map, not the records, whose fields callers read
// after the lock is gone. A lookup hands out shared ownership, so taking a record out of the table
// frees it only when its last user lets go. Window teardown and the reset both go through the
// predicate removal, while DeleteObject first checks that nothing still holds the record.
struct GdiTable {
  std::mutex mutex;
  std::unordered_map<HANDLE, std::shared_ptr<GdiObject>> objects;
};

GdiTable& Table() { return Immortal<GdiTable>(); }

constexpr WORD kBitmapPlanes = 1;

}  // namespace

HANDLE AddGdiObject(std::shared_ptr<GdiObject> object) {
  const HANDLE handle = NewHandleValue();
  GdiTable& table = Table();
  std::lock_guard lock(table.mutex);
  // emplace leaves an existing entry untouched, so this relies on NewHandleValue not repeating a
  // handle that is still in the table.
  table.objects.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<GdiObject> FindGdiObject(HANDLE handle) {
  GdiTable& table = Table();
  {
    std::lock_guard lock(table.mutex);
    const auto found = table.objects.find(handle);
    if (found != table.objects.end()) return found->second;
  }
  // Reached only on a miss and with the mutex released; a hit leaves the last error as it was.
  SetLastErrorForGdi();
  return nullptr;
}

// Unlike FindGdiObject, a miss here sets no last error.
bool RemoveGdiObject(HANDLE handle) {
  std::shared_ptr<GdiObject> removed;  // freed after the lock is let go
  GdiTable& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.objects.find(handle);
  if (found == table.objects.end()) return false;
  removed = std::move(found->second);
  table.objects.erase(found);
  return true;
}

// pick runs with the mutex held, which is not recursive, so it must not call back into the table.
void RemoveGdiObjectsIf(const std::function<bool(const GdiObject&)>& pick) {
  // Declared before the lock and so destroyed after it: the records' destructors run with the
  // mutex free.
  std::vector<std::shared_ptr<GdiObject>> removed;
  GdiTable& table = Table();
  std::lock_guard lock(table.mutex);
  for (auto it = table.objects.begin(); it != table.objects.end();) {
    if (pick(*it->second)) {
      removed.push_back(std::move(it->second));
      it = table.objects.erase(it);
    } else {
      ++it;
    }
  }
}

void SetLastErrorForGdi() { SetLastError(ERROR_INVALID_HANDLE); }

void ForgetWindowGdi(HWND hwnd) {
  // hwnd must not be null, or regions without an owner and screen contexts would match too.
  RemoveGdiObjectsIf([hwnd](const GdiObject& object) {
    if (object.kind == GdiKind::Region) return static_cast<const RegionObject&>(object).owner == hwnd;
    if (object.kind != GdiKind::DeviceContext) return false;
    const auto& context = static_cast<const DeviceContextObject&>(object);
    return context.dcKind != DcKind::Memory && context.window == hwnd;
  });
  ForgetLayeredCapture(hwnd);
}

void ResetGdi() {
  // Regions, bitmaps and memory contexts belong to their callers and stay; what hangs on a
  // window goes with the windows.
  RemoveGdiObjectsIf([](const GdiObject& object) {
    if (object.kind == GdiKind::Region) return static_cast<const RegionObject&>(object).owner != nullptr;
    if (object.kind != GdiKind::DeviceContext) return false;
    // Screen contexts go as well, although they name no window.
    return static_cast<const DeviceContextObject&>(object).dcKind != DcKind::Memory;
  });
  ResetLayered();
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

BOOL DeleteObject(HGDIOBJ object) {
  std::shared_ptr<GdiObject> record = FindGdiObject(object);
  if (!record) return FALSE;
  switch (record->kind) {
    case GdiKind::Region:
      // A window's shape is the window's to free.
      if (static_cast<const RegionObject&>(*record).owner != nullptr) return UserFail(ERROR_INVALID_PARAMETER);
      break;
    case GdiKind::Bitmap: {
      const auto& bitmap = static_cast<const BitmapObject&>(*record);
      // Reports success but keeps the bitmap, since new memory contexts share it.
      if (bitmap.stock) return TRUE;
      // The bitmap must first leave its context, by selecting another one or by DeleteDC.
      if (bitmap.selectedInto != nullptr) return UserFail(ERROR_INVALID_PARAMETER);
      break;
    }
    case GdiKind::DeviceContext:
      return UserFail(ERROR_INVALID_HANDLE);
  }
  return RemoveGdiObject(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object) {
  std::shared_ptr<GdiObject> record = FindGdiObject(object);
  if (!record) return 0;
  switch (record->kind) {
    case GdiKind::Region: return OBJ_REGION;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::DeviceContext:
      return static_cast<const DeviceContextObject&>(*record).dcKind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

int GetObjectW(HGDIOBJ object, int size, void* out) {
  std::shared_ptr<BitmapObject> bitmap = FindGdi<BitmapObject>(object);
  if (!bitmap) return 0;
  if (out == nullptr) return static_cast<int>(sizeof(BITMAP));
  // The cast keeps the comparison signed, so a negative size fails instead of turning into a huge
  // unsigned one.
  if (size < static_cast<int>(sizeof(BITMAP))) return UserFail(ERROR_INSUFFICIENT_BUFFER);
  BITMAP info;
  info.bmWidth = bitmap->surface->Width();
  info.bmHeight = bitmap->surface->Height();
  // Rows have no padding: a width of 3 gives 12 bytes.
  info.bmWidthBytes = bitmap->surface->Stride();
  info.bmPlanes = kBitmapPlanes;
  info.bmBitsPixel = kBitsPerPixel;
  // Points into the surface's own pixels, not a copy, so it is good only while they live.
  info.bmBits = bitmap->surface->Bits();
  std::memcpy(out, &info, sizeof(info));
  return static_cast<int>(sizeof(BITMAP));
}

}  // namespace plat
