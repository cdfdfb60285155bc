// The system services the product calls: ini files, modules, named objects, files, code
// pages, clock, memory, debug output and locks. Our own small layer with the names and numeric
// values the product expects; it runs on Linux and keeps every process-wide table (named
// objects, clock, debug sink) in one shared library so all modules of the process share it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvic/WinTypes.h"

namespace plat {

// ---------------------------------------------------------------------------------------
// Last error
// ---------------------------------------------------------------------------------------
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

// The calling thread's last error code.
DWORD GetLastError();
void SetLastError(DWORD code);

// ---------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------
// A product path ("\" or "/" separators) as the file system wants it: "/" separators, UTF-8.
std::string ToNativePath(std::wstring_view path);
// A path that starts with "/" (or a drive letter, which then simply fails to open).
bool IsAbsolutePathText(std::wstring_view path);
// The folder of the host process's main executable, without a trailing separator.
std::wstring GetHostExecutableFolder();

// ---------------------------------------------------------------------------------------
// Links
// ---------------------------------------------------------------------------------------
// Opens a link target (a web address or a file path) with the desktop's opener: "xdg-open",
// looked for on PATH, is started directly with the target, unchanged, as its one argument (no
// shell, no command line). Nothing is reported back: an empty target, one holding a null
// character or starting with "-" (the opener would read it as an option), a missing opener
// and a failed start all leave the link unopened. While no display is in use the headless
// backend records the target instead of starting anything (headless::GetOpenedLinks).
void OpenLink(std::wstring_view target);

namespace headless {
// The targets the headless backend recorded, oldest first, since the last reset of the
// window system (ResetWindowSystem) or ClearOpenedLinks.
std::vector<std::wstring> GetOpenedLinks();
void ClearOpenedLinks();
}  // namespace headless

// ---------------------------------------------------------------------------------------
// Ini files. Sections and keys compare case-insensitively; values are trimmed of blanks and
// of one pair of surrounding quotes. A missing file or key gives the default.
// ---------------------------------------------------------------------------------------
// Copies the value (or the default) into out, at most size - 1 characters; answers the
// number of characters copied. A null section lists the section names, a null key the keys
// of the section (each name followed by a null, the list by a second null; a list cut to
// the buffer answers size - 2). Files are UTF-8 (byte-order mark optional), UTF-16LE with
// its mark, or in the legacy code page when the bytes are not UTF-8.
DWORD GetPrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                               wchar_t* out, DWORD size, const wchar_t* fileName);
// The value read as a decimal integer (leading digits after an optional sign), or the
// default when the key is missing or its value does not start with a digit.
UINT GetPrivateProfileIntW(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* fileName);
// Writes (or with a null value deletes) a key; a null key deletes the section. Creates the
// file when needed and keeps its other lines; writes UTF-8 with LF line ends. Refuses (FALSE,
// ERROR_INVALID_PARAMETER) texts with line breaks, a section with "]" and a key with "=" or
// starting with "[" or ";", which would read back as something else. TRUE on success.
BOOL WritePrivateProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                                const wchar_t* fileName);
// Writes size bytes of data as the key's value: two upper-case hexadecimal digits per byte,
// then the byte sum modulo 256 as a checksum in the same form. Null data deletes the key. The
// rules and answers of WritePrivateProfileStringW apply.
BOOL WritePrivateProfileStructW(const wchar_t* section, const wchar_t* key, const void* data, UINT size,
                                const wchar_t* fileName);
// Reads a value written by WritePrivateProfileStructW into out (size bytes). FALSE, with out
// untouched, when the key is missing or its value is not exactly size + 1 bytes of hexadecimal
// digits (either case) whose last byte is the sum of the others modulo 256 (last error
// ERROR_FILE_NOT_FOUND for a missing key, ERROR_INVALID_PARAMETER for a malformed value).
BOOL GetPrivateProfileStructW(const wchar_t* section, const wchar_t* key, void* out, UINT size,
                              const wchar_t* fileName);

// ---------------------------------------------------------------------------------------
// Modules. A module name "X.dll" maps to "libX.so" in the same folder; a name without a
// folder is looked for beside the host executable.
// ---------------------------------------------------------------------------------------
// The file name the loader actually opens for a product module path.
std::string MapModulePath(std::wstring_view path);
// Loads a module; null (with a debug line and last error ERROR_MOD_NOT_FOUND) when it fails.
// The calls below that take a module accept only handles that this layer answered.
HMODULE LoadLibraryW(const wchar_t* path);
// A module the process has already loaded under this file name ("GaxFact.dll" finds
// libGaxFact.so); null name gives the main executable. Never loads anything.
HMODULE GetModuleHandleW(const wchar_t* name);
// The module that contains an address (a function or object of that module), or null.
HMODULE GetModuleHandleFromAddress(const void* address);
// An exported symbol, or null.
void* GetProcAddress(HMODULE module, const char* name);
// Drops one load of a module.
BOOL FreeLibrary(HMODULE module);
// How many loads FreeLibrary has dropped in this process. While it stays the same, a module
// found earlier is still loaded where it was found, so what was looked up in it may be kept.
std::uint64_t ModuleFreeCount();
// The module's full path ("/" separators); null module gives the host executable. Answers
// the characters copied (cut to size - 1), 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, wchar_t* out, DWORD size);

