// orvic-viewer --window on a private X server, driven as a user would: the dialog on the
// screen next to the PNG the viewer renders without a display, a real click on its OK
// caption, the pointer's look over the sample pages' fields and links, and the window manager's
// close request ending the program. Without Xvfb or xdotool
// the tests skip with a message; a run without a display still writes its PNG.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "HostTestFiles.h"
#include "RealTimeWait.h"
#include "ViewerPngReader.h"
#include "SampleSkinCopy.h"
#include "ViewerProcess.h"
#include "XDesktopPeer.h"
#include "XServerProbe.h"

namespace {

using OrvicTest::CommandResult;
using OrvicTest::FindShown;
using OrvicTest::LeakCheckerSetting;
using OrvicTest::Shown;
using OrvicTest::TempFolder;
using OrvicTest::ViewerProcess;
using OrvicTest::WaitInRealTimeUntil;
using OrvicTest::XServerProbe;
using OrvicTest::XServerSuite;

constexpr int kWaitMs = OrvicTest::kRealEventWaitMs;
constexpr std::uint32_t kUnreadable = 0xDEADBEEF;

std::string ViewerWindowQuoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs the viewer from the temporary folder with the environment changes, until it ends.
CommandResult RunViewer(const TempFolder& temp, const std::string& environment, const std::string& arguments) {
  return OrvicTest::RunCommand("cd " + ViewerWindowQuoted(temp.Path()) + " && env " + environment + " " + LeakCheckerSetting(temp) +
                               " \"" + std::string(ORVIC_BIN_DIR) + "/orvic-viewer\" " + arguments + " 2>&1");
}

// One Xvfb for the suite.
class ViewerWindowTest : public XServerSuite {
 protected:
  void SetUp() override {
    if (!s_started) GTEST_SKIP() << "no X server for the viewer's window tests: " << s_reason;
  }

  // The pixel (x, y) of RGBA rows width wide, as 0xRRGGBB.
  static std::uint32_t RgbAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const auto at = static_cast<std::size_t>((y * width + x) * 4);
    return (static_cast<std::uint32_t>(rgba[at]) << 16) | (static_cast<std::uint32_t>(rgba[at + 1]) << 8) | rgba[at + 2];
  }
  // The pixel (x, y) of a layout window shown on the X display, as 0xRRGGBB (or kUnreadable).
  static std::uint32_t ScreenRgb(const Shown& shown, int x, int y) {
    const std::uint32_t value = s_probe->PixelAt(shown.window, shown.x + x, shown.y + y);
    return value == kUnreadable ? value : value & 0xFFFFFFu;
  }
  std::vector<std::string> SampleArguments(const std::string& out, const std::string& seconds) const {
    return {OrvicTest::ProgramSkinRoot(), "--window", "--seconds", seconds, "--out", (m_temp.Path() / out).string()};
  }
  // The viewer's render without a display, with the arguments after the skin's root: the PNG
  // file it wrote into "headless", as RGBA rows.
  std::vector<std::uint8_t> HeadlessPngOf(const std::string& arguments, const std::string& file, int& width, int& height) {
    const CommandResult r = RunViewer(m_temp, "-u DISPLAY",
                                      ViewerWindowQuoted(OrvicTest::ProgramSkinRoot()) + " " + arguments + " --out headless");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return OrvicTest::ReadPngRgba((m_temp.Path() / "headless" / file).string(), width, height);
  }
  // The headless render of the sample, as RGBA rows.
  std::vector<std::uint8_t> HeadlessPng(int& width, int& height) { return HeadlessPngOf("", "main-window0.png", width, height); }

  TempFolder m_temp;
};

