// Text conversion, loading, the cursor and reading. Bookmarks: XmlBookmarks.cpp; editing and
// writing: XmlDocumentEdit.cpp.
#include "config/xml/XmlDocument.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

#include "config/xml/XmlBlockCipher.h"
#include "config/xml/XmlContentSplit.h"
#include "platform/Kernel.h"
#include "runtime/io/TextScan.h"

namespace Orvic {

namespace {

// Wide texts longer than this are treated as no text at all, as the conversions cannot
// size them.
constexpr std::size_t kMaxConvertibleChars = 0x3FFFFFFF;
// Bytes one character of a legacy (multi-byte) code page may take.
constexpr std::size_t kMaxLegacyCharBytes = 4;
constexpr std::wstring_view kEncryptedExtension = L"xmlz";
constexpr wchar_t kReplacementChar = 0xFFFD;

bool StartsWithBom(std::string_view text) { return text.substr(0, Orvic::kUtf8Bom.size()) == Orvic::kUtf8Bom; }

// Legacy text that does not convert as a whole (a stray byte): convert what does, one
// character at a time, and mark each broken byte.
std::wstring MendLegacyText(UINT codePage, std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t used = 0;
    std::wstring piece;
    for (std::size_t length = 1; length <= kMaxLegacyCharBytes && pos + length <= text.size(); ++length) {
      if (plat::CodePageToWide(codePage, text.substr(pos, length), piece) && !piece.empty()) {
        used = length;
        break;
      }
    }
    if (used == 0) {
      out.push_back(kReplacementChar);
      ++pos;
    } else {
      out += piece;
      pos += used;
    }
  }
  return out;
}

// Whether a path names an encrypted file: its extension is "xmlz" in any case, blanks
// around it ignored.
bool HasEncryptedExtension(std::wstring_view path) {
  const std::size_t dot = path.rfind(L'.');
  if (dot == std::wstring_view::npos) return false;
  std::wstring_view extension = path.substr(dot + 1);
  while (!extension.empty() && extension.front() == L' ') extension.remove_prefix(1);
  while (!extension.empty() && extension.back() == L' ') extension.remove_suffix(1);
  return Orvic::EqualsIgnoreAsciiCase(extension, kEncryptedExtension);
}

}  // namespace

std::wstring ResolveXmlPath(std::wstring_view path) {
  // Trailing blanks are not part of a file name (an "x.XMLZ " path opens "x.XMLZ").
  while (!path.empty() && path.back() == L' ') path.remove_suffix(1);
  if (path.empty()) return {};
  std::wstring resolved;
  if (plat::IsAbsolutePathText(path) || path.find(L':') != std::wstring_view::npos) {
    resolved.assign(path);
  } else {
    resolved = plat::GetHostExecutableFolder();
    resolved += L'/';
    resolved += path;
  }
  if (resolved.size() >= static_cast<std::size_t>(MAX_PATH)) return {};
  return resolved;
}

XmlDocument::XmlDocument() = default;

XmlDocument::~XmlDocument() {
  // Readers own documents they made directly and delete them without Release; that is a
  // proper end too. Destruction inside one of the document's own calls still traps.
  if (GetActiveCalls() == 0) PrepareEmbeddedDestruction();
}

void* XmlDocument::Reserved32() {
  const ComponentCallGuard guard(this);
  return nullptr;
}

void XmlDocument::Reserved33(const wchar_t*) { const ComponentCallGuard guard(this); }

void XmlDocument::Reserved69() { const ComponentCallGuard guard(this); }

// ---------------------------------------------------------------------------------------
// Text conversion
// ---------------------------------------------------------------------------------------

