// The drawn tree's item model: ids and the display order, failed insertions, navigation and
// moves, texts, keys, data and images, deletion, the pool of reused children, expansion and
// its events, creation and bad input.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TreeFixture.h"
#include "controls/lists/file_image_list/CTFileImageListCtrl.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IImageListData.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingControlHook.h"

namespace OrvicTest {
namespace {

using Items = std::vector<std::uint32_t>;

// Builds the whole line the control is expected to log for a refused insertion, so the tests
// compare exact text. For control 7 and text "x" it gives "[ZUBTree ControlID: 7]: InsertItem(x)
// Failed."
std::wstring TreeFailureLine(int treeId, const std::wstring& text) {
  return L"[ZUBTree ControlID: " + std::to_wstring(treeId) + L"]: InsertItem(" + text + L") Failed.";
}

// ---------------------------------------------------------------------------------------
// Ids and the display order
// ---------------------------------------------------------------------------------------

TEST_F(TreeTest, TopLevelInsertsShowInTheOrderTheInsertAfterValueAsks) {
  // One insert-after value is used for all three insertions of a case. The first item of a tree
  // gets id 2, so a, b, c are 2, 3, 4, and putting each new one in front shows 4, 3, 2.
  struct Case {
    std::uint32_t after;
    Items shown;
  };
  const Case cases[] = {
      {kTreeInsertLast, {2, 3, 4}},
      {kTreeInsertFirst, {4, 3, 2}},
      {kTreeRootHandle, {4, 3, 2}},
  };
  // Numbers the trees so that their names differ. The expected ids start again at 2 in every case
  // because each case has a tree of its own.
  int n = 0;
  for (const Case& c : cases) {
    const std::wstring name = L"Tree" + std::to_wstring(n++);
    ASSERT_NE(MakeTree({}, true, name.c_str()), 0);
    for (const wchar_t* text : {L"a", L"b", L"c"}) EXPECT_NE(Add(text, kTreeRootHandle, 0, c.after), 0u);
    EXPECT_EQ(Shown(kTreeRootItem), c.shown) << std::hex << c.after;
    // The backward helper is compared with the same list as the forward one, not with a reversed
    // list, so the two walks have to agree on the display order.
    EXPECT_EQ(ShownBackwards(kTreeRootItem), c.shown) << std::hex << c.after;
    EXPECT_EQ(Tree()->GetRootItem(), c.shown.front());
    // The items were inserted under kTreeRootHandle, yet the parent they report is kTreeRootItem.
    // The handle is accepted as an argument but is not what comes back.
    for (std::uint32_t item : c.shown) EXPECT_EQ(Tree()->GetParentItem(item), kTreeRootItem);
  }
}

TEST_F(TreeTest, ChildrenShowAfterTheSiblingNamedAndTheirOwnChildrenFirst) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t top = Add(L"top");
  const std::uint32_t a = Add(L"a", top);
  const std::uint32_t b = Add(L"b", top);
  // Naming a as the sibling puts c between a and b, although b was inserted earlier. The children
  // then read a, c, b, and the next insertion goes in front of them.
  const std::uint32_t c = Add(L"c", top, 0, a);  // directly after a
  const std::uint32_t first = Add(L"first", top, 0, kTreeInsertFirst);
  EXPECT_EQ(Shown(top), (Items{first, a, c, b}));
  EXPECT_EQ(Tree()->GetChildItem(top), first);
  EXPECT_EQ(Tree()->GetChildItem(a), 0u);
  EXPECT_EQ(Tree()->GetParentItem(c), top);
  EXPECT_EQ(Tree()->GetNextSiblingItem(b), 0u);
  EXPECT_EQ(Tree()->GetPrevSiblingItem(first), 0u);
  // The five insertions took ids 2 to 6, which is why the refreshing insertion below is expected
  // to answer 7.
  EXPECT_EQ(Core()->GetItemCount(), 5u);
  EXPECT_EQ(Core()->GetLayoutPassCount(), 0) << "no refresh asked";
  // With refresh the whole tree is laid out again.
  EXPECT_EQ(Tree()->InsertItem(0, L"r", -1, -1, 0, top, kTreeInsertLast, 1), 7u);
  EXPECT_EQ(Core()->GetLayoutPassCount(), 1);
  // The pass starts at the root even though the new item went under top. An insertion does not
  // restrict its layout to the parent's branch.
  EXPECT_EQ(Core()->GetLastLayoutStart(), kTreeRootItem);
}

TEST_F(TreeTest, AFailedInsertionAnswersZeroLogsItsLineAndGivesTheIdBack) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t top = Add(L"top");
  const std::uint32_t other = Add(L"other");
  const std::uint32_t child = Add(L"child", top);
  // Every row has to be refused for its pair of parent and insert-after value. The text only tells
  // the rows apart in the log.
  struct Case {
    const wchar_t* text;
    std::uint32_t parent;
    std::uint32_t after;
  };
  // kTreeRootHandle as the insert-after value works for a top-level item but not under top. In the
  // fourth row child is a held item, but its parent is top and not other, so it can't serve as a
  // sibling there.
  const Case cases[] = {
      {L"under an item after the root", top, kTreeRootHandle},
      {L"under a parent not held", 999, kTreeInsertLast},
      {L"under no parent", 0, kTreeInsertLast},
      {L"after a sibling of another parent", other, child},
      {L"after no sibling", top, 0},
  };
  for (const Case& c : cases) {
    // The log is emptied before each attempt, because the comparison below demands exactly one
    // failure line, the one for this case.
    Logger().Clear();
    EXPECT_EQ(Tree()->InsertItem(0, c.text, -1, -1, 0, c.parent, c.after, 1), 0u) << plat::WideToUtf8(c.text);
    EXPECT_EQ(FailureLines(), std::vector<std::wstring>{TreeFailureLine(m_treeId, c.text)});
  }
  // All five attempts asked for a refresh with their last argument, so a count of 0 shows that a
  // refused insertion stops before any layout.
  EXPECT_EQ(Core()->GetLayoutPassCount(), 0);
  // top, other and child hold 2, 3 and 4. After five failures the next item still gets 5, so a
  // refused insertion leaves no gap in the ids.
  EXPECT_EQ(Add(L"next"), child + 1) << "the failed ids were given back";
  // A null text makes an item with an empty text; its failure line names an empty text.
  const std::uint32_t empty = Tree()->InsertItem(0, nullptr, -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 0);
  ASSERT_NE(empty, 0u);
  EXPECT_EQ(ItemText(empty), L"");
  Logger().Clear();
  // The parent 999 is not held, so this fails for its parent and not for its null text, which was
  // accepted just above.
  EXPECT_EQ(Tree()->InsertItem(0, nullptr, -1, -1, 0, 999, kTreeInsertLast, 0), 0u);
  EXPECT_EQ(FailureLines(), std::vector<std::wstring>{TreeFailureLine(m_treeId, L"")});
}

