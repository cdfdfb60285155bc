/*
 * Parses markup with MarkupParser and walks the resulting runs by index, each a piece of text with
 * the token that governs it. One walk adds the runs up into counts, one compares two markups run
 * by run, and one checks what must hold for the runs of any input. The last also sends plain text
 * through escaping, unescaping and the parser to see that it comes back unchanged. Parsers are
 * local to each call, so calls share no state, and tokens are only used while the parser that gave
 * them is alive.
 */
#include "targets/MarkupRuns.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "framework/properties/MarkupToken.h"
#include "platform/Kernel.h"
#include "targets/FuzzSupport.h"
#include "text/markup/MarkupEntities.h"
#include "text/markup/MarkupParser.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

// Every attribute name a control reads from a token, long and short.
constexpr std::wstring_view kReadAttributes[] = {
    L"color", L"c",     L"size",      L"sz", L"underline", L"u",   L"italic", L"it",    L"bold",  L"bl",
    L"strike", L"st",   L"face",      L"fa", L"ef",        L"alpha", L"ap",   L"align", L"al",    L"id",
    L"hovercolor", L"hc", L"muticolor", L"mc", L"flashtime", L"ft", L"tip",   L"t",     L"href",  L"name",
    L"n",     L"src",   L"s",         L"esc", L"valign",   L"val", L"width",  L"w",     L"height", L"h",
};

std::string Utf8(std::wstring_view text) { return plat::WideToUtf8(std::wstring(text)); }

// Finds a name anywhere in the text, even inside a longer word, so CheckTokenizer skips its round
// trip more often than strictly needed.
bool HasEntityName(const std::wstring& text) {
  for (const MarkupEntity& entity : kMarkupEntities) {
    if (text.find(entity.entity) != std::wstring::npos) return true;
  }
  return false;
}

bool IsRunKind(int kind) {
  return kind == kMarkupFont || kind == kMarkupLink || kind == kMarkupImage || kind == kMarkupLineBreak;
}

void CheckRuns(const MarkupParser& parser, const std::wstring& text, bool linksAsText, const std::string& where) {
  std::size_t textLength = 0;
  // Every tag needs its own opening bracket, so this count is an upper bound on nesting, even when
  // some brackets open no tag.
  const std::size_t tags = static_cast<std::size_t>(std::count(text.begin(), text.end(), L'<'));
  for (int i = 0; i < parser.GetRunCount(); ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    const MarkupToken* token = parser.GetRunToken(index);
    const std::wstring_view runText = parser.GetRunText(index);
    // The remaining checks read through the token, so a missing one ends the walk; the other
    // failures are reported and the walk goes on.
    if (!FuzzCheck(token != nullptr, where + "a run without token")) return;
    const int kind = token->GetKind();
    FuzzCheck(IsRunKind(kind), where + "a run governed by a token of kind " + std::to_string(kind));
    FuzzCheck(!linksAsText || kind != kMarkupLink, where + "a link read while links read as font runs");
    if (kind == kMarkupImage || kind == kMarkupLineBreak)
      FuzzCheck(runText.empty(), where + "an image or line break with text \"" + Utf8(runText) + "\"");
    textLength += runText.size();
    // Each enclosing token opened a tag of its own, so the chain is no longer than the tags.
    // (Past the closing of the outer font run, tags open chains of their own.)
    std::size_t depth = 0;
    // The depth test also ends the loop on a chain that runs in a circle. With two brackets in the
    // text, depth stops at 3 and the check below fails instead of hanging.
    for (const MarkupToken* outer = token->GetParent(); outer != nullptr && depth <= tags; outer = outer->GetParent())
      ++depth;
    FuzzCheck(depth <= tags, where + "a token whose chain of enclosing tokens does not end");
  }
  // The sum is taken over all runs, so text handed out twice can show up here even if each run
  // looks right alone.
  FuzzCheck(textLength <= text.size(), where + "runs hold " + std::to_string(textLength) + " characters of a " +
                                           std::to_string(text.size()) + "-character markup");
}

// Every attribute a control reads, as the token answers it, with its kind: one line.
std::wstring DescribeToken(const MarkupToken* token) {
  // Empty values are left out, so an attribute set to nothing and one not given describe alike and
  // do not count as a difference.
  std::wstring line = L"kind " + std::to_wstring(token->GetKind());
  for (std::wstring_view name : kReadAttributes) {
    const std::wstring value = token->GetAttribute(name);
    if (!value.empty()) line += L" " + std::wstring(name) + L"=\"" + value + L"\"";
  }
  return line;
}

}  // namespace