std::optional<std::string> XmlDocument::ToTree(const wchar_t* text) const {
  if (text == nullptr) return std::nullopt;
  const std::size_t length = std::wcslen(text);
  if (length > kMaxConvertibleChars) return std::nullopt;
  const std::wstring_view wide(text, length);
  if (m_bUtf8) return plat::WideToUtf8(wide);
  std::string bytes;
  if (plat::WideToCodePage(plat::GetLegacyCodePage(), wide, bytes)) return bytes;
  // Characters the code page cannot hold become '?', as the system conversion does.
  const char replacement = '?';
  const int size = plat::WideCharToMultiByte(plat::GetLegacyCodePage(), 0, wide.data(), static_cast<int>(length),
                                             nullptr, 0, &replacement, nullptr);
  if (size <= 0) return plat::WideToUtf8(wide);
  bytes.assign(static_cast<std::size_t>(size), '\0');
  plat::WideCharToMultiByte(plat::GetLegacyCodePage(), 0, wide.data(), static_cast<int>(length), bytes.data(), size,
                            &replacement, nullptr);
  return bytes;
}

std::wstring XmlDocument::FromTree(std::string_view text) const {
  if (m_bUtf8) return plat::Utf8ToWide(text);
  std::wstring wide;
  if (plat::CodePageToWide(plat::GetLegacyCodePage(), text, wide)) return wide;
  return MendLegacyText(plat::GetLegacyCodePage(), text);
}

bool XmlDocument::WriteResult(std::wstring_view text, wchar_t* buffer, int count) {
  if (buffer == nullptr || count <= 0 || text.size() >= static_cast<std::size_t>(count)) return false;
  text.copy(buffer, text.size());
  buffer[text.size()] = L'\0';
  return true;
}

bool XmlDocument::WriteTreeText(const char* text, wchar_t* buffer, int count) const {
  return WriteResult(FromTree(text ? std::string_view(text) : std::string_view()), buffer, count);
}

// ---------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------

bool XmlDocument::EnsureTree() {
  DropDeferred();
  if (m_pTree) {
    m_pTree->Clear();
    return true;
  }
  m_pTree.reset(new (std::nothrow) TiXmlDocument);
  return m_pTree != nullptr;
}

void XmlDocument::DiscardTree() {
  DropDeferred();
  DropBookmarks();
  ResetCursor();
  m_pTree.reset();
}

void XmlDocument::SetUtf8FromText(std::string_view text, bool validUtf8) {
  m_bUtf8 = (StartsWithBom(text) || validUtf8) ? TRUE : FALSE;
}

bool XmlDocument::ParseText(const char* text, bool& validUtf8, Orvic::ZUBFileBytes* keep,
                            std::size_t minRunBytes) {
  m_pTree->Clear();
  std::string_view source(text);
  // Most texts hold no CR: they are parsed where they lie, without a copy.
  std::string normalised;
  if (std::memchr(source.data(), '\r', source.size()) != nullptr) {
    normalised = Orvic::NormaliseLineEnds(source);
    source = normalised;
  }
  const Orvic::XmlTextScan scan = Orvic::ScanXmlText(source);
  if (scan.tooDeep) return false;
  validUtf8 = scan.validUtf8;
  // Text that is UTF-8 is parsed as such, whatever its declaration says; anything else byte
  // by byte, so that a legacy double-byte character never swallows markup.
  const bool utf8 = StartsWithBom(source) || scan.validUtf8;
  // TinyXML steps over a UTF-8 sequence by the length its lead byte announces, so a sequence
  // cut short at the end would take it past the terminator: text marked as UTF-8 that is not
  // has its broken sequences replaced first.
  std::string mended;
  if (utf8 && !scan.validUtf8) {
    mended = plat::WideToUtf8(plat::Utf8ToWide(source));
    source = mended;
  }
  // Nothing here reads a node's row or column, and TinyXML counts them by walking every byte
  // between two nodes again: a tab size of 0 turns that counting off.
  m_pTree->SetTabSize(0);
  if (keep != nullptr && scan.validUtf8) {
    const Orvic::XmlContentRun run = Orvic::FindSmallChildrenRun(source, minRunBytes);
    if (run.found) {
      if (!ParseAroundRun(source, run.begin, run.end, run.path)) return !m_pTree->Error();
      // The run's children are parsed from the text later: it stays.
      if (normalised.empty()) {
        m_deferredBytes = std::move(*keep);
      } else {
        m_deferredCopy = std::move(normalised);
        source = m_deferredCopy;
      }
      m_deferredAt = source.data() + run.begin;
      m_deferredEnd = source.data() + run.end;
      return true;
    }
  }
  // source is terminated: it is the caller's text, or one of the strings above.
  m_pTree->Parse(source.data(), nullptr, utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY);
  return !m_pTree->Error();
}