TEST_F(TreeTest, NoItemOperationReachesTheStoreBeforeCreation) {
  // The false argument leaves the tree without its WM_CREATE, so the calls below run while the
  // item store is not ready. They must answer their empty values and change nothing.
  ASSERT_NE(MakeTree({}, false), 0);
  EXPECT_FALSE(Core()->IsItemStoreReady());
  EXPECT_EQ(Add(L"early"), 0u);
  EXPECT_EQ(Tree()->GetRootItem(), 0u);
  EXPECT_EQ(Tree()->GetChildItem(kTreeRootItem), 0u);
  EXPECT_EQ(Tree()->DeleteAllItems(), 0);
  EXPECT_EQ(Tree()->DeleteChildItems(kTreeRootItem, 1), 0);
  // This getter has its own value for "none", unlike the other item getters here, which answer 0.
  EXPECT_EQ(Tree()->GetFirstVisibleItem(), kTreeNoVisibleItem);
  EXPECT_EQ(Control(m_treeId)->GetFirstChild(), nullptr) << "no child made";
  // The creation message is sent by hand, and it is what makes the store ready.
  Send(m_treeId, plat::WM_CREATE);
  EXPECT_TRUE(Core()->IsItemStoreReady());
  // The early insertion used up no id: the first item after creation still gets 2.
  EXPECT_EQ(Add(L"first"), 2u);
}

// ---------------------------------------------------------------------------------------
// Navigation and moves
// ---------------------------------------------------------------------------------------

TEST_F(TreeTest, MovesLinkTheSubtreeWhereTheyAreShownAndRefuseTheRoot) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t a = Add(L"a");
  const std::uint32_t b = Add(L"b");
  const std::uint32_t b1 = Add(L"b1", b);
  const std::uint32_t b2 = Add(L"b2", b);
  const std::uint32_t a1 = Add(L"a1", a);
  const std::uint32_t a11 = Add(L"a11", a1);
  // The moves run while the array below is being filled, in the order written. All six have been
  // tried before the first answer is checked, so the order and layout checks after the loop cover
  // them together.
  struct Refusal {
    const char* what;
    BOOL answer;
  };
  const Refusal refusals[] = {
      {"MoveToFirst under the root", Tree()->MoveToFirst(a, kTreeRootItem)},
      {"MoveToLast under the root handle", Tree()->MoveToLast(a, kTreeRootHandle)},
      {"MoveAfterItem of an item after itself", Tree()->MoveAfterItem(a, a)},
      {"MoveAfterItem of a missing item", Tree()->MoveAfterItem(99, a)},
      {"MoveToFirst under its own descendant", Tree()->MoveToFirst(a, a11)},
      {"MoveAfterItem next to its own descendant", Tree()->MoveAfterItem(a, a11)},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(r.answer, 0) << r.what;
  EXPECT_EQ(Shown(kTreeRootItem), (Items{a, b}));
  EXPECT_EQ(Shown(a), (Items{a1}));
  EXPECT_EQ(Core()->GetLayoutPassCount(), 0) << "a refused move lays nothing out";

  // a1 (with a11) directly after b1, under b.
  EXPECT_EQ(Tree()->MoveAfterItem(a1, b1), 1);
  // MoveAfterItem takes the new parent from the sibling it is given: a1 leaves a and lands under b
  // because b1 is there. Its child a11 comes along without being moved itself.
  EXPECT_EQ(Shown(b), (Items{b1, a1, b2}));
  EXPECT_EQ(Shown(a1), (Items{a11}));
  EXPECT_EQ(Tree()->GetParentItem(a11), a1);
  EXPECT_EQ(Tree()->GetChildItem(a), 0u);
  EXPECT_EQ(Core()->GetLayoutPassCount(), 1);
  // MoveToFirst and MoveToLast also move between parents. Starting with a empty, the children of a
  // become b2, then b1 b2, then b1 b2 a1, while b loses its three children one by one.
  EXPECT_EQ(Tree()->MoveToFirst(b2, a), 1);
  EXPECT_EQ(Tree()->MoveToFirst(b1, a), 1);
  EXPECT_EQ(Tree()->MoveToLast(a1, a), 1);
  EXPECT_EQ(Shown(a), (Items{b1, b2, a1}));
  EXPECT_EQ(Shown(b), Items{});
  // One pass came from the move after b1 and one from each of the three moves here. These calls
  // have no refresh argument, so a successful move lays out by itself.
  EXPECT_EQ(Core()->GetLayoutPassCount(), 4);
}

