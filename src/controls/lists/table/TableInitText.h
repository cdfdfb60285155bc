// The "TableInitParam" text: column widths before ':', then the cells row by row, each a text,
// a ',' and an icon address (an address in double quotes may hold commas). Read once, when the
// table is created.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvic {

struct TableInitCell {
  std::wstring text;
  std::wstring address;
};

struct TableInitContent {
  // One label column per number of the column part.
  std::vector<int> widths;
  // The rows in order; a row cut short by the end of the text holds fewer cells.
  std::vector<std::vector<TableInitCell>> rows;
};

// Reads the text; an empty text or one that starts with ':' gives nothing. Each width uses
// only its first three characters; texts and addresses keep at most 259 characters.
TableInitContent ParseTableInitText(std::wstring_view text);

}  // namespace Orvic
