// Every page of the sample skin, replayed as a user meets it: the page's test file
// (tests/host/pages/<page>.page, format in ViewerPageScript.h) gives the input through
// orvic-viewer --events and what must follow: the lines the page's script prints, in order, and
// pixels of the shots. A page that stops responding fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "HostTestFiles.h"
#include "SampleSkinCopy.h"
#include "ViewerPageScript.h"
#include "ViewerPngReader.h"

namespace {

using OrvicTest::CommandResult;
using OrvicTest::TempFolder;
using namespace OrvicTest::Pages;

// All three folders hang off the source directory given at build time, and they are listed and
// read at run time, so an edited or added page or layout counts in the next run without a rebuild.
const std::filesystem::path kPagesFolder = std::filesystem::path(ORVIC_SOURCE_DIR) / "tests/host/pages";
const std::filesystem::path kLayoutFolder = std::filesystem::path(ORVIC_SOURCE_DIR) / "examples/resources/config/layout";
// Layouts that only a page test runs (no page of the sample skin): each test's copy of the skin
// gets them beside its own.
const std::filesystem::path kOwnLayoutFolder = kPagesFolder / "layouts";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A newline at the very end adds no empty line, while an empty line in the middle is kept:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The extension is compared with its dot, and subfolders are not entered, so the "layouts" folder
// inside the pages folder adds nothing to the list of pages. A folder that cannot be opened gives
// an empty list through ec instead of an exception, so a caller that needs entries has to check
// for them.
std::vector<std::string> Stems(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::string> stems;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == extension) stems.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified. Sorting gives the page tests a stable order, and the binary
  // search over the pages depends on it.
  std::sort(stems.begin(), stems.end());
  return stems;
}

// ---------------------------------------------------------------------------------------
// The page file's own reading
// ---------------------------------------------------------------------------------------

TEST(ViewerPageScriptTest, EventsGoToTheViewerAndExpectationsAreKeptInOrder) {
  PageScript page;
  std::string error;
  ASSERT_TRUE(ParsePageScript("# a page\nlayout other.xml\nmove 1 2\nclick 3 4 right\nshot held\n"
                              "prints page.lua: clicked (3)\nnever [log 0]\nwait 50\nshot after\n"
                              "windows after 0\npixel held 5 6 1,2,3\npixel held 5 6 not 1,2,3,255\n"
                              "count held@window0 0,0,10,20 9,9,9 >= 4\nsame held after 0,0,5,5\n"
                              "differs after held 1,1,2,2\ntip after@window1 0,0,50,40  Stays  down\\n now\n"
                              "contrast held 2,3,40,23 >= 4.5\n",
                              "page.xml", page, error))
      << error;
  EXPECT_EQ(page.layout, "other.xml");
  // Only events and shots reach the viewer. The layout line and the expectations are held back,
  // and a shot goes two ways: into the events and into the marks.
  EXPECT_EQ(page.events, "move 1 2\nclick 3 4 right\nshot held\nwait 50\nshot after\n");
  // Two shots with the printed line between them. The "never" line is an expectation without a
  // place in the order, so it leaves no mark.
  ASSERT_EQ(page.marks.size(), 3u);
  EXPECT_TRUE(page.marks[0].isShot);
  EXPECT_EQ(page.marks[1].text, "page.lua: clicked (3)");
  EXPECT_EQ(page.marks[2].text, "after");
  EXPECT_EQ(page.expectations[0].kind, ExpectKind::Never);
  EXPECT_EQ(page.expectations[1].kind, ExpectKind::Windows);
  // Three numbers leave alpha at -1, which matches any alpha. The "not" line below gives a fourth
  // number, so its 255 has to be compared.
  EXPECT_EQ(page.expectations[2].colour.a, -1);
  EXPECT_EQ(page.expectations[3].kind, ExpectKind::PixelNot);
  EXPECT_EQ(page.expectations[3].colour.a, 255);
  EXPECT_EQ(page.expectations[4].shot.window, "window0");
  EXPECT_EQ(page.expectations[4].rect.bottom, 20);
  EXPECT_EQ(page.expectations[4].number, 4);
  EXPECT_EQ(page.expectations[6].other.shot, "held");
  ASSERT_GE(page.expectations.size(), 8u);
  EXPECT_EQ(page.expectations[7].kind, ExpectKind::Tip);
  EXPECT_EQ(page.expectations[7].shot.window, "window1");
  EXPECT_EQ(page.expectations[7].rect.right, 50);
  // The C++ literal holds a backslash followed by the letter n, not a line break, and the two
  // spaces inside the text must survive the parser's splitting into words.
  EXPECT_EQ(page.expectations[7].text, "Stays  down\\n now") << "the rest of the line as it stands";
  ASSERT_EQ(page.expectations.size(), 9u);
  EXPECT_EQ(page.expectations[8].kind, ExpectKind::Contrast);
  EXPECT_EQ(page.expectations[8].rect.left, 2);
  EXPECT_EQ(page.expectations[8].rect.bottom, 23);
  EXPECT_DOUBLE_EQ(page.expectations[8].ratio, 4.5);

  // The same page object is parsed into again: it still held "other.xml", so getting "page.xml"
  // also shows that the parser replaces what an earlier call left.
  ASSERT_TRUE(ParsePageScript("click 1 1\n", "page.xml", page, error)) << error;
  EXPECT_EQ(page.layout, "page.xml") << "the file's own name by default";
}

