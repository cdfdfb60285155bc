// The splitter behind every value language: runs of non-separators, no empty parts, separator
// sets that change from call to call, and independent positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/properties/ValueTextTokenizer.h"

using namespace Orvic;

namespace {

std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view separators) {
  ValueTextTokenizer tokens(text);
  std::vector<std::wstring> parts;
  std::wstring_view part;
  while (tokens.Next(separators, part)) parts.emplace_back(part);
  EXPECT_TRUE(part.empty());
  return parts;
}

TEST(ValueTextTokenizerTest, PartsAreMaximalRunsAndNeverEmpty) {
  using Parts = std::vector<std::wstring>;
  struct Case {
    std::wstring_view text;
    Parts parts;
  } cases[] = {
      {L"a;b;c", {L"a", L"b", L"c"}}, {L";;a;;b;;", {L"a", L"b"}}, {L"", {}},
      {L";;;", {}},                    {L"abc", {L"abc"}},           {L" a ; b ", {L" a ", L" b "}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, L";"), c.parts) << std::wstring(c.text);
}

TEST(ValueTextTokenizerTest, EachCallNamesItsOwnSeparatorsAndTheRestStaysUntouched) {
  ValueTextTokenizer tokens(L"RGB::1,2;x");
  std::wstring_view part;
  ASSERT_TRUE(tokens.Next(L":", part));
  EXPECT_EQ(part, L"RGB");
  // Only the one separator after a part is used up.
  EXPECT_EQ(tokens.Rest(), L":1,2;x");
  ASSERT_TRUE(tokens.Next(L",", part));
  EXPECT_EQ(part, L":1");
  ASSERT_TRUE(tokens.Next(L";", part));
  EXPECT_EQ(part, L"2");
  EXPECT_EQ(tokens.Rest(), L"x");

  // Two tokenizers over one text keep their own positions.
  const std::wstring text = L"a,b";
  ValueTextTokenizer first(text);
  ValueTextTokenizer second(text);
  ASSERT_TRUE(first.Next(L",", part));
  ASSERT_TRUE(second.Next(L",", part));
  EXPECT_EQ(part, L"a");
  ASSERT_TRUE(first.Next(L",", part));
  EXPECT_EQ(part, L"b");
  EXPECT_FALSE(first.Next(L",", part));
  EXPECT_EQ(first.Rest(), L"");
}

}  // namespace
