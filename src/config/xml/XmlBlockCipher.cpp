/*
 * Turns plain bytes into a chained TEA stream and back, and holds the shared key and random source
 * that go with it. Encrypt lays out the whole stream in a scratch buffer and then enciphers it
 * block by block; Decrypt opens the first block to learn the pad count before it writes any text.
 * Both directions carry the previous cipher block and the previous block cipher input, zero at the
 * start, so blocks must be taken in order from the first. Encrypt and Decrypt use the key they are
 * passed, and GetXmlFileKey hands out a copy of the shared one.
 */
#include "config/xml/XmlBlockCipher.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

namespace Orvic {

namespace {

constexpr std::uint32_t kTeaDelta = 0x9E3779B9u;
constexpr int kTeaRounds = 16;
// kTeaRounds times the delta, modulo 2^32: where decryption's sum starts.
constexpr std::uint32_t kTeaDecryptSum = kTeaDelta * static_cast<std::uint32_t>(kTeaRounds);
// Times sixteen is a shift by one hex digit: 0x9E3779B90 loses its top digit in 32 bits.
static_assert(kTeaDecryptSum == 0xE3779B90u);
constexpr std::uint8_t kPadCountMask = 0x07;
// Even an empty text needs 10 bytes of overhead and 6 of padding.
constexpr int kTeaMinStream = 16;

// Guards the three settings below; hold it for every access to them.
std::mutex g_settingsLock;
TeaKey g_xmlFileKey{};
// Tells a configured key from the default without comparing key bytes.
bool g_xmlFileKeySet = false;
TeaRandomSource g_randomSource;

// Bytes past the sixteenth are dropped silently, so SetXmlFileKey checks the length before it
// calls this. Shorter texts leave the zeros of the initialised key behind them.
TeaKey MakeKey(std::string_view text) {
  TeaKey key{};
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), std::min(text.size(), key.size()), key.begin());
  return key;
}

// Pad and salt bytes need variety, not strength: a 64-bit mixing generator per thread, seeded
// once from the system. Its 8 bytes of thread-local state keep the module's thread-local block
// small enough for the loader's static reserve, so the module's thread-local data (the
// allocator's cache bindings among it) is reached without the loader's dynamic lookup.
std::uint8_t DefaultRandomByte() {
  thread_local std::uint64_t state = 0;
  if (state == 0) {
    std::random_device device;
    // The low bit keeps the seed from being zero, which marks a thread that has not seeded yet.
    state = (static_cast<std::uint64_t>(device()) << 32 | device()) | 1;
  }
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t mixed = state;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint8_t>((mixed ^ (mixed >> 31)) >> 56);
}

// Builds the word by shifts, so neither the host's byte order nor the pointer's alignment matters:
// bytes 01 02 03 04 give 0x01020304.
std::uint32_t ReadBigEndian(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

void WriteBigEndian(std::uint32_t v, std::uint8_t* p) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

struct KeyWords {
  std::uint32_t k0, k1, k2, k3;
};

KeyWords ReadKey(const std::uint8_t* key) {
  return {ReadBigEndian(key), ReadBigEndian(key + 4), ReadBigEndian(key + 8), ReadBigEndian(key + 12)};
}

void XorBlock(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out) {
  for (std::size_t i = 0; i < kTeaBlockBytes; ++i) out[i] = static_cast<std::uint8_t>(a[i] ^ b[i]);
}

// Fills the stream up to a multiple of 8. For n = 5, 15 mod 8 is 7, so the pad is 1 and the stream
// 16 bytes; for n = 6 the outer mod turns 8 into 0.
int PadCount(int n) { return (8 - (n + kTeaStreamOverhead) % 8) % 8; }

}  // namespace

TeaKey GetXmlFileKey() {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  return g_xmlFileKeySet ? g_xmlFileKey : MakeKey(kDefaultXmlFileKey);
}

bool SetXmlFileKey(std::string_view keyText) {
  if (keyText.size() > kTeaKeyBytes) return false;
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_xmlFileKey = MakeKey(keyText);
  g_xmlFileKeySet = true;
  return true;
}

void ResetXmlFileKey() {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  g_xmlFileKeySet = false;
}

TeaRandomSource SetTeaRandomSource(TeaRandomSource source) {
  std::lock_guard<std::mutex> lock(g_settingsLock);
  // Taken out under the same lock as the replacement, so no other thread's change can slip in
  // between and be lost.
  TeaRandomSource previous = std::move(g_randomSource);
  g_randomSource = std::move(source);
  return previous;
}

// Both words are read before anything is written, which is what allows in and out to be the same
// bytes. Each round changes y from z, then z from the new y; all sums wrap modulo 2^32.
void TeaEncryptBlock(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out) {
  const KeyWords k = ReadKey(key);
  std::uint32_t y = ReadBigEndian(in);
  std::uint32_t z = ReadBigEndian(in + 4);
  std::uint32_t sum = 0;
  for (int round = 0; round < kTeaRounds; ++round) {
    sum += kTeaDelta;
    y += ((z << 4) + k.k0) ^ (z + sum) ^ ((z >> 5) + k.k1);
    z += ((y << 4) + k.k2) ^ (y + sum) ^ ((y >> 5) + k.k3);
  }
  WriteBigEndian(y, out);
  WriteBigEndian(z, out + 4);
}

