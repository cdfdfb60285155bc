/*
 * Keeps one style document open and moves a cursor through its levels: root, control, style,
 * Properties, Property. The document is either opened by the parser factory or built in place, and
 * m_inPlace records which, because the two are given back differently. The Select and Add calls
 * for controls and styles leave the cursor inside what they found or made, while the Next calls
 * resume from the child cursor, so a result depends on the calls before it. ApplyStylePath makes
 * the whole trip in one call and fills a property bag through the registry.
 */
#include "config/layout/StyleParser.h"

#include <algorithm>
#include <cwctype>
#include <string_view>
#include <vector>

#include "config/xml/XmlDocument.h"
#include "config/xml/XmlFieldReader.h"
#include "orvic/IUILayoutParser.h"
#include "orvic/IUIProperty.h"
#include "runtime/io/PathRules.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// Fills a buffer the document has not written: it leaves a value that does not fit untouched,
// and a value it writes ends in a terminator inside the buffer. A value may itself begin
// with any other character, so only the terminator tells the two apart.
constexpr wchar_t kUnwritten = L'\x1';
// Long values are read whole with doubling buffers up to this size, then cut.
constexpr int kLargestProbe = 1 << 24;

// Reads the child element's attribute as a field of chars characters holds it: a longer value
// is cut to chars - 1 characters. false, out emptied, when the attribute is absent. Straight
// from the node when own (the same document as the module's class) is given.
bool ReadChildAttributeField(IXmlDocument& document, XmlDocument* own, const Orvic::XmlName& name, int chars,
                             std::wstring& out) {
  out.clear();
  if (chars < 1) return false;
  if (own != nullptr) {
    // The probing read below tries buffers of chars doubled up to the largest probe.
    if (chars > kLargestProbe) return true;
    // Works out the last buffer size the loop below would try, so that both ways of reading share
    // one limit. For chars 100 that is 13107200, since one more doubling would pass 16777216.
    long long capacity = chars;
    while (capacity * 2 <= kLargestProbe) capacity *= 2;
    const char* value = own->AttributeValue(true, name);
    if (value == nullptr) return false;
    own->TreeTextToWide(value, out);
    Orvic::CutField(out, chars, capacity);
    return true;
  }
  std::vector<wchar_t> buffer;
  for (int probe = chars; probe <= kLargestProbe; probe *= 2) {
    buffer.assign(static_cast<std::size_t>(probe), kUnwritten);
    if (!document.GetChildAttribute(name, buffer.data(), probe)) return false;
    if (std::find(buffer.begin(), buffer.end(), L'\0') != buffer.end()) {
      // With chars 4 and the value "abcdef", the probe of 4 does not fit, the probe of 8 does, and
      // the result is cut to "abc".
      out.assign(std::wstring_view(buffer.data()).substr(0, static_cast<std::size_t>(chars - 1)));
      return true;
    }
  }
  // A value beyond the largest probe is present but unreadable: it counts as empty.
  return true;
}

// Copies text into a caller's buffer, cut to count - 1 characters.
void CopyCut(std::wstring_view text, wchar_t* buffer, int count) {
  if (buffer == nullptr || count < 1) return;
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(count - 1));
  text.copy(buffer, length);
  buffer[length] = L'\0';
}

// A null name matches nothing. An empty one matches an element whose name is empty or absent,
// because an absent attribute is read as empty text.
bool SameName(const std::wstring& read, const wchar_t* wanted) {
  return wanted != nullptr && read == wanted;
}

}  // namespace

StyleParser::StyleParser() = default;

// The final release (Uninit) has already given the document back.
StyleParser::~StyleParser() = default;

void StyleParser::Uninit() { ReleaseDocument(); }

