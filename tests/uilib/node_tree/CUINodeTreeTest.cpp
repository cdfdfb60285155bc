// The UI node tree's structure and flags: the inner store's life, adds with their logged
// refusals, moves, removal of whole subtrees, visibility handed down the tree, the disabled
// state read up the tree, and the failure values for absent ids and a tree without a store.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NodeTreeFixture.h"
#include "orvic/IItemTreeStore.h"

namespace OrvicTest {
namespace {

// Most tests here are about structure or flags, so their nodes can share one small box. Tests that
// check positions pass rectangles of their own.
constexpr RECT kNodeBox{0, 0, 10, 10};

// One table entry: an operation and the answer it must give. The lambda takes the tree as a
// parameter so that the same table can run against a tree with a store and one without. The name
// labels a failed expectation and is also the key by which the store-less test finds the entry
// whose answer differs.
struct Call {
  const char* what;
  std::function<int(IUINodeTree*)> call;
  int expected;
};

// Every operation that needs a node, aimed at id 99, with the answer for an absent node.
std::vector<Call> CallsOnAnAbsentNode() {
  // Operations that answer with a node id fail with -1, since 0 is their plain failure or "no"
  // elsewhere; flags, setters, adds and moves fail with 0. RemoveUINode is the exception, a
  // removal that answers -1 for an absent node. In the three adds, 99 stands for the parent, and 5
  // is the id that would be new. A flag getter's 0 therefore does not tell an absent node from one
  // whose flag is off.
  return {
      {"AddTopUINode", [](IUINodeTree* t) { return t->AddTopUINode(99, 5, kNodeBox); }, 0},
      {"AddBottomUINode", [](IUINodeTree* t) { return t->AddBottomUINode(99, 5, kNodeBox); }, 0},
      {"InsertUINode", [](IUINodeTree* t) { return t->InsertUINode(99, 98, 5, kNodeBox); }, 0},
      {"MoveNodeToTopOf", [](IUINodeTree* t) { return t->MoveNodeToTopOf(99, 1); }, 0},
      {"MoveToFront", [](IUINodeTree* t) { return t->MoveToFront(99); }, 0},
      {"MoveToBack", [](IUINodeTree* t) { return t->MoveToBack(99); }, 0},
      {"MoveNodeAbove", [](IUINodeTree* t) { return t->MoveNodeAbove(99, 1); }, 0},
      {"GetNextNode", [](IUINodeTree* t) { return t->GetNextNode(99, 0); }, -1},
      {"GetPreviousNode", [](IUINodeTree* t) { return t->GetPreviousNode(99, 1); }, -1},
      {"GetParentNode", [](IUINodeTree* t) { return t->GetParentNode(99); }, -1},
      {"GetFirstChildNode", [](IUINodeTree* t) { return t->GetFirstChildNode(99); }, -1},
      {"GetLastChildNode", [](IUINodeTree* t) { return t->GetLastChildNode(99); }, -1},
      {"GetPrevSiblingNode", [](IUINodeTree* t) { return t->GetPrevSiblingNode(99); }, -1},
      {"GetNextSiblingNode", [](IUINodeTree* t) { return t->GetNextSiblingNode(99); }, -1},
      {"IsAncestorOf", [](IUINodeTree* t) { return t->IsAncestorOf(99, 1); }, 0},
      {"IsNodeVisible", [](IUINodeTree* t) { return t->IsNodeVisible(99); }, 0},
      {"GetNodeOwnVisible", [](IUINodeTree* t) { return t->GetNodeOwnVisible(99); }, 0},
      {"IsNodeDisabled", [](IUINodeTree* t) { return t->IsNodeDisabled(99); }, 0},
      {"GetNodeOwnDisabled", [](IUINodeTree* t) { return t->GetNodeOwnDisabled(99); }, 0},
      {"GetNodeHitTransparent", [](IUINodeTree* t) { return t->GetNodeHitTransparent(99); }, 0},
      {"GetNodeHitRegionTest", [](IUINodeTree* t) { return t->GetNodeHitRegionTest(99); }, 0},
      {"SetNodeVisible", [](IUINodeTree* t) { return t->SetNodeVisible(99, 1); }, 0},
      {"SetNodeDisabled", [](IUINodeTree* t) { return t->SetNodeDisabled(99, 1); }, 0},
      {"SetNodeHitTransparent", [](IUINodeTree* t) { return t->SetNodeHitTransparent(99, 1); }, 0},
      {"SetNodeHitRegionTest", [](IUINodeTree* t) { return t->SetNodeHitRegionTest(99, 0); }, 0},
      {"SetNodeRectEx", [](IUINodeTree* t) { return t->SetNodeRectEx(99, 1, 2, 3, 4, 1); }, 0},
      {"SetNodeRect", [](IUINodeTree* t) { return t->SetNodeRect(99, &kNodeBox, 0); }, 0},
      {"OffsetNode", [](IUINodeTree* t) { return t->OffsetNode(99, 5, 5); }, 0},
      {"HitTestNode", [](IUINodeTree* t) { return t->HitTestNode(99, 1, 1, 0); }, -1},
      {"RemoveUINode", [](IUINodeTree* t) { return t->RemoveUINode(99); }, -1},
  };
}

TEST_F(NodeTreeTest, EveryOperationOnAnAbsentNodeFailsAndChangesNothing) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{10, 10, 20, 20});
  // EXPECT rather than ASSERT lets the whole table run, so one failure does not hide the others;
  // the name tells which entry it was.
  for (const Call& c : CallsOnAnAbsentNode()) EXPECT_EQ(c.call(m_tree), c.expected) << c.what;
  // The sevens are a marker that matches neither node's rectangle, so a write to the out parameter
  // by a failing call would show.
  RECT out{7, 7, 7, 7};
  EXPECT_EQ(m_tree->GetNodeRect(99, 1, &out), 0);
  EXPECT_EQ(m_tree->GetNodeClipRect(99, 1, &out), 0);
  EXPECT_EQ(Text(out), "(7,7,7,7)") << "out untouched";
  // The refused adds tried to create id 5 and the refused moves named the root as their target, so
  // a stray child would turn up in this list.
  EXPECT_EQ(Children(1), std::vector<int>{2});
  EXPECT_EQ(RectOf(2), "(10,10,20,20)");
  EXPECT_EQ(m_tree->IsNodeVisible(2), 1);
}

