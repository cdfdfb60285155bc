// The letter-pair text code: letters per byte and their order, the capacity rules of both
// directions, letters outside the alphabet, wide texts in their UTF-16LE bytes, the method
// switch, and the refusals of bad counts and pointers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "config/resources/LetterPairCodec.h"
#include "platform/Kernel.h"
#include "support/DebugCapture.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace {

using Orvic::kLetterPairAlphabet;

// A buffer filled with a marker, so that what a call leaves alone shows.
constexpr wchar_t kUntouchedLetter = L'#';
constexpr std::uint8_t kUntouchedByte = 0xEE;

class LetterPairCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    // The codec's log channel registers with the factory module once the process has it.
    ASSERT_NE(plat::LoadLibraryW(L"GaxFact.dll"), nullptr);
  }

  // Encodes bytes into a buffer of capacity characters; the letters written, or "<refused>".
  std::wstring Encode(const std::vector<std::uint8_t>& bytes, int capacity) {
    std::wstring buffer(static_cast<std::size_t>(capacity), kUntouchedLetter);
    if (!m_codec.Encode(bytes.data(), static_cast<int>(bytes.size()), buffer.data(), capacity)) {
      EXPECT_EQ(buffer, std::wstring(static_cast<std::size_t>(capacity), kUntouchedLetter)) << "refused but wrote";
      return L"<refused>";
    }
    return buffer.substr(0, buffer.find(kUntouchedLetter));
  }

  // Decodes letters into a buffer of capacity bytes; the bytes up to the first untouched one,
  // or nothing (with refused set) when the call fails.
  std::vector<std::uint8_t> Decode(const std::wstring& letters, int capacity, bool* refused = nullptr) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::max(capacity, 0)) + 1, kUntouchedByte);
    const BOOL ok = m_codec.Decode(letters.c_str(), buffer.data(), capacity);
    if (refused != nullptr) *refused = !ok;
    if (!ok) {
      EXPECT_EQ(buffer, std::vector<std::uint8_t>(buffer.size(), kUntouchedByte)) << "refused but wrote";
      return {};
    }
    EXPECT_EQ(buffer.back(), kUntouchedByte) << "wrote past the capacity";
    const std::size_t pairs = letters.size() / 2;
    return std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(pairs));
  }

  LetterPairCodec m_codec;
};

TEST_F(LetterPairCodecTest, TheAlphabetIsSixteenDistinctLettersWithoutTheTerminator) {
  ASSERT_EQ(kLetterPairAlphabet.size(), 16u);
  const std::set<wchar_t> distinct(kLetterPairAlphabet.begin(), kLetterPairAlphabet.end());
  EXPECT_EQ(distinct.size(), 16u);
  EXPECT_EQ(distinct.count(L'\0'), 0u);
}

TEST_F(LetterPairCodecTest, IdentityAndInitialState) {
  EXPECT_EQ(m_codec.GetComponentId(), 770u);
  EXPECT_EQ(m_codec.GetVersion(), 1);
  EXPECT_EQ(m_codec.GetMethod(), kLetterPairMethod);
}

TEST_F(LetterPairCodecTest, EachByteBecomesTwoLettersHighHalfFirst) {
  const std::wstring expected{kLetterPairAlphabet[0x1], kLetterPairAlphabet[0xA], kLetterPairAlphabet[0xF],
                              kLetterPairAlphabet[0x0], kLetterPairAlphabet[0x0], kLetterPairAlphabet[0x7]};
  EXPECT_EQ(Encode({0x1A, 0xF0, 0x07}, 7), expected);
}

TEST_F(LetterPairCodecTest, EncodeNeedsRoomForTheCallersTerminator) {
  const std::vector<std::uint8_t> three{1, 2, 3};
  EXPECT_EQ(m_codec.GetEncodedLength(3), 6);
  EXPECT_EQ(Encode(three, 6), L"<refused>");
  EXPECT_EQ(Encode(three, 7).size(), 6u);  // six letters, no terminator written
  EXPECT_EQ(Encode(three, 100).size(), 6u);
  // Nothing to encode still needs a place for the terminator.
  wchar_t letters[1] = {kUntouchedLetter};
  EXPECT_FALSE(m_codec.Encode(three.data(), 0, letters, 0));
  EXPECT_TRUE(m_codec.Encode(three.data(), 0, letters, 1));
  EXPECT_EQ(letters[0], kUntouchedLetter);
}

TEST_F(LetterPairCodecTest, EveryByteValueSurvivesTheRoundTrip) {
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const std::wstring letters = Encode(all, 513);
  ASSERT_EQ(letters.size(), 512u);
  EXPECT_EQ(m_codec.GetDecodedLength(letters.c_str()), 256);
  EXPECT_EQ(Decode(letters, 256), all);
  for (const wchar_t letter : letters) EXPECT_NE(kLetterPairAlphabet.find(letter), std::wstring_view::npos);
}

