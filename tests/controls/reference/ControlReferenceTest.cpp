// The control reference page against the descriptors it is written from: the page in the tree
// is the page the descriptors give today, it names every type of the sample skin, and a change
// to a descriptor (a row, a default, a signature, a control) changes the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/ControlList.h"
#include "reference/ControlReference.h"

namespace {

namespace fs = std::filesystem;
using OrvicTest::Reference::TypeNames;

// The tests build the path of every file they read from the tree on this macro, so none of them is
// looked up in the working directory.
const fs::path kSource = ORVIC_SOURCE_DIR;
// Kept relative because it has two uses: joined to kSource it is the file to read, and as it
// stands it is what the page writers are given, so the place of the tree on one machine is not
// passed to them.
const std::string kNamesShown = "examples/resources/config/name2id.xml";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A final line break adds no empty entry: "a\nb" and "a\nb\n" both give two lines. A carriage
// return would stay at the end of its line and count as a difference.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The whole line has to be equal. A table row with one more cell or other spacing is no match,
// which a plain search in the text would let through.
bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& candidate : Lines(text)) {
    if (candidate == line) return true;
  }
  return false;
}

// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After a
// failure the caller goes on with an empty map, and the test is already marked as failed.
TypeNames SampleNames() {
  std::string error;
  TypeNames names = OrvicTest::Reference::ReadTypeNames((kSource / kNamesShown).string(), error);
  EXPECT_FALSE(names.empty()) << error;
  return names;
}

// The verdict is the comparison of the two whole texts; the split into lines serves only to tell
// the reader where they part.
TEST(ControlReference, PageMatchesTheDescriptors) {
  const std::string expected = OrvicTest::Reference::WriteModuleControlReference(SampleNames(), kNamesShown);
  const std::string page = ReadFile(kSource / "docs/controls.md");
  if (page == expected) return;
  const std::vector<std::string> have = Lines(page);
  const std::vector<std::string> want = Lines(expected);
  std::size_t line = 0;
  while (line < have.size() && line < want.size() && have[line] == want[line]) ++line;
  // When one text is the start of the other, the index is past the end of the shorter list, so
  // each side is checked before it is read and prints "(end)" instead.
  ADD_FAILURE() << "docs/controls.md differs from the control descriptors from line " << line + 1 << ":\n  page:  "
                << (line < have.size() ? have[line] : "(end)") << "\n  descriptors: "
                << (line < want.size() ? want[line] : "(end)")
                << "\nwrite it again with: cmake --build build --target control-reference";
}

TEST(ControlReference, PageNamesEveryTypeOfTheSampleSkin) {
  const std::string page = ReadFile(kSource / "docs/controls.md");
  // The map returned here is bound by the loop itself and lives until the loop ends, so the
  // references to id and names stay valid.
  for (const auto& [id, names] : SampleNames()) {
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      // The control's own section says which type names stand for it.
      bool listed = false;
      for (const std::string& line : Lines(page)) {
        // The space after the number keeps component 29 from matching the line of component 290,
        // and the backticks keep a name from matching inside a longer one. Both must be on the
        // same line, so a name listed under another component does not count.
        if (line.starts_with("- Component " + std::to_string(id) + " ") && line.find("`" + name + "`") != std::string::npos) {
          listed = true;
        }
      }
      EXPECT_TRUE(listed) << "type " << name << " (" << id << ") is not listed in docs/controls.md";
    }
  }
}