void StyleParser::ReleaseDocument() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  if (m_document != nullptr) {
    // The members are cleared before the document is given back, so neither is left pointing at a
    // released document.
    IXmlDocument* document = m_document;
    m_document = nullptr;
    m_xml = nullptr;
    if (m_inPlace != 0) {
      delete static_cast<XmlDocument*>(document);
    } else if (m_parserFactory) {
      m_parserFactory->ReleaseXml(document);
    }
  }
  // Back to the factory kind: if the flag stayed set after NewDocument, the next document opened
  // by the factory would be deleted here instead of returned to it.
  m_inPlace = 0;
}

// The previous document goes first, so a failed load leaves the parser with no document rather
// than the old one.
int StyleParser::LoadXMLFile(const wchar_t* fileName) {
  ReleaseDocument();
  if (fileName == nullptr || fileName[0] == L'\0') {
    std::wstring line = Orvic::kStyleLoadFailedPrefix;
    if (fileName != nullptr) line += fileName;
    line += Orvic::kStyleLoadFailedSuffix;
    Orvic::LogToSharedLogger(line, Orvic::kReaderFailureLevel);
    return 0;
  }
  if (!m_parserFactory) return 0;
  m_document = m_parserFactory->OpenXml(kStyleRootPathId, fileName, FALSE);
  // A second, non-owning pointer to the same document, which lets the attribute reads take the
  // direct route when it is set.
  m_xml = Orvic::AsModuleDocument(m_document);
  return m_document != nullptr ? 1 : 0;
}

bool StyleParser::BuildSavePath(const wchar_t* path, std::wstring& out) const {
  if (path == nullptr) return false;
  if (!Orvic::BuildReaderPath(m_config.Get(), kStyleRootPathId, path, out)) return false;
  // Only the text after the last dot is compared, in lower case, so an extension in capitals is
  // kept as written. A different extension is not replaced but added to: "a.txt" becomes "a.txt"
  // plus a dot and the style extension.
  const std::size_t dot = out.rfind(L'.');
  std::wstring extension = dot == std::wstring::npos ? out : out.substr(dot + 1);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
  if (extension != Orvic::kStyleFileExtension) {
    out += L'.';
    out += Orvic::kStyleFileExtension;
  }
  return out.size() < static_cast<std::size_t>(Orvic::kConfigPathChars);
}

int StyleParser::SaveXMLFile(const wchar_t* path) {
  std::wstring file;
  if (!BuildSavePath(path, file) || m_document == nullptr) return 0;
  return m_document->SaveFile(file.c_str()) ? 1 : 0;
}

int StyleParser::NewDocument() {
  ReleaseDocument();
  auto* document = new XmlDocument();
  if (document == nullptr) return 0;
  if (!document->LoadXmlText(Orvic::kStyleNewDocumentText)) {
    // The members do not hold the document yet, so ReleaseDocument could not free it.
    delete document;
    return 0;
  }
  m_document = document;
  m_xml = document;
  m_inPlace = 1;
  return 1;
}

int StyleParser::ApplyStylePath(const wchar_t* stylePath, IPropertySet* bag) {
  if (bag == nullptr || stylePath == nullptr || stylePath[0] == L'\0') return 0;
  const std::wstring_view path(stylePath);
  // Only the first two separators split the path. Written with "/", "f/Button/Hot/x" gives file
  // "f", control "Button" and style "Hot/x"; "f" alone leaves control and style empty.
  const std::size_t first = path.find(Orvic::kStylePathSeparator);
  const std::wstring file(path.substr(0, first));
  if (!LoadXMLFile(file.c_str())) return 0;
  std::wstring control;
  std::wstring style;
  if (first != std::wstring_view::npos) {
    const std::wstring_view rest = path.substr(first + 1);
    const std::size_t second = rest.find(Orvic::kStylePathSeparator);
    control.assign(rest.substr(0, second));
    if (second != std::wstring_view::npos) style.assign(rest.substr(second + 1));
  }
  if (!SelectControl(control.c_str()) || !SelectStyle(style.c_str())) return 0;
  TOrvicPtr<IUIProperty> registry;
  if (!registry) return 0;
  const std::uint32_t classId = m_name2id ? m_name2id->GetIdByName(control.c_str()) : 0;
  // The class is selected before any text is converted and the selection cleared after the loop.
  // The class id is 0 when there is no name table.
  registry->SelectClass(static_cast<std::int32_t>(classId));
  bag->SetDWord(Orvic::kServiceKeyTypeId, classId);
  wchar_t name[Orvic::kStyleNameChars] = {};
  wchar_t value[Orvic::kStyleValueChars] = {};
  // SelectStyle has left the cursor inside Properties, so each call moves on to the next Property
  // there. Names and values longer than their buffers arrive cut.
  while (NextProperty(name, Orvic::kStyleNameChars, value, Orvic::kStyleValueChars)) {
    // A property without a name could only be reported as unknown.
    if (name[0] != L'\0') registry->SetPropertyFromText(name, value, bag);
  }
  registry->ClearSelection();
  return 1;
}

