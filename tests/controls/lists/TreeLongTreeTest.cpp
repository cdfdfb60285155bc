// The drawn tree with far more items than it shows: the rows are counted through expansions,
// collapses, moves and scrolling as a walk over every item would number them; only the items in
// view hold children (a bounded number wait hidden for the next ones), and an item's text,
// icon, colour and selection come back with the children it takes again; insertions without
// refresh leave the rows where the last pass put them; a cleared tree keeps no more hidden
// children than twice the rows in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "TreeFixture.h"
#include "controls/basic/label/CTLabelCore.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IImageElements.h"

namespace OrvicTest {
namespace {

using Items = std::vector<std::uint32_t>;

// The tree is 100 pixels high with rows of 20: rows 0 to 4 are in view.
constexpr int kRowsInView = 5;

class TreeLongTreeTest : public TreeTest {
 protected:
  Items AddItems(int count, std::uint32_t parent = kTreeRootHandle) {
    Items items;
    for (int i = 0; i < count; ++i) items.push_back(Add((L"item" + std::to_wstring(i)).c_str(), parent));
    return items;
  }
  const Orvic::TreeItem& Record(std::uint32_t item) {
    const Orvic::TreeItem* record = Core()->FindItem(item);
    EXPECT_NE(record, nullptr) << item;
    static const Orvic::TreeItem kNone;
    return record != nullptr ? *record : kNone;
  }
  // Items whose record holds a content, without asking the tree for it (which would hold it).
  int ItemsWithChildren(const Items& items) {
    int count = 0;
    for (std::uint32_t item : items)
      if (Record(item).contentId != 0) ++count;
    return count;
  }
  std::wstring ShownText(std::uint32_t item) {
    auto* label = dynamic_cast<ILabel*>(Control(Record(item).contentId));
    const wchar_t* text = label != nullptr ? label->GetText() : nullptr;
    return text != nullptr ? text : L"<no children>";
  }
  // The rows a walk through the tree's interface numbers: every item under expanded ancestors,
  // children after their parent in the order shown.
  void WalkRows(std::uint32_t parent, int* row, std::vector<std::pair<std::uint32_t, int>>* out) {
    std::uint32_t item = parent == kTreeRootItem ? Tree()->GetRootItem() : Tree()->GetChildItem(parent);
    for (; item != 0; item = Tree()->GetNextSiblingItem(item)) {
      out->emplace_back(item, (*row)++);
      if (Tree()->IsItemExpanding(item) != 0) WalkRows(item, row, out);
    }
  }
  // Every item's row as the walk numbers it (-1 under a collapsed ancestor), and the document's
  // bottom after the rows.
  void ExpectRowsAsWalked(const Items& all, const char* when) {
    SCOPED_TRACE(when);
    std::vector<std::pair<std::uint32_t, int>> walked;
    int rows = 0;
    WalkRows(kTreeRootItem, &rows, &walked);
    for (std::uint32_t item : all) {
      int expected = -1;
      for (const auto& [id, row] : walked)
        if (id == item) expected = row;
      EXPECT_EQ(Record(item).row, expected) << item;
    }
    for (const auto& [id, row] : walked) EXPECT_EQ(Core()->FindItemAtRow(row), id) << row;
    EXPECT_EQ(Core()->FindItemAtRow(rows), kTreeNoVisibleItem);
    EXPECT_EQ(Core()->GetDocumentRect().bottom - Core()->GetDocumentRect().top, rows * 20);
  }
};

TEST_F(TreeLongTreeTest, OnlyTheItemsInViewHoldChildrenAndScrollingHandsThemOn) {
  ASSERT_NE(MakeTree(), 0);
  const Items items = AddItems(200);
  Tree()->RefreshItems();
  EXPECT_EQ(ItemsWithChildren(items), kRowsInView);
  EXPECT_EQ(Core()->FindItem(items[7])->contentId, 0) << "out of view from the start";
  const struct {
    int offset;
    int first;
  } steps[] = {{0, 0}, {20, 1}, {1000, 50}, {980, 49}, {3900, 195}, {0, 0}};
  // A content 15 pixels high starts 2 pixels below its row's top; the row above the first one
  // still shows its last 2 pixels.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.offset);
    Core()->SetVOffset(step.offset);
    EXPECT_EQ(Tree()->GetFirstVisibleItem(), items[step.first]);
    const int from = std::max(step.first - 1, 0);
    const int to = std::min(step.first + kRowsInView, 200);
    EXPECT_EQ(ItemsWithChildren(items), to - from);
    EXPECT_LE(Core()->GetSpareCount(), static_cast<std::size_t>(2 * kRowsInView));
    for (int row = from; row < to; ++row) {
      const std::uint32_t item = items[static_cast<std::size_t>(row)];
      EXPECT_EQ(ShownText(item), L"item" + std::to_wstring(row)) << row;
      IControl* content = Control(Record(item).contentId);
      ASSERT_NE(content, nullptr) << row;
      EXPECT_EQ(content->IsVisible(), 1) << row;
      RECT rect{};
      content->GetRect(&rect, 0);
      EXPECT_EQ(rect.top, (row - step.first) * 20 + (20 - 15) / 2) << row;
      EXPECT_EQ(rect.bottom - rect.top, 15) << row;
    }
  }
  // The texts of every item answer, with children or without.
  wchar_t text[16] = {};
  ASSERT_EQ(Tree()->GetItemText(items[150], text, 16), 1);
  EXPECT_EQ(std::wstring(text), L"item150");
  // The tree's children: the rows in view and the spares, not one pair an item.
  int children = 0;
  for (IControl* child = Control(m_treeId)->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) ++children;
  EXPECT_LE(children, 2 * 3 * kRowsInView);
}

TEST_F(TreeLongTreeTest, AnItemsTextIconColourAndSelectionComeBackWithItsChildren) {
  UseRealImageModules();
  ASSERT_NE(MakeTree(), 0);
  const std::wstring icon = WritePngFile("icon.png", FilledPixels(8, 8, 0xFF0000FFu));
  const Items items = AddItems(40);
  Tree()->RefreshItems();
  ASSERT_EQ(Tree()->SetItemText(items[1], L"renamed in view"), 1);
  ASSERT_EQ(Tree()->SetItemFile(items[2], icon.c_str()), 1);
  ASSERT_EQ(Tree()->SetItemTextColor(items[3], 0x00FF00), 1);
  ASSERT_EQ(Tree()->SetItemText(items[30], L"renamed out of view"), 1);
  ASSERT_EQ(Tree()->SelectItem(items[0]), 1);
  Core()->SetVOffset(400);
  EXPECT_EQ(Record(items[1]).contentId, 0) << "out of view: its children went back";
  EXPECT_NE(Record(items[0]).contentId, 0) << "the selected item keeps its children";
  EXPECT_EQ(ShownText(items[20]), L"item20");
  Core()->SetVOffset(600);
  EXPECT_EQ(ShownText(items[30]), L"renamed out of view");
  Core()->SetVOffset(0);
  EXPECT_EQ(ShownText(items[1]), L"renamed in view");
  const auto labelOf = [this](std::uint32_t item) { return CoreOf<Orvic::CTLabelCore>(Record(item).contentId); };
  ASSERT_NE(labelOf(items[2]), nullptr);
  ASSERT_NE(labelOf(items[2])->GetIconElement(), nullptr);
  EXPECT_EQ(labelOf(items[2])->GetIconElement()->GetWidth(), 8) << "the icon file came back";
  ASSERT_NE(labelOf(items[3]), nullptr);
  EXPECT_EQ(labelOf(items[3])->GetCaptionElement()->GetTextColor(), 0x00FF00u);
  EXPECT_EQ(labelOf(items[0])->GetCaptionElement()->GetTextColor(), 255u) << "still in the selected colour";
  EXPECT_EQ(Tree()->GetSelectedItem(), items[0]);
}

TEST_F(TreeLongTreeTest, ExpandingCollapsingAndMovingCountTheRowsAsAWalkNumbersThem) {
  ASSERT_NE(MakeTree(), 0);
  Items all;
  const Items parents = AddItems(30);
  all = parents;
  for (std::uint32_t parent : parents) {
    const Items children = AddItems(3, parent);
    all.insert(all.end(), children.begin(), children.end());
    const Items grandChildren = AddItems(2, children[1]);
    all.insert(all.end(), grandChildren.begin(), grandChildren.end());
  }
  Tree()->RefreshItems();
  ExpectRowsAsWalked(all, "collapsed");
  for (std::size_t i = 0; i < parents.size(); i += 2) Tree()->Expand(parents[i], 1);
  ExpectRowsAsWalked(all, "every other parent expanded");
  Tree()->Expand(Tree()->GetChildItem(parents[4]), 1);
  Tree()->Expand(Tree()->GetNextSiblingItem(Tree()->GetChildItem(parents[4])), 1);
  ExpectRowsAsWalked(all, "a child expanded");
  Tree()->Expand(parents[4], 0);
  ExpectRowsAsWalked(all, "its parent collapsed");
  Core()->SetVOffset(200);
  ExpectRowsAsWalked(all, "scrolled");
  ASSERT_EQ(Tree()->MoveAfterItem(parents[0], parents[20]), 1);
  ExpectRowsAsWalked(all, "moved after");
  ASSERT_EQ(Tree()->MoveToFirst(parents[1], parents[6]), 1);
  ExpectRowsAsWalked(all, "moved under an expanded item");
  ASSERT_EQ(Tree()->MoveToLast(parents[6], parents[3]), 1);
  ExpectRowsAsWalked(all, "moved under a collapsed item");
  ASSERT_EQ(Tree()->DeleteItem(parents[8], 1), 1);
  all.erase(std::find(all.begin(), all.end(), parents[8]));
  std::erase_if(all, [this](std::uint32_t item) { return Core()->FindItem(item) == nullptr; });
  ExpectRowsAsWalked(all, "deleted with refresh");
  ASSERT_EQ(Tree()->EnsureVisible(Tree()->GetChildItem(parents[27])), 1);
  ExpectRowsAsWalked(all, "brought into view");
}

TEST_F(TreeLongTreeTest, WithoutRefreshTheRowsStayWhereTheLastPassPutThem) {
  ASSERT_NE(MakeTree(), 0);
  const Items items = AddItems(3);
  Tree()->RefreshItems();
  const std::uint32_t first = Add(L"first", kTreeRootHandle, 0, kTreeInsertFirst);
  EXPECT_EQ(Record(first).row, -1);
  EXPECT_EQ(Record(items[0]).row, 0);
  EXPECT_EQ(Core()->FindItemAtRow(0), items[0]) << "a click on the first row still finds what it shows";
  ASSERT_EQ(Tree()->DeleteItem(items[1], 0), 1);
  EXPECT_EQ(Record(items[2]).row, 2);
  Tree()->RefreshItems();
  EXPECT_EQ(Record(first).row, 0);
  EXPECT_EQ(Record(items[0]).row, 1);
  EXPECT_EQ(Record(items[2]).row, 2);
  EXPECT_EQ(Core()->FindItemAtRow(0), first);
}

TEST_F(TreeLongTreeTest, AClearedTreeKeepsTwiceTheRowsInViewAsHiddenChildren) {
  ASSERT_NE(MakeTree(), 0);
  const Items parents = AddItems(100);
  for (std::uint32_t parent : parents) AddItems(9, parent);
  Tree()->RefreshItems();
  for (std::uint32_t parent : parents) Tree()->Expand(parent, 1);
  Core()->SetVOffset(5000);
  ASSERT_EQ(Tree()->DeleteAllItems(), 1);
  EXPECT_LE(Core()->GetPool().size() + Core()->GetSpareCount(), static_cast<std::size_t>(2 * kRowsInView));
  int children = 0;
  for (IControl* child = Control(m_treeId)->GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    ++children;
    EXPECT_EQ(child->IsVisible(), 0);
  }
  EXPECT_LE(children, 2 * 2 * kRowsInView);
  // The pooled children serve the next items.
  const std::uint32_t again = Add(L"again");
  Tree()->RefreshItems();
  EXPECT_EQ(ShownText(again), L"again");
}

TEST_F(TreeLongTreeTest, TheDocumentIsAsWideAsTheWidestShownItemInViewOrNot) {
  ASSERT_NE(MakeTree({{L"IndentLength", L"20"}, {L"ItemXOffset", L"5"}}), 0);
  const Items parents = AddItems(30);
  const std::uint32_t deep = Add(L"a much longer caption than the others", parents[25]);
  Tree()->RefreshItems();
  const int narrow = Core()->GetDocumentRect().right - Core()->GetDocumentRect().left;
  ASSERT_EQ(Tree()->Expand(parents[25], 1), 1);
  ASSERT_EQ(Record(deep).contentId, 0) << "out of view";
  const int wide = Core()->GetDocumentRect().right - Core()->GetDocumentRect().left;
  IControl* content = Tree()->GetItemPtr(deep);
  ASSERT_NE(content, nullptr);
  RECT rect{};
  content->GetRect(&rect, 0);
  EXPECT_EQ(wide, 20 + (rect.right - rect.left) + 5 + 10);
  EXPECT_GT(wide, narrow);
  ASSERT_EQ(Tree()->Expand(parents[25], 0), 1);
  EXPECT_EQ(Core()->GetDocumentRect().right - Core()->GetDocumentRect().left, narrow);
}

}  // namespace
}  // namespace OrvicTest