TEST_F(TreeTest, ParentsAndChildrenOfMissingItemsAndTheRoot) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t a = Add(L"a");
  const std::uint32_t a1 = Add(L"a1", a);
  EXPECT_EQ(Tree()->GetParentItem(a), kTreeRootItem) << "a top-level item's parent is the root";
  EXPECT_EQ(Tree()->GetParentItem(a1), a);
  // The list joins 0 and an unused id with both values for the root. The root is in the store, as
  // the GetChildItem check below shows, but these item calls must treat it like a missing item, so
  // it can't be deleted, selected or given data.
  for (std::uint32_t missing : {0u, kTreeRootItem, kTreeRootHandle, 99u}) {
    EXPECT_EQ(Tree()->GetParentItem(missing), 0u) << missing;
    EXPECT_EQ(Tree()->GetNextSiblingItem(missing), 0u) << missing;
    EXPECT_EQ(Tree()->GetPrevSiblingItem(missing), 0u) << missing;
    EXPECT_EQ(Tree()->GetItemPtr(missing), nullptr) << missing;
    EXPECT_EQ(Tree()->IsItemExpanding(missing), 0) << missing;
    EXPECT_EQ(Tree()->GetItemData(missing), 0u) << missing;
    EXPECT_EQ(Tree()->SetItemData(missing, 5), 0) << missing;
    EXPECT_EQ(Tree()->DeleteItem(missing, 1), 0) << missing;
    EXPECT_EQ(Tree()->EnsureVisible(missing), 0) << missing;
    EXPECT_EQ(Tree()->SelectItem(missing), 0) << missing;
  }
  EXPECT_EQ(Tree()->GetChildItem(kTreeRootItem), a) << "the store holds the root";
  EXPECT_EQ(Tree()->GetChildItem(99), 0u);
  EXPECT_EQ(Tree()->GetReplaceItemPtr(), nullptr);
  EXPECT_EQ(Tree()->ReservedA(3, 4), 1);
  EXPECT_EQ(Tree()->ReservedB(3, 4), 1);
  // Only a and a1 are counted. The root is held in the store but is left out of the item count.
  EXPECT_EQ(Core()->GetItemCount(), 2u);
}

// ---------------------------------------------------------------------------------------
// Texts, keys, data and images
// ---------------------------------------------------------------------------------------

TEST_F(TreeTest, TextsCopyOnlyWhenTheCapacityExceedsTheirLength) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t item = Add(L"abcd");
  ASSERT_EQ(Tree()->SetItemKey(item, L"key1"), 1);
  // The capacity counts the terminator. "abcd" and "key1" have four characters, so 4 is too small
  // and 5 is the smallest that works. A short buffer is refused, not filled with a cut text.
  struct Case {
    int capacity;
    BOOL answer;
  };
  for (const Case& c : {Case{4, 0}, Case{5, 1}, Case{0, 0}, Case{-1, 0}}) {
    // Seven x characters and a terminator make the buffer readable as a string even when the call
    // writes nothing, so a refused copy must leave "xxxxxxx".
    wchar_t buffer[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'\0'};
    EXPECT_EQ(Tree()->GetItemText(item, buffer, c.capacity), c.answer) << c.capacity;
    EXPECT_EQ(std::wstring(buffer), c.answer != 0 ? L"abcd" : L"xxxxxxx") << c.capacity;
    // The key is read into the same buffer, after the text has been checked, and only the answer
    // is compared.
    EXPECT_EQ(Tree()->GetItemKey(item, buffer, c.capacity), c.answer) << c.capacity;
  }
  EXPECT_EQ(Tree()->GetItemText(item, nullptr, 8), 0);
  EXPECT_EQ(Tree()->GetItemKey(item, nullptr, 8), 0);
  // SetItemText reaches the label; a null text shows an empty one.
  EXPECT_EQ(Tree()->SetItemText(item, L"new"), 1);
  EXPECT_EQ(ItemText(item), L"new");
  EXPECT_EQ(Tree()->SetItemText(item, nullptr), 1);
  EXPECT_EQ(ItemText(item), L"");
}

TEST_F(TreeTest, KeysAndDataAreFoundExactlyAtTheLowestId) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t a = Add(L"a", kTreeRootHandle, 7);
  // b has the higher id but is shown before a, and both carry data 7. This separates a search by
  // id from a search in display order.
  const std::uint32_t b = Add(L"b", kTreeRootHandle, 7, kTreeInsertFirst);
  const std::uint32_t c = Add(L"c", a, 9);
  ASSERT_EQ(Tree()->SetItemKey(c, L"Key"), 1);
  // c got this key first, but b has the lower id, 3 against 4. The search must answer b, so the
  // order in which keys were set plays no part.
  ASSERT_EQ(Tree()->SetItemKey(b, L"Key"), 1);
  ASSERT_EQ(Tree()->SetItemKey(a, L"key"), 1);
  // A null key is refused and does not clear the old one: a is still found under "key" below.
  EXPECT_EQ(Tree()->SetItemKey(a, nullptr), 0);
  EXPECT_EQ(Tree()->SetItemKey(99, L"x"), 0);
  struct Case {
    const wchar_t* key;
    std::uint32_t found;
  };
  // A key matches only as a whole and with the same case, so "KEY" and the prefix "Ke" find
  // nothing. A null key answers 0 and does not match an item without a key.
  for (const Case& k : {Case{L"Key", b}, Case{L"key", a}, Case{L"KEY", 0}, Case{L"Ke", 0}, Case{nullptr, 0}})
    EXPECT_EQ(Tree()->FindItemByKey(k.key), k.found) << (k.key != nullptr ? plat::WideToUtf8(k.key) : "null");
  EXPECT_EQ(Tree()->FindItemByData(7), a) << "the lowest id, not the first shown";
  EXPECT_EQ(Tree()->FindItemByData(9), c);
  EXPECT_EQ(Tree()->FindItemByData(8), 0u);
  // Data 8 found nothing a line earlier. Finding c under it afterwards shows that the search reads
  // the current value, not the one given at insertion.
  EXPECT_EQ(Tree()->SetItemData(c, 8), 1);
  EXPECT_EQ(Tree()->GetItemData(c), 8u);
  EXPECT_EQ(Tree()->FindItemByData(8), c);
}

