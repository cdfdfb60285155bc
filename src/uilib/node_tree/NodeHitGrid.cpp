#include "uilib/node_tree/NodeHitGrid.h"

#include <algorithm>
#include <cmath>

#include "uilib/node_tree/CUINodeTree.h"

namespace Orvic {

namespace {

// Extents and coordinates beyond these are left to the walk: within them no subtraction of a
// point in the node and a child's edge wraps around 32 bits, so a cell's list is exactly the
// children a walk could enter there.
constexpr std::int64_t kMaxExtent = std::int64_t{1} << 20;
constexpr std::int64_t kMaxCoordinate = std::int64_t{1} << 28;
constexpr int kMaxCells = 64;

bool Ordinary(const RECT& rect) {
  for (const LONG value : {rect.left, rect.top, rect.right, rect.bottom})
    if (value < -kMaxCoordinate || value > kMaxCoordinate) return false;
  return true;
}

}  // namespace

void NodeHitGrid::Build(const std::vector<Child>& children, std::int64_t width, std::int64_t height) {
  m_cols = 0;
  m_rows = 0;
  m_start.clear();
  m_entries.clear();
  if (children.size() < kMinChildren || width <= 0 || height <= 0 || width > kMaxExtent || height > kMaxExtent) return;
  for (const Child& child : children)
    if (child.info == nullptr || !Ordinary(child.info->rect)) return;
  const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(children.size()) / 2.0))), 1,
                              kMaxCells);
  m_cols = static_cast<int>(std::min<std::int64_t>(side, width));
  m_rows = static_cast<int>(std::min<std::int64_t>(side, height));
  m_width = width;
  m_height = height;
  // The cells a child covers, as column and row ranges; empty when it lies outside the node.
  struct Span {
    int col0, col1, row0, row1;
  };
  auto spanOf = [&](const RECT& rect) {
    const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
    const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
    const std::int64_t right = std::min<std::int64_t>(rect.right, width);
    const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, height);
    if (left >= right || top >= bottom) return Span{0, -1, 0, -1};
    return Span{static_cast<int>(left * m_cols / width), static_cast<int>((right - 1) * m_cols / width),
                static_cast<int>(top * m_rows / height), static_cast<int>((bottom - 1) * m_rows / height)};
  };
  const std::size_t cells = static_cast<std::size_t>(m_cols) * static_cast<std::size_t>(m_rows);
  std::vector<std::uint32_t> counts(cells, 0);
  for (const Child& child : children) {
    const Span s = spanOf(child.info->rect);
    for (int row = s.row0; row <= s.row1; ++row)
      for (int col = s.col0; col <= s.col1; ++col) ++counts[static_cast<std::size_t>(row) * m_cols + col];
  }
  m_start.assign(cells + 1, 0);
  for (std::size_t c = 0; c < cells; ++c) m_start[c + 1] = m_start[c] + counts[c];
  m_entries.resize(m_start[cells]);
  std::vector<std::uint32_t> next(m_start.begin(), m_start.end() - 1);
  for (const Child& child : children) {
    const Span s = spanOf(child.info->rect);
    for (int row = s.row0; row <= s.row1; ++row)
      for (int col = s.col0; col <= s.col1; ++col) m_entries[next[static_cast<std::size_t>(row) * m_cols + col]++] = child;
  }
}

std::span<const NodeHitGrid::Child> NodeHitGrid::At(int x, int y) const {
  if (m_cols == 0 || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  const std::size_t cell = static_cast<std::size_t>(y * m_rows / m_height) * static_cast<std::size_t>(m_cols) +
                           static_cast<std::size_t>(x * m_cols / m_width);
  return std::span<const Child>(m_entries.data() + m_start[cell], m_start[cell + 1] - m_start[cell]);
}

}  // namespace Orvic
