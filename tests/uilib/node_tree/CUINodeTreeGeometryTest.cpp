// The UI node tree's geometry: rectangles in the parent's and the root frame, mapping points
// and rectangles between frames, clipping by the ancestors, shifting subtrees, and hit testing
// with z-order, hidden and transparent nodes and the hit-test listeners.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "NodeTreeFixture.h"

namespace OrvicTest {
namespace {

class NodeTreeGeometryTest : public NodeTreeTest {
 protected:
  // Root at (10, 10, 110, 110) with one child at (5, 5, 25, 25), both shown.
  void RootAndChild() {
    Root(1, RECT{10, 10, 110, 110});
    Top(1, 2, RECT{5, 5, 25, 25});
  }
};

TEST_F(NodeTreeGeometryTest, RectanglesPointsAndHitsAcrossFrames) {
  RootAndChild();
  EXPECT_EQ(RectOf(2), "(5,5,25,25)");
  EXPECT_EQ(RectOf(2, 1), "(15,15,35,35)");
  EXPECT_EQ(RectOf(1, 1), "(10,10,110,110)");
  POINT point{0, 0};
  EXPECT_EQ(m_tree->MapPoint(2, -1, &point), 1);
  EXPECT_EQ(std::make_pair(point.x, point.y), std::make_pair(15, 15));
  EXPECT_EQ(m_tree->MapPoint(-1, 2, &point), 1);
  EXPECT_EQ(std::make_pair(point.x, point.y), std::make_pair(0, 0));
  RECT rect{0, 0, 4, 4};
  EXPECT_EQ(m_tree->MapRect(2, 1, &rect), 1);
  EXPECT_EQ(Text(rect), "(5,5,9,9)");
  EXPECT_EQ(m_tree->MapRect(99, -1, &rect), 1) << "an absent node's frame is the root frame";
  EXPECT_EQ(Text(rect), "(5,5,9,9)");
  EXPECT_EQ(m_tree->MapPoint(2, -1, nullptr), 0);

  EXPECT_EQ(m_tree->NodeFromPoint(20, 20, 0), 2);
  EXPECT_EQ(m_tree->NodeFromPoint(35, 35, 0), 1) << "right and bottom edges lie outside";
  EXPECT_EQ(m_tree->NodeFromPoint(15, 15, 0), 2) << "left and top edges lie inside";
  EXPECT_EQ(m_tree->NodeFromPoint(9, 50, 0), -1);
  EXPECT_EQ(m_tree->HitTestNode(2, 0, 0, 0), 2) << "in the node's own frame";
  EXPECT_EQ(m_tree->HitTestNode(1, 5, 5, 0), 2);
  ASSERT_EQ(m_tree->SetNodeVisible(2, 0), 1);
  EXPECT_EQ(m_tree->NodeFromPoint(20, 20, 0), 1);
  EXPECT_EQ(m_tree->HitTestNode(2, 0, 0, 0), -1);
}

// Between any two frames of a tree of two branches, the node itself, its ancestors, its
// descendants, the other branch, an absent node and the root frame: a point moves by the
// difference of the frames' origins in the root frame, far-off ones wrapping around.
TEST_F(NodeTreeGeometryTest, MappingBetweenAnyTwoFramesMovesByTheDifferenceOfTheirOrigins) {
  Root(1, RECT{10, 10, 110, 110});
  Top(1, 2, RECT{5, 5, 80, 80});
  Top(2, 3, RECT{-7, 20, 30, 40});
  Top(3, 4, RECT{INT_MAX - 3, 2, INT_MAX, 9});
  Top(1, 5, RECT{40, 50, 60, 70});
  Top(5, 6, RECT{1, 1, 5, 5});
  // Each frame's origin in the root frame; an absent node and -1 stand for the root frame.
  auto origin = [&](int id) -> std::pair<long long, long long> {
    RECT rect{};
    if (m_tree->GetNodeRect(id, 1, &rect) == 0) return {0, 0};
    return {rect.left, rect.top};
  };
  auto wrapped = [](long long value) { return static_cast<int>(static_cast<std::uint32_t>(value)); };
  const int frames[] = {1, 2, 3, 4, 5, 6, 99, -1};
  for (const int from : frames) {
    for (const int to : frames) {
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
      const auto [fromX, fromY] = origin(from);
      const auto [toX, toY] = origin(to);
      POINT point{3, 4};
      ASSERT_EQ(m_tree->MapPoint(from, to, &point), 1);
      EXPECT_EQ(point.x, wrapped(3 + fromX - toX));
      EXPECT_EQ(point.y, wrapped(4 + fromY - toY));
      RECT rect{0, 0, 2, 2};
      ASSERT_EQ(m_tree->MapRect(from, to, &rect), 1);
      EXPECT_EQ(rect.left, wrapped(fromX - toX));
      EXPECT_EQ(rect.bottom, wrapped(2 + fromY - toY));
    }
  }
}

TEST_F(NodeTreeGeometryTest, SettingRectanglesFromTheParentOrTheRootFrame) {
  Root(1, RECT{5, 5, 200, 200});
  Top(1, 2, RECT{15, 15, 100, 100});
  Top(2, 3, RECT{0, 0, 1, 1});
  EXPECT_EQ(m_tree->SetNodeRectEx(3, 50, 50, 10, 10, 1), 1) << "parent at (20, 20) in the root frame";
  EXPECT_EQ(RectOf(3), "(30,30,40,40)");
  EXPECT_EQ(m_tree->SetNodeRectEx(3, 50, 50, 10, 10, 0), 1);
  EXPECT_EQ(RectOf(3), "(50,50,60,60)");
  const RECT wanted{1, 2, 4, 8};
  EXPECT_EQ(m_tree->SetNodeRect(3, &wanted, 0), 1);
  EXPECT_EQ(RectOf(3), "(1,2,4,8)");
  EXPECT_EQ(m_tree->SetNodeRect(3, &wanted, 1), 1);
  EXPECT_EQ(RectOf(3), "(-19,-18,-16,-12)");
  EXPECT_EQ(m_tree->SetNodeRect(3, nullptr, 0), 0);
  EXPECT_EQ(m_tree->SetNodeRectEx(1, 7, 7, 3, 3, 1), 1) << "the root's parent frame is the root frame";
  EXPECT_EQ(RectOf(1), "(7,7,10,10)");
  // Far-off numbers wrap instead of overflowing.
  EXPECT_EQ(m_tree->SetNodeRectEx(3, INT_MAX, 0, 10, 10, 0), 1);
  EXPECT_EQ(m_tree->OffsetNode(3, INT_MAX, INT_MIN), 1);
  EXPECT_EQ(RectOf(3), Text(RECT{-2, INT_MIN, 8, INT_MIN + 10}));
  EXPECT_EQ(m_tree->HitTestNode(3, 1, 1, 0), 3) << "the size survives the wrap";
}

TEST_F(NodeTreeGeometryTest, OffsetShiftsEveryStoredRectangleOfTheSubtree) {
  Root(1, RECT{0, 0, 500, 500});
  Top(1, 2, RECT{0, 0, 100, 100});
  Top(2, 3, RECT{10, 10, 20, 20});
  Top(3, 4, RECT{1, 1, 2, 2});
  Top(1, 5, RECT{7, 7, 8, 8});
  EXPECT_EQ(m_tree->OffsetNode(2, 5, 0), 1);
  EXPECT_EQ(RectOf(2), "(5,0,105,100)");
  EXPECT_EQ(RectOf(3), "(15,10,25,20)");
  EXPECT_EQ(RectOf(3, 1), "(20,10,30,20)") << "the child moves by 10 in the root frame";
  EXPECT_EQ(RectOf(4, 1), "(26,11,27,12)") << "a grandchild by 15";
  EXPECT_EQ(RectOf(5), "(7,7,8,8)");
}

TEST_F(NodeTreeGeometryTest, TheClipRectangleIsWhatTheAncestorsLeave) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{50, 50, 150, 150});
  Top(2, 3, RECT{40, 40, 80, 80});
  Top(1, 4, RECT{200, 200, 210, 210});
  EXPECT_EQ(ClipOf(2), "(50,50,100,100)") << "only the part inside the parent";
  EXPECT_EQ(ClipOf(2, 1), "(0,0,50,50)");
  EXPECT_EQ(ClipOf(3), "(40,40,50,50)");
  EXPECT_EQ(ClipOf(3, 1), "(0,0,10,10)");
  EXPECT_EQ(ClipOf(1), "(0,0,100,100)");
  EXPECT_EQ(ClipOf(4), "(0,0,0,0)") << "outside the parent: empty";
  RECT out{};
  EXPECT_EQ(m_tree->GetNodeClipRect(2, 0, nullptr), 0);
  EXPECT_EQ(m_tree->GetNodeRect(2, 0, nullptr), 0);
  EXPECT_EQ(m_tree->GetNodeClipRect(99, 0, &out), 0);
}

