/*
 * Gathers glyphs and rectangles given in canvas coordinates into one byte per pixel, clipped to
 * the mask's area. Overlaps keep the larger coverage instead of adding up, so touching glyphs do
 * not darken each other. m_touched records whether anything was written; Merge and Grown use it to
 * skip blank masks, so code that writes coverage has to set it.
 */
#include "CCoverageMask.h"

#include <algorithm>

#include "CFontObject.h"

namespace Orvic::Host {

CCoverageMask::CCoverageMask(const RECT& area) : m_area(area) {
  m_width = std::max(0, static_cast<int>(area.right - area.left));
  m_height = std::max(0, static_cast<int>(area.bottom - area.top));
  // An area without width or height becomes the zero rectangle, so the clipping in AddGlyph and
  // AddRect finds nothing to write.
  if (m_width == 0 || m_height == 0) {
    m_width = m_height = 0;
    m_area = RECT{};
  }
  // Rounds up to a multiple of 4: a width of 5 gives 8, and 8 stays 8.
  m_stride = (m_width + 3) & ~3;
  m_data.assign(static_cast<std::size_t>(m_stride) * m_height, 0);
}

std::uint8_t CCoverageMask::At(int x, int y) const {
  const int column = x - m_area.left;
  const int row = y - m_area.top;
  if (column < 0 || row < 0 || column >= m_width || row >= m_height) return 0;
  return m_data[static_cast<std::size_t>(row) * m_stride + column];
}

void CCoverageMask::AddGlyph(const GlyphBitmap& glyph, int x, int y) {
  // The bounds are in the glyph's own columns and rows: with the area's left at 0 and x at -3,
  // drawing starts at column 3.
  const int firstColumn = std::max(0, static_cast<int>(m_area.left) - x);
  const int lastColumn = std::min(glyph.width, static_cast<int>(m_area.right) - x);
  const int firstRow = std::max(0, static_cast<int>(m_area.top) - y);
  const int lastRow = std::min(glyph.height, static_cast<int>(m_area.bottom) - y);
  for (int row = firstRow; row < lastRow; ++row) {
    const std::uint8_t* source = glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
    // Offset so that the glyph's column indexes both rows; it lands inside the mask only from
    // firstColumn on.
    std::uint8_t* target = m_data.data() + static_cast<std::size_t>(y + row - m_area.top) * m_stride - m_area.left + x;
    for (int column = firstColumn; column < lastColumn; ++column) {
      if (source[column] > target[column]) {
        target[column] = source[column];
        m_touched = true;
      }
    }
  }
}

void CCoverageMask::AddRect(const RECT& rect) {
  const int left = std::max(rect.left, m_area.left) - m_area.left;
  const int right = std::min(rect.right, m_area.right) - m_area.left;
  const int top = std::max(rect.top, m_area.top) - m_area.top;
  const int bottom = std::min(rect.bottom, m_area.bottom) - m_area.top;
  if (left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row) {
    std::fill_n(m_data.data() + static_cast<std::size_t>(row) * m_stride + left, right - left, std::uint8_t{255});
  }
  m_touched = true;
}

void CCoverageMask::Merge(const CCoverageMask& other) {
  // Compares byte counts, not positions, so the caller must see to it that both areas are the
  // same.
  if (other.m_data.size() != m_data.size() || !other.m_touched) return;
  for (std::size_t i = 0; i < m_data.size(); ++i) m_data[i] = std::max(m_data[i], other.m_data[i]);
  m_touched = true;
}

namespace {

// out[i] = the largest of in[i - radius .. i + radius] (count values, step apart), with a
// queue of the candidates, so that the cost does not grow with the radius.
void SlidingMaximum(const std::uint8_t* in, std::uint8_t* out, int count, std::ptrdiff_t step, int radius,
                    std::vector<int>& queue) {
  // From head on, the queue holds indices in rising order with falling values, so the front is the
  // window's maximum. For 1, 3, 2 and radius 1, the 3 drives out the 1 and every output is 3.
  queue.clear();
  std::size_t head = 0;
  int next = 0;  // the next index to enter the window
  for (int i = 0; i < count; ++i) {
    for (; next < count && next <= i + radius; ++next) {
      while (queue.size() > head && in[queue.back() * step] <= in[next * step]) queue.pop_back();
      queue.push_back(next);
    }
    while (queue[head] < i - radius) ++head;
    out[i * step] = in[queue[head] * step];
  }
}

}  // namespace

// The result keeps this mask's area, so growth past its edge is cut off; the area needs a margin
// of radius around the glyphs.
CCoverageMask CCoverageMask::Grown(int radius) const {
  CCoverageMask grown(m_area);
  grown.m_touched = m_touched;
  if (radius <= 0 || !m_touched) {
    grown.m_data = m_data;
    return grown;
  }
  // Rows first, then columns: the square neighbourhood's maximum.
  std::vector<std::uint8_t> rows(m_data.size(), 0);
  std::vector<int> queue;
  for (int row = 0; row < m_height; ++row) {
    const std::size_t start = static_cast<std::size_t>(row) * m_stride;
    SlidingMaximum(m_data.data() + start, rows.data() + start, m_width, 1, radius, queue);
  }
  for (int column = 0; column < m_width; ++column) {
    SlidingMaximum(rows.data() + column, grown.m_data.data() + column, m_height, m_stride, radius, queue);
  }
  return grown;
}

}  // namespace Orvic::Host