TEST_F(TreeTest, SetItemImageNeedsTheImageListAndAnImageAtTheIndex) {
  UseRealImageModules();
  const std::wstring png = WritePngFile("icons.png", FilledPixels(24, 12, 0x336699FFu));
  // Cuts the 24 by 12 picture into two images of 12 by 12. The four numbers are left, top, right
  // and bottom, so the second image runs from x 12 to x 24. Valid indexes are therefore 0 and 1.
  const std::wstring images = png + L"?0,0,12,12;" + png + L"?12,0,24,12";
  ASSERT_NE(CreateControl(kFileImageListCtrlId, L"Icons", Control(m_root), {{L"Images", images.c_str()}}), 0);
  ASSERT_NE(MakeTree({}, true, L"Plain"), 0);
  const std::uint32_t plain = Add(L"plain");
  // The item itself is valid here. The call fails because this tree was made without an image
  // list, so index 0 has nothing to refer to.
  EXPECT_EQ(Tree()->SetItemImage(plain, 0, 1), 0) << "no image list";

  ASSERT_NE(MakeTree({{L"ImageList", L"Icons"}, {L"CollapsingImageID", L"1"}, {L"ExpandingImageID", L"0"}}), 0);
  EXPECT_EQ(Core()->GetCollapsingImageID(), 1);
  EXPECT_EQ(Core()->GetExpandingImageID(), 0);
  EXPECT_EQ(Core()->GetButtonSize().cx, 12) << "the collapsed image's size";
  // The cast goes from the control to its image list interface, and the template is expected to
  // hold that interface pointer. The control's own pointer may have a different address, so the
  // two must not be mixed up when stored as a DWORD_PTR.
  auto* provider = dynamic_cast<IImageListData*>(Control(m_lib.FindControlByName(L"Icons", 0)));
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(Core()->GetContentTemplate()->GetDWord(Orvic::kPropTreeImageProvider, 0), reinterpret_cast<DWORD_PTR>(provider));
  // The button template carries the collapsed image's index, 1, and not the expanding one.
  EXPECT_EQ(Core()->GetButtonTemplate()->GetInt(Orvic::kPropTreeImageIndex, 0), 1);
  const std::uint32_t item = Tree()->InsertItem(0, L"i", 0, 0, 0, kTreeRootHandle, kTreeInsertLast, 0);
  // -5 is not an index used in this test, so a value still at -5 shows that the call did not write
  // to it.
  int image = -5;
  int selected = -5;
  ASSERT_EQ(Tree()->GetItemImage(item, &image, &selected), 1);
  EXPECT_EQ(image, 0);
  EXPECT_EQ(selected, -5) << "the selected image is not written";
  // 7 is past the end of the two-image list and is still accepted: only the normal image's index
  // is checked, not the selected one.
  EXPECT_EQ(Tree()->SetItemImage(item, 1, 7), 1);
  ASSERT_EQ(Tree()->GetItemImage(item, &image, nullptr), 1);
  EXPECT_EQ(image, 1);
  // 2 is the first index past the end. With -1 and 100 it covers both sides of the valid range
  // from 0 to 1.
  for (int missing : {2, -1, 100}) EXPECT_EQ(Tree()->SetItemImage(item, missing, 0), 0) << missing;
  ASSERT_EQ(Tree()->GetItemImage(item, &image, nullptr), 1);
  EXPECT_EQ(image, 1) << "a refused image leaves the record";
  EXPECT_EQ(Tree()->SetItemImage(99, 0, 0), 0);
  EXPECT_EQ(Tree()->GetItemImage(99, &image, nullptr), 0);
}