TEST_F(NodeTreeTest, WithoutAStoreEveryOperationFails) {
  // This second tree has had no EnsureStore call, unlike the fixture's m_tree, whose store was
  // made before the test body runs.
  IUINodeTree* bare = MakeTree();
  ASSERT_NE(bare, nullptr);
  // The table is built afresh and returned by value, so changing the expected answers below does
  // not reach the other test.
  std::vector<Call> calls = CallsOnAnAbsentNode();
  // Without a store the removal and the adds answer 0, and nothing is logged.
  for (Call& c : calls) {
    // The name is a plain char pointer; turning it into a std::string compares the text, where ==
    // on two pointers would compare addresses.
    if (std::string(c.what) == "RemoveUINode") c.expected = 0;
  }
  // These operations take no node that must be absent, so they are not in the shared table: with a
  // store, SetRootNode and ClearAll can succeed.
  calls.push_back({"SetRootNode", [](IUINodeTree* t) { return t->SetRootNode(1, kNodeBox); }, 0});
  calls.push_back({"GetRootNode", [](IUINodeTree* t) { return t->GetRootNode(); }, -1});
  calls.push_back({"ClearAll", [](IUINodeTree* t) { return t->ClearAll(); }, 0});
  calls.push_back({"NodeFromPoint", [](IUINodeTree* t) { return t->NodeFromPoint(1, 1, 1); }, -1});
  calls.push_back({"NextNodeFromPoint", [](IUINodeTree* t) { return t->NextNodeFromPoint(1, 1, 1); }, -1});
  // The point has to be a local variable because MapPoint takes a pointer it may write through;
  // the same goes for the rectangle copied from the constant below.
  calls.push_back({"MapPoint", [](IUINodeTree* t) {
                     POINT point{3, 4};
                     return t->MapPoint(1, -1, &point);
                   },
                   0});
  calls.push_back({"MapRect", [](IUINodeTree* t) {
                     RECT rect = kNodeBox;
                     return t->MapRect(1, -1, &rect);
                   },
                   0});
  for (const Call& c : calls) EXPECT_EQ(c.call(bare), c.expected) << c.what;
  // With a store, an add under an absent parent does log a line, so the zero count shows that the
  // missing store is noticed before that.
  EXPECT_EQ(Logger().GetLineCount(), 0u);
  bare->Release(0);
}

