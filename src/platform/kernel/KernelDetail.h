// Helpers shared by the files of the system-services layer; not part of its interface.
#pragma once

#include <string>
#include <string_view>

#include "platform/Kernel.h"

namespace plat::detail {

// The process's one object of type T, never destroyed: modules call this layer from their
// static terminators, after ordinary statics may be gone. T must be a type of the caller's
// own, so that two tables never share one object.
template <class T>
T& Immortal() {
  static T* const object = new T;
  return *object;
}

// The last-error code that matches a C library errno value (ERROR_GEN_FAILURE for the rest).
DWORD ErrorFromErrno(int err);
// Sets the last error from errno and answers FALSE, the usual tail of a failed call.
BOOL FailWithErrno(int err);
// Sets the last error and answers FALSE.
BOOL FailWith(DWORD code);

// A product path as the file system opens it. Refuses (false, last error set) an empty path,
// an embedded null, a drive-letter path (nothing on this system lives under "C:") and a
// path longer than the file system takes.
bool NativePathForOpen(std::wstring_view path, std::string& out);
// True for "X:" at the start of a path text.
bool HasDriveLetter(std::wstring_view path);
// The position after the last "/" or "\" of a path text (0 when there is none).
std::size_t FileNameStart(std::wstring_view path);
// The host executable's full path ("/" separators), or the test override.
std::wstring GetHostExecutablePath();

// Compares two texts ignoring the case of ASCII letters (the only letters the product's
// ini keys and module names use).
bool EqualsIgnoreAsciiCase(std::wstring_view a, std::wstring_view b);
// Copies text into a caller buffer of size characters: at most size - 1 characters and a
// terminating null. Answers the characters copied; nothing is written when out is null or
// size is 0.
DWORD CopyToBuffer(std::wstring_view text, wchar_t* out, DWORD size);

// A module the system itself provides ("USER32.dll"): LoadLibraryW and GetModuleHandleW
// answer a handle for its name (with or without ".dll", any letter case, any folder) without
// opening a file, and GetProcAddress asks the resolver, which answers null for a name it
// does not offer. Registering a name again replaces its resolver.
using SystemSymbolResolver = void* (*)(const char* symbol);
void RegisterSystemModule(std::wstring_view name, SystemSymbolResolver resolver);

}  // namespace plat::detail
