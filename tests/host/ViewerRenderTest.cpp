// orvic-viewer pointed at a skin, as a user runs it: the sample skin the build assembles beside
// the program (each test runs on a copy of it), and the inputs it must refuse with one line and
// exit status 2, writing no PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "SampleSkinCopy.h"
#include "ViewerPngReader.h"

namespace {

using OrvicTest::CommandResult;
using OrvicTest::TempFolder;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// A rectangle of a written window: left, top, right, bottom (the last two exclusive).
struct Area {
  int left, top, right, bottom;
};

bool OutputHas(const CommandResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

class ViewerRenderTest : public testing::Test {
 protected:
  // Runs the viewer from the temporary folder (its default output folder lands there).
  // Under the leak checker, fontconfig's process-wide configuration (made when a face is
  // matched by name, never ended) is not counted as a leak of the viewer.
  CommandResult Run(const std::string& arguments, bool withStdout = true) {
    const std::wstring suppressions = m_temp.Write("lsan.supp", "leak:libfontconfig.so\n");
    return OrvicTest::RunCommand("cd " + Quoted(m_temp.Path()) + " && LSAN_OPTIONS=suppressions=" +
                                 Quoted(plat::WideToUtf8(suppressions)) + " \"" + std::string(ORVIC_BIN_DIR) +
                                 "/orvic-viewer\" " + arguments + (withStdout ? " 2>&1" : " 2>&1 >/dev/null"));
  }
  // The sample skin the run is given: the test's own copy of the one beside the program, as
  // the viewer may write into it.
  std::string SampleRoot() { return m_sample.Quoted(); }
  bool AnyPngWritten() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temp.Path())) {
      if (entry.path().extension() == ".png") return true;
    }
    return false;
  }

  TempFolder m_temp;
  OrvicTest::SampleSkinCopy m_sample;  // apart from m_temp, whose pictures are the run's
};

TEST_F(ViewerRenderTest, TheSampleSkinIsFoundAndItsLayoutRead) {
  CommandResult r = Run(SampleRoot());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(OutputHas(r, "Layout " + (m_sample.Root() / "config/layout/main.xml").string() + "\n")) << r.output;
  // The module's own leak report stays silent, and every component the run made has gone back
  // to the factory.
  EXPECT_TRUE(OutputHas(r, "; 0 component(s) still live\n")) << r.output;
  EXPECT_FALSE(OutputHas(r, "Found leak")) << r.output;
  // The skin ships every file its configuration names: no failure line on the happy path.
  EXPECT_FALSE(OutputHas(r, "[log 0]")) << r.output;
  EXPECT_FALSE(OutputHas(r, "is missing")) << r.output;
  EXPECT_TRUE(OutputHas(r, "Done")) << r.output;
}

TEST_F(ViewerRenderTest, EveryLayoutOfTheSampleRunsWithoutAFailureLine) {
  // Once as rendered, once with the mouse moved and clicked over it: the mouse makes the
  // controls ask for their cursors, custom events and texts, whose files the skin ships too.
  const std::wstring mouse = m_temp.Write("mouse.txt", "move 60 60\nclick 60 60\nmove 200 120\nclick 200 120\n");
  for (const auto& entry : std::filesystem::directory_iterator(m_sample.Root() / "config/layout")) {
    if (entry.path().extension() != ".xml") continue;
    const std::string layout = entry.path().filename().string();
    for (const std::string& events : {std::string(), " --events " + Quoted(plat::WideToUtf8(mouse))}) {
      CommandResult r = Run(SampleRoot() + " " + layout + " --out " + Quoted(m_temp.Path() / layout) + events);
      const std::string context = layout + events + "\n" + r.output;
      EXPECT_EQ(r.exitCode, 0) << context;
      EXPECT_FALSE(OutputHas(r, "[log 0]")) << context;
      EXPECT_FALSE(OutputHas(r, "failed")) << context;
      EXPECT_FALSE(OutputHas(r, "is missing")) << context;
      EXPECT_FALSE(OutputHas(r, "\\")) << "paths are printed with '/'\n" << context;
      EXPECT_TRUE(OutputHas(r, "; 0 component(s) still live\n")) << context;
    }
  }
}

