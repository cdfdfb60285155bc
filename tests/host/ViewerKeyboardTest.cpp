// orvic-viewer on the sample pages, typed into as a user does: a press on a control, then keys and characters
// from the events file. What the keys changed is compared pixel for pixel with the same layout rendered with
// that result already in it (a copy of the sample skin whose layout holds the typed text, the caret put at
// its end by a press), and the pages' handlers print what they heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "HostTestFiles.h"
#include "SampleSkinCopy.h"
#include "ViewerPngReader.h"

namespace ViewerKeyboardTesting {

using OrvicTest::CommandResult;
using OrvicTest::TempFolder;

// A rectangle of a shot: left, top, right, bottom (the last two exclusive).
struct ShotArea {
  int left, top, right, bottom;
};

// A text of a layout and what it becomes in the copy of the skin.
using Replacement = std::pair<std::string, std::string>;

std::string KeyQuoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
bool Printed(const CommandResult& r, const std::string& text) { return r.output.find(text) != std::string::npos; }
std::size_t CountMatches(const std::string& text, const std::regex& pattern) {
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

class ViewerKeyboardTest : public testing::Test {
 protected:
  // Runs the viewer on a skin's layout with the events; the shots go to the folder `out`. Under the leak
  // checker, fontconfig's process-wide configuration is not the viewer's leak.
  CommandResult Replay(const std::filesystem::path& skin, const std::string& layout, const std::string& events,
                       const std::string& out) {
    const std::wstring script = m_temp.Write(out + ".events", events);
    const std::wstring suppressions = m_temp.Write("lsan.supp", "leak:libfontconfig.so\n");
    CommandResult r = OrvicTest::RunCommand(
        "cd " + KeyQuoted(m_temp.Path()) +
        " && LSAN_OPTIONS=suppressions=" + KeyQuoted(plat::WideToUtf8(suppressions)) + " \"" +
        std::string(ORVIC_BIN_DIR) + "/orvic-viewer\" " + KeyQuoted(skin) + " " + layout + " --events " +
        KeyQuoted(plat::WideToUtf8(script)) + " --out " + KeyQuoted(m_temp.Path() / out) + " 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(Printed(r, "[log 0]")) << r.output;
    return r;
  }
  CommandResult ReplaySample(const std::string& layout, const std::string& events, const std::string& out) {
    return Replay(m_sample.Root(), layout, events, out);
  }
  // A copy of the sample skin whose layout has the texts replaced (each found exactly once).
  std::filesystem::path SkinWith(const std::string& layout, const std::vector<Replacement>& replacements) {
    const std::filesystem::path skin = OrvicTest::CopySampleSkin(m_temp.Path() / ("skin-" + layout));
    const std::filesystem::path file = skin / "config/layout" / layout;
    std::string text;
    {
      std::ifstream in(file, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const auto& [from, to] : replacements) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " stands more than once";
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return skin;
  }
  // The straight RGBA pixels of an area of a shot, row by row; empty when the shot is missing.
  std::vector<std::uint8_t> Pixels(const std::string& out, const std::string& file, ShotArea area) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgba = OrvicTest::ReadPngRgba((m_temp.Path() / out / file).string(), width, height);
    EXPECT_FALSE(rgba.empty()) << out << "/" << file;
    std::vector<std::uint8_t> pixels;
    if (rgba.empty() || area.right > width || area.bottom > height) return pixels;
    for (int y = area.top; y < area.bottom; ++y) {
      const auto from = rgba.begin() + (static_cast<std::ptrdiff_t>(y) * width + area.left) * 4;
      pixels.insert(pixels.end(), from, from + static_cast<std::ptrdiff_t>(area.right - area.left) * 4);
    }
    return pixels;
  }

  // The rows of ink (anything but the fields' white) inside an area of a shot, top first: each run of rows
  // with ink, with the left and right ends of the ink in it.
  std::vector<ShotArea> InkRows(const std::string& out, const std::string& file, ShotArea area) {
    const std::vector<std::uint8_t> pixels = Pixels(out, file, area);
    const int width = area.right - area.left;
    std::vector<ShotArea> rows;
    bool inRow = false;
    for (int y = 0; y < area.bottom - area.top && !pixels.empty(); ++y) {
      int left = width;
      int right = -1;
      for (int x = 0; x < width; ++x) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        if (pixels[i] > 0xF0 && pixels[i + 1] > 0xF0 && pixels[i + 2] > 0xF0) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
      if (right < 0) {
        inRow = false;
        continue;
      }
      if (!inRow) rows.push_back(ShotArea{area.left + left, area.top + y, area.left + right, area.top + y + 1});
      ShotArea& row = rows.back();
      row = ShotArea{std::min(row.left, area.left + left), row.top, std::max(row.right, area.left + right),
                     area.top + y + 1};
      inRow = true;
    }
    return rows;
  }

  TempFolder m_temp;
  OrvicTest::SampleSkinCopy m_sample;  // the viewer may write into the skin it runs on
};

// Two pictures of the same area, equal pixel for pixel (the count of differing pixels otherwise).
testing::AssertionResult SamePixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.empty() || a.size() != b.size()) return testing::AssertionFailure() << "the areas were not read alike";
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.size(); i += 4)
    differing += std::equal(a.begin() + static_cast<std::ptrdiff_t>(i), a.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                            b.begin() + static_cast<std::ptrdiff_t>(i))
                     ? 0
                     : 1;
  if (differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differing << " of " << a.size() / 4 << " pixels differ";
}

// The sample's edit page: the name field at (110, 44), the password field 34 pixels below it, the digits-only
// number field 34 below that, each 194 x 22.
constexpr ShotArea kNameField{110, 44, 304, 66};
constexpr ShotArea kPasswordField{110, 78, 304, 100};
constexpr ShotArea kNumberField{110, 112, 304, 134};
// The multi-line digits field below them, 194 x 57.
constexpr ShotArea kNumbersField{110, 146, 304, 203};

TEST_F(ViewerKeyboardTest, TheEditPageTakesTypedTextBackspaceTabToThePasswordAndDigitsOnly) {
  const CommandResult typed = ReplaySample("edit.xml",
                                           "click 200 55\nchar X\nshot typed\n"
                                           "key Backspace\nshot erased\n"
                                           "key Tab\nchar ab\nshot password\n"
                                           "click 300 123\nchar 4a2\nshot digits\n",
                                           "typed");
  // The page's handler heard the typed character before the shot, and Backspace once more; the other fields
  // have no handler.
  const std::regex changed("edit_page\\.lua: text of \\d+ changed\n");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(typed.output, first, changed)) << typed.output;
  EXPECT_LT(static_cast<std::size_t>(first.position(0)), typed.output.find("edit-window0-typed.png")) << typed.output;
  EXPECT_EQ(CountMatches(typed.output, changed), 2u) << typed.output;