TEST_F(NodeTreeTest, EnsureStoreMakesTheStoreOnceAndEmptiesTheTreeEachTime) {
  // The count is already 1 here, before the test has called EnsureStore itself. It must still be 1
  // after the second call, which answers 0 for "nothing made" and yet empties the tree.
  EXPECT_EQ(m_factory.Factory().CountCreations(kIdItemTreeStoreId), 1);
  Root(1, kNodeBox);
  Top(1, 2, kNodeBox);
  EXPECT_EQ(m_tree->EnsureStore(), 0) << "the store exists";
  EXPECT_EQ(m_factory.Factory().CountCreations(kIdItemTreeStoreId), 1);
  EXPECT_EQ(m_tree->GetRootNode(), -1);
  // Top had left node 2 visible, so a 0 here means its record is gone as well, not merely its
  // place in the structure.
  EXPECT_EQ(m_tree->IsNodeVisible(2), 0) << "the information went with the nodes";
  Root(5, kNodeBox);
  EXPECT_EQ(m_tree->GetRootNode(), 5);
  // A second root is refused, not swapped in for the first; a tree must be emptied before it can
  // take another root.
  EXPECT_EQ(m_tree->SetRootNode(6, kNodeBox), 0) << "one root";
  EXPECT_EQ(m_tree->ClearAll(), 1);
  EXPECT_EQ(m_tree->GetRootNode(), -1);
}

TEST_F(NodeTreeTest, RefusedAddsAnswerZeroAndLogTheirLine) {
  Root(1, kNodeBox);
  Top(1, 2, kNodeBox);
  EXPECT_EQ(m_tree->AddTopUINode(7, 42, kNodeBox), 0) << "absent parent";
  EXPECT_EQ(m_tree->AddBottomUINode(1, 2, kNodeBox), 0) << "existing id";
  // InsertUINode takes the parent, the sibling to go above, and then the new id. The large id
  // fills all eight hex digits of the log line, which shows that ids are padded but not cut.
  EXPECT_EQ(m_tree->InsertUINode(1, 99, 0x1234abcd, kNodeBox), 0) << "absent sibling";
  EXPECT_EQ(m_tree->InsertUINode(1, 1, 44, kNodeBox), 0) << "the sibling is not a child of the parent";
  // The fifth refusal adds no line: the list below holds four, so SetRootNode fails silently where
  // the adds log.
  EXPECT_EQ(m_tree->SetRootNode(3, kNodeBox), 0);
  std::vector<std::wstring> lines;
  for (const Orvic::Host::LoggedLine& line : Logger().GetLines()) {
    EXPECT_EQ(line.level, 0);
    lines.push_back(line.text);
  }
  // Ids are logged as eight lowercase hex digits: 42 gives 0000002a and 44 gives 0000002c. The
  // lines are compared in the order of the calls.
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"AddTopUINode 0000002a failed", L"AddBottomUINode 00000002 failed",
                                              L"InsertUINode 1234abcd failed", L"InsertUINode 0000002c failed"}));
  EXPECT_EQ(m_tree->IsNodeVisible(2), 1) << "the refused add left the existing node alone";
}

