// Files: a table of open descriptors behind Windows-style handles, and the whole-file
// helpers. Share modes, flags and templates have no meaning here and are ignored.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>

#include "platform/kernel/HandleTable.h"
#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace {

// Maps Windows-style file calls onto POSIX descriptors and sets a Windows error code for failures.
// CreateFileW opens a path through OpenPath and puts the resulting OpenFile in the shared table;
// the read, write, seek and size calls look it up by handle and hold a reference while they work.
// Closing a handle drops the table's reference, and the descriptor itself closes with the last
// one. The whole-file helpers also go through OpenPath but keep their descriptor local, so they
// need no handle.
constexpr mode_t kNewFileMode = 0666;  // narrowed by the process umask
constexpr std::size_t kReadChunk = 64 * 1024;

// Owns the descriptor, so a handle closed during another thread's read does not free the
// descriptor number until that read returns. The two flags hold the rights the caller asked for,
// which can be narrower than the descriptor's own mode.
struct OpenFile {
  int fd = -1;
  bool canRead = false;
  bool canWrite = false;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

detail::HandleTable<OpenFile>& Files() { return detail::Immortal<detail::HandleTable<OpenFile>>(); }

bool CloseFileHandle(HANDLE handle) { return Files().Remove(handle) != nullptr; }

// The comma expression turns the registration into an initializer, so it runs during static
// initialization, and CloseHandle can then reach this table.
const bool g_fileCloserRegistered = (detail::RegisterHandleCloser(&CloseFileHandle), true);

// A one-shot, process-wide failure: test::FailNextSeek arms it and the next SetFilePointerEx on a
// known handle uses it up, whichever file that is.
struct SeekFailure {
  std::atomic<bool> armed{false};
  std::atomic<DWORD> code{0};
};

SeekFailure& NextSeekFailure() {
  static SeekFailure failure;
  return failure;
}

bool IsFolder(const std::string& native) {
  struct stat info {};
  return ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Windows tells a missing file from a missing folder on the way to it.
DWORD ErrorForMissing(const std::string& native) {
  const std::size_t slash = native.find_last_of('/');
  // The parent of "a/b.txt" is "a", of "/b.txt" it is "/", and a bare "b.txt" lies in the current
  // folder.
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
  return IsFolder(folder) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// ENOENT alone cannot say which part of the path is missing, so it costs a second look at the
// parent. The error comes in as a value because that look may change errno.
BOOL FailForPath(int err, const std::string& native) {
  return detail::FailWith(err == ENOENT ? ErrorForMissing(native) : detail::ErrorFromErrno(err));
}

// Reads until count bytes or the end of the file; false on an error (done holds what came).
bool ReadAll(int fd, void* buffer, std::size_t count, std::size_t& done) {
  done = 0;
  while (done < count) {
    // A read may return less than asked before the end of the file, so the loop resumes at done;
    // zero bytes is what marks the end.
    const ssize_t got = ::read(fd, static_cast<char*>(buffer) + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const void* buffer, std::size_t count, std::size_t& done) {
  done = 0;
  while (done < count) {
    const ssize_t put = ::write(fd, static_cast<const char*>(buffer) + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    // A write that accepts nothing counts as a failure, because retrying it could loop forever. As
    // in ReadAll, done still tells how much went through.
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Opens a path as the file system wants it; -1 with the last error set when it fails.
// Folders are refused: every caller here wants a file's bytes.
int OpenPath(std::wstring_view path, int flags) {
  std::string native;
  if (!detail::NativePathForOpen(path, native)) return -1;
  const int fd = ::open(native.c_str(), flags | O_CLOEXEC, kNewFileMode);
  if (fd < 0) {
    FailForPath(errno, native);
    return -1;
  }
  struct stat info {};
  // A folder can be opened for reading on POSIX, so the check comes after the open. Asking the
  // descriptor instead of the path means the answer is about the very object that was opened.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    detail::FailWith(ERROR_ACCESS_DENIED);
    return -1;
  }
  return fd;
}

bool WriteToPath(std::wstring_view path, const void* data, std::size_t size, int flags) {
  // Null data with size zero is accepted: it still creates the file, or empties it when flags hold
  // O_TRUNC.
  if (data == nullptr && size > 0) return detail::FailWith(ERROR_INVALID_PARAMETER);
  const int fd = OpenPath(path, flags);
  if (fd < 0) return false;
  std::size_t done = 0;
  const bool ok = WriteAll(fd, data, size, done);
  // Saved before close, which may overwrite errno.
  const int writeError = errno;
  // Some file systems report a delayed write error at close, so a failed close fails the whole
  // call even when every byte was accepted.
  const bool closed = ::close(fd) == 0;
  if (!ok) return detail::FailWithErrno(writeError);
  return closed || detail::FailWithErrno(errno);
}

// Validity has its own output because 0 is a proper result: OPEN_EXISTING adds no flags.
int OpenFlagsFor(DWORD disposition, bool writes, bool& valid) {
  valid = true;
  switch (disposition) {
    case CREATE_NEW:
      return O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
      return O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
      return 0;
    case OPEN_ALWAYS:
      return O_CREAT;
    case TRUNCATE_EXISTING:
      valid = writes;  // truncation needs write access, as on Windows
      return O_TRUNC;
    default:
      valid = false;
      return 0;
  }
}

}  // namespace

HANDLE CreateFileW(const wchar_t* path, DWORD access, DWORD /*share*/, void* /*security*/, DWORD disposition,
                   DWORD /*flags*/, HANDLE /*templateFile*/) {
  if (path == nullptr) {
    detail::FailWith(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const bool wantsRead = (access & GENERIC_READ) != 0;
  const bool wantsWrite = (access & GENERIC_WRITE) != 0;
  // Append mode applies when general write access was not asked for; with GENERIC_WRITE the file
  // position decides where data goes.
  const bool appends = !wantsWrite && (access & FILE_APPEND_DATA) != 0;
  const bool writes = wantsWrite || appends;
  bool valid = false;
  int flags = OpenFlagsFor(disposition, writes, valid);
  if (!valid) {
    detail::FailWith(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  int mode = writes ? (wantsRead ? O_RDWR : O_WRONLY) : O_RDONLY;
  // For example, CREATE_ALWAYS with GENERIC_READ alone opens O_RDWR, while canWrite stays false
  // and WriteFile on that handle is still refused.
  if ((flags & O_TRUNC) != 0 && mode == O_RDONLY) mode = O_RDWR;  // truncating needs a writable descriptor
  if (appends) flags |= O_APPEND;

  // Try an exclusive create first so that "it was already there" is known without a race.
  bool existed = false;
  int fd = -1;
  if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) {
    fd = OpenPath(path, mode | flags | O_EXCL);
    // This relies on OpenPath's error mapping turning EEXIST into ERROR_FILE_EXISTS. Any other
    // failure is final, so its error code is left for the caller.
    existed = fd < 0 && GetLastError() == ERROR_FILE_EXISTS;
    if (!existed && fd < 0) return INVALID_HANDLE_VALUE;
  }
  // Reached by the other dispositions and by a file that already existed. Without O_EXCL the
  // existing file opens, and CREATE_ALWAYS now truncates it.
  if (fd < 0) fd = OpenPath(path, mode | flags);
  if (fd < 0) return INVALID_HANDLE_VALUE;

  auto file = std::make_shared<OpenFile>();
  file->fd = fd;
  file->canRead = wantsRead;
  file->canWrite = writes;
  const HANDLE handle = Files().Add(std::move(file));
  // Success sets the last error too: after CREATE_ALWAYS or OPEN_ALWAYS it is how a caller learns
  // that the file was already there. It comes last so that no earlier step can replace it.
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, void* overlapped) {
  if (read != nullptr) *read = 0;
  if (overlapped != nullptr || (buffer == nullptr && count > 0)) return detail::FailWith(ERROR_INVALID_PARAMETER);
  const auto open = Files().Find(file);
  if (!open) return detail::FailWith(ERROR_INVALID_HANDLE);
  if (!open->canRead) return detail::FailWith(ERROR_ACCESS_DENIED);
  std::size_t done = 0;
  const bool ok = ReadAll(open->fd, buffer, count, done);
  // The count is stored before the result is judged, so a read that fails midway still reports the
  // bytes already in the buffer. It fits a DWORD because done never exceeds count.
  if (read != nullptr) *read = static_cast<DWORD>(done);
  return ok ? TRUE : detail::FailWithErrno(errno);
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, void* overlapped) {
  if (written != nullptr) *written = 0;
  if (overlapped != nullptr || (buffer == nullptr && count > 0)) return detail::FailWith(ERROR_INVALID_PARAMETER);
  const auto open = Files().Find(file);
  if (!open) return detail::FailWith(ERROR_INVALID_HANDLE);
  if (!open->canWrite) return detail::FailWith(ERROR_ACCESS_DENIED);
  std::size_t done = 0;
  const bool ok = WriteAll(open->fd, buffer, count, done);
  if (written != nullptr) *written = static_cast<DWORD>(done);
  return ok ? TRUE : detail::FailWithErrno(errno);
}

BOOL SetFilePointerEx(HANDLE file, std::int64_t distance, std::int64_t* newPosition, DWORD method) {
  const auto open = Files().Find(file);
  if (!open) return detail::FailWith(ERROR_INVALID_HANDLE);
  SeekFailure& failure = NextSeekFailure();
  // The exchange disarms and tests in one step, so two threads cannot both take the same failure.
  // It precedes the method check, so a call with a bad method uses it up as well.
  if (failure.armed.exchange(false)) return detail::FailWith(failure.code.load());
  int whence = SEEK_SET;
  switch (method) {
    case FILE_BEGIN:
      whence = SEEK_SET;
      break;
    case FILE_CURRENT:
      whence = SEEK_CUR;
      break;
    case FILE_END:
      whence = SEEK_END;
      break;
    default:
      return detail::FailWith(ERROR_INVALID_PARAMETER);
  }
  const off_t position = ::lseek(open->fd, static_cast<off_t>(distance), whence);
  // The switch has already settled whence, so EINVAL is taken to mean a target before the start,
  // such as -10 from position 4. Seeking past the end is allowed.
  if (position < 0) return detail::FailWith(errno == EINVAL ? ERROR_NEGATIVE_SEEK : detail::ErrorFromErrno(errno));
  if (newPosition != nullptr) *newPosition = static_cast<std::int64_t>(position);
  return TRUE;
}

DWORD GetFileSize(HANDLE file, DWORD* high) {
  const auto open = Files().Find(file);
  struct stat info {};
  if (!open) {
    detail::FailWith(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  if (::fstat(open->fd, &info) != 0) {
    detail::FailWithErrno(errno);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // A size of 0x100000005 gives high 1 and a returned low part of 5. Without a high pointer, the
  // upper half is lost.
  if (high != nullptr) *high = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);  // lets a caller tell a real 0xFFFFFFFF low part from a failure
  return static_cast<DWORD>(size);
}

BOOL DeleteFileW(const wchar_t* path) {
  if (path == nullptr) return detail::FailWith(ERROR_INVALID_PARAMETER);
  std::string native;
  if (!detail::NativePathForOpen(path, native)) return FALSE;
  if (::unlink(native.c_str()) != 0) return FailForPath(errno, native);
  return TRUE;
}

DWORD GetFileAttributesW(const wchar_t* path) {
  std::string native;
  struct stat info {};
  if (path == nullptr) {
    detail::FailWith(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  if (!detail::NativePathForOpen(path, native)) return INVALID_FILE_ATTRIBUTES;
  if (::stat(native.c_str(), &info) != 0) {
    FailForPath(errno, native);
    return INVALID_FILE_ATTRIBUTES;
  }
  // Only these two values are reported; permissions and hidden names do not show.
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

std::FILE* wfopen(const wchar_t* path, const wchar_t* mode) {
  if (path == nullptr || mode == nullptr) {
    detail::FailWith(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The C library's mode letters; "t" (text mode) means nothing here and "ccs=" encodings
  // are not offered.
  std::string narrow;
  for (const wchar_t* c = mode; *c != L'\0'; ++c) {
    if (*c == L't') continue;
    if (*c != L'r' && *c != L'w' && *c != L'a' && *c != L'b' && *c != L'+' && *c != L'x') {
      detail::FailWith(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    narrow.push_back(static_cast<char>(*c));
  }
  // Checked after "t" is dropped, so a mode of "t" alone fails here as empty. "rt" passes as "r"
  // and reaches fopen as "re".
  if (narrow.empty() || (narrow[0] != 'r' && narrow[0] != 'w' && narrow[0] != 'a')) {
    detail::FailWith(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  narrow.push_back('e');  // close on exec
  std::string native;
  if (!detail::NativePathForOpen(path, native)) return nullptr;
  std::FILE* file = std::fopen(native.c_str(), narrow.c_str());
  if (file == nullptr) {
    FailForPath(errno, native);
    return nullptr;
  }
  struct stat info {};
  // This open bypasses OpenPath, so it repeats the folder check.
  if (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    detail::FailWith(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return file;
}

bool ReadWholeFile(std::wstring_view path, std::vector<std::uint8_t>& out) {
  const int fd = OpenPath(path, O_RDONLY);
  if (fd < 0) return false;
  std::vector<std::uint8_t> bytes;
  bool ok = true;
  try {
    for (;;) {
      const std::size_t used = bytes.size();
      // Grows by a full chunk, then trims to what arrived. A file of 100,000 bytes takes rounds of
      // 65,536 and 34,464; one of exactly 65,536 needs a second, empty round to find its end.
      bytes.resize(used + kReadChunk);
      std::size_t done = 0;
      ok = ReadAll(fd, bytes.data() + used, kReadChunk, done);
      // Recorded at once, before the close below can change errno.
      if (!ok) detail::FailWithErrno(errno);
      bytes.resize(used + done);
      if (!ok || done < kReadChunk) break;
    }
  } catch (const std::bad_alloc&) {
    // Catching here lets the descriptor be closed when the buffer cannot grow.
    ok = detail::FailWith(ERROR_NOT_ENOUGH_MEMORY);
  }
  ::close(fd);
  // The caller's vector changes only on success; after a failure it keeps its former contents.
  if (ok) out.swap(bytes);
  return ok;
}

bool WriteWholeFile(std::wstring_view path, const void* data, std::size_t size) {
  return WriteToPath(path, data, size, O_WRONLY | O_CREAT | O_TRUNC);
}

bool AppendToFile(std::wstring_view path, const void* data, std::size_t size) {
  return WriteToPath(path, data, size, O_WRONLY | O_CREAT | O_APPEND);
}

bool FileExists(std::wstring_view path) {
  std::string native;
  struct stat info {};
  // False also covers a path that cannot be converted or examined, so it does not prove that the
  // file is absent.
  return detail::NativePathForOpen(path, native) && ::stat(native.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

namespace test {
void FailNextSeek(DWORD errorCode) {
  SeekFailure& failure = NextSeekFailure();
  // The code is stored before the flag, so a seek that sees the flag armed also sees this code.
  failure.code.store(errorCode);
  failure.armed.store(true);
}
}  // namespace test

}  // namespace plat
