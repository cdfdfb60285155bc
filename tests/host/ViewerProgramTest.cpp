// The sample host program, run as a user would run it: with the ini file beside it, with ini
// files that lead nowhere, and with events that end the page they render.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostTestFiles.h"
#include "SampleSkinCopy.h"

namespace {

using OrvicTest::TempFolder;

using RunResult = OrvicTest::CommandResult;

RunResult RunViewer(const std::string& arguments) {
  return OrvicTest::RunCommand("\"" + std::string(ORVIC_BIN_DIR) + "/orvic-viewer\" " + arguments + " 2>&1");
}

std::string Quoted(const std::wstring& path) { return "\"" + plat::WideToUtf8(path) + "\""; }

bool Has(const RunResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// Renders a layout of the skin at root, replaying the events; the pictures go to the temporary
// folder's "out". Fontconfig's process-wide configuration, never ended, is no leak of the
// viewer's under the leak checker.
RunResult RenderWithEvents(const TempFolder& temp, const std::string& root, const std::string& layout,
                           const std::string& events) {
  const std::string suppressions = Quoted(temp.Write("lsan.supp", "leak:libfontconfig.so\n"));
  return OrvicTest::RunCommand("LSAN_OPTIONS=suppressions=" + suppressions + " \"" + std::string(ORVIC_BIN_DIR) +
                               "/orvic-viewer\" \"" + root + "\" " + layout + " --out \"" +
                               (temp.Path() / "out").string() + "\" --events " +
                               Quoted(temp.Write("events.txt", events)) + " 2>&1");
}

bool AnyPngIn(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".png") return true;
  }
  return false;
}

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

// A user who closes the page's only window has used the page as it is meant to be used: the
// run ends well and says why there is no picture. A layout that never shows a window is still
// a layout the viewer cannot render.
TEST(ViewerProgramTest, EventsThatCloseEveryWindowEndTheRunWell) {
  for (const char* layout : {"main.xml", "dialog.xml"}) {
    SCOPED_TRACE(layout);
    TempFolder temp;
    OrvicTest::SampleSkinCopy sample;  // apart from temp, whose pictures are the run's
    const RunResult r = RenderWithEvents(temp, sample.Root().string(), layout, "click 340 20\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r, "sample_skin.lua: dialog 1 closes\n")) << r.output;
    EXPECT_TRUE(Has(r, "\nThe events closed every window\n")) << r.output;
    EXPECT_TRUE(Has(r, "; 0 component(s) still live\nDone\n")) << r.output;
    EXPECT_FALSE(Has(r, "shows no window")) << r.output;
    EXPECT_FALSE(AnyPngIn(temp.Path())) << r.output;
  }
}

TEST(ViewerProgramTest, ALayoutThatNeverShowsAWindowFailsWithOrWithoutEvents) {
  TempFolder temp;
  temp.Write("skin/config/uiconfig.xml",
             "<root><PathCfg><LayoutRootPath value='layout\\'/>"
             "<Name2IDFileRootPath value='config\\name2id.xml'/></PathCfg></root>");
  temp.Write("skin/config/name2id.xml", "<UIComponentID><UIClass Name='Container' ID='345'/></UIComponentID>");
  temp.Write("skin/layout/main.xml",
             "<OrvicUILayout><UIObject Type='Container' Name='Hidden'><Properties>"
             "<Property Name='CreateType' Value='win'/><Property Name='Width' Value='50'/>"
             "<Property Name='Height' Value='40'/><Property Name='Visible' Value='false'/>"
             "</Properties></UIObject></OrvicUILayout>");
  const std::string root = (temp.Path() / "skin").string();
  for (const char* events : {"", "click 340 20\n"}) {
    SCOPED_TRACE(events);
    const RunResult r = RenderWithEvents(temp, root, "main.xml", events);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(Has(r, "orvic-viewer: " + root + "/layout/main.xml: the layout shows no window\n")) << r.output;
    EXPECT_FALSE(Has(r, "closed every window")) << r.output;
    EXPECT_FALSE(AnyPngIn(temp.Path())) << r.output;
  }
}

}  // namespace
