// The drawn tree opened and closed row by row, as a user clicks the arrows one after another,
// draws what a tree built in that final state draws: every row that moved is drawn where it went
// (a pass that leaves unmoved rows alone must not leave a moved one behind), with its caption,
// its arrow and the selection. Both trees stand side by side in one window restored by the UI
// library, and are looked at through the settle path.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "TreeFixture.h"
#include "orvic/ITree.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

constexpr int kTreeDrawParents = 3;
constexpr int kTreeDrawChildren = 2;
constexpr int kTreeDrawRow = 20;
// The page stands at the screen's origin. Each tree fills a scroll view of 150 x 140 (seven of
// the nine rows the open tree has) at (left, 10): the tree opened by clicks on the left, the one
// built open on the right.
constexpr int kTreeDrawTop = 10;
constexpr int kTreeDrawWidth = 150;
constexpr int kTreeDrawHeight = 140;
constexpr int kOpenedLeft = 10;
constexpr int kBuiltLeft = 210;
// The arrows as the image list holds them (RGBA), and the open one as the window shows it.
constexpr std::uint32_t kClosedArrowRgba = 0x00A000FFu;
constexpr std::uint32_t kOpenArrowRgba = 0xA000A0FFu;
constexpr std::uint32_t kOpenArrowShown = 0xFFA000A0u;

struct TreeDrawCase {
  const char* name;
  std::vector<int> clicks;  // the parents whose arrows are clicked, in order
};

void PrintTo(const TreeDrawCase& each, std::ostream* out) { *out << each.name; }

// A page with the two trees, each in its scroll view, and the arrows both show.
class TreeDrawTest : public TreeLibraryTest {
 protected:
  void SetUp() override {
    TreeLibraryTest::SetUp();
    // The arrows: green while closed, purple while open.
    const std::string arrows = WriteArrows(kClosedArrowRgba, kOpenArrowRgba);
    WriteHostFile("config/layout/tree_draw.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>" +
                      Prop("CreateType", "win") + Prop("XOffset", "0") + Prop("YOffset", "0") + Prop("Width", "380") +
                      Prop("Height", "170") + Prop("Background", "COLOR:RGB:255,255,255;") +
                      "</Properties><Children><UIObject Type=\"FileImageList\" Name=\"Arrows\"><Properties>" +
                      Prop("Images", arrows + "?0,0,10,10;" + arrows + "?10,0,20,10") + "</Properties></UIObject>" +
                      TreeInView("Opened", kOpenedLeft) + TreeInView("Built", kBuiltLeft) +
                      "</Children></UIObject></OrvicUILayout>");
    ASSERT_NE(m_lib->RestoreFromFile(L"tree_draw.xml", 0), 0);
  }
  // A scroll view at (left, top) holding a tree of its size named name + "Tree".
  static std::string TreeInView(const std::string& name, int left) {
    const std::string size = Prop("Width", std::to_string(kTreeDrawWidth)) + Prop("Height", std::to_string(kTreeDrawHeight));
    return "<UIObject Type=\"ScrollView\" Name=\"" + name + "View\"><Properties>" + Prop("XOffset", std::to_string(left)) +
           Prop("YOffset", std::to_string(kTreeDrawTop)) + size + Prop("VScrollStep", std::to_string(kTreeDrawRow)) +
           "</Properties><Children><UIObject Type=\"Tree\" Name=\"" + name + "Tree\"><Properties>" + size +
           Prop("ImageList", "Arrows") + Prop("CollapsingImageID", "0") + Prop("ExpandingImageID", "1") +
           Prop("ItemHeight", std::to_string(kTreeDrawRow)) + "</Properties></UIObject></Children></UIObject>";
  }
  ITree* TreeNamed(const wchar_t* name) { return dynamic_cast<ITree*>(m_lib->GetControl(Find(name))); }
  static std::wstring ParentText(int parent) { return L"Parent " + std::to_wstring(parent); }
  static std::wstring ChildText(int parent, int child) {
    return L"Child " + std::to_wstring(parent) + L"." + std::to_wstring(child);
  }
  // The row a walk through the tree's interface gives the item: every item under open parents,
  // in the order shown; -1 when it is not shown.
  static int ShownRow(ITree* tree, std::uint32_t item) {
    int row = 0;
    for (std::uint32_t at = tree->GetRootItem(); at != 0; at = tree->GetNextSiblingItem(at)) {
      if (at == item) return row;
      ++row;
      if (tree->IsItemExpanding(at) == 0) continue;
      for (std::uint32_t child = tree->GetChildItem(at); child != 0; child = tree->GetNextSiblingItem(child)) {
        if (child == item) return row;
        ++row;
      }
    }
    return -1;
  }
  // The user clicks on the row of an item: on its arrow (which opens or closes it) or beside
  // its caption (which only selects it).
  void ClickRow(int left, ITree* tree, std::uint32_t item, bool onArrow) {
    const int row = ShownRow(tree, item);
    ASSERT_GE(row, 0);
    ClickAt(POINT{left + (onArrow ? 5 : 120), kTreeDrawTop + row * kTreeDrawRow + kTreeDrawRow / 2});
  }
  // Pixels of the two views that differ; the first one told in where.
  static int DifferingPixels(const plat::headless::LayeredCapture& shot, std::string* where) {
    int differing = 0;
    for (int y = kTreeDrawTop; y < kTreeDrawTop + kTreeDrawHeight; ++y) {
      for (int x = 0; x < kTreeDrawWidth; ++x) {
        const std::uint32_t opened = Pixel(shot, kOpenedLeft + x, y);
        const std::uint32_t built = Pixel(shot, kBuiltLeft + x, y);
        if (opened == built) continue;
        if (differing++ == 0)
          *where = "(" + std::to_string(x) + ", " + std::to_string(y - kTreeDrawTop) + ") of the view: " + Hex(opened) +
                   " opened row by row, " + Hex(built) + " built so";
      }
    }
    return differing;
  }
  // Parents with their children, all closed, inserted into a tree; the parents' ids.
  static std::vector<std::uint32_t> FillClosed(ITree* tree) {
    std::vector<std::uint32_t> parents;
    for (int parent = 0; parent < kTreeDrawParents; ++parent) {
      parents.push_back(tree->InsertItem(0, ParentText(parent).c_str(), -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1));
      for (int child = 0; child < kTreeDrawChildren; ++child)
        tree->InsertItem(0, ChildText(parent, child).c_str(), -1, -1, 0, parents.back(), kTreeInsertLast, 1);
    }
    return parents;
  }
};