TEST_F(ViewerRenderTest, TheSampleWindowIsWrittenAsAPngOfItsOwnSize) {
  CommandResult r = Run(SampleRoot());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::filesystem::path png = m_temp.Path() / "out" / "main-window0.png";
  EXPECT_TRUE(OutputHas(r, "Rendered window \"window0\" (360x220) to " + png.string() + "\n")) << r.output;
  EXPECT_FALSE(OutputHas(r, "unknown control types")) << r.output;
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> rgba = OrvicTest::ReadPngRgba(png.string(), width, height);
  ASSERT_EQ(width, 360);
  ASSERT_EQ(height, 220);
  auto pixel = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * 360 + static_cast<std::size_t>(x)) * 4;
    return std::array<int, 4>{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
  };
  // Pixels of the given colour inside a rectangle of the window.
  auto count = [&](Area area, std::array<int, 4> colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += pixel(x, y) == colour ? 1 : 0;
    }
    return n;
  };
  // The colours the sample's image generator paints: the frame's fill and the push panel's.
  const std::array<int, 4> fill{0xEE, 0xF2, 0xFA, 255};
  const std::array<int, 4> panel{0x3A, 0x7B, 0xD5, 255};
  EXPECT_EQ(pixel(180, 100), fill) << "the nine-part background inside the frame";
  EXPECT_EQ(pixel(300, 60), fill);
  EXPECT_EQ(count(Area{20, 50, 340, 140}, fill), 320 * 90) << "nothing else between the title and the panels";
  // The window is not layered (a container has no LayeredWindow property), so outside the
  // rounded corners its canvas shows: opaque black.
  EXPECT_EQ(pixel(359, 219), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_GT(count(Area{16, 10, 256, 30}, {32, 48, 96, 255}), 50) << "the title in its colour";
  EXPECT_EQ(pixel(70, 165), panel) << "the OK panel's image";
  EXPECT_GT(count(Area{60, 149, 156, 181}, {255, 255, 255, 255}), 20) << "the white OK caption in its panel";
  // The close box hangs on the window's top-right corner (10 in, 10 down, 20 x 20), not at
  // the top-left where a control without a placement would sit.
  const std::array<int, 4> closeDisc{0x8A, 0x9B, 0xBF, 255};
  EXPECT_GT(count(Area{330, 10, 350, 30}, closeDisc), 100) << "the close box's disc";
  EXPECT_EQ(count(Area{0, 0, 40, 40}, closeDisc), 0) << "no close box at the top-left";
  // Cancel is placed by percentages, level with OK and as far from the right edge.
  EXPECT_EQ(pixel(214, 165), panel) << "the Cancel panel's image";
  EXPECT_GT(count(Area{204, 149, 300, 181}, {255, 255, 255, 255}), 20) << "the white Cancel caption in its panel";
}

TEST_F(ViewerRenderTest, FramesAndEventShotsEachWriteTheirOwnPng) {
  const std::wstring events = m_temp.Write("events.txt", "move 108 165\nclick 108 165\nshot clicked\nwait 50\n");
  CommandResult r = Run(SampleRoot() + " --frames 3 --interval 40 --events " + Quoted(plat::WideToUtf8(events)));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* name : {"main-window0-clicked.png", "main-window0-frame1.png", "main-window0-frame2.png",
                           "main-window0-frame3.png"}) {
    EXPECT_TRUE(std::filesystem::exists(m_temp.Path() / "out" / name)) << name << "\n" << r.output;
  }
}

