#include "config/xml/XmlFieldReader.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "config/xml/XmlDocument.h"

namespace Orvic {

namespace {

// Fills a buffer that is not yet written: the document leaves a value that does not fit
// untouched, while a value it does write ends in a terminator inside the buffer. Only the
// terminator tells the two apart: a value may itself begin with any other character.
constexpr wchar_t kUnwritten = L'\x1';
// The doubling that finds a long value's length stops short of overflowing the count.
constexpr int kLargestProbe = INT_MAX / 2;

// Reads the attribute into a buffer of chars characters. 1 read, 0 missing, -1 too long.
int TryRead(IXmlDocument& document, const wchar_t* name, std::vector<wchar_t>& buffer, int chars) {
  buffer.assign(static_cast<std::size_t>(chars), kUnwritten);
  if (!document.GetAttribute(name, buffer.data(), chars)) return 0;
  return std::find(buffer.begin(), buffer.end(), L'\0') == buffer.end() ? -1 : 1;
}

}  // namespace

XmlDocument* AsModuleDocument(IXmlDocument* document) { return dynamic_cast<XmlDocument*>(document); }

bool FindChildElement(IXmlDocument& document, XmlDocument* own, const XmlName& name) {
  return (own != nullptr ? own->FindChildNamed(name) : document.FindChild(name)) != FALSE;
}

void CutField(std::wstring& value, int chars, long long capacity) {
  if (static_cast<long long>(value.size()) >= capacity) {
    value.clear();
  } else if (value.size() > static_cast<std::size_t>(chars - 1)) {
    value.resize(static_cast<std::size_t>(chars - 1));
  }
}

bool ReadAttributeField(IXmlDocument& document, const wchar_t* name, int chars, std::wstring& out) {
  out.clear();
  if (name == nullptr || chars < 1) return false;
  std::vector<wchar_t> buffer;
  int probe = chars;
  int state = TryRead(document, name, buffer, probe);
  // The document hands out whole values only: read the long value whole, then cut it.
  while (state < 0 && probe < kLargestProbe) {
    probe = probe > kLargestProbe / 2 ? kLargestProbe : probe * 2;
    state = TryRead(document, name, buffer, probe);
  }
  if (state == 0) return false;
  if (state > 0) {
    std::wstring_view value(buffer.data());
    out.assign(value.substr(0, static_cast<std::size_t>(chars - 1)));
  }
  return true;
}

bool ReadAttributeField(IXmlDocument& document, XmlDocument* own, const XmlName& name, int chars,
                        std::wstring& out) {
  if (own == nullptr) return ReadAttributeField(document, name.Wide(), chars, out);
  out.clear();
  if (chars < 1) return false;
  const char* value = own->AttributeValue(false, name);
  if (value == nullptr) return false;
  own->TreeTextToWide(value, out);
  // The probing read above ends with a buffer of the larger of chars and its largest probe.
  CutField(out, chars, std::max<long long>(chars, kLargestProbe));
  return true;
}

}  // namespace Orvic
