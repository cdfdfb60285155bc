#include "config/xml/XmlTextScan.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace Orvic {

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

// Nonzero exactly when some byte of word equals value (the zero-byte test on word ^ value).
constexpr std::uint64_t HasByte(std::uint64_t word, unsigned char value) {
  const std::uint64_t x = word ^ (kEveryByte * value);
  return (x - kEveryByte) & ~x & kHighBits;
}

using XmlMarkup::kCDataClose;
using XmlMarkup::kCDataOpen;
using XmlMarkup::kCommentClose;
using XmlMarkup::kCommentOpen;

class TextScanner {
 public:
  explicit TextScanner(std::string_view text)
      : m_text(reinterpret_cast<const unsigned char*>(text.data())), m_size(text.size()) {}

  XmlTextScan Run() {
    XmlTextScan result;
    int depth = 0;
    while (SkipTo('<', '<', '<'), m_pos < m_size) {
      if (At(kCommentOpen)) {
        m_pos += kCommentOpen.size();
        SkipPast(kCommentClose);
      } else if (At(kCDataOpen)) {
        m_pos += kCDataOpen.size();
        SkipPast(kCDataClose);
      } else if (At("<!") || At("<?")) {
        m_pos += 2;
        SkipTo('>', '>', '>');
        if (m_pos < m_size) ++m_pos;
      } else if (At("</")) {
        m_pos += 2;
        if (depth > 0) --depth;
      } else if (!SkipStartTag() && ++depth > kMaxXmlNesting) {
        result.tooDeep = true;
        return result;
      }
    }
    result.validUtf8 = m_valid;
    return result;
  }

 private:
  bool At(std::string_view literal) const {
    return m_size - m_pos >= literal.size() && std::memcmp(m_text + m_pos, literal.data(), literal.size()) == 0;
  }

  // Moves to the next byte equal to one of the stops, or to the end; every byte passed on the
  // way is checked as UTF-8. Stops are ASCII, so they never sit inside a multi-byte sequence.
  void SkipTo(unsigned char a, unsigned char b, unsigned char c) {
    while (m_pos < m_size) {
      if (m_size - m_pos >= kWordBytes) {
        std::uint64_t word;
        std::memcpy(&word, m_text + m_pos, kWordBytes);
        const std::uint64_t hits = (word & kHighBits) | HasByte(word, a) | HasByte(word, b) | HasByte(word, c);
        if (hits == 0) {
          m_pos += kWordBytes;
          continue;
        }
        // Every true hit (a stop or a byte above 0x7F) is flagged, so no byte before the first
        // flagged one needs a look; that byte itself is checked below, as the zero-byte test
        // may flag falsely next to a true hit.
        const int bit = std::endian::native == std::endian::little ? std::countr_zero(hits) : std::countl_zero(hits);
        m_pos += static_cast<std::size_t>(bit) / 8;
      }
      const unsigned char byte = m_text[m_pos];
      if (byte >= 0x80) {
        PassSequence();
      } else if (byte == a || byte == b || byte == c) {
        return;
      } else {
        ++m_pos;
      }
    }
  }

  // Moves past the next occurrence of the closing literal, or to the end.
  void SkipPast(std::string_view close) {
    const auto first = static_cast<unsigned char>(close.front());
    for (;;) {
      SkipTo(first, first, first);
      if (m_pos >= m_size) return;
      if (At(close)) {
        m_pos += close.size();
        return;
      }
      ++m_pos;
    }
  }

  // Moves past a start tag, whose quoted values may hold '>' and "/>". true for an empty
  // element ("/>"), which opens no level.
  bool SkipStartTag() {
    ++m_pos;
    for (;;) {
      SkipTo('"', '\'', '>');
      if (m_pos >= m_size) return false;
      const unsigned char byte = m_text[m_pos++];
      if (byte == '>') return m_text[m_pos - 2] == '/';
      SkipTo(byte, byte, byte);
      if (m_pos >= m_size) return false;
      ++m_pos;
    }
  }

  // Passes the sequence that starts with the non-ASCII byte at the position: a valid one
  // whole, anything else one byte at a time (only ASCII is ever looked at for markup, and a
  // broken sequence never hides an ASCII byte, as its bytes past the lead are all above 0x7F).
  void PassSequence() {
    const std::size_t length = m_valid ? ValidSequenceLength() : 0;
    if (length == 0) {
      m_valid = false;
      ++m_pos;
    } else {
      m_pos += length;
    }
  }

  // The length of the valid UTF-8 sequence at the position (shortest form, no surrogates, at
  // most U+10FFFF), or 0.
  std::size_t ValidSequenceLength() const {
    const unsigned char lead = m_text[m_pos];
    std::size_t need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return 0;
    }
    if (m_size - m_pos <= need) return 0;
    for (std::size_t i = 1; i <= need; ++i) {
      const unsigned char next = m_text[m_pos + i];
      if (next < low || next > high) return 0;
      low = 0x80;
      high = 0xBF;
    }
    return need + 1;
  }

  const unsigned char* m_text;
  std::size_t m_size;
  std::size_t m_pos = 0;
  bool m_valid = true;
};

}  // namespace

XmlTextScan ScanXmlText(std::string_view text) { return TextScanner(text).Run(); }

bool ExceedsXmlNesting(std::string_view text) { return ScanXmlText(text).tooDeep; }

std::string NormaliseLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t cr = text.find('\r', pos);
    if (cr == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, cr - pos));
    out.push_back('\n');
    pos = cr + 1;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return out;
}

}  // namespace Orvic