TEST_F(ViewerRenderTest, TheXmlAndTheBinaryFormOfTheSampleGiveTheSamePixels) {
  // A copy of the sample skin, first without and then with the ".zubx" form of its layout.
  const std::filesystem::path& skin = m_sample.Root();
  CommandResult xml = Run(Quoted(skin) + " --out xml");
  ASSERT_EQ(xml.exitCode, 0) << xml.output;
  ASSERT_TRUE(OutputHas(xml, "Layout " + (skin / "config/layout/main.xml").string() + "\n")) << xml.output;

  // The sample reads XML only; the copy lets the binary form go first.
  const std::filesystem::path config = skin / "config/uiconfig.xml";
  std::string text;
  {
    std::ifstream in(config);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string off = "<ReadBinaryLayoutFile value=\"false\"/>";
  const std::size_t at = text.find(off);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, off.size(), "<ReadBinaryLayoutFile value=\"true\"/>");
  std::ofstream(config, std::ios::trunc) << text;

  const std::filesystem::path binary = skin / "config/layout/main.zubx";
  CommandResult written = OrvicTest::RunCommand("\"" + std::string(ORVIC_BIN_DIR) + "/orvic-layout-zubx\" " +
                                                Quoted(skin) + " " + Quoted(skin / "config/layout/main.xml") + " " +
                                                Quoted(binary) + " 2>&1");
  ASSERT_EQ(written.exitCode, 0) << written.output;
  CommandResult zubx = Run(Quoted(skin) + " --out zubx");
  ASSERT_EQ(zubx.exitCode, 0) << zubx.output;
  ASSERT_TRUE(OutputHas(zubx, "Layout " + binary.string() + "\n")) << zubx.output;

  int widths[2] = {};
  int heights[2] = {};
  const auto fromXml = OrvicTest::ReadPngRgba((m_temp.Path() / "xml/main-window0.png").string(), widths[0], heights[0]);
  const auto fromZubx =
      OrvicTest::ReadPngRgba((m_temp.Path() / "zubx/main-window0.png").string(), widths[1], heights[1]);
  ASSERT_FALSE(fromXml.empty());
  EXPECT_EQ(widths[0], widths[1]);
  EXPECT_EQ(heights[0], heights[1]);
  EXPECT_TRUE(fromXml == fromZubx) << "the two forms drew different pixels";
}

TEST_F(ViewerRenderTest, TheSampleDialogLayoutShowsItsLayeredDialogAndButtons) {
  CommandResult r = Run(SampleRoot() + " dialog.xml", false);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(OutputHas(r, "unknown control types")) << r.output;
  std::filesystem::path written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temp.Path()))
    if (entry.path().extension() == ".png") written = entry.path();
  ASSERT_FALSE(written.empty()) << r.output;
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> rgba = OrvicTest::ReadPngRgba(written.string(), width, height);
  ASSERT_EQ(width, 360);
  ASSERT_EQ(height, 220);
  // The nine-part background's corners are see-through; its middle is opaque.
  EXPECT_EQ(rgba[3], 0) << "top-left corner";
  EXPECT_EQ(rgba[(static_cast<std::size_t>(219) * 360 + 359) * 4 + 3], 0) << "bottom-right corner";
  EXPECT_EQ(rgba[(static_cast<std::size_t>(150) * 360 + 180) * 4 + 3], 255) << "the middle";
}

TEST_F(ViewerRenderTest, TheNativeTreePageShowsTheTreeViewsOwnWindowInItsShot) {
  CommandResult r = Run(SampleRoot() + " nativetree.xml", false);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::filesystem::path written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temp.Path()))
    if (entry.path().extension() == ".png") written = entry.path();
  ASSERT_FALSE(written.empty()) << r.output;
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> rgba = OrvicTest::ReadPngRgba(written.string(), width, height);
  ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width) * height * 4);
  const auto pixel = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return std::array<std::uint8_t, 3>{rgba[at], rgba[at + 1], rgba[at + 2]};
  };
  // The tree view (a window of its own inside the page's window) paints its background over
  // the middle of the page, and its labels as dark boxes.
  EXPECT_NE(pixel(width / 2, height - 30), pixel(2, 2)) << "the tree view's background is in the shot";
  bool darkLabel = false;
  for (int y = 0; y < height && !darkLabel; ++y) {
    for (int x = 0; x < width && !darkLabel; ++x) {
      const auto p = pixel(x, y);
      darkLabel = p[0] < 64 && p[1] < 64 && p[2] < 64;
    }
  }
  EXPECT_TRUE(darkLabel) << "the items' labels are drawn";
}

