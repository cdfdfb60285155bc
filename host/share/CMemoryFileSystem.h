// The host's virtual file system: files the host adds as bytes under a path; nothing else.
// Paths compare with "\" and "/" treated alike, otherwise exactly.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "orvic/SharedServices.h"

namespace Orvic::Host {

class CMemoryFileSystem final : public IVirtualFileSystem {
 public:
  // The answer of Open for a file that is not there.
  static constexpr std::intptr_t kInvalidHandle = -1;

  // Adds or replaces a file. Handles already open keep reading the bytes they opened.
  void AddFile(std::wstring_view path, std::vector<std::uint8_t> bytes);
  void AddFile(std::wstring_view path, std::string_view bytes);
  // Removes a file; false when it was not there.
  bool RemoveFile(std::wstring_view path);
  void Clear();
  std::size_t GetFileCount() const;
  // Handles opened and not yet closed.
  std::size_t GetOpenCount() const;

  // A handle positioned at the start of the file, or -1 when the path is null or not added.
  std::intptr_t Open(const wchar_t* path) override;
  // Copies up to count bytes from the handle's position and advances it; 0 at the end, for an
  // unknown handle or a null buffer.
  std::uint32_t Read(std::intptr_t handle, void* buffer, std::uint32_t count) override;
  // The open file's size in bytes; 0 for an unknown handle.
  std::uint32_t GetSize(std::intptr_t handle) override;
  // Closes the handle; an unknown handle is ignored.
  void Close(std::intptr_t handle) override;

 private:
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  struct OpenFile {
    Bytes bytes;
    std::size_t position = 0;
  };
  static std::wstring NormalisePath(std::wstring_view path);

  mutable std::mutex m_mutex;
  std::map<std::wstring, Bytes> m_files;
  std::map<std::intptr_t, OpenFile> m_open;
  std::intptr_t m_nextHandle = 1;
};

}  // namespace Orvic::Host