TEST_F(TreeTest, CustomItemsComeFromTheItemLayoutAndRefuseTheLabelOperations) {
  // Custom mode needs the flag and the layout together. The second tree in this test has only the
  // flag, and its insertion fails.
  ASSERT_NE(MakeTree({{L"bUseCustomMode", L"true"}, {L"ItemLayout", L"layout\\item.xml"}}), 0);
  const std::uint32_t item = Add(L"custom");
  ASSERT_NE(item, 0u);
  EXPECT_EQ(m_lib.restores, (std::vector<std::wstring>{L"layout\\item.xml#1#1"}));
  IControl* content = Tree()->GetItemPtr(item);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(NameOf(content->GetControlID()), L"Custom_1");
  // Only the content comes from the layout under another name. The expanding button is still made
  // and named as for an ordinary item.
  EXPECT_NE(m_manager->FindControlByName(L"ExpandingButton_1", m_treeId), 0);
  wchar_t buffer[16] = {};
  int image = 0;
  // The item is held, yet this call and the five after it answer 0. The content comes from the
  // item layout and is not the label and image the tree makes for itself, so they have nothing to
  // work on.
  EXPECT_EQ(Tree()->SetItemText(item, L"t"), 0);
  EXPECT_EQ(Tree()->GetItemText(item, buffer, 16), 0);
  EXPECT_EQ(Tree()->SetItemImage(item, 0, 0), 0);
  EXPECT_EQ(Tree()->GetItemImage(item, &image, nullptr), 0);
  EXPECT_EQ(Tree()->SetItemFile(item, L"a.png"), 0);
  EXPECT_EQ(Tree()->SetItemTextColor(item, 0xFF), 0);
  // Keys and data stay the model's.
  EXPECT_EQ(Tree()->SetItemKey(item, L"k"), 1);
  EXPECT_EQ(Tree()->FindItemByKey(L"k"), item);

  // Without an item layout no content can be made: the insertion fails.
  ASSERT_NE(MakeTree({{L"bUseCustomMode", L"true"}}, true, L"Empty"), 0);
  Logger().Clear();
  EXPECT_EQ(Add(L"none"), 0u);
  EXPECT_EQ(FailureLines(), std::vector<std::wstring>{TreeFailureLine(m_treeId, L"none")});
}

// ---------------------------------------------------------------------------------------
// Deletion
// ---------------------------------------------------------------------------------------

TEST_F(TreeTest, DeletingTheSelectedItemOrAnAncestorClearsTheSelection) {
  // The selected leaf is two levels below top, so the ancestor case needs the whole branch to be
  // checked for the selection, not just the deleted item or its direct children.
  struct Case {
    const char* what;
    bool ancestor;
  };
  int n = 0;
  for (const Case& c : {Case{"the selected item", false}, Case{"its grandparent", true}}) {
    const std::wstring name = L"Tree" + std::to_wstring(n++);
    ASSERT_NE(MakeTree({}, true, name.c_str()), 0);
    const std::uint32_t top = Add(L"top");
    const std::uint32_t mid = Add(L"mid", top);
    const std::uint32_t leaf = Add(L"leaf", mid);
    const std::uint32_t other = Add(L"other");
    // Only a shown item can be selected.
    EXPECT_EQ(Tree()->SelectItem(leaf), 0) << c.what;
    // The insertions asked for no refresh, so no layout has shown the item. The test shows it by
    // hand to meet the condition for selecting it.
    Tree()->GetItemPtr(leaf)->Show(1);
    ASSERT_EQ(Tree()->SelectItem(leaf), 1) << c.what;
    EXPECT_EQ(Tree()->SelectItem(leaf), 0) << "already selected";
    EXPECT_EQ(Tree()->DeleteItem(other, 0), 1);
    EXPECT_EQ(Tree()->GetSelectedItem(), leaf) << "an unrelated deletion keeps it";
    EXPECT_EQ(Tree()->DeleteItem(c.ancestor ? top : leaf, 0), 1) << c.what;
    EXPECT_EQ(Tree()->GetSelectedItem(), 0u) << c.what;
    // Of four items other is already gone, which leaves three. Deleting leaf leaves top and mid,
    // so 2, while deleting top takes mid and leaf with it, so 0.
    EXPECT_EQ(Core()->GetItemCount(), c.ancestor ? 0u : 2u) << c.what;
  }
}

TEST_F(TreeTest, DeleteChildItemsOnACollapsedItemRemovesThemWithoutALayout) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t top = Add(L"top");
  const std::uint32_t a = Add(L"a", top);
  Add(L"a1", a);
  Add(L"b", top);
  // The count is taken just before the deletion, so the check below measures that call alone.
  const int passes = Core()->GetLayoutPassCount();
  EXPECT_EQ(Tree()->DeleteChildItems(top, 1), 1);
  EXPECT_EQ(Core()->GetLayoutPassCount(), passes) << "collapsed: no layout even with refresh";
  EXPECT_EQ(Shown(top), Items{});
  EXPECT_EQ(Core()->GetItemCount(), 1u);
  // a, a1 and b each give back a record, so the deletion reached the grandchild as well as the
  // direct children.
  EXPECT_EQ(Core()->GetPool().size(), 3u);
  EXPECT_EQ(Tree()->DeleteChildItems(top, 1), 0) << "nothing left to remove";
  // An expanded item lays out again from itself.
  Add(L"c", top);
  ASSERT_EQ(Tree()->Expand(top, 1), 1);
  EXPECT_EQ(Tree()->DeleteChildItems(top, 1), 1);
  // Deleting children starts the layout at the item that lost them. DeleteItem, by contrast,
  // starts it at the deleted item's parent.
  EXPECT_EQ(Core()->GetLastLayoutStart(), top);
}

TEST_F(TreeTest, DeletingUnderTheRootEmptiesTheTree) {
  // Both values for the root are accepted here, unlike in DeleteItem, which refuses them.
  for (std::uint32_t root : {kTreeRootItem, kTreeRootHandle}) {
    const std::wstring name = L"Tree" + std::to_wstring(root);
    ASSERT_NE(MakeTree({}, true, name.c_str()), 0);
    const std::uint32_t a = Add(L"a");
    Add(L"a1", a);
    Add(L"b");
    EXPECT_EQ(Tree()->DeleteChildItems(root, 1), 1) << root;
    EXPECT_EQ(Core()->GetItemCount(), 0u) << root;
    EXPECT_EQ(Tree()->GetRootItem(), 0u) << root;
    // This differs from an ordinary item, where a second DeleteChildItems call with nothing left
    // to remove answers 0.
    EXPECT_EQ(Tree()->DeleteChildItems(root, 0), 1) << "an empty tree answers 1 as well";
  }
}

