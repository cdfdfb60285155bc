#include "config/resources/PathData.h"

#include <cstdint>
#include <cwchar>

#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"

namespace Orvic {

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Paths of this length or shorter name no file.
constexpr std::size_t kShortestResolvablePath = 2;

std::int32_t ReadInt32(const std::uint8_t* bytes) {
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[2]) << 16) |
                              (static_cast<std::uint32_t>(bytes[3]) << 24);
  return static_cast<std::int32_t>(value);
}

bool EndsWithPathExtension(const wchar_t* path, std::size_t length) {
  const std::size_t extensionLength = std::wcslen(Orvic::kPathFileExtension);
  return length > extensionLength &&
         std::wcscmp(path + length - extensionLength, Orvic::kPathFileExtension) == 0;
}

}  // namespace

std::wstring ResolvePathDataFile(const wchar_t* path) {
  if (path == nullptr) return {};
  const std::size_t length = std::wcslen(path);
  if (length <= kShortestResolvablePath) return {};
  const auto maxChars = static_cast<std::size_t>(MAX_PATH - 1);
  // A drive-letter form, and here also a path starting with '/', is already absolute: the
  // cache hands its resolved paths back to LoadPathFile, which must not prefix them again.
  if (path[1] == L':' || path[0] == L'/') return length <= maxChars ? std::wstring(path) : std::wstring();
  TOrvicPtr<IUIConfig> config;
  if (!config) return {};
  wchar_t root[MAX_PATH] = {};
  if (!config->GetResRootPath(root, MAX_PATH)) return {};
  std::wstring resolved(root);
  if (resolved.empty()) return {};
  if (IsSeparator(resolved.back())) resolved.pop_back();
  if (!IsSeparator(path[0])) resolved += L'\\';
  resolved += path;
  // A name that does not fit the path buffer names no file rather than a cut-off one.
  if (resolved.size() > maxChars) return {};
  return resolved;
}

BOOL PathData::LoadPathFile(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || path == nullptr) return FALSE;
  const std::size_t length = std::wcslen(path);
  if (!EndsWithPathExtension(path, length)) return FALSE;
  const std::wstring resolved = Orvic::ResolvePathDataFile(path);
  if (resolved.empty()) return FALSE;
  std::vector<std::uint8_t> bytes;
  if (!plat::ReadWholeFile(resolved, bytes)) return FALSE;
  if (bytes.size() < Orvic::kPathCountBytes) return FALSE;
  const auto count = static_cast<std::uint32_t>(ReadInt32(bytes.data()));
  // The count is checked against what the file holds before anything is allocated, so a
  // damaged or hostile count cannot ask for gigabytes.
  const std::size_t available = (bytes.size() - Orvic::kPathCountBytes) / Orvic::kPathPointBytes;
  FreePoints();
  if (count > available || count > static_cast<std::uint32_t>(INT32_MAX)) return FALSE;
  m_points.resize(count);
  const std::uint8_t* cursor = bytes.data() + Orvic::kPathCountBytes;
  for (POINT& point : m_points) {
    point.x = ReadInt32(cursor);
    point.y = ReadInt32(cursor + 4);
    cursor += Orvic::kPathPointBytes;
  }
  m_hasPoints = true;
  m_count = static_cast<int>(count);
  return TRUE;
}

int PathData::FindPoint(int x, int y) {
  if (!m_hasPoints) return -1;
  for (int i = 0; i < m_count; ++i) {
    const POINT& point = m_points[static_cast<std::size_t>(i)];
    if (point.x == x && point.y == y) return i;
  }
  return -1;
}

BOOL PathData::GetPoint(int index, POINT* point) {
  if (!m_hasPoints || point == nullptr || index < 0 || index >= m_count) return FALSE;
  *point = m_points[static_cast<std::size_t>(index)];
  return TRUE;
}

void PathData::Uninit() { FreePoints(); }

void PathData::FreePoints() {
  PointList().swap(m_points);
  m_hasPoints = false;
}

}  // namespace Orvic
