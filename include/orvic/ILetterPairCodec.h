// The letter-pair text code (component 770): bytes become printable letters and back, each
// byte two letters of a fixed 16-letter alphabet, the letter of its high four bits first. The
// edit control's core keeps its text in this form (the UTF-16LE bytes of a wide text, so four
// letters per UTF-16 unit). Not in the module's catalogue: its holder constructs and destroys it.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kLetterPairCodecId = 770;

// The coding methods SelectMethod knows; the letter-pair code is the only one.
constexpr int kLetterPairMethod = 0;

struct ILetterPairCodec : IComponent {
  static constexpr std::uint32_t kComponentId = kLetterPairCodecId;

  // 9. Selects the coding method: kLetterPairMethod is stored (1); any other value is refused
  //    (0, the method stays).
  virtual BOOL SelectMethod(int method) = 0;
  // 10. The number of letters Encode writes for byteCount bytes (twice the count); 0 for a
  //     negative count or one whose letter count does not fit an int32.
  virtual int GetEncodedLength(int byteCount) = 0;
  // 11. Writes two letters per byte into letters, without a terminator (callers clear the
  //     buffer first). 0, nothing written, when the method is not the letter-pair code, a
  //     pointer is null, the count is negative, or twice the count is not below capacity
  //     (room for the caller's terminator). The caller owns both buffers.
  virtual BOOL Encode(const std::uint8_t* bytes, int byteCount, wchar_t* letters, int capacity) = 0;
  // 12. The number of bytes Decode writes for a terminated letter text (its length halved,
  //     rounded down); 0 for null, or when the count does not fit an int32.
  virtual int GetDecodedLength(const wchar_t* letters) = 0;
  // 13. Writes one byte per pair of letters into bytes (a pair holding a letter outside the
  //     alphabet gives 0; a single last letter is ignored), without a terminator. 0, nothing
  //     written, when a pointer is null or capacity is below the number of pairs. Works
  //     whatever method is selected. The caller owns both buffers.
  virtual BOOL Decode(const wchar_t* letters, std::uint8_t* bytes, int capacity) = 0;

 protected:
  ~ILetterPairCodec() = default;
};
