// ReadTextShorterThan: the one reading of a property text that a control keeps only when it fits
// the fixed room it has for it (a name, a description, a margins or init text). A longer text is
// not cut: it is not read at all, and whatever the control held stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "orvic/IPropertySet.h"

namespace Orvic {

// Reads the string under key when the set holds one of fewer than limit characters (limit is
// the size of a buffer that also holds the terminator): true with *out set. False, *out left
// as it was, for a null set, no string under key or a text that is too long. take removes the
// entry from the set as it is read. TText is any wide string (a module-allocated one too).
template <class TText = std::wstring>
bool ReadTextShorterThan(IPropertySet* set, std::uint32_t key, int limit, TText* out, bool take = false) {
  if (set == nullptr || set->HasString(key) == 0) return false;
  const int length = set->GetStringLength(key);
  if (length < 0 || length >= limit) return false;
  out->assign(static_cast<std::size_t>(length) + 1, L'\0');
  set->GetString(key, out->data(), length + 1, take ? 1 : 0);
  out->resize(std::wcslen(out->c_str()));
  return true;
}

}  // namespace Orvic
