// The drawn tree restored by the UI library inside a scroll view and painted headless: item
// captions indented by level, the image list's collapsed and expanded arrows on the buttons, a
// click on an arrow that opens the item (the script log holds the expansion before the click),
// a click on a child's label that moves the selection background to its row; and the view's bar
// at its end keeping the tree at the document's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "TreeFixture.h"
#include "controls/lists/tree/CTTreeCtrl.h"
#include "controls/lists/tree/ZUBTree.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollView.h"
#include "orvic/ITree.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The arrows as the image list holds them (RGBA) and as the window shows them (0xAARRGGBB).
constexpr std::uint32_t kTreeCollapsedRgba = 0x00A000FFu;
constexpr std::uint32_t kTreeExpandedRgba = 0xA000A0FFu;
constexpr std::uint32_t kTreeCollapsedShown = 0xFF00A000u;
constexpr std::uint32_t kTreeExpandedShown = 0xFFA000A0u;
constexpr std::uint32_t kTreeSelectionShown = 0xFF4040FFu;
constexpr std::uint32_t kTreeHoverShown = 0xFFFFE000u;
constexpr std::uint32_t kTreeWhite = 0xFFFFFFFFu;

bool TreeTextPixel(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80;
}

class TreeEndToEndTest : public TreeLibraryTest {
 protected:
  // A page of 200 x 160 at the screen's origin with a scroll view at (10, 10) of the size given,
  // holding a tree of that size with the properties given; the tree, null when the restore
  // failed.
  ITree* Restore(int viewWidth, int viewHeight, const std::string& treeProperties, const std::string& before = "") {
    const std::string size = Prop("Width", std::to_string(viewWidth)) + Prop("Height", std::to_string(viewHeight));
    WriteHostFile("config/layout/tree_page.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>" +
                      Prop("CreateType", "win") + Prop("XOffset", "0") + Prop("YOffset", "0") + Prop("Width", "200") +
                      Prop("Height", "160") + Prop("Background", "COLOR:RGB:255,255,255;") + "</Properties><Children>" +
                      before + "<UIObject Type=\"ScrollView\" Name=\"View\"><Properties>" + Prop("XOffset", "10") +
                      Prop("YOffset", "10") + size + Prop("VScrollStep", "20") + Prop("HScrollStep", "20") +
                      "</Properties><Children><UIObject Type=\"Tree\" Name=\"Tree\"><Properties>" + size +
                      treeProperties + "</Properties></UIObject></Children></UIObject></Children></UIObject></OrvicUILayout>");
    if (m_lib->RestoreFromFile(L"tree_page.xml", 0) == 0) return nullptr;
    m_treeId = m_lib->FindControlByName(L"Tree", 0);
    return dynamic_cast<ITree*>(m_lib->GetControl(m_treeId));
  }
  ZUBTree* Core() {
    auto* wrapper = dynamic_cast<CTTreeCtrl*>(m_lib->GetControl(m_treeId));
    return wrapper != nullptr ? wrapper->Core() : nullptr;
  }
  WinControl* Window(ITree* tree) {
    return reinterpret_cast<WinControl*>(plat::GetWindowLongPtrW(tree->GetHostWindow(), plat::GWLP_USERDATA));
  }
  IScrollView* View() { return dynamic_cast<IScrollView*>(m_lib->GetControl(m_lib->FindControlByName(L"View", 0))); }
  std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& call : DefaultRecordingScriptHost().GetCalls()) names.push_back(call.name);
    return names;
  }

  int m_treeId = 0;
};