  // The same page with the results in its layout, each field pressed at its end.
  const std::filesystem::path expected =
      SkinWith("edit.xml",
               {{"\"Ada Lovelace\"", "\"Ada LovelaceX\""}, {"\"secret\"", "\"secretab\""}, {"\"1815\"", "\"181542\""}});
  Replay(expected, "edit.xml",
         "click 300 55\nshot name\nclick 300 89\nshot password\nclick 300 "
         "123\nshot number\n",
         "expected");
  ReplaySample("edit.xml", "click 300 55\nshot name\n", "sample");

  const auto typedName = Pixels("typed", "edit-window0-typed.png", kNameField);
  EXPECT_TRUE(SamePixels(typedName, Pixels("expected", "edit-window0-name.png", kNameField)))
      << "the name field reads \"Ada LovelaceX\"";
  EXPECT_FALSE(SamePixels(typedName, Pixels("sample", "edit-window0-name.png", kNameField)));
  EXPECT_TRUE(SamePixels(Pixels("typed", "edit-window0-erased.png", kNameField),
                         Pixels("sample", "edit-window0-name.png", kNameField)))
      << "Backspace took the X away again";
  EXPECT_TRUE(SamePixels(Pixels("typed", "edit-window0-password.png", kPasswordField),
                         Pixels("expected", "edit-window0-password.png", kPasswordField)))
      << "Tab went to the password field, whose six stars gained two";
  EXPECT_TRUE(SamePixels(Pixels("typed", "edit-window0-digits.png", kNumberField),
                         Pixels("expected", "edit-window0-number.png", kNumberField)))
      << "the number field kept the digits of \"4a2\"";
}

