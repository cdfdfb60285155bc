/*
 * Fills a table of named numbers from an XML file while the object is constructed, and answers
 * lookups from memory afterwards. LoadFile borrows the document from the parser factory and checks
 * its root, then ReadEvents stores what it finds in the map that Find searches. Loading again adds
 * to the table, because nothing but Clear empties it.
 */
#include "config/settings/CCustomEvent.h"

#include <string_view>

#include "config/xml/XmlFieldReader.h"
#include "runtime/io/TextScan.h"
#include "orvic/IUIConfig.h"
#include "orvic/IXmlParserFactory.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

CCustomEvent::CCustomEvent() { LoadFile(); }

CCustomEvent::~CCustomEvent() = default;

int CCustomEvent::LoadFile() {
  TOrvicPtr<IXmlParserFactory> parserFactory;
  if (!parserFactory) return 0;
  IXmlDocument* document = parserFactory->OpenXml(kCustomEventFileId, L"", FALSE);
  if (document == nullptr) return 0;
  int result = 0;
  document->ResetCursor();
  if (document->FindSibling(Orvic::kCustomEventRootElement)) {
    ReadEvents(*document);
    result = 1;
  } else {
    Orvic::LogToSharedLogger(Orvic::kCustomEventBadFormatLine, Orvic::kReaderFailureLevel);
  }
  // Both the good and the bad root come through here, so an opened document goes back to the
  // factory; the early returns above have nothing to release.
  parserFactory->ReleaseXml(document);
  return result;
}

void CCustomEvent::ReadEvents(IXmlDocument& document) {
  std::wstring name;
  std::wstring value;
  Orvic::ForEachChildElement(document, Orvic::kCustomEventEventElement, [&](IXmlDocument& event) {
    const bool named = Orvic::ReadAttributeField(event, Orvic::kCustomEventNameAttribute, Orvic::kCustomEventFieldChars, name);
    Orvic::ReadAttributeField(event, Orvic::kCustomEventValueAttribute, Orvic::kCustomEventFieldChars, value);
    // An event without a name could never be found.
    if (named) Orvic::StoreEntry(m_events, std::wstring_view(name), Orvic::ParseDecimalInt32(value));
  });
}

int CCustomEvent::Find(const wchar_t* name, int* value) {
  if (name == nullptr || value == nullptr) return 0;
  const auto found = m_events.find(std::wstring_view(name));
  // On a miss the caller's number is left untouched.
  if (found == m_events.end()) return 0;
  *value = found->second;
  return 1;
}

void CCustomEvent::Clear() { m_events.clear(); }

}  // namespace Orvic