// Children lists the topmost node first, so the first child is the one on top and the "previous"
// sibling is the one above.
TEST_F(NodeTreeTest, AddsAndMovesSetTheZOrder) {
  Root(1, kNodeBox);
  Top(1, 2, kNodeBox);
  Top(1, 3, kNodeBox);
  Bottom(1, 4, kNodeBox);
  // Node 5 goes right above sibling 2, not to the top: from 3, 2, 4 the order becomes 3, 5, 2, 4.
  ASSERT_EQ(m_tree->InsertUINode(1, 2, 5, kNodeBox), 1);
  EXPECT_EQ(Children(1), (std::vector<int>{3, 5, 2, 4}));
  EXPECT_EQ(m_tree->GetFirstChildNode(1), 3);
  EXPECT_EQ(m_tree->GetLastChildNode(1), 4);
  EXPECT_EQ(m_tree->GetPrevSiblingNode(2), 5) << "the sibling right above";
  EXPECT_EQ(m_tree->GetNextSiblingNode(2), 4);
  EXPECT_EQ(m_tree->GetParentNode(5), 1);
  EXPECT_EQ(m_tree->GetParentNode(1), -1);

  EXPECT_EQ(m_tree->MoveToFront(4), 1);
  EXPECT_EQ(Children(1), (std::vector<int>{4, 3, 5, 2}));
  EXPECT_EQ(m_tree->MoveToBack(3), 1);
  EXPECT_EQ(Children(1), (std::vector<int>{4, 5, 2, 3}));
  EXPECT_EQ(m_tree->MoveNodeAbove(3, 5), 1);
  EXPECT_EQ(Children(1), (std::vector<int>{4, 3, 5, 2}));
  EXPECT_EQ(m_tree->MoveNodeToTopOf(2, 5), 1) << "under a sibling, as its topmost child";
  // Node 6 now covers 2 under parent 5. Moving 2 to the top of the parent it already has must
  // raise it, giving 2, 6, rather than be refused or do nothing.
  Top(5, 6, kNodeBox);
  EXPECT_EQ(m_tree->MoveNodeToTopOf(2, 5), 1);
  EXPECT_EQ(Children(5), (std::vector<int>{2, 6}));
  // Allowing this would make 5 and 2 each other's parent and cut both off from the root.
  EXPECT_EQ(m_tree->MoveNodeToTopOf(5, 2), 0) << "under its own child";
  EXPECT_EQ(m_tree->MoveToFront(1), 0) << "the root stays";
  EXPECT_EQ(m_tree->MoveToBack(1), 0);
  EXPECT_EQ(m_tree->MoveNodeAbove(1, 4), 0);
  // The four refused moves have left the order alone; node 2 is missing because it now lies under
  // 5.
  EXPECT_EQ(Children(1), (std::vector<int>{4, 3, 5}));
}

