// What moves is drawn where it moved: the sample pages run through orvic-viewer with the
// pointer events a user makes (dragging a dialog, scrolling a picture and lists, hovering tips
// and a state picture), and the pixels of the shots show each part at its new place, drawn
// whole: a dragged dialog and the position it keeps, scrolled content, the rows of scrolled
// lists, rich text tips, a level bar's shine, a multi-image's frame after the pointer left, a
// flashing link, a combo box's drop-down scroll bar, and the browser page of a window shown on
// an X display.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HostTestFiles.h"
#include "SampleSkinCopy.h"
#include "ViewerPageScript.h"
#include "ViewerPngReader.h"
#include "ViewerProcess.h"
#include "XServerProbe.h"

// Named, as the tests of this folder may be built as one translation unit.
namespace ViewerRedraw {
namespace {

using OrvicTest::CommandResult;
using OrvicTest::TempFolder;

using Rgb = std::array<int, 3>;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A rectangle of a shot: left, top, right, bottom (the last two exclusive).
struct Area {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // Grows the area to hold the pixel (an empty area becomes the pixel).
  void Add(int x, int y) {
    if (IsEmpty()) {
      *this = Area{x, y, x + 1, y + 1};
      return;
    }
    *this = Area{std::min(left, x), std::min(top, y), std::max(right, x + 1), std::max(bottom, y + 1)};
  }
};

// A PNG the viewer wrote (or a picture of the sample skin), read back.
class Shot {
 public:
  explicit Shot(const std::filesystem::path& path) : m_rgba(OrvicTest::ReadPngRgba(path.string(), m_width, m_height)) {}
  bool Read() const { return !m_rgba.empty(); }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Rgb At(int x, int y) const {
    const std::size_t at = Index(x, y);
    return Rgb{m_rgba[at], m_rgba[at + 1], m_rgba[at + 2]};
  }
  int Alpha(int x, int y) const { return m_rgba[Index(x, y) + 3]; }
  // How many pixels of the area have the colour.
  int Count(Area area, Rgb colour) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += At(x, y) == colour ? 1 : 0;
    }
    return n;
  }
  // Whether the area shows the same pixels as the other shot's area moved by (dx, dy).
  bool SameAs(const Shot& other, Area area, int dx = 0, int dy = 0) const {
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (At(x, y) != other.At(x + dx, y + dy)) return false;
      }
    }
    return true;
  }

 private:
  std::size_t Index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
  }
  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint8_t> m_rgba;
};

// Dark enough to be a glyph's pixel on a light ground.
bool IsInk(Rgb c) { return c[0] + c[1] + c[2] < 400; }

class ViewerRedrawTest : public testing::Test {
 protected:
  // Runs the viewer from the temporary folder on a skin (the test's copy of the sample unless
  // one is given) with an events file, writing its PNGs to out/. Under the leak checker,
  // fontconfig's process-wide configuration is not counted as a leak of the viewer.
  CommandResult View(const std::string& layout, const std::string& events, const std::string& more = "",
                     const std::filesystem::path& skin = {}) {
    std::string arguments = Quoted(skin.empty() ? m_sample.Root() : skin) + " " + layout + " --out " + Quoted(m_temp.Path() / "out") + " " + more;
    if (!events.empty()) {
      const std::wstring file = m_temp.Write("events-" + std::to_string(++m_runs) + ".txt", events);
      arguments += " --events " + Quoted(plat::WideToUtf8(file));
    }
    return RunViewer("", arguments);
  }
  // Runs the viewer from the temporary folder with the environment changes ("env" arguments).
  CommandResult RunViewer(const std::string& environment, const std::string& arguments) {
    const std::wstring suppressions = m_temp.Write("lsan.supp", "leak:libfontconfig.so\n");
    return OrvicTest::RunCommand("cd " + Quoted(m_temp.Path()) + " && env " + environment + " LSAN_OPTIONS=suppressions=" +
                                 Quoted(plat::WideToUtf8(suppressions)) + " \"" + std::string(ORVIC_BIN_DIR) +
                                 "/orvic-viewer\" " + arguments + " 2>&1");
  }
  // The shot out/<name>.png of the last runs.
  Shot ShotOf(const std::string& name) const { return Shot(m_temp.Path() / "out" / (name + ".png")); }
  // A picture of the sample skin's data folder.
  static Shot SamplePicture(const std::string& relative) {
    return Shot(std::filesystem::path(ORVIC_BIN_DIR) / "data/ui" / relative);
  }
  // Another copy of the sample skin, for runs that must start from the skin as built.
  std::filesystem::path CopySkin(const std::string& name) { return OrvicTest::CopySampleSkin(m_temp.Path() / name); }

