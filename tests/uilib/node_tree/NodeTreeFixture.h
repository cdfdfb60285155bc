// What the UI node tree tests share: a node tree created through the product module with its
// inner store made by the recording factory (routed to the product module), the default shared
// services with an empty log, small tree builders and a recording hit-test listener.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "runtime/services/SharedServiceLookup.h"
#include "support/RecordingFactory.h"
#include "support/RectText.h"
#include "support/TestServices.h"

namespace OrvicTest {

// Records every question and answers through an optional action (which may set reject).
class RecordingHitListener final : public INodeHitTestListener {
 public:
  using Action = std::function<void(int nodeId, int x, int y, int* reject)>;

  explicit RecordingHitListener(Action action = {}) : m_action(std::move(action)) {}
  int IsAlive() override { return 1; }
  void TestNodeHit(int nodeId, int x, int y, int* reject) override {
    calls.emplace_back(nodeId, x, y);
    if (m_action) m_action(nodeId, x, y, reject);
  }

  std::vector<std::tuple<int, int, int>> calls;

 private:
  Action m_action;
};

class NodeTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSharedServices();
    Orvic::ResetSharedServiceHostCache();
    // Log channels register only with a factory module the process has already loaded.
    ASSERT_NE(plat::LoadLibraryW(L"GaxFact.dll"), nullptr);
    ASSERT_NE(ProductModuleEntries::Get().createComponent, nullptr);
    m_factory.Factory().RouteToProductModule();
    Logger().Clear();
    m_tree = MakeTree();
    ASSERT_NE(m_tree, nullptr);
    ASSERT_EQ(m_tree->EnsureStore(), 1);
  }
  void TearDown() override {
    if (m_tree != nullptr) m_tree->Release(0);
    Logger().Clear();
  }

  static IUINodeTree* MakeTree() {
    return dynamic_cast<IUINodeTree*>(ProductModuleEntries::Get().createComponent(kUINodeTreeId, 0));
  }
  static Orvic::Host::CConsoleLogger& Logger() { return DefaultSharedServices().DefaultLogger(); }
  IListenerRegistry* Listeners() const { return dynamic_cast<IListenerRegistry*>(m_tree); }

  // Adds nodes and shows them (a new node is hidden).
  void Root(int id, RECT rect) {
    ASSERT_EQ(m_tree->SetRootNode(id, rect), 1);
    ASSERT_EQ(m_tree->SetNodeVisible(id, 1), 1);
  }
  void Top(int parent, int id, RECT rect) {
    ASSERT_EQ(m_tree->AddTopUINode(parent, id, rect), 1);
    ASSERT_EQ(m_tree->SetNodeVisible(id, 1), 1);
  }
  void Bottom(int parent, int id, RECT rect) {
    ASSERT_EQ(m_tree->AddBottomUINode(parent, id, rect), 1);
    ASSERT_EQ(m_tree->SetNodeVisible(id, 1), 1);
  }

  // The node's rectangle as text, "none" when it cannot be read.
  std::string RectOf(int id, BOOL inRoot = 0) const {
    RECT rect{};
    return m_tree->GetNodeRect(id, inRoot, &rect) != 0 ? Text(rect) : "none";
  }
  std::string ClipOf(int id, BOOL ownFrame = 0) const {
    RECT rect{};
    return m_tree->GetNodeClipRect(id, ownFrame, &rect) != 0 ? Text(rect) : "none";
  }
  // The children of a node, topmost first.
  std::vector<int> Children(int id) const {
    std::vector<int> children;
    for (int child = m_tree->GetFirstChildNode(id); child != -1; child = m_tree->GetNextSiblingNode(child))
      children.push_back(child);
    return children;
  }

  ScopedRecordingFactory m_factory;
  IUINodeTree* m_tree = nullptr;
};

}  // namespace OrvicTest
