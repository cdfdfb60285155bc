// The markup tokenizer: runs in document order with the tokens that govern them, tag and
// attribute syntax, scopes, literal sections, the link mode, and markups it must not reject.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "framework/properties/MarkupToken.h"
#include "support/TestServices.h"
#include "text/markup/MarkupParser.h"

namespace OrvicTest {
namespace {

using Orvic::MarkupParser;
using Orvic::MarkupToken;

// One run as a test writes it: its text, its token's kind, and the kind of its token's parent
// (-2 when the token has no parent).
struct MarkupRunView {
  std::wstring text;
  int kind = -1;
  int parentKind = -2;
  bool operator==(const MarkupRunView&) const = default;
};

void PrintTo(const MarkupRunView& run, std::ostream* out) {
  std::string text;
  for (wchar_t c : run.text) text.push_back(c < 128 ? static_cast<char>(c) : '?');
  *out << "{\"" << text << "\", " << run.kind << ", " << run.parentKind << "}";
}

std::vector<MarkupRunView> MarkupRuns(const MarkupParser& parser) {
  std::vector<MarkupRunView> runs;
  for (int i = 0; i < parser.GetRunCount(); ++i) {
    const MarkupToken* token = parser.GetRunToken(i);
    const MarkupToken* parent = token->GetParent();
    runs.push_back({parser.GetRunText(i), token->GetKind(), parent != nullptr ? parent->GetKind() : -2});
  }
  return runs;
}

std::vector<MarkupRunView> ParseRuns(const wchar_t* markup) {
  MarkupParser parser;
  EXPECT_EQ(parser.Parse(markup), 1);
  return MarkupRuns(parser);
}

constexpr int kNoParent = -2;

struct MarkupRunsCase {
  const wchar_t* markup;
  std::vector<MarkupRunView> runs;
};

// Long markups take the module allocator's large blocks from the shared services.
class MarkupParserTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(EnsureSharedServices(), nullptr); }

  template <std::size_t kCount>
  static void ExpectRuns(const MarkupRunsCase (&cases)[kCount]) {
    for (const MarkupRunsCase& c : cases) EXPECT_EQ(ParseRuns(c.markup), c.runs) << std::wstring(c.markup).size();
  }
};

TEST_F(MarkupParserTest, RunsFollowTheDocumentWithTheirTokens) {
  const MarkupRunsCase cases[] = {
      {L"abc", {{L"abc", 0, kNoParent}}},
      {L"a<font color=\"1\">b</font>c", {{L"a", 0, kNoParent}, {L"b", 0, 0}, {L"c", 0, kNoParent}}},
      {L"x<u>y</u>z", {{L"x<u>y</u>z", 0, kNoParent}}},
      {L"a < b<br>c", {{L"a < b", 0, kNoParent}, {L"", 4, 0}, {L"c", 0, kNoParent}}},
      {L"<img src=\"mouse.bmp\"></img>", {{L"", 2, 0}}},
      {L"", {}},
      // Images and line breaks inside a link belong to it; nested font runs nest.
      {L"<a>l<i><f>m<b>n</f>o</a>p",
       {{L"l", 1, 0}, {L"", 2, 1}, {L"m", 0, 1}, {L"", 4, 0}, {L"n", 0, 1}, {L"o", 1, 0}, {L"p", 0, kNoParent}}},
      // Stray '>' and an unterminated '<' stay in the text.
      {L"a>b<c", {{L"a>b<c", 0, kNoParent}}},
      // A tag begins at the last '<' before its '>'.
      {L"a<<b>c", {{L"a<", 0, kNoParent}, {L"", 4, 0}, {L"c", 0, kNoParent}}},
      // Entities are replaced in every run.
      {L"&lt;b&gt;<f>&quot;&equal;&blank;&amp;</f>", {{L"<b>", 0, kNoParent}, {L"\"= &amp;", 0, 0}}},
  };
  ExpectRuns(cases);
}