TEST_F(ViewerRenderTest, HoldingTheDialogsOkButtonShowsItsPressedImageAndReleasingItRunsTheHandler) {
  const std::wstring events = m_temp.Write("press.txt", "shot before\nmove 108 165\ndown 108 165\nshot held\nup 108 165\n");
  CommandResult r = Run(SampleRoot() + " dialog.xml --events " + Quoted(plat::WideToUtf8(events)));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(OutputHas(r, "sample_skin.lua: OK clicked (1)")) << r.output;
  int width = 0;
  int height = 0;
  const auto held = OrvicTest::ReadPngRgba((m_temp.Path() / "out/dialog-Orvicsample-held.png").string(), width, height);
  const auto before = OrvicTest::ReadPngRgba((m_temp.Path() / "out/dialog-Orvicsample-before.png").string(), width, height);
  ASSERT_FALSE(held.empty()) << r.output;
  ASSERT_EQ(held.size(), before.size());
  // A point of the OK button away from its caption: the normal picture before the press, the
  // pressed one while held; the Cancel button is the same in both frames.
  const auto at = [&](const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return std::vector<std::uint8_t>(rgba.begin() + static_cast<std::ptrdiff_t>(i), rgba.begin() + static_cast<std::ptrdiff_t>(i) + 4);
  };
  EXPECT_NE(at(held, 70, 165), at(before, 70, 165)) << "the held frame shows the pressed picture";
  EXPECT_EQ(at(held, 290, 165), at(before, 290, 165));
}

TEST_F(ViewerRenderTest, TheEditPageShowsItsTextAfterTheMarginStarsForThePasswordAndReportsTheContentSize) {
  CommandResult r = Run(SampleRoot() + " edit.xml");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(OutputHas(r, "unknown control types")) << r.output;
  // The name edit's content-size handler ran once the layout was restored.
  EXPECT_TRUE(OutputHas(r, "edit_page.lua: content ")) << r.output;
  int width = 0;
  int height = 0;
  const auto rgba = OrvicTest::ReadPngRgba((m_temp.Path() / "out/edit-window0.png").string(), width, height);
  ASSERT_FALSE(rgba.empty()) << r.output;
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 220);
  // The ink (anything but the edits' white background) inside an area of the window.
  const auto ink = [&](Area area) {
    Area box{area.right, area.bottom, -1, -1};
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        if (rgba[i] > 0xF0 && rgba[i + 1] > 0xF0 && rgba[i + 2] > 0xF0) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
      }
    }
    return box;
  };
  // Each edit lies at x 110..304; its text starts after the left margin of 4 pixels.
  const Area name = ink({110, 44, 304, 66});
  ASSERT_GE(name.right, name.left) << "the name edit shows its caption";
  EXPECT_GE(name.left, 114) << "the text starts after the margin";
  EXPECT_LT(name.left, 120);
  const Area password = ink({110, 78, 304, 100});
  ASSERT_GE(password.right, password.left) << "the password edit shows its stars";
  EXPECT_GE(password.left, 114);
  // Six stars sit high in the line: they reach neither the baseline nor the caption's height.
  EXPECT_LT(password.bottom - password.top, name.bottom - name.top);
  // The right-aligned number ends at the right margin.
  const Area number = ink({110, 112, 304, 134});
  ASSERT_GE(number.right, number.left) << "the number edit shows its digits";
  EXPECT_GT(number.left, 200) << "right-aligned";
  EXPECT_LE(number.right, 300);
  // The multi-line digits field shows its three rows.
  const Area numbers = ink({110, 146, 304, 203});
  ASSERT_GE(numbers.right, numbers.left) << "the numbers edit shows its digits";
  EXPECT_GT(numbers.bottom - numbers.top, 2 * (name.bottom - name.top)) << "over several rows";
}

TEST_F(ViewerRenderTest, AReplayedClickOnOkRunsTheSkinsLuaHandler) {
  const std::wstring events = m_temp.Write("click.txt", "move 108 165\nclick 108 165\n");
  CommandResult r = Run(SampleRoot() + " --events " + Quoted(plat::WideToUtf8(events)));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(OutputHas(r, "sample_skin.lua: OK clicked (1)\n")) << r.output;
  EXPECT_FALSE(OutputHas(r, "Cancel clicked")) << r.output;
  // Cancel, placed by percentages, takes its clicks where it is drawn.
  const std::wstring cancel = m_temp.Write("cancel.txt", "move 252 165\nclick 252 165\n");
  r = Run(SampleRoot() + " --events " + Quoted(plat::WideToUtf8(cancel)));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(OutputHas(r, "sample_skin.lua: Cancel clicked\n")) << r.output;
  EXPECT_FALSE(OutputHas(r, "OK clicked")) << r.output;
  // Beside the caption nothing takes the click.
  const std::wstring beside = m_temp.Write("beside.txt", "click 20 100\n");
  r = Run(SampleRoot() + " --events " + Quoted(plat::WideToUtf8(beside)));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(OutputHas(r, "clicked")) << r.output;
}

