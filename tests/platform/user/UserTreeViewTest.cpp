// The tree view window class: items inserted, read, changed, walked and removed through its
// messages; the caret and the first visible item; the hit test over the fixed row layout; the
// presses that select, open and notify the parent; the keys that move the caret and open and
// close items; the painted background, icons and labels; and the owner's label drawer, which
// measures, draws and hit-tests the labels in its place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessDriver.h"
#include "UserTestWindows.h"
#include "support/RectCompare.h"
#include "platform/Gdi.h"
#include "platform/TreeView.h"
#include "platform/User.h"

namespace OrvicTest {
namespace {

using namespace plat;

constexpr DWORD kTreeViewTestStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
constexpr UINT_PTR kTreeViewTestId = 7;

class UserTreeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = parents.Create(100, 100, 300, 200);
    tree = CreateWindowExW(0, kTreeViewClassName, L"", kTreeViewTestStyle, 10, 20, 200, 100, parent,
                           reinterpret_cast<HMENU>(kTreeViewTestId), nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    // The parent keeps a copy of each notice: the header lives only during the call.
    parents.handler = [this](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (msg == WM_NOTIFY) notices.push_back(*reinterpret_cast<const NMHDR*>(lParam));
      return std::nullopt;
    };
    driver.pump_until_idle();
  }

  HTREEITEM Insert(const wchar_t* text, HTREEITEM parentItem = TVI_ROOT, HTREEITEM after = TVI_LAST, int image = 0,
                   int selectedImage = 0, LPARAM data = 0) {
    TVINSERTSTRUCTW insert;
    insert.hParent = parentItem;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  HTREEITEM Next(WPARAM code, HTREEITEM item = nullptr) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  std::wstring Text(HTREEITEM item) {
    wchar_t buffer[64] = {};
    TVITEMW query;
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = buffer;
    query.cchTextMax = 64;
    return SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query)) != 0 ? buffer : L"(none)";
  }
  LRESULT Select(WPARAM code, HTREEITEM item) {
    return SendMessageW(tree, TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(item));
  }
  HTREEITEM Hit(int x, int y, UINT* flags) {
    TVHITTESTINFO info;
    info.pt = POINT{x, y};
    const LRESULT item = SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(item), info.hItem);
    *flags = info.flags;
    return info.hItem;
  }
  // A press at a client point of the tree view.
  void PressAt(int x, int y) {
    driver.click(100 + 10 + x, 100 + 20 + y);
    driver.pump_until_idle();
  }
  // The tree view's pixel as 0xAARRGGBB after it painted.
  DWORD PixelAt(int x, int y) {
    InvalidateRect(tree, nullptr, FALSE);
    UpdateWindow(tree);
    return driver.screen_pixel(tree, x, y).value_or(0);
  }

  HeadlessDriver driver;
  CRecordingWindows parents{L"TreeViewParent"};
  HWND parent = nullptr;
  HWND tree = nullptr;
  std::vector<NMHDR> notices;
};

