// The custom event table (component 1198, a singleton): the configured custom-event file,
// read once by the constructor, maps event names to numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "config/xml/XmlName.h"
#include "orvic/ICustomEvent.h"
#include "orvic/IXmlDocument.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// The file's elements and attributes, and the characters each attribute is read into.
constexpr XmlName kCustomEventRootElement = MakeXmlName<"CustomEvent">();
constexpr XmlName kCustomEventEventElement = MakeXmlName<"Event">();
constexpr XmlName kCustomEventNameAttribute = MakeXmlName<"Name">();
constexpr XmlName kCustomEventValueAttribute = MakeXmlName<"Value">();
constexpr int kCustomEventFieldChars = 64;
// Logged (level 0) for a file whose root is not "CustomEvent".
constexpr const wchar_t* kCustomEventBadFormatLine = L"CCustomEvent::LoadFile Bad file formate";

class CCustomEvent final : public TComponentImpl<ICustomEvent, kCustomEventId> {
 public:
  // Reads the configured custom-event file.
  CCustomEvent();
  ~CCustomEvent() override;
  CCustomEvent(const CCustomEvent&) = delete;
  CCustomEvent& operator=(const CCustomEvent&) = delete;

  int Find(const wchar_t* name, int* value) override;
  void Clear() override;

  // Reads the configured file (path id 7, not cached) into the table. 1 when its root is
  // "CustomEvent" (also without events), 0 when it cannot be opened (the parser factory logs
  // that) or has another root (logged here).
  int LoadFile();
  // Number of events in the table.
  std::size_t GetEventCount() const { return m_events.size(); }

 private:
  using EventName = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using EventMap = std::map<EventName, std::int32_t, std::less<>,
                            Orvic::ModuleStdAllocator<std::pair<const EventName, std::int32_t>>>;

  // Reads the "Event" children of the root the document's main node is on.
  void ReadEvents(IXmlDocument& document);

  TraceContext m_trace{kCustomEventId};
  EventMap m_events;
};

}  // namespace Orvic