TEST_F(TreeTest, DeleteAllItemsPoolsEveryRecordAndIdsContinue) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t a = Add(L"a");
  const std::uint32_t a1 = Add(L"a1", a);
  Add(L"b");
  // Only a shown item can be selected, and no layout has run yet, so a1 is shown by hand first.
  Tree()->GetItemPtr(a1)->Show(1);
  ASSERT_EQ(Tree()->SelectItem(a1), 1);
  ASSERT_EQ(Tree()->SetItemKey(a, L"k"), 1);
  EXPECT_EQ(Tree()->DeleteAllItems(), 1);
  EXPECT_EQ(Tree()->GetSelectedItem(), 0u);
  EXPECT_EQ(Core()->GetItemCount(), 0u);
  ASSERT_EQ(Core()->GetPool().size(), 3u);
  // A pooled record keeps its controls but must lose its item's state. A key, row or expanded flag
  // left behind would turn up again in the next item that takes the record.
  for (const Orvic::TreeItem& record : Core()->GetPool()) {
    EXPECT_EQ(record.row, -1);
    EXPECT_EQ(record.applied, 0);
    EXPECT_EQ(record.expanded, 0);
    EXPECT_TRUE(record.key.empty());
  }
  EXPECT_EQ(Tree()->GetRootItem(), 0u);
  // The three deleted items had ids 2 to 4. An id held before DeleteAllItems therefore can't come
  // to name the new item.
  EXPECT_EQ(Add(L"again"), 5u) << "the counter is not reset";
  // The search runs after "again" has been added to a tree with pooled records, so a key surviving
  // the reuse would be found here.
  EXPECT_EQ(Tree()->FindItemByKey(L"k"), 0u);
}

// ---------------------------------------------------------------------------------------
// The pool
// ---------------------------------------------------------------------------------------

TEST_F(TreeTest, ADeletedItemsChildrenServeTheNextInsertion) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t x = Add(L"old");
  ASSERT_EQ(Tree()->SetItemKey(x, L"oldkey"), 1);
  IControl* content = Tree()->GetItemPtr(x);
  ASSERT_NE(content, nullptr);
  // Remembers how many controls have been made so far. An unchanged number after the next
  // insertion shows that it made none.
  const int children = static_cast<int>(m_made.size());
  EXPECT_EQ(Tree()->DeleteItem(x, 1), 1);
  EXPECT_EQ(content->IsVisible(), 0) << "hidden with refresh";
  EXPECT_EQ(Core()->GetLastLayoutStart(), kTreeRootItem) << "laid out from the parent";
  const std::uint32_t y = Add(L"new");
  EXPECT_EQ(Tree()->GetItemPtr(y), content) << "x's content reused";
  EXPECT_EQ(static_cast<int>(m_made.size()), children) << "no new children";
  ASSERT_NE(Core()->FindItem(y), nullptr);
  // A reused content still has the former item's look, so the new item starts as not applied. If
  // the flag stayed set, the old text would remain on the screen.
  EXPECT_EQ(Core()->FindItem(y)->applied, 0) << "the next placement applies text, colour and image";
  // The content still shows x's text; the model answers the new item's text and key.
  EXPECT_EQ(LabelText(y), L"old");
  EXPECT_EQ(ItemText(y), L"new");
  EXPECT_EQ(Tree()->FindItemByKey(L"oldkey"), 0u);
  // The buffer starts with an x, so reading it as empty shows that the call wrote the empty key,
  // rather than leaving the buffer alone.
  wchar_t key[8] = {L'x', 0};
  EXPECT_EQ(Tree()->GetItemKey(y, key, 8), 1);
  EXPECT_EQ(std::wstring(key), L"");
  // A text set before that placement is the one it applies.
  EXPECT_EQ(Tree()->SetItemText(y, L"renamed"), 1);
  EXPECT_EQ(Core()->FindItem(y)->text, L"renamed");
  EXPECT_EQ(ItemText(y), L"renamed");
}

TEST_F(TreeTest, APoolSizeMakesTheChildrenAheadShowingJx) {
  // The last argument asks for three records ahead of time, so content and button pairs exist
  // before any item does.
  ASSERT_NE(MakeTree({}, true, L"Tree", 3), 0);
  ASSERT_EQ(Core()->GetPool().size(), 3u);
  std::vector<std::wstring> names;
  for (const Orvic::TreeItem& record : Core()->GetPool()) {
    names.push_back(NameOf(record.contentId) + L"/" + NameOf(record.buttonId));
    auto* label = dynamic_cast<ILabel*>(Control(record.contentId));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->GetText(), L"Jx");
    EXPECT_EQ(Control(record.buttonId)->GetComponentId(), kMultiImageAnimCtrlId);
    EXPECT_EQ(record.row, -1);
    EXPECT_EQ(record.applied, 0);
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"ItemContent_1/ExpandingButton_1", L"ItemContent_2/ExpandingButton_2",
                                              L"ItemContent_3/ExpandingButton_3"}));
  // The insertion takes the front record, so the first item gets the pair numbered 1 and two
  // records remain.
  const std::uint32_t item = Add(L"first");
  EXPECT_EQ(NameOf(Tree()->GetItemPtr(item)->GetControlID()), L"ItemContent_1");
  EXPECT_EQ(ItemText(item), L"first");
  EXPECT_EQ(Core()->GetPool().size(), 2u);
}

