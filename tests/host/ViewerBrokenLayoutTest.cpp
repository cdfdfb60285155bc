// A layout author's broken files: the viewer names the file, the line and column where the
// parser stopped, and the reason, in one line; exits 2 and writes no PNG. Files the product
// reads (well-formed or not quite) keep the lines they always had.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostTestFiles.h"
#include "XmlFault.h"

namespace {

using OrvicTest::CommandResult;
using OrvicTest::TempFolder;
using Orvic::Viewer::kMaxXmlNesting;
using Orvic::Viewer::ParseXmlText;
using Orvic::Viewer::XmlFault;

XmlFault FaultOf(const std::string& text) {
  TiXmlDocument document;
  XmlFault fault;
  const bool parsed = ParseXmlText(text, document, fault);
  // The return value and fault.found must be opposites, whatever the text.
  EXPECT_EQ(parsed, !fault.found);
  return fault;
}

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>\n";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

TEST(ViewerXmlFaultTest, APlaceAndAReasonForEachKindOfFault) {
  struct Case {
    const char* what;
    std::string text;
    // Both count from 1; 0 and 0 stand for a fault without a place, as when the text holds no
    // element.
    int line, column;
    std::string reason;
  };
  const std::string nl = "\n";
  const Case cases[] = {
      {"missing end tag", "<OrvicUILayout>\n  <UIObject Type='A'>\n    <Children>\n      <UIObject Type='B'/>\n"
                          "  </UIObject>\n</OrvicUILayout>\n",
       5, 3, "not well-formed: missing end tag \"Children\""},
      {"end tags missing at the end", "<OrvicUILayout>\n  <UIObject Type='A'>\n", 3, 1,
       "not well-formed: missing end tag \"UIObject\""},
      {"CR LF and lone CR end lines", "<a>\r\n<b>\r</c>\r\n</a>", 3, 1, "not well-formed: missing end tag \"b\""},
      {"a tab and a UTF-8 character count one column each", "<a>\n\t\xC3\xA9<b></c></a>", 2, 6,
       "not well-formed: missing end tag \"b\""},
      {"legacy text counts bytes", "<a>\n\xC3<b></c></a>\xFF", 2, 5, "not well-formed: missing end tag \"b\""},
      {"an end tag without its start tag", "<a>\n</b>\n</a>", 2, 1, "not well-formed: missing end tag \"a\""},
      {"quote of an attribute value not closed", "<OrvicUILayout>\n  <UIObject Type='A\" Name='x'/>\n</OrvicUILayout>\n",
       2, 29, "not well-formed: cannot read the attributes of the element \"UIObject\""},
      {"empty text", "", 0, 0, "not well-formed: no element"},
      {"random bytes", "\x13\x88zq\xFF\x01 <<>&", 0, 0, "not well-formed: no element"},
      {"byte-order mark and garbage", "\xEF\xBB\xBFgarbage\x01\x02", 0, 0, "not well-formed: no element"},
      {"text after a NUL is not read", std::string("<a>\n<b>", 7) + std::string(1, '\0') + "</b></a>", 2, 4,
       "not well-formed: missing end tag \"b\""},
      {"comment not ended", "<a>\n<!-- open\n</a>", 2, 1, "not well-formed: a comment that does not end"},
      {"nested one level too deep", Nested(kMaxXmlNesting + 1), kMaxXmlNesting + 1, 1,
       "the elements nest deeper than 1024 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const XmlFault fault = FaultOf(c.text);
    EXPECT_TRUE(fault.found);
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.column, c.column);
    EXPECT_EQ(fault.reason, c.reason);
  }
}

TEST(ViewerXmlFaultTest, TextTheProductReadsHasNoFault) {
  // Markup inside quotes, comments and CDATA must not count as tags, and a byte-order mark in
  // front is accepted. The last text nests exactly to the limit.
  const std::string cases[] = {
      "<OrvicUILayout/>",
      "\xEF\xBB\xBF<a x='1'>\r\n<b/>\r\n</a>",
      "<a x='&lt;' y=\"'/>\"><!-- </a> --><![CDATA[</a>]]></a>",
      "<a>\xC3</a>",  // legacy bytes, read one by one
      "<a/><b/>",     // a second top element is read too
      Nested(kMaxXmlNesting),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_FALSE(FaultOf(text).found);
  }
}

TEST(ViewerXmlFaultTest, TheViewerLineNamesThePlaceOnlyWhenThereIsOne) {
  XmlFault fault{true, 12, 5, "not well-formed: missing end tag \"Children\""};
  EXPECT_EQ(Orvic::Viewer::DescribeXmlFault("config/layout/main.xml", fault),
            "config/layout/main.xml:12:5: not well-formed: missing end tag \"Children\"");
  fault = {true, 0, 0, "not well-formed: no element"};
  EXPECT_EQ(Orvic::Viewer::DescribeXmlFault("a.xml", fault), "a.xml: not well-formed: no element");
}

// A skin of its own: a window of one control type, styles and a colour library beside it.
class ViewerBrokenLayoutTest : public testing::Test {
 protected:
  static constexpr const char* kGoodLayout =
      "<OrvicUILayout ColorLib='colors.xml'>\n"
      "  <UIObject Type='Container' Name='Top'>\n"
      "    <Properties StylePath='box.xml/Container/Plain'>\n"
      "      <Property Name='CreateType' Value='win'/>\n"
      "    </Properties>\n"
      "  </UIObject>\n"
      "</OrvicUILayout>\n";
  static constexpr const char* kGoodStyle =
      "<UIStyles><Control Name='Container'><Style Name='Plain'><Properties>"
      "<Property Name='Width' Value='50'/><Property Name='Height' Value='40'/></Properties></Style></Control></UIStyles>";
  static constexpr const char* kGoodColors = "<ColorLib><Color Name='Red' Value='#FF0000'/></ColorLib>";

