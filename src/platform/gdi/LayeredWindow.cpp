// Layered presents: UpdateLayeredWindow moves a WS_EX_LAYERED window and shows a copy of the
// source pixels, recorded for tests as the window's capture. Callers find it by name in
// "USER32.dll", a module the loader answers without loading any file.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/gdi/GdiObjects.h"
#include "platform/Kernel.h"
#include "platform/kernel/KernelDetail.h"
#include "platform/user/WindowInternal.h"

namespace plat::detail {
namespace {

constexpr DWORD kKnownFlags = ULW_COLORKEY | ULW_ALPHA | ULW_OPAQUE | ULW_EX_NORESIZE;

struct LayeredState {
  std::mutex mutex;
  std::map<std::uintptr_t, headless::LayeredCapture> captures;
  std::atomic<bool> lookupFails{false};
};

LayeredState& State() { return Immortal<LayeredState>(); }

void* ResolveUser32(const char* symbol) {
  if (std::strcmp(symbol, kUpdateLayeredWindowName) != 0 || State().lookupFails.load()) return nullptr;
  UpdateLayeredWindowProc proc = &UpdateLayeredWindow;
  return reinterpret_cast<void*>(proc);
}

// The name is answered from the moment the layer is loaded, before any caller looks it up.
[[maybe_unused]] const bool kUser32Registered = (RegisterSystemModule(kUser32ModuleName, &ResolveUser32), true);

std::int64_t Area(const SIZE& size) { return static_cast<std::int64_t>(size.cx) * size.cy; }

bool SizeAllowed(const SIZE& size) {
  return size.cx >= 0 && size.cy >= 0 && size.cx <= kMaxBitmapSide && size.cy <= kMaxBitmapSide;
}

// The source pixels of a present, rows top-down; false when the rectangle leaves the source.
bool ReadSource(HDC source, const POINT* sourcePoint, const SIZE& size, std::vector<std::uint8_t>& out) {
  std::shared_ptr<DeviceContextObject> context = FindGdi<DeviceContextObject>(source);
  if (!context) return false;
  POINT origin{};
  std::shared_ptr<CBitmapSurface> surface = SurfaceOfContext(*context, nullptr, &origin);
  if (!surface) return false;
  const POINT point = sourcePoint != nullptr ? *sourcePoint : POINT{};
  const std::int64_t left = static_cast<std::int64_t>(point.x) - origin.x;
  const std::int64_t top = static_cast<std::int64_t>(point.y) - origin.y;
  const std::int64_t right = left + size.cx;
  const std::int64_t bottom = top + size.cy;
  if (left < 0 || top < 0 || right > surface->Width() || bottom > surface->Height()) return false;
  out.resize(static_cast<std::size_t>(Area(size)) * kBytesPerPixel);
  surface->ReadArea(RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)},
                    out.data());
  return true;
}

// Moves and sizes the window as asked; false when its procedure destroyed it meanwhile.
bool PlaceWindow(const WindowPtr& window, POINT position, SIZE size, bool keepSize) {
  const RECT frame = ScreenRect(*window);
  // Worked out wide: the window and the place asked for may lie at opposite ends of the int range.
  const long long dx = static_cast<long long>(position.x) - frame.left;
  const long long dy = static_cast<long long>(position.y) - frame.top;
  const int width = keepSize ? RectWidth(frame) : size.cx;
  const int height = keepSize ? RectHeight(frame) : size.cy;
  if (dx == 0 && dy == 0 && width == RectWidth(frame) && height == RectHeight(frame)) return true;
  // A child's rectangle is kept in its parent's coordinates: the move is what carries over.
  PositionWindow(window, nullptr, SaturatedSum(window->rect.left, dx), SaturatedSum(window->rect.top, dy), width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
  return window->alive;
}

// What the window shows becomes its screen image too, so that every window's pixels are
// read the same way.
void ShowOnScreenImage(WindowRecord& window, const headless::LayeredCapture& capture) {
  std::shared_ptr<CBitmapSurface> image = ScreenImageOf(window);
  if (!image) return;
  const RECT area{0, 0, std::min<LONG>(capture.size.cx, image->Width()), std::min<LONG>(capture.size.cy, image->Height())};
  image->WriteArea(area, capture.pixels.data(), static_cast<std::size_t>(capture.size.cx) * kBytesPerPixel);
}

}  // namespace

void ForgetLayeredCapture(HWND hwnd) {
  LayeredState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.erase(HandleKey(hwnd));
}

void ResetLayered() {
  LayeredState& state = State();
  state.lookupFails = false;
  std::lock_guard lock(state.mutex);
  state.captures.clear();
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

BOOL UpdateLayeredWindow(HWND hwnd, HDC destination, const POINT* position, const SIZE* size, HDC source,
                         const POINT* sourcePoint, COLORREF colorKey, const BLENDFUNCTION* blend, DWORD flags) {
  WindowPtr window = FindWindowRecord(hwnd);
  if (!window) return FALSE;
  if ((window->exStyle & WS_EX_LAYERED) == 0 || (flags & ~kKnownFlags) != 0) return UserFail(ERROR_INVALID_PARAMETER);
  if ((flags & ULW_ALPHA) != 0 && blend == nullptr) return UserFail(ERROR_INVALID_PARAMETER);
  if (destination != nullptr && !FindGdi<DeviceContextObject>(destination)) return FALSE;
  const RECT frame = ScreenRect(*window);
  const POINT to = position != nullptr ? *position : POINT{frame.left, frame.top};
  const SIZE extent = size != nullptr ? *size : SIZE{RectWidth(frame), RectHeight(frame)};
  if (!SizeAllowed(extent)) return UserFail(ERROR_INVALID_PARAMETER);

  headless::LayeredCapture capture;
  if (source != nullptr) {
    if (!ReadSource(source, sourcePoint, extent, capture.pixels)) return UserFail(ERROR_INVALID_PARAMETER);
  } else {
    // Without a source the window keeps showing what it shows, which must fit the size.
    LayeredState& state = State();
    std::lock_guard lock(state.mutex);
    const auto shown = state.captures.find(HandleKey(hwnd));
    if (shown == state.captures.end() || shown->second.size.cx != extent.cx || shown->second.size.cy != extent.cy) {
      return UserFail(ERROR_INVALID_PARAMETER);
    }
    capture.pixels = shown->second.pixels;
  }
  if (!PlaceWindow(window, to, extent, (flags & ULW_EX_NORESIZE) != 0)) return FALSE;

  capture.position = to;
  capture.size = extent;
  capture.colorKey = colorKey;
  if (blend != nullptr) capture.blend = *blend;
  capture.flags = flags;
  ShowOnScreenImage(*window, capture);
  LayeredState& state = State();
  std::lock_guard lock(state.mutex);
  headless::LayeredCapture& kept = state.captures[HandleKey(hwnd)];
  capture.updates = kept.updates + 1;
  kept = std::move(capture);
  return TRUE;
}

}  // namespace plat

namespace plat::headless {

using namespace plat::detail;

BOOL GetLayeredCapture(HWND hwnd, LayeredCapture* out) {
  if (out == nullptr || !FindWindowRecord(hwnd)) return FALSE;
  LayeredState& state = State();
  std::lock_guard lock(state.mutex);
  const auto found = state.captures.find(HandleKey(hwnd));
  if (found == state.captures.end()) return FALSE;
  *out = found->second;
  return TRUE;
}

void SetLayeredLookupFails(bool fails) { State().lookupFails = fails; }

}  // namespace plat::headless
