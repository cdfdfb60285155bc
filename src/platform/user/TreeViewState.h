// The records of the tree view window class (TreeView.cpp: items, messages and input;
// TreeViewPaint.cpp: painting) and the row layout both use. Not part of the layer's interface
// (that is platform/TreeView.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/TreeView.h"
#include "platform/User.h"

namespace plat::detail {

// An item's key: its handle's number. 0 stands for "no item" and, as a parent, for the root.
using TreeKey = std::uintptr_t;

struct TreeNode {
  TreeKey parent = 0;  // 0 for a top-level item
  std::vector<TreeKey> children;
  std::wstring text;
  int image = 0;
  int selectedImage = 0;
  LPARAM lParam = 0;
  bool expanded = false;
};

struct TreeViewState {
  std::map<TreeKey, TreeNode> items;
  std::vector<TreeKey> roots;
  TreeKey caret = 0;
  TreeKey firstVisible = 0;  // 0: the first row
  HIMAGELIST images = nullptr;
  COLORREF background = kTreeViewDefaultColor;
  COLORREF text = kTreeViewDefaultColor;
  // The owner's drawer of the labels; null: one box per character.
  std::shared_ptr<ILabelDrawer> labels;
};

// One shown item: its key and its depth (0 for top-level items).
struct TreeRow {
  TreeKey item = 0;
  int depth = 0;
};

// Where the parts of one row lie, in client x coordinates (right edges exclusive). Without a
// button column buttonLeft == buttonRight; without an image list iconLeft == iconRight.
struct TreeRowLayout {
  int buttonLeft = 0;
  int buttonRight = 0;
  int iconLeft = 0;
  int iconRight = 0;
  int labelLeft = 0;
  int labelRight = 0;
};

// The items shown from the top, descending only into expanded items.
std::vector<TreeRow> VisibleTreeRows(const TreeViewState& state);
// The index of the first visible item among the rows (0 when it is not shown).
std::size_t FirstVisibleRow(const TreeViewState& state, const std::vector<TreeRow>& rows);
// The row height: the image list's image height and the label drawer's line height, at least
// kTreeViewTextHeight.
int TreeRowHeight(const TreeViewState& state);
// The image list's image width, 0 without a usable list.
int TreeIconWidth(const TreeViewState& state);
TreeRowLayout LayOutTreeRow(HWND hwnd, const TreeViewState& state, const TreeRow& row);

// The width of a label's text: the label drawer's, without one kTreeViewCharAdvance per character.
int TreeLabelTextWidth(const TreeViewState& state, const std::wstring& text);

// Paints the whole client area (TreeViewPaint.cpp).
void PaintTreeView(HWND hwnd, const TreeViewState& state);

// The class procedure of "SysTreeView32" (TreeView.cpp).
LRESULT TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace plat::detail
