// The sample host program, run as a user would run it: with the ini file beside it, with ini
// files that lead nowhere, with events that end the page they render, and with a host window
// that holds every page of the sample skin whole, headless and on a private X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "RealTimeWait.h"
#include "SampleSkinCopy.h"
#include "ViewerPngReader.h"
#include "XServerProbe.h"

namespace {

using OrvicTest::TempFolder;
using OrvicTest::XServerProbe;

using RunResult = OrvicTest::CommandResult;

RunResult RunViewer(const std::string& arguments) {
  return OrvicTest::RunCommand("\"" + std::string(ORVIC_BIN_DIR) + "/orvic-viewer\" " + arguments + " 2>&1");
}

std::string Quoted(const std::wstring& path) { return "\"" + plat::WideToUtf8(path) + "\""; }

bool Has(const RunResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

// Fontconfig's process-wide configuration, never ended, is no leak of the viewer's under the
// leak checker.
std::string ProgramLeakSetting(const TempFolder& temp) {
  return "LSAN_OPTIONS=suppressions=" + Quoted(temp.Write("lsan.supp", "leak:libfontconfig.so\n"));
}

// Renders a layout of the skin at root headless with the extra options; the pictures go to
// the temporary folder's "out".
RunResult RenderLayout(const TempFolder& temp, const std::string& root, const std::string& layout, const std::string& options) {
  return OrvicTest::RunCommand(ProgramLeakSetting(temp) + " \"" + std::string(ORVIC_BIN_DIR) + "/orvic-viewer\" \"" + root +
                               "\" " + layout + " --out \"" + (temp.Path() / "out").string() + "\" " + options + " 2>&1");
}

RunResult RenderWithEvents(const TempFolder& temp, const std::string& root, const std::string& layout,
                           const std::string& events) {
  return RenderLayout(temp, root, layout, "--events " + Quoted(temp.Write("events.txt", events)));
}

// A page of the sample skin.
RunResult RenderPage(const TempFolder& temp, const std::string& layout, const std::string& options) {
  return RenderLayout(temp, OrvicTest::ProgramSkinRoot(), layout, options);
}

struct ViewerExtent {
  int width = -1;
  int height = -1;
};

// The size a line of the output gives as its first "WxH" group; -1 x -1 when no line matches.
ViewerExtent FindViewerExtent(const std::string& output, const std::regex& line) {
  std::smatch match;
  if (!std::regex_search(output, match, line)) return {};
  return ViewerExtent{std::stoi(match[1]), std::stoi(match[2])};
}

ViewerExtent HostWindowOf(const std::string& output) {
  static const std::regex line("\nHost window (\\d+)x(\\d+)\n");
  return FindViewerExtent(output, line);
}

// The first window the render pictured: the page's top window.
ViewerExtent FirstPictureOf(const std::string& output) {
  static const std::regex line("\nRendered window \"[^\"]*\" \\((\\d+)x(\\d+)");
  return FindViewerExtent(output, line);
}

struct LayoutOffset {
  int x = 0;
  int y = 0;
};

// Where a layout places its top window in the host window, as the layout file writes it: the
// first object's offsets (0 when it names none).
LayoutOffset PageOffsetIn(const std::string& layoutText) {
  const std::size_t top = layoutText.find("<UIObject");
  const std::string objects = top == std::string::npos ? std::string() : layoutText.substr(top);
  LayoutOffset offset;
  std::smatch match;
  static const std::regex x("<Property Name=\"XOffset\" Value=\"(-?\\d+)\"");
  static const std::regex y("<Property Name=\"YOffset\" Value=\"(-?\\d+)\"");
  if (std::regex_search(objects, match, x)) offset.x = std::stoi(match[1]);
  if (std::regex_search(objects, match, y)) offset.y = std::stoi(match[1]);
  return offset;
}

// The pages of the sample skin the build assembled, by layout file name.
std::vector<std::string> SkinLayouts() {
  std::vector<std::string> pages;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ORVIC_BIN_DIR) + "/config/layout", ec)) {
    if (entry.path().extension() == ".xml") pages.push_back(entry.path().filename().string());
  }
  std::sort(pages.begin(), pages.end());
  return pages;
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

