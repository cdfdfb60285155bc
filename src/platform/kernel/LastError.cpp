// The thread's last-error word and the mapping of C library failures onto it.
#include <cerrno>

#include "platform/kernel/KernelDetail.h"

namespace plat {
namespace {
// Each thread keeps its own error word, so a failure on one thread never overwrites the code
// another is about to read; the errno helpers translate first and then store through SetLastError.
thread_local DWORD t_lastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD code) { t_lastError = code; }

namespace detail {

DWORD ErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    // Five refusals share one code, so a caller cannot tell a read-only file system (EROFS) from a
    // missing permission (EACCES).
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EILSEQ:
      return ERROR_NO_UNICODE_TRANSLATION;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// An err of 0 still answers FALSE, with ERROR_SUCCESS stored.
BOOL FailWithErrno(int err) { return FailWith(ErrorFromErrno(err)); }

BOOL FailWith(DWORD code) {
  SetLastError(code);
  return FALSE;
}

}  // namespace detail
}  // namespace plat
