#include "text/markup/MarkupParser.h"

#include "text/markup/MarkupEntities.h"

namespace Orvic {

namespace {

constexpr std::size_t kMarkupNoPosition = std::wstring_view::npos;
// The closing tags of a literal section: the short one wins wherever it follows.
constexpr std::wstring_view kLiteralShortEnd = L"</x>";
constexpr std::wstring_view kLiteralLongEnd = L"</xmp>";

// Only the space separates: tabs and line breaks belong to names.
bool IsMarkupBlank(wchar_t c) { return c == L' '; }

// The attribute name before an '=': the last word of the text, trailing spaces removed.
std::wstring_view AttributeNameBefore(std::wstring_view text) {
  while (!text.empty() && IsMarkupBlank(text.back())) text.remove_suffix(1);
  const std::size_t space = text.rfind(L' ');
  return space == kMarkupNoPosition ? text : text.substr(space + 1);
}

// Reads name="value" pairs until no '=' or a quotation mark is missing. An '=' without a name
// stores nothing; reading goes on after its value.
void ReadMarkupAttributes(MarkupToken& token, std::wstring_view text) {
  for (;;) {
    const std::size_t equals = text.find(L'=');
    if (equals == kMarkupNoPosition) return;
    const std::size_t open = text.find(L'"', equals);
    if (open == kMarkupNoPosition) return;
    const std::size_t close = text.find(L'"', open + 1);
    if (close == kMarkupNoPosition) return;
    const std::wstring_view name = AttributeNameBefore(text.substr(0, equals));
    if (!name.empty()) token.SetAttribute(name, text.substr(open + 1, close - open - 1));
    text.remove_prefix(close + 1);
  }
}

// The kind a tag's text (between '<' and '>') names, and where its attribute text starts.
// The first name that opens the text decides, even when no space or '>' follows it.
MarkupTokenKind ClassifyTagText(std::wstring_view tag, std::size_t& nameEnd) {
  nameEnd = tag.size();
  for (const MarkupTagName& entry : kMarkupTagNames) {
    if (entry.kind > kMarkupImage || !tag.starts_with(entry.name)) continue;
    const std::size_t length = entry.name.size();
    if (length < tag.size() && !IsMarkupBlank(tag[length])) return kMarkupUnclassified;
    nameEnd = length;
    return entry.kind;
  }
  // The other tags are whole: nothing may stand between the name and the '>'.
  const MarkupTokenKind kind = MarkupToken::KindOfTagName(tag);
  return kind != kMarkupUnclassified ? kind : MarkupToken::KindOfEndTagName(tag);
}

}  // namespace

MarkupParser::~MarkupParser() { Clear(); }

void MarkupParser::Clear() {
  m_runs.clear();
  for (MarkupToken* token : m_tokens) delete token;
  m_tokens.clear();
}

MarkupToken* MarkupParser::NewToken() {
  auto* token = new MarkupToken();
  if (token != nullptr) m_tokens.push_back(token);
  return token;
}

const MarkupToken* MarkupParser::GetRunToken(std::uint32_t index) const {
  return index < m_runs.size() ? m_runs[index].token : nullptr;
}

const wchar_t* MarkupParser::GetRunText(std::uint32_t index) const {
  return index < m_runs.size() ? m_runs[index].text.c_str() : L"";
}

int MarkupParser::SetLinkMode(int mode) {
  // Worked out as the 32-bit answer wraps: INT_MIN answers INT_MAX, never 0.
  if (mode != kLinksAsLinks && mode != kLinksAsFontRuns) return static_cast<int>(static_cast<std::uint32_t>(mode) - 1u);
  m_linkMode = mode;
  return 0;
}

void MarkupParser::AddRun(const MarkupToken* token, std::size_t begin, std::size_t end) {
  MarkupTextRun run;
  run.token = token;
  run.text.assign(m_source, begin, end - begin);
  UnescapeMarkupText(run.text);
  m_runs.push_back(std::move(run));
}

void MarkupParser::ClassifyTag(MarkupToken& token, std::size_t lt, std::size_t gt) const {
  token.SetParent(nullptr);
  token.SetKind(kMarkupUnclassified);
  const std::wstring_view tag = std::wstring_view(m_source).substr(lt + 1, gt - lt - 1);
  std::size_t nameEnd = 0;
  MarkupTokenKind kind = ClassifyTagText(tag, nameEnd);
  if (kind == kMarkupLink && m_linkMode == kLinksAsFontRuns) {
    token.SetKind(kMarkupFont);
    return;
  }
  token.SetKind(kind);
  if (kind <= kMarkupImage && kind != kMarkupUnclassified && nameEnd < tag.size()) {
    ReadMarkupAttributes(token, tag.substr(nameEnd));
  }
}

int MarkupParser::Parse(const wchar_t* markup) {
  if (markup == nullptr) return 0;
  m_source.assign(markup);
  Clear();
  MarkupToken* root = NewToken();
  // One pending token takes every tag in turn until a tag keeps it.
  MarkupToken* pending = NewToken();
  if (root == nullptr || pending == nullptr) {
    Clear();
    return 0;
  }
  root->SetKind(kMarkupFont);
  const MarkupToken* scope = root;
  const std::wstring_view text(m_source);
  std::size_t textStart = 0;
  std::size_t search = 0;
  // Once no short literal end follows a position, none follows any later one: remembered so
  // that many long-ended sections are not each searched to the end of the text.
  bool shortEndFollows = true;
  for (;;) {
    const std::size_t first = text.find(L'<', search);
    if (first == kMarkupNoPosition) break;
    const std::size_t gt = text.find(L'>', first);
    if (gt == kMarkupNoPosition) break;
    // Earlier '<' before the same '>' are ordinary text.
    const std::size_t lt = text.rfind(L'<', gt);
    ClassifyTag(*pending, lt, gt);
    const int kind = pending->GetKind();
    if (kind == kMarkupUnclassified) {
      search = gt;
      continue;
    }
    if (scope != nullptr && lt > textStart) AddRun(scope, textStart, lt);
    std::size_t tagEnd = gt;
    switch (kind) {
      case kMarkupFont:
      case kMarkupLink:
        pending->SetParent(scope);
        scope = pending;
        pending = NewToken();
        break;
      case kMarkupImage:
      case kMarkupLineBreak:
        pending->SetParent(scope);
        AddRun(pending, gt + 1, gt + 1);
        pending = NewToken();
        break;
      case kMarkupLiteral: {
        std::size_t end = kMarkupNoPosition;
        std::size_t endLength = kLiteralShortEnd.size();
        if (shortEndFollows) end = text.find(kLiteralShortEnd, gt + 1);
        if (end == kMarkupNoPosition) {
          shortEndFollows = false;
          end = text.find(kLiteralLongEnd, gt + 1);
          endLength = kLiteralLongEnd.size();
        }
        if (end == kMarkupNoPosition) {
          if (scope != nullptr) AddRun(scope, gt + 1, text.size());
          return 1;
        }
        if (scope != nullptr) AddRun(scope, gt + 1, end);
        tagEnd = end + endLength - 1;
        break;
      }
      case kMarkupFontEnd:
      case kMarkupLinkEnd:
        // The innermost scope closes whatever its kind; closing past the root leaves none.
        if (scope != nullptr) scope = scope->GetParent();
        break;
      default:
        break;
    }
    if (pending == nullptr) {
      Clear();
      return 0;
    }
    textStart = tagEnd + 1;
    search = tagEnd;
  }
  if (scope != nullptr && textStart < text.size()) AddRun(scope, textStart, text.size());
  return 1;
}

}  // namespace Orvic
