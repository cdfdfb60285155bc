// What the tests of the small resource readers (name-to-id table, colour library,
// localization, custom events) share on top of the configuration fixture: components made
// by id through the product module, extension modules forgotten around each test, host files
// read back, and singletons released in an order a test chooses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "UIConfigTestFixture.h"
#include "config/settings/ExtensionDescriptionList.h"
#include "support/ExtensionModuleDouble.h"

namespace OrvicTest {

class ResourceReaderTestBase : public UIConfigTestBase {
 protected:
  void SetUp() override {
    UIConfigTestBase::SetUp();
    ExtensionModuleDouble::ForgetAll();
    Orvic::test::ResetExtensionDescriptions();
  }

  void TearDown() override {
    UIConfigTestBase::TearDown();
    ExtensionModuleDouble::ForgetAll();
    Orvic::test::ResetExtensionDescriptions();
  }

  // The product module's component of T's id (a singleton: the one instance).
  template <class T>
  T* Make() {
    IComponent* component = ProductModuleEntries::Get().createComponent(T::kComponentId, 0);
    T* typed = dynamic_cast<T*>(component);
    EXPECT_NE(typed, nullptr) << "component " << T::kComponentId;
    return typed;
  }

  // A path below the host folder in the form the product writes ("/" separated).
  std::wstring HostPath(const std::string& relative) const {
    return plat::Utf8ToWide((m_dir / relative).string());
  }
  // The bytes of a file below the host folder; empty when it cannot be read.
  std::string ReadHostFile(const std::string& relative) const {
    std::vector<std::uint8_t> bytes;
    if (!plat::ReadWholeFile(HostPath(relative), bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
  }
  // "Orvic.ini" beside the host executable with the extension module list.
  void WriteDllsIni(const std::string& dlls) const { WriteHostFile("Orvic.ini", "[DefaultValue]\nDlls=" + dlls + "\n"); }

  // Force-releases every registered singleton except those a test has already released
  // itself, the last made first, and leaves nothing for the fixture's own release.
  void ReleaseSingletonsExcept(const std::vector<IComponent*>& released) {
    const auto registrations = m_factory.Registry().Registrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) {
      if (std::find(released.begin(), released.end(), it->second) == released.end()) it->second->Release(1);
    }
    m_factory.Registry().Forget();
  }
};

}  // namespace OrvicTest