TEST_F(NodeTreeGeometryTest, TheTopmostOfOverlappingChildrenTakesThePoint) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{10, 10, 60, 60});
  Top(1, 3, RECT{30, 30, 80, 80});
  EXPECT_EQ(m_tree->NodeFromPoint(40, 40, 0), 3);
  EXPECT_EQ(m_tree->MoveToBack(3), 1);
  EXPECT_EQ(m_tree->NodeFromPoint(40, 40, 0), 2);
  EXPECT_EQ(m_tree->NodeFromPoint(70, 70, 0), 3);
  EXPECT_EQ(m_tree->Reserved43(1, 2, 3, 4, 5), 0);
}

TEST_F(NodeTreeGeometryTest, ATransparentChildPassesThePointWhenTransparencyCounts) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{10, 10, 60, 60});
  Top(1, 3, RECT{10, 10, 60, 60});
  ASSERT_EQ(m_tree->SetNodeHitTransparent(3, 1), 1);
  EXPECT_EQ(m_tree->NodeFromPoint(20, 20, 1), 2) << "on to the lower sibling";
  EXPECT_EQ(m_tree->NodeFromPoint(20, 20, 0), 3);
  ASSERT_EQ(m_tree->SetNodeHitTransparent(2, 1), 1);
  EXPECT_EQ(m_tree->NodeFromPoint(20, 20, 1), 1) << "then the parent";
  ASSERT_EQ(m_tree->SetNodeHitTransparent(1, 1), 1);
  EXPECT_EQ(m_tree->NodeFromPoint(20, 20, 1), -1);
  // A transparent node's shown children still take points.
  Top(3, 4, RECT{0, 0, 5, 5});
  EXPECT_EQ(m_tree->NodeFromPoint(12, 12, 1), 4);
}