  // Writes a complete working skin. The root paths in uiconfig.xml have to match the folders used
  // below.
  void SetUp() override {
    m_temp.Write("skin/config/uiconfig.xml",
                 "<root><PathCfg><StyleRootPath value='style\\'/><LayoutRootPath value='layout\\'/>"
                 "<LibRootPath value='lib\\'/><Name2IDFileRootPath value='config\\name2id.xml'/></PathCfg></root>");
    m_temp.Write("skin/config/name2id.xml",
                 "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='ListBox' ID='368'/></UIComponentID>");
    Write("layout/main.xml", kGoodLayout);
    Write("style/box.xml", kGoodStyle);
    Write("lib/colors.xml", kGoodColors);
  }
  void Write(const std::string& file, const std::string& text) { m_temp.Write("skin/" + file, text); }
  std::string Skin(const std::string& file) const { return (m_temp.Path() / "skin" / file).string(); }

  // Runs the viewer on the skin from the temporary folder; of standard error only the
  // viewer's own lines are kept (the modules' log lines go there too).
  CommandResult Run() {
    // In a build with LeakSanitizer a leak report would change the exit status, which the tests
    // compare, so leaks from libfontconfig are suppressed.
    const std::wstring suppressions = m_temp.Write("lsan.supp", "leak:libfontconfig.so\n");
    // The redirections apply from left to right: standard error first goes to the captured output,
    // then standard output is dropped. In the other order both would be dropped.
    CommandResult r = OrvicTest::RunCommand("cd \"" + m_temp.Path().string() + "\" && LSAN_OPTIONS=suppressions=\"" +
                                 plat::WideToUtf8(suppressions) + "\" \"" + std::string(ORVIC_BIN_DIR) +
                                 "/orvic-viewer\" \"" + Skin("") + "\" 2>&1 >/dev/null");
    std::string lines;
    for (std::size_t at = 0; at < r.output.size();) {
      // Takes the line break along. If the last line has none, find gives npos and the minimum
      // falls back to the last character: for "ab" that is 1, plus 1 makes 2, the end of the
      // output.
      const std::size_t end = std::min(r.output.find('\n', at), r.output.size() - 1) + 1;
      const std::string line = r.output.substr(at, end - at);
      if (line.starts_with("orvic-viewer: ")) lines += line;
      at = end;
    }
    r.output = lines;
    return r;
  }
  bool AnyPngWritten() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temp.Path())) {
      if (entry.path().extension() == ".png") return true;
    }
    return false;
  }

  TempFolder m_temp;
};