bool XmlDocument::ParseAroundRun(std::string_view source, std::size_t begin, std::size_t end,
                                 const std::vector<std::uint32_t>& path) {
  std::string outer;
  outer.reserve(source.size() - (end - begin));
  outer.append(source.substr(0, begin));
  outer.append(source.substr(end));
  m_pTree->Parse(outer.c_str(), nullptr, TIXML_ENCODING_UTF8);
  // The text around the run is TinyXML's to judge: its verdict is the whole text's, as the
  // run itself parses (the check pass answered it only for text TinyXML takes in full).
  if (m_pTree->Error()) return false;
  TiXmlNode* node = m_pTree.get();
  for (const std::uint32_t index : path) {
    TiXmlElement* element = node->FirstChildElement();
    for (std::uint32_t i = 0; element != nullptr && i < index; ++i) element = element->NextSiblingElement();
    if (element == nullptr) break;
    node = element;
  }
  TiXmlElement* under = node != m_pTree.get() ? node->ToElement() : nullptr;
  if (under == nullptr || under->FirstChild() != nullptr) {
    // Not where the check pass placed it: never expected, but the whole text then decides.
    m_pTree->Clear();
    m_pTree->Parse(source.data(), nullptr, TIXML_ENCODING_UTF8);
    return false;
  }
  m_deferredUnder = under;
  return true;
}

