// Markup tokens: the kinds of the opening tags, and attribute lookup through the enclosing
// tags, with a long name and its short alias.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/properties/MarkupToken.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

using Attributes = std::vector<std::pair<std::wstring, std::wstring>>;

// Builds chains of markup tokens and checks how an attribute lookup climbs them. Token() makes a
// token, links it to its enclosing one and keeps it in m_tokens, so the raw pointers the tests
// pass on as parents live until the fixture is destroyed. A chain is therefore built from the
// outermost tag inward, and lookups start at the innermost token. A lookup ends at the nearest
// token that carries the name or, where one is given, its alias.
class MarkupTokenTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the shared services are there before Token() makes the first
  // token.
  void SetUp() override { OrvicTest::EnsureSharedServices(); }

  // A token of the tag's kind with its attributes, enclosed in parent (null: outer level).
  MarkupToken* Token(const wchar_t* tag, const Attributes& attributes, const MarkupToken* parent = nullptr) {
    auto token = std::make_unique<MarkupToken>();
    // A text that is no opening tag name, such as "/f", does not fail here; the token just gets
    // kind -1.
    token->SetKind(MarkupToken::KindOfTagName(tag));
    for (const auto& [name, value] : attributes) token->SetAttribute(name, value);
    token->SetParent(parent);
    // The vector may move its pointers when it grows, but the tokens stay where they are on the
    // heap, so pointers returned earlier remain valid.
    m_tokens.push_back(std::move(token));
    return m_tokens.back().get();
  }

  std::vector<std::unique_ptr<MarkupToken>> m_tokens;
};

TEST_F(MarkupTokenTest, EachOpeningTagNameHasItsKind) {
  struct Case {
    const wchar_t* tag;
    int kind;
  } cases[] = {
      {L"font", 0}, {L"f", 0},  {L"a", 1},    {L"img", 2},   {L"i", 2},    {L"xmp", 3},  {L"x", 3},
      {L"br", 4},   {L"b", 4},  {L"FONT", -1}, {L"Br", -1},  {L"fonts", -1}, {L"/f", -1}, {L"", -1},
  };
  // Long and short names share a kind, and the comparison is exact: "br" gives 4 while "Br" gives
  // -1.
  for (const Case& c : cases) EXPECT_EQ(Token(c.tag, {})->GetKind(), c.kind) << c.tag;
  EXPECT_EQ(MarkupToken().GetKind(), Orvic::kMarkupUnclassified);
}

TEST_F(MarkupTokenTest, ATokenWithoutAttributesAtTheOuterLevelAnswersEmptyText) {
  const MarkupToken* token = Token(L"font", {});
  for (const wchar_t* name : {L"color", L"c", L"", L"size"}) {
    EXPECT_EQ(token->GetAttribute(name), L"") << name;
    // When name is "c" the long name and the alias are the same text, which must be as harmless as
    // two different ones.
    EXPECT_EQ(token->GetAttributeOrAlias(name, L"c"), L"") << name;
  }
}

TEST_F(MarkupTokenTest, AnAttributeComesFromTheNearestTagThatCarriesIt) {
  const MarkupToken* outer = Token(L"font", {{L"color", L"blue"}, {L"size", L"12"}});
  const MarkupToken* middle = Token(L"a", {{L"color", L"green"}, {L"href", L"x"}}, outer);
  // The inner token carries nothing itself: "color" stops at middle with green, while "size"
  // passes middle and is found on outer.
  const MarkupToken* inner = Token(L"img", {}, middle);
  EXPECT_EQ(inner->GetAttribute(L"color"), L"green");
  EXPECT_EQ(inner->GetAttribute(L"size"), L"12");
  // The search goes outward only; an enclosing tag never sees what a nested one carries.
  EXPECT_EQ(outer->GetAttribute(L"href"), L"");
  // Names compare exactly: "Color" is another attribute.
  EXPECT_EQ(inner->GetAttribute(L"Color"), L"");
  EXPECT_EQ(inner->GetParent(), middle);
}

