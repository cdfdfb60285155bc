// The tokenizer of the rich-text markup: turns one markup text into a flat list of text runs in
// document order, each a piece of text (entities replaced) with the token of the font run,
// link, image or line break that governs it. Tokens point to the token that encloses them, so
// an attribute a token lacks is found on the enclosing ones. The tokenizer knows only the tag
// and attribute syntax and the entities; what an attribute means is the reading control's.
//
// It never rejects a markup: unknown or malformed tags and stray '<' or '>' stay in the text,
// a missing quotation mark ends the reading of that tag's attributes, an unterminated literal
// section takes the rest of the text, and text after the outer scope has been closed is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/properties/MarkupToken.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// One entry of the run list. The token is the parser's; the text is empty for image and
// line-break runs.
struct MarkupTextRun {
  const MarkupToken* token = nullptr;
  std::wstring text;
};

class MarkupParser {
 public:
  // The answers of SetLinkMode: links read as links, or every link tag read as a font run
  // without attributes.
  static constexpr int kLinksAsLinks = 0;
  static constexpr int kLinksAsFontRuns = 1;

  MarkupParser() = default;
  ~MarkupParser();
  MarkupParser(const MarkupParser&) = delete;
  MarkupParser& operator=(const MarkupParser&) = delete;

  // Replaces the runs and tokens by those of markup; answers 1, or 0 for null (the previous
  // runs and tokens stay) and when memory for a token runs out (no runs then).
  int Parse(const wchar_t* markup);
  // The number of runs of the last parse.
  int GetRunCount() const { return static_cast<int>(m_runs.size()); }
  // The token of run index (owned by the parser, valid until the next parse of a text); null
  // for an index at or beyond the count.
  const MarkupToken* GetRunToken(std::uint32_t index) const;
  // The text of run index, entities replaced (owned by the parser, valid until the next parse
  // of a text); empty for an index at or beyond the count.
  const wchar_t* GetRunText(std::uint32_t index) const;
  // 0: links are read as links; 1: as font runs without attributes. Answers 0 when the mode
  // was taken, else mode - 1 (wrapping in 32 bits: INT_MIN answers INT_MAX) and nothing changes.
  int SetLinkMode(int mode);

 private:
  using TokenArray = std::vector<MarkupToken*, ModuleStdAllocator<MarkupToken*>>;
  using RunArray = std::vector<MarkupTextRun, ModuleStdAllocator<MarkupTextRun>>;

  // Empties the runs and deletes the tokens.
  void Clear();
  // A token with kind -1, no attributes and no parent, appended to the tokens; null when no
  // memory is left.
  MarkupToken* NewToken();
  // Sets the kind of the tag between lt and gt of the source and reads its attributes.
  void ClassifyTag(MarkupToken& token, std::size_t lt, std::size_t gt) const;
  // Appends a run of token with the source's characters [begin, end), entities replaced.
  void AddRun(const MarkupToken* token, std::size_t begin, std::size_t end);

  TraceContext m_trace{0};
  std::wstring m_source;
  RunArray m_runs;
  TokenArray m_tokens;
  int m_linkMode = kLinksAsLinks;
};

}  // namespace Orvic
