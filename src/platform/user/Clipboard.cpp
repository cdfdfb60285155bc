// The clipboard: one set of data blocks by format, opened by one window (or the process) at a
// time. The headless backend can pretend another program holds it open; on a display the
// content is shared with the display's other programs: what this process puts there is
// offered to them, and while one of them copied last its text is what this process reads.
#include <cstring>
#include <map>
#include <string>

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
  // For the current opening: the content was changed, read from another program, or another
  // program took the clipboard meanwhile.
  bool changed = false;
  bool readElsewhere = false;
  bool takenWhileOpen = false;
};

ClipboardState& Clipboard() {
  static auto* state = new ClipboardState;  // never destroyed
  return *state;
}

void DropFormats(ClipboardState& state) {
  for (const auto& format : state.formats) FreeGlobalBlock(format.second);
  state.formats.clear();
}

// The content is another program's now: this process's blocks and owner go.
void DropContent(ClipboardState& state) {
  DropFormats(state);
  state.owner = nullptr;
}

// The Unicode text block's text up to its terminator; false without one.
bool UnicodeText(const ClipboardState& state, std::wstring* text) {
  const auto found = state.formats.find(CF_UNICODETEXT);
  if (found == state.formats.end()) return false;
  const void* bytes = GlobalLock(found->second);
  if (bytes == nullptr) return false;
  std::wstring whole = Utf16LeToWide(bytes, GlobalSize(found->second) & ~std::size_t{1});
  GlobalUnlock(found->second);
  *text = whole.substr(0, whole.find(L'\0'));
  return true;
}

// A terminated UTF-16LE block of the text, handed to the clipboard; null without memory.
HGLOBAL TextBlock(const std::wstring& text) {
  const std::string units = WideToUtf16LeBytes(text);
  const HGLOBAL block = GlobalAlloc(GHND, units.size() + sizeof(char16_t));  // zero-filled: terminated
  if (block == nullptr) return nullptr;
  void* target = GlobalLock(block);
  if (target == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, units.data(), units.size());
  GlobalUnlock(block);
  SetClipboardOwnsBlock(block, true);
  return block;
}

// While another program's content is the clipboard's, its text replaces what this process
// held: once per opening (the handles a caller got stay valid until it closes), and on every
// look while the clipboard is closed.
void TakeContentFromElsewhere(ClipboardState& state) {
  if (state.open && (state.changed || state.readElsewhere)) return;
  if (!Backend().IsClipboardContentElsewhere()) return;
  if (state.open) state.readElsewhere = true;
  DropContent(state);
  std::wstring text;
  if (!Backend().ReadClipboardTextElsewhere(&text)) return;
  if (const HGLOBAL block = TextBlock(text)) state.formats[CF_UNICODETEXT] = block;
}

}  // namespace

void ClipboardTakenElsewhere() {
  ClipboardState& state = Clipboard();
  if (state.open) {
    state.takenWhileOpen = true;  // the opener's blocks stay until it closes
    return;
  }
  DropContent(state);
}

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
  state.changed = false;
  state.readElsewhere = false;
  state.takenWhileOpen = false;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& state = Clipboard();
  if (!state.open) return UserFail(ERROR_CLIPBOARD_NOT_OPEN);
  state.open = false;
  state.openedBy = nullptr;
  if (state.changed) {
    // The other programs see the new content once the clipboard is closed, as they may open it
    // only then.
    std::wstring text;
    const bool hasText = UnicodeText(state, &text);
    Backend().OnClipboardChanged(hasText ? &text : nullptr);
  } else if (state.takenWhileOpen) {
    DropContent(state);
  }
  state.changed = false;
  state.readElsewhere = false;
  state.takenWhileOpen = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& state = Clipboard();
  if (!state.open) return UserFail(ERROR_CLIPBOARD_NOT_OPEN);
  DropFormats(state);
  state.owner = state.openedBy;
  state.changed = true;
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
  state.changed = true;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& state = Clipboard();
  if (!state.open) {
    UserFail(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  TakeContentFromElsewhere(state);
  const auto found = state.formats.find(format);
  return found != state.formats.end() ? found->second : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState& state = Clipboard();
  TakeContentFromElsewhere(state);
  return state.formats.count(format) != 0 ? TRUE : FALSE;
}

int CountClipboardFormats() {
  ClipboardState& state = Clipboard();
  TakeContentFromElsewhere(state);
  return static_cast<int>(state.formats.size());
}

HWND GetClipboardOwner() {
  ClipboardState& state = Clipboard();
  // Another program's window is none of this process's.
  if (!(state.open && state.changed) && Backend().IsClipboardContentElsewhere()) return nullptr;
  return IsWindow(state.owner) ? state.owner : nullptr;
}

HWND GetOpenClipboardWindow() {
  const ClipboardState& state = Clipboard();
  return state.open && IsWindow(state.openedBy) ? state.openedBy : nullptr;
}

namespace headless {

void SetClipboardHeldElsewhere(bool held) { Backend().SetClipboardHeldElsewhere(held); }

}  // namespace headless

}  // namespace plat
