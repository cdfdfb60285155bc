// What the control manager tests share: a manager and a UI node tree made by the product
// module (the factory routed to it, so the control creator and the configuration are the
// module's own), a recording library, fake controls and cores registered through the manager
// with their nodes in the tree, and the shared logger's lines.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "orvic/IControlManager.h"
#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "support/FakeControl.h"
#include "support/FakeControlCore.h"
#include "support/ProductModuleSetup.h"
#include "support/RecordingFactory.h"
#include "support/RecordingUILib.h"
#include "support/TestServices.h"

namespace OrvicTest {

// The type of the fake controls unless a test asks for another (a button).
constexpr std::uint32_t kFakeButtonType = 290;

class ControlManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PrepareProductModule());
    m_factory.Factory().RouteToProductModule();
    Logger().Clear();
    m_tree = Make<IUINodeTree>(kUINodeTreeId);
    ASSERT_NE(m_tree, nullptr);
    ASSERT_EQ(m_tree->EnsureStore(), 1);
    m_manager = Make<IControlManager>(kControlManagerId);
    ASSERT_NE(m_manager, nullptr);
    ASSERT_EQ(m_manager->Init(&m_library, m_tree), 1);
  }

  void TearDown() override {
    if (m_manager != nullptr) m_manager->Release(0);
    if (m_tree != nullptr) m_tree->Release(0);
    // The singletons made during the test end with it, the last made first.
    const auto registrations = m_factory.Registry().Registrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
    Logger().Clear();
  }

  template <class T>
  static T* Make(std::uint32_t componentId) {
    return dynamic_cast<T*>(ProductModuleEntries::Get().createComponent(componentId, 0));
  }
  static Orvic::Host::CConsoleLogger& Logger() { return DefaultSharedServices().DefaultLogger(); }
  // The logged lines, oldest first.
  static std::vector<std::wstring> Lines() {
    std::vector<std::wstring> lines;
    for (const auto& line : Logger().GetLines()) lines.push_back(line.text);
    return lines;
  }

  struct Entry {
    std::unique_ptr<FakeControl> control;
    std::unique_ptr<FakeControlCore> core;
  };

  // Registers a fake control with its core under the parent (0: the root) and, when the
  // manager accepts it, puts its node (shown) into the tree as the parent's bottom-most child.
  int Add(const wchar_t* name, int parentId, std::uint32_t type = kFakeButtonType, RECT rect = RECT{0, 0, 10, 10}) {
    Entry& entry = m_entries.emplace_back();
    entry.control = std::make_unique<FakeControl>(type);
    entry.core = std::make_unique<FakeControlCore>();
    const int id = m_manager->AddControl(name, parentId, entry.control.get(), entry.core.get());
    if (id == 0) return 0;
    entry.control->id = id;
    entry.control->tree = m_tree;
    entry.control->visible = true;
    const int inserted = parentId == 0 ? m_tree->SetRootNode(id, rect) : m_tree->AddBottomUINode(parentId, id, rect);
    EXPECT_EQ(inserted, 1) << "node " << id;
    m_tree->SetNodeVisible(id, 1);
    return id;
  }
  FakeControl* Control(int id) { return dynamic_cast<FakeControl*>(m_manager->GetControl(id)); }
  FakeControlCore* Core(int id) { return dynamic_cast<FakeControlCore*>(m_manager->GetControlCore(id)); }

  std::wstring FullName(int id) {
    wchar_t buffer[260] = {};
    return m_manager->GetControlFullName(id, buffer, 260) != 0 ? buffer : L"<none>";
  }
  std::wstring Name(int id) {
    wchar_t buffer[64] = {};
    return m_manager->GetControlName(id, buffer, 64) != 0 ? buffer : L"<none>";
  }

  ScopedRecordingFactory m_factory;
  RecordingUILib m_library;
  IUINodeTree* m_tree = nullptr;
  IControlManager* m_manager = nullptr;
  // Fakes live until the fixture ends: a removed control is released, never deleted.
  std::deque<Entry> m_entries;
};

}  // namespace OrvicTest
