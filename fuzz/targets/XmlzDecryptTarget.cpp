// The encrypted XML form. The input is used twice:
//  - as a cipher stream: decrypted with capacities around the plain length it announces,
//    each into a buffer of exactly that size, and loaded from an "xmlz" file;
//  - as plain text: encrypted, decrypted back, damaged in its last block, and loaded from an
//    "xmlz" file and through the "z appended" road of Load, which must give the document
//    that loading the text directly gives.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/xml/XmlBlockCipher.h"
#include "platform/Kernel.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"
#include "targets/XmlWalk.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "xmlz_decrypt";
constexpr std::uint8_t kUnwritten = 0xA5;
// A stream's plain length lies between its length minus 17 and minus 10: capacities across
// and around that span.
constexpr std::array kCapacityOffsets = {-18, -17, -14, -11, -10, -1, 0};

using Bytes = std::vector<std::uint8_t>;

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

struct Decrypted {
  BOOL ok = FALSE;
  int length = 0;  // what the cipher left in the length word
  Bytes out;       // the whole buffer, unwritten bytes still kUnwritten
};

Decrypted Decrypt(const std::uint8_t* stream, std::size_t size, int capacity) {
  TeaCipher cipher;
  const Orvic::TeaKey key = Orvic::GetXmlFileKey();
  Decrypted result;
  // Exactly capacity bytes on the heap, so that the sanitizer sees a write past them.
  auto buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity));
  std::memset(buffer.get(), kUnwritten, static_cast<std::size_t>(capacity));
  result.length = capacity;
  result.ok = cipher.Decrypt(stream, static_cast<int>(size), key.data(), buffer.get(), &result.length);
  result.out.assign(buffer.get(), buffer.get() + capacity);
  return result;
}

bool Untouched(const Bytes& out, std::size_t from = 0) {
  return std::all_of(out.begin() + static_cast<std::ptrdiff_t>(std::min(from, out.size())), out.end(),
                     [](std::uint8_t b) { return b == kUnwritten; });
}

// The input as a stream. With a capacity of the whole length the plain length m is always
// in reach, so that call tells m; every other capacity must agree with it: below m nothing
// is written and the answer is 0; from m on, the same answer, m and the same text.
void DecryptAsStream(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) return;
  const int length = static_cast<int>(size);
  const Decrypted whole = Decrypt(data, size, length);
  const bool refused = whole.length == length;  // m is at most length - 10 when the cipher sets it
  if (refused) {
    FuzzCheck(!whole.ok && Untouched(whole.out), Fault("a refused stream answered 1 or wrote"));
  } else {
    FuzzCheck(whole.length >= 0 && whole.length <= length - 10, Fault("plain length out of range"));
  }
  const int plainLength = whole.length;
  for (const int offset : kCapacityOffsets) {
    const int capacity = length + offset;
    if (capacity < 0 || capacity == length) continue;
    const Decrypted cut = Decrypt(data, size, capacity);
    if (refused || capacity < plainLength) {
      FuzzCheck(!cut.ok && cut.length == capacity && Untouched(cut.out),
                Fault("capacity " + std::to_string(capacity) + " below the plain length was written or accepted"));
      continue;
    }
    const auto plainEnd = whole.out.begin() + plainLength;
    FuzzCheck(cut.ok == whole.ok && cut.length == plainLength &&
                  std::equal(whole.out.begin(), plainEnd, cut.out.begin()) &&
                  Untouched(cut.out, static_cast<std::size_t>(plainLength)),
              Fault("capacity " + std::to_string(capacity) + " decrypts differently"));
  }
}

