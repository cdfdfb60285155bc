// The children of one node of the UI node tree, found by where they lie: the node's own
// rectangle cut into cells, each cell listing the children whose rectangle covers any of it,
// topmost last. A hit test inside a node with many children then looks only at the children
// of the point's cell, from the last, in the order a walk over all of them would meet them.
//
// A page being built adds its children one by one at either end of the order and places them
// after adding: the grid takes such changes in place, so that a hit test between two of them
// does not have to walk every child again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "orvic/WinTypes.h"

namespace Orvic {

struct UINodeInfo;

class NodeHitGrid {
 public:
  struct Child {
    int id = 0;
    // The child's information, kept in place by the tree until the grid is dropped.
    const UINodeInfo* info = nullptr;
  };

  // Fewer children than this are walked one by one.
  static constexpr std::size_t kMinChildren = 16;

  // Lays out the children (topmost first, their orders counting up from 0) over a node of
  // that width and height; a node too small in children or too large in extent is left to the
  // walk (Usable answers false).
  void Build(const std::vector<Child>& children, std::int64_t width, std::int64_t height);
  bool Usable() const { return m_cols != 0; }
  // The children that may hold (x, y), given in the node's frame inside its rectangle,
  // topmost LAST: a child added above all others is appended to its cells.
  std::span<const Child> At(int x, int y) const;

  // The topmost child (-1 when none).
  int TopId() const { return m_topId; }
  // The order a child added above every other one, or below, takes.
  int OrderAbove() { return --m_topOrder; }
  int OrderBelow() { return ++m_bottomOrder; }
  // A child added at either end (its order from OrderAbove or OrderBelow, its rectangle
  // already stored). False when the grid can no longer answer for its node.
  bool Add(const Child& child, bool above);
  // A child's rectangle changed from old to what its information holds now; false as for Add.
  bool Move(const Child& child, const RECT& old);
  // Added to so often since it was laid out that its cells would be cut otherwise now; when
  // they would not, the grid goes on as it is.
  bool Outgrown();

 private:
  // The cells a rectangle covers, as column and row ranges; empty when it lies outside the node.
  struct Span {
    int col0, col1, row0, row1;
  };
  Span SpanOf(const RECT& rect) const;
  // The columns and rows for the children known now, their extents summed in m_widths and
  // m_heights.
  void Cut(std::size_t count, int& cols, int& rows) const;
  void Count(const RECT& rect, int sign);
  std::vector<Child>& Cell(int col, int row) {
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(col)];
  }

  int m_cols = 0;
  int m_rows = 0;
  std::int64_t m_width = 0;
  std::int64_t m_height = 0;
  std::vector<std::vector<Child>> m_cells;
  // Children laid out at the last build, and known now.
  std::size_t m_built = 0;
  std::size_t m_count = 0;
  std::int64_t m_widths = 0;
  std::int64_t m_heights = 0;
  // The orders of the topmost and the lowest child.
  int m_topOrder = 0;
  int m_topId = -1;
  int m_bottomOrder = -1;
};

}  // namespace Orvic