TEST_F(LetterPairCodecTest, AWideTextTravelsAsItsUtf16LeBytes) {
  // Latin, Chinese and a character outside the basic plane (two UTF-16 units).
  const std::wstring text = L"Az\u4F60\u597D\U0001F600";
  const std::string bytes = plat::WideToUtf16LeBytes(text);
  ASSERT_EQ(bytes.size(), 12u);
  const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
  const int letterCount = m_codec.GetEncodedLength(static_cast<int>(raw.size()));
  EXPECT_EQ(letterCount, 24);  // four letters per UTF-16 unit
  const std::wstring letters = Encode(raw, letterCount + 1);
  ASSERT_EQ(letters.size(), 24u);
  // "A" is 0x41 0x00: the low byte comes first.
  EXPECT_EQ(letters.substr(0, 4), (std::wstring{kLetterPairAlphabet[4], kLetterPairAlphabet[1], kLetterPairAlphabet[0],
                                                kLetterPairAlphabet[0]}));
  const std::vector<std::uint8_t> decoded = Decode(letters, m_codec.GetDecodedLength(letters.c_str()));
  EXPECT_EQ(plat::Utf16LeToWide(decoded.data(), decoded.size()), text);
}

TEST_F(LetterPairCodecTest, DecodeIgnoresASingleLastLetter) {
  const std::wstring letters = Encode({0xAB, 0xCD}, 5) + kLetterPairAlphabet[3];
  ASSERT_EQ(letters.size(), 5u);
  EXPECT_EQ(m_codec.GetDecodedLength(letters.c_str()), 2);
  EXPECT_EQ(Decode(letters, 2), (std::vector<std::uint8_t>{0xAB, 0xCD}));
}

TEST_F(LetterPairCodecTest, APairWithAForeignLetterDecodesToZero) {
  const wchar_t a = kLetterPairAlphabet[1];
  const wchar_t b = kLetterPairAlphabet[2];
  struct Case {
    std::wstring letters;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {std::wstring{a, b, L'?', b, a, a}, {0x12, 0x00, 0x11}},
      {std::wstring{a, L'\x4F60', b, b}, {0x00, 0x22}},
      {std::wstring{L' ', L'z'}, {0x00}},
  };
  for (const Case& c : cases) {
    bool refused = true;
    EXPECT_EQ(Decode(c.letters, static_cast<int>(c.bytes.size()), &refused), c.bytes);
    EXPECT_FALSE(refused);
  }
}

TEST_F(LetterPairCodecTest, DecodeRefusesACapacityBelowThePairCount) {
  const std::wstring letters = Encode({1, 2, 3}, 7);
  bool refused = false;
  Decode(letters, 2, &refused);
  EXPECT_TRUE(refused);
  Decode(letters, -1, &refused);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Decode(letters, 3, &refused), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(refused);
  // No pairs: nothing to write, and any capacity from 0 will do.
  EXPECT_EQ(Decode(L"", 0, &refused), std::vector<std::uint8_t>{});
  EXPECT_FALSE(refused);
}

TEST_F(LetterPairCodecTest, OnlyTheLetterPairMethodCanBeSelected) {
  EXPECT_TRUE(m_codec.SelectMethod(kLetterPairMethod));
  for (const int method : {1, -1, 2, INT_MAX}) {
    EXPECT_FALSE(m_codec.SelectMethod(method)) << method;
    EXPECT_EQ(m_codec.GetMethod(), kLetterPairMethod);
  }
  // The refused switch changed nothing: encoding still works.
  EXPECT_EQ(Encode({0x5C}, 3), (std::wstring{kLetterPairAlphabet[5], kLetterPairAlphabet[0xC]}));
}

TEST_F(LetterPairCodecTest, BadCountsAndPointersAreRefusedWithoutWriting) {
  std::uint8_t bytes[4] = {1, 2, 3, 4};
  wchar_t letters[16];
  std::fill(std::begin(letters), std::end(letters), kUntouchedLetter);
  // Letter counts that do not fit an int32, and negative counts.
  for (const int count : {INT_MAX / 2 + 1, INT_MAX, -1, INT_MIN}) {
    EXPECT_EQ(m_codec.GetEncodedLength(count), 0) << count;
    EXPECT_FALSE(m_codec.Encode(bytes, count, letters, INT_MAX)) << count;
  }
  EXPECT_EQ(m_codec.GetEncodedLength(INT_MAX / 2), INT_MAX - 1);
  EXPECT_FALSE(m_codec.Encode(nullptr, 2, letters, 16));
  EXPECT_FALSE(m_codec.Encode(bytes, 2, nullptr, 16));
  EXPECT_FALSE(m_codec.Encode(bytes, 2, letters, -5));
  for (const wchar_t letter : letters) EXPECT_EQ(letter, kUntouchedLetter);

  EXPECT_EQ(m_codec.GetDecodedLength(nullptr), 0);
  EXPECT_FALSE(m_codec.Decode(nullptr, bytes, 4));
  EXPECT_FALSE(m_codec.Decode(L"ABCD", nullptr, 4));
  EXPECT_EQ(bytes[0], 1);
}

TEST_F(LetterPairCodecTest, TheHolderEndsItWithoutRelease) {
  OrvicTest::DebugCapture capture;
  {
    LetterPairCodec local;
    EXPECT_EQ(local.GetEncodedLength(2), 4);
  }
  auto* owned = new LetterPairCodec;
  ASSERT_NE(owned, nullptr);
  delete owned;
  EXPECT_EQ(capture.breaks(), 0);
}

}  // namespace