TEST(ViewerPageScriptTest, TheFirstBadLineIsNamed) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump 1 2", "1: unknown word \"jump\""},
      {"move 1", "1: move takes X Y"},
      {"shot a\nshot a", "2: shot \"a\" is taken twice"},
      {"shot", "1: shot takes one NAME"},
      {"shot a@b", "1: shot takes one NAME"},
      {"prints", "1: prints takes the line's text"},
      {"pixel a 1 2 3,4,5", "1: no shot \"a\" above this line"},
      {"shot a\npixel a 1 2 3,4", "2: pixel takes SHOT X Y [not] R,G,B[,A]"},
      {"shot a\npixel a 1 2 3,4,256", "2: pixel takes SHOT X Y [not] R,G,B[,A]"},
      {"shot a\npixel a 1 2 nor 3,4,5", "2: pixel takes SHOT X Y [not] R,G,B[,A]"},
      {"shot a\ncount a 0,0,5,5 1,2,3 > 4", "2: count takes SHOT L,T,R,B R,G,B[,A] >=|<=|= N"},
      {"shot a\ncount a 5,0,5,5 1,2,3 = 4", "2: count takes SHOT L,T,R,B R,G,B[,A] >=|<=|= N"},
      {"shot a\nsame a b 0,0,1,1", "2: no shot \"b\" above this line"},
      {"shot a\ndiffers a a 0,0,1", "2: differs takes SHOT SHOT L,T,R,B"},
      {"shot a\nwindows a -1", "2: windows takes SHOT N"},
      {"shot a\ntip a 0,0,5,5", "2: tip takes SHOT L,T,R,B TEXT"},
      {"shot a\ntip a 0,0,5 Close", "2: tip takes SHOT L,T,R,B TEXT"},
      {"shot a\ntip b 0,0,5,5 Close", "2: no shot \"b\" above this line"},
      {"shot a\ncontrast a 0,0,5,5 > 4.5", "2: contrast takes SHOT L,T,R,B >= RATIO"},
      {"shot a\ncontrast a 0,0,5,5 >= 4.5:1", "2: contrast takes SHOT L,T,R,B >= RATIO"},
      {"shot a\ncontrast a 0,0,5,5 >= 0.5", "2: contrast takes SHOT L,T,R,B >= RATIO"},
      {"shot a\ncontrast a 0,0,5,5 >= 22", "2: contrast takes SHOT L,T,R,B >= RATIO"},
      {"shot a\ncontrast a 0,0,5,5", "2: contrast takes SHOT L,T,R,B >= RATIO"},
      {"shot a\ncontrast b 0,0,5,5 >= 3", "2: no shot \"b\" above this line"},
  };
  for (const Case& c : cases) {
    // A fresh page and error for each case, so a message left by the case before cannot make this
    // one pass.
    PageScript page;
    std::string error;
    EXPECT_FALSE(ParsePageScript(c.text, "page.xml", page, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ViewerPageScriptTest, TipLinesAreReadWithTheirPlaceAndWholeTextForThePictureTheyFollow) {
  ShownTip tip;
  // The tip's own text contains ": ", so only the colon right after the four numbers may end the
  // place. The negative top shows that a tip may reach above its window.
  ASSERT_TRUE(ParseTipLine("Tip shown at 12,-3,80,21: Player 1: left \\n seat", tip));
  EXPECT_EQ(tip.place.left, 12);
  EXPECT_EQ(tip.place.top, -3);
  EXPECT_EQ(tip.place.bottom, 21);
  EXPECT_EQ(tip.text, "Player 1: left \\n seat");
  // Near misses: another kind of line, a place of three numbers, a missing colon, and leading
  // spaces. A tip line has to match from its first character.
  for (const char* other : {"Rendered window \"window0\" (10x10) to out/a-window0.png", "Tip shown at 1,2,3: x",
                            "Tip shown at 1,2,3,4 x", "  Tip shown at 1,2,3,4: x"}) {
    EXPECT_FALSE(ParseTipLine(other, tip)) << other;
  }
  // A tip line belongs to the picture whose line it follows directly.
  const auto tips = ReadShownTips("Rendered window \"window0\" (10x10) to /tmp/out/page-window0-a.png\n"
                                  "Tip shown at 1,2,3,4: first\nTip shown at 5,6,7,8: second\n"
                                  "Rendered window \"window1\" (10x10) to out/page-window1-a.png\n"
                                  "page.lua: printed\nTip shown at 1,2,3,4: after a printed line\n"
                                  "Rendered window \"window0\" (10x10) to page-window0-b.png\nTip shown at 0,0,1,1: b\n");
  ASSERT_EQ(tips.size(), 2u);
  ASSERT_EQ(tips.count("page-window0-a.png"), 1u);
  ASSERT_EQ(tips.at("page-window0-a.png").size(), 2u);
  EXPECT_EQ(tips.at("page-window0-a.png")[1].text, "second");
  EXPECT_EQ(tips.at("page-window0-a.png")[1].place.left, 5);
  EXPECT_EQ(tips.count("page-window1-a.png"), 0u);
  ASSERT_EQ(tips.count("page-window0-b.png"), 1u);
  EXPECT_EQ(tips.at("page-window0-b.png")[0].text, "b");
}

TEST(ViewerPageScriptTest, ContrastIsTheWcagRatioOfTheTextsMostStandingOutPixelToItsGround) {
  const Colour black{0, 0, 0};
  const Colour white{255, 255, 255};
  EXPECT_NEAR(ContrastRatio(black, white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(white, black), 21.0, 1e-9);
  // Blue has a relative luminance of 0.0722, and the ratio adds 0.05 to both sides: 1.05 / 0.1222
  // is about 8.59.
  EXPECT_NEAR(ContrastRatio(white, Colour{0, 0, 255}), 8.59, 0.01);
  EXPECT_NEAR(ContrastRatio(Colour{118, 118, 118}, white), 4.54, 0.01) << "the lightest grey for body text on white";
  EXPECT_DOUBLE_EQ(ContrastRatio(Colour{64, 96, 192, 0}, Colour{64, 96, 192, 255}), 1.0) << "alpha is not read";

  // White text on a steel blue row, its edges blended into the row: the row is the ground, the
  // whitest pixel the text, whatever the order.
  const Colour row{64, 96, 192};
  const Colour edge{160, 176, 224};
  // The row colour appears four times, the edge and white twice each, so the row wins as ground
  // even though it is not the first pixel.
  std::vector<Colour> pixels{edge, white, row, row, edge, row, row, white};
  Colour ground;
  Colour text;
  EXPECT_NEAR(TextContrast(pixels, ground, text), ContrastRatio(white, row), 1e-9);
  EXPECT_EQ(std::tie(ground.r, ground.g, ground.b), std::tie(row.r, row.g, row.b));
  EXPECT_EQ(std::tie(text.r, text.g, text.b), std::tie(white.r, white.g, white.b));

  // A part of one colour, or none, shows no text.
  EXPECT_DOUBLE_EQ(TextContrast(std::vector<Colour>(4, row), ground, text), 1.0);
  // text still held white from the call above. A blue of 192 shows that it is set to the ground
  // when there is only one colour.
  EXPECT_EQ(text.b, 192);
  EXPECT_DOUBLE_EQ(TextContrast({}, ground, text), 1.0);
}

// ---------------------------------------------------------------------------------------
// The pages
// ---------------------------------------------------------------------------------------

TEST(ViewerPageTestFiles, EverySamplePageHasItsTest) {
  const std::vector<std::string> layouts = Stems(kLayoutFolder, ".xml");
  const std::vector<std::string> pages = Stems(kPagesFolder, ".page");
  // Stems gives an empty list for a folder it cannot open, and the loop below would then pass
  // without checking anything.
  ASSERT_FALSE(layouts.empty());
  for (const std::string& layout : layouts) {
    EXPECT_TRUE(std::binary_search(pages.begin(), pages.end(), layout)) << "no tests/host/pages/" << layout << ".page";
  }
}

// One written picture.
struct Picture {
  int width = 0;
  int height = 0;
  // Four bytes per pixel, row after row from the top. Empty means the file could not be read,
  // which is how Find recognises it.
  std::vector<std::uint8_t> rgba;

  // In a picture 10 wide, the pixel at 3, 2 starts at byte (2 * 10 + 3) * 4 = 92. Nothing is
  // checked here: callers first compare the point with the size or ask Holds. The channels come
  // back as int so that they compare with Colour and print as numbers.
  std::array<int, 4> At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
  }
  // Right and bottom are outside the rectangle, so 0,0,10,20 still fits a picture of 10x20.
  bool Holds(const Rect& r) const { return r.right <= width && r.bottom <= height; }
};

// A negative alpha in the colour leaves the pixel's alpha out: 9,9,9 matches both 9,9,9,0 and
// 9,9,9,255.
bool Matches(const std::array<int, 4>& pixel, const Colour& c) {
  return pixel[0] == c.r && pixel[1] == c.g && pixel[2] == c.b && (c.a < 0 || pixel[3] == c.a);
}

std::string Describe(const std::array<int, 4>& pixel) {
  return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]) + "," +
         std::to_string(pixel[3]);
}

