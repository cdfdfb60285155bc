// The reader of text effect texts: "Border" (outline), "Projection" (drop shadow) and "User"
// (an effect the text effect service names) items, each ended by ';', read into the effect
// fields of a text draw record. Stateless: callers make one on the stack.
#pragma once

#include <string>

#include "orvic/DrawRecords.h"

namespace Orvic {

class TextEffectText {
 public:
  // Border on and projection on become 0 and the border width 1, then the items of text (may
  // be null) set the effect fields of record; fields no item gives keep their value. Answers 1
  // when a "Border" or "Projection" item was read, else 0. A "User" item stores the text effect
  // service's answer, or leaves the user effect as it was when the service cannot be made.
  int Parse(const wchar_t* text, TextDrawRecord& record) const;
  // The border and projection of record as Parse reads them back: "Border:c1,c2,width;" when
  // the border is on, then "Projection:colour,dx,dy;" when the projection is on (colours in
  // hexadecimal); empty when neither is. The user effect has no text to write.
  std::wstring Format(const TextDrawRecord& record) const;
};

}  // namespace Orvic
