// The UI node tree's tab order: a node before its children, the children from the bottommost
// up (creation order for controls each added on top), wrapping to the root going forward and
// ending at the root going back; with visibleOnly hidden nodes and their subtrees are skipped.
#include <gtest/gtest.h>

#include <vector>

#include "NodeTreeFixture.h"

namespace OrvicTest {
namespace {

constexpr RECT kBox{0, 0, 10, 10};

class NodeTreeTabOrderTest : public NodeTreeTest {
 protected:
  // Root 1; 2, 3, 4 each added on top of the others; 5 and 6 the same under 2.
  void SetUp() override {
    NodeTreeTest::SetUp();
    Root(1, kBox);
    for (int id : {2, 3, 4}) Top(1, id, kBox);
    for (int id : {5, 6}) Top(2, id, kBox);
  }

  // The nodes met going forward from start until the walk comes back to it (bounded).
  std::vector<int> Forward(int start, BOOL visibleOnly) const {
    std::vector<int> order;
    for (int node = m_tree->GetNextNode(start, visibleOnly); node != start && order.size() < 20;
         node = m_tree->GetNextNode(node, visibleOnly))
      order.push_back(node);
    return order;
  }
  // The nodes met going back from start until the root's predecessor (-1).
  std::vector<int> Backward(int start, BOOL visibleOnly) const {
    std::vector<int> order;
    for (int node = m_tree->GetPreviousNode(start, visibleOnly); node != -1 && order.size() < 20;
         node = m_tree->GetPreviousNode(node, visibleOnly))
      order.push_back(node);
    return order;
  }
};

TEST_F(NodeTreeTabOrderTest, ControlsAddedOnTopAreVisitedOldestFirst) {
  EXPECT_EQ(Forward(1, 0), (std::vector<int>{2, 5, 6, 3, 4}));
  EXPECT_EQ(m_tree->GetNextNode(4, 0), 1) << "from the last node to the root";
  EXPECT_EQ(m_tree->GetNextNode(6, 0), 3) << "up and on to the parent's sibling above";
  EXPECT_EQ(m_tree->GetPreviousNode(1, 0), -1);
  EXPECT_EQ(Backward(4, 0), (std::vector<int>{3, 6, 5, 2, 1}));
  EXPECT_EQ(m_tree->GetPreviousNode(3, 0), 6) << "the deepest topmost node of the sibling below";
}

TEST_F(NodeTreeTabOrderTest, HiddenNodesAreSkippedOnlyWhenAskedFor) {
  ASSERT_EQ(m_tree->SetNodeVisible(2, 0), 1);
  EXPECT_EQ(Forward(1, 1), (std::vector<int>{3, 4})) << "a hidden node takes its subtree along";
  EXPECT_EQ(Forward(1, 0), (std::vector<int>{2, 5, 6, 3, 4}));
  EXPECT_EQ(Backward(4, 1), (std::vector<int>{3, 1}));
  ASSERT_EQ(m_tree->SetNodeVisible(2, 1), 1);
  ASSERT_EQ(m_tree->SetNodeVisible(3, 0), 1);
  EXPECT_EQ(m_tree->GetNextNode(6, 1), 4);
  EXPECT_EQ(m_tree->GetPreviousNode(4, 1), 6);
  EXPECT_EQ(m_tree->GetNextNode(3, 1), 4) << "from a hidden node the walk goes on";
  // With everything hidden the walk still ends at the root.
  ASSERT_EQ(m_tree->SetNodeVisible(1, 0), 1);
  EXPECT_EQ(m_tree->GetNextNode(1, 1), 1);
  EXPECT_EQ(m_tree->GetPreviousNode(4, 1), -1);
}

}  // namespace
}  // namespace OrvicTest