  TempFolder m_temp;
  OrvicTest::SampleSkinCopy m_sample;
  int m_runs = 0;
};

// The rectangle a "reserve" dialog keeps under its full name in dialogpos.ini: the structure
// profile's hexadecimal bytes (four little-endian 32-bit numbers and a checksum byte).
std::vector<int> SavedDialogRect(const std::filesystem::path& ini, const std::string& section) {
  const std::string text = OrvicTest::ReadFileText(plat::Utf8ToWide(ini.string()));
  const std::size_t at = text.find("[" + section + "]");
  if (at == std::string::npos) return {};
  const std::size_t pos = text.find("pos=", at);
  if (pos == std::string::npos || text.size() < pos + 4 + 34) return {};
  std::vector<int> values;
  for (int k = 0; k < 4; ++k) {
    std::uint32_t value = 0;
    for (int byte = 3; byte >= 0; --byte) {
      value = (value << 8) | static_cast<std::uint32_t>(std::stoul(text.substr(pos + 4 + k * 8 + byte * 2, 2), nullptr, 16));
    }
    values.push_back(static_cast<int>(value));
  }
  return values;
}

// ---------------------------------------------------------------------------------------
// A dragged dialog
// ---------------------------------------------------------------------------------------

TEST_F(ViewerRedrawTest, ADialogDraggedByItsCaptionOrItsGripIsDrawnWholeAtItsNewPlaceAndKeepsIt) {
  // The windowless dialog lies at 60,50-280,190 of its page; each drag moves it by (100, 50).
  struct Case {
    const char* what;
    int fromX, fromY;
  };
  const Case cases[] = {{"by the caption", 150, 64}, {"by the grip", 80, 170}};
  const Rgb body{96, 128, 176};
  const Rgb page{224, 230, 240};
  const Area moved{160, 100, 380, 240};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path skin = CopySkin(std::string("skin-") + (c.fromY == 64 ? "caption" : "grip"));
    const std::string from = std::to_string(c.fromX) + " " + std::to_string(c.fromY);
    const std::string to = std::to_string(c.fromX + 100) + " " + std::to_string(c.fromY + 50);
    const CommandResult r = View("movable_dialog.xml",
                                 "move " + from + "\ndown " + from + "\nmove " + to + "\nup " + to + "\nwait 1000\nshot dragged\n",
                                 "", skin);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Shot shot = ShotOf("movable_dialog-window0-dragged");
    ASSERT_TRUE(shot.Read()) << r.output;
    // The body fills its new rectangle to its edges, the band between title and grip included.
    for (int x = moved.left; x < moved.right; ++x) {
      ASSERT_EQ(shot.At(x, moved.top), body) << "top edge at x " << x;
      ASSERT_EQ(shot.At(x, moved.bottom - 1), body) << "bottom edge at x " << x;
      ASSERT_EQ(shot.At(x, moved.top - 1), page) << "above at x " << x;
    }
    for (int y = moved.top; y < moved.bottom; ++y) {
      ASSERT_EQ(shot.At(moved.left, y), body) << "left edge at y " << y;
      ASSERT_EQ(shot.At(moved.right - 1, y), body) << "right edge at y " << y;
      ASSERT_EQ(shot.At(moved.left - 1, y), page) << "left of it at y " << y;
    }
    EXPECT_EQ(shot.Count(Area{160, 130, 380, 200}, body), 220 * 70) << "nothing left of the old body or its holes";
    EXPECT_GT(shot.Count(Area{172, 106, 368, 124}, Rgb{255, 255, 255}), 50) << "the title moved with it";
    // Where the dialog was and is no more, the page shows.
    EXPECT_EQ(shot.Count(Area{60, 50, 160, 190}, page), 100 * 140);
    EXPECT_EQ(shot.Count(Area{160, 50, 280, 100}, page), 120 * 50);

    // The rectangle is kept at the exit, and the next run shows the dialog there.
    const std::filesystem::path ini = skin / "config/layout/dialogpos.ini";
    EXPECT_EQ(SavedDialogRect(ini, "MovableWindow\\Movable"), (std::vector<int>{160, 100, 380, 240}))
        << OrvicTest::ReadFileText(plat::Utf8ToWide(ini.string()));
    const CommandResult again = View("movable_dialog.xml", "", "", skin);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const Shot restored = ShotOf("movable_dialog-window0");
    ASSERT_TRUE(restored.Read());
    EXPECT_EQ(restored.At(300, 200), body);
    EXPECT_EQ(restored.At(100, 80), page);
  }
}

