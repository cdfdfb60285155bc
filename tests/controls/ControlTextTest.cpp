// The two readings of configured text that many controls share: a list text split into its
// pieces, and a property text kept only when it fits the room a control has for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "controls/BoundedPropertyText.h"
#include "controls/SeparatedText.h"
#include "runtime/memory/CPropertySet.h"
#include "support/TestServices.h"

namespace {

using Pieces = std::vector<std::wstring_view>;

struct SplitCase {
  const wchar_t* text;
  Orvic::SplitOptions options;
  Pieces expected;
};

TEST(SeparatedTextTest, SplitsIntoPiecesByTheOptions) {
  const Orvic::SplitOptions keep{.keepEmpty = true};
  const SplitCase cases[] = {
      // Empty pieces dropped: the names and image lists.
      {L"", {}, {}},
      {L",,", {}, {}},
      {L"a", {}, {L"a"}},
      {L",a,,b,", {}, {L"a", L"b"}},
      {L" a , b", {}, {L" a ", L" b"}},
      // Empty pieces kept: the adapter's fields keep their places.
      {L"", keep, {L""}},
      {L"a,,b,", keep, {L"a", L"", L"b", L""}},
      {L",", keep, {L"", L""}},
      // At most so many pieces; the rest of the text is not read.
      {L"a,b,c", {.keepEmpty = true, .most = 2}, {L"a", L"b"}},
      {L",,a,b", {.most = 1}, {L"a"}},
      {L"a,b", {.most = 0}, {}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    EXPECT_EQ(Orvic::SplitAtSeparator(cases[i].text, L',', cases[i].options), cases[i].expected);
  }
}

TEST(BoundedPropertyTextTest, ReadsOnlyATextShorterThanTheLimit) {
  constexpr std::uint32_t kKey = 7;
  // Sets live in the module allocator, which draws on the process's shared services.
  ASSERT_NE(OrvicTest::EnsureSharedServices(), nullptr);
  Orvic::CPropertySetHolder set;
  ASSERT_TRUE(set);
  set->SetString(kKey, L"abcd");
  std::wstring out = L"kept";

  // Four characters need a room of five: a limit of four refuses the text and keeps what was held.
  EXPECT_FALSE(Orvic::ReadTextShorterThan(set.Get(), kKey, 4, &out));
  EXPECT_EQ(out, L"kept");
  EXPECT_TRUE(Orvic::ReadTextShorterThan(set.Get(), kKey, 5, &out));
  EXPECT_EQ(out, L"abcd");
  EXPECT_EQ(set->HasString(kKey), 1);

  // No text, no set: nothing read.
  out = L"kept";
  EXPECT_FALSE(Orvic::ReadTextShorterThan(set.Get(), kKey + 1, 100, &out));
  EXPECT_FALSE(Orvic::ReadTextShorterThan(nullptr, kKey, 100, &out));
  EXPECT_EQ(out, L"kept");

  // An empty text is a text.
  set->SetString(kKey + 1, L"");
  EXPECT_TRUE(Orvic::ReadTextShorterThan(set.Get(), kKey + 1, 1, &out));
  EXPECT_EQ(out, L"");

  // Taken: the entry leaves the set; a refused text stays in it.
  EXPECT_FALSE(Orvic::ReadTextShorterThan(set.Get(), kKey, 2, &out, true));
  EXPECT_EQ(set->HasString(kKey), 1);
  EXPECT_TRUE(Orvic::ReadTextShorterThan(set.Get(), kKey, 100, &out, true));
  EXPECT_EQ(out, L"abcd");
  EXPECT_EQ(set->HasString(kKey), 0);
}

}  // namespace