// Each node's parent, and where its frame lies, after every kind of change that gives nodes
// other parents, each asked before the change and again after it.
TEST_F(NodeTreeTest, EveryNodeAnswersItsParentAfterEachChangeOfShape) {
  // 1 holds 2 and 3; 2 holds 4, which holds 5; every node 10 pixels in from its parent.
  std::vector<int> parents = {-1, -1, 1, 1, 2, 4};  // by id, 0 unused
  // The loop can read its parents from the table because each parent has a smaller id than its
  // child and so exists by the time it is needed.
  Root(1, RECT{0, 0, 200, 200});
  for (int id = 2; id <= 5; ++id) Top(parents[id], id, RECT{10, 10, 20, 20});
  // The lambda captures the parents by reference, so assigning a new list in the loop below
  // changes what the next check expects.
  auto check = [&] {
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(m_tree->GetParentNode(id), parents[id]) << "node " << id;
  };
  check();
  // Changes build on one another and must run in order. The frame of node 5 is checked along with
  // the parents because it adds up the offsets of its whole chain: when only 4 is moved, 5 keeps
  // its own rectangle but its place in the root changes.
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<int> parents;
    std::string rootRectOf5;
  };
  // An ASSERT inside one of these lambdas leaves just the lambda, not the test, so the checks
  // after a failed change still run. Rectangles stay relative to the parent through a move: under
  // 3, node 5 lies at 10 + 10 + 10 = 30, and once 4 is a child of the root, at 10 + 10 = 20.
  const Change changes[] = {
      {"moved to the top of another parent", [&] { ASSERT_EQ(m_tree->MoveNodeToTopOf(4, 3), 1); },
       {-1, -1, 1, 1, 3, 4}, "(30,30,40,40)"},
      {"moved above a node of another parent", [&] { ASSERT_EQ(m_tree->MoveNodeAbove(4, 2), 1); },
       {-1, -1, 1, 1, 1, 4}, "(20,20,30,30)"},
      {"removed", [&] { ASSERT_GT(m_tree->RemoveUINode(4), 0); }, {-1, -1, 1, 1, -1, -1}, "none"},
      {"added again elsewhere", [&] {
         // Both ids come back with new rectangles, so 5 now starts at 10 + 20 + 1 = 31; an offset
         // kept from before the removal would give another number.
         Top(3, 4, RECT{20, 20, 60, 60});
         Top(4, 5, RECT{1, 1, 2, 2});
       },
       {-1, -1, 1, 1, 3, 4}, "(31,31,32,32)"},
      {"emptied and built with the parents swapped", [&] {
         // ClearAll keeps the store, so a new root can be set at once. The old siblings 2 and 3
         // are now child and parent, 5 starts at 5 + 5 + 5 = 15, and 4 is not added again, hence
         // its parent -1.
         ASSERT_EQ(m_tree->ClearAll(), 1);
         Root(1, RECT{0, 0, 200, 200});
         Top(1, 3, RECT{5, 5, 100, 100});
         Top(3, 2, RECT{5, 5, 100, 100});
         Top(2, 5, RECT{5, 5, 10, 10});
       },
       {-1, -1, 3, 1, -1, 2}, "(15,15,20,20)"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    parents = change.parents;
    check();
    EXPECT_EQ(RectOf(5, 1), change.rootRectOf5);
  }
}

TEST_F(NodeTreeTest, IsAncestorOfAnswersForProperAncestorsOnly) {
  Root(1, kNodeBox);
  Top(1, 2, kNodeBox);
  Top(2, 3, kNodeBox);
  Top(1, 4, kNodeBox);
  // A node is not its own ancestor, a sibling of the parent (4 for 3) does not count, and an
  // absent ancestor gives 0 rather than an error value.
  const struct {
    int ancestor;
    int id;
    int expected;
  } cases[] = {{1, 3, 1}, {2, 3, 1}, {1, 2, 1}, {3, 3, 0}, {3, 2, 0}, {4, 3, 0}, {2, 1, 0}, {1, 1, 0}, {99, 3, 0}};
  for (const auto& c : cases) EXPECT_EQ(m_tree->IsAncestorOf(c.ancestor, c.id), c.expected) << c.ancestor << " " << c.id;
}

TEST_F(NodeTreeTest, RemovingANodeDropsTheInformationOfItsWholeSubtree) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{10, 10, 50, 50});
  Top(2, 3, RECT{1, 1, 5, 5});
  Top(3, 4, RECT{1, 1, 2, 2});
  Top(1, 5, kNodeBox);
  ASSERT_EQ(m_tree->SetNodeDisabled(4, 1), 1);
  // Three nodes go, yet the answer is 1: it reports success and is not a count of removed nodes.
  EXPECT_EQ(m_tree->RemoveUINode(2), 1);
  for (int gone : {2, 3, 4}) {
    EXPECT_EQ(RectOf(gone), "none") << gone;
    EXPECT_EQ(m_tree->GetNodeOwnDisabled(gone), 0) << gone;
    // This flag is 1 on a new node, so a 0 proves that the record is gone. The disabled flag
    // proves it just for node 4, the one that had it set.
    EXPECT_EQ(m_tree->GetNodeHitRegionTest(gone), 0) << gone;
    EXPECT_EQ(m_tree->SetNodeVisible(gone, 1), 0) << gone;
  }
  EXPECT_EQ(Children(1), std::vector<int>{5});
  // Node 3 went along with its parent, so removing it now is the absent-node case.
  EXPECT_EQ(m_tree->RemoveUINode(3), -1);
  // An id that comes back starts fresh.
  ASSERT_EQ(m_tree->AddTopUINode(5, 4, kNodeBox), 1);
  // Id 4 was disabled and shown before it was removed; neither may carry over to the new node of
  // the same id.
  EXPECT_EQ(m_tree->GetNodeOwnDisabled(4), 0);
  EXPECT_EQ(m_tree->IsNodeVisible(4), 0);
  EXPECT_EQ(m_tree->RemoveUINode(1), 1);
  EXPECT_EQ(m_tree->GetRootNode(), -1);
  EXPECT_EQ(RectOf(5), "none");
}