// ---------------------------------------------------------------------------------------
// Named objects: a process-local registry of named pointers (in place of named file
// mappings). Names compare exactly.
// ---------------------------------------------------------------------------------------
// Publishes a pointer under a name; FALSE when the name is taken or empty.
BOOL PublishNamedObject(const wchar_t* name, void* object);
// The pointer published under the name, or null.
void* FindNamedObject(const wchar_t* name);
// Removes a name; FALSE when it was not published.
BOOL RemoveNamedObject(const wchar_t* name);

// ---------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_APPEND_DATA = 0x0004;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// Opens or creates a file; INVALID_HANDLE_VALUE with the last error set when it fails.
HANDLE CreateFileW(const wchar_t* path, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Reads up to count bytes (fewer at the end of the file) and reports them in read; FALSE with
// the last error set for a bad handle, a handle without read access or an overlapped call.
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, void* overlapped);
// Writes count bytes and reports them in written; FALSE with the last error set when it fails.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, void* overlapped);
// 64-bit move of the file pointer; FALSE with the last error set when it fails.
BOOL SetFilePointerEx(HANDLE file, std::int64_t distance, std::int64_t* newPosition, DWORD method);
// The size's low 32 bits (high ones in high); INVALID_FILE_SIZE with the last error set on
// failure (the last error is ERROR_SUCCESS on success).
DWORD GetFileSize(HANDLE file, DWORD* high);
// Closes any handle this layer handed out (files; later kinds register their own closers).
BOOL CloseHandle(HANDLE handle);
// Deletes a file (not a folder); FALSE with the last error set when it fails.
BOOL DeleteFileW(const wchar_t* path);
// FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL; INVALID_FILE_ATTRIBUTES when missing.
DWORD GetFileAttributesW(const wchar_t* path);
// C-library style open of a wide path ("rb", "wb", "ab"...); null when it fails.
std::FILE* wfopen(const wchar_t* path, const wchar_t* mode);

// Whole-file helpers used by hosts and tests.
bool ReadWholeFile(std::wstring_view path, std::vector<std::uint8_t>& out);
bool WriteWholeFile(std::wstring_view path, const void* data, std::size_t size);
bool AppendToFile(std::wstring_view path, const void* data, std::size_t size);
// True for an existing file that is not a folder.
bool FileExists(std::wstring_view path);

// ---------------------------------------------------------------------------------------
// Code pages. CP_ACP (the "ANSI code page") is UTF-8 here; the legacy code page of old XML
// files is a setting (936 by default), converted through iconv.
// ---------------------------------------------------------------------------------------
constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;
constexpr UINT CP_UTF16LE = 1200;
constexpr UINT CP_GBK = 936;

// Windows-style conversions: with an output size of 0 they answer the size needed (in
// characters or bytes, including the terminator when the input length is -1); 0 on failure.
// Flags are ignored: input that is not valid in its code page always fails with
// ERROR_NO_UNICODE_TRANSLATION. Characters a legacy target cannot hold become the default
// character ("?" when none is given) and set usedDefault.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* in, int inLength, wchar_t* out, int outSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* in, int inLength, char* out, int outSize,
                        const char* defaultChar, BOOL* usedDefault);

// UTF-8 to wide text and back; broken sequences and invalid characters become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// UTF-16LE bytes (surrogate pairs joined) to wide text; an odd trailing byte is dropped.
std::wstring Utf16LeToWide(const void* bytes, std::size_t byteCount);
// The same into out, whose memory is reused: readers of many texts keep one buffer.
void Utf16LeToWide(const void* bytes, std::size_t byteCount, std::wstring& out);
// Wide text as UTF-16 units, or as their little-endian bytes; invalid characters become U+FFFD.
std::u16string WideToUtf16(std::wstring_view text);
std::string WideToUtf16LeBytes(std::wstring_view text);
// Text in a code page (iconv names such as 936 -> "GBK") to wide; false when it does not convert.
bool CodePageToWide(UINT codePage, std::string_view text, std::wstring& out);
bool WideToCodePage(UINT codePage, std::wstring_view text, std::string& out);
// True when every byte sequence is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// Whether a byte starts a double-byte character of the ANSI code page. The ANSI code page is
// UTF-8 and typed characters arrive whole, so no byte is ever held for a partner: FALSE.
BOOL IsDBCSLeadByte(BYTE testChar);
// The code page of old 8-bit files that are not UTF-8 (936 until set).
UINT GetLegacyCodePage();
void SetLegacyCodePage(UINT codePage);