TEST_F(UserTreeViewTest, ItemsAreInsertedWhereTheInsertAfterValueSaysAndWalkedInOrder) {
  const HTREEITEM b = Insert(L"b");
  const HTREEITEM d = Insert(L"d");
  const HTREEITEM a = Insert(L"a", TVI_ROOT, TVI_FIRST);
  const HTREEITEM c = Insert(L"c", nullptr, b);
  const HTREEITEM first = Insert(L"first", TVI_ROOT, TVI_ROOT);  // TVI_ROOT as insert-after: first
  const HTREEITEM child = Insert(L"child", b);
  for (HTREEITEM item : {a, b, c, d, first, child}) {
    const auto value = reinterpret_cast<std::uintptr_t>(item);
    EXPECT_NE(value, 0u);
    EXPECT_LT(value, 0xFFFF0000u) << "handles fit in 32 bits and miss the special values";
  }
  std::vector<std::wstring> order;
  for (HTREEITEM item = Next(TVGN_ROOT); item != nullptr; item = Next(TVGN_NEXT, item)) order.push_back(Text(item));
  EXPECT_EQ(order, (std::vector<std::wstring>{L"first", L"a", L"b", L"c", L"d"}));
  EXPECT_EQ(Next(TVGN_PREVIOUS, c), b);
  EXPECT_EQ(Next(TVGN_PREVIOUS, first), nullptr);
  EXPECT_EQ(Next(TVGN_CHILD, b), child);
  EXPECT_EQ(Next(TVGN_CHILD, TVI_ROOT), first);
  EXPECT_EQ(Next(TVGN_PARENT, child), b);
  EXPECT_EQ(Next(TVGN_PARENT, b), nullptr) << "a top-level item has no parent";
  EXPECT_EQ(Next(TVGN_NEXT, child), nullptr);
  // The sign-extended root value is the same root.
  const auto wideRoot = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0xFFFF0000u)));
  EXPECT_EQ(Next(TVGN_CHILD, wideRoot), first);

  // Refusals: an unknown parent or sibling, a sibling under another parent, no record.
  EXPECT_EQ(Insert(L"x", reinterpret_cast<HTREEITEM>(std::uintptr_t{0xBAD})), nullptr);
  EXPECT_EQ(Insert(L"x", TVI_ROOT, reinterpret_cast<HTREEITEM>(std::uintptr_t{0xBAD})), nullptr);
  EXPECT_EQ(Insert(L"x", TVI_ROOT, child), nullptr);
  EXPECT_EQ(SendMessageW(tree, TVM_INSERTITEMW, 0, 0), 0);

  // Removal takes the subtree; unknown items are refused; the root removes everything.
  EXPECT_EQ(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(b)), TRUE);
  EXPECT_EQ(Text(child), L"(none)");
  EXPECT_EQ(Next(TVGN_NEXT, a), c);
  EXPECT_EQ(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(b)), FALSE);
  EXPECT_EQ(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)), TRUE);
  EXPECT_EQ(Next(TVGN_ROOT), nullptr);
  EXPECT_NE(Insert(L"again"), a) << "handles are not reused";
}

TEST_F(UserTreeViewTest, ItemFieldsAreReadAndChangedByMaskAndTextStaysInsideTheCapacity) {
  const HTREEITEM item = Insert(L"Heather", TVI_ROOT, TVI_LAST, 3, 4, 0x1234);
  TVITEMW query;
  query.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  query.hItem = item;
  ASSERT_EQ(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query)), TRUE);
  EXPECT_EQ(query.iImage, 3);
  EXPECT_EQ(query.iSelectedImage, 4);
  EXPECT_EQ(query.lParam, 0x1234);

  // At most capacity - 1 characters and a terminator; nothing past the capacity.
  struct Case {
    int capacity;
    std::wstring expected;
  };
  for (const Case& c : {Case{1, L""}, Case{4, L"Hea"}, Case{8, L"Heather"}, Case{20, L"Heather"}}) {
    std::wstring buffer(24, L'#');
    TVITEMW text;
    text.mask = TVIF_TEXT;
    text.hItem = item;
    text.pszText = buffer.data();
    text.cchTextMax = c.capacity;
    ASSERT_EQ(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&text)), TRUE);
    EXPECT_EQ(std::wstring(buffer.c_str()), c.expected) << c.capacity;
    EXPECT_EQ(buffer.substr(static_cast<std::size_t>(c.capacity)), std::wstring(24 - c.capacity, L'#')) << c.capacity;
  }

  TVITEMW change;
  change.mask = TVIF_TEXT | TVIF_PARAM;
  change.hItem = item;
  change.pszText = const_cast<wchar_t*>(L"Gorse");
  change.lParam = 99;
  change.iImage = 8;  // not in the mask: kept
  ASSERT_EQ(SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)), TRUE);
  EXPECT_EQ(Text(item), L"Gorse");
  query = TVITEMW{};
  query.mask = TVIF_IMAGE | TVIF_PARAM;
  query.hItem = item;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
  EXPECT_EQ(query.iImage, 3);
  EXPECT_EQ(query.lParam, 99);

  // An unknown item or no record: FALSE, nothing written.
  TVITEMW unknown;
  unknown.mask = TVIF_IMAGE;
  unknown.hItem = reinterpret_cast<HTREEITEM>(std::uintptr_t{0xBAD});
  unknown.iImage = -5;
  EXPECT_EQ(SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&unknown)), FALSE);
  EXPECT_EQ(unknown.iImage, -5);
  EXPECT_EQ(SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&unknown)), FALSE);
  EXPECT_EQ(SendMessageW(tree, TVM_GETITEMW, 0, 0), FALSE);
  EXPECT_EQ(SendMessageW(tree, TVM_SETITEMW, 0, 0), FALSE);
  EXPECT_EQ(SendMessageW(tree, TVM_HITTEST, 0, 0), 0);
}

