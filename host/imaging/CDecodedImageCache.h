// Decoded images shared between every load of the same file: a button style names the same
// three pictures for each of its buttons, and each of them is read and decoded once while any
// image made from it is alive. An entry is keyed by the file's full path and answers only while
// the file is what it was: a file on disk is trusted by its size and modification time once that
// time is far enough in the past that a later write cannot share it, and compared by content
// (size and hash of the bytes) otherwise; a file of the host's file system is always compared by
// content. The pixels go when the last image made from them goes; the cache itself keeps only
// the stamp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "imaging/DecodedImage.h"

namespace Orvic::Host {

class CDecodedImageCache {
 public:
  // The one cache of the module.
  static CDecodedImageCache& Instance();

  // The decoded pixels of the file at the full path: the host's file system first, then the
  // disk. Decoded again when the file changed since the last load; null for a missing,
  // unreadable or undecodable file.
  std::shared_ptr<const DecodedImage> Load(const std::wstring& path);

  // Number of files whose pixels are alive.
  int LiveCount();
  // Number of entries kept (live or not).
  int EntryCount();

 private:
  // What identifies a version of the file on disk; both 0 for a hosted file.
  struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
  };
  struct Entry {
    FileStamp stamp;
    // The stamp alone proves the file unchanged (a disk file modified long enough ago).
    bool settled = false;
    std::size_t contentSize = 0;
    std::uint64_t contentHash = 0;
    std::weak_ptr<const DecodedImage> pixels;
    // The disk's form of the path, kept so that a load of a known file converts nothing;
    // empty for a hosted file.
    std::string diskPath;
  };
  // What a load needs of the entry of a path, copied out under the lock; all empty when the
  // path has no entry.
  struct Known {
    std::string diskPath;
    FileStamp stamp;
    bool settled = false;
    std::weak_ptr<const DecodedImage> pixels;
  };

  // The entry of the path as a load sees it.
  Known FindKnown(const std::wstring& path);
  // The pixels for the bytes read: the entry's when the content is the same, else decoded anew
  // (the entry then remembers the disk path given, empty for a hosted file).
  std::shared_ptr<const DecodedImage> FromBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes,
                                                const FileStamp& stamp, bool settled, std::string diskPath);
  // Drops entries whose pixels are gone once they outnumber the live ones (lock held).
  void PruneLocked();

  std::mutex m_lock;
  std::unordered_map<std::wstring, Entry> m_entries;
  std::size_t m_pruneAt = kFirstPrune;
  static constexpr std::size_t kFirstPrune = 64;
};

}  // namespace Orvic::Host
