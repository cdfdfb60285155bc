// What the collector tests share: collectors made by id through the product module's entry,
// as the factory makes them, and released at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "orvic/IDirtyRectCollector.h"
#include "support/RecordingFactory.h"
#include "support/RectCompare.h"
#include "support/TestServices.h"

namespace OrvicTest {

class CollectorTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(EnsureSharedServices(), nullptr);
    ASSERT_NE(ProductModuleEntries::Get().createComponent, nullptr);
  }
  void TearDown() override {
    for (IComponent* component : m_made) component->Release(0);
  }

  // A new collector of the component id, released when the test ends.
  IDirtyRectCollector* Make(std::uint32_t componentId) {
    IComponent* component = ProductModuleEntries::Get().createComponent(componentId, 0);
    if (component == nullptr) return nullptr;
    m_made.push_back(component);
    EXPECT_EQ(component->GetComponentId(), componentId);
    return dynamic_cast<IDirtyRectCollector*>(component);
  }

  // Every rectangle the collector answers, asked for as callers do: count first, then copy.
  static std::vector<RECT> Rects(IDirtyRectCollector* collector) {
    const int count = collector->GetRects(nullptr, 0);
    std::vector<RECT> rects(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0) {
      EXPECT_EQ(collector->GetRects(rects.data(), count), count);
    }
    return rects;
  }

 private:
  std::vector<IComponent*> m_made;
};

}  // namespace OrvicTest
