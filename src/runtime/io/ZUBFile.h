// The file loader of the module's readers: one whole file in memory, looked for in the host's
// virtual file system first and on disk second. A reader makes one on the stack, takes the
// bytes and frees them; the object owns nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// The id the loader's log channel registers under.
constexpr std::uint32_t kZUBFileTraceId = 260;
// Zero bytes after the data, so that it reads as an 8-bit or a 16-bit terminated string.
constexpr std::uint32_t kZUBFileTerminatorBytes = 2;

// Frees bytes a loader handed over.
struct ZUBFileBytesDeleter {
  void operator()(std::uint8_t* bytes) const noexcept { Orvic::ModuleDelete(bytes); }
};
using ZUBFileBytes = std::unique_ptr<std::uint8_t[], ZUBFileBytesDeleter>;

class ZUBFile : public Orvic::ModuleAllocated {
 public:
  // Loads at once (null path: nothing). A relative path lies below the configured folder or
  // file of pathId (UIConfigPathId; an unknown id puts nothing in front); an absolute one is
  // used unchanged. Failures and empty files are logged to the shared logger.
  ZUBFile(const wchar_t* path, int pathId);
  // Frees the bytes a reader did not free.
  ~ZUBFile();
  ZUBFile(const ZUBFile&) = delete;
  ZUBFile& operator=(const ZUBFile&) = delete;

  // The file's bytes followed by two zero bytes; null when nothing loaded or after Free. The
  // object owns them.
  std::uint8_t* GetData() const { return m_pData; }
  // The number of file bytes loaded (0 for an empty or missing file); Free keeps it.
  std::uint32_t GetSize() const { return m_nSize; }
  // Deletes the bytes; GetData answers null afterwards.
  void Free();
  // Hands the bytes (and their terminator) to the caller, which may keep them past this
  // object, instead of copying them; GetData answers null afterwards, GetSize is kept.
  ZUBFileBytes TakeData();

 private:
  void Load(const wchar_t* path, int pathId);
  // Reads the whole file through the host's virtual file system; FALSE without one or when
  // the file is not there or reads short.
  BOOL LoadFromVfs(const std::wstring& fullPath);
  // Reads the whole file from disk; FALSE when it cannot be read.
  BOOL LoadFromDisk(const std::wstring& fullPath);
  // Reads the whole file from disk through a growing copy, however its length changes.
  BOOL LoadWhole(const std::wstring& fullPath);
  // Allocates size bytes and the terminator bytes (all zero); FALSE when the size is too
  // large or memory runs out.
  BOOL Allocate(std::uint32_t size);

  TraceContext m_trace{Orvic::kZUBFileTraceId};
  std::uint32_t m_nSize = 0;
  std::uint8_t* m_pData = nullptr;
};

}  // namespace Orvic