Bytes Encrypt(const std::uint8_t* data, std::size_t size) {
  TeaCipher cipher;
  const Orvic::TeaKey key = Orvic::GetXmlFileKey();
  const int n = static_cast<int>(size);
  Bytes stream(static_cast<std::size_t>(cipher.GetEncryptedLength(n)), kUnwritten);
  int written = -1;
  cipher.Encrypt(data, n, key.data(), stream.data(), &written);
  FuzzCheck(written == static_cast<int>(stream.size()) && stream.size() % Orvic::kTeaBlockBytes == 0 &&
                stream.size() >= 2 * Orvic::kTeaBlockBytes,
            Fault("stream of " + std::to_string(written) + " bytes for " + std::to_string(size)));
  return stream;
}

// The input as plain text: encrypted, it decrypts back; damaged in the last block, the
// trailer check refuses it.
Bytes RoundTrip(const std::uint8_t* data, std::size_t size) {
  Bytes stream = Encrypt(data, size);
  const Decrypted back = Decrypt(stream.data(), stream.size(), static_cast<int>(size));
  FuzzCheck(back.ok && back.length == static_cast<int>(size) && std::equal(back.out.begin(), back.out.end(), data),
            Fault("an encrypted text does not decrypt back"));
  if (size > 0) {
    FuzzCheck(!Decrypt(stream.data(), stream.size(), static_cast<int>(size) - 1).ok,
              Fault("a capacity one short of the text was accepted"));
  }
  Bytes damaged = stream;
  damaged.back() ^= 0x01;
  FuzzCheck(!Decrypt(damaged.data(), damaged.size(), static_cast<int>(size)).ok,
            Fault("a stream damaged in its last block passed the trailer check"));
  return stream;
}

struct LoadResult {
  BOOL loaded = FALSE;
  std::optional<std::wstring> printed;
};

template <class Load>
LoadResult LoadAndRead(Load load) {
  FuzzXmlDocumentHandle handle;
  LoadResult result;
  IXmlDocument* document = handle.Get();
  if (document == nullptr) return result;
  result.loaded = load(*document);
  if (result.loaded) {
    WalkXmlDocument(*document, false);
    result.printed = PrintXmlDocument(*document);
  }
  return result;
}

void LoadEncryptedFiles(const std::uint8_t* data, std::size_t size, const Bytes& stream) {
  // The input itself as an encrypted file: almost always a damaged stream, refused.
  const std::wstring raw = FuzzTempPath(L"raw.xmlz");
  if (WriteFuzzFile(raw, data, size)) LoadAndRead([&](IXmlDocument& d) { return d.Load(raw.c_str()); });

  // The input's text, encrypted: read from the file it is the same document as read
  // directly (up to its first null, where a C string ends).
  const std::wstring plainPath = FuzzTempPath(L"doc.xml");
  const std::wstring encryptedPath = plainPath + L"z";
  if (!WriteFuzzFile(encryptedPath, stream.data(), stream.size())) return;
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(std::char_traits<char>::length(text.c_str()));
  const LoadResult direct = LoadAndRead([&](IXmlDocument& d) { return d.LoadXmlText(text.c_str()); });
  const LoadResult named = LoadAndRead([&](IXmlDocument& d) { return d.Load(encryptedPath.c_str()); });
  // No "doc.xml" exists, so Load reads "doc.xmlz" instead.
  const LoadResult appended = LoadAndRead([&](IXmlDocument& d) { return d.Load(plainPath.c_str()); });
  FuzzCheck(named.loaded == direct.loaded && named.printed == direct.printed,
            Fault("an \"xmlz\" file loads differently from its text"));
  FuzzCheck(appended.loaded == direct.loaded && appended.printed == direct.printed,
            Fault("the \"z appended\" road loads differently from the text"));
}

}  // namespace

void FuzzXmlzDecrypt(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  // Streams that big never come from a file the loader accepts, and the cipher's lengths are
  // 32-bit.
  if (size > static_cast<std::size_t>(INT_MAX / 2)) return;
  const ModuleFootprint before = TakeModuleFootprint();
  DecryptAsStream(data, size);
  const Bytes stream = RoundTrip(data, size);
  LoadEncryptedFiles(data, size, stream);
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