void TeaDecryptBlock(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out) {
  const KeyWords k = ReadKey(key);
  std::uint32_t y = ReadBigEndian(in);
  std::uint32_t z = ReadBigEndian(in + 4);
  std::uint32_t sum = kTeaDecryptSum;
  for (int round = 0; round < kTeaRounds; ++round) {
    // Runs the round backwards: z comes off first because it was mixed with the finished y, and
    // the sum drops only after both halves have used it.
    z -= ((y << 4) + k.k2) ^ (y + sum) ^ ((y >> 5) + k.k3);
    y -= ((z << 4) + k.k0) ^ (z + sum) ^ ((z >> 5) + k.k1);
    sum -= kTeaDelta;
  }
  WriteBigEndian(y, out);
  WriteBigEndian(z, out + 4);
}

}  // namespace Orvic

using namespace Orvic;

namespace Orvic {

int TeaCipher::GetEncryptedLength(int n) {
  // Leaves room for the overhead and the largest pad, 7, so the addition below cannot overflow.
  if (n < 0 || n > INT_MAX - kTeaStreamOverhead - 8) return 0;
  return n + kTeaStreamOverhead + PadCount(n);
}

void TeaCipher::Encrypt(const std::uint8_t* plain, int n, const std::uint8_t* key, std::uint8_t* out,
                        int* outLength) {
  if (!plain || !key || !out || !outLength) return;
  *outLength = 0;
  const int total = GetEncryptedLength(n);
  if (total == 0) return;

  TeaRandomSource random;
  {
    // The source is copied under the lock but called after it is released, so a source may itself
    // use the settings functions without deadlock.
    std::lock_guard<std::mutex> lock(g_settingsLock);
    random = g_randomSource;
  }
  auto nextRandom = [&random]() { return random ? random() : DefaultRandomByte(); };

  const int pad = PadCount(n);
  // The zero fill supplies the seven trailer bytes, as nothing below writes past the text.
  std::vector<std::uint8_t> stream(static_cast<std::size_t>(total), 0);
  // The upper five bits stay random and the lower three carry the pad: random 0xAD with pad 2
  // gives 0xAA.
  stream[0] = static_cast<std::uint8_t>((nextRandom() & ~kPadCountMask) | static_cast<std::uint8_t>(pad));
  for (int i = 1; i < 3 + pad; ++i) stream[static_cast<std::size_t>(i)] = nextRandom();
  if (n > 0) std::memcpy(stream.data() + 3 + pad, plain, static_cast<std::size_t>(n));

  std::uint8_t prevCipher[kTeaBlockBytes] = {};
  std::uint8_t prevInput[kTeaBlockBytes] = {};
  for (int offset = 0; offset < total; offset += static_cast<int>(kTeaBlockBytes)) {
    std::uint8_t input[kTeaBlockBytes];
    std::uint8_t encrypted[kTeaBlockBytes];
    XorBlock(stream.data() + offset, prevCipher, input);
    TeaEncryptBlock(input, key, encrypted);
    // The block cipher's result is masked with the previous input, not with the previous plain
    // block; Decrypt depends on the same pairing. The text was copied to the scratch buffer first,
    // so out may overlap plain.
    XorBlock(encrypted, prevInput, out + offset);
    std::memcpy(prevCipher, out + offset, kTeaBlockBytes);
    std::memcpy(prevInput, input, kTeaBlockBytes);
    *outLength += static_cast<int>(kTeaBlockBytes);
  }
}

BOOL TeaCipher::Decrypt(const std::uint8_t* stream, int length, const std::uint8_t* key, std::uint8_t* out,
                        int* outLength) {
  if (!stream || !key || !out || !outLength) return FALSE;
  if (length < kTeaMinStream || length % static_cast<int>(kTeaBlockBytes) != 0) return FALSE;

  std::uint8_t prevCipher[kTeaBlockBytes] = {};
  std::uint8_t prevInput[kTeaBlockBytes] = {};
  // Turns cipher block i into plain block i and moves the chaining state on.
  auto nextPlainBlock = [&](int offset, std::uint8_t* plain) {
    std::uint8_t chained[kTeaBlockBytes];
    std::uint8_t input[kTeaBlockBytes];
    // Undoes Encrypt's steps in reverse: the previous input comes off before the block cipher, the
    // previous cipher block after it.
    XorBlock(stream + offset, prevInput, chained);
    TeaDecryptBlock(chained, key, input);
    XorBlock(input, prevCipher, plain);
    std::memcpy(prevCipher, stream + offset, kTeaBlockBytes);
    std::memcpy(prevInput, input, kTeaBlockBytes);
  };

  std::uint8_t plain[kTeaBlockBytes];
  nextPlainBlock(0, plain);
  const int pad = plain[0] & kPadCountMask;
  const int textLength = length - pad - kTeaStreamOverhead;
  // A 16-byte stream whose first byte claims a pad of 7 gives 16 - 7 - 10 = -1 and is refused
  // here, as is a text larger than out.
  if (textLength < 0 || textLength > *outLength) return FALSE;
  *outLength = textLength;

  const int textBegin = 3 + pad;
  const int textEnd = textBegin + textLength;
  // The first block is already in plain, so the end test sits between advancing and fetching;
  // fetching first would read past the stream.
  for (int offset = 0;;) {
    for (int i = 0; i < static_cast<int>(kTeaBlockBytes); ++i) {
      const int position = offset + i;
      // The prefix can reach into the second block: a pad of 7 puts the text at byte 10.
      if (position < textBegin) continue;
      if (position < textEnd) {
        out[position - textBegin] = plain[i];
      } else if (plain[i] != 0) {
        // By now outLength holds the text length instead of the capacity, so a caller that tries
        // again must set it anew.
        return FALSE;
      }
    }
    offset += static_cast<int>(kTeaBlockBytes);
    if (offset >= length) break;
    nextPlainBlock(offset, plain);
  }
  return TRUE;
}

}  // namespace Orvic