TEST_F(ViewerKeyboardTest, TheEditPagesNumbersFieldBreaksItsLineOnEnter) {
  // The multi-line digits field takes Enter as its line break, not as the default button's key: the typed 7
  // stands alone on a new last row at the left margin, below "159". (The field scrolls by its caret rule
  // while typing and to the text's end when a layout sets the text, so the two pictures are not compared
  // whole.)
  ReplaySample("edit.xml",
               "click 250 200\nkey Enter\nchar 7\nshot typed\nkey "
               "Backspace\nkey Backspace\nchar 7\nshot joined\n",
               "typed");
  const std::vector<ShotArea> rows = InkRows("typed", "edit-window0-typed.png", kNumbersField);
  ASSERT_GE(rows.size(), 2u);
  const ShotArea seven = rows.back();
  const ShotArea above = rows[rows.size() - 2];
  EXPECT_LT(seven.left, 120) << "at the left margin";
  EXPECT_LT(seven.right - seven.left, 12) << "one digit and the caret";
  EXPECT_GT(above.right - above.left, 2 * (seven.right - seven.left)) << "\"159\" above it";
  // Backspace takes the line break away again: the 7 joins the row above, and the field, three lines high,
  // shows "3", "14" and "1597" where it showed "14", "159" and "7".
  const std::vector<ShotArea> joined = InkRows("typed", "edit-window0-joined.png", kNumbersField);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(joined.size(), 3u);
  EXPECT_LT(joined.front().right - joined.front().left, rows.front().right - rows.front().left) << "\"3\" on top";
  EXPECT_GT(joined.back().right - joined.back().left, above.right - above.left) << "\"1597\"";
}

TEST_F(ViewerKeyboardTest, TheEditPagesNumbersFieldShowsOnlyWholeLines) {
  // Lines typed below the field's last one scroll it, and the way back up scrolls it again: every line of
  // digits it then shows is drawn as tall as the lines of the field before any input. A press on the name
  // field takes the caret away before each picture, so that only the digits are measured.
  ReplaySample("edit.xml", "shot lines\n", "start");
  const std::vector<ShotArea> start = InkRows("start", "edit-window0-lines.png", kNumbersField);
  ASSERT_EQ(start.size(), 3u) << "\"3\", \"14\" and \"159\"";
  const int lineInk = start.front().bottom - start.front().top;
  for (const ShotArea& row : start) ASSERT_EQ(row.bottom - row.top, lineInk);

  const std::string addTwoLines = "click 150 191\nkey End\nkey Enter\nchar 8\nkey Enter\nchar 9\n";
  struct Case {
    const char* what;
    std::string events;
    std::size_t lines;
  };
  const Case cases[] = {
      {"two lines typed after the last", addTwoLines, 3},
      {"one line typed after the last", "click 150 191\nkey End\nkey Enter\nchar 8\n", 3},
      {"then back up to the first line", addTwoLines + "key Up\nkey Up\nkey Up\nkey Up\n", 3},
      {"then down again to the last", addTwoLines + "key Up\nkey Up\nkey Up\nkey Up\nkey Down\nkey Down\nkey Down\nkey Down\n", 3},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = "lines" + std::to_string(++run);
    ReplaySample("edit.xml", c.events + "click 200 55\nshot lines\n", out);
    const std::vector<ShotArea> rows = InkRows(out, "edit-window0-lines.png", kNumbersField);
    EXPECT_EQ(rows.size(), c.lines);
    for (const ShotArea& row : rows) {
      EXPECT_EQ(row.bottom - row.top, lineInk) << "the line of digits at y " << row.top << " to " << row.bottom;
    }
  }
}

