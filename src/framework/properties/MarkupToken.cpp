/*
 * Classifies tag names by table and resolves attributes along the m_pParent chain, so a nested
 * token inherits whatever it does not set itself.
 */
#include "framework/properties/MarkupToken.h"

#include <cstddef>

namespace Orvic {

namespace {

template <std::size_t kCount>
Orvic::MarkupTokenKind FindMarkupTagKind(const Orvic::MarkupTagName (&names)[kCount], std::wstring_view name) {
  // The first exact, case-sensitive match wins.
  for (const Orvic::MarkupTagName& tag : names) {
    if (tag.name == name) return tag.kind;
  }
  return Orvic::kMarkupUnclassified;
}

}  // namespace

Orvic::MarkupTokenKind MarkupToken::KindOfTagName(std::wstring_view name) {
  return FindMarkupTagKind(Orvic::kMarkupTagNames, name);
}

Orvic::MarkupTokenKind MarkupToken::KindOfEndTagName(std::wstring_view name) {
  return FindMarkupTagKind(Orvic::kMarkupEndTagNames, name);
}

// Null means absent; an attribute set to empty text is still found, so it hides a parent's value.
const MarkupToken::TokenWString* MarkupToken::FindOwn(std::wstring_view name) const {
  const auto found = m_attributes.find(name);
  return found == m_attributes.end() ? nullptr : &found->second;
}

// Walked as a loop rather than by recursion, so that a deeply nested markup cannot exhaust
// the stack.
std::wstring MarkupToken::GetAttribute(std::wstring_view name) const {
  for (const MarkupToken* token = this; token != nullptr; token = token->m_pParent) {
    if (const TokenWString* value = token->FindOwn(name)) return std::wstring(value->begin(), value->end());
  }
  return std::wstring();
}

std::wstring MarkupToken::GetAttributeOrAlias(std::wstring_view name, std::wstring_view alias) const {
  for (const MarkupToken* token = this; token != nullptr; token = token->m_pParent) {
    // The alias wins within one token, but the nearer token wins overall: a name set here beats an
    // alias set on the parent.
    const TokenWString* value = token->FindOwn(alias);
    if (value == nullptr) value = token->FindOwn(name);
    if (value != nullptr) return std::wstring(value->begin(), value->end());
  }
  return std::wstring();
}

void MarkupToken::SetAttribute(std::wstring_view name, std::wstring_view value) {
  // Copies both texts and replaces an earlier value on this token alone; parents keep theirs.
  m_attributes.insert_or_assign(TokenWString(name), TokenWString(value));
}

}  // namespace Orvic
