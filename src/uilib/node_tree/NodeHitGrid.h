// The children of one node of the UI node tree, found by where they lie: the node's own
// rectangle cut into cells, each cell listing the children whose rectangle covers any of it,
// topmost first. A hit test inside a node with many children then looks only at the children
// of the point's cell, in the order a walk over all of them would meet them.
#pragma once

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

  // Lays out the children (topmost first) over a node of that width and height; a node too
  // small in children or too large in extent is left to the walk (Usable answers false).
  void Build(const std::vector<Child>& children, std::int64_t width, std::int64_t height);
  bool Usable() const { return m_cols != 0; }
  // The children that may hold (x, y), given in the node's frame inside its rectangle,
  // topmost first.
  std::span<const Child> At(int x, int y) const;

 private:
  int m_cols = 0;
  int m_rows = 0;
  std::int64_t m_width = 0;
  std::int64_t m_height = 0;
  // Cell c lists m_entries[m_start[c]] up to m_entries[m_start[c + 1]].
  std::vector<std::uint32_t> m_start;
  std::vector<Child> m_entries;
};

}  // namespace Orvic
