// SplitAtSeparator: the one splitting of a configured list text ("a,b,c") into its pieces, for
// the controls that read names, images or fields from one property text. Pieces are not
// trimmed: spaces stay part of them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Orvic {

struct SplitOptions {
  // Empty pieces (two separators in a row, a leading or trailing one, an empty text) are
  // kept as empty views instead of dropped.
  bool keepEmpty = false;
  // At most this many pieces are made; the rest of the text is not read.
  std::size_t most = static_cast<std::size_t>(-1);
};

// The pieces of text between separators, in order, as views into text.
inline std::vector<std::wstring_view> SplitAtSeparator(std::wstring_view text, wchar_t separator,
                                                       SplitOptions options = {}) {
  std::vector<std::wstring_view> pieces;
  while (pieces.size() < options.most) {
    const std::size_t end = text.find(separator);
    const std::wstring_view piece = text.substr(0, end);
    if (options.keepEmpty || !piece.empty()) pieces.push_back(piece);
    if (end == std::wstring_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return pieces;
}

}  // namespace Orvic
