// Reading rich text markup the way every control reads it (the tokenizer), for the targets
// that check what the controls make of markup and what they write back.
#pragma once

#include <string>
#include <string_view>

namespace OrvicTest {

// What the runs of one markup hold: the elements a control builds from them and the
// character positions they cover (a text character, an image and a line break one each).
struct MarkupRunSummary {
  int fontRuns = 0;  // runs of a font-run token with text
  int links = 0;     // runs of a link token with text
  // The same, runs in a row under one token counted once: the elements of the control that
  // wrote the markup (a writer cuts an element's text only with a literal section).
  int fontTags = 0;
  int linkTags = 0;
  int images = 0;
  int lineBreaks = 0;
  int positions = 0;
};
MarkupRunSummary SummariseMarkupRuns(const std::wstring& markup);

// Empty when the two markups read as the same runs (kind, text and every attribute a control
// reads, through the enclosing tags); else the first difference.
std::string CompareMarkupRuns(const std::wstring& first, const std::wstring& second);

// Reads text with the tokenizer in both link modes and reports (prefixed by target) what no
// reader could rely on: a run governed by a token that no run may have, text on an image or a
// line break, a chain of enclosing tokens that does not end, more text than the markup holds.
// Plain text without entity names, escaped, must read back as itself.
void CheckTokenizer(const std::wstring& text, const std::string& target);

}  // namespace OrvicTest