TEST_F(UserTreeViewTest, TheCaretAndTheFirstVisibleItemOpenTheirAncestorsAndColoursAnswerThePreviousOne) {
  const HTREEITEM top = Insert(L"top");
  const HTREEITEM child = Insert(L"child", top);
  const HTREEITEM below = Insert(L"below");
  EXPECT_EQ(Next(TVGN_CARET), nullptr);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), top);
  UINT flags = 0;
  EXPECT_EQ(Hit(30, 16 + 4, &flags), below) << "the child is hidden while its parent is closed";

  EXPECT_EQ(Select(TVGN_CARET, child), TRUE);
  EXPECT_EQ(Next(TVGN_CARET), child);
  EXPECT_EQ(Hit(40, 16 + 4, &flags), child) << "selecting opened the parent";
  EXPECT_EQ(Select(TVGN_FIRSTVISIBLE, below), TRUE);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), below);
  EXPECT_EQ(Hit(30, 4, &flags), below);
  EXPECT_EQ(Select(TVGN_CARET, reinterpret_cast<HTREEITEM>(std::uintptr_t{0xBAD})), FALSE);
  EXPECT_EQ(Select(0x8, top), FALSE) << "only the caret and the first visible item";
  EXPECT_EQ(Select(TVGN_CARET, nullptr), TRUE);
  EXPECT_EQ(Next(TVGN_CARET), nullptr);

  // Removing the first visible item gives its row to the next one; removing the caret clears it.
  Select(TVGN_CARET, below);
  SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(below));
  EXPECT_EQ(Next(TVGN_CARET), nullptr);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), child);

  EXPECT_EQ(SendMessageW(tree, TVM_SETBKCOLOR, 0, 0x00E0FFFF), -1);
  EXPECT_EQ(SendMessageW(tree, TVM_SETBKCOLOR, 0, 0x00123456), 0x00E0FFFF);
  EXPECT_EQ(SendMessageW(tree, TVM_SETTEXTCOLOR, 0, 0x00FF0000), -1);
  EXPECT_EQ(SendMessageW(tree, TVM_SETTEXTCOLOR, 0, 0), 0x00FF0000);
  const HIMAGELIST list = ImageList_Create(8, 8, 0, 1, 0);
  EXPECT_EQ(SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list)), 0);
  EXPECT_EQ(SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, 0), reinterpret_cast<LRESULT>(list));
  ImageList_Destroy(list);
}

// Rows 16 high without an image list: a top-level row holds the button column 0..16 and the
// label from 16 (2 + 6 per character + 2); a child's row is one column further right.
TEST_F(UserTreeViewTest, TheHitTestNamesThePartOfTheRowUnderThePoint) {
  const HTREEITEM top = Insert(L"ab");
  const HTREEITEM child = Insert(L"cd", top);
  Select(TVGN_CARET, child);
  struct Case {
    int x;
    int y;
    HTREEITEM item;
    UINT flags;
  };
  const Case cases[] = {
      {3, 5, top, TVHT_ONITEMBUTTON},   {17, 5, top, TVHT_ONITEMLABEL},   {31, 5, top, TVHT_ONITEMLABEL},
      {32, 5, top, TVHT_ONITEMRIGHT},   {5, 20, child, TVHT_ONITEMINDENT}, {20, 20, child, TVHT_ONITEMBUTTON},
      {40, 20, child, TVHT_ONITEMLABEL}, {40, 40, nullptr, TVHT_NOWHERE},  {-1, 5, nullptr, TVHT_NOWHERE},
      {250, 5, nullptr, TVHT_NOWHERE},
  };
  for (const Case& c : cases) {
    UINT flags = 0;
    EXPECT_EQ(Hit(c.x, c.y, &flags), c.item) << c.x << "," << c.y;
    EXPECT_EQ(flags, c.flags) << c.x << "," << c.y;
  }

  // An image list of 8 x 20: rows 20 high, the icon between button and label.
  const HIMAGELIST list = ImageList_Create(8, 20, 0, 1, 0);
  SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
  UINT flags = 0;
  EXPECT_EQ(Hit(20, 25, &flags), child);
  EXPECT_EQ(flags, TVHT_ONITEMBUTTON);
  EXPECT_EQ(Hit(17, 5, &flags), top);
  EXPECT_EQ(flags, TVHT_ONITEMICON);
  EXPECT_EQ(Hit(24, 5, &flags), top);
  EXPECT_EQ(flags, TVHT_ONITEMLABEL);
  ImageList_Destroy(list);
}

