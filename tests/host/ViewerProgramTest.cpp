// The sample host program, run as a user would run it: with the ini file beside it, and with
// ini files that lead nowhere.
#include <gtest/gtest.h>

#include <string>

#include "HostTestFiles.h"

namespace {

using OrvicTest::TempFolder;

using RunResult = OrvicTest::CommandResult;

RunResult RunViewer(const std::string& arguments) {
  return OrvicTest::RunCommand("\"" + std::string(ORVIC_BIN_DIR) + "/orvic-viewer\" " + arguments + " 2>&1");
}

std::string Quoted(const std::wstring& path) { return "\"" + plat::WideToUtf8(path) + "\""; }

bool Has(const RunResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

TEST(ViewerProgramTest, LoadsTheFactoryCreatesAndReleasesAComponent) {
  RunResult r = RunViewer("");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Has(r, "Loaded factory module")) << r.output;
  EXPECT_TRUE(Has(r, "Created the component factory (component 361)")) << r.output;
  EXPECT_TRUE(Has(r, "GaxZUB.dll")) << r.output;  // the module the ini file names, loaded or not
  EXPECT_TRUE(Has(r, "Created component 771 (it reports id 771")) << r.output;
  EXPECT_TRUE(Has(r, "OnViewerStart answered true")) << r.output;
  EXPECT_TRUE(Has(r, "Released component 771")) << r.output;
  EXPECT_TRUE(Has(r, "Done")) << r.output;
}

TEST(ViewerProgramTest, AnIniFileWithoutAFactoryFailsCleanly) {
  TempFolder temp;
  struct Case {
    const char* what;
    std::wstring ini;
  };
  const Case cases[] = {
      {"factory module missing", temp.Write("bad/Orvic.ini", "[361]\r\nDLL=GaxFact.dll\r\n")},
      {"no DLL key", temp.Write("empty/Orvic.ini", "[Factory]\r\nModules=GaxZUB.dll\r\n")},
      {"ini file missing", temp.File("none/Orvic.ini")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = RunViewer("--ini " + Quoted(c.ini));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(Has(r, "[Orvic_Error] Load GaxFact.dll Fail.\n")) << r.output;
    EXPECT_FALSE(Has(r, "Done")) << r.output;
  }
}

TEST(ViewerProgramTest, AComponentNoModuleOffersFailsCleanly) {
  RunResult r = RunViewer("--component 999999");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_TRUE(Has(r, "[Orvic_Error] CreateComponent(ComponentId=999999) return null.")) << r.output;
}

TEST(ViewerProgramTest, UnknownOptionsPrintTheUsage) {
  for (const char* arguments : {"--bogus", "--component", "--component zero", "--ini"}) {
    SCOPED_TRACE(arguments);
    RunResult r = RunViewer(arguments);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(Has(r, "usage: orvic-viewer")) << r.output;
  }
}

}  // namespace