// A control of the test's own, with one row of each form the page writes differently.
constexpr Orvic::PropertyRowData kProbeRows[] = {
    {L"ProbeFlag", 0x7F0001, kTextKindBool, L"1"},
    {L"BeHaveRule", 0x100B09, kTextKindEnum, L"1"},
    {L"ProbeImage", 0x7F0003, kTextKindImage, L"(empty)"},
    {L"ProbeCount", 0x7F0004, kTextKindInt},
    {L"ProbeColour", 0x7F0005, kTextKindColor, L"0x00FF00"},
    {L"ProbeUnsaid", 0x7F0006, kTextKindInt, Orvic::kNotGiven},
};
// The three forms are a signature with arguments, a row with neither, and a signature marked as
// not given whose argument text is still written.
constexpr Orvic::EventRowData kProbeEvents[] = {
    {L"OnProbeClick", 41, L"oiii", L"x, y"},
    {L"OnProbeSilent", 42},
    {L"OnProbeNever", 43, Orvic::kNotGiven, L"never fired"},
};
// A shared group of the probe's, and the defaults the probe has of its own for a shared row
// and for a common one.
constexpr Orvic::PropertyRowData kProbeGroupRows[] = {
    {L"ProbeShared", 0x7F0007, kTextKindInt, L"0"},
};
// The descriptor refers to its groups and rows and does not own them, so these arrays stand at
// namespace scope; a constexpr descriptor can only point at static storage.
constexpr std::span<const Orvic::PropertyRowData> kProbeGroups[] = {kProbeGroupRows};
// ProbeShared is 0 in the group and 2 here, so the page must show 2. AutoSize is in none of the
// probe's own tables, so it has to appear in the separate list of common properties.
constexpr Orvic::PropertyRowData kProbeSharedDefaults[] = {
    {L"ProbeShared", 0x7F0007, kTextKindInt, L"2"},
    {L"AutoSize", 0x100209, kTextKindBool, L"1"},
};
// The class id 0x7F0000 is 8323072 in decimal, and the page is expected to show both. The pipe in
// the summary would end a table cell early if the writer did not escape it.
constexpr Orvic::ControlDescriptor kProbe{0x7F0000, nullptr, kProbeGroups, kProbeRows, kProbeEvents, 1, true,
                                          L"A probe | with a pipe.", kProbeSharedDefaults};

// The expected lines come from a made-up control, so a change to a real control's descriptor does
// not touch them.
TEST(ControlReference, WritesDefaultsAndSignaturesAsALayoutAndAScriptSeeThem) {
  const TypeNames names = {{0x7F0000, {"Probe", "ProbeAlias"}}};
  // The single descriptor is passed as a span of one element. The names are keyed by the same id
  // as kProbe, which is how the two type names reach its section.
  const std::string page = OrvicTest::Reference::WriteControlReference(std::span(&kProbe, 1), names, "names.xml");
  struct Case {
    const char* what;
    std::string line;
  };
  // The stored texts are not what the page shows: "1" becomes `true` for a boolean and
  // `ForwardOnly` for BeHaveRule, whose keywords count from 0. A default left out is a dash, while
  // kNotGiven is written as "not given", so the two must stay distinct.
  const Case cases[] = {
      {"the heading", "### Probe (8323072)"},
      {"the type names", "- Component 8323072 (0x7F0000); type names in the sample skin: `Probe`, `ProbeAlias`."},
      {"an index row with the summary's pipe escaped",
       "| [Probe (8323072)](#probe-8323072) | `Probe`, `ProbeAlias` | 8323072 (0x7F0000) | A probe \\| with a pipe. |"},
      {"a boolean default as a word", "| `ProbeFlag` | `true` / `false` | `true` |"},
      {"an enumeration's keywords and its default keyword",
       "| `BeHaveRule` | `All`, `ForwardOnly`, `BackwardOnly` | `ForwardOnly` |"},
      {"a described default in words", "| `ProbeImage` | image description | empty |"},
      {"an unrecorded default", "| `ProbeCount` | integer | — |"},
      {"a colour default", "| `ProbeColour` | colour | `0x00FF00` |"},
      {"a default the description does not give", "| `ProbeUnsaid` | integer | not given |"},
      {"a shared group's row with the control's own default", "| `ProbeShared` | integer | `2` |"},
      {"the common rows the control starts otherwise",
       "Common properties that start with another value in this control:"},
      {"a common row with the control's own default", "| `AutoSize` | `true` / `false` | `true` |"},
      {"a signature with its arguments", "| `OnProbeClick` | 41 | `oiii` | x, y |"},
      {"an unrecorded signature", "| `OnProbeSilent` | 42 | — | — |"},
      {"a signature the description does not give", "| `OnProbeNever` | 43 | not given | never fired |"},
  };
  for (const Case& c : cases) EXPECT_TRUE(HasLine(page, c.line)) << c.what << ": no line\n  " << c.line;
}

