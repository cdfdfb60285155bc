// The pass that finds a text's long run of small sibling elements: where it lies, and every
// kind of text it leaves to the whole parse.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/xml/XmlContentSplit.h"

namespace {

using Orvic::FindSmallChildrenRun;
using Orvic::XmlContentRun;

// The run's content as text, or "none".
std::string RunText(const std::string& text, std::size_t minBytes = 1) {
  // The minimum is one byte by default, so a result of none then comes from the text's form and
  // not from its length.
  const XmlContentRun run = FindSmallChildrenRun(text, minBytes);
  return run.found ? text.substr(run.begin, run.end - run.begin) : "none";
}

// Builds count elements numbered from 0. With one-digit numbers each takes 10 bytes, so Items(8)
// is 80 bytes long and each child is an eighth of it, well below the limit of a quarter.
std::string Items(int count, const std::string& between = "") {
  std::string items;
  for (int i = 0; i < count; ++i) items += "<i n=\"" + std::to_string(i) + "\"/>" + between;
  return items;
}

TEST(XmlContentSplitTest, TheLargestContentOfSmallChildrenIsFoundWithItsPlace) {
  struct Case {
    const char* what;
    std::string text;
    std::string run;
    // Position of each element on the way down to the one that holds the run, counted from 0 among
    // its sibling elements. Comments and the declaration are not counted.
    std::vector<std::uint32_t> path;
  };
  const std::string list = Items(8);
  // In the deep case the path 0, 0, 1 leads through r and o to Children, which comes second after
  // p. In the case with two top elements, r follows a and y follows x, which gives 1, 1.
  const Case cases[] = {
      {"the root's own children", "<r>" + list + "</r>", list, {0}},
      {"below a declaration and comments", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- c -->\n<r a='1'>" + list +
           "</r>\n<!-- after -->",
       list, {0}},
      {"a byte-order mark first", "\xEF\xBB\xBF<r>" + list + "</r>", list, {0}},
      {"deep below one large child at each level",
       "<r><o t='x'><p/><Children>" + list + "</Children></o></r>", list, {0, 0, 1}},
      {"the second of two top elements", "<a/><r><x/><y>" + list + "</y></r>", list, {1, 1}},
      {"comments and blanks among the children", "<r>\n  " + Items(8, "<!-- - -->\n  ") + "</r>",
       "\n  " + Items(8, "<!-- - -->\n  "), {0}},
      {"children with children and quoted markup",
       "<r>" + Items(4, "<j v='a>b' w=\"c/>&amp;\"><k/></j>") + "</r>",
       Items(4, "<j v='a>b' w=\"c/>&amp;\"><k/></j>"), {0}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const XmlContentRun run = FindSmallChildrenRun(each.text, 1);
    ASSERT_TRUE(run.found);
    // The places count bytes from the start of the whole text, with end just past the run. For the
    // first case that is 3 to 83, and a byte-order mark moves both by 3.
    EXPECT_EQ(each.text.substr(run.begin, run.end - run.begin), each.run);
    EXPECT_EQ(run.path, each.path);
  }
}

TEST(XmlContentSplitTest, ARunMustBeLongEnoughAndNoChildMayTakeMoreThanAQuarter) {
  const std::string list = Items(8);
  EXPECT_EQ(RunText("<r>" + list + "</r>", list.size()), list);
  // The minimum is inclusive: 80 bytes of content satisfy a minimum of 80 but not one of 81.
  EXPECT_EQ(RunText("<r>" + list + "</r>", list.size() + 1), "none");
  // Three children: each takes a third, so only inside them is there a run.
  const std::string three = "<a>" + list + "</a><b/><c/>";
  // The first child takes 87 of the 95 bytes, far more than a quarter, so the pass goes down into
  // it and finds the 80 bytes of list there.
  EXPECT_EQ(RunText("<r>" + three + "</r>"), list);
  // Four equal children are just small enough.
  const std::string four = "<a/><b/><c/><d/>";
  // Each child takes 4 of 16 bytes, exactly a quarter, which is still allowed.
  EXPECT_EQ(RunText("<r>" + four + "</r>"), four);
  EXPECT_EQ(RunText("<r></r>"), "none");
  EXPECT_EQ(RunText("<r/>"), "none");
}

// Every text here is one TinyXML refuses, or reads in a way the pass does not follow: the pass
// answers no run, and the text is parsed whole.
TEST(XmlContentSplitTest, TextsThePassDoesNotKnowInFullHaveNoRun) {
  // This list would be a good run by itself. Since most cases place the odd part after it, they
  // show that the pass must read the text to its end before it may answer with a run.
  const std::string list = Items(8);
  const std::pair<const char*, std::string> cases[] = {
      {"text between elements", "<r>" + list + "loose</r>"},
      {"text at the top", "<r>" + list + "</r>trailing"},
      {"CDATA", "<r>" + list + "<![CDATA[x]]></r>"},
      {"a processing instruction inside", "<r>" + list + "<?pi x?></r>"},
      {"a document type", "<!DOCTYPE r><r>" + list + "</r>"},
      {"a character reference in a value", "<r>" + list + "<i v='&#65;'/></r>"},
      {"an unquoted value", "<r>" + list + "<i v=1/></r>"},
      {"a doubled attribute", "<r>" + list + "<i v='1' v='2'/></r>"},
      {"attributes without a blank between", "<r>" + list + "<i v='1'w='2'/></r>"},
      {"an attribute without a value", "<r>" + list + "<i v/></r>"},
      {"an end tag of another name", "<r>" + list + "<i></j></r>"},
      {"an end tag with a blank", "<r>" + list + "</r >"},
      {"an unclosed element", "<r>" + list},
      {"a cut start tag", "<r>" + list + "<i v='1"},
      {"a slash inside a start tag", "<r>" + list + "<i / ></r>"},
      {"a blank after '<'", "<r>" + list + "< i/></r>"},
      {"a name starting with a digit", "<r>" + list + "<1i/></r>"},
      {"a name with a non-ASCII letter", "<r>" + list + "<i\xC3\xA9/></r>"},
      {"a form feed as a blank", "<r>" + list + "<i\f/></r>"},
      {"an unclosed comment", "<r>" + list + "<!-- x </r>"},
      {"a declaration in single quotes", "<?xml version='1.0'?><r>" + list + "</r>"},
      {"a declaration with a blank in a value", "<?xml version=\"1 0\"?><r>" + list + "</r>"},
      {"a declaration not first", "<!-- c --><?xml version=\"1.0\"?><r>" + list + "</r>"},
      {"a declaration in capitals", "<?XML version=\"1.0\"?><r>" + list + "</r>"},
      {"nothing but a declaration", "<?xml version=\"1.0\"?>"},
      {"an empty text", ""},
  };
  // The default minimum of one byte applies, so no text here is turned down for a run that is too
  // short.
  for (const auto& [what, text] : cases) EXPECT_EQ(RunText(text), "none") << what;
}

}  // namespace
