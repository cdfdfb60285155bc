/*
 * Serves files from memory through numbered handles. AddFile stores the bytes behind a shared
 * pointer, Open gives the handle its own reference and position, and Read copies from there.
 * Replacing, removing or clearing files therefore leaves open handles on the bytes they opened,
 * until Close drops the reference. One mutex guards both maps and the handle counter.
 */
#include "share/CMemoryFileSystem.h"

#include <algorithm>
#include <cstring>

namespace Orvic::Host {

// Only separators change, so letter case and doubled separators still tell paths apart.
std::wstring CMemoryFileSystem::NormalisePath(std::wstring_view path) {
  std::wstring key(path);
  std::replace(key.begin(), key.end(), L'\\', L'/');
  return key;
}

void CMemoryFileSystem::AddFile(std::wstring_view path, std::vector<std::uint8_t> bytes) {
  auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  std::lock_guard lock(m_mutex);
  m_files[NormalisePath(path)] = std::move(shared);
}

void CMemoryFileSystem::AddFile(std::wstring_view path, std::string_view bytes) {
  AddFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

bool CMemoryFileSystem::RemoveFile(std::wstring_view path) {
  std::lock_guard lock(m_mutex);
  return m_files.erase(NormalisePath(path)) > 0;
}

void CMemoryFileSystem::Clear() {
  std::lock_guard lock(m_mutex);
  m_files.clear();
}

std::size_t CMemoryFileSystem::GetFileCount() const {
  std::lock_guard lock(m_mutex);
  return m_files.size();
}

std::size_t CMemoryFileSystem::GetOpenCount() const {
  std::lock_guard lock(m_mutex);
  return m_open.size();
}

std::intptr_t CMemoryFileSystem::Open(const wchar_t* path) {
  if (!path) return kInvalidHandle;
  std::lock_guard lock(m_mutex);
  auto it = m_files.find(NormalisePath(path));
  if (it == m_files.end()) return kInvalidHandle;
  // Numbers count up and are not reused, so a closed handle finds nothing instead of another file.
  std::intptr_t handle = m_nextHandle++;
  m_open[handle] = OpenFile{it->second, 0};
  return handle;
}

std::uint32_t CMemoryFileSystem::Read(std::intptr_t handle, void* buffer, std::uint32_t count) {
  if (!buffer) return 0;
  std::lock_guard lock(m_mutex);
  auto it = m_open.find(handle);
  if (it == m_open.end()) return 0;
  OpenFile& file = it->second;
  // The position never passes the end, so this cannot wrap: with 10 bytes and position 8, a
  // request for 4 copies 2 and the next copies 0.
  std::size_t available = file.bytes->size() - file.position;
  std::size_t n = std::min<std::size_t>(count, available);
  if (n > 0) std::memcpy(buffer, file.bytes->data() + file.position, n);
  file.position += n;
  return static_cast<std::uint32_t>(n);
}

std::uint32_t CMemoryFileSystem::GetSize(std::intptr_t handle) {
  std::lock_guard lock(m_mutex);
  auto it = m_open.find(handle);
  if (it == m_open.end()) return 0;
  // A size beyond 32 bits is reported as UINT32_MAX rather than cut to its low bits.
  return static_cast<std::uint32_t>(std::min<std::size_t>(it->second.bytes->size(), UINT32_MAX));
}

void CMemoryFileSystem::Close(std::intptr_t handle) {
  std::lock_guard lock(m_mutex);
  m_open.erase(handle);
}

}  // namespace Orvic::Host