// Goes back to the top of the document, so calling it also ends any enumeration of controls or
// styles in progress.
bool StyleParser::EnterRoot() {
  if (m_document == nullptr) return false;
  m_document->ResetCursor();
  return m_document->FindSibling(Orvic::kStyleRootElement) != FALSE;
}

bool StyleParser::FindChildNamed(const Orvic::XmlName& element) {
  return Orvic::FindChildElement(*m_document, m_xml, element);
}

// Searches on from the child cursor without resetting it, so callers place it first. The first of
// several elements with the same name wins, and the cursor stays on it, ready to be entered or
// removed.
bool StyleParser::FindNamedChild(const Orvic::XmlName& element, const wchar_t* name) {
  std::wstring read;
  while (FindChildNamed(element)) {
    ReadChildAttributeField(*m_document, m_xml, Orvic::kStyleNameAttribute, Orvic::kStyleNameChars, read);
    if (SameName(read, name)) return true;
  }
  return false;
}

void StyleParser::CopyChildAttribute(const Orvic::XmlName& attribute, wchar_t* buffer, int count) {
  if (buffer == nullptr || count < 1) return;
  std::wstring text;
  ReadChildAttributeField(*m_document, m_xml, attribute, count, text);
  CopyCut(text, buffer, count);
}

int StyleParser::GetFirstControlName(wchar_t* buffer, int count) {
  if (!EnterRoot() || !FindChildNamed(Orvic::kStyleControlElement)) return 0;
  CopyChildAttribute(Orvic::kStyleNameAttribute, buffer, count);
  return 1;
}

// Continues from where GetFirstControlName or the previous call left the child cursor; a call in
// between that moves the cursor changes what comes next.
int StyleParser::GetNextControlName(wchar_t* buffer, int count) {
  if (m_document == nullptr || !FindChildNamed(Orvic::kStyleControlElement)) return 0;
  CopyChildAttribute(Orvic::kStyleNameAttribute, buffer, count);
  return 1;
}

int StyleParser::SelectControl(const wchar_t* name) {
  if (!EnterRoot()) return 0;
  if (!FindNamedChild(Orvic::kStyleControlElement, name)) return 0;
  return m_document->EnterChild() ? 1 : 0;
}

int StyleParser::AddControl(const wchar_t* name) {
  if (SelectControl(name)) return 1;
  // The failed selection may have moved the cursor, so the root is entered again before the
  // control is added below it.
  if (name == nullptr || !EnterRoot()) return 0;
  const BOOL added = m_document->AddChild(Orvic::kStyleControlElement, L"", 0);
  if (!added) return 0;
  m_document->SetChildAttribute(Orvic::kStyleNameAttribute, name);
  m_document->EnterChild();
  return 1;
}

int StyleParser::RemoveControl(const wchar_t* name) {
  if (!SelectControl(name)) return 0;
  // SelectControl has entered the control, which makes it the main element; RemoveStyle stops one
  // level higher and removes a child instead.
  m_document->RemoveMainElement();
  return 1;
}

void StyleParser::EnterCurrent() {
  if (m_document != nullptr) m_document->EnterChild();
}

void StyleParser::LeaveCurrent() {
  if (m_document != nullptr) m_document->LeaveToParent();
}