TEST_F(UserTreeViewTest, APressSelectsOrTogglesAndTellsTheParent) {
  const HTREEITEM top = Insert(L"ab");
  Insert(L"cd", top);
  const HTREEITEM second = Insert(L"ef");

  PressAt(20, 16 + 5);  // the second row's label
  EXPECT_EQ(Next(TVGN_CARET), second);
  EXPECT_EQ(GetFocus(), tree);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].hwndFrom, tree);
  EXPECT_EQ(notices[0].idFrom, kTreeViewTestId);
  EXPECT_EQ(notices[0].code, NM_CLICK);

  PressAt(5, 5);  // the first row's button opens it; the caret stays
  EXPECT_EQ(Next(TVGN_CARET), second);
  UINT flags = 0;
  EXPECT_NE(Hit(40, 16 + 5, &flags), second) << "the child now takes the second row";
  EXPECT_EQ(Hit(20, 32 + 5, &flags), second);

  PressAt(20, 90);  // below the rows: still told, nothing selected
  EXPECT_EQ(Next(TVGN_CARET), second);
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[2].code, NM_CLICK);

  // A second press at once on the same point is a double click.
  PressAt(20, 5);
  PressAt(20, 5);
  ASSERT_EQ(notices.size(), 5u);
  EXPECT_EQ(notices[3].code, NM_CLICK);
  EXPECT_EQ(notices[4].code, NM_DBLCLK);
  EXPECT_EQ(Next(TVGN_CARET), top);

  // Closing the parent of the caret moves the caret up to it.
  Select(TVGN_CARET, Next(TVGN_CHILD, top));
  PressAt(5, 5);
  EXPECT_EQ(Next(TVGN_CARET), top);
}

TEST_F(UserTreeViewTest, ARightPressTellsTheParentWithItsOwnNoticeAndMovesNoCaret) {
  const HTREEITEM first = Insert(L"ab");
  Insert(L"cd");
  Select(TVGN_CARET, first);
  driver.click(100 + 10 + 20, 100 + 20 + 16 + 5, headless::MouseButton::Right);  // the second row's label
  driver.pump_until_idle();
  EXPECT_EQ(Next(TVGN_CARET), first);
  EXPECT_EQ(GetFocus(), tree);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].code, NM_RCLICK);
  EXPECT_EQ(notices[0].hwndFrom, tree) << "sent as a press's notice is";
}

