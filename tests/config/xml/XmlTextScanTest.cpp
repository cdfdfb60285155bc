// The one pass before parsing: the nesting count and the UTF-8 check it makes together.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "config/xml/XmlTextScan.h"
#include "platform/Kernel.h"

namespace {

// Holds the scanner to two yardsticks: its UTF-8 verdict must equal the platform's own check, and
// its depth verdict must match a table of expected answers. The UTF-8 tests feed it placed
// sequences and then random bytes, so no expected validity is written by hand. The depth test
// builds its inputs by repeating one fragment around the limit.
std::string Nested(int levels, const std::string& open = "<a>") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  return text;
}

TEST(XmlTextScanTest, Utf8ValidityIsThePlatformsWhereverTheBytesStand) {
  // Padding moves each sequence across the eight-byte steps of the pass.
  const std::string sequences[] = {
      "\xC3\xA9",          "\xE7\xA1\xAE",      "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",  // valid
      "\xC3",              "\xE7\xA1",          "\xF0\x9F\x98",                          // cut short
      "\xC0\xAF",          "\xE0\x80\xAF",      "\xF0\x80\x80\xAF",                      // overlong
      "\xED\xA0\x80",      "\xF4\x90\x80\x80",  "\xF5\x80\x80\x80",                      // surrogate, too large
      "\x80",              "\xBF\xBF",          "\xC3<",              "\xE7\xA1\"",      // stray, ASCII inside
  };
  const std::string places[] = {"<a v='%'/>", "<a>%</a>", "<!--%-->", "<![CDATA[%]]>", "<?pi %?>", "%"};
  for (const std::string& sequence : sequences) {
    for (const std::string& place : places) {
      // Nine pads reach every offset modulo eight. In "<a>%</a>" a pad of 4 puts a two-byte
      // sequence at offsets 7 and 8, astride a step.
      for (std::size_t pad = 0; pad < 9; ++pad) {
        std::string text = place;
        text.replace(text.find('%'), 1, std::string(pad, 'x') + sequence);
        // Dropping the last byte leaves the markup unclosed, or, where the place is the bare "%",
        // cuts the sequence itself.
        for (const std::string& candidate : {text, text.substr(0, text.size() - 1)}) {
          SCOPED_TRACE(::testing::PrintToString(candidate));
          const Orvic::XmlTextScan scan = Orvic::ScanXmlText(candidate);
          EXPECT_FALSE(scan.tooDeep);
          EXPECT_EQ(scan.validUtf8, plat::IsValidUtf8(candidate));
        }
      }
    }
  }
}

TEST(XmlTextScanTest, RandomBytesGetThePlatformsUtf8Verdict) {
  // Bytes drawn mostly from markup, ASCII and UTF-8 lead and trail values.
  const std::string alphabet = std::string("<>/'\"!-[]?ax \n") + "\xC3\xA9\xE7\xA1\xAE\xF0\x9F\x80\xBF\xED\xF4\xC0";
  // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
  std::mt19937 random(20240611u);
  for (int round = 0; round < 4000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const Orvic::XmlTextScan scan = Orvic::ScanXmlText(text);
    // The UTF-8 verdict is compared only for texts within the nesting limit.
    if (!scan.tooDeep) {
      EXPECT_EQ(scan.validUtf8, plat::IsValidUtf8(text)) << ::testing::PrintToString(text);
    }
  }
}

TEST(XmlTextScanTest, NestingCountsOnlyRealStartTags) {
  const int limit = Orvic::kMaxXmlNesting;
  struct Case {
    std::string text;
    bool tooDeep;
  };
  // Exactly the limit passes and one more fails. A "/>" inside quotes does not close its element,
  // and a start tag cut off in its attribute still counts, while an unclosed comment hides the
  // tags in it.
  const Case cases[] = {
      {Nested(limit), false},
      {Nested(limit + 1), true},
      {Nested(limit + 1, "<a/>"), false},
      {Nested(limit + 1, "<a v='/>'>"), true},
      {Nested(limit + 1, "<a v=\"x\"/>"), false},
      {Nested(limit + 1, "<a></a>"), false},
      {Nested(limit + 1, "<!--<a>-->"), false},
      {Nested(limit + 1, "<![CDATA[<a>]]>"), false},
      {Nested(limit + 1, "<?p <a>?>"), false},
      {Nested(limit + 1, "<\xC3\xA9 v='\xE7\xA1\xAE>'>"), true},
      {Nested(limit, "<a>") + "<b v='never closed", true},
      {Nested(limit, "<a>") + "<!-- never closed <a>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(Orvic::ScanXmlText(c.text).tooDeep, c.tooDeep);
    // The depth-only call must agree with the combined scan on every case.
    EXPECT_EQ(Orvic::ExceedsXmlNesting(c.text), c.tooDeep);
  }
}

}  // namespace
