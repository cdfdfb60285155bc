// Bookmarks: cursor positions saved under names, kept in seven buckets chosen by the byte sum
// of the name. A bucket is an array whose last record carries the "last" flag; a full array
// grows from n to 2n + 10 records.
#include <tinyxml.h>

#include "config/xml/XmlDocument.h"

namespace Orvic {

namespace {

// With the growth rule a bucket's sizes run 2, 14, 38, 86.
constexpr std::size_t kFirstBucketRecords = 2;
constexpr std::size_t kBucketGrowthExtra = 10;

// Climbs the parent links, so the removed node itself counts as lying under it. The links must
// still be intact when this runs.
bool LiesUnder(const TiXmlNode* node, const TiXmlNode* removed) {
  for (; node != nullptr; node = node->Parent()) {
    if (node == removed) return true;
  }
  return false;
}

}  // namespace

// Answers -1 when the name has no tree encoding. Bytes 97 and 98 sum to 195, which is bucket 6 of
// seven; their order does not matter, so callers must still compare names.
int XmlDocument::BookmarkBucket(const wchar_t* name) const {
  const std::optional<std::string> bytes = ToTree(name);
  if (!bytes) return -1;
  unsigned sum = 0;
  // The cast keeps bytes above 127 from being added as negative numbers.
  for (const char c : *bytes) sum += static_cast<unsigned char>(c);
  return static_cast<int>(sum % kBookmarkBuckets);
}

void XmlDocument::DropBookmarks() { m_pBookmarks.reset(); }

BOOL XmlDocument::SaveBookmark(const wchar_t* name) {
  const ComponentCallGuard guard(this);
  const int bucket = BookmarkBucket(name);
  if (bucket < 0) return FALSE;

  TiXmlNode* node = m_pParent;
  std::uint32_t level = 0;
  // The innermost cursor that is set wins: child, then main, then the parent with no level flag.
  if (m_pChild != nullptr) {
    node = m_pChild;
    level = kBookmarkChildLevel;
  } else if (m_pMain != nullptr) {
    node = m_pMain;
    level = kBookmarkMainLevel;
  }

  if (!m_pBookmarks) {
    m_pBookmarks.reset(new BookmarkTable);
    if (!m_pBookmarks) return FALSE;
  }
  BookmarkArray& records = m_pBookmarks->buckets[static_cast<std::size_t>(bucket)];
  if (records.empty()) {
    records.resize(kFirstBucketRecords);
    records.back().flags = kBookmarkLast;
  }
  // Stops at the record of the same name, which is then overwritten, or at the first free one.
  // This relies on used records standing together at the front.
  std::size_t slot = 0;
  while (slot < records.size() && (records[slot].flags & kBookmarkInUse) && records[slot].name != name) ++slot;
  // The bucket is full: two records become 14, the "last" flag moves from index 1 to 13, and the
  // new bookmark takes index 2.
  if (slot == records.size()) {
    const std::size_t used = records.size();
    records[used - 1].flags &= ~static_cast<std::uint32_t>(kBookmarkLast);
    records.resize(2 * used + kBucketGrowthExtra);
    records.back().flags = kBookmarkLast;
    slot = used;
  }
  XmlBookmark& record = records[slot];
  record.name = name;
  record.node = node;
  // The "last" flag belongs to the position, so it survives whatever is stored there.
  record.flags = kBookmarkInUse | level | (record.flags & kBookmarkLast);
  return TRUE;
}

BOOL XmlDocument::RestoreBookmark(const wchar_t* name) {
  const ComponentCallGuard guard(this);
  const int bucket = BookmarkBucket(name);
  if (bucket < 0 || !m_pBookmarks) return FALSE;
  for (const XmlBookmark& record : m_pBookmarks->buckets[static_cast<std::size_t>(bucket)]) {
    // No used record follows a free one, so the search can end here.
    if (!(record.flags & kBookmarkInUse)) break;
    if (record.name != name) continue;
    if (record.flags & kBookmarkChildLevel) {
      MoveChildTo(record.node);
    } else if (record.flags & kBookmarkMainLevel) {
      MoveMainTo(record.node);
    } else {
      // A parent-level bookmark was saved with no main or child position, so both are cleared
      // again.
      m_pParent = record.node;
      m_pMain = nullptr;
      m_pChild = nullptr;
    }
    return TRUE;
  }
  return FALSE;
}

// Records hold plain node pointers, so this must run before the removed nodes are destroyed. It
// closes the gaps in each bucket, which the searches in SaveBookmark and RestoreBookmark need.
void XmlDocument::ForgetBookmarksUnder(const TiXmlNode* removed) {
  if (!m_pBookmarks) return;
  for (BookmarkArray& records : m_pBookmarks->buckets) {
    std::size_t kept = 0;
    std::size_t used = 0;
    for (; used < records.size() && (records[used].flags & kBookmarkInUse); ++used) {
      XmlBookmark& record = records[used];
      if (LiesUnder(record.node, removed)) continue;
      // With A, B and C stored and B removed, C moves to index 1 and index 2 is freed below.
      if (kept != used) {
        XmlBookmark& target = records[kept];
        target.name = std::move(record.name);
        target.node = record.node;
        target.flags = (record.flags & ~static_cast<std::uint32_t>(kBookmarkLast)) | (target.flags & kBookmarkLast);
      }
      ++kept;
    }
    // The records freed at the end keep only their position's "last" flag.
    for (std::size_t i = kept; i < used; ++i) {
      records[i].name.clear();
      records[i].node = nullptr;
      records[i].flags &= kBookmarkLast;
    }
  }
}

// Counts the records allocated, free ones included: 2 after a bucket's first bookmark, 0 before
// it.
int XmlDocument::GetBookmarkBucketSize(const wchar_t* name) const {
  const int bucket = BookmarkBucket(name);
  if (bucket < 0 || !m_pBookmarks) return 0;
  return static_cast<int>(m_pBookmarks->buckets[static_cast<std::size_t>(bucket)].size());
}

}  // namespace Orvic
