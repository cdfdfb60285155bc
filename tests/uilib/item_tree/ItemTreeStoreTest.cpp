// The item tree stores' shape operations, run against both classes: the answers of each
// operation (and where the two classes differ), adding and inserting, moves and their
// refusals, and removal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ItemTreeStoreFixture.h"

namespace OrvicTest {
namespace {

// The value 77 shows whether a failed GetRoot writes to its out parameter. AddFirstChild is
// refused because its parent 1 is not in the store, so a tree has to start with SetRoot. The
// checks after the refused second SetRoot make sure that it neither replaced root 1 nor left id 2
// behind.
TEST_P(ItemTreeStoreTest, AnEmptyStoreHasNoRootAndTakesOneRoot) {
  int root = 77;
  EXPECT_EQ(m_store->GetRoot(&root), 0);
  EXPECT_EQ(root, 77) << "a failed getter leaves out alone";
  EXPECT_EQ(m_store->AddFirstChild(5, 1), 0);
  EXPECT_EQ(m_store->GetAllNodes(&root, nullptr, 0), 0);
  EXPECT_EQ(m_store->SetRoot(1), 1);
  EXPECT_EQ(m_store->SetRoot(2), 0);
  EXPECT_EQ(m_store->GetRoot(&root), 1);
  EXPECT_EQ(root, 1);
  EXPECT_EQ(m_store->Contains(2), 0);
}

// Root 1 with 2, 3, 4 added last: every operation's answer, with the class's own value where
// the two classes differ.
TEST_P(ItemTreeStoreTest, AnswersOfEveryQueryOnASmallTree) {
  // Build takes the root and then {id, parent} pairs and appends them in order, which gives
  // 1:[2,3,4]. Id 99 is in no pair and stands for the absent id below.
  Build(1, {{2, 1}, {3, 1}, {4, 1}});
  struct Case {
    const char* what;
    std::function<int(IItemTreeStore*, int*)> call;
    // The parent, child and sibling getters of this class do not tell a missing relative from an
    // absent id: both answer -1, except in GetPrevSibling, where both answer 0.
    int idStore;    // 837
    // In these getters 0 means that the id is known but has no such relative, and -1 that the id
    // itself is absent. IsChildOf(1, 0) differs too: this class counts the root as a child of id
    // 0, the other does not.
    int itemStore;  // 114
    int out;        // the value written (kUntouched: none)
  };
  // This value is neither an id of the tree nor an expected answer, so finding it after a call
  // proves that out was not written.
  constexpr int kUntouched = -77;
  const std::vector<Case> cases{
      {"GetFirstChild(1)", [](IItemTreeStore* s, int* o) { return s->GetFirstChild(1, o); }, 1, 1, 2},
      {"GetLastChild(1)", [](IItemTreeStore* s, int* o) { return s->GetLastChild(1, o); }, 1, 1, 4},
      {"GetNextSibling(2)", [](IItemTreeStore* s, int* o) { return s->GetNextSibling(2, o); }, 1, 1, 3},
      {"GetNextSibling(3)", [](IItemTreeStore* s, int* o) { return s->GetNextSibling(3, o); }, 1, 1, 4},
      {"GetPrevSibling(4)", [](IItemTreeStore* s, int* o) { return s->GetPrevSibling(4, o); }, 1, 1, 3},
      {"GetPrevSibling(2)", [](IItemTreeStore* s, int* o) { return s->GetPrevSibling(2, o); }, 0, 0, kUntouched},
      {"GetPrevSibling(absent)", [](IItemTreeStore* s, int* o) { return s->GetPrevSibling(99, o); }, 0, -1, kUntouched},
      {"GetNextSibling(4)", [](IItemTreeStore* s, int* o) { return s->GetNextSibling(4, o); }, -1, 0, kUntouched},
      {"GetNextSibling(root)", [](IItemTreeStore* s, int* o) { return s->GetNextSibling(1, o); }, -1, 0, kUntouched},
      {"GetNextSibling(absent)", [](IItemTreeStore* s, int* o) { return s->GetNextSibling(99, o); }, -1, -1, kUntouched},
      {"GetParent(3)", [](IItemTreeStore* s, int* o) { return s->GetParent(3, o); }, 1, 1, 1},
      {"GetParent(root)", [](IItemTreeStore* s, int* o) { return s->GetParent(1, o); }, -1, 0, kUntouched},
      {"GetParent(absent)", [](IItemTreeStore* s, int* o) { return s->GetParent(99, o); }, -1, -1, kUntouched},
      {"GetFirstChild(leaf)", [](IItemTreeStore* s, int* o) { return s->GetFirstChild(3, o); }, -1, 0, kUntouched},
      {"GetLastChild(leaf)", [](IItemTreeStore* s, int* o) { return s->GetLastChild(3, o); }, -1, 0, kUntouched},
      {"GetFirstChild(absent)", [](IItemTreeStore* s, int* o) { return s->GetFirstChild(99, o); }, -1, -1, kUntouched},
      {"IsChildOf(3, 1)", [](IItemTreeStore* s, int*) { return s->IsChildOf(3, 1); }, 1, 1, kUntouched},
      {"IsChildOf(1, 3)", [](IItemTreeStore* s, int*) { return s->IsChildOf(1, 3); }, 0, 0, kUntouched},
      {"IsChildOf(root, 0)", [](IItemTreeStore* s, int*) { return s->IsChildOf(1, 0); }, 0, 1, kUntouched},
      {"IsChildOf(3, absent)", [](IItemTreeStore* s, int*) { return s->IsChildOf(3, 99); }, 0, 0, kUntouched},
      {"IsLeaf(3)", [](IItemTreeStore* s, int*) { return s->IsLeaf(3); }, 1, 1, kUntouched},
      {"IsLeaf(root)", [](IItemTreeStore* s, int*) { return s->IsLeaf(1); }, 0, 0, kUntouched},
      {"IsLeaf(absent)", [](IItemTreeStore* s, int*) { return s->IsLeaf(99); }, 0, 0, kUntouched},
      {"Contains(4)", [](IItemTreeStore* s, int*) { return s->Contains(4); }, 1, 1, kUntouched},
      {"GetSiblings(root)", [](IItemTreeStore* s, int*) { return s->GetSiblings(1, nullptr, 0); }, 0, 0, kUntouched},
      {"GetSiblings(absent)", [](IItemTreeStore* s, int*) { return s->GetSiblings(99, nullptr, 0); }, -1, -1, kUntouched},
      {"GetLeaves(leaf)", [](IItemTreeStore* s, int*) { return s->GetLeaves(3, nullptr, 0); }, 0, 0, kUntouched},
      {"GetLeaves(absent)", [](IItemTreeStore* s, int*) { return s->GetLeaves(99, nullptr, 0); }, -1, -1, kUntouched},
      {"GetPathFromRoot(absent)", [](IItemTreeStore* s, int*) { return s->GetPathFromRoot(99, nullptr, 0); }, -1, -1,
       kUntouched},
      {"GetDescendants(absent)", [](IItemTreeStore* s, int*) { return s->GetDescendants(99, nullptr, 0); }, -1, -1,
       kUntouched},
  };
  // Each round starts with a fresh out. Otherwise the 2 written by GetFirstChild(1) could still be
  // there when a later case expects an untouched value.
  for (const Case& c : cases) {
    int out = kUntouched;
    EXPECT_EQ(c.call(m_store, &out), IsIdStore() ? c.idStore : c.itemStore) << c.what;
    EXPECT_EQ(out, c.out) << c.what;
  }
  // The getters take a null out.
  EXPECT_EQ(m_store->GetFirstChild(1, nullptr), 1);
  EXPECT_EQ(m_store->GetNextSibling(2, nullptr), 1);

  // The list calls answer the number of ids found, and only that many entries are compared,
  // because the rest of the buffer may hold ids from an earlier call. Siblings come last to first:
  // for 3 in [2,3,4], GetSiblings leaves out the id itself and gives {4,2}, while GetSiblingGroup
  // keeps it and gives {4,3,2}.
  int buffer[4] = {};
  EXPECT_EQ(m_store->GetSiblings(3, buffer, 4), 2);
  EXPECT_EQ(std::vector<int>(buffer, buffer + 2), (std::vector<int>{4, 2}));
  EXPECT_EQ(m_store->GetSiblingGroup(3, buffer, 4), 3);
  EXPECT_EQ(std::vector<int>(buffer, buffer + 3), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(m_store->GetSiblingGroup(1, buffer, 4), 1);
  EXPECT_EQ(buffer[0], 1) << "the root's group is itself";
  // The path runs the other way, from the root down, and includes the id asked for.
  EXPECT_EQ(m_store->GetPathFromRoot(3, buffer, 4), 2);
  EXPECT_EQ(std::vector<int>(buffer, buffer + 2), (std::vector<int>{1, 3}));
}

// The inserts take the new id, the parent and the sibling, in that order. The children of 1 grow
// from [2] to [3,2], [3,2,4], [3,5,2,4], [3,5,2,6,4], then 7 goes in front and 8 to the end. The
// expected text goes down level by level and names the children of one parent last to first, so 8
// comes right after 1 and 10 before 9.
TEST_P(ItemTreeStoreTest, AddsAndInsertsPlaceTheNewIdWhereAsked) {
  Build(1, {{2, 1}});
  EXPECT_EQ(m_store->AddFirstChild(3, 1), 1);
  EXPECT_EQ(m_store->AddLastChild(4, 1), 1);
  EXPECT_EQ(m_store->InsertBefore(5, 1, 2), 1);
  EXPECT_EQ(m_store->InsertAfter(6, 1, 2), 1);
  EXPECT_EQ(m_store->InsertBefore(7, 1, 3), 1) << "before the first child";
  EXPECT_EQ(m_store->InsertAfter(8, 1, 4), 1) << "after the last child";
  EXPECT_EQ(m_store->AddFirstChild(9, 6), 1) << "the first child of a childless node";
  EXPECT_EQ(m_store->AddLastChild(10, 6), 1);
  EXPECT_EQ(Describe(), "1:[7,3,5,2,6,4,8] 8:[] 4:[] 6:[9,10] 2:[] 5:[] 3:[] 7:[] 10:[] 9:[]");
}

TEST_P(ItemTreeStoreTest, RefusedAddsAndMovesChangeNothing) {
  // 10 is the root; 1 is 2's grandparent through 5.
  Build(10, {{1, 10}, {3, 10}, {5, 1}, {2, 5}, {6, 1}});
  // The tree is 10:[1,3] with 1:[5,6] and 5:[2]. Its text is taken once, and each refused call is
  // measured against it.
  const std::string before = Describe();
  struct Case {
    const char* what;
    std::function<int(IItemTreeStore*)> call;
  };
  // The refusals fall into a few kinds: an id that is already present or is absent where it must
  // exist, a named sibling that is not a child of the given parent (2 lies under 5, not 1), a move
  // that would put a node below itself and so cut a loop out of the tree, and anything that would
  // move the root or give it a sibling or a rival. Both classes answer 0 for each, so one expected
  // value is enough.
  const std::vector<Case> cases{
      {"AddFirstChild of a present id", [](IItemTreeStore* s) { return s->AddFirstChild(2, 1); }},
      {"AddLastChild of a present id", [](IItemTreeStore* s) { return s->AddLastChild(5, 3); }},
      {"AddLastChild under an absent parent", [](IItemTreeStore* s) { return s->AddLastChild(40, 41); }},
      {"InsertBefore a sibling of another parent", [](IItemTreeStore* s) { return s->InsertBefore(40, 1, 2); }},
      {"InsertAfter an absent sibling", [](IItemTreeStore* s) { return s->InsertAfter(40, 1, 41); }},
      {"InsertBefore the root", [](IItemTreeStore* s) { return s->InsertBefore(40, 0, 10); }},
      {"MoveToLastChild under a grandchild", [](IItemTreeStore* s) { return s->MoveToLastChild(1, 2); }},
      {"MoveToFirstChild under itself", [](IItemTreeStore* s) { return s->MoveToFirstChild(5, 5); }},
      {"MoveToLastChild under an absent id", [](IItemTreeStore* s) { return s->MoveToLastChild(5, 41); }},
      {"MoveToLastChild of an absent id", [](IItemTreeStore* s) { return s->MoveToLastChild(41, 1); }},
      {"MoveAfter itself", [](IItemTreeStore* s) { return s->MoveAfter(5, 5); }},
      {"MoveAfter its own child", [](IItemTreeStore* s) { return s->MoveAfter(5, 2); }},
      {"MoveBefore a grandchild", [](IItemTreeStore* s) { return s->MoveBefore(1, 2); }},
      {"MoveBefore the root", [](IItemTreeStore* s) { return s->MoveBefore(3, 10); }},
      {"MoveBefore an absent sibling", [](IItemTreeStore* s) { return s->MoveBefore(3, 41); }},
      {"MoveToLastChild of the root", [](IItemTreeStore* s) { return s->MoveToLastChild(10, 3); }},
      {"MoveToFirstChild of the root", [](IItemTreeStore* s) { return s->MoveToFirstChild(10, 3); }},
      {"MoveAfter of the root", [](IItemTreeStore* s) { return s->MoveAfter(10, 3); }},
      {"MoveBefore of the root", [](IItemTreeStore* s) { return s->MoveBefore(10, 1); }},
      {"SetRoot with a root", [](IItemTreeStore* s) { return s->SetRoot(40); }},
  };
  // The cases share one store, so the comparison after each call also guarantees that the next
  // case starts from the same tree.
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(m_store), 0) << c.what;
    EXPECT_EQ(Describe(), before) << c.what;
  }
}

// The steps build on each other, so changing one shifts the expected lists of those after it. The
// start is 1:[2,3,4] with 2:[5] and 5:[6].
TEST_P(ItemTreeStoreTest, MovesCarryTheSubtreeToItsNewPlace) {
  Build(1, {{2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 5}});
  EXPECT_EQ(m_store->MoveToFirstChild(4, 1), 1) << "to the front of its own parent";
  EXPECT_EQ(Children(1), (std::vector<int>{4, 2, 3}));
  EXPECT_EQ(m_store->MoveToLastChild(4, 1), 1);
  EXPECT_EQ(Children(1), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(m_store->MoveToLastChild(5, 3), 1) << "to another parent, with its child";
  EXPECT_EQ(Describe(), "1:[2,3,4] 4:[] 3:[5] 2:[] 5:[6] 6:[]");
  // Node 6 leaves 5 and becomes a child of 1, because the sibling named by the call also decides
  // the new parent. Node 5 is childless from here on, which a later step needs.
  EXPECT_EQ(m_store->MoveBefore(6, 2), 1) << "from a deeper level";
  EXPECT_EQ(Children(1), (std::vector<int>{6, 2, 3, 4}));
  EXPECT_EQ(m_store->MoveAfter(2, 4), 1) << "behind the last child";
  EXPECT_EQ(Children(1), (std::vector<int>{6, 3, 4, 2}));
  // Node 3 already follows 6 in [6,3,4,2]. Such a move answers 1 and not 0, so the answer does not
  // tell whether anything changed.
  EXPECT_EQ(m_store->MoveAfter(3, 6), 1) << "to the place it already has";
  EXPECT_EQ(m_store->MoveBefore(4, 3), 1);
  EXPECT_EQ(Describe(), "1:[6,4,3,2] 2:[] 3:[5] 4:[] 6:[] 5:[]");
  EXPECT_EQ(m_store->MoveToFirstChild(2, 5), 1) << "into a childless node";
  EXPECT_EQ(Describe(), "1:[6,4,3] 3:[5] 4:[] 6:[] 5:[2] 2:[]");
  // The parent link is read back on its own, since the text above is checked through the child
  // lists.
  int parent = 0;
  EXPECT_EQ(m_store->GetParent(2, &parent), 1);
  EXPECT_EQ(parent, 5);
}

// The subtree of 3 holds 3, 5, 6 and 7. One class answers the number of removed nodes, here 4, and
// the other a plain 1, so the answer of Remove is a count for only one of them.
TEST_P(ItemTreeStoreTest, RemoveTakesTheSubtreeAndRelinksTheNeighbours) {
  Build(1, {{2, 1}, {3, 1}, {4, 1}, {5, 3}, {6, 5}, {7, 3}});
  EXPECT_EQ(m_store->Remove(3), IsIdStore() ? 1 : 4);
  // The literals are unsigned so that the list has the type of the loop variable.
  for (std::uint32_t gone : {3u, 5u, 6u, 7u}) EXPECT_EQ(m_store->Contains(gone), 0) << gone;
  int next = 0;
  // Nodes 2 and 4 were separated by 3, so the link is checked from both sides: 2 must lead on to
  // 4, and 4 back to 2.
  EXPECT_EQ(m_store->GetNextSibling(2, &next), 1);
  EXPECT_EQ(next, 4);
  int prev = 0;
  EXPECT_EQ(m_store->GetPrevSibling(4, &prev), 1);
  EXPECT_EQ(prev, 2);
  EXPECT_EQ(Describe(), "1:[2,4] 4:[] 2:[]");
  // Both classes answer -1 for an id that is no longer there, unlike the 0 of a refused add or
  // move.
  EXPECT_EQ(m_store->Remove(3), -1);
  EXPECT_EQ(m_store->Remove(4), 1) << "the last child";
  EXPECT_EQ(m_store->Remove(2), 1) << "the only child";
  EXPECT_EQ(Describe(), "1:[]");
}

// A leaf is a subtree of one node, so both classes answer 1 here and no split by class is needed.
// The start is 1:[2,3,4] with 4:[5].
TEST_P(ItemTreeStoreTest, RemovingALeafRelinksItsSiblingsWhereverItStands) {
  Build(1, {{2, 1}, {3, 1}, {4, 1}, {5, 4}});
  EXPECT_EQ(m_store->Remove(3), 1) << "a leaf between two siblings";
  EXPECT_EQ(Describe(), "1:[2,4] 4:[5] 2:[] 5:[]");
  EXPECT_EQ(m_store->Remove(2), 1) << "the first child";
  // The parent's link to its first child has to pass from 2 to 4 when 2 goes.
  int first = 0;
  EXPECT_EQ(m_store->GetFirstChild(1, &first), 1);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(m_store->Remove(5), 1) << "the only child of a child";
  EXPECT_EQ(Describe(), "1:[4] 4:[]");
  EXPECT_EQ(m_store->Remove(5), -1);
}

TEST_P(ItemTreeStoreTest, RemovingTheRootEmptiesTheStore) {
  Build(1, kThreeLevelTree);
  // The tree has the ids 1 to 11, and removing its root takes them all, hence the 11 of the
  // counting class.
  EXPECT_EQ(m_store->Remove(1), IsIdStore() ? 1 : 11);
  int root = 0;
  EXPECT_EQ(m_store->GetRoot(&root), 0);
  for (std::uint32_t id = 1; id <= 11; ++id) EXPECT_EQ(m_store->Contains(id), 0) << id;
  // SetRoot is refused while a root exists, so the 1 here also shows that the old root is really
  // gone.
  EXPECT_EQ(m_store->SetRoot(20), 1) << "a new tree may start";
  EXPECT_EQ(m_store->AddLastChild(21, 20), 1);
  EXPECT_EQ(Describe(), "20:[21] 21:[]");
  EXPECT_EQ(m_store->Clear(), 1);
  EXPECT_EQ(Describe(), "empty");
  EXPECT_EQ(m_store->Contains(21), 0);
}

TEST_P(ItemTreeStoreTest, SmallAndHugeIdsAreFoundAlikeThroughRemovalAndClear) {
  // Ids around a million and near the top of the range, beside small ones.
  constexpr std::uint32_t kBelow = (1u << 20) - 1;
  // The three ids are 1048575, 1048576 and 2147483632. The last still fits a signed int, which the
  // out parameters of the getters need.
  constexpr std::uint32_t kAt = 1u << 20;
  constexpr std::uint32_t kTop = 0x7FFFFFF0u;
  // The second round builds the same ids again after Clear. An entry left over from the first
  // round would make SetRoot or an add refuse its id.
  for (int round = 0; round < 2; ++round) {
    Build(kTop, {{7, kTop}, {kBelow, kTop}, {kAt, kTop}, {kAt + 1, 7}, {3, kAt}});
    EXPECT_EQ(Describe(), "2147483632:[7,1048575,1048576] 1048576:[3] 1048575:[] 7:[1048577] 1048577:[] 3:[]")
        << "round " << round;
    int parent = 0;
    EXPECT_EQ(m_store->GetParent(kAt + 1, &parent), 1);
    EXPECT_EQ(parent, 7);
    EXPECT_EQ(m_store->GetParent(3, &parent), 1);
    EXPECT_EQ(parent, static_cast<int>(kAt));
    int next = 0;
    EXPECT_EQ(m_store->GetNextSibling(kBelow, &next), 1);
    EXPECT_EQ(next, static_cast<int>(kAt));
    // Node 3 hangs under kAt, so a small id goes together with a huge one and the counting class
    // answers 2. The neighbour kBelow, only one less than kAt, must stay.
    EXPECT_EQ(m_store->Remove(kAt), IsIdStore() ? 1 : 2);
    EXPECT_EQ(m_store->Contains(kAt), 0);
    EXPECT_EQ(m_store->Contains(3), 0);
    EXPECT_EQ(m_store->Contains(kBelow), 1);
    EXPECT_EQ(m_store->Clear(), 1);
    for (std::uint32_t id : {kTop, 7u, kBelow, kAt + 1}) EXPECT_EQ(m_store->Contains(id), 0) << id;
  }
}

// Each test above runs once for each class id. The lambda supplies the suffix of the test name,
// which has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothStores, ItemTreeStoreTest, ::testing::Values(kIdItemTreeStoreId, kItemTreeStoreId),
                         [](const auto& info) { return info.param == kIdItemTreeStoreId ? "ById" : "Second"; });

}  // namespace
}  // namespace OrvicTest
