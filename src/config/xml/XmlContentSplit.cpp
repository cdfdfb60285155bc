#include "config/xml/XmlContentSplit.h"

#include <algorithm>
#include <cstring>

namespace Orvic {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDeclarationOpen = "<?xml";
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";

// The blanks TinyXML skips between markup. Vertical tab and form feed are blanks to it too,
// but rare enough that a text holding them is simply parsed whole.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

class RunFinder {
 public:
  RunFinder(std::string_view text, std::size_t minBytes) : m_text(text), m_minBytes(minBytes) {}

  XmlContentRun Run() {
    if (m_text.substr(0, kBom.size()) == kBom) m_pos = kBom.size();
    SkipBlanks();
    if (At(kDeclarationOpen) && !SkipDeclaration()) return {};
    std::uint32_t topElements = 0;
    for (;;) {
      SkipBlanks();
      if (m_pos >= m_text.size()) break;
      if (At(kCommentOpen)) {
        if (!SkipComment()) return {};
      } else if (m_text[m_pos] == '<' && m_pos + 1 < m_text.size() && IsNameStart(m_text[m_pos + 1])) {
        if (!Element(topElements++)) return {};
      } else {
        return {};
      }
    }
    if (topElements == 0) return {};
    return m_best;
  }

 private:
  struct Level {
    std::uint32_t index = 0;
    std::uint32_t elementChildren = 0;
    std::size_t largestChild = 0;
  };

  bool At(std::string_view literal) const { return m_text.substr(m_pos, literal.size()) == literal; }
  void SkipBlanks() {
    while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) ++m_pos;
  }

  // Only a plain declaration is known in full: blank-separated name="value" pairs whose
  // values hold letters, digits, '.', '-' and '_' alone, then "?>". TinyXML reads a
  // declaration's pairs in a way of its own (some as attributes, others skipped up to a blank),
  // and for these both ways end where this pass ends.
  bool SkipDeclaration() {
    m_pos += kDeclarationOpen.size();
    for (;;) {
      const std::size_t before = m_pos;
      SkipBlanks();
      if (At("?>")) {
        m_pos += 2;
        return true;
      }
      if (m_pos == before || m_pos >= m_text.size() || !IsNameStart(m_text[m_pos])) return false;
      while (m_pos < m_text.size() && IsNameStart(m_text[m_pos])) ++m_pos;
      if (!At("=\"")) return false;
      m_pos += 2;
      while (m_pos < m_text.size() && (IsNameChar(m_text[m_pos]) && m_text[m_pos] != ':')) ++m_pos;
      if (m_pos >= m_text.size() || m_text[m_pos] != '"') return false;
      ++m_pos;
    }
  }

  bool SkipComment() {
    const std::size_t close = m_text.find(kCommentClose, m_pos + kCommentOpen.size());
    if (close == std::string_view::npos) return false;
    m_pos = close + kCommentClose.size();
    return true;
  }

  // A name as TinyXML reads it, ASCII only: the byte after it must be one TinyXML stops at.
  bool Name(std::string_view& name) {
    const std::size_t start = m_pos;
    if (m_pos >= m_text.size() || !IsNameStart(m_text[m_pos])) return false;
    while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) ++m_pos;
    if (m_pos < m_text.size() && static_cast<unsigned char>(m_text[m_pos]) >= 0x80) return false;
    name = m_text.substr(start, m_pos - start);
    return true;
  }

  // One quoted attribute at the position; false for anything TinyXML might read otherwise.
  bool Attribute(std::vector<std::string_view>& names) {
    std::string_view name;
    if (!Name(name)) return false;
    if (std::find(names.begin(), names.end(), name) != names.end()) return false;
    names.push_back(name);
    SkipBlanks();
    if (m_pos >= m_text.size() || m_text[m_pos] != '=') return false;
    ++m_pos;
    SkipBlanks();
    if (m_pos >= m_text.size() || (m_text[m_pos] != '"' && m_text[m_pos] != '\'')) return false;
    const char quote = m_text[m_pos++];
    const std::size_t close = m_text.find(quote, m_pos);
    if (close == std::string_view::npos) return false;
    // A character reference may run past the quote in TinyXML's reading; named entities and
    // a lone '&' never do.
    if (m_text.substr(m_pos, close - m_pos).find("&#") != std::string_view::npos) return false;
    m_pos = close + 1;
    return m_pos < m_text.size() && (IsBlank(m_text[m_pos]) || m_text[m_pos] == '/' || m_text[m_pos] == '>');
  }

  // The element at the position ('<' and a name start), its children and its end tag.
  bool Element(std::uint32_t index) {
    const std::size_t start = m_pos;
    ++m_pos;
    std::string_view name;
    if (!Name(name)) return false;
    m_names.clear();
    for (;;) {
      SkipBlanks();
      if (m_pos >= m_text.size()) return false;
      if (m_text[m_pos] == '/') {
        if (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != '>') return false;
        m_pos += 2;
        return Closed(start);
      }
      if (m_text[m_pos] == '>') break;
      if (!Attribute(m_names)) return false;
    }
    ++m_pos;
    const std::size_t contentBegin = m_pos;
    m_levels.push_back(Level{index, 0, 0});
    for (;;) {
      SkipBlanks();
      if (m_pos >= m_text.size() || m_text[m_pos] != '<') return false;
      if (At("</")) break;
      if (At(kCommentOpen)) {
        if (!SkipComment()) return false;
      } else if (m_pos + 1 < m_text.size() && IsNameStart(m_text[m_pos + 1])) {
        if (!Element(m_levels.back().elementChildren++)) return false;
      } else {
        return false;
      }
    }
    const std::size_t contentEnd = m_pos;
    m_pos += 2;
    if (m_text.substr(m_pos, name.size()) != name) return false;
    m_pos += name.size();
    if (m_pos >= m_text.size() || m_text[m_pos] != '>') return false;
    ++m_pos;
    const Level level = m_levels.back();
    const std::size_t content = contentEnd - contentBegin;
    if (content >= m_minBytes && content > m_best.end - m_best.begin && level.largestChild * 4 <= content) {
      m_best.found = true;
      m_best.begin = contentBegin;
      m_best.end = contentEnd;
      m_best.path.clear();
      for (const Level& each : m_levels) m_best.path.push_back(each.index);
    }
    m_levels.pop_back();
    return Closed(start);
  }

  bool Closed(std::size_t start) {
    if (!m_levels.empty()) m_levels.back().largestChild = std::max(m_levels.back().largestChild, m_pos - start);
    return true;
  }

  std::string_view m_text;
  std::size_t m_minBytes;
  std::size_t m_pos = 0;
  std::vector<Level> m_levels;
  std::vector<std::string_view> m_names;
  XmlContentRun m_best;
};

}  // namespace

XmlContentRun FindSmallChildrenRun(std::string_view text, std::size_t minBytes) {
  return RunFinder(text, minBytes).Run();
}

}  // namespace Orvic
