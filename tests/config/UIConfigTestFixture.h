// What the configuration, file loader and parser factory tests share: a fresh temporary folder
// in which the host executable pretends to live, the recording factory routed to the product
// module (so that TOrvicPtr reaches the module's singletons), the default shared services with
// an empty log and an empty virtual file system, and the singletons made fresh by each test
// and force-released at its end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "orvic/IUIConfig.h"
#include "orvic/IXmlParserFactory.h"
#include "platform/Kernel.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"

namespace OrvicTest {

class UIConfigTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureSharedServices();
    ASSERT_EQ(Orvic::Host::CSharedServiceHost::FindPublished(), &DefaultSharedServices())
        << "these tests use the default host's logger and file system";
    ASSERT_NE(ProductModuleEntries::Get().createComponent, nullptr);
    // Log channels register only with a factory module the process has already loaded.
    ASSERT_NE(plat::LoadLibraryW(L"GaxFact.dll"), nullptr);
    Logger().Clear();
    FileSystem().Clear();
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-uiconfig-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    plat::test::SetHostExecutablePath(plat::Utf8ToWide((m_dir / "host").string()));
    m_factory.Factory().RouteToProductModule();
  }

  void TearDown() override {
    ReleaseSingletons();
    plat::test::SetHostExecutablePath(L"");
    DefaultSharedServices().SetLogger(&Logger());
    DefaultSharedServices().SetFileSystem(&FileSystem());
    Logger().Clear();
    FileSystem().Clear();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }

  static Orvic::Host::CConsoleLogger& Logger() { return DefaultSharedServices().DefaultLogger(); }
  static Orvic::Host::CMemoryFileSystem& FileSystem() { return DefaultSharedServices().DefaultFileSystem(); }

  // The host folder as the configuration writes it: the folder, then "/".
  std::wstring HostDir() const { return plat::Utf8ToWide(m_dir.string()) + L"/"; }
  // A file below the host folder ("/" separated), with its folders.
  void WriteHostFile(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = m_dir / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), bytes.data(), bytes.size()));
  }
  void WriteConfig(const std::string& xml) const { WriteHostFile("config/uiconfig.xml", xml); }

  // The configuration singleton, made by the product module on first use in the test (it
  // reads the files written so far).
  IUIConfig* Config() {
    if (m_config == nullptr) m_config = Create<IUIConfig>(kUIConfigId);
    return m_config;
  }
  IXmlParserFactory* ParserFactory() {
    if (m_parserFactory == nullptr) m_parserFactory = Create<IXmlParserFactory>(kXmlParserFactoryId);
    return m_parserFactory;
  }

  // Ends the singletons made during the test, the last made first (the parser factory holds
  // the configuration), as the factory module does at shutdown.
  void ReleaseSingletons() {
    const auto registrations = m_factory.Registry().Registrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
    m_factory.Registry().Forget();
    m_config = nullptr;
    m_parserFactory = nullptr;
  }

  // The recorded log as (text, level) pairs.
  static std::vector<std::pair<std::wstring, int>> LogLines() {
    std::vector<std::pair<std::wstring, int>> lines;
    for (const Orvic::Host::LoggedLine& line : Logger().GetLines()) lines.emplace_back(line.text, line.level);
    return lines;
  }

  // A text getter's answer as a string ("<refused>" when it answers 0).
  template <class Getter>
  static std::wstring Text(Getter getter, int count = MAX_PATH) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(count) + 1, L'\0');
    if (!getter(buffer.data(), count)) return L"<refused>";
    return buffer.data();
  }
  std::wstring PathOf(int pathId) {
    return Text([&](wchar_t* buffer, int count) { return Config()->GetPath(pathId, buffer, count); });
  }
  std::wstring RawPathOf(int pathId) {
    return Text([&](wchar_t* buffer, int count) { return Config()->GetRawPath(pathId, buffer, count); });
  }

  std::filesystem::path m_dir;
  ScopedRecordingFactory m_factory;

 private:
  template <class T>
  T* Create(std::uint32_t componentId) {
    IComponent* component = ProductModuleEntries::Get().createComponent(componentId, 0);
    T* typed = dynamic_cast<T*>(component);
    EXPECT_NE(typed, nullptr) << "component " << componentId;
    return typed;
  }

  IUIConfig* m_config = nullptr;
  IXmlParserFactory* m_parserFactory = nullptr;
};

}  // namespace OrvicTest