TEST_F(NodeTreeTest, ANewNodeIsHiddenEnabledOpaqueAndAsksTheListeners) {
  // SetRootNode is called directly because the fixture's Root leaves the node shown, which would
  // hide the default.
  ASSERT_EQ(m_tree->SetRootNode(1, kNodeBox), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(1), 0);
  EXPECT_EQ(m_tree->GetNodeOwnVisible(1), 0);
  EXPECT_EQ(m_tree->IsNodeDisabled(1), 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(1), 0);
  EXPECT_EQ(m_tree->GetNodeHitRegionTest(1), 1);
  EXPECT_EQ(m_tree->SetNodeVisible(1, 1), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(1), 1);
  EXPECT_EQ(m_tree->SetNodeHitTransparent(1, 1), 1);
  EXPECT_EQ(m_tree->SetNodeHitRegionTest(1, 0), 1);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(1), 1);
  EXPECT_EQ(m_tree->GetNodeHitRegionTest(1), 0);
}

// A node has its own flag and a bit inherited from its parent, and is visible when both are set.
// AddTopUINode is used in place of Top where a node must start hidden.
TEST_F(NodeTreeTest, VisibilityFollowsTheAncestors) {
  Root(1, kNodeBox);
  ASSERT_EQ(m_tree->AddTopUINode(1, 2, kNodeBox), 1);
  ASSERT_EQ(m_tree->AddTopUINode(2, 3, kNodeBox), 1);
  EXPECT_EQ(m_tree->SetNodeVisible(3, 1), 1);
  EXPECT_EQ(m_tree->GetNodeOwnVisible(3), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(3), 0) << "under a hidden parent";
  EXPECT_EQ(m_tree->SetNodeVisible(2, 1), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(2), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(3), 1) << "showing the parent shows both";
  EXPECT_EQ(m_tree->SetNodeVisible(1, 0), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(2), 0);
  EXPECT_EQ(m_tree->IsNodeVisible(3), 0);
  EXPECT_EQ(m_tree->GetNodeOwnVisible(3), 1);
  // Node 2 has its own flag set but is hidden through the root. The new node must take the
  // parent's resulting state, not the parent's own flag, or 4 would show here.
  ASSERT_EQ(m_tree->AddBottomUINode(2, 4, kNodeBox), 1);
  EXPECT_EQ(m_tree->SetNodeVisible(4, 1), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(4), 0) << "added under a hidden ancestor";
  // Showing the root again must reach 4 too, which was added while the root was hidden.
  EXPECT_EQ(m_tree->SetNodeVisible(1, 1), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(3), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(4), 1);
  // A hidden child keeps its own subtree hidden when the parent is shown again.
  EXPECT_EQ(m_tree->SetNodeVisible(2, 0), 1);
  EXPECT_EQ(m_tree->SetNodeVisible(3, 0), 1);
  ASSERT_EQ(m_tree->AddTopUINode(3, 5, kNodeBox), 1);
  // Node 5 is set to be shown beneath hidden 3. Showing 2 then reaches 4, but stops having effect
  // at 3, whose own flag is off, so 5 stays hidden.
  EXPECT_EQ(m_tree->SetNodeVisible(5, 1), 1);
  EXPECT_EQ(m_tree->SetNodeVisible(2, 1), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(4), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(3), 0);
  EXPECT_EQ(m_tree->IsNodeVisible(5), 0);
}

