/*
 * Resolves component class names to numeric ids and, separately, writes such tables out as XML.
 * Construction fills the map from the configured file first and from the extension modules second,
 * and that order decides which entry wins. Writing goes through m_writer in the order
 * BeginDocument, AddClass for each class, EndDocument, SaveFile, and changes nothing that
 * GetIdByName answers.
 */
#include "config/settings/Name2idParser.h"

#include <cwchar>
#include <new>
#include <vector>

#include "config/settings/ExtensionDescriptionList.h"
#include "config/xml/XmlFieldReader.h"
#include "runtime/io/TextScan.h"
#include "orvic/IUIConfig.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

Name2idParser::Name2idParser() {
  // A missing parser factory and a file that can't be opened take the same path: the failure is
  // logged and the extension classes are still merged.
  IXmlDocument* document = m_parserFactory ? m_parserFactory->OpenXml(kName2IDFileId, L"", FALSE) : nullptr;
  if (document == nullptr) {
    Orvic::LogToSharedLogger(Orvic::kName2idLoadFailedLine, Orvic::kReaderFailureLevel);
  } else {
    ReadFile(*document);
    m_parserFactory->ReleaseXml(document);
  }
  MergeExtensions();
}

Name2idParser::~Name2idParser() = default;

void Name2idParser::ReadFile(IXmlDocument& document) {
  document.ResetCursor();
  if (!document.FindSibling(Orvic::kName2idRootElement)) return;
  m_classes.clear();
  std::wstring name;
  std::wstring id;
  Orvic::ForEachChildElement(document, Orvic::kName2idClassElement, [&](IXmlDocument& element) {
    const bool named = Orvic::ReadAttributeField(element, Orvic::kName2idNameAttribute, Orvic::kName2idFieldChars, name);
    Orvic::ReadAttributeField(element, Orvic::kName2idIdAttribute, Orvic::kName2idFieldChars, id);
    // A class without a name could never be looked up.
    if (named) StoreClass(name, static_cast<std::uint32_t>(Orvic::ParseDecimalInt32(id)));
  });
}

void Name2idParser::MergeExtensions() {
  // Asks for the number only, to size the vector; this call also builds the extension list if
  // nothing has done so yet.
  const std::uint32_t count = GetExtensionDescriptions(nullptr);
  if (count == 0) return;
  std::vector<IExtensionDescription*, Orvic::ModuleStdAllocator<IExtensionDescription*>> descriptions;
  try {
    descriptions.resize(count, nullptr);
  } catch (const std::bad_alloc&) {
    // Without memory for the pointers, the classes from the file remain and still resolve.
    return;
  }
  ExtensionDescriptionList::Instance().Copy(descriptions.data(), count);
  for (IExtensionDescription* description : descriptions) {
    if (description == nullptr) continue;
    const int classes = description->GetClassCount();
    for (int index = 0; index < classes; ++index) {
      const ExtensionClassEntry* entry = description->GetClass(index);
      if (entry == nullptr) continue;
      // The name is read within its record even when the module left out the terminator.
      const std::size_t length = ::wcsnlen(entry->name, kExtensionClassNameChars);
      // Replaces an entry of the same name: if the file gave "Button" 5 and a module gives it 70,
      // lookups answer 70. Between two modules the later one in the list wins.
      StoreClass(std::wstring_view(entry->name, length), static_cast<std::uint32_t>(entry->componentId));
    }
  }
}

void Name2idParser::StoreClass(std::wstring_view name, std::uint32_t componentId) {
  // A class without memory for its entry stays unknown and resolves to 0, as a class missing
  // from the file does.
  Orvic::StoreEntry(m_classes, name, componentId);
}

void Name2idParser::BeginDocument() {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  m_writer.ResetCursor();
  // Drops the root of an earlier document, so that beginning again starts an empty table and
  // doesn't add a second root beside the old one.
  if (m_writer.FindSibling(Orvic::kName2idRootElement)) m_writer.RemoveMainElement();
  m_writer.ResetCursor();
  // Entering the new root puts the cursor where AddClass adds its siblings; without this step the
  // classes would land beside the root and not inside it.
  if (m_writer.AddSibling(Orvic::kName2idRootElement, L"", 0)) m_writer.EnterChild();
}

void Name2idParser::EndDocument() {
  const ComponentCallGuard guard(this);
  if (guard.Entered()) m_writer.LeaveToParent();
}

int Name2idParser::AddClass(const wchar_t* name, std::uint32_t componentId) {
  if (name == nullptr) return 0;
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  if (!m_writer.AddSibling(Orvic::kName2idClassElement, L"", 0)) return 0;
  // Written signed, as the reader converts it, so that every id reads back unchanged.
  const BOOL named = m_writer.SetAttribute(Orvic::kName2idNameAttribute, name);
  // An id with the top bit set goes out negative: 0x80000001 is written as -2147483647, and
  // ReadFile casts it back to the same unsigned value.
  const BOOL numbered = m_writer.SetAttributeInt(Orvic::kName2idIdAttribute, static_cast<int>(componentId));
  return named && numbered ? 1 : 0;
}

std::uint32_t Name2idParser::GetIdByName(const wchar_t* name) {
  if (name == nullptr) return 0;
  // The map's transparent comparison lets the view be searched for directly, without allocating a
  // ClassName. Unknown names answer 0, so 0 can't serve as a real id.
  const auto found = m_classes.find(std::wstring_view(name));
  return found != m_classes.end() ? found->second : 0;
}

int Name2idParser::SaveFile(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  return m_writer.SaveFile(path) ? 1 : 0;
}

int Name2idParser::GetClassCount() { return static_cast<int>(m_classes.size()); }

// From here on lookups answer 0 until ReadFile or MergeExtensions enters classes again.
void Name2idParser::ClearClasses() { m_classes.clear(); }

}  // namespace Orvic