MarkupRunSummary SummariseMarkupRuns(const std::wstring& markup) {
  MarkupRunSummary summary;
  MarkupParser parser;
  parser.Parse(markup.c_str());
  // The token of the last run with text, while only empty runs followed it.
  const MarkupToken* previous = nullptr;
  for (int i = 0; i < parser.GetRunCount(); ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    const MarkupToken* token = parser.GetRunToken(index);
    const int length = static_cast<int>(std::wstring_view(parser.GetRunText(index)).size());
    // Under one font token, the runs "ab", "" and "c" give two fontRuns, one fontTags and three
    // positions: the empty run leaves previous alone, so "c" continues the same element.
    const bool newTag = length > 0 && token != previous;
    if (length > 0) previous = token;
    // A run without a token falls to the default case and adds to no count.
    switch (token != nullptr ? token->GetKind() : kMarkupUnclassified) {
      case kMarkupFont:
        summary.fontRuns += length > 0 ? 1 : 0;
        summary.fontTags += newTag ? 1 : 0;
        summary.positions += length;
        break;
      case kMarkupLink:
        summary.links += length > 0 ? 1 : 0;
        summary.linkTags += newTag ? 1 : 0;
        summary.positions += length;
        break;
      case kMarkupImage:
        // An image or line break parts the text around it, so text after it counts as a new
        // element even under the token that governed the text before it.
        previous = nullptr;
        ++summary.images;
        ++summary.positions;
        break;
      case kMarkupLineBreak:
        previous = nullptr;
        ++summary.lineBreaks;
        ++summary.positions;
        break;
      default:
        break;
    }
  }
  return summary;
}

std::string CompareMarkupRuns(const std::wstring& first, const std::wstring& second) {
  MarkupParser a;
  MarkupParser b;
  a.Parse(first.c_str());
  b.Parse(second.c_str());
  // Only the runs both markups have can be compared by index; surplus runs are left to the count
  // check after the loop.
  const int count = std::min(a.GetRunCount(), b.GetRunCount());
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    const std::wstring textA = a.GetRunText(index);
    const std::wstring textB = b.GetRunText(index);
    if (textA != textB) return "run " + std::to_string(i) + ": \"" + Utf8(textA) + "\" then \"" + Utf8(textB) + "\"";
    const std::wstring tokenA = DescribeToken(a.GetRunToken(index));
    const std::wstring tokenB = DescribeToken(b.GetRunToken(index));
    if (tokenA != tokenB) return "run " + std::to_string(i) + ": " + Utf8(tokenA) + " then " + Utf8(tokenB);
  }
  // Reached only when all shared runs agree, so one markup is the beginning of the other, as in "3
  // runs then 4".
  if (a.GetRunCount() != b.GetRunCount())
    return std::to_string(a.GetRunCount()) + " runs then " + std::to_string(b.GetRunCount());
  return {};
}

void CheckTokenizer(const std::wstring& text, const std::string& target) {
  const std::string where = target + ": tokenizer: ";
  MarkupParser parser;
  FuzzCheck(parser.Parse(text.c_str()) == 1, where + "a markup was refused");
  CheckRuns(parser, text, false, where);
  // The link mode is set before the text is parsed again, and the same parser is reused: runs left
  // from the first parse would add to the text length that CheckRuns holds against the markup.
  FuzzCheck(parser.SetLinkMode(MarkupParser::kLinksAsFontRuns) == 0, where + "link mode 1 was refused");
  parser.Parse(text.c_str());
  CheckRuns(parser, text, true, where);
  // Unescaping could turn a name the text held from the start into its character, so such text has
  // no round trip to check.
  if (text.empty() || HasEntityName(text)) return;
  // Plain text, escaped, is one run of the outer font run holding the text itself.
  std::wstring escaped = text;
  EscapeMarkupText(escaped);
  for (const MarkupEntity& entity : kMarkupEntities)
    FuzzCheck(escaped.find(entity.character) == std::wstring::npos, where + "escaped text keeps a reserved character");
  // Unescaping is checked apart from the parser, so a failure tells which of the two readings lost
  // the text.
  std::wstring unescaped = escaped;
  UnescapeMarkupText(unescaped);
  FuzzCheck(unescaped == text, where + "escaped text unescapes to \"" + Utf8(unescaped) + "\"");
  MarkupParser plain;
  plain.Parse(escaped.c_str());
  // The run count is tested first, so run 0 is asked for only when it exists. A token without a
  // parent shows that nothing in the escaped text was taken for a tag.
  FuzzCheck(plain.GetRunCount() == 1 && plain.GetRunToken(0)->GetParent() == nullptr &&
                std::wstring_view(plain.GetRunText(0)) == text,
            where + "escaped text does not read back as one run of itself");
}

}  // namespace OrvicTest