// Keys typed after a press on a row move the caret as the platform's tree view does; Right
// and Left open, enter, close and leave items.
TEST_F(UserTreeViewTest, KeysAfterAPressMoveTheCaretAndOpenAndCloseItems) {
  const HTREEITEM top = Insert(L"ab");
  const HTREEITEM childA = Insert(L"cd", top);
  const HTREEITEM childB = Insert(L"ce", top);
  const HTREEITEM second = Insert(L"ef");
  const HTREEITEM third = Insert(L"gh");
  auto expanded = [&] {
    UINT flags = 0;
    return Hit(40, 16 + 5, &flags) == childA;  // the child shows in the second row
  };
  PressAt(20, 5);  // the first row's label
  ASSERT_EQ(GetFocus(), tree);
  ASSERT_EQ(Next(TVGN_CARET), top);
  struct Step {
    UINT key;
    HTREEITEM caret;
    bool open;
  };
  const Step steps[] = {
      {VK_DOWN, second, false}, {VK_UP, top, false},     {VK_RIGHT, top, true},      {VK_RIGHT, childA, true},
      {VK_DOWN, childB, true},  {VK_DOWN, second, true}, {VK_END, third, true},      {VK_HOME, top, true},
      {VK_NEXT, third, true},   {VK_PRIOR, top, true},   {VK_DOWN, childA, true},    {VK_LEFT, top, true},
      {VK_LEFT, top, false},    {VK_LEFT, top, false},   {VK_RIGHT, top, true},      {'A', top, true},
  };
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(index++);
    driver.key_press(step.key);
    driver.pump_until_idle();
    EXPECT_EQ(Text(Next(TVGN_CARET)), Text(step.caret));
    EXPECT_EQ(expanded(), step.open);
  }
  // Without a caret a key gives it to the first row, End to the last.
  Select(TVGN_CARET, nullptr);
  driver.key_press(VK_END);
  driver.pump_until_idle();
  EXPECT_EQ(Next(TVGN_CARET), third);
  Select(TVGN_CARET, nullptr);
  driver.key_press(VK_DOWN);
  driver.pump_until_idle();
  EXPECT_EQ(Next(TVGN_CARET), top);
}

// The pixels: the background colour, each row's icon (the selected image on the caret's row),
// the caret's highlighted label and the text colour's character boxes.
TEST_F(UserTreeViewTest, ItPaintsTheBackgroundTheIconsAndTheLabels) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 48;
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  void* bits = nullptr;
  const HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(strip, nullptr);
  const std::uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};  // red, green, blue images
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 48; ++x) pixels[y * 48 + x] = colours[x / 16];
  }
  const HIMAGELIST list = ImageList_Create(16, 16, 0, 3, 0);
  ASSERT_EQ(ImageList_Add(list, strip, nullptr), 0);
  DeleteObject(strip);
  SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
  SendMessageW(tree, TVM_SETBKCOLOR, 0, RGB(255, 255, 224));
  SendMessageW(tree, TVM_SETTEXTCOLOR, 0, RGB(128, 0, 0));
  Insert(L"aa", TVI_ROOT, TVI_LAST, 0, 2);
  const HTREEITEM second = Insert(L"bb", TVI_ROOT, TVI_LAST, 1, 2);
  Insert(L"cc", TVI_ROOT, TVI_LAST, 7, 7);  // no such image: no icon

  EXPECT_EQ(PixelAt(100, 80), 0xFFFFFFE0u) << "the background below the rows";
  EXPECT_EQ(PixelAt(16 + 8, 8), 0xFFFF0000u) << "the first row's icon";
  EXPECT_EQ(PixelAt(16 + 8, 16 + 8), 0xFF00FF00u) << "the second row's icon";
  EXPECT_EQ(PixelAt(16 + 8, 32 + 8), 0xFFFFFFE0u) << "no image, no icon";
  EXPECT_EQ(PixelAt(32 + 2 + 3, 8), 0xFF800000u) << "a character box in the text colour";
  EXPECT_EQ(PixelAt(32 + 1, 8), 0xFFFFFFE0u) << "the label's padding";

  Select(TVGN_CARET, second);
  EXPECT_EQ(PixelAt(16 + 8, 16 + 8), 0xFF0000FFu) << "the caret's row shows the selected image";
  EXPECT_EQ(PixelAt(32 + 1, 16 + 8), 0xFF0078D7u) << "the caret's label is highlighted";
  EXPECT_EQ(PixelAt(32 + 2 + 3, 16 + 8), 0xFFFFFFFFu) << "in the highlight's text colour";
  ImageList_Destroy(list);
  EXPECT_EQ(PixelAt(17, 8), 0xFFFFFFE0u) << "a destroyed list shows no icons";
}

