// What the layout manager tests share: the two managers made by the product module, a
// recording node tree, and the layout control doubles with the test's controls.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orvic/ILayoutManagers.h"
#include "support/LayoutControlDoubles.h"
#include "support/ProductModuleSetup.h"
#include "support/RecordingFactory.h"
#include "support/RecordingNodeTree.h"
#include "support/RectText.h"
#include "support/TestServices.h"

namespace OrvicTest {

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PrepareProductModule());
    m_factory.Factory().RouteToProductModule();
    Logger().Clear();
    m_anchor = Make<IAnchorLayoutManager>(kAnchorLayoutManagerId);
    m_percent = Make<IPercentLayoutManager>(kPercentLayoutManagerId);
    ASSERT_NE(m_anchor, nullptr);
    ASSERT_NE(m_percent, nullptr);
    m_anchor->Init(&m_tree, &m_manager);
    m_percent->Init(&m_tree, &m_manager);
  }
  void TearDown() override {
    if (m_anchor != nullptr) m_anchor->Release(0);
    if (m_percent != nullptr) m_percent->Release(0);
    Logger().Clear();
  }

  template <class T>
  static T* Make(std::uint32_t componentId) {
    return dynamic_cast<T*>(ProductModuleEntries::Get().createComponent(componentId, 0));
  }
  static Orvic::Host::CConsoleLogger& Logger() { return DefaultSharedServices().DefaultLogger(); }

  // Adds a control under parentId (0 for the root) with a custom id (0 for none); it reports its
  // changes to the anchor manager unless told otherwise.
  LayoutControl& Add(int id, int parentId, RECT rect, int customId = 0) {
    auto control = std::make_unique<LayoutControl>();
    control->id = id;
    control->tree = &m_tree;
    control->anchor = m_anchor;
    if (parentId == 0)
      m_tree.SetRootNode(id, rect);
    else
      m_tree.AddBottomUINode(parentId, id, rect);
    m_manager.controls[id] = control.get();
    if (customId != 0) m_manager.customIds[id] = customId;
    m_controls.push_back(std::move(control));
    return *m_controls.back();
  }
  RECT NodeRect(int id, BOOL inRoot = 0) {
    RECT rect{};
    m_tree.GetNodeRect(id, inRoot, &rect);
    return rect;
  }

  ScopedRecordingFactory m_factory;
  RecordingNodeTree m_tree;
  LayoutControlManager m_manager;
  IAnchorLayoutManager* m_anchor = nullptr;
  IPercentLayoutManager* m_percent = nullptr;
  std::vector<std::unique_ptr<LayoutControl>> m_controls;
};

}  // namespace OrvicTest
