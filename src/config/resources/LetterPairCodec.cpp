#include "config/resources/LetterPairCodec.h"

#include <climits>
#include <cwchar>

namespace Orvic {

namespace {

constexpr unsigned kHalfByteBits = 4;
constexpr unsigned kHalfByteMask = 0x0F;

// The four-bit value of a letter, or -1 for a character outside the alphabet.
int LetterValue(wchar_t letter) {
  const std::size_t position = Orvic::kLetterPairAlphabet.find(letter);
  return position == std::wstring_view::npos ? -1 : static_cast<int>(position);
}

// The number of letters of a terminated text, or -1 when it does not fit an int32.
long long CountLetters(const wchar_t* letters) {
  const std::size_t length = std::wcslen(letters);
  return length > static_cast<std::size_t>(INT_MAX) ? -1 : static_cast<long long>(length);
}

}  // namespace

static_assert(Orvic::kLetterPairAlphabet.size() == (1u << kHalfByteBits), "one letter per four-bit value");

LetterPairCodec::~LetterPairCodec() {
  // Its holder deletes it or lets its scope end without Release: a proper end for this
  // component. Destruction inside one of its own calls still traps.
  if (GetActiveCalls() == 0) PrepareEmbeddedDestruction();
}

BOOL LetterPairCodec::SelectMethod(int method) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || method != kLetterPairMethod) return FALSE;
  m_nMethod = method;
  return TRUE;
}

int LetterPairCodec::GetEncodedLength(int byteCount) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || byteCount < 0 || byteCount > INT_MAX / Orvic::kLettersPerByte) return 0;
  return byteCount * Orvic::kLettersPerByte;
}

BOOL LetterPairCodec::Encode(const std::uint8_t* bytes, int byteCount, wchar_t* letters, int capacity) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || m_nMethod != kLetterPairMethod || bytes == nullptr || letters == nullptr) return FALSE;
  // A count whose letters would overflow is refused before the comparison with the capacity.
  if (byteCount < 0 || byteCount > INT_MAX / Orvic::kLettersPerByte) return FALSE;
  if (byteCount * Orvic::kLettersPerByte >= capacity) return FALSE;
  for (int i = 0; i < byteCount; ++i) {
    *letters++ = Orvic::kLetterPairAlphabet[bytes[i] >> kHalfByteBits];
    *letters++ = Orvic::kLetterPairAlphabet[bytes[i] & kHalfByteMask];
  }
  return TRUE;
}

int LetterPairCodec::GetDecodedLength(const wchar_t* letters) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || letters == nullptr) return 0;
  const long long count = CountLetters(letters);
  return count < 0 ? 0 : static_cast<int>(count / Orvic::kLettersPerByte);
}

BOOL LetterPairCodec::Decode(const wchar_t* letters, std::uint8_t* bytes, int capacity) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || letters == nullptr || bytes == nullptr) return FALSE;
  const long long count = CountLetters(letters);
  if (count < 0) return FALSE;
  const long long pairs = count / Orvic::kLettersPerByte;
  if (capacity < pairs) return FALSE;
  for (long long i = 0; i < pairs; ++i) {
    const int high = LetterValue(letters[Orvic::kLettersPerByte * i]);
    const int low = LetterValue(letters[Orvic::kLettersPerByte * i + 1]);
    bytes[i] = (high < 0 || low < 0) ? 0 : static_cast<std::uint8_t>((high << kHalfByteBits) | low);
  }
  return TRUE;
}

}  // namespace Orvic
