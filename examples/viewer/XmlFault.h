// Where and why an XML file of a skin cannot be read. The text is parsed the way the product's
// XML document parses a file (line ends made LF, UTF-8 when it has a byte-order mark or is valid
// UTF-8, else byte by byte), so what is reported here is what the product refused.
#pragma once

#include <string>
#include <string_view>

class TiXmlDocument;

namespace Orvic::Viewer {

// The parser nests elements by recursion; text nested deeper than this is refused before it is
// parsed, as the product refuses it.
constexpr int kMaxXmlNesting = 1024;

struct XmlFault {
  bool found = false;
  int line = 0;    // 1-based; 0 when the parser names no place
  int column = 0;  // 1-based, counted in characters
  std::string reason;
};

// Parses an XML text (its bytes up to the first NUL, as the product reads them) into document.
// False with the fault when the product would refuse it; the parser never sees text nested
// deeper than kMaxXmlNesting.
bool ParseXmlText(std::string_view text, TiXmlDocument& document, XmlFault& fault);

// Reads and parses an XML file the same way. False when the file cannot be read (fault.found
// stays false) or when its text is refused (fault says where and why).
bool LoadXmlFile(const std::wstring& path, TiXmlDocument& document, XmlFault& fault);

// The fault of an XML file; found is false when it parses or cannot be read.
XmlFault FindXmlFileFault(const std::wstring& path);

// The fault as a viewer line: "file:line:column: reason", or "file: reason" without a place.
std::string DescribeXmlFault(const std::string& file, const XmlFault& fault);

}  // namespace Orvic::Viewer
