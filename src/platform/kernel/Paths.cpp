// Path texts: the product writes "\" or "/" separators and wide characters; the file system
// takes "/" and UTF-8. The conversion happens here, at the boundary, and nowhere else.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <mutex>

#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace {

// Turns the product's wide path texts into native ones and finds where the host executable lives.
// The host path comes from the test override when one is set, otherwise from a single read of the
// process image link that is then kept. The mutex guards both texts and the flag, and callers get
// copies made under it.
struct HostPathState {
  std::mutex mutex;
  std::wstring overridePath;
  std::wstring realPath;
  bool realPathRead = false;
};

HostPathState& HostState() { return detail::Immortal<HostPathState>(); }

std::wstring ReadProcessImagePath() {
  std::string buffer(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink adds no terminating null and cuts a long path silently, so a result that fills the
  // buffer may be incomplete and counts as a failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
  buffer.resize(static_cast<std::size_t>(length));
  return Utf8ToWide(buffer);
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

}  // namespace

std::string ToNativePath(std::wstring_view path) {
  std::string native = WideToUtf8(path);
  // Replacing after the conversion works bytewise, because every byte of a multi-byte UTF-8
  // character is 0x80 or above and cannot equal a backslash.
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

bool IsAbsolutePathText(std::wstring_view path) {
  return (!path.empty() && IsSeparator(path.front())) || detail::HasDriveLetter(path);
}

std::wstring GetHostExecutableFolder() {
  const std::wstring path = detail::GetHostExecutablePath();
  const std::size_t start = detail::FileNameStart(path);
  // The separator is dropped too: "/opt/app/host" has its name at 9, so the first 8 characters,
  // "/opt/app", are answered.
  return start == 0 ? std::wstring() : path.substr(0, start - 1);
}

namespace test {
void SetHostExecutablePath(std::wstring_view path) {
  HostPathState& state = HostState();
  std::lock_guard lock(state.mutex);
  state.overridePath.assign(path);
}
}  // namespace test

namespace detail {

bool HasDriveLetter(std::wstring_view path) {
  if (path.size() < 2 || path[1] != L':') return false;
  const wchar_t c = path[0];
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::size_t FileNameStart(std::wstring_view path) {
  const std::size_t last = path.find_last_of(L"/\\");
  return last == std::wstring_view::npos ? 0 : last + 1;
}

std::wstring GetHostExecutablePath() {
  HostPathState& state = HostState();
  std::lock_guard lock(state.mutex);
  // Setting an empty override brings the real path back.
  if (!state.overridePath.empty()) return state.overridePath;
  if (!state.realPathRead) {
    state.realPath = ReadProcessImagePath();
    // Set even when the read gave nothing, so a failed read is not tried again.
    state.realPathRead = true;
  }
  return state.realPath;
}

bool NativePathForOpen(std::wstring_view path, std::string& out) {
  if (path.empty() || HasDriveLetter(path)) return FailWith(ERROR_PATH_NOT_FOUND);
  if (path.find(L'\0') != std::wstring_view::npos) return FailWith(ERROR_INVALID_PARAMETER);
  out = ToNativePath(path);
  // PATH_MAX counts the terminating null and the limit is in bytes, so the length is checked after
  // the conversion to UTF-8.
  if (out.size() >= PATH_MAX) return FailWith(ERROR_FILENAME_EXCED_RANGE);
  return true;
}

bool EqualsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    wchar_t x = a[i];
    wchar_t y = b[i];
    if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
    if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y - L'A' + L'a');
    if (x != y) return false;
  }
  return true;
}

DWORD CopyToBuffer(std::wstring_view text, wchar_t* out, DWORD size) {
  if (out == nullptr || size == 0) return 0;
  // size is at least 1 here, so size - 1 cannot wrap. With size 5, "host.exe" is cut to "host" and
  // 4 is answered.
  const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  text.copy(out, count);
  out[count] = L'\0';
  return static_cast<DWORD>(count);
}

}  // namespace detail
}  // namespace plat
