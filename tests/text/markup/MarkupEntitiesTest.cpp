// The five entities of the markup text form, both ways.
#include <gtest/gtest.h>

#include <string>

#include "text/markup/MarkupEntities.h"

namespace OrvicTest {
namespace {

std::wstring MarkupConverted(void (*convert)(std::wstring&), std::wstring text) {
  convert(text);
  return text;
}

TEST(MarkupEntitiesTest, TheFiveReservedCharactersAndTheirEntitiesConvertBothWays) {
  constexpr auto kEscape = &Orvic::EscapeMarkupText;
  constexpr auto kUnescape = &Orvic::UnescapeMarkupText;
  struct Case {
    void (*convert)(std::wstring&);
    std::wstring text;
    std::wstring converted;
  } cases[] = {
      {kEscape, L"a b", L"a&blank;b"},
      {kEscape, L"<\"=>", L"&lt;&quot;&equal;&gt;"},
      {kEscape, L"&lt;", L"&lt;"},
      {kEscape, L"", L""},
      {kEscape, L"\x4E2D&", L"\x4E2D&"},
      {kUnescape, L"&lt;&gt;", L"<>"},
      {kUnescape, L"&amp;", L"&amp;"},
      {kUnescape, L"a&blank;b&equal;&quot;c", L"a b=\"c"},
      {kUnescape, L"&&lt;;", L"&<;"},
      {kUnescape, L"&lt", L"&lt"},
      {kUnescape, L"&l&gt;t;", L"&l>t;"},
      {kUnescape, L"x&", L"x&"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkupConverted(c.convert, c.text), c.converted);
  // Escaping and unescaping give back a text that holds no entity literally (one that does
  // reads back as the character: there is no entity for the ampersand).
  std::wstring text = L"<a b=\"c\">&amp;</a> \x4E2D&";
  const std::wstring original = text;
  Orvic::EscapeMarkupText(text);
  Orvic::UnescapeMarkupText(text);
  EXPECT_EQ(text, original);
}

TEST(MarkupEntitiesTest, AnEntityIsRecognisedOnlyWholeAtTheStart) {
  struct Case {
    std::wstring text;
    bool starts;
  } cases[] = {
      {L"&lt;", true},       {L"&gt;x", true}, {L"&blank;", true}, {L"&equal;", true}, {L"&quot;&", true},
      {L"&amp;", false},     {L"&lt", false},  {L"x&lt;", false},  {L"&", false},      {L"", false},
      {L"&&lt;", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Orvic::StartsWithMarkupEntity(c.text), c.starts) << c.text;
}

}  // namespace
}  // namespace OrvicTest