TEST_F(NodeTreeGeometryTest, AListenerThatRejectsSendsTheSearchOnToTheLowerSiblings) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{10, 10, 60, 60});
  Top(1, 3, RECT{10, 10, 60, 60});
  RecordingHitListener rejectThree([](int node, int, int, int* reject) {
    if (node == 3) *reject = 1;
  });
  Listeners()->AddListener(&rejectThree, 0);
  EXPECT_EQ(m_tree->NodeFromPoint(25, 30, 0), 2);
  EXPECT_EQ(rejectThree.calls, (std::vector<std::tuple<int, int, int>>{{3, 15, 20}, {2, 15, 20}}))
      << "asked in the node's own frame";
  ASSERT_EQ(m_tree->SetNodeHitRegionTest(3, 0), 1);
  EXPECT_EQ(m_tree->NodeFromPoint(25, 30, 0), 3) << "a node without the region test is not asked";

  // Listeners are asked in an order of their own; none of these clears what another set.
  RecordingHitListener rejectAll([](int, int, int, int* reject) { *reject = 1; });
  Listeners()->AddListener(&rejectAll, 7);
  ASSERT_EQ(m_tree->SetNodeHitRegionTest(3, 1), 1);
  EXPECT_EQ(m_tree->NodeFromPoint(25, 30, 0), -1) << "the parent too";
  EXPECT_EQ(Listeners()->RemoveListener(&rejectAll), 1);
  EXPECT_EQ(Listeners()->RemoveListener(&rejectAll), 0);
  EXPECT_EQ(m_tree->NodeFromPoint(25, 30, 0), 2);
  Listeners()->AddListener(nullptr, 0);
  Listeners()->RemoveListener(&rejectThree);
}