TEST_F(ViewerWindowTest, TheDialogOnScreenTakesARealClickAndClosesThroughTheWindowManager) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> png = HeadlessPng(width, height);
  ASSERT_EQ(width, 360);
  ASSERT_EQ(height, 220);

  ViewerProcess viewer(m_temp, s_probe->DisplayName(), SampleArguments("shown", "60"));
  ASSERT_TRUE(viewer.WaitFor("Showing window \"window0\"")) << viewer.Output();
  EXPECT_TRUE(Has(viewer.Output(), "Rendered window \"window0\" (360x220) to ")) << "the PNG is written first";
  Shown shown;
  ASSERT_TRUE(FindShown(viewer.Output(), "window0", shown)) << viewer.Output();

  // The window presents on the real clock; sampled points match the headless PNG once it did.
  auto pngPixel = [&](int x, int y) { return RgbAt(png, width, x, y); };
  auto screenPixel = [&](int x, int y) { return ScreenRgb(shown, x, y); };
  // A pixel of the title text, found in the PNG.
  POINT title{-1, -1};
  for (int y = 10; y < 30 && title.x < 0; ++y) {
    for (int x = 16; x < 256 && title.x < 0; ++x) {
      if (pngPixel(x, y) == 0x203060u) title = POINT{x, y};
    }
  }
  ASSERT_GE(title.x, 0) << "the headless PNG shows the title";
  struct Sample {
    const char* what;
    int x, y;
  };
  const Sample samples[] = {
      {"the title text", static_cast<int>(title.x), static_cast<int>(title.y)},
      {"the OK panel", 70, 165},
      {"the window background", 180, 100},
      {"the background beside the title", 300, 60},
      {"outside the rounded corner", 359, 219},
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (screenPixel(samples[1].x, samples[1].y) != pngPixel(samples[1].x, samples[1].y) &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(screenPixel(s.x, s.y), pngPixel(s.x, s.y)) << "at (" << s.x << ", " << s.y << ")";
  }

  // The OK caption, clicked through the X server at its place on the screen.
  const std::string click = "xdotool mousemove --window " + std::to_string(shown.window) + " " +
                            std::to_string(shown.x + 108) + " " + std::to_string(shown.y + 165) + " click 1";
  s_probe->Sync();
  ASSERT_EQ(s_probe->Run(click), 0);
  EXPECT_TRUE(viewer.WaitFor("sample_skin.lua: OK clicked (1)\n")) << viewer.Output();
  EXPECT_FALSE(Has(viewer.Output(), "Cancel clicked")) << viewer.Output();

  s_probe->RequestClose(shown.window);
  EXPECT_EQ(viewer.ExitStatus(), 0) << viewer.Output();
  const std::string output = viewer.Output();
  // The sample's dialog is a popup window of its own on the display: closing it ends the run.
  EXPECT_TRUE(Has(output, "Window \"window0\" closed\n")) << output;
  EXPECT_FALSE(Has(output, "Found leak")) << output;
  EXPECT_TRUE(Has(output, "Done\n")) << output;
  EXPECT_FALSE(s_probe->WindowExists(shown.window));
}

