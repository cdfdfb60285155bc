// The one look at a text before TinyXML parses it: whether it nests too deep for the parser,
// and whether it is valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace Orvic {

// The delimiters of comments and CDATA sections, which every scan of XML text looks for.
namespace XmlMarkup {
inline constexpr std::string_view kCommentOpen = "<!--";
inline constexpr std::string_view kCommentClose = "-->";
inline constexpr std::string_view kCDataOpen = "<![CDATA[";
inline constexpr std::string_view kCDataClose = "]]>";
}  // namespace XmlMarkup

// TinyXML reads nested elements by recursion: text nested deeper than this is refused before
// it reaches the parser, whose stack would otherwise run out. Layouts nest a few dozen levels.
constexpr int kMaxXmlNesting = 1024;

// What one pass over a text finds. validUtf8 is only meaningful when the text is not too deep:
// the pass stops at the element that goes one level too far.
struct XmlTextScan {
  bool tooDeep = false;
  bool validUtf8 = true;
};

// Counts nesting as ExceedsXmlNesting does and checks UTF-8 as the platform's validity test
// does, in one pass; runs of plain ASCII are taken eight bytes at a time.
XmlTextScan ScanXmlText(std::string_view text);

// Whether text opens more than kMaxXmlNesting elements inside one another. Comments, CDATA
// sections, declarations and quoted attribute values hold no elements; anything else that
// starts with "<" counts, so the count is never below the parser's depth.
bool ExceedsXmlNesting(std::string_view text);

// CR LF pairs and lone CRs become LF before parsing, as a file read would give them.
std::string NormaliseLineEnds(std::string_view text);

}  // namespace Orvic
