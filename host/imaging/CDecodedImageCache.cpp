#include "imaging/CDecodedImageCache.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string_view>

#include <sys/stat.h>

#include "orvic/SharedServices.h"
#include "platform/Kernel.h"

namespace Orvic::Host {

namespace {

// A file modified at least this long before it was looked at cannot be written again with the
// same modification time: its stamp alone then proves it unchanged.
constexpr std::chrono::seconds kSettledAge{2};

// The file system of the shared service host published for this process, or null.
IVirtualFileSystem* SharedFileSystem() {
  // "<pid>" + suffix, written into a buffer: every load asks.
  constexpr std::wstring_view suffix(kSharedServiceNameSuffix);
  char digits[24];
  const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), plat::GetCurrentProcessId());
  wchar_t name[std::size(digits) + suffix.size() + 1] = {};
  wchar_t* end = std::copy(digits, written.ptr, name);
  *std::copy(suffix.begin(), suffix.end(), end) = L'\0';
  auto* host = static_cast<ISharedServiceHost*>(plat::FindNamedObject(name));
  return host != nullptr ? host->GetFileSystem() : nullptr;
}

// The file as the host's file system holds it; nothing when it does not, or when it reads
// short.
std::optional<std::vector<std::uint8_t>> ReadFromHost(const wchar_t* path) {
  IVirtualFileSystem* files = SharedFileSystem();
  if (files == nullptr) return std::nullopt;
  const std::intptr_t handle = files->Open(path);
  if (handle == -1) return std::nullopt;
  std::vector<std::uint8_t> bytes(files->GetSize(handle));
  const std::uint32_t read = bytes.empty() ? 0 : files->Read(handle, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  files->Close(handle);
  if (read != bytes.size()) return std::nullopt;
  return bytes;
}

// The disk's form of a path: the disk wants the slash; the host's file system takes both
// separators.
std::string DiskPath(const std::wstring& path) {
  std::string diskPath = plat::WideToUtf8(path);
  for (char& c : diskPath)
    if (c == '\\') c = '/';
  return diskPath;
}

// The whole file; nothing for a missing file, a directory or a read error.
std::optional<std::vector<std::uint8_t>> ReadDiskFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// 64-bit FNV-1a over the bytes.
std::uint64_t HashBytes(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

CDecodedImageCache& CDecodedImageCache::Instance() {
  static CDecodedImageCache cache;
  return cache;
}

std::shared_ptr<const DecodedImage> CDecodedImageCache::Load(const std::wstring& path) {
  if (std::optional<std::vector<std::uint8_t>> hosted = ReadFromHost(path.c_str()))
    return FromBytes(path, *hosted, FileStamp{}, false, std::string());
  Known known = FindKnown(path);
  if (known.diskPath.empty()) known.diskPath = DiskPath(path);
  // One stat answers the kind, the size and the time of the file.
  struct stat status {};
  if (::stat(known.diskPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  const std::int64_t modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  const FileStamp stamp{static_cast<std::uintmax_t>(status.st_size), modified};
  if (known.settled && known.stamp == stamp) {
    if (std::shared_ptr<const DecodedImage> kept = known.pixels.lock()) return kept;
  }
  // The stamp was taken before the read: a write after it changes the stamp the next load sees.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const bool settled = now - modified >= std::chrono::nanoseconds(kSettledAge).count();
  const std::optional<std::vector<std::uint8_t>> bytes = ReadDiskFile(known.diskPath);
  if (!bytes) return nullptr;
  return FromBytes(path, *bytes, stamp, settled, std::move(known.diskPath));
}

CDecodedImageCache::Known CDecodedImageCache::FindKnown(const std::wstring& path) {
  std::lock_guard<std::mutex> guard(m_lock);
  const auto found = m_entries.find(path);
  if (found == m_entries.end()) return Known{};
  const Entry& entry = found->second;
  return Known{entry.diskPath, entry.stamp, entry.settled, entry.pixels};
}

std::shared_ptr<const DecodedImage> CDecodedImageCache::FromBytes(const std::wstring& path,
                                                                  const std::vector<std::uint8_t>& bytes,
                                                                  const FileStamp& stamp, bool settled,
                                                                  std::string diskPath) {
  const std::uint64_t hash = HashBytes(bytes);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_entries.find(path);
    if (found != m_entries.end() && found->second.contentSize == bytes.size() && found->second.contentHash == hash) {
      if (std::shared_ptr<const DecodedImage> kept = found->second.pixels.lock()) {
        found->second.stamp = stamp;
        found->second.settled = settled;
        if (!diskPath.empty()) found->second.diskPath = std::move(diskPath);
        return kept;
      }
    }
  }
  std::optional<DecodedImage> decoded = DecodeImage(bytes.data(), bytes.size());
  if (!decoded) return nullptr;
  auto pixels = std::make_shared<const DecodedImage>(std::move(*decoded));
  std::lock_guard<std::mutex> guard(m_lock);
  // Images made from an earlier version keep their pixels; later loads get these.
  m_entries[path] = Entry{stamp, settled, bytes.size(), hash, pixels, std::move(diskPath)};
  PruneLocked();
  return pixels;
}

void CDecodedImageCache::PruneLocked() {
  if (m_entries.size() < m_pruneAt) return;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.pixels.expired()) {
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
  m_pruneAt = std::max(kFirstPrune, 2 * m_entries.size());
}

int CDecodedImageCache::LiveCount() {
  std::lock_guard<std::mutex> guard(m_lock);
  int live = 0;
  for (const auto& [path, entry] : m_entries)
    if (!entry.pixels.expired()) ++live;
  return live;
}

int CDecodedImageCache::EntryCount() {
  std::lock_guard<std::mutex> guard(m_lock);
  return static_cast<int>(m_entries.size());
}

}  // namespace Orvic::Host
