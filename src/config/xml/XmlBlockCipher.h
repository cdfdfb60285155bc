// The block cipher of the encrypted XML form ("xmlz" files): 16-round TEA on 8-byte blocks
// with a random prefix, padding, a seven-byte zero trailer and a chaining of every block with
// the previous plain and cipher blocks. The loader makes one as a local object for each file;
// the cipher is not in the module's catalogue.
//
// Stream layout (n plain bytes, p = (8 - (n + 10) mod 8) mod 8), before encryption:
//   byte 0          bits 7..3 random, bits 2..0 the pad count p
//   1 .. p          random
//   1+p .. 2+p      random
//   3+p .. 2+p+n    the plain text
//   3+p+n .. +6     zero (the only integrity check)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "orvic/IComponent.h"

namespace Orvic {

constexpr std::uint32_t kTeaCipherId = 64;

constexpr std::size_t kTeaKeyBytes = 16;
constexpr std::size_t kTeaBlockBytes = 8;
// Bytes a stream adds around the text besides the padding: the pad-count byte, two random
// bytes and the zero trailer.
constexpr int kTeaStreamOverhead = 10;
constexpr int kTeaTrailerBytes = 7;
// The key text encrypted "xmlz" files were written with; the rest of the key is zero.
constexpr std::string_view kDefaultXmlFileKey = "Kudap";

using TeaKey = std::array<std::uint8_t, kTeaKeyBytes>;

// The key the XML document decrypts "xmlz" files with: the configured key text followed by
// zero bytes up to 16 bytes ("Kudap" until changed).
TeaKey GetXmlFileKey();
// Replaces the key text (at most 16 bytes; the rest of the key is zero); false, key unchanged,
// when the text is longer.
bool SetXmlFileKey(std::string_view keyText);
// Restores the default key "Kudap".
void ResetXmlFileKey();

// Source of the random prefix bytes. The default draws from a per-thread generator seeded
// once from the system; a test installs a fixed one to get a fixed stream.
using TeaRandomSource = std::function<std::uint8_t()>;
// Installs a source (an empty function restores the default); answers the previous one
// (empty when the default was in use).
TeaRandomSource SetTeaRandomSource(TeaRandomSource source);

// One 8-byte block through 16 TEA rounds; in and out may be the same bytes.
void TeaEncryptBlock(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out);
// The inverse of TeaEncryptBlock.
void TeaDecryptBlock(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out);

// The cipher's interface: the eight component operations, then the stream operations.
struct ITeaCipher : IComponent {
  // 9. The stream length for n plain bytes (n + 10 + padding, at least 16); 0 for a negative
  //    n or one whose stream would not fit an int.
  virtual int GetEncryptedLength(int n) = 0;
  // 10. Encrypts n bytes into out, which must hold GetEncryptedLength(n) bytes; *outLength
  //     gets the bytes written. Does nothing when plain, key, out or outLength is null; writes
  //     nothing (length 0) for an n that GetEncryptedLength refuses.
  virtual void Encrypt(const std::uint8_t* plain, int n, const std::uint8_t* key, std::uint8_t* out,
                       int* outLength) = 0;
  // 11. Decrypts a stream; *outLength holds out's capacity on entry and the plain length on
  //     success. 0 for null arguments, a length below 16 or not a multiple of 8, or a plain
  //     length above the capacity (nothing written then), and when the zero trailer is damaged
  //     (the text is written by then). Never writes past the capacity.
  virtual BOOL Decrypt(const std::uint8_t* stream, int length, const std::uint8_t* key, std::uint8_t* out,
                       int* outLength) = 0;

 protected:
  ~ITeaCipher() = default;
};

// The cipher, made as a local object by whoever needs it. It keeps no state between calls;
// Release does nothing, since the owner's scope ends the object.
class TeaCipher final : public ITeaCipher {
 public:
  TeaCipher() = default;
  ~TeaCipher() = default;
  TeaCipher(const TeaCipher&) = delete;
  TeaCipher& operator=(const TeaCipher&) = delete;

  std::uint32_t GetComponentId() override { return kTeaCipherId; }
  int GetVersion() override { return 1; }
  void Release(int) override {}
  int GetTag() override { return m_nTag; }
  void SetTag(int tag) override { m_nTag = tag; }
  void Reserved6() override {}
  void Reserved7() override {}
  void Reserved8() override {}

  int GetEncryptedLength(int n) override;
  void Encrypt(const std::uint8_t* plain, int n, const std::uint8_t* key, std::uint8_t* out,
               int* outLength) override;
  BOOL Decrypt(const std::uint8_t* stream, int length, const std::uint8_t* key, std::uint8_t* out,
               int* outLength) override;

 private:
  int m_nTag = 0;
};

}  // namespace Orvic
