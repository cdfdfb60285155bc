/*
 * Brings one whole file into a single module block that ends in two zero bytes. The constructor
 * runs the load: the full path is built, the host's virtual file system is tried, then the disk,
 * and a second disk read as a whole stands behind the first. Each way gets its block from
 * Allocate, which drops the block before it, and sets the size only when all bytes have arrived,
 * so a failed load leaves size 0 and no data. The block belongs to the object until it is freed or
 * handed over.
 */
#include "runtime/io/ZUBFile.h"

#include <cstring>
#include <vector>

#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/PathRules.h"
#include "runtime/services/SharedServiceLookup.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

constexpr int kFailureLevel = 0;
constexpr int kEmptyFileLevel = 1;
constexpr const wchar_t* kEmptyFilePrefix = L"ZUBFile load file ";
constexpr const wchar_t* kEmptyFileSuffix = L" success, but file size = 0!";
constexpr const wchar_t* kFailurePrefix = L"ZUBFile Load file ";
constexpr const wchar_t* kFailureSuffix = L" failed!";
// The virtual file system's answer for a file it does not have.
constexpr std::intptr_t kVfsNoFile = -1;

// The full path of a reader's file; the configuration is only asked for relative paths.
bool BuildFullPath(const wchar_t* path, int pathId, std::wstring& out) {
  // No configuration is needed here, since BuildReaderPath asks it only for relative names.
  if (Orvic::IsAbsolutePath(path)) return Orvic::BuildReaderPath(nullptr, pathId, path, out);
  TOrvicPtr<IUIConfig> config;
  return Orvic::BuildReaderPath(config.Get(), pathId, path, out);
}

}  // namespace

ZUBFile::ZUBFile(const wchar_t* path, int pathId) { Load(path, pathId); }

ZUBFile::~ZUBFile() { Free(); }

void ZUBFile::Free() {
  Orvic::ModuleDelete(m_pData);
  m_pData = nullptr;
}

ZUBFileBytes ZUBFile::TakeData() {
  ZUBFileBytes bytes(m_pData);
  // Cleared because the returned pointer now owns the block; the destructor would otherwise delete
  // it a second time.
  m_pData = nullptr;
  return bytes;
}

void ZUBFile::Load(const wchar_t* path, int pathId) {
  m_nSize = 0;
  // Nothing is freed first: the constructor is the one caller, so no block exists yet.
  m_pData = nullptr;
  if (path == nullptr) return;

  std::wstring fullPath;
  bool loaded = false;
  if (BuildFullPath(path, pathId, fullPath)) {
    // The disk is also tried when the virtual file system has the file but reads it short.
    loaded = LoadFromVfs(fullPath) || LoadFromDisk(fullPath);
  } else {
    // fullPath holds the joined text even when it is too long, so the failure line below can name
    // it.
    plat::SetLastError(plat::ERROR_FILENAME_EXCED_RANGE);
  }
  if (!loaded) {
    Orvic::LogToSharedLogger(kFailurePrefix + fullPath + kFailureSuffix, kFailureLevel);
  } else if (m_nSize == 0) {
    Orvic::LogToSharedLogger(kEmptyFilePrefix + fullPath + kEmptyFileSuffix, kEmptyFileLevel);
  }
}

BOOL ZUBFile::Allocate(std::uint32_t size) {
  Free();
  // Keeps size plus terminator inside 32 bits: 4294967293 is the largest size accepted.
  if (size > UINT32_MAX - Orvic::kZUBFileTerminatorBytes) return FALSE;
  const std::size_t bytes = static_cast<std::size_t>(size) + Orvic::kZUBFileTerminatorBytes;
  auto* block = static_cast<std::uint8_t*>(Orvic::ModuleNew(bytes));
  if (block == nullptr) return FALSE;
  // Only the terminator is cleared; the caller fills the first size bytes.
  std::memset(block + size, 0, Orvic::kZUBFileTerminatorBytes);
  m_pData = block;
  return TRUE;
}

BOOL ZUBFile::LoadFromVfs(const std::wstring& fullPath) {
  ISharedServiceHost* host = GetSharedServiceHost();
  IVirtualFileSystem* fileSystem = host != nullptr ? host->GetFileSystem() : nullptr;
  if (fileSystem == nullptr) return FALSE;
  const std::intptr_t handle = fileSystem->Open(fullPath.c_str());
  if (handle == kVfsNoFile) return FALSE;
  const std::uint32_t size = fileSystem->GetSize(handle);
  BOOL loaded = Allocate(size);
  // An empty file skips the read and still counts as loaded, with a block of just the two zero
  // bytes.
  if (loaded && size > 0 && fileSystem->Read(handle, m_pData, size) != size) {
    Free();
    loaded = FALSE;
  }
  if (loaded) m_nSize = size;
  fileSystem->Close(handle);
  return loaded;
}

BOOL ZUBFile::LoadFromDisk(const std::wstring& fullPath) {
  // The bytes go straight into the block the reader takes. Anything short of a plain read of
  // the length the size told (a failed read, a file that grew or shrank meanwhile) is read
  // again as a whole, so such a load answers as a whole read does.
  const DWORD lastError = plat::GetLastError();
  const HANDLE handle = plat::CreateFileW(fullPath.c_str(), plat::GENERIC_READ, plat::FILE_SHARE_READ, nullptr,
                                          plat::OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FALSE;
  DWORD high = 0;
  const DWORD size = plat::GetFileSize(handle, &high);
  DWORD got = 0;
  std::uint8_t probe = 0;
  DWORD more = 0;
  // The order matters: files of 4 GB or more stop at high, and the 0xFFFFFFFF of a failed
  // GetFileSize is refused by Allocate. The one-byte read at the end must find nothing, which
  // shows that the file did not grow.
  const bool read = high == 0 && Allocate(size) &&
                    plat::ReadFile(handle, m_pData, size, &got, nullptr) != 0 && got == size &&
                    plat::ReadFile(handle, &probe, 1, &more, nullptr) != 0 && more == 0;
  plat::CloseHandle(handle);
  if (!read) {
    // Needed for the case where LoadWhole fails before its own Allocate: GetData must then answer
    // null.
    Free();
    return LoadWhole(fullPath);
  }
  m_nSize = size;
  // A successful load leaves the thread's last error as it was before the open.
  plat::SetLastError(lastError);
  return TRUE;
}

BOOL ZUBFile::LoadWhole(const std::wstring& fullPath) {
  std::vector<std::uint8_t> bytes;
  if (!plat::ReadWholeFile(fullPath, bytes)) return FALSE;
  // Tested before the cast, which would cut a larger length down to 32 bits.
  if (bytes.size() > UINT32_MAX - Orvic::kZUBFileTerminatorBytes) return FALSE;
  const auto size = static_cast<std::uint32_t>(bytes.size());
  if (!Allocate(size)) return FALSE;
  if (size > 0) std::memcpy(m_pData, bytes.data(), size);
  m_nSize = size;
  return TRUE;
}

}  // namespace Orvic
