// The letter-pair text code (component 770) over the component base. The holder (the edit
// control's core) makes it as a member, local or heap object and ends it by its own scope or
// delete; it is never created by id.
#pragma once

#include <cstdint>
#include <string_view>

#include "orvic/ILetterPairCodec.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// The alphabet: the letter at position k stands for the four-bit value k. Texts written with
// another alphabet do not decode, so it never changes.
constexpr std::wstring_view kLetterPairAlphabet = L"ABCDEFGHIJKLMNOP";
constexpr int kLettersPerByte = 2;

class LetterPairCodec final : public TComponentImpl<ILetterPairCodec, kLetterPairCodecId> {
 public:
  LetterPairCodec() = default;
  ~LetterPairCodec() override;
  LetterPairCodec(const LetterPairCodec&) = delete;
  LetterPairCodec& operator=(const LetterPairCodec&) = delete;

  BOOL SelectMethod(int method) override;
  int GetEncodedLength(int byteCount) override;
  BOOL Encode(const std::uint8_t* bytes, int byteCount, wchar_t* letters, int capacity) override;
  int GetDecodedLength(const wchar_t* letters) override;
  BOOL Decode(const wchar_t* letters, std::uint8_t* bytes, int capacity) override;

  // The method now selected.
  int GetMethod() const { return m_nMethod; }

 private:
  // The log channel every component carries; the codec itself writes no lines.
  TraceContext m_trace{kLetterPairCodecId};
  int m_nMethod = kLetterPairMethod;
};

}  // namespace Orvic
