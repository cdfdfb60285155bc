// Painting of the tree view window class: the background, then for every row in view the
// button of an item with children, its icon from the image list (the selected image on the
// caret's row) and its label, highlighted on the caret's row. The owner's label drawer draws
// the text; without one, each character is a solid box.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/user/TreeViewState.h"

namespace plat::detail {
namespace {

// Draws a tree view straight into the 32-bit pixels of its window surface. PaintTreeView fills the
// background, then walks the visible rows from the first one in view down to the surface's bottom
// edge, handing each row's layout to the button, icon and label helpers. Row order, row height and
// layout come from the same functions the hit test uses, so what is drawn and what a press hits
// agree; a change to positions belongs in those functions. Boxes and icons go through CTreeCanvas,
// which clips them, while an owner's label drawer receives the surface itself.
constexpr COLORREF kDefaultBackground = 0xFFFFFF;
constexpr COLORREF kDefaultText = 0x000000;
constexpr COLORREF kHighlightBackground = RGB(0, 120, 215);
constexpr COLORREF kHighlightText = 0xFFFFFF;
// The button's box and a character's box.
constexpr int kButtonSide = 9;
constexpr int kGlyphHeight = 10;

// COLORREF keeps red in its lowest byte, while the surface pixel keeps blue there, so the channels
// are swapped and alpha is set to full. RGB(0, 120, 215) is 0x00D77800 as a COLORREF and becomes
// 0xFF0078D7.
std::uint32_t OpaquePixel(COLORREF color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

// Holds its own copy of the surface description but writes to the shared pixels behind it, so it
// must not outlive them. Fill and Blend do the clipping, which lets callers pass coordinates
// partly or wholly outside the surface.
class CTreeCanvas {
 public:
  explicit CTreeCanvas(const BitmapSurface& surface) : m_surface(surface) {}

  void Fill(RECT area, COLORREF color) {
    // An area wholly outside ends up with right <= left or bottom <= top, and the loops below then
    // do nothing.
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min<LONG>(area.right, m_surface.width);
    area.bottom = std::min<LONG>(area.bottom, m_surface.height);
    const std::uint32_t pixel = OpaquePixel(color);
    for (LONG y = area.top; y < area.bottom; ++y) {
      for (LONG x = area.left; x < area.right; ++x) std::memcpy(At(x, y), &pixel, sizeof(pixel));
    }
  }
  // Premultiplied pixels of width x height laid OVER the surface at (left, top).
  void Blend(const std::vector<std::uint8_t>& pixels, int width, int height, int left, int top) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (left + x < 0 || top + y < 0 || left + x >= m_surface.width || top + y >= m_surface.height) continue;
        const std::uint8_t* source = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        std::uint8_t* target = At(left + x, top + y);
        const int keep = 255 - source[3];
        // The source is already multiplied by its alpha, so only the target is scaled; adding 127
        // rounds to nearest. With alpha 128, source 64 and target 200, keep is 127 and the result
        // is 64 + 100 = 164. A source channel above its alpha could overflow the byte.
        for (int channel = 0; channel < 4; ++channel)
          target[channel] = static_cast<std::uint8_t>(source[channel] + (target[channel] * keep + 127) / 255);
      }
    }
  }

 private:
  // Does no bounds check; callers clip first. The row offset uses stride, not width * 4, since
  // rows may be padded.
  std::uint8_t* At(LONG x, LONG y) {
    return m_surface.bits + static_cast<std::ptrdiff_t>(y) * m_surface.stride + static_cast<std::ptrdiff_t>(x) * 4;
  }

  BitmapSurface m_surface;
};

void PaintButton(CTreeCanvas& canvas, const TreeRowLayout& layout, int top, int rowHeight, bool expanded,
                 COLORREF color) {
  const LONG left = layout.buttonLeft + (kTreeViewIndent - kButtonSide) / 2;
  const LONG boxTop = top + (rowHeight - kButtonSide) / 2;
  const LONG right = left + kButtonSide;
  const LONG bottom = boxTop + kButtonSide;
  canvas.Fill(RECT{left, boxTop, right, boxTop + 1}, color);
  canvas.Fill(RECT{left, bottom - 1, right, bottom}, color);
  canvas.Fill(RECT{left, boxTop, left + 1, bottom}, color);
  canvas.Fill(RECT{right - 1, boxTop, right, bottom}, color);
  // The side of 9 is odd, so half of it, 4, leaves four pixels on either side and the strokes sit
  // exactly in the middle. An even side would put them off centre.
  const LONG middleY = boxTop + kButtonSide / 2;
  const LONG middleX = left + kButtonSide / 2;
  canvas.Fill(RECT{left + 2, middleY, right - 2, middleY + 1}, color);
  // The horizontal stroke alone reads as a minus on an open item; the vertical one makes it a plus
  // on a closed item.
  if (!expanded) canvas.Fill(RECT{middleX, boxTop + 2, middleX + 1, bottom - 2}, color);
}

