#include "text/markup/MarkupEntities.h"

#include <cstddef>

namespace Orvic {

namespace {

const MarkupEntity* FindEntityOfCharacter(wchar_t c) {
  for (const MarkupEntity& entry : kMarkupEntities) {
    if (entry.character == c) return &entry;
  }
  return nullptr;
}

}  // namespace

// One pass from left to right gives what a pass per entity gives: no entity holds one of the
// five characters, so no replacement can form or split another entity.
void EscapeMarkupText(std::wstring& text) {
  std::size_t extra = 0;
  for (const wchar_t c : text) {
    if (const MarkupEntity* entry = FindEntityOfCharacter(c)) extra += entry->entity.size() - 1;
  }
  if (extra == 0) return;
  std::wstring escaped;
  escaped.reserve(text.size() + extra);
  for (const wchar_t c : text) {
    if (const MarkupEntity* entry = FindEntityOfCharacter(c)) {
      escaped.append(entry->entity);
    } else {
      escaped.push_back(c);
    }
  }
  text.swap(escaped);
}

bool StartsWithMarkupEntity(std::wstring_view text) {
  for (const MarkupEntity& entry : kMarkupEntities) {
    if (text.starts_with(entry.entity)) return true;
  }
  return false;
}

// In place: every replacement is shorter than what it replaces, so the written part never
// overtakes the part still to read.
void UnescapeMarkupText(std::wstring& text) {
  const std::size_t first = text.find(L'&');
  if (first == std::wstring::npos) return;
  const std::wstring_view source(text);
  std::size_t write = first;
  std::size_t read = first;
  while (read < source.size()) {
    const wchar_t c = source[read];
    const MarkupEntity* match = nullptr;
    if (c == L'&') {
      for (const MarkupEntity& entry : kMarkupEntities) {
        if (source.substr(read, entry.entity.size()) == entry.entity) {
          match = &entry;
          break;
        }
      }
    }
    if (match != nullptr) {
      text[write++] = match->character;
      read += match->entity.size();
    } else {
      text[write++] = c;
      ++read;
    }
  }
  text.resize(write);
}

}  // namespace Orvic
