// The system cursors, the current cursor and its display counter, the cursor position and
// its confinement.
#include <algorithm>
#include <map>

#include "platform/user/CursorTable.h"
#include "platform/Kernel.h"
#include "platform/user/WindowBackend.h"

namespace plat::detail {
namespace {

constexpr int kSystemCursorSize = 32;

struct SystemCursorSpec {
  WORD id;
  POINT hotSpot;
};

constexpr SystemCursorSpec kSystemCursors[] = {
    {kCursorIdArrow, {0, 0}},       {kCursorIdIBeam, {16, 16}},     {kCursorIdWait, {16, 16}},
    {kCursorIdCross, {16, 16}},     {kCursorIdUpArrow, {16, 0}},    {kCursorIdSizeNwse, {16, 16}},
    {kCursorIdSizeNesw, {16, 16}},  {kCursorIdSizeWe, {16, 16}},    {kCursorIdSizeNs, {16, 16}},
    {kCursorIdSizeAll, {16, 16}},   {kCursorIdNo, {16, 16}},        {kCursorIdHand, {6, 0}},
    {kCursorIdAppStarting, {0, 0}}, {kCursorIdHelp, {0, 0}},
};

struct CursorState {
  std::map<std::uintptr_t, std::shared_ptr<IconRecord>> icons;
  std::map<WORD, HCURSOR> systemCursors;
  HCURSOR current = nullptr;
  int displayCount = 0;
  // What the display was last handed.
  HCURSOR shown = nullptr;
  int shownCount = 0;
  // Procedures running and loops taking a message, and whether the loop's last taken message
  // is still being handled (HandlingMessage).
  int handlingDepth = 0;
  bool loopMessageOpen = false;
  POINT position;
  bool clipped = false;
  RECT clip;
};

CursorState& Cursors() {
  static auto* state = new CursorState;  // never destroyed
  return *state;
}

RECT ScreenArea() {
  const SIZE screen = Backend().GetScreenSize();
  return RECT{0, 0, screen.cx, screen.cy};
}

const SystemCursorSpec* FindSystemCursor(WORD id) {
  for (const SystemCursorSpec& entry : kSystemCursors) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace

HICON AddIcon(std::shared_ptr<IconRecord> record) {
  const auto handle = static_cast<HICON>(NewUserHandle());
  Cursors().icons.emplace(HandleKey(handle), std::move(record));
  return handle;
}

std::shared_ptr<IconRecord> FindIcon(HICON handle) {
  const auto& icons = Cursors().icons;
  const auto found = icons.find(HandleKey(handle));
  return found != icons.end() ? found->second : nullptr;
}

bool RemoveIcon(HICON handle) { return Cursors().icons.erase(HandleKey(handle)) != 0; }

void ForgetCurrentCursor(HCURSOR handle) {
  CursorState& state = Cursors();
  if (state.current != handle || handle == nullptr) return;
  state.current = nullptr;
}

void HandCursorToDisplay() {
  CursorState& state = Cursors();
  if (state.current == state.shown && state.displayCount == state.shownCount) return;
  state.shown = state.current;
  state.shownCount = state.displayCount;
  Backend().OnCursorChanged(state.current, state.displayCount);
}

bool HandlingMessage() {
  const CursorState& state = Cursors();
  return state.handlingDepth > 0 || state.loopMessageOpen;
}

void EnterMessageHandling() { ++Cursors().handlingDepth; }

void LeaveMessageHandling() {
  CursorState& state = Cursors();
  if (--state.handlingDepth == 0 && !state.loopMessageOpen) HandCursorToDisplay();
}

void BeginTakingMessage(bool remove) {
  CursorState& state = Cursors();
  if (remove) {
    HandCursorToDisplay();
    state.loopMessageOpen = true;
  }
  ++state.handlingDepth;
}

void EndTakingMessage(bool remove, bool taken) {
  CursorState& state = Cursors();
  --state.handlingDepth;
  // Nothing is handed here: a WM_SETCURSOR sent while input was taken belongs to the move or
  // press it came with, which has yet to be handled.
  if (remove) state.loopMessageOpen = taken;
}

void ClearIconTable() {
  CursorState& state = Cursors();
  state.icons.clear();
  state.systemCursors.clear();
}

POINT CursorPosition() { return Cursors().position; }

POINT MoveCursorTo(POINT screen) {
  CursorState& state = Cursors();
  const RECT area = state.clipped ? state.clip : ScreenArea();
  if (!RectIsEmpty(area)) {
    screen.x = std::clamp(screen.x, area.left, area.right - 1);
    screen.y = std::clamp(screen.y, area.top, area.bottom - 1);
  }
  state.position = screen;
  Backend().OnCursorMoved(screen);
  return screen;
}

void ResetCursors() {
  CursorState& state = Cursors();
  state.icons.clear();
  state.systemCursors.clear();
  state.current = nullptr;
  state.displayCount = 0;
  state.shown = nullptr;
  state.shownCount = 0;
  state.handlingDepth = 0;
  state.loopMessageOpen = false;
  state.position = POINT{};
  state.clipped = false;
  state.clip = RECT{};
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

HCURSOR LoadCursorW(HINSTANCE instance, const wchar_t* name) {
  if (instance != nullptr || !IS_INTRESOURCE(name)) {
    UserFail(ERROR_RESOURCE_NAME_NOT_FOUND);  // this layer has no resources of its own
    return nullptr;
  }
  const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  const SystemCursorSpec* entry = FindSystemCursor(id);
  if (entry == nullptr) {
    UserFail(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  CursorState& state = Cursors();
  const auto known = state.systemCursors.find(id);
  if (known != state.systemCursors.end()) return known->second;
  auto record = std::make_shared<IconRecord>();
  record->shared = true;
  record->width = kSystemCursorSize;
  record->height = kSystemCursorSize;
  record->bitCount = 32;
  record->hotSpot = entry->hotSpot;
  const HCURSOR handle = AddIcon(std::move(record));
  state.systemCursors.emplace(id, handle);
  return handle;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // Every pointer move and press sets a cursor: its handle is only looked for, not held. The
  // display sees it once the message being handled is done (HandCursorToDisplay), or at once
  // when none is: a host's wait cursor before a long piece of work shows during that work.
  if (cursor != nullptr && !Cursors().icons.contains(HandleKey(cursor))) {
    UserFail(ERROR_INVALID_CURSOR_HANDLE);
    return nullptr;
  }
  CursorState& state = Cursors();
  const HCURSOR previous = state.current;
  state.current = cursor;
  if (!HandlingMessage()) HandCursorToDisplay();
  return previous;
}

HCURSOR GetCursor() { return Cursors().current; }

int ShowCursor(BOOL show) {
  CursorState& state = Cursors();
  state.displayCount += show ? 1 : -1;
  if (!HandlingMessage()) HandCursorToDisplay();
  return state.displayCount;
}

BOOL ClipCursor(const RECT* rect) {
  CursorState& state = Cursors();
  if (rect == nullptr) {
    state.clipped = false;
    return TRUE;
  }
  RECT wanted{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
              std::max(rect->top, rect->bottom)};
  RECT clip = RectIntersection(wanted, ScreenArea());
  if (RectIsEmpty(clip)) {
    // Nothing of it on the screen, or no area at all: the cursor stays on the nearest pixel.
    const RECT screen = ScreenArea();
    const int x = std::clamp(wanted.left, screen.left, std::max(screen.left, screen.right - 1));
    const int y = std::clamp(wanted.top, screen.top, std::max(screen.top, screen.bottom - 1));
    clip = RECT{x, y, x + 1, y + 1};
  }
  state.clip = clip;
  state.clipped = true;
  MoveCursorTo(state.position);
  return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
  if (rect == nullptr) return UserFail(ERROR_INVALID_PARAMETER);
  const CursorState& state = Cursors();
  *rect = state.clipped ? state.clip : ScreenArea();
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return UserFail(ERROR_INVALID_PARAMETER);
  *point = Cursors().position;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  const POINT before = Cursors().position;
  const POINT after = MoveCursorTo(POINT{x, y});
  // Moving the cursor is pointer input like any other: windows see the move.
  if (after.x != before.x || after.y != before.y) headless::InjectMouseMove(after);
  return TRUE;
}

}  // namespace plat