TEST(ControlReference, AChangedDescriptorChangesThePage) {
  const TypeNames names = SampleNames();
  const std::string today = OrvicTest::Reference::WriteModuleControlReference(names, kNamesShown);
  // The list is copied so that the module's own table stays as it is. The copied descriptors still
  // refer to the original rows and events.
  const std::vector<Orvic::ControlDescriptor> controls(std::begin(Orvic::kControlDescriptors),
                                                       std::end(Orvic::kControlDescriptors));
  // An index is kept and not an iterator, because each case below has its own copy of the list and
  // the same position is valid in all of them.
  const std::size_t button = static_cast<std::size_t>(
      std::find_if(controls.begin(), controls.end(), [](const auto& c) { return c.classId == 290; }) - controls.begin());
  // A search that finds nothing gives controls.size(), which must stop the test before it is used
  // as an index.
  ASSERT_LT(button, controls.size());

  // The rows are copied into vectors because the descriptor gives only a read-only view of them.
  std::vector<Orvic::PropertyRowData> rows(controls[button].rows.begin(), controls[button].rows.end());
  std::vector<Orvic::EventRowData> events(controls[button].events.begin(), controls[button].events.end());
  std::vector<Orvic::PropertyRowData> addedRow = rows;
  addedRow.push_back({L"ProbeNewRow", 0x7F0010, kTextKindInt});
  std::vector<Orvic::PropertyRowData> newDefault = rows;
  // Changing the first row needs control 290 to have at least one row; the signature change below
  // needs at least one event in the same way.
  newDefault.front().defaultText = L"probe-default";
  std::vector<Orvic::EventRowData> newSignature = events;
  newSignature.front().signature = L"oissb";

  struct Case {
    const char* what;
    std::vector<Orvic::ControlDescriptor> controls;
    std::string shows;  // a text the changed page holds and today's does not ("" for a removal)
  };
  std::vector<Case> cases;
  cases.push_back({"a row added", controls, "`ProbeNewRow`"});
  // The descriptor now refers to the vector's storage, so addedRow, newDefault and newSignature
  // must outlive the loop below and must not grow after this point.
  cases.back().controls[button].rows = addedRow;
  cases.push_back({"a default changed", controls, "`probe-default`"});
  cases.back().controls[button].rows = newDefault;
  cases.push_back({"a signature changed", controls, "`oissb`"});
  cases.back().controls[button].events = newSignature;
  cases.push_back({"a control removed", controls, ""});
  cases.back().controls.erase(cases.back().controls.begin() + static_cast<std::ptrdiff_t>(button));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string changed = OrvicTest::Reference::WriteControlReference(c.controls, names, kNamesShown);
    EXPECT_NE(changed, today);
    // The text must be missing from today's page as well as present in the changed one; otherwise
    // it could have been there all along. A removal adds no text, so there the inequality is the
    // whole check.
    if (!c.shows.empty()) {
      EXPECT_NE(changed.find(c.shows), std::string::npos);
      EXPECT_EQ(today.find(c.shows), std::string::npos);
    }
  }
}

TEST(ControlReference, ANameFileThatCannotBeReadGivesNoNamesAndSaysWhy) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("orvic-reference-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before it is read back.
  std::ofstream(folder / "empty.xml") << "<UIComponentID></UIComponentID>\n";
  std::ofstream(folder / "broken.xml") << "<UIComponentID><UIClass Name=\"A\"\n";
  struct Case {
    const char* file;
    const char* reason;
  };
  // The three files fail at different steps: one cannot be opened, one is well formed but has no
  // entries, and one breaks off inside a tag.
  const Case cases[] = {{"missing.xml", "missing.xml: "}, {"empty.xml", "no UIClass entry"}, {"broken.xml", "broken.xml: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Fresh for each case, so a message left by the case before cannot satisfy the check.
    std::string error;
    EXPECT_TRUE(OrvicTest::Reference::ReadTypeNames((folder / c.file).string(), error).empty());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The checks in the loop are not fatal, so the folder is removed even when one of them fails.
  fs::remove_all(folder);
}

}  // namespace