TEST_F(MarkupTokenTest, OnOneTokenTheAliasWinsOverTheLongName) {
  const MarkupToken* token = Token(L"font", {{L"color", L"blue"}, {L"c", L"red"}});
  EXPECT_EQ(token->GetAttributeOrAlias(L"color", L"c"), L"red");
  EXPECT_EQ(token->GetAttribute(L"color"), L"blue");
  const MarkupToken* longOnly = Token(L"font", {{L"hovercolor", L"gray"}});
  EXPECT_EQ(longOnly->GetAttributeOrAlias(L"hovercolor", L"hc"), L"gray");
}

// Both spellings have to be tried on one token before the search moves to its parent. In the
// second row, looking for "c" through the whole chain first would find the outer blue and miss the
// inner red.
TEST_F(MarkupTokenTest, AnInnerTagWinsWhicheverSpellingEachUses) {
  struct Case {
    Attributes outer;
    Attributes inner;
    const wchar_t* expected;
  } cases[] = {
      {{{L"color", L"blue"}}, {{L"c", L"red"}}, L"red"},
      {{{L"c", L"blue"}}, {{L"color", L"red"}}, L"red"},
      {{{L"c", L"blue"}, {L"color", L"navy"}}, {{L"color", L"red"}}, L"red"},
      {{{L"c", L"blue"}}, {{L"size", L"3"}}, L"blue"},
      {{{L"color", L"blue"}}, {}, L"blue"},
  };
  for (const Case& c : cases) {
    const MarkupToken* outer = Token(L"font", c.outer);
    const MarkupToken* inner = Token(L"f", c.inner, outer);
    // A token without attributes adds one more step and must not change the answer.
    const MarkupToken* innermost = Token(L"f", {}, inner);
    EXPECT_EQ(inner->GetAttributeOrAlias(L"color", L"c"), c.expected);
    EXPECT_EQ(innermost->GetAttributeOrAlias(L"color", L"c"), c.expected);
  }
}

// Presence ends the search, not content, so an inner tag can blank out a value set further out.
// "color" gives empty text here although outer says blue.
TEST_F(MarkupTokenTest, APresentEmptyValueEndsTheSearch) {
  const MarkupToken* outer = Token(L"font", {{L"color", L"blue"}, {L"ft", L"500"}});
  const MarkupToken* inner = Token(L"f", {{L"color", L""}, {L"flashtime", L""}}, outer);
  EXPECT_EQ(inner->GetAttribute(L"color"), L"");
  EXPECT_EQ(inner->GetAttributeOrAlias(L"color", L"c"), L"");
  // The long name present but empty on the inner tag hides the outer tag's alias.
  EXPECT_EQ(inner->GetAttributeOrAlias(L"flashtime", L"ft"), L"");
}

TEST_F(MarkupTokenTest, ANameGivenAgainKeepsTheLastValue) {
  MarkupToken* token = Token(L"font", {{L"color", L"blue"}});
  token->SetAttribute(L"color", L"red");
  EXPECT_EQ(token->GetAttribute(L"color"), L"red");
}

TEST_F(MarkupTokenTest, DeepNestingIsWalkedWithoutRecursion) {
  // Deep enough that a lookup using one stack frame per level would risk exhausting the stack; a
  // loop needs no more stack than for a single level.
  constexpr int kDepth = 200000;
  const MarkupToken* token = Token(L"font", {{L"mc", L"0xFF"}});
  // The last token made becomes the parent of the next, so after the loop token is the innermost
  // one, 200000 levels away from the attribute.
  for (int i = 0; i < kDepth; ++i) token = Token(L"f", {}, token);
  EXPECT_EQ(token->GetAttributeOrAlias(L"muticolor", L"mc"), L"0xFF");
  EXPECT_EQ(token->GetAttribute(L"mc"), L"0xFF");
}

}  // namespace