// The edit page on the screen, typed into through the X server as a user does, while no window
// held the server's keyboard: a click on the name field, a key through XTest, a click beside
// the fields that takes the caret away. The field then shows what the viewer renders without a
// display for the same events.
TEST_F(ViewerWindowTest, AClickAndKeysTypedThroughTheXServerChangeTheEditPagesNameField) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const std::wstring events = m_temp.Write("typed.txt", "click 200 55\nchar X\nclick 20 200\nshot typed\n");
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> png = HeadlessPngOf("edit.xml --events " + ViewerWindowQuoted(plat::WideToUtf8(events)),
                                                      "edit-window0-typed.png", width, height);
  ASSERT_EQ(width, 320);

  ViewerProcess viewer(
      m_temp, s_probe->DisplayName(),
      {OrvicTest::ProgramSkinRoot(), "edit.xml", "--window", "--seconds", "60", "--out", (m_temp.Path() / "shown").string()});
  ASSERT_TRUE(viewer.WaitFor("Showing window \"window0\"")) << viewer.Output();
  Shown shown;
  ASSERT_TRUE(FindShown(viewer.Output(), "window0", shown)) << viewer.Output();
  // The name field (110, 44, 194 x 22) as the screen and the headless PNG show it.
  constexpr int kLeft = 110;
  constexpr int kTop = 44;
  constexpr int kWidth = 194;
  constexpr int kHeight = 22;
  std::vector<std::uint32_t> expected;
  for (int y = kTop; y < kTop + kHeight; ++y) {
    for (int x = kLeft; x < kLeft + kWidth; ++x) {
      const auto at = static_cast<std::size_t>((y * width + x) * 4);
      expected.push_back((static_cast<std::uint32_t>(png[at]) << 16) | (static_cast<std::uint32_t>(png[at + 1]) << 8) |
                         png[at + 2]);
    }
  }
  auto field = [&] {
    std::vector<std::uint32_t> pixels =
        s_probe->PixelsIn(shown.window, shown.x + kLeft, shown.y + kTop, kWidth, kHeight);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
    return pixels;
  };
  auto clickAt = [&](int x, int y) {
    s_probe->Sync();
    return s_probe->Run("xdotool mousemove --window " + std::to_string(shown.window) + " " +
                        std::to_string(shown.x + x) + " " + std::to_string(shown.y + y) + " click 1");
  };

  s_probe->FocusNothing();
  ASSERT_EQ(clickAt(200, 55), 0);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (s_probe->FocusWindow() != shown.window && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(s_probe->FocusWindow(), shown.window) << "the click took the server's keyboard";
  ASSERT_EQ(s_probe->Run("xdotool type X"), 0);
  ASSERT_TRUE(viewer.WaitFor("edit_page.lua: text of ")) << viewer.Output();
  ASSERT_EQ(clickAt(20, 200), 0);
  while (field() != expected && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(field() == expected) << "the name field on the screen reads \"Ada LovelaceX\"";

  s_probe->RequestClose(shown.window);
  EXPECT_EQ(viewer.ExitStatus(), 0) << viewer.Output();
  EXPECT_FALSE(Has(viewer.Output(), "Found leak")) << viewer.Output();
}

// The pointer on the screen, read back through XFixes and compared with the server's own font
// cursors. The sample's cursor configuration names no cursor file, so every cursor the pages
// show is a system cursor, which the display shows as the server's font cursor of that kind.
class ViewerPointerTest : public ViewerWindowTest {
 protected:
  using Glyph = OrvicTest::XDesktopPeer::FontGlyph;
  using Picture = OrvicTest::PointerPicture;

  struct Step {
    const char* where;
    int x, y;  // in the page's window; a negative x lies beside it, in the viewer's own window
    Glyph glyph;
  };
  struct Page {
    const char* layout;
    std::vector<Step> steps;
  };

  void SetUp() override {
    ViewerWindowTest::SetUp();
    if (IsSkipped()) return;
    if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    m_peer = std::make_unique<OrvicTest::XDesktopPeer>(s_probe->DisplayName());
    ASSERT_TRUE(m_peer->IsConnected());
    for (const Glyph glyph : {Glyph::Arrow, Glyph::IBeam, Glyph::Hand, Glyph::SizeWe, Glyph::SizeNs, Glyph::SizeNwse}) {
      const std::optional<Picture> picture = m_peer->FontPointer(glyph, 700, 500);
      ASSERT_TRUE(picture.has_value());
      for (const auto& [known, other] : m_server) ASSERT_FALSE(Same(*picture, other)) << "the server's cursors tell apart";
      m_server[glyph] = *picture;
    }
  }
  static bool Same(const Picture& a, const Picture& b) {
    return a.pixels == b.pixels && a.hotX == b.hotX && a.hotY == b.hotY;
  }
  // Moves the pointer through the X server to a point of the page's window in one step.
  static void MoveTo(const Shown& shown, int x, int y) {
    s_probe->Sync();
    ASSERT_EQ(s_probe->Run("xdotool mousemove --window " + std::to_string(shown.window) + " " +
                           std::to_string(shown.x + x) + " " + std::to_string(shown.y + y)),
              0);
  }
  // Waits until the pointer shows the glyph; says what it shows otherwise.
  ::testing::AssertionResult PointerBecomes(Glyph glyph) {
    const Picture& expected = m_server[glyph];
    std::optional<Picture> seen;
    if (WaitInRealTimeUntil([&] {
          seen = m_peer->Pointer();
          return seen && Same(*seen, expected);
        })) {
      return ::testing::AssertionSuccess();
    }
    if (!seen) return ::testing::AssertionFailure() << "the server does not say what the pointer shows";
    return ::testing::AssertionFailure() << "the pointer shows \"" << seen->name << "\", not \"" << expected.name << "\"";
  }
  // The viewer showing the layout; its window, or an empty one when it did not show.
  Shown ShowPage(std::unique_ptr<ViewerProcess>& viewer, const TempFolder& temp, const char* layout) {
    viewer = std::make_unique<ViewerProcess>(
        temp, s_probe->DisplayName(),
        std::vector<std::string>{OrvicTest::ProgramSkinRoot(), layout, "--window", "--seconds", "60", "--out", (temp.Path() / "shown").string()});
    Shown shown;
    EXPECT_TRUE(viewer->WaitFor("Showing window \"window0\"")) << viewer->Output();
    EXPECT_TRUE(FindShown(viewer->Output(), "window0", shown)) << viewer->Output();
    return shown;
  }
  // Each page on the screen, the pointer moved to each step's point in one step: it shows the
  // step's cursor after that one move, with no move after it.
  void ExpectPointerAlong(const std::vector<Page>& pages) {
    for (const Page& page : pages) {
      SCOPED_TRACE(page.layout);
      TempFolder temp;  // a log of its own: the last page's may still be read
      std::unique_ptr<ViewerProcess> viewer;
      const Shown shown = ShowPage(viewer, temp, page.layout);
      ASSERT_NE(shown.window, 0u);
      ASSERT_GE(shown.x, 20) << "room beside the page";
      for (const Step& step : page.steps) {
        ASSERT_NO_FATAL_FAILURE(MoveTo(shown, step.x, step.y));
        EXPECT_TRUE(PointerBecomes(step.glyph)) << step.where;
      }
      s_probe->RequestClose(shown.window);
    }
  }

  std::unique_ptr<OrvicTest::XDesktopPeer> m_peer;
  std::map<Glyph, Picture> m_server;
};

// The pointer shows the server's text cursor over the edit page's fields and the chat input,
// its hand over the links and the picture of the rich text pages, and the arrow over a label
// and beside the page.
TEST_F(ViewerPointerTest, ThePointerShowsTheTextCursorOverTheFieldsAndTheHandOverTheLinks) {
  ExpectPointerAlong({
      {"edit.xml",
       {{"the name field", 180, 55, Glyph::IBeam},
        {"the name's label", 40, 55, Glyph::Arrow},
        {"the multi-line field", 200, 175, Glyph::IBeam},
        {"beside the page", -20, 100, Glyph::Arrow},
        {"the name field again", 250, 52, Glyph::IBeam}}},
      {"richedit2.xml",
       {{"the chat input's text", 80, 52, Glyph::IBeam},
        {"its link", 120, 70, Glyph::Hand},
        {"below its text", 150, 95, Glyph::IBeam},
        {"beside the page", -20, 100, Glyph::Arrow},
        {"its link again", 130, 71, Glyph::Hand}}},
      {"richtextbox.xml",
       {{"the chat log's link", 30, 86, Glyph::Hand},
        {"its text", 100, 46, Glyph::IBeam},
        {"its picture", 128, 104, Glyph::Hand},
        {"beside the page", -20, 100, Glyph::Arrow},
        {"its link again", 25, 87, Glyph::Hand}}},
  });
}

// One move from a column onto a divider that resizes shows the sizing cursor, and one move off
// it the arrow; a fixed column's divider keeps the arrow. The splitter's bar likewise.
TEST_F(ViewerPointerTest, OneMoveOntoOrOffAHeaderDividerOrASplitterBarChangesThePointer) {
  ExpectPointerAlong({
      {"header.xml",
       {{"the Name column", 76, 57, Glyph::Arrow},
        {"its divider", 157, 57, Glyph::SizeWe},
        {"the Name column again", 100, 57, Glyph::Arrow},
        {"the fixed Size column's divider", 239, 57, Glyph::Arrow},
        {"the Type column's divider", 331, 57, Glyph::SizeWe},
        {"the Type column", 280, 60, Glyph::Arrow}}},
      {"listview.xml",
       {{"the Name column", 76, 29, Glyph::Arrow},
        {"its divider", 157, 29, Glyph::SizeWe},
        {"a row of the table", 100, 100, Glyph::Arrow},
        {"the divider from the table", 156, 30, Glyph::SizeWe},
        {"the Name column again", 60, 29, Glyph::Arrow}}},
      {"splitter.xml",
       {{"the left pane", 100, 80, Glyph::Arrow},
        {"the bar", 161, 80, Glyph::SizeWe},
        {"the right pane", 240, 80, Glyph::Arrow},
        {"the bar from the right", 162, 40, Glyph::SizeWe},
        {"the left pane again", 20, 20, Glyph::Arrow}}},
  });
}

// The movable dialog page on the screen: where its dialog stands in the page's window (a stored
// position may have moved it), found from its background's extent.
class ViewerDialogPointerTest : public ViewerPointerTest {
 protected:
  void SetUp() override {
    ViewerPointerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    m_shown = ShowPage(m_viewer, m_temp, "movable_dialog.xml");
    ASSERT_NE(m_shown.window, 0u);
    constexpr std::uint32_t kDialogRgb = 0x6080B0u;
    constexpr int kPageWidth = 420;
    constexpr int kPageHeight = 260;
    RECT dialog{kPageWidth, kPageHeight, -1, -1};
    WaitInRealTimeUntil([&] {
      const std::vector<std::uint32_t> pixels =
          s_probe->PixelsIn(m_shown.window, m_shown.x, m_shown.y, kPageWidth, kPageHeight);
      for (int y = 0; y < kPageHeight && !pixels.empty(); ++y) {
        for (int x = 0; x < kPageWidth; ++x) {
          if ((pixels[static_cast<std::size_t>(y * kPageWidth + x)] & 0xFFFFFFu) != kDialogRgb) continue;
          dialog = RECT{std::min<LONG>(dialog.left, x), std::min<LONG>(dialog.top, y),
                        std::max<LONG>(dialog.right, x + 1), std::max<LONG>(dialog.bottom, y + 1)};
        }
      }
      return dialog.right >= 0;
    });
    ASSERT_GT(dialog.right - dialog.left, 100) << "the dialog shows";
    m_dialog = dialog;
    m_middle = POINT{(dialog.left + dialog.right) / 2, (dialog.top + dialog.bottom) / 2};
    m_grip = POINT{dialog.left + 14, dialog.top + 118};
  }
  void TearDown() override {
    if (m_viewer && m_shown.window != 0) {
      s_probe->RequestClose(m_shown.window);
      EXPECT_EQ(m_viewer->ExitStatus(), 0) << m_viewer->Output();
    }
    ViewerPointerTest::TearDown();
  }

  std::unique_ptr<ViewerProcess> m_viewer;
  Shown m_shown;
  RECT m_dialog{};
  POINT m_middle{};
  POINT m_grip{};  // inside the grip (":::")
};

// Ten small moves inside the dialog's grip and ten along its bottom border change nothing the
// server shows (no XFixes cursor notification), and the hand or the vertical sizing cursor
// shows after each move. A last move into the dialog's middle brings the arrow: its
// notification comes after any the ten moves would have made.
TEST_F(ViewerDialogPointerTest, SmallMovesInsideTheDialogsGripOrAlongItsBorderChangeNothingOnTheServer) {
  struct Case {
    const char* where;
    POINT start;  // ten moves go right from here, a pixel at a time
    Glyph glyph;
  };
  const Case cases[] = {
      {"the grip", m_grip, Glyph::Hand},
      {"the bottom border", {m_middle.x - 20, m_dialog.bottom - 5}, Glyph::SizeNs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_NO_FATAL_FAILURE(MoveTo(m_shown, m_middle.x, m_middle.y));
    ASSERT_TRUE(PointerBecomes(Glyph::Arrow));
    ASSERT_NO_FATAL_FAILURE(MoveTo(m_shown, c.start.x, c.start.y));
    ASSERT_TRUE(PointerBecomes(c.glyph));
    ASSERT_TRUE(m_peer->WatchPointerChanges()) << "the server reports no cursor changes";
    for (int step = 1; step <= 10; ++step) {
      ASSERT_NO_FATAL_FAILURE(MoveTo(m_shown, c.start.x + step, c.start.y + step % 2));
      const std::optional<Picture> seen = m_peer->Pointer();
      ASSERT_TRUE(seen.has_value());
      EXPECT_TRUE(Same(*seen, m_server[c.glyph])) << "move " << step << ": \"" << seen->name << "\"";
    }
    ASSERT_NO_FATAL_FAILURE(MoveTo(m_shown, m_middle.x, m_middle.y));
    ASSERT_TRUE(PointerBecomes(Glyph::Arrow));
    EXPECT_EQ(m_peer->PointerChanges(), 1) << "only the move back to the arrow changed the pointer";
  }
}

// One move from the grip straight onto the top border, the right border or the size box shows
// that zone's sizing cursor with no move after it; the move back onto the grip shows the hand,
// and one from the grip onto the dialog's body the arrow.
TEST_F(ViewerDialogPointerTest, OneMoveFromTheGripOntoABorderOrTheSizeBoxShowsItsSizingCursor) {
  struct Case {
    const char* where;
    POINT at;
    Glyph glyph;
  };
  const Case cases[] = {
      {"the top border", {m_middle.x, m_dialog.top + 4}, Glyph::SizeNs},
      {"the right border", {m_dialog.right - 4, m_middle.y}, Glyph::SizeWe},
      {"the size box", {m_dialog.right - 5, m_dialog.bottom - 5}, Glyph::SizeNwse},
      {"the body", m_middle, Glyph::Arrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_NO_FATAL_FAILURE(MoveTo(m_shown, m_grip.x, m_grip.y));
    ASSERT_TRUE(PointerBecomes(Glyph::Hand));
    ASSERT_NO_FATAL_FAILURE(MoveTo(m_shown, c.at.x, c.at.y));
    EXPECT_TRUE(PointerBecomes(c.glyph));
  }
  ASSERT_NO_FATAL_FAILURE(MoveTo(m_shown, m_grip.x, m_grip.y));
  EXPECT_TRUE(PointerBecomes(Glyph::Hand)) << "back onto the grip";
}

// Where an X window stands on the screen and how tall it is (xdotool's geometry).
struct ScreenPlace {
  int x = 0;
  int y = 0;
  int height = 0;
};

bool PlaceOf(const XServerProbe& probe, std::uint64_t window, ScreenPlace& place) {
  const CommandResult r = OrvicTest::RunCommand("DISPLAY=" + probe.DisplayName() + " xdotool getwindowgeometry --shell " +
                                                std::to_string(window) + " 2>&1");
  std::smatch x;
  std::smatch y;
  std::smatch height;
  if (r.exitCode != 0 || !std::regex_search(r.output, x, std::regex("(?:^|\\n)X=(-?\\d+)")) ||
      !std::regex_search(r.output, y, std::regex("\\nY=(-?\\d+)")) ||
      !std::regex_search(r.output, height, std::regex("\\nHEIGHT=(\\d+)")))
    return false;
  place = ScreenPlace{std::stoi(x[1]), std::stoi(y[1]), std::stoi(height[1])};
  return true;
}

// The combo box page on the screen, its "Font" drop-down opened by a replayed click: the
// drop-down is an X window of its own, not a part of the page's, reaching below the page and
// showing its rows there as the headless PNG shows them.
TEST_F(ViewerWindowTest, AWindowedDropDownIsAnXWindowOfItsOwnThatReachesPastThePage) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const std::wstring events = m_temp.Write("open.txt", "move 240 122\nclick 240 122\n");
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> png = HeadlessPngOf("combobox.xml --events " + ViewerWindowQuoted(plat::WideToUtf8(events)),
                                                      "combobox-window1.png", width, height);
  ASSERT_EQ(width, 96);
  ASSERT_EQ(height, 120);

  ViewerProcess viewer(m_temp, s_probe->DisplayName(),
                       {OrvicTest::ProgramSkinRoot(), "combobox.xml", "--events", plat::WideToUtf8(events), "--window", "--seconds", "60",
                        "--out", (m_temp.Path() / "shown").string()});
  ASSERT_TRUE(viewer.WaitFor("Showing window \"window1\"")) << viewer.Output();
  Shown page;
  Shown list;
  ASSERT_TRUE(FindShown(viewer.Output(), "window0", page)) << viewer.Output();
  ASSERT_TRUE(FindShown(viewer.Output(), "window1", list)) << viewer.Output();
  EXPECT_NE(list.window, page.window) << "the drop-down is not inside the page's X window";
  s_probe->Sync();
  ScreenPlace host;
  ScreenPlace drop;
  ASSERT_TRUE(PlaceOf(*s_probe, page.window, host));
  ASSERT_TRUE(PlaceOf(*s_probe, list.window, drop));
  const int pageBottom = host.y + page.y + 200;
  EXPECT_GT(drop.y + drop.height, pageBottom) << "the drop-down reaches below the page";

  // Its rows below the page show on the screen as in the PNG.
  auto pngPixel = [&](int x, int y) { return RgbAt(png, width, x, y); };
  auto screenPixel = [&](int x, int y) { return ScreenRgb(list, x, y); };
  const int firstBelow = pageBottom - drop.y + 1;
  ASSERT_LT(firstBelow, height - 1);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (screenPixel(1, height - 2) != pngPixel(1, height - 2) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  int compared = 0;
  for (int y = firstBelow; y < height; y += 3) {
    for (int x = 0; x < width; x += 5) {
      EXPECT_EQ(screenPixel(x, y), pngPixel(x, y)) << "at (" << x << ", " << y << ") of the drop-down";
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);

  s_probe->RequestClose(page.window);
  EXPECT_EQ(viewer.ExitStatus(), 0) << viewer.Output();
  EXPECT_FALSE(Has(viewer.Output(), "Found leak")) << viewer.Output();
}

// A page whose own close box closes its last window leaves nothing to show: the viewer ends by
// itself as soon as the close is handled, long before --seconds, and neither the page's X
// window nor the host window it was shown with stays on the display. The plain dialog and the
// layered one.
TEST_F(ViewerWindowTest, ThePagesCloseBoxEndsTheRunAndLeavesNothingOnTheDisplay) {
  if (!XServerProbe::ProgramExists("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  for (const char* layout : {"main.xml", "dialog.xml"}) {
    SCOPED_TRACE(layout);
    TempFolder temp;
    ViewerProcess viewer(temp, s_probe->DisplayName(),
                         {OrvicTest::ProgramSkinRoot(), layout, "--window", "--seconds", "120", "--out",
                          (temp.Path() / "shown").string()});
    // The page's window is named after its title (the layered dialog's) or its place.
    ASSERT_TRUE(viewer.WaitFor("\" at (")) << viewer.Output();
    const std::string shownLines = viewer.Output();
    std::smatch match;
    ASSERT_TRUE(std::regex_search(shownLines, match, std::regex("Showing window \"([^\"]+)\" at \\(")));
    Shown page;
    ASSERT_TRUE(FindShown(shownLines, match[1], page)) << shownLines;
    ASSERT_TRUE(std::regex_search(shownLines, match, std::regex("Showing window \"host\" as X window 0x([0-9a-f]+)\n")))
        << shownLines;
    const std::uint64_t host = std::stoull(match[1], nullptr, 16);
    // The page has presented once its background shows; a click before that could miss it.
    ASSERT_TRUE(WaitInRealTimeUntil([&] {
      const std::uint32_t pixel = ScreenRgb(page, 180, 100);
      return pixel != kUnreadable && pixel != 0;
    }));

    s_probe->Sync();
    ASSERT_EQ(s_probe->Run("xdotool mousemove --window " + std::to_string(page.window) + " " + std::to_string(page.x + 340) +
                           " " + std::to_string(page.y + 20) + " click 1"),
              0);
    ASSERT_TRUE(viewer.WaitFor("sample_skin.lua: dialog 1 closes\n")) << viewer.Output();
    EXPECT_EQ(viewer.ExitStatus(), 0) << viewer.Output();
    const std::string output = viewer.Output();
    EXPECT_TRUE(Has(output, "The page closed every window\n")) << output;
    EXPECT_TRUE(Has(output, "Done\n")) << output;
    EXPECT_FALSE(Has(output, "Closing the windows after")) << output;
    EXPECT_FALSE(Has(output, "Found leak")) << output;
    s_probe->Sync();
    EXPECT_FALSE(s_probe->WindowExists(page.window)) << "the page's X window";
    EXPECT_FALSE(s_probe->WindowExists(host)) << "the host window";
  }
}

// A windowed child 2300 wide scrolled to its far end (tests/host/pages/layouts/wide_window.xml):
// on the screen its far end shows, button and all, as the headless PNG shows it, and as the
// band below that fits shows the same button.
TEST_F(ViewerWindowTest, AWideChildsFarEndShowsOnTheScreenAsInThePng) {
  const std::string layout = (std::filesystem::path(ORVIC_SOURCE_DIR) / "tests/host/pages/layouts/wide_window.xml").string();
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> png = HeadlessPngOf(ViewerWindowQuoted(layout), "wide_window-window0.png", width, height);
  ASSERT_EQ(width, 400);
  ASSERT_EQ(height, 300);
  auto pngPixel = [&](int x, int y) { return RgbAt(png, width, x, y); };
  // The far end (y 20 .. 120) and the band that fits (y 160 .. 260), 300 wide at the left; the
  // page test compares the two in the PNG.
  constexpr int kFarTop = 20;
  constexpr int kFitsTop = 160;
  constexpr int kBand = 100;
  ASSERT_EQ(pngPixel(208, kFarTop + 50), pngPixel(208, kFitsTop + 50)) << "the far button is in the PNG";

  ViewerProcess viewer(m_temp, s_probe->DisplayName(),
                       {OrvicTest::ProgramSkinRoot(), layout, "--window", "--seconds", "60", "--out", (m_temp.Path() / "shown").string()});
  ASSERT_TRUE(viewer.WaitFor("Showing window \"window0\"")) << viewer.Output();
  Shown page;
  ASSERT_TRUE(FindShown(viewer.Output(), "window0", page)) << viewer.Output();
  auto screenPixel = [&](int x, int y) { return ScreenRgb(page, x, y); };
  // The caption of the far button, once the page presented.
  WaitInRealTimeUntil([&] { return screenPixel(208, 70) == pngPixel(208, 70); });
  int compared = 0;
  int differing = 0;
  for (int y = kFarTop; y < kFitsTop + kBand; y += 2) {
    for (int x = 0; x < 300; x += 3) {
      ++compared;
      if (screenPixel(x, y) != pngPixel(x, y) && differing++ < 5) {
        ADD_FAILURE() << "at (" << x << ", " << y << ") of the page the screen shows " << std::hex << screenPixel(x, y)
                      << ", the PNG " << pngPixel(x, y);
      }
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_EQ(differing, 0);

  s_probe->RequestClose(page.window);
  EXPECT_EQ(viewer.ExitStatus(), 0) << viewer.Output();
  EXPECT_FALSE(Has(viewer.Output(), "Found leak")) << viewer.Output();
}

TEST_F(ViewerWindowTest, SecondsCloseTheWindowsByThemselves) {
  ViewerProcess viewer(m_temp, s_probe->DisplayName(), SampleArguments("shown", "1"));
  EXPECT_EQ(viewer.ExitStatus(), 0) << viewer.Output();
  const std::string output = viewer.Output();
  EXPECT_TRUE(Has(output, "Closing the windows after 1 second(s)\n")) << output;
  EXPECT_FALSE(Has(output, "Found leak")) << output;
  EXPECT_TRUE(std::filesystem::exists(m_temp.Path() / "shown/main-window0.png")) << output;
}

TEST_F(ViewerWindowTest, LosingTheXServerEndsTheRunWithOneLine) {
  XServerProbe doomed;
  std::string reason;
  ASSERT_TRUE(doomed.Start({}, &reason)) << reason;
  ViewerProcess viewer(m_temp, doomed.DisplayName(), SampleArguments("shown", "60"));
  ASSERT_TRUE(viewer.WaitFor("Showing window \"window0\"")) << viewer.Output();
  doomed.Stop();
  EXPECT_EQ(viewer.ExitStatus(), 0) << viewer.Output();
  const std::string output = viewer.Output();
  EXPECT_TRUE(Has(output, "orvic-viewer: --window: the X display went away; closing the windows\n")) << output;
  EXPECT_FALSE(Has(output, "Found leak")) << output;
}

// Needs no X server: the fallback is the point.
TEST(ViewerWithoutDisplayTest, WindowSaysWhyInOneLineAndStillWritesThePng) {
  struct Case {
    const char* what;
    const char* environment;
    const char* line;
  };
  const Case cases[] = {
      {"DISPLAY not set", "-u DISPLAY",
       "orvic-viewer: --window: no display: DISPLAY is not set; rendering PNGs instead\n"},
      {"no server there", "DISPLAY=/nonexistent/orvic-test:0",
       "orvic-viewer: --window: cannot open display \"/nonexistent/orvic-test:0\"; rendering PNGs instead\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    const CommandResult r = RunViewer(temp, c.environment, ViewerWindowQuoted(OrvicTest::ProgramSkinRoot()) + " --window --seconds 5");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r.output, c.line)) << r.output;
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "out/main-window0.png")) << r.output;
    EXPECT_FALSE(Has(r.output, "Showing window")) << r.output;
  }
}

}  // namespace