TEST_F(ViewerRenderTest, TheDialogsRowOfButtonsLatchesTogglesAndOpensItsLink) {
  // Latch: the first press signals. Toggle: each press flips it (the pause keeps the second
  // press from counting as a double click).
  const std::wstring events = m_temp.Write("row.txt",
                                           "move 72 80\nclick 72 80\nwait 600\nclick 72 80\n"
                                           "move 180 80\nclick 180 80\nwait 600\nclick 180 80\n"
                                           "move 288 80\nclick 288 80\n");
  CommandResult r = Run(SampleRoot() + " dialog.xml --events " + Quoted(plat::WideToUtf8(events)));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::size_t signaled = r.output.find(" signaled\n");
  ASSERT_NE(signaled, std::string::npos) << r.output;
  EXPECT_NE(r.output.find(" signaled\n", signaled + 1), std::string::npos) << "the toggle signals too" << r.output;
  EXPECT_TRUE(OutputHas(r, " unsignaled\n")) << "the toggle's second press" << r.output;
  EXPECT_TRUE(OutputHas(r, "sample_skin.lua: Help clicked\n")) << r.output;
  // Headless, the link is recorded instead of opened; the viewer names it once.
  const std::string link = "Link opened: https://example.org/orvic/help\n";
  ASSERT_TRUE(OutputHas(r, link)) << r.output;
  EXPECT_EQ(r.output.find(link), r.output.rfind(link)) << r.output;
}

// The labels page: the note, a static text, lies over the first label; a click on the note is
// the label's, since a static text lets the mouse through.
TEST_F(ViewerRenderTest, AClickOnTheLabelsPagesNoteReachesTheLabelUnderIt) {
  const std::wstring events = m_temp.Write("note.txt", "move 290 56\nclick 290 56\n");
  CommandResult r = Run(SampleRoot() + " labels.xml --events " + Quoted(plat::WideToUtf8(events)));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(OutputHas(r, "labels_page.lua: label pressed\n")) << r.output;
  EXPECT_FALSE(OutputHas(r, "note pressed")) << r.output;
  EXPECT_FALSE(OutputHas(r, "[log 0]")) << r.output;
  // The static text naming the first row lets the click through to the container: nothing is
  // pressed.
  const std::wstring beside = m_temp.Write("beside-labels.txt", "move 60 56\nclick 60 56\n");
  r = Run(SampleRoot() + " labels.xml --events " + Quoted(plat::WideToUtf8(beside)));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(OutputHas(r, "pressed")) << r.output;
}

// The modal dialog page: the dialog's gray mask lets a click on its top-right quarter through to
// the container below; a click on its solid part stays with the dialog.
TEST_F(ViewerRenderTest, AClickOnTheDialogsMaskedCornerReachesTheContainerBelow) {
  const std::wstring events = m_temp.Write("corner.txt", "move 300 60\nclick 300 60\nmove 150 150\nclick 150 150\n");
  CommandResult r = Run(SampleRoot() + " modal_dialog.xml --events " + Quoted(plat::WideToUtf8(events)));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::size_t through = r.output.find("modal_dialog.lua: the click went through the dialog's corner\n");
  const std::size_t taken = r.output.find("modal_dialog.lua: the dialog took the click\n");
  ASSERT_NE(through, std::string::npos) << r.output;
  ASSERT_NE(taken, std::string::npos) << r.output;
  EXPECT_LT(through, taken) << "in the order of the clicks";
  EXPECT_FALSE(OutputHas(r, "[log 0]")) << r.output;
}

