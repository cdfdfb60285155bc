#include "controls/lists/header/HeaderTexts.h"

#include <cwchar>
#include <string_view>
#include <vector>

#include "controls/SeparatedText.h"
#include "controls/lists/header/HeaderKeys.h"
#include "orvic/ILabel.h"
#include "orvic/IUIProperty.h"
#include "runtime/io/TextScan.h"

namespace Orvic {

namespace {

using HeaderTokens = std::vector<std::wstring>;

// The pieces between separators, empty pieces dropped; spaces stay part of the pieces.
HeaderTokens SplitHeaderList(std::wstring_view text, wchar_t separator) {
  const std::vector<std::wstring_view> pieces = SplitAtSeparator(text, separator);
  return HeaderTokens(pieces.begin(), pieces.end());
}

bool HeaderContains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// Only spaces (or nothing).
bool HeaderIsBlank(const std::wstring& text) { return text.find_first_not_of(L' ') == std::wstring::npos; }

// The alignment a word names (0 left, 1 centre, 2 right), -1 for any other word.
int HeaderAlignOf(const std::wstring& word) {
  if (word == L"Left") return 0;
  if (word == L"Center") return 1;
  if (word == L"Right") return 2;
  return -1;
}

// Cuts a text to the characters a buffer of capacity (terminator included) holds.
std::wstring HeaderCut(std::wstring text, int capacity) {
  if (text.size() >= static_cast<std::size_t>(capacity)) text.resize(static_cast<std::size_t>(capacity) - 1);
  return text;
}

// The background field starting at tokens[at]: the commas inside colours, source rectangles and
// three- or nine-part descriptions cut it into several tokens, which are joined back. next
// becomes the first token after it.
std::wstring JoinHeaderBackground(const HeaderTokens& tokens, std::size_t at, std::size_t* next) {
  std::wstring joined = tokens[at];
  std::size_t i = at + 1;
  const auto joinCount = [&](int count) {
    for (int n = 0; n < count && i < tokens.size(); ++n, ++i) joined += L"," + tokens[i];
  };
  int capacity = kHeaderBackgroundChars;
  if (HeaderContains(joined, L"COLOR:RGB:")) {
    joinCount(2);
    capacity = kHeaderJoinedBackgroundChars;
  } else if (HeaderContains(joined, L"ONEIMAGE") && HeaderContains(joined, L"?")) {
    joinCount(3);
    capacity = kHeaderJoinedBackgroundChars;
  } else if (HeaderContains(joined, L"3HIMAGES") || HeaderContains(joined, L"3VIMAGES") ||
             HeaderContains(joined, L"9IMAGES")) {
    const auto ended = [](const std::wstring& token) {
      return HeaderContains(token, L";Tile;") || HeaderContains(token, L";Center;") ||
             HeaderContains(token, L";Stretch;") || HeaderContains(token, L";Circle;");
    };
    bool complete = ended(joined);
    while (!complete && i < tokens.size()) {
      joined += L"," + tokens[i];
      complete = ended(tokens[i]);
      ++i;
    }
  }
  *next = i;
  return HeaderCut(std::move(joined), capacity);
}

// One item's fields as the list text gave them; the description points into the texts.
struct HeaderItemFields {
  HeaderItemInfo info;
  std::wstring text;
  std::wstring icon;
  std::wstring background;
};

// Reads the fields of one item from tokens[*at] on; *at becomes the first token after it.
void ReadHeaderItem(const HeaderTokens& tokens, std::size_t* at, int fieldCount, HeaderItemFields* item) {
  HeaderItemInfo& info = item->info;
  std::size_t i = *at;
  for (int k = 0; k < fieldCount && i < tokens.size(); ++k) {
    const std::wstring& token = tokens[i];
    std::size_t next = i + 1;
    switch (k) {
      case 0:
        item->text = HeaderCut(token, kHeaderFieldChars);
        info.fMask |= kHeaderMaskText;
        break;
      case 1:
        if (!HeaderIsBlank(token)) {
          item->icon = HeaderCut(token, kHeaderFieldChars);
          info.fMask |= kHeaderMaskIcon;
        }
        break;
      case 2:
        info.nInterval = ParseDecimalInt32(token);
        info.fMask |= kHeaderMaskInterval;
        break;
      case 3:
        info.nWidth = ParseDecimalInt32(token);
        info.fMask |= kHeaderMaskWidth;
        break;
      case 4:
        if (const int align = HeaderAlignOf(token); align >= 0) {
          info.nAlign = align;
          info.fMask |= kHeaderMaskAlign;
        }
        break;
      case 5:
        info.nMinWidth = ParseDecimalInt32(token);
        info.fMask |= kHeaderMaskMinWidth;
        break;
      case 6:
        info.bFixed = token == L"1" ? 1 : 0;
        info.fMask |= kHeaderMaskFixed;
        break;
      case 7:
        if (!HeaderIsBlank(token)) {
          item->background = JoinHeaderBackground(tokens, i, &next);
          info.fMask |= kHeaderMaskBackground;
        }
        break;
      default:
        break;
    }
    i = next;
  }
  *at = i;
  // Every item from the text shows icon and text.
  info.nLabelType = kLabelIconText;
  if ((info.fMask & kHeaderMaskText) != 0) info.pszText = item->text.c_str();
  if ((info.fMask & kHeaderMaskIcon) != 0) info.pszIcon = item->icon.c_str();
  if ((info.fMask & kHeaderMaskBackground) != 0) info.pszBackground = item->background.c_str();
}

// The list text, or nothing for a null text or one beyond the limit.
bool ReadableHeaderList(const wchar_t* text) {
  return text != nullptr && std::wcslen(text) < static_cast<std::size_t>(kHeaderListChars);
}

}  // namespace

int CountHeaderItemFields(const wchar_t* text) {
  if (!ReadableHeaderList(text)) return 0;
  const HeaderTokens tokens = SplitHeaderList(text, L',');
  bool sawColor = false;
  int questionTokens = 0;
  int firstAlign = -1;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::wstring& token = tokens[i];
    if (HeaderContains(token, L"COLOR:RGB:")) sawColor = true;
    if (HeaderContains(token, L"?")) ++questionTokens;
    if (HeaderAlignOf(token) < 0) continue;
    if (firstAlign < 0) {
      firstAlign = static_cast<int>(i);
      continue;
    }
    return static_cast<int>(i) - firstAlign - (sawColor ? 2 : 0) - 3 * questionTokens;
  }
  return static_cast<int>(tokens.size()) - 3 * questionTokens;
}