TEST_F(NodeTreeGeometryTest, ListenersRemovedDuringTheWalkAreNotAskedAndOthersGoOn) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{0, 0, 50, 50});
  // The map orders listeners by address: each removes the other one, so whichever is asked
  // first, the second is skipped; the first asks again on the next node.
  RecordingHitListener* pair[2] = {};
  RecordingHitListener first([&](int, int, int, int* reject) {
    Listeners()->RemoveListener(pair[1]);
    *reject = 1;
  });
  RecordingHitListener second([&](int, int, int, int* reject) {
    Listeners()->RemoveListener(pair[0]);
    *reject = 1;
  });
  pair[0] = &first;
  pair[1] = &second;
  Listeners()->AddListener(&first, 0);
  Listeners()->AddListener(&second, 0);
  EXPECT_EQ(m_tree->NodeFromPoint(10, 10, 0), -1);
  EXPECT_EQ(first.calls.size() + second.calls.size(), 2u) << "one listener for each of the two nodes";
  EXPECT_TRUE(first.calls.empty() || second.calls.empty());
}

// A listener that ends the page while it is asked about a node (the tree cleared, and the next
// page added with the same ids): the listeners after it are not asked about the node that is
// gone, whose id names the next page's node by then.
TEST_F(NodeTreeGeometryTest, ListenersAfterOneThatRemovedTheNodeAreNotAskedAboutIt) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{0, 0, 50, 50});
  bool ended = false;
  const auto endThePage = [&](int node, int, int, int*) {
    if (node != 2 || std::exchange(ended, true)) return;
    m_tree->ClearAll();
    Root(1, RECT{0, 0, 100, 100});
    Top(1, 2, RECT{50, 50, 100, 100});
  };
  // The map orders listeners by address: whichever is asked first ends the page.
  RecordingHitListener first(endThePage);
  RecordingHitListener second(endThePage);
  Listeners()->AddListener(&first, 0);
  Listeners()->AddListener(&second, 0);
  m_tree->NodeFromPoint(10, 10, 0);
  ASSERT_TRUE(ended);
  const auto askedAboutTwo = [](const RecordingHitListener& listener) {
    return std::count_if(listener.calls.begin(), listener.calls.end(),
                         [](const std::tuple<int, int, int>& call) { return std::get<0>(call) == 2; });
  };
  EXPECT_EQ(askedAboutTwo(first) + askedAboutTwo(second), 1) << "a listener was asked about the node that went";
  Listeners()->RemoveListener(&first);
  Listeners()->RemoveListener(&second);
}

TEST_F(NodeTreeGeometryTest, AListenerMayReleaseTheTreeDuringTheWalk) {
  IUINodeTree* tree = MakeTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->EnsureStore(), 1);
  ASSERT_EQ(tree->SetRootNode(1, RECT{0, 0, 10, 10}), 1);
  ASSERT_EQ(tree->SetNodeVisible(1, 1), 1);
  RecordingHitListener releasing([&](int, int, int, int*) { tree->Release(0); });
  dynamic_cast<IListenerRegistry*>(tree)->AddListener(&releasing, 0);
  tree->NodeFromPoint(1, 1, 0);
  EXPECT_EQ(releasing.calls.size(), 1u);
}