// A node moved under a hidden parent keeps its inherited bit until it is shown or hidden
// again; showing it then corrects the node, and its children follow the node as it now is.
TEST_F(NodeTreeTest, ShowingANodeMovedUnderAHiddenParentHidesItsSubtree) {
  Root(1, kNodeBox);
  ASSERT_EQ(m_tree->AddTopUINode(1, 2, kNodeBox), 1);  // stays hidden
  Top(1, 3, kNodeBox);
  Top(3, 4, kNodeBox);
  ASSERT_EQ(m_tree->MoveNodeToTopOf(3, 2), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(3), 1) << "a move leaves the bits as they were";
  // The node's own flag is already 1, so this call changes nothing in it and still has work to do:
  // it reads the state of the new parent and passes the result down. Returning early on an
  // unchanged flag would leave 3 and 4 visible under hidden 2.
  EXPECT_EQ(m_tree->SetNodeVisible(3, 1), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(3), 0);
  EXPECT_EQ(m_tree->IsNodeVisible(4), 0) << "no child shown under a hidden node";
  EXPECT_EQ(m_tree->SetNodeVisible(2, 1), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(3), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(4), 1);
}

// Unlike visibility, the disabled state is not stored in the descendants: IsNodeDisabled looks at
// the node and its ancestors, while GetNodeOwnDisabled reads the node's flag alone.
TEST_F(NodeTreeTest, DisablingAParentDisablesEveryDescendantWithoutTouchingTheirOwnFlags) {
  Root(1, kNodeBox);
  Top(1, 2, kNodeBox);
  Top(2, 3, kNodeBox);
  Top(3, 4, kNodeBox);
  Top(1, 5, kNodeBox);
  EXPECT_EQ(m_tree->SetNodeDisabled(2, 1), 1);
  for (int id : {2, 3, 4}) EXPECT_EQ(m_tree->IsNodeDisabled(id), 1) << id;
  for (int id : {3, 4}) EXPECT_EQ(m_tree->GetNodeOwnDisabled(id), 0) << id;
  EXPECT_EQ(m_tree->IsNodeDisabled(1), 0);
  EXPECT_EQ(m_tree->IsNodeDisabled(5), 0);
  EXPECT_EQ(m_tree->SetNodeDisabled(2, 0), 1);
  EXPECT_EQ(m_tree->IsNodeDisabled(4), 0);
}

