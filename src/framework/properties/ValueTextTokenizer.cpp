/*
 * Finds each part with two searches, one for its first character and one for the separator behind
 * it, and keeps the position between calls.
 */
#include "framework/properties/ValueTextTokenizer.h"

namespace Orvic {

bool ValueTextTokenizer::Next(std::wstring_view separators, std::wstring_view& token) {
  token = {};
  const std::size_t start = m_text.find_first_not_of(separators, m_pos);
  if (start == std::wstring_view::npos) {
    m_pos = m_text.size();
    return false;
  }
  std::size_t end = m_text.find_first_of(separators, start);
  if (end == std::wstring_view::npos) end = m_text.size();
  token = m_text.substr(start, end - start);
  // A part that ends the text has no separator to step over: "a,b" leaves the position at 2, then
  // 3.
  m_pos = end < m_text.size() ? end + 1 : end;
  return true;
}

}  // namespace Orvic