class TreeExpandDrawTest : public TreeDrawTest, public testing::WithParamInterface<TreeDrawCase> {};

TEST_P(TreeExpandDrawTest, OpeningRowByRowDrawsWhatATreeBuiltOpenDraws) {
  const TreeDrawCase& each = GetParam();
  // Every item inserted closed; then the arrows clicked one after another, each change given
  // time to be drawn.
  ITree* tree = TreeNamed(L"OpenedTree");
  ASSERT_NE(tree, nullptr);
  const std::vector<std::uint32_t> parents = FillClosed(tree);
  LetTimePass();
  std::vector<int> open(kTreeDrawParents, 0);
  for (int parent : each.clicks) {
    const auto at = static_cast<std::size_t>(parent);
    ClickRow(kOpenedLeft, tree, parents[at], true);
    open[at] = 1 - open[at];
    ASSERT_EQ(tree->IsItemExpanding(parents[at]), open[at]) << parent;
    LetTimePass();
  }
  ASSERT_EQ(tree->GetSelectedItem(), parents[static_cast<std::size_t>(each.clicks.back())]);

  // The same items inserted in the order shown, each parent opened before its children come:
  // no row ever moves. The last clicked parent is selected by a click beside its caption.
  ITree* built = TreeNamed(L"BuiltTree");
  ASSERT_NE(built, nullptr);
  std::uint32_t selected = 0;
  for (int parent = 0; parent < kTreeDrawParents; ++parent) {
    const std::uint32_t item =
        built->InsertItem(0, ParentText(parent).c_str(), -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1);
    if (parent == each.clicks.back()) selected = item;
    if (open[static_cast<std::size_t>(parent)] != 0) built->Expand(item, 1);
    for (int child = 0; child < kTreeDrawChildren; ++child)
      built->InsertItem(0, ChildText(parent, child).c_str(), -1, -1, 0, item, kTreeInsertLast, 1);
  }
  ClickRow(kBuiltLeft, built, selected, false);
  ASSERT_EQ(built->GetSelectedItem(), selected);

  const auto shot = SettledPlain(PageWindow(L"Page"));
  ASSERT_TRUE(shot.has_value());
  std::string where;
  EXPECT_EQ(DifferingPixels(*shot, &where), 0) << where;
}

INSTANTIATE_TEST_SUITE_P(Orders, TreeExpandDrawTest,
                         testing::Values(TreeDrawCase{"FirstToLast", {0, 1, 2}}, TreeDrawCase{"LastToFirst", {2, 1, 0}},
                                         TreeDrawCase{"AllOpenThenTheFirstClosed", {0, 1, 2, 0}},
                                         TreeDrawCase{"TheMiddleThenTheFirst", {1, 0}}),
                         [](const testing::TestParamInfo<TreeDrawCase>& info) { return std::string(info.param.name); });

// The image list given again puts the closed arrow on every button; the next pass gives the open
// items theirs back, though their rows did not move.
TEST_F(TreeDrawTest, OpenItemsShowTheOpenArrowAgainAfterTheImageListIsGivenAgain) {
  ITree* tree = TreeNamed(L"OpenedTree");
  ASSERT_NE(tree, nullptr);
  const std::vector<std::uint32_t> parents = FillClosed(tree);
  ClickRow(kOpenedLeft, tree, parents[0], true);
  ASSERT_EQ(tree->IsItemExpanding(parents[0]), 1);
  const POINT firstArrow{kOpenedLeft + 5, kTreeDrawTop + kTreeDrawRow / 2};
  const HWND hwnd = PageWindow(L"Page")->GetHwnd();
  ASSERT_EQ(SettledPixel(hwnd, firstArrow), kOpenArrowShown);

  CPropertySetHolder set;
  ASSERT_TRUE(set);
  set->SetString(kPropTreeImageList, L"Arrows");
  set->SetInt(kPropTreeCollapsingImageID, 0);
  set->SetInt(kPropTreeExpandingImageID, 1);
  tree->SetProperty(set.Get());
  // The second parent opened: a pass over the rows, the first one's among them.
  ClickRow(kOpenedLeft, tree, parents[1], true);
  ASSERT_EQ(tree->IsItemExpanding(parents[1]), 1);
  EXPECT_EQ(Hex(SettledPixel(hwnd, firstArrow)), Hex(kOpenArrowShown));
}

}  // namespace
}  // namespace OrvicTest
