#include "XmlFault.h"

#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Kernel.h"

namespace Orvic::Viewer {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kNotWellFormed = "not well-formed: ";

// A place in the text as the parser counts it: lines from 1, columns from 1 in characters.
struct Place {
  int line = 1;
  int column = 1;
};

// Steps over the character at pos as the parser counts places (a tab is one column, the
// zero-width marks EF BB BF, EF BF BE and EF BF BF of UTF-8 text take none); answers the
// position after it.
std::size_t StepCharacter(std::string_view text, std::size_t pos, bool utf8, Place& place) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte == '\n') {
    ++place.line;
    place.column = 1;
    return pos + 1;
  }
  if (!utf8 || byte < 0xC0) {
    ++place.column;
    return pos + 1;
  }
  const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
  const std::string_view sequence = text.substr(pos, length);
  if (sequence != kBom && sequence != "\xEF\xBF\xBE" && sequence != "\xEF\xBF\xBF") ++place.column;
  return std::min(text.size(), pos + length);
}

// The position of a place the parser named, or the end of the text.
std::size_t OffsetOf(std::string_view text, bool utf8, Place target) {
  Place place;
  std::size_t pos = 0;
  while (pos < text.size() &&
         (place.line < target.line || (place.line == target.line && place.column < target.column))) {
    pos = StepCharacter(text, pos, utf8, place);
  }
  return pos;
}

Place PlaceOf(std::string_view text, bool utf8, std::size_t offset) {
  Place place;
  for (std::size_t pos = 0; pos < offset && pos < text.size();) pos = StepCharacter(text, pos, utf8, place);
  return place;
}

// The elements open at a position, read with the markup rules of the product's nesting count:
// comments, CDATA sections, declarations and quoted values hold no elements. Stops early at
// the start tag that nests one level too deep.
class OpenElements {
 public:
  OpenElements(std::string_view text, std::size_t stop) : m_text(text), m_stop(stop) { Run(); }

  bool TooDeep() const { return m_tooDeep; }
  // Where the element that goes too deep starts.
  std::size_t TooDeepAt() const { return m_tooDeepAt; }
  // The innermost element open at the stop position; empty at the top.
  std::string Innermost() const { return m_names.empty() ? std::string() : m_names.back(); }
  // What the text ends inside of, without its end ("a comment" ...); empty when nothing.
  const char* Unended() const { return m_unended; }
  std::size_t UnendedAt() const { return m_unendedAt; }

 private:
  void Run() {
    for (std::size_t pos = m_text.find('<'); pos < m_stop && pos != std::string_view::npos; pos = m_text.find('<', pos)) {
      const std::string_view rest = m_text.substr(pos);
      if (rest.starts_with("<!--")) {
        pos = Past(pos, 4, "-->", "a comment");
      } else if (rest.starts_with("<![CDATA[")) {
        pos = Past(pos, 9, "]]>", "a CDATA section");
      } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
        pos = Past(pos, 2, ">", "the markup");
      } else if (rest.starts_with("</")) {
        if (!m_names.empty()) m_names.pop_back();
        pos += 2;
      } else if (!StartTag(pos)) {
        return;
      }
    }
  }

  // Reads the start tag at pos and moves past it; false once the text nests too deep.
  bool StartTag(std::size_t& pos) {
    const std::size_t start = pos;
    const std::size_t nameEnd = m_text.find_first_of(" \t\n/>", start + 1);
    std::string name(m_text.substr(start + 1, nameEnd == std::string_view::npos ? std::string_view::npos : nameEnd - start - 1));
    bool empty = false;
    bool closed = false;
    for (pos = start + 1; pos < m_text.size() && !closed;) {
      const char c = m_text[pos++];
      if (c == '"' || c == '\'') {
        pos = Past(pos - 1, 1, std::string_view(&c, 1), "an attribute value");
      } else if (c == '>') {
        empty = m_text[pos - 2] == '/';
        closed = true;
      }
    }
    if (!closed && m_unended == nullptr) {
      m_unended = "a start tag";
      m_unendedAt = start;
    }
    // A tag that reaches past the stop is the element being read there.
    if (!empty || pos > m_stop) m_names.push_back(std::move(name));
    if (m_names.size() > static_cast<std::size_t>(kMaxXmlNesting)) {
      m_tooDeep = true;
      m_tooDeepAt = start;
      return false;
    }
    return true;
  }

  // Moves past the close of the construct that opens at start with an opener of the given
  // length; remembers a construct the text ends inside of.
  std::size_t Past(std::size_t start, std::size_t opener, std::string_view close, const char* what) {
    const std::size_t at = m_text.find(close, std::min(start + opener, m_text.size()));
    if (at != std::string_view::npos) return at + close.size();
    if (m_unended == nullptr) {
      m_unended = what;
      m_unendedAt = start;
    }
    return m_text.size();
  }

  std::string_view m_text;
  std::size_t m_stop;
  std::vector<std::string> m_names;
  bool m_tooDeep = false;
  std::size_t m_tooDeepAt = 0;
  const char* m_unended = nullptr;
  std::size_t m_unendedAt = 0;
};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The parser's reason in the words of a layout author; element names where the parser was
// inside one.
std::string Reason(int errorId, const std::string& element, const char* parserText) {
  // Appended rather than written `" " + Quoted(...)`: GCC 12 at -O3 reports a false overlap in
  // the literal-plus-temporary form.
  std::string of;
  if (!element.empty()) of.append(" ").append(Quoted(element));
  switch (errorId) {
    case TiXmlBase::TIXML_ERROR_READING_END_TAG:
      return element.empty() ? "an end tag without its start tag" : "missing end tag " + Quoted(element);
    case TiXmlBase::TIXML_ERROR_READING_ATTRIBUTES: return "cannot read the attributes of the element" + of;
    case TiXmlBase::TIXML_ERROR_PARSING_ELEMENT: return "cannot read the element" + of;
    case TiXmlBase::TIXML_ERROR_READING_ELEMENT_VALUE: return "cannot read the content of the element" + of;
    case TiXmlBase::TIXML_ERROR_PARSING_EMPTY: return "cannot read the empty element" + of;
    case TiXmlBase::TIXML_ERROR_FAILED_TO_READ_ELEMENT_NAME: return "an element without a name";
    case TiXmlBase::TIXML_ERROR_PARSING_COMMENT: return "a comment that does not end";
    case TiXmlBase::TIXML_ERROR_PARSING_CDATA: return "a CDATA section that does not end";
    case TiXmlBase::TIXML_ERROR_PARSING_DECLARATION: return "cannot read the XML declaration";
    case TiXmlBase::TIXML_ERROR_PARSING_UNKNOWN: return "cannot read the markup";
    case TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY: return "no element";
    case TiXmlBase::TIXML_ERROR_EMBEDDED_NULL: return "the text ends inside the markup";
    default: return parserText;
  }
}

