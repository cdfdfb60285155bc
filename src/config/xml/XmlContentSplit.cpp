#include "config/xml/XmlContentSplit.h"
#include "config/xml/XmlTextScan.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Orvic {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDeclarationOpen = "<?xml";
using XmlMarkup::kCommentClose;
using XmlMarkup::kCommentOpen;

// Byte classes. The blanks are those TinyXML skips between markup, less vertical tab and form
// feed (blanks to it too, but rare enough that a text holding them is simply parsed whole);
// names are ASCII only.
constexpr std::uint8_t kBlank = 1;
constexpr std::uint8_t kNameStart = 2;
constexpr std::uint8_t kNameChar = 4;
constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (const unsigned char c : {' ', '\t', '\n', '\r'}) classes[c] = kBlank;
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') classes[c] = kNameStart | kNameChar;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':') classes[c] = kNameChar;
  }
  return classes;
}();

class RunFinder {
 public:
  RunFinder(std::string_view text, std::size_t minBytes)
      : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()), m_minBytes(minBytes) {}

  XmlContentRun Run() {
    if (At(kBom)) m_p += kBom.size();
    SkipBlanks();
    if (At(kDeclarationOpen) && !SkipDeclaration()) return {};
    std::uint32_t topElements = 0;
    for (;;) {
      SkipBlanks();
      if (m_p == m_end) break;
      if (At(kCommentOpen)) {
        if (!SkipComment()) return {};
      } else if (*m_p == '<' && Is(1, kNameStart)) {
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

  std::size_t Left() const { return static_cast<std::size_t>(m_end - m_p); }
  bool At(std::string_view literal) const {
    return Left() >= literal.size() && std::memcmp(m_p, literal.data(), literal.size()) == 0;
  }
  // Whether the byte offset bytes ahead exists and has the class.
  bool Is(std::size_t offset, std::uint8_t byteClass) const {
    return Left() > offset && (kClasses[static_cast<unsigned char>(m_p[offset])] & byteClass) != 0;
  }
  bool IsAt(char c) const { return m_p != m_end && *m_p == c; }
  void SkipBlanks() {
    while (m_p != m_end && (kClasses[static_cast<unsigned char>(*m_p)] & kBlank) != 0) ++m_p;
  }
  void SkipNameChars() {
    while (m_p != m_end && (kClasses[static_cast<unsigned char>(*m_p)] & kNameChar) != 0) ++m_p;
  }

  // Only a plain declaration is known in full: blank-separated name="value" pairs whose
  // values hold letters, digits, '.', '-' and '_' alone, then "?>". TinyXML reads a
  // declaration's pairs in a way of its own (some as attributes, others skipped up to a blank),
  // and for these both ways end where this pass ends.
  bool SkipDeclaration() {
    m_p += kDeclarationOpen.size();
    for (;;) {
      const char* before = m_p;
      SkipBlanks();
      if (At("?>")) {
        m_p += 2;
        return true;
      }
      if (m_p == before || !Is(0, kNameStart)) return false;
      while (Is(0, kNameStart)) ++m_p;
      if (!At("=\"")) return false;
      m_p += 2;
      while (Is(0, kNameChar) && *m_p != ':') ++m_p;
      if (!IsAt('"')) return false;
      ++m_p;
    }
  }

  bool SkipComment() {
    const std::string_view rest(m_p + kCommentOpen.size(), Left() - kCommentOpen.size());
    const std::size_t close = rest.find(kCommentClose);
    if (close == std::string_view::npos) return false;
    m_p = rest.data() + close + kCommentClose.size();
    return true;
  }

  // A name as TinyXML reads it, ASCII only: the byte after it must be one TinyXML stops at,
  // which every caller checks.
  bool Name(std::string_view& name) {
    if (!Is(0, kNameStart)) return false;
    const char* start = m_p;
    SkipNameChars();
    name = std::string_view(start, static_cast<std::size_t>(m_p - start));
    return true;
  }

  // One quoted attribute at the position; false for anything TinyXML might read otherwise.
  bool Attribute() {
    std::string_view name;
    if (!Name(name)) return false;
    if (std::find(m_names.begin(), m_names.end(), name) != m_names.end()) return false;
    m_names.push_back(name);
    SkipBlanks();
    if (!IsAt('=')) return false;
    ++m_p;
    SkipBlanks();
    if (!IsAt('"') && !IsAt('\'')) return false;
    const char quote = *m_p++;
    const auto* close = static_cast<const char*>(std::memchr(m_p, quote, Left()));
    if (close == nullptr) return false;
    // A character reference may run past the quote in TinyXML's reading; named entities and
    // a lone '&' never do.
    for (const char* amp = m_p; amp != close; ++amp) {
      amp = static_cast<const char*>(std::memchr(amp, '&', static_cast<std::size_t>(close - amp)));
      if (amp == nullptr) break;
      if (amp + 1 != close && amp[1] == '#') return false;
    }
    m_p = close + 1;
    return Is(0, kBlank) || IsAt('/') || IsAt('>');
  }

  // The element at the position ('<' and a name start), its children and its end tag.
  bool Element(std::uint32_t index) {
    const char* start = m_p;
    ++m_p;
    std::string_view name;
    if (!Name(name)) return false;
    m_names.clear();
    for (;;) {
      SkipBlanks();
      if (m_p == m_end) return false;
      if (*m_p == '/') {
        if (Left() < 2 || m_p[1] != '>') return false;
        m_p += 2;
        return Closed(start);
      }
      if (*m_p == '>') break;
      if (!Attribute()) return false;
    }
    ++m_p;
    const char* contentBegin = m_p;
    m_levels.push_back(Level{index, 0, 0});
    for (;;) {
      SkipBlanks();
      if (!IsAt('<') || Left() < 2) return false;
      if (m_p[1] == '/') break;
      if (At(kCommentOpen)) {
        if (!SkipComment()) return false;
      } else if (Is(1, kNameStart)) {
        if (!Element(m_levels.back().elementChildren++)) return false;
      } else {
        return false;
      }
    }
    const char* contentEnd = m_p;
    m_p += 2;
    if (!At(name)) return false;
    m_p += name.size();
    if (!IsAt('>')) return false;
    ++m_p;
    const Level level = m_levels.back();
    const auto content = static_cast<std::size_t>(contentEnd - contentBegin);
    if (content >= m_minBytes && content > m_best.end - m_best.begin && level.largestChild * 4 <= content) {
      m_best.found = true;
      m_best.begin = static_cast<std::size_t>(contentBegin - m_begin);
      m_best.end = static_cast<std::size_t>(contentEnd - m_begin);
      m_best.path.clear();
      for (const Level& each : m_levels) m_best.path.push_back(each.index);
    }
    m_levels.pop_back();
    return Closed(start);
  }

  bool Closed(const char* start) {
    if (!m_levels.empty()) {
      m_levels.back().largestChild = std::max(m_levels.back().largestChild, static_cast<std::size_t>(m_p - start));
    }
    return true;
  }

  const char* m_begin;
  const char* m_p;
  const char* m_end;
  std::size_t m_minBytes;
  std::vector<Level> m_levels;
  std::vector<std::string_view> m_names;
  XmlContentRun m_best;
};

}  // namespace

XmlContentRun FindSmallChildrenRun(std::string_view text, std::size_t minBytes) {
  return RunFinder(text, minBytes).Run();
}

}  // namespace Orvic