TEST_F(ViewerKeyboardTest, TheComboBoxEditTakesTypedTextAndTellsItsHandler) {
  // The "Colour" combo box near the bottom of the page: its edit reads "Blue".
  const CommandResult typed =
      ReplaySample("combobox.xml", "click 60 162\nchar z\nshot typed\nkey Backspace\nshot erased\n", "typed");
  const std::regex edited("combobox_page\\.lua: combo box \\d+ text edited\n");
  EXPECT_EQ(CountMatches(typed.output, edited), 2u) << "once for the character, once for Backspace\n" << typed.output;
  const std::filesystem::path expected = SkinWith("combobox.xml", {{"Value=\"Blue\"", "Value=\"Bluez\""}});
  Replay(expected, "combobox.xml", "click 140 162\nshot colour\n", "expected");
  ReplaySample("combobox.xml", "click 140 162\nshot colour\n", "sample");
  constexpr ShotArea colour{20, 150, 180, 174};
  const auto typedColour = Pixels("typed", "combobox-window0-typed.png", colour);
  EXPECT_TRUE(SamePixels(typedColour, Pixels("expected", "combobox-window0-colour.png", colour)))
      << "the edit reads \"Bluez\"";
  EXPECT_FALSE(SamePixels(typedColour, Pixels("sample", "combobox-window0-colour.png", colour)));
  EXPECT_TRUE(SamePixels(Pixels("typed", "combobox-window0-erased.png", colour),
                         Pixels("sample", "combobox-window0-colour.png", colour)));
}

TEST_F(ViewerKeyboardTest, TheChatBoxTakesTypedTextAndALineBreak) {
  // A press after the link of the RichEdit2's markup, two characters, Enter, two more.
  ReplaySample("richedit2.xml", "click 200 70\nchar Hi\nkey Enter\nchar yo\nshot typed\n", "typed");
  const std::filesystem::path expected =
      SkinWith("richedit2.xml", {{"see the route&lt;/a&gt;\"", "see the route&lt;/a&gt;Hi&lt;br&gt;yo\""}});
  Replay(expected, "richedit2.xml", "click 200 90\nshot chat\n", "expected");
  ReplaySample("richedit2.xml", "click 200 70\nshot chat\n", "sample");
  constexpr ShotArea page{0, 0, 300, 130};
  const auto typedChat = Pixels("typed", "richedit2-window0-typed.png", page);
  EXPECT_TRUE(SamePixels(typedChat, Pixels("expected", "richedit2-window0-chat.png", page)));
  EXPECT_FALSE(SamePixels(typedChat, Pixels("sample", "richedit2-window0-chat.png", page)));
}

TEST_F(ViewerKeyboardTest, TheListBoxSelectsTheRowTheArrowKeysReachWithEnter) {
  // "Fruits" with EnableKey: a press selects "Apple", Down moves to "Banana", Enter selects it.
  const CommandResult keyed =
      ReplaySample("listbox.xml", "move 40 26\nclick 40 26\nkey Down\nkey Enter\nshot keyed\n", "keyed");
  const std::string apple = "listbox_page.lua: list 2 selected row 0 (data 0)\n";
  const std::string banana = "listbox_page.lua: list 2 selected row 1 (data 0)\n";
  ASSERT_TRUE(Printed(keyed, apple)) << keyed.output;
  ASSERT_TRUE(Printed(keyed, banana)) << keyed.output;
  EXPECT_LT(keyed.output.find(apple), keyed.output.find("listbox_page.lua: list 2 hovers row 1")) << keyed.output;
  EXPECT_LT(keyed.output.find("listbox_page.lua: list 2 hovers row 1"), keyed.output.find(banana)) << keyed.output;
  // The list looks as after a press on "Banana": its row hovered and selected.
  ReplaySample("listbox.xml", "move 40 46\nclick 40 46\nshot pressed\n", "pressed");
  constexpr ShotArea fruits{16, 16, 136, 116};
  EXPECT_TRUE(SamePixels(Pixels("keyed", "listbox-window0-keyed.png", fruits),
                         Pixels("pressed", "listbox-window0-pressed.png", fruits)));
}