// CR LF pairs and lone CRs become LF, as the product reads a file.
std::string WithLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back('\n');
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace

bool ParseXmlText(std::string_view text, TiXmlDocument& document, XmlFault& fault) {
  fault = XmlFault{};
  text = text.substr(0, text.find('\0'));
  std::string source = WithLfLineEnds(text);
  const bool validUtf8 = plat::IsValidUtf8(source);
  const bool utf8 = source.starts_with(kBom) || validUtf8;
  const OpenElements nesting(source, source.size());
  if (nesting.TooDeep()) {
    const Place place = PlaceOf(source, utf8, nesting.TooDeepAt());
    fault = {true, place.line, place.column,
             "the elements nest deeper than " + std::to_string(kMaxXmlNesting) + " levels"};
    return false;
  }
  // Text marked as UTF-8 that is not is mended first, as the product does.
  if (utf8 && !validUtf8) source = plat::WideToUtf8(plat::Utf8ToWide(source));
  document.SetTabSize(1);
  document.Parse(source.c_str(), nullptr, utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY);
  if (!document.Error()) return true;
  fault.found = true;
  std::string reason;
  if (document.ErrorRow() > 0 && document.ErrorCol() > 0) {
    std::size_t at = OffsetOf(source, utf8, Place{document.ErrorRow(), document.ErrorCol()});
    // The parser may stop inside an end tag whose name only begins like the expected one:
    // the place is that end tag, and the element still open before it.
    const std::size_t endTag = source.rfind("</", at);
    if (document.ErrorId() == TiXmlBase::TIXML_ERROR_READING_END_TAG && endTag != std::string::npos &&
        source.find('>', endTag) >= at) {
      at = endTag;
    }
    const Place place = PlaceOf(source, utf8, at);
    fault.line = place.line;
    fault.column = place.column;
    reason = Reason(document.ErrorId(), OpenElements(source, at).Innermost(), document.ErrorDesc());
  } else if (document.ErrorId() != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY) {
    // No place from the parser: the text ended inside something, which is named where it opens,
    // or inside an element, which is named at the end.
    const OpenElements atEnd(source, source.size());
    const std::size_t at = atEnd.Unended() ? atEnd.UnendedAt() : source.size();
    const Place place = PlaceOf(source, utf8, at);
    fault.line = place.line;
    fault.column = place.column;
    if (atEnd.Unended()) {
      reason = std::string(atEnd.Unended()) + " that does not end";
    } else {
      reason = Reason(TiXmlBase::TIXML_ERROR_READING_END_TAG, atEnd.Innermost(), document.ErrorDesc());
    }
  } else {
    reason = Reason(document.ErrorId(), std::string(), document.ErrorDesc());
  }
  fault.reason = kNotWellFormed + reason;
  return false;
}

bool LoadXmlFile(const std::wstring& path, TiXmlDocument& document, XmlFault& fault) {
  fault = XmlFault{};
  std::ifstream file(plat::ToNativePath(path), std::ios::binary);
  if (!file) return false;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return !file.bad() && ParseXmlText(text, document, fault);
}

XmlFault FindXmlFileFault(const std::wstring& path) {
  TiXmlDocument document;
  XmlFault fault;
  LoadXmlFile(path, document, fault);
  return fault;
}

std::string DescribeXmlFault(const std::string& file, const XmlFault& fault) {
  std::string line = file;
  if (fault.line > 0) {
    line.append(":").append(std::to_string(fault.line)).append(":").append(std::to_string(fault.column));
  }
  return line + ": " + fault.reason;
}

}  // namespace Orvic::Viewer
