// Splits a value text into parts the way every property-value language expects: a part is a
// maximal run of characters that are not separators, so separators in a row, or at either
// end, make no empty part. Each converter takes its parts from a tokenizer of its own over
// the caller's text, so conversions never share a hidden position.
#pragma once

#include <cstddef>
#include <string_view>

namespace Orvic {

class ValueTextTokenizer {
 public:
  explicit ValueTextTokenizer(std::wstring_view text) : m_text(text) {}

  // Skips separators, then hands out the run up to the next separator (or the end) and moves
  // past that one separator. The separators may differ from call to call. false, with token
  // empty, when only separators are left.
  bool Next(std::wstring_view separators, std::wstring_view& token);
  // Everything after the position, untouched; empty at the end.
  std::wstring_view Rest() const { return m_text.substr(m_pos); }

 private:
  std::wstring_view m_text;
  std::size_t m_pos = 0;
};

}  // namespace Orvic
