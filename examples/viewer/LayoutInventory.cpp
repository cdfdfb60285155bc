/*
 * Turns a layout file into a flat list of its objects, each naming its parent by index. Read picks
 * the form by the file's extension: the XML form goes through TinyXML and a table from type names
 * to ids, the binary form through a ByteReader that walks nested records. Both walks add an object
 * before its children, so a parent's index is lower than its children's. MissingTypes depends on
 * that order, since it looks up the parent's id while going forward through the list. Each Read
 * first drops what the one before it gathered.
 */
#include "LayoutInventory.h"

#include <tinyxml.h>

#include <cstring>
#include <cwctype>
#include <fstream>
#include <iterator>

#include "XmlFault.h"
#include "platform/Kernel.h"

namespace Orvic::Viewer {

namespace {

constexpr const char* kObjectElement = "UIObject";
constexpr const char* kChildrenElement = "Children";
constexpr const char* kClassElement = "UIClass";
constexpr const char* kPropertiesElement = "Properties";
constexpr const char* kStylePathAttribute = "StylePath";
constexpr const char* kColorLibAttribute = "ColorLib";
constexpr char kStylePathSeparator = '/';
constexpr const wchar_t* kBinaryExtension = L".zubx";
constexpr const wchar_t* kXmlExtension = L".xml";
// Deeper nesting than this is not a layout anyone draws; it only guards the reader's stack.
constexpr int kMaxDepth = 256;
// Kind of a binary property record whose value is a text length in bytes.
constexpr std::uint16_t kBinaryTextKind = 1;

// Only the text is folded to lower case, so the suffix must be given in lower case: "PAGE.XML"
// ends with ".xml", but a suffix of ".XML" would match nothing.
bool EndsWith(const std::wstring& text, const wchar_t* suffix) {
  const std::size_t n = std::wcslen(suffix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (static_cast<wchar_t>(std::towlower(text[text.size() - n + i])) != suffix[i]) return false;
  }
  return true;
}

std::wstring Wide(const char* utf8) { return utf8 == nullptr ? std::wstring() : plat::Utf8ToWide(utf8); }

// A file that cannot be loaded gives an empty map, which leaves every XML object with type id 0.
// Its fault stays in a local, so LayoutFault speaks only of the layout itself.
std::map<std::wstring, std::uint32_t> ReadName2Id(const std::wstring& file) {
  std::map<std::wstring, std::uint32_t> ids;
  TiXmlDocument document;
  XmlFault fault;
  if (file.empty() || !LoadXmlFile(file, document, fault)) return ids;
  const TiXmlElement* root = document.RootElement();
  for (const TiXmlElement* e = root ? root->FirstChildElement(kClassElement) : nullptr; e != nullptr;
       e = e->NextSiblingElement(kClassElement)) {
    const char* name = e->Attribute("Name");
    const char* id = e->Attribute("ID");
    // Base 0 lets the prefix choose the radix: "0x10" and "16" both give 16, "010" gives 8. Of two
    // entries with the same name the later one wins.
    if (name != nullptr && id != nullptr) ids[Wide(name)] = static_cast<std::uint32_t>(std::strtoul(id, nullptr, 0));
  }
  return ids;
}

// The style file of an object: its StylePath up to the first "/", as the layout parser takes it.
std::wstring StyleFile(const TiXmlElement& object) {
  const TiXmlElement* properties = object.FirstChildElement(kPropertiesElement);
  const char* stylePath = properties ? properties->Attribute(kStylePathAttribute) : nullptr;
  if (stylePath == nullptr) return {};
  const std::string text(stylePath);
  // Without a separator find returns npos and substr keeps the whole text; "a.xml/b/c" gives
  // "a.xml".
  return Wide(text.substr(0, text.find(kStylePathSeparator)).c_str());
}

void AddXmlObjects(const TiXmlElement* parentElement, int parent, int depth,
                   const std::map<std::wstring, std::uint32_t>& ids, std::vector<LayoutObject>& out) {
  if (parentElement == nullptr || depth > kMaxDepth) return;
  for (const TiXmlElement* e = parentElement->FirstChildElement(kObjectElement); e != nullptr;
       e = e->NextSiblingElement(kObjectElement)) {
    LayoutObject object;
    object.type = Wide(e->Attribute("Type"));
    object.name = Wide(e->Attribute("Name"));
    object.parent = parent;
    object.styleFile = StyleFile(*e);
    const auto id = ids.find(object.type);
    object.typeId = id == ids.end() ? 0 : id->second;
    out.push_back(object);
    // The object just added is the last, so size minus 1 is its index. Children refer to it by
    // index because the vector may move its elements as they are added.
    AddXmlObjects(e->FirstChildElement(kChildrenElement), static_cast<int>(out.size()) - 1, depth + 1, ids, out);
  }
}

// A little-endian reader over the file's bytes; once short, it stays failed.
class ByteReader {
 public:
  explicit ByteReader(std::string bytes) : m_bytes(std::move(bytes)) {}
  bool Ok() const { return m_ok; }
  std::uint32_t Read(int size) {
    std::uint32_t value = 0;
    if (!Has(static_cast<std::size_t>(size))) return 0;
    // The lowest byte comes first: the bytes 34 12 (hex) read with size 2 give 0x1234. The result
    // holds 32 bits, so size must not exceed 4.
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
    m_at += static_cast<std::size_t>(size);
    return value;
  }
  void Skip(std::size_t n) {
    if (Has(n)) m_at += n;
  }
  std::wstring Utf16(std::size_t bytes) {
    std::wstring text;
    if (!Has(bytes)) return text;
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      const wchar_t unit = static_cast<wchar_t>(static_cast<unsigned char>(m_bytes[m_at + i]) |
                                                (static_cast<unsigned char>(m_bytes[m_at + i + 1]) << 8));
      if (unit == 0) break;
      text += unit;
    }
    // The whole field is consumed even when a zero unit ended the text early, so that the next
    // read starts right behind it.
    m_at += bytes;
    return text;
  }

