#include "controls/lists/table/TableInitText.h"

#include <algorithm>
#include <cwchar>

#include "controls/lists/table/TableKeys.h"

namespace Orvic {

namespace {

constexpr std::size_t kInitKeptChars = static_cast<std::size_t>(kTableInitCellChars - 1);

std::wstring KeptPiece(std::wstring_view piece) { return std::wstring(piece.substr(0, kInitKeptChars)); }

// The decimal value of a width's first characters (sign and leading blanks as atoi reads
// them); 0 when no digit leads.
int InitWidth(std::wstring_view number) {
  const std::wstring head(number.substr(0, static_cast<std::size_t>(kTableInitNumberChars)));
  return static_cast<int>(std::wcstol(head.c_str(), nullptr, 10));
}

// The piece from at to the next ',' (or the end); at moves onto that ',' or the end.
std::wstring_view PieceToComma(std::wstring_view text, std::size_t& at) {
  const std::size_t end = std::min(text.find(L',', at), text.size());
  const std::wstring_view piece = text.substr(at, end - at);
  at = end;
  return piece;
}

}  // namespace

TableInitContent ParseTableInitText(std::wstring_view text) {
  TableInitContent content;
  if (text.empty() || text.front() == L':') return content;
  const std::size_t colon = std::min(text.find(L':'), text.size());
  const std::wstring_view columns = text.substr(0, colon);
  std::size_t at = 0;
  while (true) {
    const std::size_t end = std::min(columns.find(L',', at), columns.size());
    content.widths.push_back(InitWidth(columns.substr(at, end - at)));
    if (end >= columns.size()) break;
    at = end + 1;
  }
  if (colon >= text.size()) return content;

  at = colon + 1;
  const std::size_t columnCount = content.widths.size();
  while (at < text.size()) {
    std::vector<TableInitCell>& row = content.rows.emplace_back();
    for (std::size_t column = 0; column < columnCount && at < text.size(); ++column) {
      TableInitCell cell;
      cell.text = KeptPiece(PieceToComma(text, at));
      if (at < text.size()) {
        ++at;  // the ',' after the text
        std::wstring_view address;
        if (at < text.size() && text[at] == L'"') {
          const std::size_t close = std::min(text.find(L'"', at + 1), text.size());
          address = text.substr(at + 1, close - at - 1);
          at = close < text.size() ? close + 1 : close;
          PieceToComma(text, at);  // anything between the closing quote and the next ','
        } else {
          address = PieceToComma(text, at);
        }
        if (address.find_first_not_of(L' ') != std::wstring_view::npos) cell.address = KeptPiece(address);
        if (at < text.size()) ++at;  // the ',' after the address
      }
      row.push_back(std::move(cell));
    }
  }
  return content;
}

}  // namespace Orvic