TEST_F(ViewerRedrawTest, ADialogLeftMaximisedOpensAtItsOwnRectangleInTheNextRunAndMaximisesAgain) {
  // The windowless dialog lies at 60,50-280,190 of its 420 x 260 page. A double click on its
  // caption (28 pixels high, the top 10 of them the size box's) maximises it over the page and
  // a double click on the caption of the maximised dialog brings it back.
  const Rgb body{96, 128, 176};
  const Rgb page{224, 230, 240};
  const Area belowTitle{60, 80, 280, 150};
  const std::string maximise = "click 150 64\nclick 150 64\nwait 1000\n";
  const std::string restore = "click 150 20\nclick 150 20\nwait 1000\n";
  const std::filesystem::path skin = CopySkin("skin-maximised");
  const std::filesystem::path ini = skin / "config/layout/dialogpos.ini";

  const CommandResult first = View("movable_dialog.xml", maximise + "shot maximised\n", "", skin);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const Shot ended = ShotOf("movable_dialog-window0-maximised");
  ASSERT_TRUE(ended.Read()) << first.output;
  ASSERT_EQ(ended.At(10, 240), body) << "the run ends with the dialog over the whole page";
  EXPECT_EQ(SavedDialogRect(ini, "MovableWindow\\Movable"), (std::vector<int>{60, 50, 280, 190}))
      << OrvicTest::ReadFileText(plat::Utf8ToWide(ini.string()));

  const CommandResult second =
      View("movable_dialog.xml", "shot opened\n" + maximise + "shot maximised\n" + restore + "shot restored\n", "", skin);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  for (const char* name : {"opened", "restored"}) {
    SCOPED_TRACE(name);
    const Shot shot = ShotOf(std::string("movable_dialog-window0-") + name);
    ASSERT_TRUE(shot.Read()) << second.output;
    EXPECT_EQ(shot.Count(belowTitle, body), 220 * 70) << "the dialog at its own rectangle";
    EXPECT_EQ(shot.At(59, 120), page);
    EXPECT_EQ(shot.At(280, 120), page);
    EXPECT_EQ(shot.At(150, 49), page);
    EXPECT_EQ(shot.At(150, 190), page);
  }
  const Shot maximised = ShotOf("movable_dialog-window0-maximised");
  ASSERT_TRUE(maximised.Read());
  EXPECT_EQ(maximised.At(10, 240), body) << "the double click maximises the dialog again";
  EXPECT_EQ(maximised.At(410, 40), body);
  EXPECT_EQ(SavedDialogRect(ini, "MovableWindow\\Movable"), (std::vector<int>{60, 50, 280, 190}));
}

// ---------------------------------------------------------------------------------------
// Scrolled content
// ---------------------------------------------------------------------------------------

// The last position a scroll view page's bar reported for the axis ("vertical", "horizontal"),
// 0 when it reported none.
int LastPosition(const std::string& output, const std::string& axis) {
  const std::regex line("scrollview_page\\.lua: " + axis + " position (\\d+) of \\d+\n");
  int last = 0;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
    last = std::stoi((*it)[1]);
  }
  return last;
}

TEST_F(ViewerRedrawTest, AScrollViewsContentIsDrawnAtItsScrolledOffset) {
  // The view's content area is 30,30-254,194 of the page; both steps are 20 pixels.
  struct Case {
    const char* what;
    const char* events;
  };
  const Case cases[] = {
      {"the vertical thumb dragged", "move 262 70\ndown 262 70\nmove 262 150\nup 262 150\n"},
      {"the wheel", "move 120 100\nwheel 120 100 -120\nwheel 120 100 -120\nwheel 120 100 -120\n"},
      {"the horizontal thumb dragged", "move 60 202\ndown 60 202\nmove 140 202\nup 140 202\n"},
      {"the arrow buttons", "move 262 186\nclick 262 186\nclick 262 186\nmove 246 202\nclick 246 202\n"},
  };
  const Shot picture = SamplePicture("sample/scroll_picture.png");
  ASSERT_TRUE(picture.Read());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandResult r = View("scrollview.xml", std::string(c.events) + "shot scrolled\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Shot shot = ShotOf("scrollview-window0-scrolled");
    ASSERT_TRUE(shot.Read()) << r.output;
    const int dx = LastPosition(r.output, "horizontal") * 20;
    const int dy = LastPosition(r.output, "vertical") * 20;
    ASSERT_GT(dx + dy, 0) << "the view scrolled\n" << r.output;
    int wrong = 0;
    for (int y = 30; y < 194; ++y) {
      for (int x = 30; x < 254; ++x) wrong += shot.At(x, y) == picture.At(x - 30 + dx, y - 30 + dy) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0) << "the picture at (" << dx << ", " << dy << ") fills the view";
  }
}

