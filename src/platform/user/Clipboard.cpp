// The clipboard: one set of data blocks by format, opened by one window (or the process) at a
// time. The headless backend can pretend another program holds it open.
#include <map>

#include "platform/user/ClipboardMemory.h"
#include "platform/Kernel.h"
#include "platform/user/WindowBackend.h"

namespace plat::detail {
namespace {

struct ClipboardState {
  bool open = false;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  std::map<UINT, HGLOBAL> formats;
};

ClipboardState& Clipboard() {
  static auto* state = new ClipboardState;  // never destroyed
  return *state;
}

void DropFormats(ClipboardState& state) {
  for (const auto& format : state.formats) FreeGlobalBlock(format.second);
  state.formats.clear();
}

}  // namespace

void ClipboardForgetWindow(HWND hwnd) {
  ClipboardState& state = Clipboard();
  if (state.owner == hwnd) state.owner = nullptr;
  if (state.open && state.openedBy == hwnd) {
    state.open = false;
    state.openedBy = nullptr;
  }
}

void ResetClipboard() {
  ClipboardState& state = Clipboard();
  DropFormats(state);
  state = ClipboardState{};
  ResetGlobalBlocks();
}

}  // namespace plat::detail

namespace plat {

using namespace plat::detail;

BOOL OpenClipboard(HWND owner) {
  if (owner != nullptr && !FindWindowRecord(owner)) return FALSE;
  if (Backend().IsClipboardHeldElsewhere()) return UserFail(ERROR_ACCESS_DENIED);
  ClipboardState& state = Clipboard();
  if (state.open) return state.openedBy == owner ? TRUE : UserFail(ERROR_ACCESS_DENIED);
  state.open = true;
  state.openedBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& state = Clipboard();
  if (!state.open) return UserFail(ERROR_CLIPBOARD_NOT_OPEN);
  state.open = false;
  state.openedBy = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& state = Clipboard();
  if (!state.open) return UserFail(ERROR_CLIPBOARD_NOT_OPEN);
  DropFormats(state);
  state.owner = state.openedBy;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& state = Clipboard();
  if (!state.open) {
    UserFail(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (data == nullptr || !IsGlobalBlock(data)) {
    UserFail(ERROR_INVALID_HANDLE);  // no delayed rendering: the data must come with the call
    return nullptr;
  }
  const auto existing = state.formats.find(format);
  if (existing != state.formats.end() && existing->second != data) FreeGlobalBlock(existing->second);
  SetClipboardOwnsBlock(data, true);
  state.formats[format] = data;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& state = Clipboard();
  if (!state.open) {
    UserFail(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  const auto found = state.formats.find(format);
  return found != state.formats.end() ? found->second : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) { return Clipboard().formats.count(format) != 0 ? TRUE : FALSE; }

int CountClipboardFormats() { return static_cast<int>(Clipboard().formats.size()); }

HWND GetClipboardOwner() { return IsWindow(Clipboard().owner) ? Clipboard().owner : nullptr; }

HWND GetOpenClipboardWindow() {
  const ClipboardState& state = Clipboard();
  return state.open && IsWindow(state.openedBy) ? state.openedBy : nullptr;
}

namespace headless {

void SetClipboardHeldElsewhere(bool held) { Backend().SetClipboardHeldElsewhere(held); }

}  // namespace headless

}  // namespace plat