TEST_F(TreeTest, AFailedInsertionReturnsItsRecordToTheFrontOfThePool) {
  ASSERT_NE(MakeTree(), 0);
  // The unknown parent is only refused after the children have been made, so the record is
  // complete and can be kept for the next insertion.
  EXPECT_EQ(Add(L"lost", 999), 0u);
  ASSERT_EQ(Core()->GetPool().size(), 1u) << "the children made for it wait in the pool";
  const int first = Core()->GetPool().front().contentId;
  EXPECT_EQ(Control(first)->IsVisible(), 0);
  const std::uint32_t a = Add(L"kept");
  EXPECT_EQ(Tree()->GetItemPtr(a)->GetControlID(), first);
  EXPECT_EQ(ItemText(a), L"kept");
  const std::uint32_t b = Add(L"b");
  // The pool was empty after a took its only record, so b needed a new pair, and its content id
  // differs from the first.
  const int second = Tree()->GetItemPtr(b)->GetControlID();
  // Returned at the back, taken from the front; a failed taker puts its record back in front.
  ASSERT_EQ(Tree()->DeleteItem(a, 0), 1);
  ASSERT_EQ(Tree()->DeleteItem(b, 0), 1);
  // The two deletions leave the pool as first, second. The refused insertion takes first and must
  // put it back in front. Adding it at the back would give second, first and change which controls
  // the next item gets.
  EXPECT_EQ(Add(L"refused", 999), 0u);
  ASSERT_EQ(Core()->GetPool().size(), 2u);
  EXPECT_EQ(Core()->GetPool().front().contentId, first);
  EXPECT_EQ(Core()->GetPool().back().contentId, second);
}

TEST_F(TreeTest, AChildThatCannotBeMadeFailsTheInsertion) {
  // Each item needs both a label and a button. Refusing one type at a time covers a failure at
  // either of the two.
  for (std::uint32_t refused : {kLabelCtrlId, kMultiImageAnimCtrlId}) {
    const std::wstring name = L"Tree" + std::to_wstring(refused);
    ASSERT_NE(MakeTree({}, true, name.c_str()), 0);
    m_lib.refusedTypes = {refused};
    Logger().Clear();
    EXPECT_EQ(Add(L"x"), 0u) << refused;
    EXPECT_EQ(FailureLines(), std::vector<std::wstring>{TreeFailureLine(m_treeId, L"x")});
    EXPECT_TRUE(Core()->GetPool().empty()) << "a record without both children is not kept";
    // Walks the controls still under the tree. One child may have been made before the other was
    // refused, and such a leftover must not be visible.
    for (IControl* child = Control(m_treeId)->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
      EXPECT_EQ(child->IsVisible(), 0) << "what was made stays out of sight";
    // The refusal applies to the whole library, so it is lifted before the next insertion and
    // before the next case makes its tree.
    m_lib.refusedTypes.clear();
    // The failed attempt gave its id back, so the first item that succeeds gets 2.
    EXPECT_EQ(Add(L"y"), 2u);
  }
}

// ---------------------------------------------------------------------------------------
// Expansion and events
// ---------------------------------------------------------------------------------------

TEST_F(TreeTest, ExpandAnswersOneOnAChangeAndFiresItsEvent) {
  ASSERT_NE(MakeTree(Scripts()), 0);
  const std::uint32_t a = Add(L"a", kTreeRootHandle, 11);
  Add(L"a1", a);
  // The hook and the vectors its callback fills are locals, so the hook must be removed again
  // before this test returns.
  RecordingControlHook hook;
  std::vector<std::pair<int, int>> heard;
  std::vector<std::pair<DWORD_PTR, DWORD_PTR>> values;
  hook.onEvent = [&](int id, IPropertySet* set) {
    const auto key = static_cast<std::uint32_t>(set->GetInt(4, 0));
    // The hook hears other events of the tree too, so those with a different event key are dropped
    // before anything is recorded.
    if (key != kEventKeyTreeExpandItem && key != kEventKeyTreeCollapseItem) return;
    heard.emplace_back(id, static_cast<int>(key));
    values.emplace_back(set->GetDWord(kTreeEventKeyItem, 0), set->GetDWord(kTreeEventKeyData, 0));
  };
  ASSERT_EQ(m_manager->AddControlHook(m_treeId, &hook, 0), 1);
  // Clears what was recorded while the tree was being made and filled, so calls[0] below belongs
  // to the first Expand.
  DefaultRecordingScriptHost().ClearRecords();
  // The state starts at 0. The steps 1, 1, 2, 0, 0 give change, none, change, change, none, so
  // there are three changes: two expansions and one collapse.
  struct Step {
    int expand;
    BOOL answer;
  };
  // Compared as given: 2 differs from 1.
  for (const Step& s : {Step{1, 1}, Step{1, 0}, Step{2, 1}, Step{0, 1}, Step{0, 0}})
    EXPECT_EQ(Tree()->Expand(a, s.expand), s.answer) << s.expand;
  EXPECT_EQ(Tree()->IsItemExpanding(a), 0);
  EXPECT_EQ(Tree()->Expand(99, 1), 0);
  // Each change also reports the offsets and the document's size.
  std::vector<std::string> items;
  for (const std::string& line : Fired())
    if (line.rfind("Offset", 0) != 0 && line.rfind("Size", 0) != 0) items.push_back(line);
  // The numbers in brackets are the item's id and its data. The step from 1 to 2 counts as a
  // change and fires a second Expand.
  EXPECT_EQ(items, (std::vector<std::string>{"Expand(2,11)", "Expand(2,11)", "Collapse(2,11)"}));
  const auto calls = DefaultRecordingScriptHost().GetCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].signature, "oiii");
  // After the first argument the script call carries the tree's control id, so a handler can tell
  // which tree fired.
  EXPECT_EQ(calls[0].args[1].integer, m_treeId);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{m_treeId, static_cast<int>(kEventKeyTreeExpandItem)},
                                                          {m_treeId, static_cast<int>(kEventKeyTreeExpandItem)},
                                                          {m_treeId, static_cast<int>(kEventKeyTreeCollapseItem)}}));
  EXPECT_EQ(values, (std::vector<std::pair<DWORD_PTR, DWORD_PTR>>(3, {2, 11})));
  // The insertions asked for no refresh, so the passes come from the three changes alone. The two
  // steps that changed nothing added none.
  EXPECT_EQ(Core()->GetLayoutPassCount(), 3) << "each change lays the tree out";
  m_manager->RemoveControlHook(m_treeId, &hook);
}