void PaintIcon(CTreeCanvas& canvas, HIMAGELIST images, int index, int left, int top, int rowHeight) {
  int cx = 0;
  int cy = 0;
  // An item without a usable image gets no icon, but its label stays put because the layout
  // reserves the icon width regardless.
  if (images == nullptr || index < 0 || index >= ImageList_GetImageCount(images) ||
      ImageList_GetIconSize(images, &cx, &cy) == FALSE)
    return;
  // ImageList_CopyImagePixels is given only a pointer, so the buffer must already hold cx * cy
  // pixels of four bytes.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy) * 4);
  if (ImageList_CopyImagePixels(images, index, pixels.data()) == FALSE) return;
  canvas.Blend(pixels, cx, cy, left, top + (rowHeight - cy) / 2);
}

// The label's text through the owner's drawer, inside the label's box and the surface.
void PaintLabel(ILabelDrawer& drawer, const BitmapSurface& surface, const TreeRowLayout& layout, int top,
                int rowHeight, const std::wstring& text, COLORREF ink) {
  if (text.empty()) return;
  // The drawer bypasses CTreeCanvas, so the clip is cut to the surface here. The origin is not cut
  // and may lie outside the clip, which keeps partly visible text in its place.
  RECT clip{std::max(layout.labelLeft, 0), std::max(top, 0), std::min<LONG>(layout.labelRight, surface.width),
            std::min<LONG>(top + rowHeight, surface.height)};
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  const POINT origin{layout.labelLeft + kTreeViewLabelPadding, top + (rowHeight - drawer.GetLineHeight()) / 2};
  drawer.DrawLabel(surface, clip, origin, text, ink);
}

// The label's text as the built-in stand-in draws it: one box per character but a space.
void PaintLabelBoxes(CTreeCanvas& canvas, const BitmapSurface& surface, const TreeRowLayout& layout, int top,
                     int rowHeight, const std::wstring& text, COLORREF ink) {
  const LONG glyphTop = top + (rowHeight - kGlyphHeight) / 2;
  LONG x = layout.labelLeft + kTreeViewLabelPadding;
  for (wchar_t character : text) {
    if (x >= surface.width) break;
    // The box is inset by one pixel on each side so that neighbouring characters stay apart; a
    // space only advances x.
    if (character != L' ') canvas.Fill(RECT{x + 1, glyphTop, x + kTreeViewCharAdvance - 1, glyphTop + kGlyphHeight}, ink);
    x += kTreeViewCharAdvance;
  }
}

}  // namespace

void PaintTreeView(HWND hwnd, const TreeViewState& state) {
  BitmapSurface surface;
  if (headless::GetWindowSurface(hwnd, &surface) == FALSE || surface.bits == nullptr) return;
  CTreeCanvas canvas(surface);
  const COLORREF background = state.background == kTreeViewDefaultColor ? kDefaultBackground : state.background;
  const COLORREF text = state.text == kTreeViewDefaultColor ? kDefaultText : state.text;
  // The whole surface has to be filled because TreeViewProc answers WM_ERASEBKGND without drawing;
  // otherwise old rows would show through.
  canvas.Fill(RECT{0, 0, surface.width, surface.height}, background);
  const bool buttons = (static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & TVS_HASBUTTONS) != 0;
  const std::vector<TreeRow> rows = VisibleTreeRows(state);
  const int rowHeight = TreeRowHeight(state);
  int top = 0;
  // The test is on the row's top, so a last row that fits only in part is still painted and gets
  // clipped.
  for (std::size_t index = FirstVisibleRow(state, rows); index < rows.size() && top < surface.height; ++index) {
    const auto found = state.items.find(rows[index].item);
    if (found == state.items.end()) continue;
    const TreeNode& node = found->second;
    const bool caret = rows[index].item == state.caret;
    const TreeRowLayout layout = LayOutTreeRow(hwnd, state, rows[index]);
    // At depth 0 without TVS_LINESATROOT the layout has no button column (both edges are 0), so
    // top-level items show no button.
    if (buttons && !node.children.empty() && layout.buttonRight > layout.buttonLeft)
      PaintButton(canvas, layout, top, rowHeight, node.expanded, text);
    PaintIcon(canvas, state.images, caret ? node.selectedImage : node.image, layout.iconLeft, top, rowHeight);
    // Fill is opaque, so the highlight must go down before the text.
    if (caret) canvas.Fill(RECT{layout.labelLeft, top, layout.labelRight, top + rowHeight}, kHighlightBackground);
    const COLORREF ink = caret ? kHighlightText : text;
    if (state.labels != nullptr) {
      PaintLabel(*state.labels, surface, layout, top, rowHeight, node.text, ink);
    } else {
      PaintLabelBoxes(canvas, surface, layout, top, rowHeight, node.text, ink);
    }
    top += rowHeight;
  }
}

}  // namespace plat::detail