void ParseHeaderItems(IHeader* header, const wchar_t* text) {
  if (header == nullptr) return;
  const int fieldCount = CountHeaderItemFields(text);
  if (fieldCount < 1) return;
  const HeaderTokens tokens = SplitHeaderList(text, L',');
  std::size_t at = 0;
  while (at < tokens.size()) {
    HeaderItemFields item;
    ReadHeaderItem(tokens, &at, fieldCount, &item);
    if (item.info.fMask == 0) return;
    // A header that ended as an item's label was made takes no more items.
    if (header->AddItem(&item.info) < 0) return;
  }
}

int ParseImageKind(const std::wstring& word) {
  if (word == L"COLOR") return kImageKindColor;
  if (word == L"ONEIMAGE") return kImageKindOne;
  if (word == L"3HIMAGES") return kImageKind3H;
  if (word == L"3VIMAGES") return kImageKind3V;
  if (word == L"9IMAGES") return kImageKind9;
  return kImageKindNone;
}

void ParseImageDrawMode(const std::wstring& word, IPropertySet* set) {
  int mode = 0;
  if (word == L"Tile") mode = kDrawModeTile;
  if (word == L"Stretch") mode = kDrawModeStretch;
  if (word == L"Center") mode = kDrawModeCenter;
  if (word == L"Circle") mode = kDrawModeCircle;
  if (mode != 0 && set != nullptr) set->SetInt(kImageStateNormalBase | kImageDrawModeOffset, mode);
}