TEST_F(ViewerKeyboardTest, TheTreeOpensTheItemThePressSelectedOnRight) {
  // The native tree page: a press on the first item's label ("Fruit"), then Right.
  const CommandResult keyed =
      ReplaySample("nativetree.xml", "move 70 27\nclick 70 27\nshot selected\nkey Right\nshot opened\n", "keyed");
  EXPECT_TRUE(Printed(keyed, "nativetree_page.lua: tree 3 clicked item 1\n")) << keyed.output;
  // The same as a press on the item's button after it was selected.
  ReplaySample("nativetree.xml", "move 70 27\nclick 70 27\nmove 27 27\nclick 27 27\nshot opened\n", "pressed");
  constexpr ShotArea page{0, 0, 240, 160};
  const auto opened = Pixels("keyed", "nativetree-window0-opened.png", page);
  EXPECT_TRUE(SamePixels(opened, Pixels("pressed", "nativetree-window0-opened.png", page)));
  EXPECT_FALSE(SamePixels(opened, Pixels("keyed", "nativetree-window0-selected.png", page))) << "the children show";
}

TEST_F(ViewerKeyboardTest, TheMenuHighlightsARowOnDownAndPicksItOnEnter) {
  // The page's menu holds the focus since it was shown; Down goes to its first row, "Open".
  const CommandResult keyed = ReplaySample("menu.xml", "key Down\nshot down\nkey Enter\nshot picked\n", "keyed");
  const std::string picked = "menu_page.lua: row 0 of menu 4 clicked\n";
  ASSERT_TRUE(Printed(keyed, picked)) << keyed.output;
  EXPECT_LT(keyed.output.find("menu-window0-down.png"), keyed.output.find(picked)) << "picked on Enter only";
  // Down shows "Open" as the pointer resting on it does; the picked menu closes.
  ReplaySample("menu.xml", "move 50 50\nshot hover\n", "hover");
  ReplaySample("menu.xml", "shot page\n", "page");
  constexpr ShotArea menu{16, 40, 120, 110};
  EXPECT_TRUE(
      SamePixels(Pixels("keyed", "menu-window0-down.png", menu), Pixels("hover", "menu-window0-hover.png", menu)));
  EXPECT_FALSE(
      SamePixels(Pixels("keyed", "menu-window0-picked.png", menu), Pixels("page", "menu-window0-page.png", menu)));
}

TEST_F(ViewerKeyboardTest, EnterOnTheMenusSaveRowOpensItsSubMenuBesideTheRow) {
  // Down twice goes to "Save", whose sub-menu Enter opens: the page then looks as after the
  // pointer rested on "Save" for the hover delay.
  const CommandResult keyed = ReplaySample("menu.xml", "key Down\nkey Down\nkey Enter\nshot keyed\n", "keyed");
  EXPECT_TRUE(Printed(keyed, "menu_page.lua: sub-menu of row 1 opens\n")) << keyed.output;
  EXPECT_FALSE(Printed(keyed, "clicked")) << keyed.output;
  ReplaySample("menu.xml", "move 50 70\nwait 600\nshot rested\n", "rested");
  constexpr ShotArea page{0, 0, 240, 140};
  EXPECT_TRUE(
      SamePixels(Pixels("keyed", "menu-window0-keyed.png", page), Pixels("rested", "menu-window0-rested.png", page)));
}

TEST_F(ViewerKeyboardTest, TheDialogHearsEscapeAndEnterPressesItsDefaultButton) {
  // A press on the dialog's empty middle gives it the keyboard.
  const CommandResult keyed =
      ReplaySample("dialog.xml", "move 180 120\nclick 180 120\nkey Escape\nkey Enter\n", "keyed");
  const std::string escape = "sample_skin.lua: Escape pressed in the dialog\n";
  const std::string ok = "sample_skin.lua: OK clicked (1)\n";
  ASSERT_TRUE(Printed(keyed, escape)) << keyed.output;
  ASSERT_TRUE(Printed(keyed, ok)) << keyed.output;
  EXPECT_LT(keyed.output.find(escape), keyed.output.find(ok)) << keyed.output;
  EXPECT_EQ(keyed.output.find(escape), keyed.output.rfind(escape)) << "once, for the key going down\n" << keyed.output;
}

}  // namespace ViewerKeyboardTesting
