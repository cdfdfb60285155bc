// What the tests of the runtime's small services share: the configuration fixture (temporary
// host folder, recording factory, default shared services, singletons force-released at the
// end) with the factory answering the components of other modules through stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "config/UIConfigTestFixture.h"
#include "support/StandInComponents.h"

namespace OrvicTest {

class StandInServiceTest : public UIConfigTestBase {
 protected:
  void SetUp() override {
    UIConfigTestBase::SetUp();
    m_standIns.Install(m_factory.Factory());
  }

  // A component of the product module, made as the factory makes it, in its interface T.
  template <class T>
  static T* Make(std::uint32_t componentId) {
    IComponent* component = ProductModuleEntries::Get().createComponent(componentId, 0);
    T* typed = dynamic_cast<T*>(component);
    EXPECT_NE(typed, nullptr) << "component " << componentId;
    return typed;
  }

  // Still alive while TearDown force-releases the singletons that hold stand-ins.
  StandInComponents m_standIns;
};

}  // namespace OrvicTest