// A skin of its own whose layout names control types this build does not make.
class ViewerUnknownTypesTest : public ViewerRenderTest {
 protected:
  std::filesystem::path Skin(const std::string& layout) {
    m_temp.Write("skin/config/uiconfig.xml",
                 "<root><PathCfg><LayoutRootPath value='layout\\'/>"
                 "<Name2IDFileRootPath value='config\\name2id.xml'/></PathCfg></root>");
    m_temp.Write("skin/config/name2id.xml",
                 "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Gadget' ID='1375'/>"
                 "<UIClass Name='Menu' ID='1053'/></UIComponentID>");
    m_temp.Write("skin/layout/main.xml", "<OrvicUILayout>" + layout + "</OrvicUILayout>");
    return m_temp.Path() / "skin";
  }
  static std::string Object(const std::string& type, const std::string& name, const std::string& children = "") {
    return "<UIObject Type='" + type + "' Name='" + name +
           "'><Properties><Property Name='CreateType' Value='win'/><Property Name='Width' Value='50'/>"
           "<Property Name='Height' Value='40'/></Properties><Children>" + children + "</Children></UIObject>";
  }
};

TEST_F(ViewerUnknownTypesTest, TheKnownPartIsRenderedAndTheUnknownTypesListedOnce) {
  const std::filesystem::path root =
      Skin(Object("Container", "Top", Object("Gadget", "A") + Object("Widget", "B") + Object("Gadget", "C")));
  CommandResult r = Run(Quoted(root));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(OutputHas(r, "orvic-viewer: " + (root / "layout/main.xml").string() +
                         ": unknown control types, not rendered: Gadget, Widget\n"))
      << r.output;
  EXPECT_TRUE(std::filesystem::exists(m_temp.Path() / "out" / "main-window0.png")) << r.output;
}

TEST_F(ViewerUnknownTypesTest, ALayoutOfUnknownTypesOnlyCreatesNothingAndSaysWhy) {
  // The children of an object that is not made are tried at the top, and fail on their own.
  const std::filesystem::path root = Skin(Object("Widget", "Top", Object("Gadget", "Inner")));
  CommandResult r = Run(Quoted(root), false);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_TRUE(OutputHas(r, "orvic-viewer: " + (root / "layout/main.xml").string() +
                         ": the layout creates nothing (unknown control types: Widget, Gadget)\n"))
      << r.output;
  EXPECT_FALSE(AnyPngWritten());
}