// One replay's results and the checks on them. The order matters: Replay runs the viewer,
// ReadShots and ReadShownTips turn its output into m_shots and m_tips, and only then can
// CheckOrder and Check look anything up. gtest builds a new fixture for each page, so the maps
// start empty.
class ViewerPageTest : public testing::TestWithParam<std::string> {
 protected:
  // Runs the page's events through the viewer; the pictures land in the temporary folder.
  CommandResult Replay(const PageScript& page) {
    const std::wstring events = m_temp.Write("events.txt", page.events);
    // Under LeakSanitizer, a leak inside fontconfig would make the viewer exit with an error and
    // fail the exit code check, so leaks from that library are left out.
    const std::wstring suppressions = m_temp.Write("lsan.supp", "leak:libfontconfig.so\n");
    const auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
    // The cd makes the relative "out" folder land in the temporary folder, and a failed cd keeps
    // the viewer from starting. Standard error is merged into the output, so the checks on printed
    // lines see both streams.
    return OrvicTest::RunCommand("cd " + quoted(m_temp.Path().string()) + " && LSAN_OPTIONS=suppressions=" +
                                 quoted(plat::WideToUtf8(suppressions)) + " " +
                                 quoted(std::string(ORVIC_BIN_DIR) + "/orvic-viewer") + " " + quoted(Skin().string()) +
                                 " " + quoted(page.layout) + " --out out --events " +
                                 quoted(plat::WideToUtf8(events)) + " 2>&1");
  }
  // The page runs on a skin of its own: a page may write into it (a "reserve" dialog keeps its
  // rectangle in the layout folder at the exit), and the next run must start from the skin as
  // built. The page tests' own layouts lie in its layout folder too.
  std::filesystem::path Skin() {
    const std::filesystem::path root = m_skin.Root();
    // Overwriting lets this run again on the same copy, and a test's own layout wins over a sample
    // layout of the same name. A failed copy throws, which gtest reports as a failure of this
    // page.
    for (const std::string& own : Stems(kOwnLayoutFolder, ".xml")) {
      std::filesystem::copy_file(kOwnLayoutFolder / (own + ".xml"), root / "config/layout" / (own + ".xml"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return root;
  }

  // The windows each shot wrote, by the viewer's "Rendered window" lines: label and file.
  void ReadShots(const std::vector<std::string>& output) {
    const std::string prefix = "Rendered window \"";
    for (const std::string& line : output) {
      // rfind with position 0 looks only at the start of the line, so a script line that merely
      // mentions the words is passed over.
      if (line.rfind(prefix, 0) != 0) continue;
      const std::size_t labelEnd = line.find('"', prefix.size());
      const std::size_t to = line.rfind(" to ");
      if (labelEnd == std::string::npos || to == std::string::npos) continue;
      const std::string label = line.substr(prefix.size(), labelEnd - prefix.size());
      const std::string path = line.substr(to + 4);
      const std::size_t dash = path.rfind('-');
      // The shot's name lies between the last dash and the four characters of ".png":
      // "out/card_table-window0-avatar.png" gives "avatar". This counts on shot names that hold no
      // dash themselves.
      const std::string shot = dash == std::string::npos ? std::string() : path.substr(dash + 1, path.size() - dash - 5);
      // Windows stay in the order the viewer printed them. A reference without a label takes the
      // first entry, so this order decides which picture it means.
      m_shots[shot].push_back({label, path});
    }
  }

  // The tips a reference's window showed (its first window's, or the labelled one's); false
  // when the shot wrote no such picture.
  bool TipsOf(const ShotRef& ref, std::vector<ShownTip>& tips) const {
    // A picture without tips is not a failure: it returns true with an empty list, so CheckTip can
    // tell "no tip shown" from "no picture written".
    const auto shot = m_shots.find(ref.shot);
    if (shot == m_shots.end()) return false;
    for (const auto& [label, path] : shot->second) {
      if (!ref.window.empty() && label != ref.window) continue;
      // m_tips is keyed by the bare file name, while m_shots keeps the path as printed, so the
      // folder has to be cut off first.
      const auto found = m_tips.find(std::filesystem::path(path).filename().string());
      tips = found != m_tips.end() ? found->second : std::vector<ShownTip>();
      return true;
    }
    return false;
  }

  void CheckTip(const Expectation& e) {
    std::vector<ShownTip> tips;
    if (!TipsOf(e.shot, tips)) {
      ADD_FAILURE() << Where(e.line) << "shot \"" << e.shot.shot << (e.shot.window.empty() ? "" : "@" + e.shot.window)
                    << "\" wrote no picture";
      return;
    }
    std::string shown;
    for (const ShownTip& tip : tips) {
      const Rect& r = tip.place;
      // Touching edges count as inside: a tip at 12,5,50,40 lies within 0,0,50,40.
      const bool inside = r.left >= e.rect.left && r.top >= e.rect.top && r.right <= e.rect.right && r.bottom <= e.rect.bottom;
      // One tip with the right text and place is enough, whatever else the window shows. The
      // others are collected only for the failure message.
      if (tip.text == e.text && inside) return;
      shown += " \"" + tip.text + "\" at " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + ";";
    }
    ADD_FAILURE() << Where(e.line) << "no tip \"" << e.text << "\" inside the rectangle; the shot shows"
                  << (shown.empty() ? " no tip" : shown);
  }

  // The picture a reference names; null (with the failure told) when it was not written.
  const Picture* Find(const ShotRef& ref, int line) {
    const auto shot = m_shots.find(ref.shot);
    // Stands in for a shot that wrote nothing, so the loop runs zero times and falls through to
    // the failure below. It has to outlive the reference bound to it.
    const std::vector<std::pair<std::string, std::string>> none;
    const auto& windows = shot == m_shots.end() ? none : shot->second;
    for (const auto& [label, path] : windows) {
      if (!ref.window.empty() && label != ref.window) continue;
      // Each file is decoded once and kept for later expectations. An unreadable one stays in the
      // map as an empty picture, so it is reported again without another read. Pointers into a
      // std::map survive later insertions, which Check needs when it holds two pictures at once.
      auto [it, added] = m_pictures.try_emplace(path);
      if (added) it->second.rgba = OrvicTest::ReadPngRgba(path, it->second.width, it->second.height);
      if (it->second.rgba.empty()) break;
      return &it->second;
    }
    ADD_FAILURE() << Where(line) << "shot \"" << ref.shot << (ref.window.empty() ? "" : "@" + ref.window)
                  << "\" wrote no picture";
    return nullptr;
  }

  // Gives "<page>.page:<line>: ", so a failure points at the expectation in the page file rather
  // than at this code.
  std::string Where(int line) const { return GetParam() + ".page:" + std::to_string(line) + ": "; }

  void Check(const Expectation& e, const std::vector<std::string>& output) {
    // Never, Tip and Windows are settled before Find is called: the first names no shot, the
    // second needs no pixels, and for the third a shot without pictures can be the expected
    // result.
    if (e.kind == ExpectKind::Never) {
      for (const std::string& printed : output) {
        EXPECT_EQ(printed.find(e.text), std::string::npos) << Where(e.line) << "printed \"" << printed << "\"";
      }
      return;
    }
    if (e.kind == ExpectKind::Tip) {
      CheckTip(e);
      return;
    }
    if (e.kind == ExpectKind::Windows) {
      const auto shot = m_shots.find(e.shot.shot);
      // A shot that wrote no window has no entry in m_shots, and that is what "windows SHOT 0"
      // asks for.
      const std::size_t count = shot == m_shots.end() ? 0 : shot->second.size();
      EXPECT_EQ(count, static_cast<std::size_t>(e.number)) << Where(e.line) << "windows in shot " << e.shot.shot;
      return;
    }
    const Picture* picture = Find(e.shot, e.line);
    if (picture == nullptr) return;
    if (e.kind == ExpectKind::Pixel || e.kind == ExpectKind::PixelNot) {
      // Coordinates start at 0, so in a picture 10 wide the last valid x is 9.
      if (e.x >= picture->width || e.y >= picture->height) {
        ADD_FAILURE() << Where(e.line) << "the point lies outside the " << picture->width << "x" << picture->height
                      << " picture";
        return;
      }
      const std::array<int, 4> pixel = picture->At(e.x, e.y);
      // One comparison serves both kinds: Pixel wants the match to be true, PixelNot wants it to
      // be false.
      EXPECT_EQ(Matches(pixel, e.colour), e.kind == ExpectKind::Pixel) << Where(e.line) << "the pixel is " << Describe(pixel);
      return;
    }
    // All the kinds below loop over the rectangle with At, which does not check its bounds, so
    // this has to come first.
    if (!picture->Holds(e.rect)) {
      ADD_FAILURE() << Where(e.line) << "the rectangle leaves the " << picture->width << "x" << picture->height << " picture";
      return;
    }
    if (e.kind == ExpectKind::Count) {
      int n = 0;
      for (int y = e.rect.top; y < e.rect.bottom; ++y) {
        for (int x = e.rect.left; x < e.rect.right; ++x) n += Matches(picture->At(x, y), e.colour) ? 1 : 0;
      }
      const bool ok = e.op == CountOp::AtLeast ? n >= e.number : e.op == CountOp::AtMost ? n <= e.number : n == e.number;
      EXPECT_TRUE(ok) << Where(e.line) << n << " pixels of that colour";
      return;
    }
    if (e.kind == ExpectKind::Contrast) {
      // Pixels are gathered row by row from the top left. The order counts only on a tie, where
      // TextContrast takes the colour that reached the highest count first as the ground.
      std::vector<Colour> pixels;
      for (int y = e.rect.top; y < e.rect.bottom; ++y) {
        for (int x = e.rect.left; x < e.rect.right; ++x) {
          const std::array<int, 4> p = picture->At(x, y);
          pixels.push_back(Colour{p[0], p[1], p[2], p[3]});
        }
      }
      Colour ground;
      Colour text;
      const double ratio = TextContrast(pixels, ground, text);
      EXPECT_GE(ratio, e.ratio) << Where(e.line) << "text " << text.r << "," << text.g << "," << text.b << " on "
                                << ground.r << "," << ground.g << "," << ground.b << ": " << ratio << ":1";
      return;
    }
    // Only Same and Differs get this far, the two kinds that name a second shot. The pictures may
    // differ in size as long as the rectangle fits both.
    const Picture* other = Find(e.other, e.line);
    if (other == nullptr) return;
    if (!other->Holds(e.rect)) {
      ADD_FAILURE() << Where(e.line) << "the rectangle leaves the second picture";
      return;
    }
    int differing = 0;
    std::string first;
    for (int y = e.rect.top; y < e.rect.bottom; ++y) {
      for (int x = e.rect.left; x < e.rect.right; ++x) {
        // All four channels are compared, so a difference in alpha alone counts as a differing
        // pixel.
        if (picture->At(x, y) == other->At(x, y)) continue;
        if (differing++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
    if (e.kind == ExpectKind::Same) {
      EXPECT_EQ(differing, 0) << Where(e.line) << differing << " pixels differ, the first at " << first;
    } else {
      EXPECT_GT(differing, 0) << Where(e.line) << "the two pictures are the same there";
    }
  }

  // The printed lines and the shots in the order the page file gives them.
  void CheckOrder(const PageScript& page, const std::vector<std::string>& output) {
    // The first output line no mark has used yet. Each search starts here and may skip unrelated
    // lines, so marks need the right order but not neighbouring lines.
    std::size_t next = 0;
    for (const OrderedMark& mark : page.marks) {
      if (mark.isShot && m_shots.count(mark.text) == 0) continue;  // a shot of no window prints nothing
      // The leading dash keeps shot "held" from matching a file that ends in "-withheld.png".
      const std::string shotEnd = "-" + mark.text + ".png";
      std::size_t at = next;
      for (; at < output.size(); ++at) {
        const std::string& line = output[at];
        // A shot of several windows is matched at the first of its lines that is found. The lines
        // of its other windows are skipped by the next search like any unrelated output.
        const bool hit = mark.isShot ? line.rfind("Rendered window", 0) == 0 && line.size() >= shotEnd.size() &&
                                           line.compare(line.size() - shotEnd.size(), shotEnd.size(), shotEnd) == 0
                                     : line == mark.text;
        if (hit) break;
      }
      if (at == output.size()) {
        ADD_FAILURE() << Where(mark.line) << (mark.isShot ? "shot \"" + mark.text + "\"" : "\"" + mark.text + "\"")
                      << " is not printed after what the lines above expect";
        // Stops at the first mark not found: without its position there is no starting point for
        // the later ones, and they would only add misleading failures.
        return;
      }
      // Moving past the hit means one line cannot serve two marks: the same "prints" text given
      // twice needs two printed lines.
      next = at + 1;
    }
  }

  TempFolder m_temp;
  OrvicTest::SampleSkinCopy m_skin;
  // By shot name: the label and file path of each window, in printed order.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_shots;
  // By file path as printed; filled by Find on first use.
  std::map<std::string, Picture> m_pictures;
  std::map<std::string, std::vector<ShownTip>> m_tips;  // by picture file name
};

TEST_P(ViewerPageTest, RespondsAsItsPageFileSays) {
  PageScript page;
  std::string error;
  // The parser's error starts with its line number, so the message reads like "name.page:3:
  // reason".
  ASSERT_TRUE(ParsePageScript(ReadText(kPagesFolder / (GetParam() + ".page")), GetParam() + ".xml", page, error))
      << GetParam() << ".page:" << error;
  const CommandResult r = Replay(page);
  // Ends the test here, since the output of a run that broke off says little about the separate
  // expectations. The checks further down do not stop the test, so one run reports every
  // expectation that fails.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> output = Lines(r.output);
  // The "; " in front is part of the match: without it, "10 component(s) still live" would pass as
  // well.
  EXPECT_NE(r.output.find("; 0 component(s) still live\n"), std::string::npos) << r.output;
  for (const std::string& line : output) EXPECT_EQ(line.find("[log 0]"), std::string::npos) << line;
  // Both lookups must be filled before the checks: with m_shots empty, CheckOrder would skip every
  // shot as one without windows.
  ReadShots(output);
  m_tips = ReadShownTips(r.output);
  CheckOrder(page, output);
  for (const Expectation& e : page.expectations) Check(e, output);
  if (HasFailure()) std::printf("The viewer printed:\n%s", r.output.c_str());
}

// One test per page file, listed when the test program starts.
INSTANTIATE_TEST_SUITE_P(SamplePages, ViewerPageTest, testing::ValuesIn(Stems(kPagesFolder, ".page")),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           // gtest accepts only letters, digits and underscores in these names,
                           // and they must be unique, so two pages may not differ only in
                           // characters replaced here: "a-b" and "a_b" would both become "a_b".
                           // The cast is needed because isalnum is undefined for negative char
                           // values.
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                           return name;
                         });

}  // namespace