TEST_F(MarkupParserTest, TheFirstMatchingNameDecidesTheTag) {
  struct Case {
    const wchar_t* markup;
    int kind;  // of the one run's token
    std::wstring text;
  } cases[] = {
      {L"<i>", 2, L""},          {L"<b>", 4, L""},          {L"<br>", 4, L""},         {L"<img>", 2, L""},
      {L"<b >", 0, L"<b >"},     {L"<br/>", 0, L"<br/>"},   {L"<BR>", 0, L"<BR>"},     {L"<fon>", 0, L"<fon>"},
      {L"<imgx>", 0, L"<imgx>"}, {L"<ab>", 0, L"<ab>"},     {L"<font\t>", 0, L"<font\t>"},
      {L"</font >", 0, L"</font >"}, {L"<x >t", 0, L"<x >t"},
  };
  for (const Case& c : cases) {
    const auto runs = ParseRuns(c.markup);
    ASSERT_EQ(runs.size(), 1u) << c.text;
    EXPECT_EQ(runs[0].kind, c.kind) << c.text;
    EXPECT_EQ(runs[0].text, c.text);
  }
  // Opening names with a space open scopes; the end tags close them.
  EXPECT_EQ(ParseRuns(L"<f >a</f>b<a >c</a>d"),
            (std::vector<MarkupRunView>{{L"a", 0, 0}, {L"b", 0, kNoParent}, {L"c", 1, 0}, {L"d", 0, kNoParent}}));
}

// The token of the only run of markup.
struct MarkupSingleRun {
  explicit MarkupSingleRun(const wchar_t* markup) {
    EXPECT_EQ(parser.Parse(markup), 1);
    EXPECT_EQ(parser.GetRunCount(), 1);
    token = parser.GetRunToken(0);
  }
  std::wstring Attribute(const wchar_t* name) const { return token != nullptr ? token->GetAttribute(name) : L"?"; }
  MarkupParser parser;
  const MarkupToken* token = nullptr;
};

TEST_F(MarkupParserTest, AttributesTakeTheNextQuotedTextAfterTheirEquals) {
  struct Case {
    const wchar_t* markup;
    const wchar_t* name;
    std::wstring value;
  } cases[] = {
      {L"<font  x  color = junk\"red\" >t", L"color", L"red"},
      {L"<font color=red size=\"2\">t", L"color", L"2"},
      {L"<font color=red size=\"2\">t", L"size", L""},
      {L"<f c=\"1\" c=\"2\">t", L"c", L"2"},
      {L"<f a\tb=\"1\">t", L"a\tb", L"1"},
      {L"<f a\tb=\"1\">t", L"b", L""},
      {L"<f c=\"&lt; x=y\">t", L"c", L"&lt; x=y"},
      {L"<a href=\"u\" tip=\"t\">l", L"tip", L"t"},
      {L"<f x y=\"v\">t", L"y", L"v"},
      {L"<f x y=\"v\">t", L"x", L""},
      // A missing quotation mark ends the reading; what came before it stays.
      {L"<f c=\"1\" s=\"2>t", L"c", L"1"},
      {L"<f c=\"1\" s=\"2>t", L"s", L""},
      {L"<f c=1>t", L"c", L""},
      // An '=' without a name stores nothing; reading goes on after its value.
      {L"<f =\"1\" c=\"2\">t", L"c", L"2"},
      {L"<f   =\"1\">t", L"", L""},
      // Text after the last value without an '=' is ignored.
      {L"<f c=\"1\" junk>t", L"c", L"1"},
  };
  for (const Case& c : cases) {
    MarkupSingleRun run(c.markup);
    ASSERT_NE(run.token, nullptr) << c.name;
    EXPECT_TRUE(run.token->GetKind() == 0 || run.token->GetKind() == 1) << c.name;
    EXPECT_EQ(run.Attribute(c.name), c.value) << std::wstring(c.markup).size() << " " << c.name;
  }
  // Images read attributes too, and inherit those of the enclosing runs.
  MarkupSingleRun image(L"<f c=\"9\"><img src=\"m.bmp\" w=\"3\"></f>");
  EXPECT_EQ(image.token->GetKind(), 2);
  EXPECT_EQ(image.Attribute(L"src"), L"m.bmp");
  EXPECT_EQ(image.Attribute(L"w"), L"3");
  EXPECT_EQ(image.Attribute(L"c"), L"9");
}

TEST_F(MarkupParserTest, EndTagsCloseTheInnermostScopeWhateverItsKind) {
  EXPECT_EQ(ParseRuns(L"<a href=\"u\">l</f>t"), (std::vector<MarkupRunView>{{L"l", 1, 0}, {L"t", 0, kNoParent}}));
  EXPECT_EQ(ParseRuns(L"<f><a>l</f>t"), (std::vector<MarkupRunView>{{L"l", 1, 0}, {L"t", 0, 0}}));
  // Closing the root drops the text that follows, literal sections included.
  EXPECT_EQ(ParseRuns(L"</font>t"), std::vector<MarkupRunView>{});
  EXPECT_EQ(ParseRuns(L"</font><xmp>t</xmp>"), std::vector<MarkupRunView>{});
  // A scope opened after that holds text again, at the outer level.
  EXPECT_EQ(ParseRuns(L"a</a></f>b<f>c"), (std::vector<MarkupRunView>{{L"a", 0, kNoParent}, {L"c", 0, kNoParent}}));
  // The image end tag is ignored, and ends no text.
  EXPECT_EQ(ParseRuns(L"a</i>b</img>c"), (std::vector<MarkupRunView>{{L"a", 0, kNoParent}, {L"b", 0, kNoParent},
                                                                     {L"c", 0, kNoParent}}));
}

