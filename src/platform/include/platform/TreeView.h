// The tree view window class "SysTreeView32" (the common controls' tree): its messages,
// records, styles and notification values, with the numbers its callers store, and the fixed
// row layout this layer draws and hit-tests.
//
// A tree view keeps items, each with a parent, ordered children, a text, an image, a selected
// image, an lParam and an expanded flag, plus the caret (the selected item) and the first
// visible item. Item handles are non-zero, fit in 32 bits and never take the special values
// TVI_ROOT, TVI_FIRST and TVI_LAST; they are not reused. A press on an item's label or icon
// moves the caret there, a press on its button opens or closes it; the parent then gets
// WM_NOTIFY with an NMHDR {tree view, control id, NM_CLICK} (NM_DBLCLK for a double click).
// A right press moves nothing and sends NM_RCLICK.
// The window paints its background, the items' buttons, icons and labels, the caret's label
// in the highlight colours. This layer has no fonts: the window's owner hands it a label
// drawer (SetTreeViewLabelDrawer) that draws and measures text with the owner's fonts; until
// it has one, a label is one solid box of the text colour per character, at a fixed advance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Gdi.h"
#include "platform/WindowConstants.h"

namespace plat {

inline constexpr wchar_t kTreeViewClassName[] = L"SysTreeView32";

// An item of a tree view; the value is the item's number, not an address.
struct TreeViewItem;
using HTREEITEM = TreeViewItem*;

// The special handles: as parent (TVI_ROOT), as insert-after value (all three). The values are
// kept in 32 bits, as the controls that store handles in 32 bits pass them; the sign-extended
// forms are taken as the same values.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(0xFFFF0000u));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(0xFFFF0001u));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(0xFFFF0002u));

// Messages.
constexpr UINT TVM_DELETEITEM = 0x1101;   // lParam item (TVI_ROOT or null: every item); TRUE, FALSE for an unknown item
constexpr UINT TVM_SETIMAGELIST = 0x1109; // wParam TVSIL_NORMAL, lParam HIMAGELIST; the previous list
constexpr UINT TVM_GETNEXTITEM = 0x110A;  // wParam TVGN_*, lParam item; the item found, 0 when none
constexpr UINT TVM_SELECTITEM = 0x110B;   // wParam TVGN_CARET or TVGN_FIRSTVISIBLE, lParam item; TRUE, FALSE when unknown
constexpr UINT TVM_HITTEST = 0x1111;      // lParam TVHITTESTINFO*; the item under the point, 0 when none
constexpr UINT TVM_SETBKCOLOR = 0x111D;   // lParam COLORREF (-1: the default); the previous colour, -1 for the default
constexpr UINT TVM_SETTEXTCOLOR = 0x111E; // the same for the text colour
constexpr UINT TVM_INSERTITEMW = 0x1132;  // lParam TVINSERTSTRUCTW*; the new item, 0 on failure
constexpr UINT TVM_GETITEMW = 0x113E;     // lParam TVITEMW* (hItem and mask set); TRUE, FALSE for an unknown item
constexpr UINT TVM_SETITEMW = 0x113F;     // lParam TVITEMW* (hItem and mask set); TRUE, FALSE for an unknown item

// TVM_GETNEXTITEM and TVM_SELECTITEM codes.
constexpr WPARAM TVGN_ROOT = 0x0;
constexpr WPARAM TVGN_NEXT = 0x1;
constexpr WPARAM TVGN_PREVIOUS = 0x2;
constexpr WPARAM TVGN_PARENT = 0x3;
constexpr WPARAM TVGN_CHILD = 0x4;
constexpr WPARAM TVGN_FIRSTVISIBLE = 0x5;
constexpr WPARAM TVGN_CARET = 0x9;

// TVM_SETIMAGELIST kinds.
constexpr WPARAM TVSIL_NORMAL = 0;

// TVITEMW masks.
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;

// TVHITTESTINFO flags.
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;

// Styles.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;

// The colour value that stands for the default colour (white background, black text).
constexpr COLORREF kTreeViewDefaultColor = 0xFFFFFFFFu;

struct TVITEMW {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  wchar_t* pszText = nullptr;  // set: a terminated text (null: empty); get: the caller's buffer
  int cchTextMax = 0;          // get: the buffer's capacity in characters, terminator included
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};

struct TVINSERTSTRUCTW {
  HTREEITEM hParent = nullptr;       // TVI_ROOT or null: a top-level item
  HTREEITEM hInsertAfter = nullptr;  // TVI_FIRST (TVI_ROOT counts as it), TVI_LAST or a sibling
  TVITEMW item;
};

struct TVHITTESTINFO {
  POINT pt;  // client coordinates
  UINT flags = 0;
  HTREEITEM hItem = nullptr;
};

// The row layout. Rows are as high as the image list's images and the label drawer's line,
// at least kTreeViewTextHeight; the first visible item's row starts at y 0. A row at depth d
// (0 for top-level items) holds c = d + 1 columns of kTreeViewIndent (d without
// TVS_LINESATROOT): the indent, then the button in the last column; then the icon (the image
// list's width, when there is a list), then the label: kTreeViewLabelPadding, the text's width
// (the label drawer's, without one kTreeViewCharAdvance per character), kTreeViewLabelPadding.
constexpr int kTreeViewTextHeight = 16;
constexpr int kTreeViewIndent = 16;
constexpr int kTreeViewCharAdvance = 6;
constexpr int kTreeViewLabelPadding = 2;

// What draws a tree view's labels: one line of text each, measured and drawn with the fonts of
// the window's owner. Called on the UI thread while the window lays out or paints.
class ILabelDrawer {
 public:
  virtual ~ILabelDrawer() = default;
  // The height of a line of text in pixels; 0 when the drawer has no font.
  virtual int GetLineHeight() = 0;
  // The advance of the whole text in pixels; 0 for an empty text or without a font.
  virtual int GetTextWidth(const std::wstring& text) = 0;
  // Draws text in colour OVER the surface's pixels, the top-left of its line at origin,
  // changing no pixel outside clip (which lies inside the surface); FALSE when nothing could
  // be drawn. Keeps nothing it is given.
  virtual BOOL DrawLabel(const BitmapSurface& surface, const RECT& clip, POINT origin, const std::wstring& text,
                         COLORREF color) = 0;
};

// Hands the tree view the drawer of its labels (null: the boxes again), lays it out and
// repaints it; the window keeps the drawer until it is destroyed or given another. FALSE for
// a window that is no tree view.
BOOL SetTreeViewLabelDrawer(HWND tree, std::shared_ptr<ILabelDrawer> drawer);

}  // namespace plat