// ---------------------------------------------------------------------------------------
// The rows of a scrolled list
// ---------------------------------------------------------------------------------------

TEST_F(ViewerRedrawTest, EveryVisibleRowIsDrawnWholeAfterTheListScrolls) {
  // After the scroll, the pointer moves off the list; a row the pointer has passed over is drawn
  // anew and whole. So the rows must look the same before and after the pointer sweeps over
  // every one of them (ending on the row the scroll left under it, as a drop-down's list keeps
  // the row last passed over chosen).
  struct Case {
    const char* what;
    const char* layout;
    std::string scroll;
    Area rows;
    int sweepX;
    std::vector<int> sweepY;
    const char* away;
  };
  const std::string openColour = "move 170 162\nclick 170 162\n";
  const Case cases[] = {
      {"list box, the wheel", "listbox.xml", "move 60 66\nwheel 60 66 -120\n", Area{17, 17, 119, 115}, 60,
       {26, 46, 86, 106, 66}, "250 140"},
      {"list box, the thumb dragged", "listbox.xml", "move 127 50\ndown 127 50\nmove 127 110\nup 127 110\n",
       Area{17, 17, 119, 115}, 60, {26, 46, 66, 86, 106}, "250 140"},
      {"list view, the thumb dragged", "listview.xml", "move 336 80\ndown 336 80\nmove 336 200\nup 336 200\n",
       Area{17, 43, 327, 203}, 100, {52, 72, 92, 112, 132, 152, 172, 192}, "8 212"},
      {"combo box's list, the wheel", "combobox.xml", openColour + "move 80 100\nwheel 80 100 -120\nwheel 80 100 -120\n",
       Area{21, 71, 164, 149}, 80, {80, 120, 140, 100}, "250 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string events = c.scroll + "move " + c.away + "\nwait 100\nshot scrolled\n";
    for (int y : c.sweepY) events += "move " + std::to_string(c.sweepX) + " " + std::to_string(y) + "\nwait 50\n";
    events += "move " + std::string(c.away) + "\nwait 100\nshot swept\n";
    const CommandResult r = View(c.layout, events);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string stem = std::filesystem::path(c.layout).stem().string() + "-window0-";
    const Shot scrolled = ShotOf(stem + "scrolled");
    const Shot swept = ShotOf(stem + "swept");
    ASSERT_TRUE(scrolled.Read() && swept.Read()) << r.output;
    int wrong = 0;
    Area cut{};
    for (int y = c.rows.top; y < c.rows.bottom; ++y) {
      for (int x = c.rows.left; x < c.rows.right; ++x) {
        if (scrolled.At(x, y) == swept.At(x, y)) continue;
        ++wrong;
        cut.Add(x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << "rows drawn in part after the scroll, within " << cut.left << "," << cut.top << "-"
                        << cut.right << "," << cut.bottom;
  }
}

TEST_F(ViewerRedrawTest, AListScrolledByOneRowShowsTheRowsItShowedBeforeOneRowHigher) {
  // Rows 2..5 of the list box (Banana .. Elderberry) were rows 1..4: the same pixels, 20 higher.
  const CommandResult r = View("listbox.xml", "shot before\nmove 60 106\nwheel 60 106 -120\nmove 250 140\nwait 100\nshot after\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Shot before = ShotOf("listbox-window0-before");
  const Shot after = ShotOf("listbox-window0-after");
  ASSERT_TRUE(before.Read() && after.Read()) << r.output;
  EXPECT_FALSE(after.SameAs(before, Area{17, 17, 119, 95})) << "the list scrolled";
  EXPECT_TRUE(after.SameAs(before, Area{17, 17, 119, 95}, 0, 20));
}

// ---------------------------------------------------------------------------------------
// Rich text tips
// ---------------------------------------------------------------------------------------

TEST_F(ViewerRedrawTest, TheLinksAndPicturesOfRichTextShowTheirTipsNearThePointer) {
  struct Case {
    const char* what;
    const char* layout;
    const char* first;  // events before the first shot
    int x, y;
    std::string tip;
  };
  // The rich edit shows its text one item after the other first; its flashing link is in the
  // same phase in both shots (1,600 ms apart, twice its period).
  const Case cases[] = {
      {"a rich text box's link", "richtextbox.xml", "", 30, 87, "Open the match notes"},
      {"a rich text box's picture", "richtextbox.xml", "", 128, 104, "Ada's badge"},
      {"a rich edit's link", "richedit.xml", "wait 2000\n", 100, 91, "The full report"},
      {"a second-generation rich edit's link", "richedit2.xml", "", 120, 70, "The route"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    const CommandResult r = View(c.layout, std::string(c.first) + "shot before\nmove " + at + "\nwait 1450\nshot tip\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string stem = std::filesystem::path(c.layout).stem().string() + "-window0-";
    const Shot before = ShotOf(stem + "before");
    const Shot tip = ShotOf(stem + "tip");
    ASSERT_TRUE(before.Read() && tip.Read()) << r.output;
    // The tooltip itself tells what it shows and where.
    const auto tips = OrvicTest::Pages::ReadShownTips(r.output);
    EXPECT_EQ(tips.count(stem + "before.png"), 0u) << "no tip before the pointer came";
    const auto shown = tips.find(stem + "tip.png");
    ASSERT_NE(shown, tips.end()) << r.output;
    ASSERT_EQ(shown->second.size(), 1u) << r.output;
    EXPECT_EQ(shown->second[0].text, c.tip);
    const Area place{shown->second[0].place.left, shown->second[0].place.top, shown->second[0].place.right,
                     shown->second[0].place.bottom};
    const int gap = place.top > c.y ? place.top - c.y : c.y - place.bottom;
    EXPECT_LE(gap, 48) << "near the pointer: " << place.left << "," << place.top << "-" << place.right << "," << place.bottom;
    EXPECT_LE(place.left, c.x + 40);
    EXPECT_GE(place.right, c.x - 160);
    // What changed away from the hovered line (which takes its hover look) is that tooltip,
    // drawn with ink where it says it is.
    Area changed{};
    int ink = 0;
    for (int y = 0; y < tip.Height(); ++y) {
      if (std::abs(y - c.y) <= 12) continue;
      for (int x = 0; x < tip.Width(); ++x) {
        if (tip.At(x, y) == before.At(x, y)) continue;
        changed.Add(x, y);
        ink += IsInk(tip.At(x, y)) ? 1 : 0;
      }
    }
    ASSERT_FALSE(changed.IsEmpty()) << "the tip is drawn";
    EXPECT_TRUE(place.Contains(changed.left, changed.top) && place.Contains(changed.right - 1, changed.bottom - 1))
        << "drawn at " << changed.left << "," << changed.top << "-" << changed.right << "," << changed.bottom;
    EXPECT_GT(ink, 3 * static_cast<int>(c.tip.size())) << "the tip's text";
  }
}

// ---------------------------------------------------------------------------------------
// A level bar's shine
// ---------------------------------------------------------------------------------------

TEST_F(ViewerRedrawTest, TheLevelBarsShineRunsAlongTheFillAndNeverLeavesIt) {
  const CommandResult r = View("levelbar.xml", "", "--frames 4 --interval 200");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Rgb page{236, 240, 248};
  const Rgb track{176, 184, 200};
  const Rgb fill{58, 123, 213};
  struct Bar {
    const char* what;
    Area control;
    Area fill;
    bool upright;
  };
  // "Progress" at 65 of 100 over 220 (its text on the fill); "Tank", 10 wide inside its 20, at
  // 60 of 110 high, filled from the bottom.
  const Bar bars[] = {{"across", Area{16, 60, 236, 74}, Area{16, 60, 159, 74}, false},
                      {"upright", Area{260, 40, 280, 160}, Area{265, 94, 275, 160}, true}};
  for (const Bar& bar : bars) {
    SCOPED_TRACE(bar.what);
    std::set<int> places;
    int framesWithShine = 0;
    for (int frame = 1; frame <= 4; ++frame) {
      const Shot shot = ShotOf("levelbar-window0-frame" + std::to_string(frame));
      ASSERT_TRUE(shot.Read()) << r.output;
      Area shine{};
      int outside = 0;
      for (int y = bar.control.top - 12; y < bar.control.bottom + 12; ++y) {
        for (int x = bar.control.left - 12; x < bar.control.right + 12; ++x) {
          const Rgb c = shot.At(x, y);
          if (c == page || c == track || c == fill) continue;
          if (!bar.fill.Contains(x, y)) {
            ++outside;
            continue;
          }
          shine.Add(x, y);
        }
      }
      EXPECT_EQ(outside, 0) << "frame " << frame << ": shine pixels outside the fill";
      if (!bar.upright || shine.IsEmpty()) continue;
      ++framesWithShine;
      EXPECT_EQ(shine.left, bar.fill.left) << "frame " << frame << ": a band across the whole fill";
      EXPECT_EQ(shine.right, bar.fill.right) << "frame " << frame;
      EXPECT_LE(shine.bottom - shine.top, 16) << "frame " << frame;
      places.insert(shine.top);
    }
    if (bar.upright) {
      EXPECT_GE(framesWithShine, 2);
      EXPECT_GE(places.size(), 2u) << "the band moves up and down the fill, not across it";
    }
  }
}

// ---------------------------------------------------------------------------------------
// A multi-image after the pointer left
// ---------------------------------------------------------------------------------------

TEST_F(ViewerRedrawTest, AMultiImageShowsItsNormalFrameAgainOnceThePointerLeftItsDepositor) {
  // The square at 196,52 shows the label's state from the four 16 x 16 frames of its picture;
  // the last move leaves the page's window altogether.
  const CommandResult r = View("imageanim.xml",
                               "shot before\nmove 45 60\ndown 45 60\nup 45 60\nshot over\nmove 250 180\nwait 100\nshot left\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Shot frames = SamplePicture("sample/anim_icons.png");
  ASSERT_TRUE(frames.Read());
  // Whether the square shows the frame (its opaque pixels).
  auto shows = [&](const Shot& shot, int frame) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (frames.Alpha(frame * 16 + x, y) == 255 && shot.At(196 + x, 52 + y) != frames.At(frame * 16 + x, y)) return false;
      }
    }
    return true;
  };
  const Shot before = ShotOf("imageanim-window0-before");
  const Shot over = ShotOf("imageanim-window0-over");
  const Shot left = ShotOf("imageanim-window0-left");
  ASSERT_TRUE(before.Read() && over.Read() && left.Read()) << r.output;
  EXPECT_TRUE(shows(before, 0)) << "normal";
  EXPECT_TRUE(shows(over, 1)) << "hover, after the click";
  EXPECT_TRUE(shows(left, 0)) << "normal again";
}

// ---------------------------------------------------------------------------------------
// A flashing link
// ---------------------------------------------------------------------------------------

TEST_F(ViewerRedrawTest, EveryCharacterOfAFlashingLinkShowsThePhasesColour) {
  // "Tonight: the lantern parade" flashes between RGB(192,64,32) and RGB(224,160,32) every
  // 400 ms. A glyph's pixel is one of them laid over the white box: both have the same blue,
  // which tells how much of the colour a pixel holds, and then the green tells which.
  const CommandResult r = View("richedit.xml", "wait 2000\n", "--frames 4 --interval 400");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::set<int> phases;
  for (int frame = 1; frame <= 4; ++frame) {
    const Shot shot = ShotOf("richedit-window0-frame" + std::to_string(frame));
    ASSERT_TRUE(shot.Read()) << r.output;
    int counts[2] = {0, 0};
    for (int y = 154; y < 176; ++y) {
      for (int x = 16; x < 284; ++x) {
        const Rgb c = shot.At(x, y);
        const double share = (255.0 - c[2]) / (255.0 - 32.0);
        if (share < 0.4) continue;
        const double red = 255.0 - share * (255.0 - 64.0);
        const double orange = 255.0 - share * (255.0 - 160.0);
        ++counts[std::abs(c[1] - red) < std::abs(c[1] - orange) ? 0 : 1];
      }
    }
    EXPECT_GT(counts[0] + counts[1], 100) << "frame " << frame << ": the link is drawn";
    EXPECT_TRUE(counts[0] == 0 || counts[1] == 0)
        << "frame " << frame << ": " << counts[0] << " pixels of the first colour, " << counts[1] << " of the second";
    phases.insert(counts[0] >= counts[1] ? 0 : 1);
  }
  EXPECT_EQ(phases.size(), 2u) << "the link flashes";
}

// ---------------------------------------------------------------------------------------
// A combo box's drop-down scroll bar
// ---------------------------------------------------------------------------------------

TEST_F(ViewerRedrawTest, AComboBoxsDropDownShowsAScrollBarWhoseThumbBringsTheLastRows) {
  // "Colour" shows 4 of its 6 rows in a list at 20,70-180,150 opening upwards; its scroll bar
  // is drawn from the sample's pictures in the list's right 15 pixels.
  const CommandResult r = View("combobox.xml",
                               "move 170 162\nclick 170 162\nshot open\n"
                               "move 172 100\ndown 172 100\nmove 172 145\nup 172 145\nmove 250 100\nwait 100\nshot dragged\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Shot open = ShotOf("combobox-window0-open");
  const Shot dragged = ShotOf("combobox-window0-dragged");
  ASSERT_TRUE(open.Read() && dragged.Read()) << r.output;
  const Rgb up = SamplePicture("sample/scrollbar/PreButton_Normal.png").At(8, 8);
  const Rgb down = SamplePicture("sample/scrollbar/NextButton_Normal.png").At(8, 8);
  const Rgb channels[] = {SamplePicture("sample/scrollbar/SlippedChannel_Normal_Center.png").At(8, 8),
                          SamplePicture("sample/scrollbar/UnslippedChannel_Normal_Center.png").At(8, 8)};
  // The track between the buttons, and the thumb's first and last pixel on it, down the bar's
  // middle column.
  struct Bar {
    int trackTop = -1, trackBottom = -1, thumbTop = -1, thumbBottom = -1;
  };
  auto bar = [&](const Shot& shot) {
    Bar b;
    for (int y = 60; y < 160; ++y) {
      const Rgb c = shot.At(172, y);
      if (c == up) b.trackTop = y + 1;
      if (c == down && b.trackBottom < 0) b.trackBottom = y;
    }
    for (int y = b.trackTop; y >= 0 && y < b.trackBottom; ++y) {
      const Rgb c = shot.At(172, y);
      if (c == channels[0] || c == channels[1]) continue;
      if (b.thumbTop < 0) b.thumbTop = y;
      b.thumbBottom = y + 1;
    }
    return b;
  };
  const Bar first = bar(open);
  ASSERT_GT(first.trackTop, 0) << "the up button";
  ASSERT_GT(first.trackBottom, first.trackTop) << "the down button below it";
  ASSERT_GE(first.thumbTop, 0) << "a thumb";
  const int track = first.trackBottom - first.trackTop;
  const int thumb = first.thumbBottom - first.thumbTop;
  EXPECT_NEAR(thumb * 6, track * 4, 6) << "the thumb is 4/6 of the track: " << thumb << " of " << track;
  EXPECT_EQ(first.thumbTop, first.trackTop) << "at the top first";
  const Bar last = bar(dragged);
  EXPECT_EQ(last.thumbBottom, last.trackBottom) << "dragged to the end";
  EXPECT_EQ(last.thumbBottom - last.thumbTop, thumb);

  // The list moved by two rows: Yellow and Green, the third and fourth rows when it opened,
  // lead, and Blue and Violet follow under them.
  const Area lead{21, 72, 160, 108};
  EXPECT_TRUE(dragged.SameAs(open, lead, 0, 40));
  const Area newRows{21, 112, 160, 150};
  EXPECT_FALSE(dragged.SameAs(open, newRows));
  for (const Area row : {Area{21, 112, 160, 130}, Area{21, 132, 160, 149}}) {
    int ink = 0;
    for (int y = row.top; y < row.bottom; ++y) {
      for (int x = row.left; x < row.right; ++x) ink += IsInk(dragged.At(x, y)) ? 1 : 0;
    }
    EXPECT_GT(ink, 10) << "a row's text at y " << row.top;
  }
}

// ---------------------------------------------------------------------------------------
// The browser page in a window on the display
// ---------------------------------------------------------------------------------------

// Without a display, --window says why in one line and the run is the same as without it.
TEST_F(ViewerRedrawTest, WithoutADisplayTheBrowserPageRendersAsWithoutAWindowAndSaysWhyOnce) {
  auto withoutDisplay = [&](const std::string& more) {
    return RunViewer("-u DISPLAY", m_sample.Quoted() + " extended.xml " + more);
  };
  const CommandResult plain = withoutDisplay("--out plain");
  const CommandResult windowed = withoutDisplay("--window --out windowed");
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
  const std::string line = "orvic-viewer: --window: no display: DISPLAY is not set; rendering PNGs instead\n";
  // The same lines but that one, the shared host's name (it holds the process id), the folder
  // the PNG went to and the addresses that trace lines print.
  const std::regex address("0x[0-9a-f]{6,}");
  auto lines = [&](const std::string& output, const std::string& folder) {
    std::vector<std::string> kept;
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) {
      if (Has(text, "Published shared service host ") || text + "\n" == line) continue;
      const std::size_t at = text.find(folder);
      if (at != std::string::npos) text.replace(at, folder.size(), "OUT");
      kept.push_back(std::regex_replace(text, address, "0x..."));
    }
    return kept;
  };
  EXPECT_TRUE(Has(windowed.output, line)) << windowed.output;
  EXPECT_EQ(windowed.output.find(line), windowed.output.rfind(line));
  EXPECT_EQ(lines(windowed.output, "/windowed/"), lines(plain.output, "/plain/"));
  EXPECT_FALSE(Has(windowed.output, "could not load the page")) << windowed.output;
  const Shot a = Shot(m_temp.Path() / "plain/extended-window0.png");
  const Shot b = Shot(m_temp.Path() / "windowed/extended-window0.png");
  ASSERT_TRUE(a.Read() && b.Read());
  EXPECT_TRUE(a.SameAs(b, Area{0, 0, a.Width(), a.Height()}));
}

// One Xvfb for the suite.
class ViewerBrowserWindowTest : public OrvicTest::XServerSuite {
 protected:
  void SetUp() override {
    if (!s_started) GTEST_SKIP() << "no X server for the browser page in a window: " << s_reason;
  }
  TempFolder m_temp;
};

TEST_F(ViewerBrowserWindowTest, TheBrowserPageShowsInTheWindowOnTheDisplayAndReportsItsArrival) {
  // The viewer is ended when the test is done; its own time limit only ends one left running.
  // The sanitizer build's leak checker cannot look at a process that ran the engine: its tracer,
  // which stops every thread at exit to read its stack and registers, dies on a thread the engine
  // leaves running (its website data store's): "Tracer caught signal 11", then "LeakSanitizer has
  // encountered a fatal error", and the process ends by that, not by the viewer's exit status.
  // So only the leak check is left out for this viewer; its exit status and the module's own
  // count of what stayed live are checked in both builds.
  OrvicTest::ViewerProcess viewer(m_temp, s_probe->DisplayName(), {ORVIC_BIN_DIR, "extended.xml", "--window", "--seconds", "600"},
                                  OrvicTest::LeakCheckAtExit::No);
  ASSERT_TRUE(viewer.WaitFor("Showing window \"window0\"")) << viewer.Output();
  OrvicTest::Shown shown;
  ASSERT_TRUE(OrvicTest::FindShown(viewer.Output(), "window0", shown)) << viewer.Output();
  // The page's script reports the page's arrival.
  const std::string page = "file://" + std::string(ORVIC_BIN_DIR) + "/data/ui/browser/index.html";
  ASSERT_TRUE(viewer.WaitFor("extended_page.lua: browser (18) shows " + page + "\n")) << viewer.Output();

  // The page's heading "Orvic" in black at the top of the browser area (256,44, 128 x 214).
  auto headingPixels = [&] {
    s_probe->Sync();
    int dark = 0;
    for (const std::uint32_t pixel : s_probe->PixelsIn(shown.window, shown.x + 256, shown.y + 44, 128, 60)) {
      const int sum = static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
      dark += sum < 150 ? 1 : 0;
    }
    return dark;
  };
  EXPECT_TRUE(OrvicTest::WaitInRealTimeUntil([&] { return headingPixels() > 40; }))
      << headingPixels() << " dark pixels\n" << viewer.Output();
  EXPECT_FALSE(Has(viewer.Output(), "could not load the page")) << viewer.Output();
  s_probe->RequestClose(shown.window);
  EXPECT_EQ(viewer.ExitStatus(), 0) << viewer.Output();
  EXPECT_TRUE(Has(viewer.Output(), "; 0 component(s) still live\nDone\n")) << viewer.Output();
}

}  // namespace
}  // namespace ViewerRedraw
