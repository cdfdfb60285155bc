// One tag of the rich-text markup: its kind, the attributes written in it and the token of the
// tag that encloses it. The markup tokenizer builds and owns the tokens; the readers ask them
// for their kind and for attributes, which an inner tag inherits from the tags around it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

// Token kinds. A run's token is one of the first five; the tokenizer gives the others to the
// tags that end a scope or that it does not recognise.
enum MarkupTokenKind : int {
  kMarkupUnclassified = -1,  // not a tag: stays part of the surrounding text
  kMarkupFont = 0,           // "font" or "f": a font run, opens a scope
  kMarkupLink = 1,           // "a": a link, opens a scope
  kMarkupImage = 2,          // "img" or "i": an image
  kMarkupLiteral = 3,        // "xmp" or "x": start of a literal section
  kMarkupLineBreak = 4,      // "br" or "b": a line break
  kMarkupFontEnd = 5,        // "/font" or "/f"
  kMarkupLinkEnd = 6,        // "/a"
  kMarkupImageEnd = 7,       // "/img" or "/i": ignored
};

// The names of the tags that open a token of kinds 0 to 4, compared exactly.
struct MarkupTagName {
  std::wstring_view name;
  MarkupTokenKind kind;
};
inline constexpr MarkupTagName kMarkupTagNames[] = {
    {L"font", kMarkupFont}, {L"f", kMarkupFont},        {L"a", kMarkupLink},
    {L"img", kMarkupImage}, {L"i", kMarkupImage},       {L"xmp", kMarkupLiteral},
    {L"x", kMarkupLiteral}, {L"br", kMarkupLineBreak},  {L"b", kMarkupLineBreak},
};
// The names of the tags that end a scope (kinds 5 and 6) or an image (kind 7), compared exactly.
inline constexpr MarkupTagName kMarkupEndTagNames[] = {
    {L"/font", kMarkupFontEnd}, {L"/f", kMarkupFontEnd},    {L"/a", kMarkupLinkEnd},
    {L"/img", kMarkupImageEnd}, {L"/i", kMarkupImageEnd},
};

class MarkupToken : public Orvic::ModuleAllocated {
 public:
  MarkupToken() = default;
  virtual ~MarkupToken() = default;
  MarkupToken(const MarkupToken&) = delete;
  MarkupToken& operator=(const MarkupToken&) = delete;

  // The kind of an opening tag's name (exact case), or kMarkupUnclassified for any other text.
  static Orvic::MarkupTokenKind KindOfTagName(std::wstring_view name);
  // The kind of an end tag's name with its '/' (exact case), or kMarkupUnclassified.
  static Orvic::MarkupTokenKind KindOfEndTagName(std::wstring_view name);

  // The token's kind (MarkupTokenKind); kMarkupUnclassified until the tokenizer sets it.
  int GetKind() const { return m_nKind; }
  // The attribute's value on this token, else on the nearest enclosing token that has it;
  // empty when none has. A value present but empty answers empty and ends the search.
  std::wstring GetAttribute(std::wstring_view name) const;
  // As GetAttribute for an attribute with a long name and a short alias: on each token the
  // alias wins over the name, and an inner token wins over an outer one whichever it uses.
  std::wstring GetAttributeOrAlias(std::wstring_view name, std::wstring_view alias) const;

  // What the tokenizer fills in.
  void SetKind(int kind) { m_nKind = kind; }
  // Stores an attribute as written in the tag; a name given again keeps the last value.
  void SetAttribute(std::wstring_view name, std::wstring_view value);
  // The token of the enclosing tag (not owned), or null at the outer level.
  void SetParent(const MarkupToken* parent) { m_pParent = parent; }
  const MarkupToken* GetParent() const { return m_pParent; }

 private:
  using TokenWString = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using AttributeMap = std::map<TokenWString, TokenWString, std::less<>,
                                Orvic::ModuleStdAllocator<std::pair<const TokenWString, TokenWString>>>;

  // This token's own value of the attribute, or null when the tag does not carry it.
  const TokenWString* FindOwn(std::wstring_view name) const;

  int m_nKind = Orvic::kMarkupUnclassified;
  AttributeMap m_attributes;
  const MarkupToken* m_pParent = nullptr;
};

}  // namespace Orvic
