// Fixed element and attribute names of the readers, kept in the tree's own form (the UTF-8
// bytes, which are also every legacy code page's bytes for ASCII) beside the wide form that
// the document interface takes, so that no lookup converts a name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvic {

// One literal's two forms; the name must be ASCII.
template <std::size_t N>
struct XmlNameLiteral {
  char utf8[N] = {};
  wchar_t wide[N] = {};
  consteval XmlNameLiteral(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      if (static_cast<unsigned char>(text[i]) >= 0x80) throw "XML names of the readers are ASCII";
      utf8[i] = text[i];
      wide[i] = static_cast<wchar_t>(text[i]);
    }
  }
};

// A fixed name: passes as the wide text wherever the interface takes a name.
class XmlName {
 public:
  constexpr XmlName(std::string_view utf8, const wchar_t* wide) : m_utf8(utf8), m_wide(wide) {}
  constexpr std::string_view Utf8() const { return m_utf8; }
  constexpr const wchar_t* Wide() const { return m_wide; }
  constexpr operator const wchar_t*() const { return m_wide; }
  // Appends the wide form, as it appends to the wide text the name stands for.
  friend std::wstring operator+(std::wstring text, const XmlName& name) { return text += name.m_wide; }

 private:
  std::string_view m_utf8;
  const wchar_t* m_wide;
};

// The name of a literal: MakeXmlName<"UIObject">(). Both forms live in the literal's template
// parameter object, for the whole run.
template <XmlNameLiteral Text>
consteval XmlName MakeXmlName() {
  return XmlName(std::string_view(Text.utf8, sizeof(Text.utf8) - 1), Text.wide);
}

}  // namespace Orvic