// An owner's label drawer: lines of 20 pixels, 10 pixels a character and 1 more; it keeps each
// call and marks the pixel at the origin in the colour it was given.
class RecordingLabelDrawer final : public ILabelDrawer {
 public:
  struct Call {
    std::wstring text;
    RECT clip{};
    POINT origin{};
    COLORREF color = 0;
  };
  int GetLineHeight() override { return 20; }
  int GetTextWidth(const std::wstring& text) override { return text.empty() ? 0 : static_cast<int>(text.size()) * 10 + 1; }
  BOOL DrawLabel(const BitmapSurface& surface, const RECT& clip, POINT origin, const std::wstring& text,
                 COLORREF color) override {
    calls.push_back(Call{text, clip, origin, color});
    if (origin.x < clip.left || origin.y < clip.top || origin.x >= clip.right || origin.y >= clip.bottom) return FALSE;
    const std::uint32_t pixel = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
    std::memcpy(surface.bits + origin.y * surface.stride + origin.x * 4, &pixel, sizeof(pixel));
    return TRUE;
  }
  std::vector<Call> calls;
};

TEST_F(UserTreeViewTest, AnOwnersLabelDrawerMeasuresDrawsAndHitTestsTheLabels) {
  SendMessageW(tree, TVM_SETBKCOLOR, 0, RGB(255, 255, 224));
  SendMessageW(tree, TVM_SETTEXTCOLOR, 0, RGB(128, 0, 0));
  Insert(L"aa");
  const HTREEITEM second = Insert(L"bbb");
  Insert(L"");
  Select(TVGN_CARET, second);
  auto drawer = std::make_shared<RecordingLabelDrawer>();
  EXPECT_FALSE(SetTreeViewLabelDrawer(parent, drawer)) << "only a tree view takes one";
  ASSERT_TRUE(SetTreeViewLabelDrawer(tree, drawer));

  // Rows are as high as the drawer's lines; a label is as wide as the drawer's text and the
  // padding on both sides (16 + 4 + 21 for "aa", 16 + 4 + 31 for "bbb").
  EXPECT_EQ(PixelAt(16 + 2, 0), 0xFF800000u) << "the first label's origin, in the text colour";
  EXPECT_EQ(PixelAt(16 + 2, 20), 0xFFFFFFFFu) << "the caret's label in the highlight's text colour";
  EXPECT_EQ(PixelAt(16 + 1, 20 + 2), 0xFF0078D7u) << "on the highlight";
  EXPECT_EQ(PixelAt(16 + 34, 20 + 19), 0xFF0078D7u) << "the highlight covers the measured label";
  EXPECT_EQ(PixelAt(16 + 35, 20 + 19), 0xFFFFFFE0u);
  EXPECT_EQ(PixelAt(16 + 6, 10), 0xFFFFFFE0u) << "no character boxes beside the drawer's text";
  ASSERT_EQ(drawer->calls.size() % 2, 0u);
  ASSERT_GE(drawer->calls.size(), 2u);
  const RecordingLabelDrawer::Call& first = drawer->calls[drawer->calls.size() - 2];
  const RecordingLabelDrawer::Call& caret = drawer->calls.back();
  EXPECT_EQ(first.text, L"aa") << "an empty label is not drawn";
  EXPECT_EQ(first.clip, (RECT{16, 0, 16 + 25, 20}));
  EXPECT_EQ(first.origin.x, 18);
  EXPECT_EQ(first.origin.y, 0);
  EXPECT_EQ(first.color, RGB(128, 0, 0));
  EXPECT_EQ(caret.text, L"bbb");
  EXPECT_EQ(caret.clip, (RECT{16, 20, 16 + 35, 40}));
  EXPECT_EQ(caret.color, RGB(255, 255, 255));

  UINT flags = 0;
  EXPECT_EQ(Hit(16 + 34, 39, &flags), second);
  EXPECT_EQ(flags, TVHT_ONITEMLABEL);
  EXPECT_EQ(Hit(16 + 35, 39, &flags), second);
  EXPECT_EQ(flags, TVHT_ONITEMRIGHT);

  // Taken back, the boxes of the stand-in come again at the fixed row height.
  ASSERT_TRUE(SetTreeViewLabelDrawer(tree, nullptr));
  EXPECT_EQ(PixelAt(16 + 2 + 3, 16 + 8), 0xFFFFFFFFu) << "a character box of the caret's label";
}

}  // namespace
}  // namespace OrvicTest