// The baseline for the tests below: the skin renders as SetUp writes it, so a failure there comes
// from the file they change.
TEST_F(ViewerBrokenLayoutTest, TheGoodSkinIsRendered) {
  const CommandResult r = Run();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, "");
  EXPECT_TRUE(AnyPngWritten());
}

TEST_F(ViewerBrokenLayoutTest, EachBrokenFileGivesOneLineWithItsPlaceExitStatusTwoAndNoPng) {
  std::string missingEnd = kGoodLayout;
  missingEnd.replace(missingEnd.find("    </Properties>\n"), 18, "");
  std::string badQuote = kGoodLayout;
  badQuote.replace(badQuote.find("Name='Top'"), 10, "Name='Top\"");
  struct Case {
    const char* what;
    std::string file, text;
    std::string line;  // after "orvic-viewer: " and the file's full path
  };
  const Case cases[] = {
      {"missing end tag", "layout/main.xml", missingEnd, ":5:3: not well-formed: missing end tag \"Properties\""},
      {"bad attribute quoting", "layout/main.xml", badQuote,
       ":3:35: not well-formed: cannot read the attributes of the element \"UIObject\""},
      {"random bytes", "layout/main.xml", "\x9A\x13\xFE\x01zq8\xC1\x80<<&\x7F", ": not well-formed: no element"},
      {"empty file", "layout/main.xml", "", ": not well-formed: no element"},
      {"byte-order mark and garbage", "layout/main.xml", "\xEF\xBB\xBF\x01\x02garbage", ": not well-formed: no element"},
      {"broken style file", "style/box.xml", "<UIStyles><Control Name='Container'>\n<Style Name='Plain'>\n</UIStyles>",
       ":3:1: not well-formed: missing end tag \"Style\""},
      {"broken colour library", "lib/colors.xml", "<ColorLib>\n  <Color Name='Red' Value='#FF0000'>\n</ColorLib>",
       ":3:1: not well-formed: missing end tag \"Color\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the whole skin, as each case breaks one file. Without it the broken main.xml of the
    // earlier cases would still be there when the style and colour files are tried.
    SetUp();
    Write(c.file, c.text);
    const CommandResult r = Run();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "orvic-viewer: " + Skin(c.file) + c.line + "\n");
    EXPECT_FALSE(AnyPngWritten());
  }
}

TEST_F(ViewerBrokenLayoutTest, LayoutsThatParseKeepTheirLines) {
  struct Case {
    const char* what;
    std::string layout;
    std::string line;
  };
  // Both layouts are well-formed, so the message has no line and column, but the status is 2 all
  // the same. The unknown types appear in layout order; neither is in the name2id.xml that SetUp
  // writes.
  const Case cases[] = {
      {"no object", "<OrvicUILayout/>", ": the layout creates nothing"},
      {"unknown types only", "<OrvicUILayout><UIObject Type='Calendar' Name='M'/><UIObject Type='Slider'/></OrvicUILayout>",
       ": the layout creates nothing (unknown control types: Calendar, Slider)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("layout/main.xml", c.layout);
    const CommandResult r = Run();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "orvic-viewer: " + Skin("layout/main.xml") + c.line + "\n");
    EXPECT_FALSE(AnyPngWritten());
  }
}

}  // namespace