TEST_F(NodeTreeGeometryTest, EveryHitListenerIsAskedHoweverManyListenAndOtherListenersAreNot) {
  Root(1, RECT{0, 0, 100, 100});
  Top(1, 2, RECT{10, 10, 60, 60});
  struct Plain final : ICallbackBase {
    int IsAlive() override { return 1; }
  };
  for (const std::size_t count : {std::size_t{1}, std::size_t{8}, std::size_t{9}, std::size_t{20}}) {
    SCOPED_TRACE(count);
    std::vector<std::unique_ptr<RecordingHitListener>> listeners;
    Plain plain;
    Listeners()->AddListener(&plain, 0);
    for (std::size_t i = 0; i < count; ++i) {
      listeners.push_back(std::make_unique<RecordingHitListener>());
      Listeners()->AddListener(listeners.back().get(), 0);
    }
    // The last listener turns node 2 down: every one of them is asked about it, then the root.
    RecordingHitListener* last = listeners.back().get();
    auto rejecting = std::make_unique<RecordingHitListener>([](int node, int, int, int* reject) {
      if (node == 2) *reject = 1;
    });
    Listeners()->AddListener(rejecting.get(), 0);
    EXPECT_EQ(m_tree->NodeFromPoint(20, 20, 0), 1);
    for (const auto& listener : listeners)
      EXPECT_EQ(listener->calls, (std::vector<std::tuple<int, int, int>>{{2, 10, 10}, {1, 20, 20}}));
    EXPECT_EQ(rejecting->calls.size(), 2u);
    EXPECT_EQ(Listeners()->RemoveListener(&plain), 1);
    for (const auto& listener : listeners) Listeners()->RemoveListener(listener.get());
    Listeners()->RemoveListener(rejecting.get());
    EXPECT_EQ(m_tree->NodeFromPoint(20, 20, 0), 2) << "none asked any more";
    EXPECT_EQ(last->calls.size(), 2u);
  }
}

TEST_F(NodeTreeGeometryTest, AHitFindsTheDeepestOfALongChainOfNestedNodes) {
  Root(1, RECT{0, 0, 1000, 1000});
  for (const int depth : {15, 16, 17, 60}) {
    SCOPED_TRACE(depth);
    m_tree->RemoveUINode(2);  // the chain of the round before, whole
    // Node k + 1 lies one pixel in from the corner of node k, so the deepest starts at depth.
    for (int level = 0; level < depth; ++level) Top(level + 1, level + 2, RECT{1, 1, 900 - level, 900 - level});
    EXPECT_EQ(m_tree->NodeFromPoint(depth, depth, 0), depth + 1);
    EXPECT_EQ(m_tree->NodeFromPoint(depth - 1, depth - 1, 0), depth) << "one pixel outside the deepest";
  }
}

// A root of many children, as a page of buttons: the answers of the hit test are checked
// against the children as the test knows them, topmost first, after each change.
class NodeTreeManyChildrenTest : public NodeTreeTest {
 protected:
  struct Child {
    int id;
    RECT rect;
    bool shown = true;
    bool transparent = false;
  };
  // 300 children of 40 x 30 in a 20 x 15 grid of 50 x 40 cells, then 20 wide ones on top
  // that overlap the first row.
  void SetUp() override {
    NodeTreeTest::SetUp();
    Root(1, RECT{0, 0, 1000, 600});
    int id = 2;
    for (int i = 0; i < 300; ++i, ++id) Add(Child{id, RECT{i % 20 * 50, i / 20 * 40, i % 20 * 50 + 40, i / 20 * 40 + 30}});
    for (int i = 0; i < 20; ++i, ++id) Add(Child{id, RECT{i * 50 + 20, 10, i * 50 + 120, 25}});
  }
  void Add(const Child& child) {
    Top(1, child.id, child.rect);
    m_children.insert(m_children.begin(), child);
  }
  Child& Of(int id) {
    return *std::find_if(m_children.begin(), m_children.end(), [id](const Child& c) { return c.id == id; });
  }
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 600;
  static constexpr int kStep = 5;
  // The node every sampled point lands on as the children say, the root where none takes it:
  // the children are laid on the grid bottom first, so the topmost that takes a point stays.
  std::vector<int> Expected() const {
    constexpr int columns = kWidth / kStep;
    std::vector<int> grid(static_cast<std::size_t>(columns * (kHeight / kStep)), 1);
    const auto firstSample = [](long long from) { return from <= 0 ? 0 : (from + kStep - 1) / kStep; };
    for (auto c = m_children.rbegin(); c != m_children.rend(); ++c) {
      if (!c->shown || c->transparent) continue;
      const long long right = std::min<long long>(c->rect.right, kWidth);
      const long long bottom = std::min<long long>(c->rect.bottom, kHeight);
      for (long long row = firstSample(c->rect.top); row * kStep < bottom; ++row) {
        for (long long column = firstSample(c->rect.left); column * kStep < right; ++column)
          grid[static_cast<std::size_t>(row * columns + column)] = c->id;
      }
    }
    return grid;
  }
  // Asks every fifth point of the root twice (the second round finds the children by cell)
  // and counts the answers that differ from the expected ones.
  int Mismatches() {
    const std::vector<int> expected = Expected();
    int wrong = 0;
    for (int round = 0; round < 2; ++round) {
      std::size_t at = 0;
      for (int y = 0; y < kHeight; y += kStep) {
        for (int x = 0; x < kWidth; x += kStep) wrong += m_tree->NodeFromPoint(x, y, 1) != expected[at++] ? 1 : 0;
      }
    }
    return wrong;
  }
  std::vector<Child> m_children;  // topmost first
};