TEST_F(TreeTest, SelectionColoursTheContentAndFiresOnlyForItemsHeld) {
  ASSERT_NE(MakeTree({{L"OnTreeSelectItem", L"Select"}, {L"SelectTextColor", L"RGB:0,255,0"}}), 0);
  const std::uint32_t a = Add(L"a", kTreeRootHandle, 4);
  const std::uint32_t b = Add(L"b", kTreeRootHandle, 5);
  for (std::uint32_t item : {a, b}) Tree()->GetItemPtr(item)->Show(1);
  EXPECT_EQ(Tree()->SelectItem(a), 1);
  EXPECT_EQ(Tree()->SelectItem(b), 1);
  // The answer 0 does not mean that nothing happened: b was selected and no longer is. No event
  // goes out for this, so the list below ends with b's.
  EXPECT_EQ(Tree()->SelectItem(99), 0) << "a missing item clears the selection";
  EXPECT_EQ(Tree()->GetSelectedItem(), 0u);
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Select(2,4)", "Select(3,5)"}));
}

TEST_F(TreeTest, EnsureVisibleExpandsEveryAncestor) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t a = Add(L"a");
  const std::uint32_t a1 = Add(L"a1", a);
  const std::uint32_t a11 = Add(L"a11", a1);
  // Nothing has been expanded or shown beforehand. The call has to climb from a11 through a1 to a
  // by itself.
  EXPECT_EQ(Tree()->EnsureVisible(a11), 1);
  EXPECT_EQ(Tree()->IsItemExpanding(a1), 1);
  EXPECT_EQ(Tree()->IsItemExpanding(a), 1);
  // Only the items above the target are expanded. The target keeps its own state.
  EXPECT_EQ(Tree()->IsItemExpanding(a11), 0);
  EXPECT_EQ(Core()->GetDocumentRect().top, 0) << "nothing to scroll in a document no taller than the tree";
}

TEST_F(TreeTest, RefreshItemsHidesThePooledChildren) {
  ASSERT_NE(MakeTree(), 0);
  const std::uint32_t a = Add(L"a");
  IControl* content = Tree()->GetItemPtr(a);
  content->Show(1);
  // With 0 as the refresh argument the record goes to the pool while its content stays visible.
  // Hiding it is then left to RefreshItems.
  ASSERT_EQ(Tree()->DeleteItem(a, 0), 1);
  EXPECT_EQ(content->IsVisible(), 1) << "without refresh the controls stay";
  Tree()->RefreshItems();
  EXPECT_EQ(content->IsVisible(), 0);
  EXPECT_EQ(Core()->GetLastLayoutStart(), kTreeRootItem);
}

TEST_F(TreeTest, PropertiesTakeOnlyUsableValues) {
  // An indent of 0 is a usable value and is taken, while the set below shows that a height of 0 is
  // not.
  ASSERT_NE(MakeTree({{L"ItemHeight", L"24"}, {L"IndentLength", L"0"}, {L"ItemXOffset", L"7"}, {L"SelectMode", L"OnlyText"}}), 0);
  EXPECT_EQ(Core()->GetItemHeight(), 24);
  EXPECT_EQ(Core()->GetIndentLength(), 0);
  EXPECT_EQ(Core()->GetItemXOffset(), 7);
  EXPECT_EQ(Core()->GetSelectMode(), Orvic::kTreeSelectOnlyText);
  // The second round goes through SetProperty on a tree that already exists. The refused values
  // must leave the ones from creation in place, not replace them with defaults.
  Orvic::CPropertySetHolder set;
  set->SetInt(Orvic::kPropTreeItemHeight, 0);
  set->SetInt(Orvic::kPropTreeIndentLength, -1);
  set->SetInt(Orvic::kPropTreeItemXOffset, -1);
  set->SetString(Orvic::kPropTreeItemLayout, L"ignored.xml");
  set->SetInt(Orvic::kPropTreeExpandingImageID, 3);
  // The name matches no control, so the expanding image id given in the same set is not taken and
  // stays at -1.
  set->SetString(Orvic::kPropTreeImageList, L"NoSuchList");
  Control(m_treeId)->SetProperty(set.Get());
  EXPECT_EQ(Core()->GetItemHeight(), 24);
  EXPECT_EQ(Core()->GetIndentLength(), 0);
  EXPECT_EQ(Core()->GetItemXOffset(), 7);
  EXPECT_EQ(Core()->GetExpandingImageID(), -1) << "no image list found in the same set";
  // An item layout by itself does not switch the tree to custom mode.
  EXPECT_EQ(Core()->IsCustomMode(), 0);
}

}  // namespace
}  // namespace OrvicTest