int StyleParser::GetNextStyleName(wchar_t* buffer, int count) {
  if (m_document == nullptr || !FindChildNamed(Orvic::kStyleStyleElement)) return 0;
  CopyChildAttribute(Orvic::kStyleNameAttribute, buffer, count);
  return 1;
}

// Looks among the children of the current element, so a control must be entered first. On success
// the cursor is two levels deeper, inside the style's Properties, and LeaveStyle undoes both
// steps.
int StyleParser::SelectStyle(const wchar_t* name) {
  if (m_document == nullptr) return 0;
  m_document->ResetChildCursor();
  if (!FindNamedChild(Orvic::kStyleStyleElement, name) || !m_document->EnterChild()) return 0;
  // Editors fill a style through its Properties, so a style written without them gets them.
  if (!FindChildNamed(Orvic::kStylePropertiesElement) &&
      !m_document->AddChild(Orvic::kStylePropertiesElement, L"", 0)) {
    // Steps back out of the style, so that a failure leaves the caller at the control, where
    // AddStyle can go on to add its element.
    m_document->LeaveToParent();
    return 0;
  }
  m_document->EnterChild();
  return 1;
}

// Enters the style the child cursor is on, as after GetNextStyleName. Unlike SelectStyle it never
// adds a missing Properties element, so reading through styles does not change the document.
int StyleParser::EnterStyleProperties() {
  if (m_document == nullptr || !m_document->EnterChild()) return 0;
  m_document->ResetChildCursor();
  if (!FindChildNamed(Orvic::kStylePropertiesElement)) {
    m_document->LeaveToParent();
    return 0;
  }
  m_document->EnterChild();
  return 1;
}

int StyleParser::LeaveStyle() {
  if (m_document != nullptr) {
    m_document->LeaveToParent();
    m_document->LeaveToParent();
  }
  return 1;
}

int StyleParser::NextProperty(wchar_t* nameBuffer, int nameCount, wchar_t* valueBuffer, int valueCount) {
  if (m_document == nullptr || !FindChildNamed(Orvic::kStylePropertyElement)) return 0;
  // An absent attribute gives empty text rather than what the buffer held before.
  CopyChildAttribute(Orvic::kStyleNameAttribute, nameBuffer, nameCount);
  CopyChildAttribute(Orvic::kStyleValueAttribute, valueBuffer, valueCount);
  return 1;
}

// Appends without looking for the same name, so adding a name twice gives two Property elements,
// and ApplyStylePath hands both to the registry. Properties must be the current element.
int StyleParser::AddProperty(const wchar_t* name, const wchar_t* value) {
  if (m_document == nullptr || name == nullptr) return 0;
  if (!m_document->AddChild(Orvic::kStylePropertyElement, L"", 0)) return 0;
  m_document->SetChildAttribute(Orvic::kStyleNameAttribute, name);
  m_document->SetChildAttribute(Orvic::kStyleValueAttribute, value != nullptr ? value : L"");
  return 1;
}

int StyleParser::RemoveStyle(const wchar_t* name) {
  if (m_document == nullptr) return 0;
  m_document->ResetChildCursor();
  if (!FindNamedChild(Orvic::kStyleStyleElement, name)) return 0;
  m_document->RemoveChildElement();
  return 1;
}

int StyleParser::AddStyle(const wchar_t* name) {
  // An existing style is selected rather than duplicated. Either way success ends inside
  // Properties, so AddProperty can follow directly and LeaveStyle returns to the control.
  if (SelectStyle(name)) return 1;
  if (m_document == nullptr || name == nullptr) return 0;
  if (!m_document->AddChild(Orvic::kStyleStyleElement, L"", 0)) return 0;
  m_document->SetChildAttribute(Orvic::kStyleNameAttribute, name);
  m_document->EnterChild();
  m_document->AddChild(Orvic::kStylePropertiesElement, L"", 0);
  m_document->EnterChild();
  return 1;
}

}  // namespace Orvic
