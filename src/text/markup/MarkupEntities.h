// The five entities of the rich-text markup: the characters that the tag syntax reserves,
// written in their entity form inside markup text. There is no entity for the ampersand: it is
// written as itself.
#pragma once

#include <string>
#include <string_view>

namespace Orvic {

struct MarkupEntity {
  wchar_t character;
  std::wstring_view entity;
};
inline constexpr MarkupEntity kMarkupEntities[] = {
    {L'<', L"&lt;"}, {L'>', L"&gt;"}, {L' ', L"&blank;"}, {L'=', L"&equal;"}, {L'"', L"&quot;"},
};

// Replaces each of the five characters in text by its entity.
void EscapeMarkupText(std::wstring& text);
// Replaces each of the five entities in text by its character; other '&' stay as written.
void UnescapeMarkupText(std::wstring& text);
// True when text begins with one of the five entities: an '&' there is read as the start of
// one, and text that must keep it as written cuts the markup after it.
bool StartsWithMarkupEntity(std::wstring_view text);

}  // namespace Orvic
