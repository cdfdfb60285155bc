/*
 * Checks a cipher that turns a text into a stream of whole 8-byte blocks, together with the file
 * key it is used with. The fixture's Encrypt sizes a buffer with GetEncryptedLength and returns
 * the stream, which tests then decrypt intact, cut short, damaged or under another key. Decrypt
 * reads the buffer's capacity through its length argument and returns the text's length in the
 * same place. The random source and the file key live outside the cipher object and are shared
 * between tests, so whoever changes them puts the default back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "config/xml/XmlBlockCipher.h"

using namespace Orvic;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Each pair of digits becomes one byte, so 87ad gives 0x87 and 0xAD. An odd digit at the end is
// dropped.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// Installs a random source for one test and restores the default afterwards.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(Orvic::TeaRandomSource source) { Orvic::SetTeaRandomSource(std::move(source)); }
  // An empty source selects the default, not whatever was installed before, so a nested scope
  // would take away the outer scope's source when it ends.
  ~ScopedRandomSource() { Orvic::SetTeaRandomSource({}); }
};

Orvic::TeaRandomSource CountingSource(std::uint8_t first) {
  // The counter lives inside the returned closure and carries on from one Encrypt call to the
  // next. It wraps from 255 to 0.
  return [next = first]() mutable { return next++; };
}

class XmlBlockCipherTest : public ::testing::Test {
 protected:
  // Returns the stream for plain under m_key and checks that Encrypt reports the same length as
  // GetEncryptedLength promised, since callers size their buffers by that promise.
  Bytes Encrypt(const Bytes& plain) {
    Bytes out(static_cast<std::size_t>(m_cipher.GetEncryptedLength(static_cast<int>(plain.size()))), 0);
    // No valid stream has this length, so an Encrypt that leaves it unset fails the check below.
    int length = -1;
    const std::uint8_t none = 0;  // an empty text still needs a text pointer
    m_cipher.Encrypt(plain.empty() ? &none : plain.data(), static_cast<int>(plain.size()), m_key.data(), out.data(),
                     &length);
    EXPECT_EQ(length, static_cast<int>(out.size()));
    return out;
  }

  TeaCipher m_cipher;
  // Read anew for each test, because the framework builds a fresh fixture every time. Encrypting
  // and decrypting within a test therefore share one key even if the shared one changes.
  Orvic::TeaKey m_key = Orvic::GetXmlFileKey();
};

TEST_F(XmlBlockCipherTest, EncryptedLengthCoversPrefixPaddingAndTrailer) {
  const struct {
    int plain;
    // The length is the text plus 10 bytes, rounded up to a multiple of 8: 6 + 10 is exactly 16,
    // while 7 + 10 = 17 needs 24.
    int stream;
  } cases[] = {{0, 16}, {6, 16}, {7, 24}, {14, 24}, {15, 32}, {22, 32}, {23, 40}, {1000, 1016}};
  for (const auto& c : cases) {
    EXPECT_EQ(m_cipher.GetEncryptedLength(c.plain), c.stream) << c.plain;
  }
  for (int n = 0; n < 64; ++n) {
    const int length = m_cipher.GetEncryptedLength(n);
    EXPECT_EQ(length % 8, 0) << n;
    EXPECT_GE(length, 16) << n;
    // At most 7 bytes go to rounding. The worst case is n = 7, where 24 - 17 = 7.
    EXPECT_LT(length - (n + 10), 8) << n;
  }
  // Zero marks a length that cannot be encrypted. It cannot be mistaken for a real answer, as even
  // an empty text takes 16 bytes.
  EXPECT_EQ(m_cipher.GetEncryptedLength(-1), 0);
  // Adding the 10 extra bytes would overflow an int here, so the answer must be zero and not a
  // wrapped value.
  EXPECT_EQ(m_cipher.GetEncryptedLength(INT32_MAX), 0);
}

TEST_F(XmlBlockCipherTest, AnyTextDecryptsBackToItself) {
  std::vector<Bytes> texts;
  // The lengths sit on both sides of the block steps: 6 and 14 just fill their last block, 7 and
  // 15 open another.
  for (const int n : {0, 1, 5, 6, 7, 8, 13, 14, 15, 16, 255, 4099}) {
    Bytes text(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) text[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + n);
    texts.push_back(text);
  }
  texts.push_back(ToBytes("\xEF\xBB\xBF<root a=\"1\">\xE4\xBD\xA0</root>"));
  texts.push_back(Bytes(40, 0));  // zero bytes inside the text are text, not trailer
  for (const Bytes& text : texts) {
    const Bytes stream = Encrypt(text);
    // The 8 spare bytes hold a marker value, so a write of padding or trailer bytes past the text
    // is noticed.
    Bytes out(text.size() + 8, 0xAA);
    int length = static_cast<int>(out.size());
    ASSERT_TRUE(m_cipher.Decrypt(stream.data(), static_cast<int>(stream.size()), m_key.data(), out.data(), &length))
        << text.size();
    ASSERT_EQ(length, static_cast<int>(text.size()));
    EXPECT_TRUE(std::equal(text.begin(), text.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + length, out.end(), [](std::uint8_t b) { return b == 0xAA; }));
  }
}

TEST_F(XmlBlockCipherTest, RandomPrefixMakesEveryStreamDifferent) {
  const Bytes text = ToBytes("<a/>");
  const Bytes first = Encrypt(text);
  // Text and key are the same as before, so the difference can come from the random source alone.
  const Bytes second = Encrypt(text);
  EXPECT_NE(first, second);
}

// Streams fixed by hand from the stream layout: key "Kudap", random bytes as given. They pin
// byte order, round count and chaining, which a round trip alone would not notice.
TEST_F(XmlBlockCipherTest, FixedRandomSourceGivesTheKnownStream) {
  {
    ScopedRandomSource fixed([] { return std::uint8_t{0x5A}; });
    EXPECT_EQ(Encrypt(ToBytes("<a/>")), FromHex("87ad3c6c23f8b472ccd41d6c45808037"));
    // With a constant source nothing varies between calls, so equal texts must give equal streams.
    EXPECT_EQ(Encrypt(ToBytes("<a/>")), Encrypt(ToBytes("<a/>")));
  }
  // The block above has closed by now, so its destructor cannot remove this source again.
  ScopedRandomSource counting(CountingSource(1));
  EXPECT_EQ(Encrypt(ToBytes("hello world!")), FromHex("f70e0fc0ba0d57c4d7bd3f3e8397bf2a473ac8b9b845709b"));
}

TEST_F(XmlBlockCipherTest, RefusedStreamsWriteNothing) {
  const Bytes text = ToBytes("refused streams stay unread");
  const Bytes stream = Encrypt(text);
  // The text has 27 bytes, so its stream has 27 + 10 rounded up to 40. The cases then try 39 bytes
  // of stream, and a capacity of 26.
  const struct {
    const char* what;
    int length;
    int capacity;
  } cases[] = {
      {"one block", 8, 100},
      {"empty", 0, 100},
      {"not a multiple of 8", static_cast<int>(stream.size()) - 1, 100},
      {"a block and a bit", 17, 100},
      {"capacity one below the text", static_cast<int>(stream.size()), static_cast<int>(text.size()) - 1},
      {"negative capacity", static_cast<int>(stream.size()), -5},
  };
  for (const auto& c : cases) {
    Bytes out(100, 0xAA);
    int length = c.capacity;
    EXPECT_FALSE(m_cipher.Decrypt(stream.data(), c.length, m_key.data(), out.data(), &length)) << c.what;
    // A refusal must leave the capacity as it was, so the caller cannot take it for a text length.
    EXPECT_EQ(length, c.capacity) << c.what;
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0xAA; })) << c.what;
  }
}

TEST_F(XmlBlockCipherTest, ExactCapacityIsEnough) {
  const Bytes text = ToBytes("fits exactly");
  const Bytes stream = Encrypt(text);
  // One byte more than the capacity passed in. It must keep its marker, although the 24-byte
  // stream holds far more than the 12 bytes of text.
  Bytes out(text.size() + 1, 0xAA);
  int length = static_cast<int>(text.size());
  EXPECT_TRUE(m_cipher.Decrypt(stream.data(), static_cast<int>(stream.size()), m_key.data(), out.data(), &length));
  EXPECT_EQ(out.back(), 0xAA);
}

TEST_F(XmlBlockCipherTest, AnyChangeInTheLastBlockFailsTheTrailerCheck) {
  const Bytes text = ToBytes("<config><key>value</key></config>");
  const Bytes stream = Encrypt(text);
  // The stream is 48 bytes long, so this walks bytes 40 to 47 and tries three bit patterns on
  // each.
  for (std::size_t i = stream.size() - 8; i < stream.size(); ++i) {
    for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      Bytes damaged = stream;
      damaged[i] ^= flip;
      // As large as the whole stream, so a refusal cannot be due to a lack of room.
      Bytes out(stream.size(), 0);
      int length = static_cast<int>(out.size());
      EXPECT_FALSE(m_cipher.Decrypt(damaged.data(), static_cast<int>(damaged.size()), m_key.data(), out.data(),
                                    &length))
          << "byte " << i << " flip " << int{flip};
    }
  }
}

TEST_F(XmlBlockCipherTest, WrongKeyIsRefused) {
  const Bytes stream = Encrypt(ToBytes("<secret/>"));
  Orvic::TeaKey other = m_key;
  // A single flipped bit in the key must be enough for the refusal.
  other[0] ^= 1;
  Bytes out(stream.size(), 0);
  int length = static_cast<int>(out.size());
  EXPECT_FALSE(m_cipher.Decrypt(stream.data(), static_cast<int>(stream.size()), other.data(), out.data(), &length));
}

TEST_F(XmlBlockCipherTest, NullArgumentsDoNothing) {
  Bytes out(32, 0xAA);
  int length = 7;
  const std::uint8_t plain[4] = {1, 2, 3, 4};
  m_cipher.Encrypt(nullptr, 4, m_key.data(), out.data(), &length);
  m_cipher.Encrypt(plain, 4, nullptr, out.data(), &length);
  m_cipher.Encrypt(plain, 4, m_key.data(), nullptr, &length);
  // A null pointer makes Encrypt return before it touches the length or the output.
  EXPECT_EQ(length, 7);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0xAA; }));
  // Unlike a null pointer, a negative text length is reported, as a stream of length zero.
  m_cipher.Encrypt(plain, -1, m_key.data(), out.data(), &length);
  EXPECT_EQ(length, 0);

  // One byte of text gives 1 + 10 rounded up to 16, the stream length passed in the calls below.
  const Bytes stream = Encrypt(ToBytes("x"));
  EXPECT_FALSE(m_cipher.Decrypt(nullptr, 16, m_key.data(), out.data(), &length));
  EXPECT_FALSE(m_cipher.Decrypt(stream.data(), 16, nullptr, out.data(), &length));
  EXPECT_FALSE(m_cipher.Decrypt(stream.data(), 16, m_key.data(), nullptr, &length));
  EXPECT_FALSE(m_cipher.Decrypt(stream.data(), 16, m_key.data(), out.data(), nullptr));
}

TEST_F(XmlBlockCipherTest, BlockFunctionsAreInverse) {
  // Bytes above 0x7F are included because they would go wrong if they were widened with their
  // sign.
  const std::uint8_t block[8] = {0, 1, 2, 3, 0xFC, 0xFD, 0xFE, 0xFF};
  std::uint8_t encrypted[8];
  std::uint8_t decrypted[8];
  Orvic::TeaEncryptBlock(block, m_key.data(), encrypted);
  // Without this check, two functions that merely copy the block would pass as inverses.
  EXPECT_FALSE(std::equal(block, block + 8, encrypted));
  Orvic::TeaDecryptBlock(encrypted, m_key.data(), decrypted);
  EXPECT_TRUE(std::equal(block, block + 8, decrypted));
}

TEST_F(XmlBlockCipherTest, ComponentIdentity) {
  EXPECT_EQ(m_cipher.GetComponentId(), 64u);
  EXPECT_EQ(m_cipher.GetVersion(), 1);
}

TEST(XmlFileKeyTest, DefaultsToKudapFollowedByZeros) {
  // Makes the test independent of any key set earlier in the same run.
  Orvic::ResetXmlFileKey();
  const Orvic::TeaKey key = Orvic::GetXmlFileKey();
  const Orvic::TeaKey expected = {'K', 'u', 'd', 'a', 'p', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(key, expected);
}

TEST(XmlFileKeyTest, SettingReplacesAndResetRestores) {
  ASSERT_TRUE(Orvic::SetXmlFileKey("0123456789abcdef"));
  Orvic::TeaKey key = Orvic::GetXmlFileKey();
  EXPECT_EQ(std::string(key.begin(), key.end()), "0123456789abcdef");
  // A short key must clear the rest: byte 2 held the character 2 from the previous key and has to
  // become zero.
  ASSERT_TRUE(Orvic::SetXmlFileKey("ab"));
  key = Orvic::GetXmlFileKey();
  EXPECT_EQ(key[0], 'a');
  EXPECT_EQ(key[2], 0);
  // Seventeen characters do not fit the 16-byte key. The call is refused as a whole and the key
  // from before stays in force.
  EXPECT_FALSE(Orvic::SetXmlFileKey("0123456789abcdefX"));
  EXPECT_EQ(Orvic::GetXmlFileKey(), key);
  Orvic::ResetXmlFileKey();
  EXPECT_EQ(Orvic::GetXmlFileKey()[0], 'K');
}

}  // namespace