DWORD ParseColorText(const std::wstring& text) {
  if (text.size() <= 2) return 0;
  if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) return ParseHexUInt32(text);
  if (text.rfind(L"RGB:", 0) != 0) return 0;
  std::wstring_view rest(text);
  rest.remove_prefix(4);
  DWORD components[3] = {};
  for (DWORD& component : components) {
    if (rest.empty()) break;
    component = static_cast<DWORD>(ParseDecimalInt32(rest)) & 0xFFu;
    const std::size_t comma = rest.find(L',');
    // The blue component is the whole rest: nothing follows it.
    if (comma == std::wstring_view::npos || &component == &components[2]) break;
    rest.remove_prefix(comma + 1);
  }
  return components[0] | (components[1] << 8) | (components[2] << 16);
}

HeaderImageDescription SplitImageDescription(const wchar_t* text) {
  HeaderImageDescription description;
  if (text == nullptr || text[0] == L'\0') return description;
  const std::wstring_view whole(text);
  const std::size_t colon = whole.find(L':');
  const std::wstring word(whole.substr(0, colon));
  description.kind = ParseImageKind(word);
  if (description.kind == kImageKindNone) return description;
  const std::wstring_view rest = colon == std::wstring_view::npos ? std::wstring_view{} : whole.substr(colon + 1);
  if (description.kind == kImageKindColor) {
    description.color = ParseColorText(std::wstring(rest.substr(0, rest.find(L';'))));
    return description;
  }
  const HeaderTokens pieces = SplitHeaderList(rest, L';');
  for (std::size_t i = 0; i < pieces.size() && i < static_cast<std::size_t>(kHeaderImageParts); ++i) {
    if (pieces[i] != L"null") description.parts[i] = HeaderCut(pieces[i], kHeaderFieldChars);
  }
  return description;
}

void ApplyImageDescription(const wchar_t* text, IPropertySet* set) {
  if (set == nullptr) return;
  const HeaderImageDescription description = SplitImageDescription(text);
  set->SetInt(kImageStateNormalBase | kImageKindOffset, description.kind);
  if (description.kind == kImageKindNone) return;
  if (description.kind == kImageKindColor) {
    set->SetDWord(kImageStateNormalBase | kImageColorOffset, description.color);
    return;
  }
  // The parts' grid cells (1 to 9, row by row) per kind, then the places of mode and id.
  struct PartPlaces {
    int cells[9];
    int cellCount;
    int mode;
    int id;
  };
  static constexpr PartPlaces kPlaces[] = {
      {{5}, 1, 1, 2},                          // ONEIMAGE: centre
      {{4, 5, 6}, 3, 3, 4},                    // 3HIMAGES: left, centre, right
      {{2, 5, 8}, 3, 3, 4},                    // 3VIMAGES: top, centre, bottom
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 9, 10}, // 9IMAGES
  };
  const PartPlaces& places = kPlaces[description.kind - kImageKindOne];
  for (int i = 0; i < places.cellCount; ++i)
    set->SetString(kImageStateNormalBase + static_cast<std::uint32_t>(places.cells[i]), description.parts[i].c_str());
  ParseImageDrawMode(description.parts[places.mode], set);
  const std::wstring& id = description.parts[places.id];
  const std::size_t first = id.find_first_not_of(L' ');
  if (first == std::wstring::npos) return;
  const std::wstring trimmed = id.substr(first, id.find_last_not_of(L' ') - first + 1);
  // A remainder too long for the reader's buffer counts 0.
  set->SetInt(kImageIdPropertyId, trimmed.size() >= 128 ? 0 : ParseDecimalInt32(trimmed));
}

}  // namespace Orvic
