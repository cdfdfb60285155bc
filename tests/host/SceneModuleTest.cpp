// The scene module: its exported entries, the scenes its service makes through the process
// factory, and the sample host creating the UI library, whose scene comes from the module.
#include <gtest/gtest.h>

#include <string>

#include "HostTestFiles.h"
#include "orvic/IScene.h"
#include "orvic/ISceneService.h"
#include "support/TestServices.h"

namespace OrvicTest {
namespace {

using LiveScenesFn = int (*)();

// Exercises the scene module as a client would: SetUp loads it and resolves its exports, the tests
// get the service through m_create and scenes through that service, and m_live tells how many
// scenes are alive. The code behind the service and its scenes lives in the module, so a test
// gives both back before TearDown unloads it.
class SceneModule : public ::testing::Test {
 protected:
  void SetUp() override {
    // The product module allocates its scenes through the shared services.
    EnsureSharedServices();
    m_module = plat::LoadLibraryW(BinPath("GaxScene.dll").c_str());
    ASSERT_NE(m_module, nullptr);
    m_create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(m_module, "CreateComponent"));
    m_list = reinterpret_cast<ListComponentIdsFn>(plat::GetProcAddress(m_module, "ListComponentIds"));
    m_live = reinterpret_cast<LiveScenesFn>(plat::GetProcAddress(m_module, "GaxSceneLiveScenes"));
    // A missing export ends the test here, before a body could call through a null pointer.
    ASSERT_NE(m_create, nullptr);
    ASSERT_NE(m_list, nullptr);
    ASSERT_NE(m_live, nullptr);
  }
  // GoogleTest runs this even after a failed assertion in SetUp, so the module may be null.
  void TearDown() override {
    if (m_module != nullptr) plat::FreeLibrary(m_module);
  }

  // Null when the entry creates nothing or the cast fails. The caller ends its use with
  // Release(0).
  Orvic::ISceneService* Service() { return dynamic_cast<Orvic::ISceneService*>(m_create(kSceneServiceId, 0)); }

  HMODULE m_module = nullptr;
  CreateComponentFn m_create = nullptr;
  ListComponentIdsFn m_list = nullptr;
  LiveScenesFn m_live = nullptr;
};

TEST_F(SceneModule, ListsAndCreatesOnlyTheSceneService) {
  std::uint32_t ids[4] = {};
  // Room for four ids, so that a second listed id would show in the count.
  ASSERT_EQ(m_list(ids, 4), 1u);
  EXPECT_EQ(ids[0], kSceneServiceId);
  EXPECT_EQ(m_list(nullptr, 0), 1u);
  // A scene's id is refused here, because scenes come from the service's CreateScene.
  EXPECT_EQ(m_create(kNormalSceneId, 0), nullptr);
  Orvic::ISceneService* service = Service();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->GetComponentId(), kSceneServiceId);
  EXPECT_EQ(service->GetVersion(), 1);
  service->Release(0);
}

TEST_F(SceneModule, MakesNormalScenesWithTheirElementHostsAndTakesThemBack) {
  Orvic::ISceneService* service = Service();
  ASSERT_NE(service, nullptr);
  // Starts non-null, so the null seen after the refused call proves that CreateScene cleared it.
  IElementHost* host = reinterpret_cast<IElementHost*>(0x1);
  EXPECT_EQ(service->CreateScene(2, &host), nullptr);  // an unknown kind
  EXPECT_EQ(host, nullptr);
  IScene* scene = service->CreateScene(1, &host);
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(host, nullptr);
  EXPECT_EQ(scene->GetVersion(), 1);
  EXPECT_EQ(dynamic_cast<IComponent*>(scene)->GetComponentId(), kNormalSceneId);
  EXPECT_EQ(m_live(), 1);
  IScene* second = service->CreateScene(1, nullptr);  // the host out may be null
  ASSERT_NE(second, nullptr);
  service->ReleaseScene(second);
  service->ReleaseScene(scene);
  service->ReleaseScene(nullptr);
  EXPECT_EQ(m_live(), 0);
  service->Release(0);
}

TEST(SceneModuleHost, TheSampleHostCreatesAndReleasesTheUILibraryWithoutALeak) {
  // Error output is joined to standard output, so a leak report is found whichever stream carries
  // it.
  const CommandResult r =
      RunCommand("\"" + std::string(ORVIC_BIN_DIR) + "/orvic-viewer\" --component 186 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Created component 186 (it reports id 186"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Released component 186"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Found leak"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace OrvicTest
