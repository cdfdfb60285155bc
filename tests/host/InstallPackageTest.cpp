// The installed product as another project uses it: `cmake --install` of this build into a
// temporary prefix, then a small host project (tests/modules/install_host) built against that
// copy, once through find_package(GaxZUB) and once through pkg-config, and run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostTestFiles.h"

namespace {

using OrvicTest::CommandResult;
using OrvicTest::RunCommand;
using OrvicTest::TempFolder;

std::string ShellQuoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

bool Printed(const CommandResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

const std::filesystem::path kHostProject = std::filesystem::path(ORVIC_SOURCE_DIR) / "tests/modules/install_host";

class InstallPackageTest : public testing::Test {
 protected:
  // One installed copy serves every test of the suite: installing copies what the build made,
  // it builds nothing.
  static void SetUpTestSuite() {
    s_temp = new TempFolder();
    s_install = RunCommand(ShellQuoted(ORVIC_CMAKE_COMMAND) + " --install " + ShellQuoted(ORVIC_BUILD_DIR) + " --prefix " +
                           ShellQuoted(Prefix()) + " 2>&1");
  }
  static void TearDownTestSuite() {
    delete s_temp;
    s_temp = nullptr;
  }

  static std::filesystem::path Prefix() { return s_temp->Path() / "prefix"; }
  static std::filesystem::path Work(const char* name) { return s_temp->Path() / name; }

  // Runs the host program built into a folder from that folder's parent, so that only the
  // "Orvic.ini" beside the program leads to the modules.
  static CommandResult RunHost(const std::filesystem::path& program) {
    return RunCommand("cd " + ShellQuoted(s_temp->Path()) + " && " + ShellQuoted(program) + " 2>&1");
  }

  static void ExpectCleanRun(const CommandResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The installed ini file's modules, wherever the path to that file leads through.
    EXPECT_TRUE(Printed(r, "routed to " + Prefix().string() + "/")) << r.output;
    EXPECT_TRUE(Printed(r, "lib/GaxZUB.dll\n")) << r.output;
    EXPECT_TRUE(Printed(r, "created component 1182")) << r.output;
    EXPECT_TRUE(Printed(r, "released; 0 component(s) still live")) << r.output;
    EXPECT_FALSE(Printed(r, "Orvic_Error")) << r.output;
    EXPECT_FALSE(Printed(r, "Found leak")) << r.output;
  }

  static inline TempFolder* s_temp = nullptr;
  static inline CommandResult s_install;
};

TEST_F(InstallPackageTest, PutsTheModulesHeadersAndPackageFilesInPlace) {
  ASSERT_EQ(s_install.exitCode, 0) << s_install.output;
  for (const char* file :
       {"lib/libGaxZUB.so", "lib/libGaxPlatform.so", "lib/libGaxFact.so", "lib/libGaxShare.so", "lib/libGaxCanvas.so",
        "lib/libGaxImaging.so", "lib/libGaxText.so", "lib/Orvic.ini", "include/orvic/IComponent.h",
        "include/orvic/IUILib.h", "include/platform/Kernel.h", "include/share/SharedServiceHost.h",
        "include/factory/FactoryIni.h", "lib/cmake/GaxZUB/GaxZUBConfig.cmake",
        "lib/cmake/GaxZUB/GaxZUBConfigVersion.cmake", "lib/pkgconfig/GaxZUB.pc"}) {
    EXPECT_TRUE(std::filesystem::exists(Prefix() / file)) << file;
  }
}

TEST_F(InstallPackageTest, AHostProjectBuildsWithFindPackageAndCreatesAComponent) {
  ASSERT_EQ(s_install.exitCode, 0) << s_install.output;
  const std::filesystem::path build = Work("cmake-host");
  CommandResult configure = RunCommand(
      ShellQuoted(ORVIC_CMAKE_COMMAND) + " -S " + ShellQuoted(kHostProject) + " -B " + ShellQuoted(build) + " -G Ninja" +
      " -DCMAKE_MAKE_PROGRAM=" + ShellQuoted(ORVIC_MAKE_PROGRAM) + " -DCMAKE_CXX_COMPILER=" + ShellQuoted(ORVIC_CXX_COMPILER) +
      " \"-DCMAKE_CXX_FLAGS=" ORVIC_HOST_CXX_FLAGS "\" -DCMAKE_PREFIX_PATH=" + ShellQuoted(Prefix()) + " 2>&1");
  ASSERT_EQ(configure.exitCode, 0) << configure.output;
  CommandResult compile = RunCommand(ShellQuoted(ORVIC_CMAKE_COMMAND) + " --build " + ShellQuoted(build) + " 2>&1");
  ASSERT_EQ(compile.exitCode, 0) << compile.output;
  ExpectCleanRun(RunHost(build / "install-host"));
}

TEST_F(InstallPackageTest, AHostBuildsWithPkgConfigAndCreatesAComponent) {
  ASSERT_EQ(s_install.exitCode, 0) << s_install.output;
  const std::filesystem::path folder = Work("pkg-config-host");
  std::filesystem::create_directories(folder);
  const std::string pkgConfig = "PKG_CONFIG_PATH=" + ShellQuoted(Prefix() / "lib/pkgconfig") + " pkg-config";
  CommandResult compile = RunCommand(ShellQuoted(ORVIC_CXX_COMPILER) + " " ORVIC_HOST_CXX_FLAGS " -std=c++17 " +
                                     ShellQuoted(kHostProject / "main.cpp") + " -o " + ShellQuoted(folder / "install-host") +
                                     " $(" + pkgConfig + " --cflags --libs GaxZUB) 2>&1");
  ASSERT_EQ(compile.exitCode, 0) << compile.output;
  // The same forwarding "Orvic.ini" the CMake project writes beside its program.
  CommandResult ini = RunCommand("printf '[Redirect]\\nPath=%s\\n' \"$(" + pkgConfig + " --variable=inifile GaxZUB)\" > " +
                                 ShellQuoted(folder / "Orvic.ini"));
  ASSERT_EQ(ini.exitCode, 0);
  ExpectCleanRun(RunHost(folder / "install-host"));
}

}  // namespace