TEST_F(MarkupParserTest, ANullMarkupKeepsThePreviousRunsAndTokens) {
  MarkupParser parser;
  ASSERT_EQ(parser.Parse(L"a<f c=\"1\">b"), 1);
  const MarkupToken* token = parser.GetRunToken(1);
  EXPECT_EQ(parser.Parse(nullptr), 0);
  ASSERT_EQ(parser.GetRunCount(), 2);
  EXPECT_EQ(parser.GetRunToken(1), token);
  EXPECT_EQ(token->GetAttribute(L"c"), L"1");
  EXPECT_EQ(std::wstring(parser.GetRunText(1)), L"b");
  // Indexes beyond the runs answer nothing rather than reading past them.
  EXPECT_EQ(parser.GetRunToken(2), nullptr);
  EXPECT_EQ(std::wstring(parser.GetRunText(2)), L"");
  EXPECT_EQ(parser.Parse(L""), 1);
  EXPECT_EQ(parser.GetRunCount(), 0);
}

TEST_F(MarkupParserTest, LiteralSectionsKeepTheirTagsAsText) {
  const MarkupRunsCase cases[] = {
      {L"<xmp><b>&lt;</xmp>", {{L"<b><", 0, kNoParent}}},
      {L"<xmp>a</xmp>b</x>", {{L"a</xmp>b", 0, kNoParent}}},
      {L"<x>abc", {{L"abc", 0, kNoParent}}},
      {L"<x></x>b", {{L"", 0, kNoParent}, {L"b", 0, kNoParent}}},
      {L"<f>a<x><f>b</x>c</f>d", {{L"a", 0, 0}, {L"<f>b", 0, 0}, {L"c", 0, 0}, {L"d", 0, kNoParent}}},
      {L"<x>1</xmp><x>2</xmp>3", {{L"1", 0, kNoParent}, {L"2", 0, kNoParent}, {L"3", 0, kNoParent}}},
  };
  ExpectRuns(cases);
}

TEST_F(MarkupParserTest, TheLinkModeReadsLinksAsPlainFontRuns) {
  MarkupParser parser;
  EXPECT_EQ(parser.SetLinkMode(1), 0);
  ASSERT_EQ(parser.Parse(L"<a href=\"u\">l</a>"), 1);
  ASSERT_EQ(parser.GetRunCount(), 1);
  EXPECT_EQ(parser.GetRunToken(0)->GetKind(), 0);
  EXPECT_EQ(parser.GetRunToken(0)->GetAttribute(L"href"), L"");
  // Values other than 0 and 1 are not taken.
  EXPECT_EQ(parser.SetLinkMode(2), 1);
  EXPECT_EQ(parser.SetLinkMode(-1), -2);
  ASSERT_EQ(parser.Parse(L"<a href=\"u\">l</a>"), 1);
  EXPECT_EQ(parser.GetRunToken(0)->GetKind(), 0);
  EXPECT_EQ(parser.SetLinkMode(0), 0);
  ASSERT_EQ(parser.Parse(L"<a href=\"u\">l</a>"), 1);
  EXPECT_EQ(parser.GetRunToken(0)->GetKind(), 1);
  EXPECT_EQ(parser.GetRunToken(0)->GetAttribute(L"href"), L"u");
}

TEST_F(MarkupParserTest, ManyStrayBracketsAndDeepNestingStayReadable) {
  std::wstring markup(20000, L'<');
  markup += L"q>";
  for (int i = 0; i < 20000; ++i) markup += L"<f c=\"1\">";
  markup += L"deep";
  MarkupParser parser;
  ASSERT_EQ(parser.Parse(markup.c_str()), 1);
  ASSERT_EQ(parser.GetRunCount(), 2);
  EXPECT_EQ(std::wstring(parser.GetRunText(0)), std::wstring(20000, L'<') + L"q>");
  EXPECT_EQ(std::wstring(parser.GetRunText(1)), L"deep");
  EXPECT_EQ(parser.GetRunToken(1)->GetAttribute(L"c"), L"1");
}

}  // namespace
}  // namespace OrvicTest
