/*
 * Files each child of a node in every cell its rectangle touches, so that a hit test reads one
 * short list. Build sizes and fills the cells, Add and Move patch them in place, and Outgrown
 * tells when the number of children calls for a new cut. SpanOf and At turn coordinates into cells
 * by the same division, which is what lets a point find its children. With zero columns there are
 * no cells, yet the count and the orders are still kept.
 */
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

// Right and bottom are exclusive, hence the minus one: in a node 100 wide with 4 columns, a child
// from 25 to 50 covers column 1 alone, as 25 * 4 / 100 and 49 * 4 / 100 are both 1. When clipping
// to the node leaves nothing, the ranges end before they start and the callers' loops do not run.
NodeHitGrid::Span NodeHitGrid::SpanOf(const RECT& rect) const {
  const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
  const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
  const std::int64_t right = std::min<std::int64_t>(rect.right, m_width);
  const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, m_height);
  if (left >= right || top >= bottom) return Span{0, -1, 0, -1};
  return Span{static_cast<int>(left * m_cols / m_width), static_cast<int>((right - 1) * m_cols / m_width),
              static_cast<int>(top * m_rows / m_height), static_cast<int>((bottom - 1) * m_rows / m_height)};
}

// The clamp depends only on the rectangle and the node's size, so taking a rectangle out subtracts
// exactly what filing it added. An empty or inverted one counts as 1.
void NodeHitGrid::Count(const RECT& rect, int sign) {
  m_widths += sign * std::clamp<std::int64_t>(std::int64_t{rect.right} - rect.left, 1, m_width);
  m_heights += sign * std::clamp<std::int64_t>(std::int64_t{rect.bottom} - rect.top, 1, m_height);
}

void NodeHitGrid::Cut(std::size_t count, int& cols, int& rows) const {
  // Caps the grid at about one cell for two children: 32 children allow 4 a side.
  const int side =
      std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) / 2.0))), 1, kMaxCells);
  // Cells no smaller than the children on average, so that a child lies in a few of them:
  // large children stacked deep fill a few long cells rather than many copies of the same.
  const auto children = static_cast<std::int64_t>(count);
  // The node's width over the children's average width: 32 children each 200 wide in a node 400
  // wide give 400 * 32 / 6400 = 2 columns. At 50 wide the quotient is 8 and is held to the side of
  // 4.
  cols = static_cast<int>(std::clamp<std::int64_t>(m_width * children / std::max<std::int64_t>(m_widths, 1), 1, side));
  rows =
      static_cast<int>(std::clamp<std::int64_t>(m_height * children / std::max<std::int64_t>(m_heights, 1), 1, side));
}

void NodeHitGrid::Build(const std::vector<Child>& children, std::int64_t width, std::int64_t height) {
  m_cols = 0;
  m_rows = 0;
  m_cells.clear();
  m_built = children.size();
  m_count = children.size();
  m_topOrder = 0;
  m_bottomOrder = static_cast<int>(children.size()) - 1;
  m_topId = children.empty() ? -1 : children.front().id;
  // A return here or in the check below leaves m_cols at 0, while the count, top id and orders set
  // above still serve later additions.
  if (children.size() < kMinChildren || width <= 0 || height <= 0 || width > kMaxExtent || height > kMaxExtent) return;
  for (const Child& child : children)
    if (child.info == nullptr || !Ordinary(child.info->rect)) return;
  m_width = width;
  m_height = height;
  m_widths = 0;
  m_heights = 0;
  for (const Child& child : children) Count(child.info->rect, 1);
  Cut(children.size(), m_cols, m_rows);
  m_cells.resize(static_cast<std::size_t>(m_cols) * static_cast<std::size_t>(m_rows));
  // Each cell's room taken once: a count first, then the children lowest first.
  std::vector<Span> spans;
  spans.reserve(children.size());
  std::vector<std::uint32_t> counts(m_cells.size(), 0);
  for (const Child& child : children) {
    const Span s = spans.emplace_back(SpanOf(child.info->rect));
    for (int row = s.row0; row <= s.row1; ++row)
      for (int col = s.col0; col <= s.col1; ++col) ++counts[static_cast<std::size_t>(row) * m_cols + col];
  }
  for (std::size_t c = 0; c < m_cells.size(); ++c) m_cells[c].reserve(counts[c]);
  // Backwards, because the children come topmost first and a cell keeps its topmost last.
  for (std::size_t i = children.size(); i-- > 0;) {
    const Span s = spans[i];
    for (int row = s.row0; row <= s.row1; ++row)
      for (int col = s.col0; col <= s.col1; ++col) Cell(col, row).push_back(children[i]);
  }
}

