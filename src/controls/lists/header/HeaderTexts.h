// The header's two texts: the item list ("HeaderInitParam"), a comma-separated run of fields
// per item, and an item's background, an image description read by the header's own parser.
// That parser always writes under the normal-state base, knows no "AutoSize" mode and no
// colour-library colours.
#pragma once

#include <cstdint>
#include <string>

#include "orvic/IHeader.h"
#include "orvic/IPropertySet.h"

namespace Orvic {

// The most parts an image description has (nine images, the mode and the id).
inline constexpr int kHeaderImageParts = 11;

// An image description split into its kind, its parts (empty for "null" and for parts not
// given) and, for a colour description, its colour.
struct HeaderImageDescription {
  int kind = 0;
  DWORD color = 0;
  std::wstring parts[kHeaderImageParts];
};

// Reads the item list text and adds one item per described item through header->AddItem, in
// text order. A null text or one of kHeaderListChars characters or more adds nothing; an item
// whose description stays empty ends the reading.
void ParseHeaderItems(IHeader* header, const wchar_t* text);

// The fields per item the list text holds: the distance between the first two alignment
// tokens less the tokens that commas inside the first backgrounds added, or the whole count
// when there is no second alignment token.
int CountHeaderItemFields(const wchar_t* text);

// Splits an image description; a null or empty text, or an unknown kind word, gives kind 0.
HeaderImageDescription SplitImageDescription(const wchar_t* text);

// Parses an image description and writes kind, parts, colour, mode and id into the set.
void ApplyImageDescription(const wchar_t* text, IPropertySet* set);

// "COLOR" 1, "ONEIMAGE" 2, "3HIMAGES" 3, "3VIMAGES" 4, "9IMAGES" 5, compared exactly; else 0.
int ParseImageKind(const std::wstring& word);

// Writes the mode of "Tile", "Stretch", "Center" or "Circle" under the normal base's mode key;
// any other word writes nothing.
void ParseImageDrawMode(const std::wstring& word, IPropertySet* set);

// "0x" and hexadecimal digits, or "RGB:" and three decimal components (red lowest, each cut to
// 8 bits, missing ones 0); any other text, or one of two characters or fewer, gives 0.
DWORD ParseColorText(const std::wstring& text);

}  // namespace Orvic