// ---------------------------------------------------------------------------------------
// Clock: milliseconds, unsigned 32-bit, wrapping. Real by default; tests switch it to a
// virtual clock that only moves when told.
// ---------------------------------------------------------------------------------------
// Milliseconds of the real (monotonic) or the virtual clock.
DWORD GetTickCount();
// The local time, or the fixed one a test set; a null pointer is ignored.
void GetLocalTime(SYSTEMTIME* time);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
// Waits ms milliseconds; on the virtual clock it advances the clock instead of waiting.
void Sleep(DWORD ms);

// Switches between the real clock and a virtual one starting at `start`.
void SetVirtualClock(bool enabled, DWORD start = 0);
bool IsVirtualClock();
// Moves the virtual clock forward (wrapping at 2^32); ignored on the real clock.
void AdvanceVirtualClock(DWORD ms);
// A local time that GetLocalTime answers instead of the system's (null restores it).
void SetFixedLocalTime(const SYSTEMTIME* time);

// ---------------------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------------------
// The bytes the system can still give the process without taking memory from others (its
// available memory and free swap), as the platform's memory status reports the commit it still
// allows, and at most what the memory limits of the process's control groups still allow; or
// the figure a test set.
std::uint64_t GetAvailableMemory();
// Where GetAvailableMemory finds the process's control groups: the folder their file systems
// are mounted under (a v2 group's files lie in root + its path, a v1 memory group's in root +
// "/memory" + its path) and the file that names the process's groups, one line
// "id:controllers:path" each. An empty text restores the system's place: "/sys/fs/cgroup" and
// "/proc/self/cgroup".
void SetMemoryCgroupPlaces(std::string root, std::string membershipFile);

// ---------------------------------------------------------------------------------------
// Debug output
// ---------------------------------------------------------------------------------------
constexpr std::size_t kMaxDebugLineChars = 1023;

// Writes a wide line (cut to 1,023 characters) to standard error, or to the installed sink.
void OutputDebugStringW(const wchar_t* text);
using DebugSink = std::function<void(const std::wstring&)>;
// Installs a sink for debug lines (an empty function restores standard error); answers the
// previous sink.
DebugSink SetDebugSink(DebugSink sink);
// Breaks into a debugger. No debugger is assumed: without a handler it writes the debug line
// "DebugBreak\n" and goes on (the process never stops); a test can install a handler that
// counts the traps instead.
void DebugBreak();
using DebugBreakHandler = std::function<void()>;
DebugBreakHandler SetDebugBreakHandler(DebugBreakHandler handler);

// ---------------------------------------------------------------------------------------
// Process-wide memory barrier: when FlushProcessWriteBuffers returns, every running thread of
// the process has passed a full memory barrier. Available only where the kernel offers it;
// IsProcessWriteBufferFlushAvailable tells (and prepares it on first call).
bool IsProcessWriteBufferFlushAvailable();
void FlushProcessWriteBuffers();

// Locks: a critical section is recursive for the thread that holds it. Calls on a section
// that was never initialised (impl null) do nothing and TryEnter answers FALSE; a Leave by a
// thread that does not hold the section is refused with a debug line.
// ---------------------------------------------------------------------------------------
struct CRITICAL_SECTION {
  std::recursive_mutex* impl = nullptr;
};
// Creates the lock (a section already initialised keeps its lock); Delete frees it.
void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);

// ---------------------------------------------------------------------------------------
// Test hooks
// ---------------------------------------------------------------------------------------
namespace test {
// Pretends the host executable lives at this full path (empty restores the real one).
void SetHostExecutablePath(std::wstring_view path);
// Starts this program (a path, or a name looked for on PATH) for every link instead of the
// desktop's opener, also while headless; empty restores the desktop's opener.
void SetLinkOpenerProgram(std::wstring_view program);
// Waits until every link opener started so far has ended.
void WaitForLinkOpeners();
// Makes the next SetFilePointerEx on any file fail with this last-error code (0 makes it
// fail with code 0).
void FailNextSeek(DWORD errorCode);
// A figure GetAvailableMemory answers instead of the system's (none restores the system's).
void SetAvailableMemory(std::optional<std::uint64_t> bytes);
}  // namespace test

}  // namespace plat

// The layer's version, exported under this plain name so that a loader can tell the module
// that holds this layer (GetProcAddress(module, "PlatformLayerVersion")).
extern "C" DWORD PlatformLayerVersion();