std::span<const NodeHitGrid::Child> NodeHitGrid::At(int x, int y) const {
  if (m_cols == 0 || x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  // x and y are below 2^20 and there are at most 64 columns or rows, so the int products cannot
  // overflow.
  const std::size_t cell = static_cast<std::size_t>(y * m_rows / m_height) * static_cast<std::size_t>(m_cols) +
                           static_cast<std::size_t>(x * m_cols / m_width);
  return m_cells[cell];
}

bool NodeHitGrid::Add(const Child& child, bool above) {
  ++m_count;
  if (above || m_count == 1) m_topId = child.id;
  // Without cells there is nothing to patch; the walk serves the node, so this counts as success.
  if (!Usable()) return true;
  // Refused before any cell is touched: the cells then lack the child although Usable still
  // answers true, so At must not be relied on after a false.
  if (child.info == nullptr || !Ordinary(child.info->rect)) return false;
  Count(child.info->rect, 1);
  const Span s = SpanOf(child.info->rect);
  for (int row = s.row0; row <= s.row1; ++row) {
    for (int col = s.col0; col <= s.col1; ++col) {
      std::vector<Child>& cell = Cell(col, row);
      if (above)
        cell.push_back(child);
      else
        cell.insert(cell.begin(), child);
    }
  }
  return true;
}

bool NodeHitGrid::Move(const Child& child, const RECT& old) {
  if (!Usable()) return true;
  if (child.info == nullptr || !Ordinary(child.info->rect)) return false;
  // old must be the rectangle the child was last filed under: it decides which cells are searched
  // for the stale entry and what the sums lose.
  Count(old, -1);
  Count(child.info->rect, 1);
  const Span from = SpanOf(old);
  for (int row = from.row0; row <= from.row1; ++row) {
    for (int col = from.col0; col <= from.col1; ++col) {
      std::vector<Child>& cell = Cell(col, row);
      const auto found = std::find_if(cell.begin(), cell.end(), [&](const Child& c) { return c.id == child.id; });
      if (found != cell.end()) cell.erase(found);
    }
  }
  // Each cell stays topmost last: the child goes before the first one above it.
  const int order = child.info->hitOrder;
  const Span to = SpanOf(child.info->rect);
  for (int row = to.row0; row <= to.row1; ++row) {
    for (int col = to.col0; col <= to.col1; ++col) {
      std::vector<Child>& cell = Cell(col, row);
      // A smaller hitOrder lies higher: order 5 enters a cell holding 7, 4, 1 just before the 4.
      const auto above =
          std::find_if(cell.begin(), cell.end(), [order](const Child& c) { return c.info->hitOrder < order; });
      cell.insert(above, child);
    }
  }
  return true;
}

bool NodeHitGrid::Outgrown() {
  // Looked at only after a doubling: a grid built for 20 children is checked again at 40.
  if (m_count < std::max(kMinChildren, 2 * m_built)) return false;
  if (!Usable()) return true;
  int cols = 0;
  int rows = 0;
  Cut(m_count, cols, rows);
  if (cols != m_cols || rows != m_rows) return true;
  // The same cut would come out, so the next check waits until the count has doubled from here.
  m_built = m_count;
  return false;
}

}  // namespace Orvic