 private:
  bool Has(std::size_t n) {
    // m_at never passes the end, so the subtraction cannot wrap, whatever length the file claims.
    if (m_ok && m_bytes.size() - m_at >= n) return true;
    m_ok = false;
    return false;
  }
  std::string m_bytes;
  std::size_t m_at = 0;
  bool m_ok = true;
};

void AddBinaryRecord(ByteReader& in, int parent, int depth, std::vector<LayoutObject>& out) {
  if (depth > kMaxDepth) return;
  LayoutObject object;
  // The fixed head takes ten bytes (4 + 2 + 2 + 2); the name, the properties and the child records
  // follow in that order, and the reads must keep to it.
  object.typeId = in.Read(4);
  const std::uint32_t nameBytes = in.Read(2);
  const std::uint32_t properties = in.Read(2);
  const std::uint32_t children = in.Read(2);
  object.name = in.Utf16(nameBytes);
  object.type = L"type id " + std::to_wstring(object.typeId);
  object.parent = parent;
  for (std::uint32_t p = 0; p < properties && in.Ok(); ++p) {
    const std::uint32_t kind = in.Read(2);
    in.Skip(4);
    const std::uint32_t value = in.Read(4);
    if (kind == kBinaryTextKind) in.Skip(value);
  }
  // A record cut short in its head, name or properties is not listed.
  if (!in.Ok()) return;
  out.push_back(object);
  const int index = static_cast<int>(out.size()) - 1;
  for (std::uint32_t c = 0; c < children && in.Ok(); ++c) AddBinaryRecord(in, index, depth + 1, out);
}

}  // namespace

bool LayoutInventory::Read(const std::wstring& layoutFile, const std::wstring& name2idFile) {
  m_objects.clear();
  m_colorLibrary.clear();
  m_fault = XmlFault{};
  const std::string path = plat::ToNativePath(layoutFile);
  if (EndsWith(layoutFile, kBinaryExtension)) return ReadBinary(path);
  if (EndsWith(layoutFile, kXmlExtension)) return ReadXml(path, ReadName2Id(name2idFile));
  return false;
}

bool LayoutInventory::ReadXml(const std::string& path, const std::map<std::wstring, std::uint32_t>& ids) {
  TiXmlDocument document;
  if (!LoadXmlFile(plat::Utf8ToWide(path), document, m_fault)) return false;
  const TiXmlElement* root = document.RootElement();
  m_colorLibrary = Wide(root ? root->Attribute(kColorLibAttribute) : nullptr);
  AddXmlObjects(root, -1, 0, ids, m_objects);
  return true;
}

bool LayoutInventory::ReadBinary(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  ByteReader in(std::string(std::istreambuf_iterator<char>(file), {}));
  // Each of these blocks is a two-byte length followed by that many bytes. Both are passed over
  // only to reach the first record, so ColorLibrary stays empty for this form.
  in.Skip(in.Read(2));  // colour library
  in.Skip(in.Read(2));  // script files
  if (!in.Ok()) return false;
  AddBinaryRecord(in, -1, 0, m_objects);
  return in.Ok();
}

}  // namespace Orvic::Viewer
