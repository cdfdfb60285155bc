// The letter-pair code. The input is used twice:
//  - as letter text, in three forms (each byte widened, UTF-8 read as wide text, and the
//    bytes as UTF-16LE code units), decoded with capacities around and at the decoded
//    length into buffers of exactly that size, and compared with a decoding written here
//    from the code's rules;
//  - as bytes: encoded with capacities around twice its length, then decoded back.
// A call refused for its capacity must write nothing; an accepted one writes exactly the
// bytes or letters it counts and nothing after them.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/resources/LetterPairCodec.h"
#include "platform/Kernel.h"
#include "targets/FuzzSupport.h"
#include "targets/FuzzTargets.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

constexpr std::string_view kTarget = "letter_pair_decoder";
constexpr std::uint8_t kUnwritten = 0xA5;
// Capacities tried around a length: below it, at it, above it.
constexpr std::array kCapacityOffsets = {-2, -1, 0, 1, 2};

using Bytes = std::vector<std::uint8_t>;

std::string Fault(const std::string& what) { return std::string(kTarget) + ": " + what; }

// A C string ends at its first null.
std::wstring UpToNull(std::wstring text) {
  text.resize(std::min(text.find(L'\0'), text.size()));
  return text;
}

std::wstring WidenedBytes(const std::uint8_t* data, std::size_t size) {
  std::wstring text(size, L'\0');
  std::transform(data, data + size, text.begin(), [](std::uint8_t b) { return static_cast<wchar_t>(b); });
  return UpToNull(std::move(text));
}

std::wstring Utf16Units(const std::uint8_t* data, std::size_t size) {
  std::wstring text(size / 2, L'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<wchar_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return UpToNull(std::move(text));
}

// What the decoded bytes must be, from the alphabet alone: one byte per whole pair, 0 for a
// pair holding any other character.
Bytes ExpectedBytes(std::wstring_view letters) {
  const auto value = [](wchar_t letter) {
    const std::size_t position = Orvic::kLetterPairAlphabet.find(letter);
    return position == std::wstring_view::npos ? -1 : static_cast<int>(position);
  };
  Bytes bytes(letters.size() / Orvic::kLettersPerByte);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = value(letters[2 * i]);
    const int low = value(letters[2 * i + 1]);
    bytes[i] = (high < 0 || low < 0) ? 0 : static_cast<std::uint8_t>(high * 16 + low);
  }
  return bytes;
}

struct DecodeResult {
  BOOL ok = FALSE;
  Bytes out;  // the whole buffer, unwritten bytes still kUnwritten
};

DecodeResult Decode(LetterPairCodec& codec, const wchar_t* letters, int capacity) {
  // Exactly capacity bytes on the heap, so that the sanitizer sees a write past them.
  const std::size_t bytes = static_cast<std::size_t>(std::max(capacity, 0));
  auto buffer = std::make_unique<std::uint8_t[]>(bytes);
  std::memset(buffer.get(), kUnwritten, bytes);
  DecodeResult result;
  result.ok = codec.Decode(letters, buffer.get(), capacity);
  result.out.assign(buffer.get(), buffer.get() + bytes);
  return result;
}

bool Untouched(const Bytes& out, std::size_t from = 0) {
  return std::all_of(out.begin() + static_cast<std::ptrdiff_t>(std::min(from, out.size())), out.end(),
                     [](std::uint8_t b) { return b == kUnwritten; });
}

// One letter text in one form: the decoded length, and every capacity around it.
void CheckDecoding(LetterPairCodec& codec, const std::wstring& letters, const char* form) {
  const Bytes expected = ExpectedBytes(letters);
  const int pairs = static_cast<int>(expected.size());
  FuzzCheck(codec.GetDecodedLength(letters.c_str()) == pairs,
            Fault(std::string(form) + " text of " + std::to_string(letters.size()) + " letters: decoded length " +
                  std::to_string(codec.GetDecodedLength(letters.c_str()))));
  std::vector<int> capacities = {INT_MIN, -1, 0, 1};
  for (const int offset : kCapacityOffsets) capacities.push_back(pairs + offset);
  for (const int capacity : capacities) {
    const DecodeResult result = Decode(codec, letters.c_str(), capacity);
    const std::string where = std::string(form) + " text, " + std::to_string(pairs) + " pairs, capacity " +
                              std::to_string(capacity) + ": ";
    if (capacity < pairs) {
      FuzzCheck(!result.ok && Untouched(result.out), Fault(where + "a short buffer was accepted or written"));
      continue;
    }
    FuzzCheck(result.ok && std::equal(expected.begin(), expected.end(), result.out.begin()) &&
                  Untouched(result.out, expected.size()),
              Fault(where + "decoded differently, or wrote past the decoded bytes"));
  }
  // Canonical letters (alphabet only) decode and encode back to themselves, the odd last
  // letter aside.
  const bool canonical = std::all_of(letters.begin(), letters.end(), [](wchar_t c) {
    return Orvic::kLetterPairAlphabet.find(c) != std::wstring_view::npos;
  });
  if (canonical && pairs > 0) {
    std::vector<wchar_t> again(static_cast<std::size_t>(2 * pairs + 1), L'\0');
    FuzzCheck(codec.Encode(expected.data(), pairs, again.data(), 2 * pairs + 1) &&
                  std::wstring_view(again.data(), 2 * static_cast<std::size_t>(pairs)) ==
                      std::wstring_view(letters).substr(0, 2 * static_cast<std::size_t>(pairs)),
              Fault(std::string(form) + " text: alphabet letters do not encode back to themselves"));
  }
}