TiXmlNode* XmlDocument::TakeDeferredChild() {
  if (m_deferredUnder == nullptr) return nullptr;
  const char* at = m_deferredAt;
  while (at < m_deferredEnd && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
  if (at >= m_deferredEnd) {
    DropDeferred();
    return nullptr;
  }
  const bool comment = std::strncmp(at, "<!--", 4) == 0;
  TiXmlNode* node = comment ? static_cast<TiXmlNode*>(new (std::nothrow) TiXmlComment())
                            : static_cast<TiXmlNode*>(new (std::nothrow) TiXmlElement(""));
  if (node == nullptr) return nullptr;
  m_deferredUnder->LinkEndChild(node);
  const char* next = node->Parse(at, nullptr, TIXML_ENCODING_UTF8);
  if (next == nullptr || next > m_deferredEnd) {
    // The check pass let through what TinyXML refuses: never expected; nothing more is read.
    m_deferredUnder->RemoveChild(node);
    DropDeferred();
    return nullptr;
  }
  m_deferredAt = next;
  return node;
}

void XmlDocument::DropDeferred() {
  m_deferredUnder = nullptr;
  m_deferredAt = nullptr;
  m_deferredEnd = nullptr;
  m_deferredBytes.reset();
  std::string().swap(m_deferredCopy);
}

template <class Search>
TiXmlElement* XmlDocument::SearchChildren(TiXmlNode* under, TiXmlNode* after, const Search& find) {
  TiXmlElement* found = find(under, after);
  // A new child comes last: only it needs a look.
  while (found == nullptr && under != nullptr && under == m_deferredUnder) {
    TiXmlNode* added = TakeDeferredChild();
    if (added == nullptr) break;
    found = find(under, added->PreviousSibling());
  }
  return found;
}

BOOL XmlDocument::LoadXmlText(const char* text) {
  const ComponentCallGuard guard(this);
  return LoadText(text, nullptr);
}

BOOL XmlDocument::LoadXmlTextForOneWalk(Orvic::ZUBFileBytes text, std::size_t minRunBytes) {
  const ComponentCallGuard guard(this);
  // Taken into the document's keeping or not, the bytes do not move.
  return LoadText(reinterpret_cast<const char*>(text.get()), &text, minRunBytes);
}

BOOL XmlDocument::LoadText(const char* text, Orvic::ZUBFileBytes* keep, std::size_t minRunBytes) {
  if (!EnsureTree()) return FALSE;
  DropBookmarks();
  bool validUtf8 = false;
  const bool parsed = text != nullptr && ParseText(text, validUtf8, keep, minRunBytes);
  ResetCursor();
  if (!parsed) {
    DiscardTree();
    return FALSE;
  }
  SetUtf8FromText(text, validUtf8);
  return TRUE;
}

BOOL XmlDocument::LoadXmlTextW(const wchar_t* text) {
  const ComponentCallGuard guard(this);
  m_bUtf8 = TRUE;
  const std::optional<std::string> utf8 = ToTree(text);
  const BOOL loaded = LoadXmlText(utf8 ? utf8->c_str() : nullptr);
  m_bUtf8 = TRUE;
  return loaded;
}

BOOL XmlDocument::Load(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  const std::wstring_view given = path ? std::wstring_view(path) : std::wstring_view();
  const std::wstring resolved = Orvic::ResolveXmlPath(given);
  if (HasEncryptedExtension(given)) return resolved.empty() ? FALSE : LoadEncrypted(resolved);
  // A directory of that name counts as present too: its load fails, and no retry follows.
  if (!resolved.empty() && plat::GetFileAttributesW(resolved.c_str()) != plat::INVALID_FILE_ATTRIBUTES) {
    return LoadPlainFile(resolved);
  }

  BOOL loaded = FALSE;
  if (!resolved.empty() && resolved.size() + 1 < static_cast<std::size_t>(MAX_PATH)) {
    loaded = LoadEncrypted(resolved + L"z");
  }
  // Neither form could be read: leave an empty tree so that the document can be built.
  if (!loaded && !m_pTree) m_pTree.reset(new (std::nothrow) TiXmlDocument);
  return loaded;
}

BOOL XmlDocument::LoadPlainFile(const std::wstring& path) {
  std::vector<std::uint8_t> bytes;
  const bool read = plat::ReadWholeFile(path, bytes);
  std::string text(bytes.begin(), bytes.end());
  text.resize(std::strlen(text.c_str()));
  return LoadXmlText(read ? text.c_str() : nullptr);
}

BOOL XmlDocument::LoadEncrypted(const std::wstring& path) {
  std::vector<std::uint8_t> stream;
  if (!plat::ReadWholeFile(path, stream) || stream.empty()) return FALSE;
  if (stream.size() > static_cast<std::size_t>(INT_MAX)) return LoadXmlText(nullptr);

  TeaCipher cipher;
  const Orvic::TeaKey key = Orvic::GetXmlFileKey();
  // One byte more than the capacity keeps the text terminated whatever the cipher writes.
  std::string plain(stream.size() + 1, '\0');
  int length = static_cast<int>(stream.size());
  if (!cipher.Decrypt(stream.data(), static_cast<int>(stream.size()), key.data(),
                      reinterpret_cast<std::uint8_t*>(plain.data()), &length)) {
    // A refused or damaged stream is no document, even when its text would parse.
    return LoadXmlText(nullptr);
  }
  plain.resize(static_cast<std::size_t>(length));
  return LoadXmlText(plain.c_str());
}

BOOL XmlDocument::IsLoaded() {
  const ComponentCallGuard guard(this);
  return m_pTree ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------
// Cursor
// ---------------------------------------------------------------------------------------

bool XmlDocument::TagMatches(const char* tag, std::string_view treeName, std::wstring_view wideName) const {
  // In UTF-8 every byte of a multi-byte character is above 0x7F, so folding ASCII bytes
  // compares as folding the characters; legacy double-byte text must be compared wide.
  if (m_bUtf8) return Orvic::EqualsIgnoreAsciiCase(std::string_view(tag), treeName);
  return Orvic::EqualsIgnoreAsciiCase(std::wstring_view(FromTree(tag)), wideName);
}

TiXmlElement* XmlDocument::FirstCandidate(TiXmlNode* under, TiXmlNode* after) const {
  if (after != nullptr) return after->NextSiblingElement();
  if (under != nullptr) return under->FirstChildElement();
  return m_pTree ? m_pTree->FirstChildElement() : nullptr;
}

TiXmlElement* XmlDocument::FindTagFrom(TiXmlElement* candidate, std::string_view treeName,
                                       std::wstring_view wideName) const {
  for (; candidate != nullptr; candidate = candidate->NextSiblingElement()) {
    if (TagMatches(candidate->Value(), treeName, wideName)) return candidate;
  }
  return nullptr;
}

TiXmlElement* XmlDocument::FindElementFrom(TiXmlNode* under, TiXmlNode* after, const wchar_t* name) const {
  TiXmlElement* candidate = FirstCandidate(under, after);
  if (name == nullptr || candidate == nullptr) return candidate;
  if (!m_bUtf8) return FindTagFrom(candidate, {}, name);
  const std::optional<std::string> converted = ToTree(name);
  if (!converted) return nullptr;
  return FindTagFrom(candidate, *converted, {});
}

void XmlDocument::MoveMainTo(TiXmlNode* node) {
  m_pParent = node->Parent();
  m_pMain = node;
  m_pChild = nullptr;
}

void XmlDocument::MoveChildTo(TiXmlNode* node) {
  m_pChild = node;
  m_pMain = node->Parent();
  m_pParent = m_pMain ? m_pMain->Parent() : nullptr;
}

BOOL XmlDocument::FindSibling(const wchar_t* name) {
  const ComponentCallGuard guard(this);
  TiXmlElement* found = SearchChildren(m_pParent, m_pMain, [&](TiXmlNode* under, TiXmlNode* after) {
    return FindElementFrom(under, after, name);
  });
  if (found == nullptr) return FALSE;
  MoveMainTo(found);
  return TRUE;
}

template <class Search>
BOOL XmlDocument::FindChildWith(const Search& find) {
  if (m_pMain == nullptr) FindSibling(nullptr);
  // Without a main element there are no children to search; searching from the top level
  // instead would jump the cursor out of the element it stands in.
  if (m_pMain == nullptr) return FALSE;
  TiXmlElement* found = SearchChildren(m_pMain, m_pChild, find);
  if (found == nullptr) return FALSE;
  MoveChildTo(found);
  return TRUE;
}

BOOL XmlDocument::FindChild(const wchar_t* name) {
  const ComponentCallGuard guard(this);
  return FindChildWith([&](TiXmlNode* under, TiXmlNode* after) { return FindElementFrom(under, after, name); });
}

BOOL XmlDocument::FindChildNamed(const Orvic::XmlName& name) {
  // A fixed name is ASCII: its UTF-8 bytes are what the tree holds in either conversion.
  return FindChildWith([&](TiXmlNode* under, TiXmlNode* after) {
    return FindTagFrom(FirstCandidate(under, after), name.Utf8(), name.Wide());
  });
}

BOOL XmlDocument::EnterChild() {
  const ComponentCallGuard guard(this);
  if (m_pMain == nullptr || m_pMain->ToElement() == nullptr) return FALSE;
  m_pParent = m_pMain;
  m_pMain = m_pChild;
  m_pChild = nullptr;
  return TRUE;
}

BOOL XmlDocument::LeaveToParent() {
  const ComponentCallGuard guard(this);
  if (m_pParent == nullptr) return FALSE;
  m_pChild = m_pMain;
  m_pMain = m_pParent;
  m_pParent = m_pMain->Parent();
  return TRUE;
}

void XmlDocument::ResetChildCursor() {
  const ComponentCallGuard guard(this);
  m_pChild = nullptr;
}

void XmlDocument::ResetMainCursor() {
  const ComponentCallGuard guard(this);
  m_pMain = nullptr;
  m_pChild = nullptr;
}

void XmlDocument::ResetCursor() {
  const ComponentCallGuard guard(this);
  m_pParent = nullptr;
  m_pMain = nullptr;
  m_pChild = nullptr;
}

// ---------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------

BOOL XmlDocument::WriteTagName(TiXmlNode* node, bool childLevel, wchar_t* buffer, int count) const {
  if (buffer == nullptr || count <= 0) return FALSE;
  if (node == nullptr) return TRUE;
  switch (node->Type()) {
    case TiXmlNode::TINYXML_COMMENT:
      WriteResult(L"#comment", buffer, count);
      break;
    case TiXmlNode::TINYXML_TEXT:
      WriteResult(childLevel && node->ToText()->CDATA() ? L"#cdata-section" : L"#text", buffer, count);
      break;
    case TiXmlNode::TINYXML_ELEMENT:
    case TiXmlNode::TINYXML_UNKNOWN:
    case TiXmlNode::TINYXML_DECLARATION:
      WriteTreeText(node->Value(), buffer, count);
      break;
    default:
      break;
  }
  return TRUE;
}

BOOL XmlDocument::GetTagName(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  return WriteTagName(m_pMain, false, buffer, count);
}

BOOL XmlDocument::GetChildTagName(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  return WriteTagName(m_pChild, true, buffer, count);
}

BOOL XmlDocument::WriteNodeText(TiXmlNode* node, wchar_t* buffer, int count) const {
  if (buffer == nullptr || count <= 0) return FALSE;
  if (node == nullptr) return TRUE;
  switch (node->Type()) {
    case TiXmlNode::TINYXML_COMMENT:
    case TiXmlNode::TINYXML_DECLARATION:
    case TiXmlNode::TINYXML_TEXT:
      WriteTreeText(node->Value(), buffer, count);
      break;
    case TiXmlNode::TINYXML_ELEMENT:
      if (TiXmlNode* first = node->FirstChild(); first != nullptr && first->ToText() != nullptr) {
        WriteTreeText(first->Value(), buffer, count);
      }
      break;
    case TiXmlNode::TINYXML_UNKNOWN:
      return FALSE;
    default:
      break;
  }
  return TRUE;
}

BOOL XmlDocument::GetText(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  return WriteNodeText(m_pMain, buffer, count);
}

BOOL XmlDocument::GetChildText(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  return WriteNodeText(m_pChild, buffer, count);
}

BOOL XmlDocument::GetElementText(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  if (m_pMain == nullptr || m_pMain->ToElement() == nullptr) return FALSE;
  TiXmlNode* first = m_pMain->FirstChild();
  if (first == nullptr || first->ToText() == nullptr) return FALSE;
  WriteTreeText(first->Value(), buffer, count);
  return TRUE;
}

BOOL XmlDocument::WriteAttribute(TiXmlNode* node, const wchar_t* name, wchar_t* buffer, int count) const {
  TiXmlElement* element = node ? node->ToElement() : nullptr;
  if (element == nullptr) return FALSE;
  const std::optional<std::string> treeName = ToTree(name);
  if (!treeName) return FALSE;
  const char* value = element->Attribute(treeName->c_str());
  if (value == nullptr) return FALSE;
  WriteTreeText(value, buffer, count);
  return TRUE;
}

BOOL XmlDocument::GetAttribute(const wchar_t* name, wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  return WriteAttribute(m_pMain, name, buffer, count);
}

const char* XmlDocument::AttributeValue(bool childLevel, const Orvic::XmlName& name) const {
  TiXmlNode* node = childLevel ? m_pChild : m_pMain;
  const TiXmlElement* element = node ? node->ToElement() : nullptr;
  if (element == nullptr) return nullptr;
  if (m_bUtf8) return element->Attribute(name.Utf8().data());
  // The legacy conversion of the name, exactly as the interface's read makes it.
  const std::optional<std::string> treeName = ToTree(name.Wide());
  return treeName ? element->Attribute(treeName->c_str()) : nullptr;
}

void XmlDocument::TreeTextToWide(std::string_view text, std::wstring& out) const {
  out.resize(text.size());
  if (m_bUtf8) {
    // ASCII reads the same as UTF-8: widened byte by byte until the first other byte.
    std::size_t i = 0;
    for (; i < text.size() && static_cast<unsigned char>(text[i]) < 0x80; ++i) out[i] = static_cast<wchar_t>(text[i]);
    if (i == text.size()) return;
  }
  out = FromTree(text);
}

BOOL XmlDocument::GetChildAttribute(const wchar_t* name, wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  return WriteAttribute(m_pChild, name, buffer, count);
}

BOOL XmlDocument::GetAttributeNameAt(int index, wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  if (buffer == nullptr || count < 1) return FALSE;
  buffer[0] = L'\0';
  TiXmlElement* element = m_pMain ? m_pMain->ToElement() : nullptr;
  if (element == nullptr || index < 0) return TRUE;
  const TiXmlAttribute* attribute = element->FirstAttribute();
  for (int i = 0; attribute != nullptr && i < index; ++i) attribute = attribute->Next();
  if (attribute != nullptr) WriteTreeText(attribute->Name(), buffer, count);
  return TRUE;
}

int XmlDocument::FindNode(int kind) {
  const ComponentCallGuard guard(this);
  auto matches = [kind](const TiXmlNode* node) {
    switch (kind) {
      case kXmlNodeElement:
        return node->Type() == TiXmlNode::TINYXML_ELEMENT || node->Type() == TiXmlNode::TINYXML_UNKNOWN;
      case kXmlNodeText:
        return node->Type() == TiXmlNode::TINYXML_TEXT;
      case kXmlNodeDeclaration:
        return node->Type() == TiXmlNode::TINYXML_DECLARATION;
      case kXmlNodeComment:
        return node->Type() == TiXmlNode::TINYXML_COMMENT;
      case kXmlNodeUnknown:
        return node->Type() == TiXmlNode::TINYXML_UNKNOWN;
      default:
        return false;
    }
  };
  TiXmlNode* start = nullptr;
  if (m_pMain != nullptr) {
    start = m_pMain;
  } else if (m_pParent == nullptr) {
    start = m_pTree.get();
  } else {
    start = m_pParent->FirstChild();
  }
  // The start node and its following siblings, then the same from its first child down.
  for (TiXmlNode* level = start; level != nullptr; level = level->FirstChild()) {
    for (TiXmlNode* node = level; node != nullptr; node = node->NextSibling()) {
      if (matches(node)) {
        MoveMainTo(node);
        return kind;
      }
    }
  }
  return -1;
}

int XmlDocument::GetNodeType() {
  const ComponentCallGuard guard(this);
  if (m_pMain == nullptr) return 0;
  switch (m_pMain->Type()) {
    case TiXmlNode::TINYXML_ELEMENT:
    case TiXmlNode::TINYXML_UNKNOWN:
      return kXmlNodeElement;
    case TiXmlNode::TINYXML_TEXT:
      return kXmlNodeText;
    case TiXmlNode::TINYXML_COMMENT:
      return kXmlNodeComment;
    case TiXmlNode::TINYXML_DECLARATION:
    case TiXmlNode::TINYXML_DOCUMENT:
      return kXmlNodeDeclaration;
    default:
      return 0;
  }
}

}  // namespace Orvic
