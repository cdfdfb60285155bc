// What the item tree store tests share: one fixture run once per store class (837 and 114),
// created through the product module as the factory creates it, with helpers that build trees
// and read the whole shape back through both link directions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "orvic/IItemTreeStore.h"
#include "platform/Kernel.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"

namespace OrvicTest {

class ItemTreeStoreTest : public ::testing::TestWithParam<std::uint32_t> {
 protected:
  void SetUp() override {
    // Components allocate through the process allocator of the shared services.
    EnsureSharedServices();
    // Log channels register only with a factory module the process has already loaded.
    ASSERT_NE(plat::LoadLibraryW(L"GaxFact.dll"), nullptr);
    ASSERT_NE(ProductModuleEntries::Get().createComponent, nullptr);
    IComponent* component = ProductModuleEntries::Get().createComponent(GetParam(), 0);
    m_store = dynamic_cast<IItemTreeStore*>(component);
    ASSERT_NE(m_store, nullptr) << "component " << GetParam();
  }
  void TearDown() override {
    if (m_store != nullptr) m_store->Release(0);
  }

  bool IsIdStore() const { return GetParam() == kIdItemTreeStoreId; }

  // Root, then (id, parent) pairs, each added as its parent's last child.
  void Build(std::uint32_t root, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& nodes) {
    ASSERT_EQ(m_store->SetRoot(root), 1);
    for (const auto& [id, parent] : nodes) ASSERT_EQ(m_store->AddLastChild(id, parent), 1) << id;
  }

  // The children of id, first to last, walked through the next-sibling links.
  std::vector<int> Children(std::uint32_t id) const {
    std::vector<int> children;
    int child = 0;
    if (m_store->GetFirstChild(id, &child) != 1) return children;
    for (;;) {
      children.push_back(child);
      int next = 0;
      if (m_store->GetNextSibling(static_cast<std::uint32_t>(child), &next) != 1) break;
      child = next;
    }
    return children;
  }

  // The same children walked back from the last one, then reversed.
  std::vector<int> ChildrenBackwards(std::uint32_t id) const {
    std::vector<int> children;
    int child = 0;
    if (m_store->GetLastChild(id, &child) != 1) return children;
    for (;;) {
      children.insert(children.begin(), child);
      int prev = 0;
      if (m_store->GetPrevSibling(static_cast<std::uint32_t>(child), &prev) != 1) break;
      child = prev;
    }
    return children;
  }

  // The whole tree as text ("1:[2,3] 2:[] ..."), in the store's listing order, after checking
  // that both link directions and every parent link agree.
  std::string Describe() const {
    int root = 0;
    if (m_store->GetRoot(&root) != 1) return "empty";
    const int count = m_store->GetAllNodes(nullptr, nullptr, 0);
    std::vector<NodeLink> links(static_cast<std::size_t>(count > 1 ? count - 1 : 0));
    m_store->GetAllNodes(nullptr, links.data(), static_cast<int>(links.size()));
    std::vector<int> nodes{root};
    for (const NodeLink& link : links) nodes.push_back(link.node);
    std::string text;
    for (int node : nodes) {
      const std::uint32_t id = static_cast<std::uint32_t>(node);
      const std::vector<int> forward = Children(id);
      EXPECT_EQ(forward, ChildrenBackwards(id)) << "links of " << node;
      for (int child : forward) {
        int parent = 0;
        EXPECT_EQ(m_store->GetParent(static_cast<std::uint32_t>(child), &parent), 1);
        EXPECT_EQ(parent, node) << "parent of " << child;
      }
      text += (text.empty() ? "" : " ") + std::to_string(node) + ":[";
      for (std::size_t i = 0; i < forward.size(); ++i) text += (i == 0 ? "" : ",") + std::to_string(forward[i]);
      text += "]";
    }
    return text;
  }

  // The module's factory pointer for the test's length (it also ties the program to the
  // product module, whose exported entries create the stores).
  ScopedRecordingFactory m_factory;
  IItemTreeStore* m_store = nullptr;
};

// The fixed tree of the listing tests, children in order first to last:
// 1: 2 3 4;  2: 5 6;  4: 7 8;  6: 9;  8: 10 11.
inline const std::vector<std::pair<std::uint32_t, std::uint32_t>> kThreeLevelTree{
    {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 4}, {8, 4}, {9, 6}, {10, 8}, {11, 8}};

}  // namespace OrvicTest