// The host window hands every message to the library's message sink, and the default procedure
// takes what the sink leaves: a page whose top object has no window of its own (the sample
// dialog made windowless) lives in the host window, and a click on its close box reaches the
// dialog there. The viewer pictures only windows of a page, so it ends saying that it has none.
TEST(ViewerProgramTest, TheHostWindowHandsAWindowlessPageItsInput) {
  TempFolder temp;
  OrvicTest::SampleSkinCopy sample;  // apart from temp, whose pictures are the run's
  std::string layout = OrvicTest::ReadFileText(plat::Utf8ToWide((sample.Root() / "config/layout/main.xml").string()));
  const std::string visible = "<Property Name=\"Visible\" Value=\"true\"/>";
  const std::size_t at = layout.find(visible);
  ASSERT_NE(at, std::string::npos);
  layout.insert(at + visible.size(), "<Property Name=\"CreateType\" Value=\"winless\"/>");
  std::ofstream(sample.Root() / "config/layout/windowless_main.xml", std::ios::binary) << layout;
  // The dialog lies at 40,40 of the host window; its close box at 340,20 of the dialog.
  const RunResult r = RenderWithEvents(temp, sample.Root().string(), "windowless_main.xml", "click 380 60\n");
  EXPECT_TRUE(Has(r, "sample_skin.lua: dialog 1 closes\n")) << r.output;
  EXPECT_TRUE(Has(r, "; 0 component(s) still live\n")) << r.output;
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

// Without --size the host window holds every page of the sample skin whole: the page's window,
// at the offset its layout gives it, ends inside the host window, so no row of it lies outside
// the window on the screen or out of the pointer's reach. The host window never shrinks below
// its default size; the card table, taller than that, makes it grow.
TEST(ViewerProgramTest, TheHostWindowHoldsEveryPageOfTheSampleSkinWhole) {
  const std::vector<std::string> pages = SkinLayouts();
  ASSERT_GE(pages.size(), 30u) << "the sample skin beside the programs";
  struct RenderLayout {
    std::string page;
    std::future<RunResult> run;
  };
  // A few pages render at a time, each into a folder of its own.
  constexpr std::size_t kAtOnce = 4;
  for (std::size_t first = 0; first < pages.size(); first += kAtOnce) {
    std::vector<RenderLayout> renders;
    std::vector<std::unique_ptr<TempFolder>> folders;
    for (std::size_t i = first; i < std::min(pages.size(), first + kAtOnce); ++i) {
      folders.push_back(std::make_unique<TempFolder>());
      const TempFolder* folder = folders.back().get();
      renders.push_back(RenderLayout{pages[i], std::async(std::launch::async, [folder, page = pages[i]] {
                                 return RenderPage(*folder, page, "");
                               })});
    }
    for (RenderLayout& render : renders) {
      SCOPED_TRACE(render.page);
      const RunResult r = render.run.get();
      ASSERT_EQ(r.exitCode, 0) << r.output;
      const ViewerExtent host = HostWindowOf(r.output);
      const ViewerExtent page = FirstPictureOf(r.output);
      const LayoutOffset offset = PageOffsetIn(
          OrvicTest::ReadFileText(plat::Utf8ToWide(std::string(ORVIC_BIN_DIR) + "/config/layout/" + render.page)));
      ASSERT_GT(page.width, 0) << r.output;
      EXPECT_GE(host.width, 800) << r.output;
      EXPECT_GE(host.height, 600) << r.output;
      EXPECT_GE(host.width, offset.x + page.width) << r.output;
      EXPECT_GE(host.height, offset.y + page.height) << r.output;
      if (render.page == "card_table.xml") {
        EXPECT_EQ(host.width, 800) << r.output;
        EXPECT_EQ(host.height, 620) << "460 x 600 at 20,20\n" << r.output;
      }
    }
  }
}

// A size the user gives is the host window's size, whether the page reaches past it or not.
TEST(ViewerProgramTest, AGivenSizeIsTheHostWindowsSizeWhateverThePagePlaces) {
  struct Case {
    const char* page;
    const char* size;
    int width, height;
  };
  const Case cases[] = {
      {"card_table.xml", "300x200", 300, 200},
      {"card_table.xml", "480x620", 480, 620},
      {"main.xml", "1000x700", 1000, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " --size " + c.size);
    TempFolder temp;
    const RunResult r = RenderPage(temp, c.page, std::string("--size ") + c.size);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const ViewerExtent host = HostWindowOf(r.output);
    EXPECT_EQ(host.width, c.width) << r.output;
    EXPECT_EQ(host.height, c.height) << r.output;
  }
}

// The viewer's windows on a private X server whose screen is larger than the default host
// window, so that a host window grown past that size shows whole.
class ViewerProgramOnScreenTest : public OrvicTest::XServerSuite {
 protected:
  static void SetUpTestSuite() {
    s_probe = new XServerProbe;
    s_started = s_probe->Start({"-screen", "0", "1024x768x24"}, &s_reason);
  }
  void SetUp() override {
    if (!s_started) GTEST_SKIP() << "no X server for the viewer's window tests: " << s_reason;
  }
  void TearDown() override {
    if (s_probe != nullptr) s_probe->EndPrograms();
  }

  // Waits until the file holds the text; false after the limit for events from outside.
  static bool WaitForLogText(const std::filesystem::path& file, const std::string& text) {
    return OrvicTest::WaitInRealTimeUntil(
        [&] { return OrvicTest::ReadFileText(plat::Utf8ToWide(file.string())).find(text) != std::string::npos; });
  }
};

// The card table shown with --window and no --size: its bottom rows (the lower avatars, where
// the "Player" tips open) show on the screen as the headless picture has them.
TEST_F(ViewerProgramOnScreenTest, TheCardTableShowsWholeOnTheScreen) {
  TempFolder temp;
  const RunResult headless = RenderPage(temp, "card_table.xml", "");
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> png =
      OrvicTest::ReadPngRgba((temp.Path() / "out/card_table-window0.png").string(), width, height);
  ASSERT_EQ(width, 460);
  ASSERT_EQ(height, 600);

  const std::filesystem::path log = temp.Path() / "shown.log";
  ASSERT_TRUE(s_probe->Launch({"/bin/sh", "-c",
                               "exec env " + ProgramLeakSetting(temp) + " \"" + std::string(ORVIC_BIN_DIR) +
                                   "/orvic-viewer\" \"" + OrvicTest::ProgramSkinRoot() +
                                   "\" card_table.xml --window --seconds 60 --out \"" + (temp.Path() / "shown").string() +
                                   "\" > \"" + log.string() + "\" 2>&1"}));
  ASSERT_TRUE(WaitForLogText(log, "Showing window \"window0\" at ")) << OrvicTest::ReadFileText(plat::Utf8ToWide(log.string()));
  const std::string output = OrvicTest::ReadFileText(plat::Utf8ToWide(log.string()));
  static const std::regex shownLine("Showing window \"window0\" at \\((\\d+), (\\d+)\\) of X window 0x([0-9a-f]+)\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(output, match, shownLine)) << output;
  const int left = std::stoi(match[1]);
  const int top = std::stoi(match[2]);
  const std::uint64_t window = std::stoull(match[3], nullptr, 16);

  // The bottom 40 rows of the page, once the window has presented on the real clock.
  constexpr int kRows = 40;
  auto differing = [&]() {
    const std::vector<std::uint32_t> shown = s_probe->PixelsIn(window, left, top + height - kRows, width, kRows);
    if (shown.empty()) return -1;
    int count = 0;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(height - kRows + y) * width + x) * 4;
        const std::uint32_t expected = (static_cast<std::uint32_t>(png[at]) << 16) |
                                       (static_cast<std::uint32_t>(png[at + 1]) << 8) | png[at + 2];
        count += (shown[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu) != expected ? 1 : 0;
      }
    }
    return count;
  };
  OrvicTest::WaitInRealTimeUntil([&] { return differing() == 0; });
  EXPECT_EQ(differing(), 0) << "-1: the rows lie outside the window on the screen\n" << output;
}

}  // namespace