TEST_F(NodeTreeTest, ANodeIsDisabledWhileItOrAnAncestorIsWhateverElseCameAndWent) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{10, 10, 50, 50});
  Top(2, 3, RECT{1, 1, 5, 5});
  Top(1, 4, kNodeBox);
  // Steps run in order on one tree, each starting from what the last one left. Pairs may name
  // nodes that are gone, which must answer 0.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::pair<int, int>> disabled;  // node, IsNodeDisabled
  };
  // Node 2 is disabled twice and enabled once, and then counts as enabled, so the state is a flag
  // and not a nesting count. Node 3 stays disabled at that point through its own flag.
  const Step steps[] = {
      {"none disabled", [] {}, {{2, 0}, {3, 0}, {4, 0}}},
      {"2 disabled", [&] { m_tree->SetNodeDisabled(2, 1); }, {{2, 1}, {3, 1}, {4, 0}}},
      {"2 disabled again", [&] { m_tree->SetNodeDisabled(2, 1); }, {{2, 1}, {3, 1}, {4, 0}}},
      {"3 disabled, 2 enabled", [&] {
         m_tree->SetNodeDisabled(3, 1);
         m_tree->SetNodeDisabled(2, 0);
       }, {{2, 0}, {3, 1}, {4, 0}}},
      {"4 disabled, its id added again", [&] {
         // Node 4 is removed while disabled, and its id must come back enabled.
         m_tree->SetNodeDisabled(4, 1);
         m_tree->RemoveUINode(4);
         m_tree->AddTopUINode(1, 4, kNodeBox);
       }, {{2, 0}, {3, 1}, {4, 0}}},
      {"2 removed with disabled 3 below it", [&] { m_tree->RemoveUINode(2); }, {{2, 0}, {3, 0}, {4, 0}}},
      {"4 disabled, then everything cleared", [&] {
         // Clearing while 4 is disabled must drop that flag too; the last step then disables the
         // new root to show that inheritance works on the rebuilt tree.
         m_tree->SetNodeDisabled(4, 1);
         m_tree->ClearAll();
         m_tree->SetRootNode(1, RECT{0, 0, 100, 100});
         m_tree->AddTopUINode(1, 4, kNodeBox);
       }, {{1, 0}, {4, 0}}},
      {"the new root disabled", [&] { m_tree->SetNodeDisabled(1, 1); }, {{1, 1}, {4, 1}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    for (const auto& [node, disabled] : step.disabled) EXPECT_EQ(m_tree->IsNodeDisabled(node), disabled) << node;
  }
}

TEST_F(NodeTreeTest, AChainTenThousandDeepIsShownHiddenAndRemovedWithoutRecursion) {
  // A walk that called itself once per level would need ten thousand nested calls here and could
  // run out of stack.
  constexpr int kDepth = 10000;
  ASSERT_EQ(m_tree->SetRootNode(1, RECT{0, 0, 100000, 100000}), 1);
  // The root stays hidden while the chain is built, with the own flag of each lower node set, so
  // the single call that shows the root has to pass visibility down all 9999 levels.
  for (int id = 2; id <= kDepth; ++id) {
    ASSERT_EQ(m_tree->AddTopUINode(id - 1, id, RECT{1, 1, 100000, 100000}), 1);
    ASSERT_EQ(m_tree->SetNodeVisible(id, 1), 1);
  }
  EXPECT_EQ(m_tree->IsNodeVisible(kDepth), 0) << "the root is still hidden";
  EXPECT_EQ(m_tree->SetNodeVisible(1, 1), 1);
  EXPECT_EQ(m_tree->IsNodeVisible(kDepth), 1);
  // Each level is one pixel further in, so node 10000 starts at 9999 and the point 10005 lies
  // inside the whole chain; the deepest node must win.
  EXPECT_EQ(m_tree->NodeFromPoint(kDepth + 5, kDepth + 5, 1), kDepth);
  EXPECT_EQ(RectOf(kDepth, 1), Text(RECT{kDepth - 1, kDepth - 1, kDepth - 1 + 99999, kDepth - 1 + 99999}));
  // The clip is in the node's own coordinates: the root ends at 100000 and the node starts at
  // 9999, which leaves 100000 - 9999 = 90001. Its full width would be 99999.
  EXPECT_EQ(ClipOf(kDepth, 1), "(0,0,90001,90001)");
  EXPECT_EQ(m_tree->SetNodeDisabled(1, 1), 1);
  EXPECT_EQ(m_tree->IsNodeDisabled(kDepth), 1);
  EXPECT_EQ(m_tree->OffsetNode(2, 1, 0), 1);
  // The last node has no sibling above it or above any ancestor, so this call climbs the full
  // depth before it wraps.
  EXPECT_EQ(m_tree->GetNextNode(kDepth, 0), 1) << "the walk wraps to the root";
  EXPECT_EQ(m_tree->GetPreviousNode(2, 0), 1);
  // Removing node 2 takes the other 9998 nodes of the chain with it, and the root is left without
  // children.
  EXPECT_EQ(m_tree->RemoveUINode(2), 1);
  EXPECT_EQ(RectOf(kDepth), "none");
  EXPECT_EQ(m_tree->GetFirstChildNode(1), -1);
}

}  // namespace
}  // namespace OrvicTest