TEST_F(ViewerRenderTest, TheSkinsOwnFoldersAreTakenUnderItsResourceRoot) {
  // Skins of their own: configuration paths relative to the skin, binary and encrypted forms.
  const std::string config = "<root><PathCfg><LayoutRootPath value='views\\'/>%s</PathCfg></root>";
  auto configWith = [&](const std::string& extra) {
    std::string text = config;
    text.replace(text.find("%s"), 2, extra);
    return text;
  };
  struct Case {
    const char* what;
    std::string uiconfig;
    std::vector<const char*> files;
    std::string layoutArgument;
    std::string expected;  // relative to the skin's folder
  };
  const Case cases[] = {
      {"XML layout", configWith(""), {"views/main.xml"}, "", "views/main.xml"},
      {"named layout", configWith(""), {"views/other.xml", "views/main.xml"}, "other.xml", "views/other.xml"},
      {"binary form first", configWith("<ReadBinaryLayoutFile value='true'/>"), {"views/main.xml", "views/main.zubx"},
       "", "views/main.zubx"},
      {"binary form switched off", configWith("<ReadBinaryLayoutFile value='false'/>"),
       {"views/main.xml", "views/main.zubx"}, "", "views/main.xml"},
      {"encrypted form", configWith(""), {"views/main.xmlz"}, "", "views/main.xmlz"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string skin = "skin" + std::to_string(index++);
    m_temp.Write(skin + "/config/uiconfig.xml", c.uiconfig);
    for (const char* file : c.files) m_temp.Write(skin + "/" + file, "<OrvicUILayout/>");
    const std::filesystem::path root = m_temp.Path() / skin;
    CommandResult r = Run(Quoted(root) + " " + c.layoutArgument);
    // The files hold no object: the file is found and read, and the render stops there.
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(OutputHas(r, "Layout " + (root / c.expected).string() + "\n")) << r.output;
    EXPECT_TRUE(OutputHas(r, (root / c.expected).string() + ": the layout creates nothing\n")) << r.output;
  }
}

TEST_F(ViewerRenderTest, BadInputGivesOneLineExitStatusTwoAndNoPng) {
  const std::wstring notAFolder = m_temp.Write("file.txt", "x");
  const std::wstring emptyRoot = m_temp.File("empty/placeholder");
  const std::wstring events = m_temp.Write("events.txt", "move 1 2\nclick 5\n");
  struct Case {
    const char* what;
    std::string arguments;
    std::string line;
  };
  const std::string sample = m_sample.Root().string();
  const std::string missing = (m_temp.Path() / "missing").string();
  const std::string empty = std::filesystem::path(plat::WideToUtf8(emptyRoot)).parent_path().string();
  const Case cases[] = {
      {"missing resource root", Quoted(missing), "orvic-viewer: " + missing + ": no such resource folder\n"},
      {"resource root is a file", Quoted(plat::WideToUtf8(notAFolder)),
       "orvic-viewer: " + plat::WideToUtf8(notAFolder) + ": the resource root is not a folder\n"},
      {"no configuration", Quoted(empty), "orvic-viewer: " + empty + ": config/uiconfig.xml: no such file\n"},
      {"missing layout", SampleRoot() + " nothing.xml",
       "orvic-viewer: " + sample + "/config/layout/nothing.xml: cannot read the layout: no such file\n"},
      {"layout is a folder", SampleRoot() + " " + Quoted(sample + "/config"),
       "orvic-viewer: " + sample + "/config: cannot read the layout: it is a folder\n"},
      {"bad events line", SampleRoot() + " --events " + Quoted(plat::WideToUtf8(events)),
       "orvic-viewer: " + plat::WideToUtf8(events) + ":2: click takes X Y and one more value\n"},
      {"missing events file", SampleRoot() + " --events " + Quoted(missing),
       "orvic-viewer: " + missing + ": cannot read the events file: no such file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CommandResult r = Run(c.arguments, false);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(r.output, c.line);
  }
  EXPECT_FALSE(AnyPngWritten());
}

TEST_F(ViewerRenderTest, OptionValuesOutOfRangeAreRefusedWithTheUsage) {
  for (const char* arguments : {"--size 0x10", "--size 100", "--size 20000x10", "--scale 0", "--scale x",
                                "--frames 0", "--frames", "--interval -1", "--events", "a b c",
                                "--component 771 somewhere", "--log-level 4", "--log-level -1", "--log-level"}) {
    SCOPED_TRACE(arguments);
    CommandResult r = Run(arguments);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(OutputHas(r, "usage: orvic-viewer")) << r.output;
    EXPECT_FALSE(OutputHas(r, "Published shared service host")) << r.output;
  }
}

TEST_F(ViewerRenderTest, TheEventTraceIsEchoedOnlyWhenAskedFor) {
  // A click on the sample's OK button fires events, whose trace lines are level 3.
  const std::wstring click = m_temp.Write("click.txt", "move 108 165\nclick 108 165\n");
  for (const auto& [option, traced] : {std::pair<std::string, bool>{"", false}, {" --log-level 2", false},
                                       {" --log-level 3", true}}) {
    SCOPED_TRACE(option);
    CommandResult r = Run(SampleRoot() + " --events " + Quoted(plat::WideToUtf8(click)) + option);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(OutputHas(r, "[log 3]"), traced) << r.output;
    EXPECT_TRUE(OutputHas(r, "[log 2]")) << r.output;
  }
  CommandResult quiet = Run(SampleRoot() + " --log-level 0");
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_FALSE(OutputHas(quiet, "[log 2]")) << quiet.output;
  EXPECT_FALSE(OutputHas(quiet, "[log 1]")) << quiet.output;
}

TEST_F(ViewerRenderTest, HelpListsTheCommandLine) {
  CommandResult r = Run("--help");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* option : {"<resource-root> [layout]", "--ini", "--component", "--size WxH", "--scale",
                             "--frames N", "--interval MS", "--events FILE", "--window", "--out DIR",
                             "--log-level N"}) {
    EXPECT_TRUE(OutputHas(r, option)) << option;
  }
}

}  // namespace