TEST_F(NodeTreeManyChildrenTest, TheHitFollowsTheChildrenThroughMovesHidingTransparencyAndRemoval) {
  EXPECT_EQ(Mismatches(), 0);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"moved", [&] {
         ASSERT_EQ(m_tree->SetNodeRectEx(50, 500, 300, 200, 100, 0), 1);
         Of(50).rect = RECT{500, 300, 700, 400};
       }},
      {"offset", [&] {
         ASSERT_EQ(m_tree->OffsetNode(60, -45, 3), 1);
         RECT& r = Of(60).rect;
         r = RECT{r.left - 45, r.top + 3, r.right - 45, r.bottom + 3};
       }},
      {"hidden", [&] {
         ASSERT_EQ(m_tree->SetNodeVisible(301, 0), 1);
         Of(301).shown = false;
       }},
      {"transparent", [&] {
         ASSERT_EQ(m_tree->SetNodeHitTransparent(310, 1), 1);
         Of(310).transparent = true;
       }},
      {"removed", [&] {
         ASSERT_GT(m_tree->RemoveUINode(70), 0);
         m_children.erase(std::find_if(m_children.begin(), m_children.end(), [](const Child& c) { return c.id == 70; }));
       }},
      {"brought to the front", [&] {
         ASSERT_EQ(m_tree->MoveToFront(2), 1);
         const Child moved = Of(2);
         m_children.erase(std::find_if(m_children.begin(), m_children.end(), [](const Child& c) { return c.id == 2; }));
         m_children.insert(m_children.begin(), moved);
         ASSERT_EQ(m_tree->SetNodeRectEx(2, 0, 0, 1000, 20, 0), 1);
         Of(2).rect = RECT{0, 0, 1000, 20};
       }},
      {"added on top", [&] { Add(Child{900, RECT{100, 100, 600, 300}}); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_EQ(Mismatches(), 0);
  }
}