// The input as bytes: encoded with capacities around twice its length (a terminator's room
// needed), each into a buffer of exactly that many characters, then decoded back.
void CheckRoundTrip(LetterPairCodec& codec, const std::uint8_t* data, std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX / Orvic::kLettersPerByte - 4)) return;
  const int count = static_cast<int>(size);
  const int letters = codec.GetEncodedLength(count);
  FuzzCheck(letters == Orvic::kLettersPerByte * count, Fault("encoded length " + std::to_string(letters) +
                                                             " for " + std::to_string(count) + " bytes"));
  FuzzCheck(codec.Encode(data, -1, nullptr, 0) == FALSE && codec.GetEncodedLength(-1) == 0,
            Fault("a negative count was accepted"));
  std::wstring encoded;
  for (const int offset : kCapacityOffsets) {
    const int capacity = letters + 1 + offset;
    if (capacity < 0) continue;
    std::vector<wchar_t> buffer = MakeFuzzBuffer(capacity);
    const BOOL ok = codec.Encode(data, count, buffer.data(), capacity);
    const auto written = std::find_if(buffer.begin(), buffer.end(), [](wchar_t c) { return c == kFuzzBufferMarker; });
    const std::string where = std::to_string(count) + " bytes into " + std::to_string(capacity) + " characters: ";
    if (capacity <= letters) {
      FuzzCheck(!ok && written == buffer.begin() && std::all_of(buffer.begin(), buffer.end(), [](wchar_t c) {
                  return c == kFuzzBufferMarker;
                }),
                Fault(where + "no room for a terminator, yet accepted or written"));
      continue;
    }
    // Exactly the letters, all of the alphabet, and nothing after them: no terminator.
    const std::wstring_view text(buffer.data(), static_cast<std::size_t>(letters));
    const bool lettersOnly = std::all_of(text.begin(), text.end(), [](wchar_t c) {
      return Orvic::kLetterPairAlphabet.find(c) != std::wstring_view::npos;
    });
    const bool restUntouched = std::all_of(buffer.begin() + letters, buffer.end(), [](wchar_t c) {
      return c == kFuzzBufferMarker;
    });
    if (!FuzzCheck(ok && lettersOnly && restUntouched, Fault(where + "wrong letters or a write past them"))) continue;
    if (encoded.empty()) encoded.assign(text);
    FuzzCheck(encoded == text, Fault(where + "a larger buffer encodes differently"));
  }
  const DecodeResult back = Decode(codec, encoded.c_str(), count);
  FuzzCheck(back.ok && std::equal(back.out.begin(), back.out.end(), data, data + size),
            Fault("encoded bytes do not decode back"));
}

}  // namespace

void FuzzLetterPairDecoder(const std::uint8_t* data, std::size_t size) {
  PrepareFuzzProcess();
  const ModuleFootprint before = TakeModuleFootprint();
  {
    LetterPairCodec codec;
    // A method the input names: anything but the letter-pair code is refused and changes nothing.
    if (size >= 1) {
      const int method = static_cast<std::int8_t>(data[0]);
      FuzzCheck(codec.SelectMethod(method) == (method == kLetterPairMethod) && codec.GetMethod() == kLetterPairMethod,
                Fault("method " + std::to_string(method) + " handled wrongly"));
    }
    FuzzCheck(codec.GetDecodedLength(nullptr) == 0 && !codec.Decode(nullptr, nullptr, 0),
              Fault("a null text was accepted"));
    CheckDecoding(codec, WidenedBytes(data, size), "8-bit");
    const std::string narrow(reinterpret_cast<const char*>(data), size);
    CheckDecoding(codec, UpToNull(plat::Utf8ToWide(narrow)), "UTF-8");
    CheckDecoding(codec, Utf16Units(data, size), "UTF-16");
    CheckRoundTrip(codec, data, size);
  }
  CheckSameFootprint(before, TakeModuleFootprint(), kTarget);
}

}  // namespace OrvicTest