TEST_F(TreeEndToEndTest, ATreeInAScrollViewDrawsItsRowsOpensOnTheArrowAndSelectsByClick) {
  const std::string path = WriteArrows(kTreeCollapsedRgba, kTreeExpandedRgba);
  const std::string images = "<UIObject Type=\"FileImageList\" Name=\"Arrows\"><Properties>" +
                             Prop("Images", path + "?0,0,10,10;" + path + "?10,0,20,10") + "</Properties></UIObject>";
  ITree* tree = Restore(150, 120,
                        Prop("ImageList", "Arrows") + Prop("CollapsingImageID", "0") + Prop("ExpandingImageID", "1") +
                            Prop("HoverBackground", "COLOR:RGB:255,224,0;") +
                            Prop("OnTreeExpandItem", "OnTreeExpandItem") + Prop("OnTreeClickItem", "OnTreeClickItem"),
                        images);
  ASSERT_NE(tree, nullptr);
  const std::uint32_t first = tree->InsertItem(0, L"Hills", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1);
  const std::uint32_t second = tree->InsertItem(0, L"Hedges", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1);
  tree->InsertItem(0, L"Heath", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1);
  tree->InsertItem(0, L"Hazel", -1, -1, 0, first, kTreeInsertLast, 1);
  const std::uint32_t child = tree->InsertItem(0, L"Holly", -1, -1, 0, first, kTreeInsertLast, 1);
  ASSERT_NE(child, 0u);
  WinControl* window = Window(tree);
  ASSERT_NE(window, nullptr);

  // The tree stands at (10, 10) of the window: captions from x 15, the collapsed arrow at 0..10
  // of the first row only, rows 20 apart.
  auto shown = PresentPlain(window);
  ASSERT_TRUE(shown.has_value());
  const auto captionLeft = [&](int row) {
    return BoxOf(*shown, RECT{10, 10 + row * 20, 160, 10 + row * 20 + 20}, TreeTextPixel).left - 10;
  };
  for (int row = 0; row < 3; ++row) {
    EXPECT_GE(captionLeft(row), 15) << row;
    EXPECT_LE(captionLeft(row), 17) << row;
  }
  EXPECT_EQ(Pixel(*shown, 10 + 5, 10 + 10), kTreeCollapsedShown) << "the first item's arrow";
  EXPECT_EQ(Pixel(*shown, 10 + 5, 10 + 30), kTreeWhite) << "the second item has no children";
  EXPECT_GT(captionLeft(3), 140) << "nothing on the fourth row yet";

  // A click on the arrow opens the first item: its children's captions from x 35.
  ClickAt(POINT{10 + 5, 10 + 10});
  EXPECT_EQ(tree->IsItemExpanding(first), 1);
  EXPECT_EQ(ScriptNames(), (std::vector<std::string>{"OnTreeExpandItem", "OnTreeClickItem"}));
  shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 10 + 5, 10 + 10), kTreeExpandedShown);
  for (int row = 1; row <= 2; ++row) {
    EXPECT_GE(captionLeft(row), 35) << row;
    EXPECT_LE(captionLeft(row), 37) << row;
  }
  EXPECT_GE(captionLeft(3), 15) << "the second top-level item moved down";
  EXPECT_LE(captionLeft(3), 17);

  // A click on the second child's label moves the selection background to row 2.
  RECT label{};
  tree->GetItemPtr(child)->GetRect(&label, TRUE);
  ClickAt(POINT{label.left + 3, (label.top + label.bottom) / 2});
  EXPECT_EQ(tree->GetSelectedItem(), child);
  shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 10 + 140, 10 + 50), kTreeSelectionShown) << "the selected row";
  EXPECT_EQ(Pixel(*shown, 10 + 140, 10 + 10), kTreeWhite) << "no longer on the first row";
  EXPECT_EQ(tree->GetNextSiblingItem(first), second);

  // The pointer over the first row: the hover background in the layout's colour.
  m_driver.mouse_move(10 + 100, 10 + 10);
  m_driver.pump_until_idle();
  shown = SettledPlain(window);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 10 + 140, 10 + 10), kTreeHoverShown);
  EXPECT_EQ(Pixel(*shown, 10 + 140, 10 + 50), kTreeSelectionShown);
}

// Twelve rows in a view of 100: at the bar's end every offset is the document's end, an
// expansion keeps the view there, and collapsing until the document fits gives offset 0.
TEST_F(TreeEndToEndTest, AtTheBarsEndTheTreeStaysAtTheDocumentsEnd) {
  ITree* tree = Restore(150, 100, Prop("OnSCDocOffSetChange", "Offset"));
  ASSERT_NE(tree, nullptr);
  const std::uint32_t top = tree->InsertItem(0, L"top", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1);
  for (int i = 0; i < 3; ++i) tree->InsertItem(0, L"child", -1, -1, 0, top, kTreeInsertLast, 1);
  for (int i = 0; i < 7; ++i) tree->InsertItem(0, L"item", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1);
  IScrollView* view = View();
  ASSERT_NE(view, nullptr);
  ZUBTree* core = Core();
  ASSERT_NE(core, nullptr);
  EXPECT_NE(core->GetHostScrollViewId(), 0);
  auto* bar = dynamic_cast<IScrollBar*>(view->GetVScrollBar());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(core->GetDocumentRect().bottom - core->GetDocumentRect().top, 160);

  ASSERT_EQ(view->VScrollToEnd(), 1);
  SCROLLINFO info{};
  bar->GetScrollInfo(&info);
  ASSERT_NE(info.nMax, 0);
  ASSERT_EQ(info.nPos, info.nMax);
  EXPECT_EQ(core->GetDocumentRect().top, -60);
  core->GetScrollContent()->SetScrollY(20);
  EXPECT_EQ(core->GetDocumentRect().top, -60) << "the bar's end keeps the document's end";

  ASSERT_EQ(tree->Expand(top, 1), 1);  // 220 pixels
  EXPECT_EQ(core->GetDocumentRect().top, -120);
  bar->GetScrollInfo(&info);
  EXPECT_EQ(info.nPos, info.nMax) << "the bar follows to its new end";

  DefaultRecordingScriptHost().ClearRecords();
  // Seven rows with top open, four with it closed: those fit.
  for (int i = 0; i < 4; ++i) tree->DeleteItem(tree->GetNextSiblingItem(top), 1);
  ASSERT_EQ(tree->Expand(top, 0), 1);
  EXPECT_EQ(core->GetDocumentRect().top, 0);
  const auto calls = DefaultRecordingScriptHost().GetCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().args[3].integer, 0) << "the last offset reported";
}

}  // namespace
}  // namespace OrvicTest