// A page being built: children go in at either end and are placed after they went in, with
// hit tests in between, once the children are laid out in cells and again as they grow.
TEST_F(NodeTreeManyChildrenTest, TheHitFollowsChildrenAddedAndPlacedBetweenHitTests) {
  EXPECT_EQ(Mismatches(), 0);
  auto bottom = [&](const Child& child) {
    Bottom(1, child.id, child.rect);
    m_children.push_back(child);
  };
  auto before = [&](int sibling, const Child& child) {
    ASSERT_EQ(m_tree->InsertUINode(1, sibling, child.id, child.rect), 1);
    ASSERT_EQ(m_tree->SetNodeVisible(child.id, 1), 1);
    const auto at = std::find_if(m_children.begin(), m_children.end(), [&](const Child& c) { return c.id == sibling; });
    m_children.insert(at, child);
  };
  auto place = [&](int id, RECT rect) {
    ASSERT_EQ(m_tree->SetNodeRectEx(id, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0), 1);
    Of(id).rect = rect;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"added on top, then placed", [&] {
         Add(Child{1000, RECT{0, 0, 0, 0}});
         place(1000, RECT{120, 40, 360, 200});
       }},
      {"added at the bottom, across the whole root", [&] { bottom(Child{1001, RECT{0, 0, 1000, 600}}); }},
      {"inserted before the topmost", [&] { before(1000, Child{1002, RECT{300, 100, 310, 500}}); }},
      {"inserted among the others", [&] { before(150, Child{1003, RECT{0, 300, 1000, 320}}); }},
      {"a low child moved over higher ones", [&] { place(5, RECT{600, 200, 900, 500}); }},
      {"a child moved out of the root", [&] { place(1000, RECT{2000, 2000, 2100, 2100}); }},
      {"a child moved back, partly out", [&] { place(1000, RECT{-50, 550, 80, 650}); }},
      {"a child moved far off", [&] { place(40, RECT{1 << 30, 0, (1 << 30) + 10, 10}); }},
      {"many added on top, small and large", [&] {
         for (int i = 0; i < 700; ++i) {
           Add(Child{2000 + i, RECT{}});
           place(2000 + i, i % 7 == 0 ? RECT{i % 900, 0, i % 900 + 100, 600}
                                      : RECT{i * 37 % 980, i * 13 % 580, i * 37 % 980 + 20, i * 13 % 580 + 20});
         }
       }},
      {"the root resized", [&] { ASSERT_EQ(m_tree->SetNodeRectEx(1, 0, 0, 1100, 650, 0), 1); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_EQ(Mismatches(), 0);
  }
}

TEST_F(NodeTreeManyChildrenTest, AListenerThatRemovesChildrenDuringTheWalkLeavesItWhole) {
  EXPECT_EQ(Mismatches(), 0);
  // The child under the point refuses it and takes its neighbours out of the tree.
  RecordingHitListener removing([&](int node, int, int, int* reject) {
    if (node != 22) return;
    *reject = 1;
    m_tree->RemoveUINode(42);
    m_tree->RemoveUINode(321);
  });
  Listeners()->AddListener(&removing, 0);
  EXPECT_EQ(m_tree->NodeFromPoint(5, 45, 1), 1) << "nothing lower holds the point";
  EXPECT_EQ(m_tree->NodeFromPoint(5, 5, 1), 2);
  Listeners()->RemoveListener(&removing);
}

TEST_F(NodeTreeGeometryTest, NextNodeFromPointWalksTheTabOrderFromTheGivenNode) {
  Root(1, RECT{0, 0, 100, 100});
  Bottom(1, 2, RECT{0, 0, 50, 50});
  Bottom(1, 3, RECT{0, 0, 50, 50});
  ASSERT_EQ(m_tree->AddBottomUINode(1, 4, RECT{0, 0, 50, 50}), 1);  // hidden, still found
  Bottom(1, 5, RECT{150, 150, 160, 160});  // beyond the root
  // Tab order: 1, 5, 4, 3, 2.
  EXPECT_EQ(m_tree->NextNodeFromPoint(1, 10, 10), 4);
  EXPECT_EQ(m_tree->NextNodeFromPoint(4, 10, 10), 3);
  EXPECT_EQ(m_tree->NextNodeFromPoint(2, 10, 10), 1) << "the walk wraps";
  EXPECT_EQ(m_tree->NextNodeFromPoint(5, 155, 155), 5) << "only itself holds the point";
  EXPECT_EQ(m_tree->NextNodeFromPoint(5, 200, 200), -1);
  ASSERT_EQ(m_tree->SetNodeHitTransparent(2, 1), 1);
  EXPECT_EQ(m_tree->NextNodeFromPoint(-1, 10, 10), 2) << "-1: NodeFromPoint without transparency";
  EXPECT_EQ(m_tree->NextNodeFromPoint(99, 10, 10), 2);
}

}  // namespace
}  // namespace OrvicTest
