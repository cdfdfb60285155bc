// The item tree stores' listings, run against both classes: the order of every listing on a
// fixed three-level tree, how buffers are filled (full count, at most capacity entries), and
// very wide and very deep trees, which the listings and Remove walk without recursing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ItemTreeStoreFixture.h"

namespace OrvicTest {
namespace {

// Marks entries no listing has written. It must not be an id used in these trees, since ListIds
// strips it from the end of the buffer.
constexpr int kSentinel = -5;

class ItemTreeStoreListingTest : public ItemTreeStoreTest {};

// Turns links into standard pairs of node and parent, which can be compared with a literal list.
std::vector<std::pair<int, int>> Pairs(const std::vector<NodeLink>& links) {
  std::vector<std::pair<int, int>> pairs;
  for (const NodeLink& link : links) pairs.emplace_back(link.node, link.parent);
  return pairs;
}

// Calls an id listing with a buffer of capacity entries (plus a guard entry) and answers the
// count and the entries written; the guard must stay untouched.
std::pair<int, std::vector<int>> ListIds(const std::function<int(int*, int)>& call, int capacity) {
  std::vector<int> buffer(static_cast<std::size_t>(capacity) + 1, kSentinel);
  const int count = call(buffer.data(), capacity);
  EXPECT_EQ(buffer.back(), kSentinel) << "written past the capacity";
  // The guard goes first, then the entries left unwritten. With capacity 16 and three leaves, one
  // guard and thirteen sentinels are dropped and three ids remain. The count is returned
  // separately because it may be larger than the number of entries.
  buffer.pop_back();
  while (!buffer.empty() && buffer.back() == kSentinel) buffer.pop_back();
  return {count, buffer};
}

TEST_P(ItemTreeStoreListingTest, ListingsFollowTheirOrdersOnAThreeLevelTree) {
  Build(1, kThreeLevelTree);
  using Ids = std::vector<int>;
  struct Case {
    const char* what;
    std::function<int(IItemTreeStore*, int*, int)> call;
    Ids expected;
  };
  // Leaves and depth listings go down the last child first. From 1 that is 4, then 8 with 11 and
  // 10, then 7, then 3, then 2 by way of 6 to 9, and last 5. GetSiblings leaves out the node asked
  // about, while GetSiblingGroup includes it. Depth 0 answers the id itself without requiring that
  // it exists.
  const std::vector<Case> cases{
      {"GetLeaves(1)", [](IItemTreeStore* s, int* o, int c) { return s->GetLeaves(1, o, c); }, {11, 10, 7, 3, 9, 5}},
      {"GetLeaves(4)", [](IItemTreeStore* s, int* o, int c) { return s->GetLeaves(4, o, c); }, {11, 10, 7}},
      {"GetNodesAtDepth(1)", [](IItemTreeStore* s, int* o, int c) { return s->GetNodesAtDepth(1, 1, o, c); }, {4, 3, 2}},
      {"GetNodesAtDepth(2)", [](IItemTreeStore* s, int* o, int c) { return s->GetNodesAtDepth(2, 1, o, c); },
       {8, 7, 6, 5}},
      {"GetNodesAtDepth(3)", [](IItemTreeStore* s, int* o, int c) { return s->GetNodesAtDepth(3, 1, o, c); },
       {11, 10, 9}},
      {"GetNodesAtDepth(4)", [](IItemTreeStore* s, int* o, int c) { return s->GetNodesAtDepth(4, 1, o, c); }, {}},
      {"GetNodesAtDepth(1) of 4", [](IItemTreeStore* s, int* o, int c) { return s->GetNodesAtDepth(1, 4, o, c); },
       {8, 7}},
      {"GetNodesAtDepth(1) of a leaf", [](IItemTreeStore* s, int* o, int c) { return s->GetNodesAtDepth(1, 9, o, c); },
       {}},
      {"GetNodesAtDepth(-1)", [](IItemTreeStore* s, int* o, int c) { return s->GetNodesAtDepth(-1, 1, o, c); }, {}},
      {"GetNodesAtDepth(0) of an absent id",
       [](IItemTreeStore* s, int* o, int c) { return s->GetNodesAtDepth(0, 99, o, c); }, {99}},
      {"GetPathFromRoot(10)", [](IItemTreeStore* s, int* o, int c) { return s->GetPathFromRoot(10, o, c); },
       {1, 4, 8, 10}},
      {"GetPathToRoot(10)", [](IItemTreeStore* s, int* o, int c) { return s->GetPathToRoot(10, o, c); }, {10, 8, 4, 1}},
      {"GetPathToRoot(1)", [](IItemTreeStore* s, int* o, int c) { return s->GetPathToRoot(1, o, c); }, {1}},
      {"GetSiblings(7)", [](IItemTreeStore* s, int* o, int c) { return s->GetSiblings(7, o, c); }, {8}},
      {"GetSiblingGroup(9)", [](IItemTreeStore* s, int* o, int c) { return s->GetSiblingGroup(9, o, c); }, {9}},
  };
  for (const Case& c : cases) {
    const auto call = [&](int* out, int capacity) { return c.call(m_store, out, capacity); };
    // Sixteen entries are more than the longest expected list of six, so no case is cut short
    // here.
    const auto [count, ids] = ListIds(call, 16);
    EXPECT_EQ(count, static_cast<int>(c.expected.size())) << c.what;
    EXPECT_EQ(ids, c.expected) << c.what;
  }
  // An absent start node gives -1, unlike the 0 for a present node with nothing at that depth or
  // with a negative depth.
  EXPECT_EQ(m_store->GetNodesAtDepth(-1, 99, nullptr, 0), -1);
  EXPECT_EQ(m_store->GetNodesAtDepth(2, 99, nullptr, 0), -1);

  // Whole-tree listings: each node's children as one block, last to first, then the blocks of
  // those children from the first child's on.
  std::vector<NodeLink> links(16);
  int root = 0;
  EXPECT_EQ(m_store->GetAllNodes(&root, links.data(), 16), 11);
  EXPECT_EQ(root, 1);
  // The count of 11 includes the root, which comes back through the first argument and has no
  // link. Only ten links are written.
  links.resize(10);
  // After the block 4, 3, 2 comes the whole subtree of 2, which is 6, 5 and then 9. Only then do
  // the blocks below 4 follow, so this is not a listing level by level.
  EXPECT_EQ(Pairs(links), (std::vector<std::pair<int, int>>{
                              {4, 1}, {3, 1}, {2, 1}, {6, 2}, {5, 2}, {9, 6}, {8, 4}, {7, 4}, {11, 8}, {10, 8}}));
  // Clears the links of the previous call, so that leftovers cannot pass for the result of this
  // one.
  links.assign(16, NodeLink{});
  EXPECT_EQ(m_store->GetDescendants(4, links.data(), 16), 4);
  links.resize(4);
  EXPECT_EQ(Pairs(links), (std::vector<std::pair<int, int>>{{8, 4}, {7, 4}, {11, 8}, {10, 8}}));
  EXPECT_EQ(m_store->GetDescendants(9, links.data(), 4), 0);
  EXPECT_EQ(m_store->GetAllNodes(nullptr, nullptr, 0), 11) << "outRoot may be null";
}

TEST_P(ItemTreeStoreListingTest, BuffersGetTheFullCountAndAtMostTheCapacity) {
  // A single chain, 1 to 2 to 3 to 4, so the path from 4 has four nodes and the tree has one leaf.
  Build(1, {{2, 1}, {3, 2}, {4, 3}});
  const auto toRoot = [&](int* out, int capacity) { return m_store->GetPathToRoot(4, out, capacity); };
  EXPECT_EQ(ListIds(toRoot, 1), (std::pair<int, std::vector<int>>{4, {4}}));
  EXPECT_EQ(ListIds(toRoot, 4), (std::pair<int, std::vector<int>>{4, {4, 3, 2, 1}}));
  const auto fromRoot = [&](int* out, int capacity) { return m_store->GetPathFromRoot(4, out, capacity); };
  // A short buffer gets the start of the listing in its own order: two entries of the path from
  // the root are 1 and 2, not the two nearest to 4.
  EXPECT_EQ(ListIds(fromRoot, 2), (std::pair<int, std::vector<int>>{4, {1, 2}}));
  const auto leaves = [&](int* out, int capacity) { return m_store->GetLeaves(1, out, capacity); };
  EXPECT_EQ(ListIds(leaves, 0), (std::pair<int, std::vector<int>>{1, {}}));

  // A negative capacity or a null buffer only counts.
  int buffer[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
  EXPECT_EQ(m_store->GetPathToRoot(4, buffer, -3), 4);
  EXPECT_EQ(m_store->GetSiblingGroup(2, buffer, -1), 1);
  EXPECT_EQ(m_store->GetNodesAtDepth(0, 4, buffer, -1), 1);
  EXPECT_EQ(m_store->GetPathToRoot(4, nullptr, 4), 4);
  EXPECT_EQ(buffer[0], kSentinel);
  NodeLink link{kSentinel, kSentinel};
  // The same tree counts 4 here and 3 in the next call, because GetDescendants does not count its
  // start node.
  EXPECT_EQ(m_store->GetAllNodes(nullptr, &link, -1), 4);
  EXPECT_EQ(m_store->GetDescendants(1, &link, 0), 3);
  EXPECT_EQ(link.node, kSentinel);
  EXPECT_EQ(m_store->GetDescendants(1, &link, 1), 3);
  EXPECT_EQ(link.node, 2);
  EXPECT_EQ(link.parent, 1);
}

TEST_P(ItemTreeStoreListingTest, AHundredThousandChildrenAreListedAndRemovedWhole) {
  constexpr std::uint32_t kChildren = 100000;
  ASSERT_EQ(m_store->SetRoot(1), 1);
  // The children get the ids 2 to 100001, so the last child's id is one more than the number of
  // children.
  for (std::uint32_t id = 2; id < kChildren + 2; ++id) ASSERT_EQ(m_store->AddLastChild(id, 1), 1);
  EXPECT_EQ(m_store->GetAllNodes(nullptr, nullptr, 0), static_cast<int>(kChildren) + 1);
  EXPECT_EQ(m_store->GetLeaves(1, nullptr, 0), static_cast<int>(kChildren));
  EXPECT_EQ(m_store->GetSiblings(50000, nullptr, 0), static_cast<int>(kChildren) - 1);
  EXPECT_EQ(m_store->GetNodesAtDepth(1, 1, nullptr, 0), static_cast<int>(kChildren));
  int last = 0;
  ASSERT_EQ(m_store->GetLastChild(1, &last), 1);
  EXPECT_EQ(last, static_cast<int>(kChildren) + 1);
  EXPECT_EQ(m_store->Remove(50000), 1) << "one in the middle";
  int next = 0;
  // Taking out 50000 must join its two neighbours, so 49999 now leads to 50001.
  EXPECT_EQ(m_store->GetNextSibling(49999, &next), 1);
  EXPECT_EQ(next, 50001);
  // The two stores answer differently: the one by id returns 1 for success, the other the number
  // of nodes removed. One child is already gone, so that is the root plus 99999 children, 100000
  // in all.
  EXPECT_EQ(m_store->Remove(1), IsIdStore() ? 1 : static_cast<int>(kChildren));
  EXPECT_EQ(m_store->GetAllNodes(nullptr, nullptr, 0), 0);
}

TEST_P(ItemTreeStoreListingTest, AChainTenThousandDeepIsListedAndRemovedWhole) {
  constexpr std::uint32_t kDepth = 10000;
  ASSERT_EQ(m_store->SetRoot(1), 1);
  // Each node becomes the only child of the id before it, so id n lies n - 1 levels below the root
  // and the deepest is 10001.
  for (std::uint32_t id = 2; id <= kDepth + 1; ++id) ASSERT_EQ(m_store->AddFirstChild(id, id - 1), 1);
  const std::uint32_t deepest = kDepth + 1;
  EXPECT_EQ(m_store->GetPathFromRoot(deepest, nullptr, 0), static_cast<int>(kDepth) + 1);
  std::vector<int> path(kDepth + 1);
  EXPECT_EQ(m_store->GetPathToRoot(deepest, path.data(), static_cast<int>(path.size())), static_cast<int>(kDepth) + 1);
  EXPECT_EQ(path.front(), static_cast<int>(deepest));
  EXPECT_EQ(path.back(), 1);
  EXPECT_EQ(m_store->GetDescendants(1, nullptr, 0), static_cast<int>(kDepth));
  EXPECT_EQ(m_store->GetAllNodes(nullptr, nullptr, 0), static_cast<int>(kDepth) + 1);
  int leaf = 0;
  EXPECT_EQ(m_store->GetLeaves(1, &leaf, 1), 1);
  EXPECT_EQ(leaf, static_cast<int>(deepest));
  int atDepth = 0;
  // Depth counts from the start node, so 10000 levels below 1 is exactly the deepest node.
  EXPECT_EQ(m_store->GetNodesAtDepth(static_cast<int>(kDepth), 1, &atDepth, 1), 1);
  EXPECT_EQ(atDepth, static_cast<int>(deepest));
  // Node 2 is an ancestor of the target, and the move would close the chain into a loop. It has to
  // be refused with the tree unchanged, as the removal count below relies on it.
  EXPECT_EQ(m_store->MoveToLastChild(2, deepest), 0) << "an ancestor ten thousand levels up";
  // Removes the ids 2 to 10001, which is 10000 nodes, and leaves only the root for the last check.
  EXPECT_EQ(m_store->Remove(2), IsIdStore() ? 1 : static_cast<int>(kDepth));
  EXPECT_EQ(m_store->GetAllNodes(nullptr, nullptr, 0), 1);
}

// The parameter is the component id the fixture passes to createComponent, so every test above
// runs once for each store. The lambda supplies the readable suffix of the test names.
INSTANTIATE_TEST_SUITE_P(BothStores, ItemTreeStoreListingTest, ::testing::Values(kIdItemTreeStoreId, kItemTreeStoreId),
                         [](const auto& info) { return info.param == kIdItemTreeStoreId ? "ById" : "Second"; });

}  // namespace
}  // namespace OrvicTest
