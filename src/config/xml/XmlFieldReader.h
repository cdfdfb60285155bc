// What the small resource readers (name-to-id, colour library, localization, custom events)
// share: the walk over a list of elements, attribute texts read into fixed-size fields, the
// number conversions of the C library as a 32-bit build performs them, and the map update
// that gives up an entry rather than throw when memory runs out.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "config/xml/XmlName.h"
#include "orvic/IXmlDocument.h"

namespace Orvic {

class XmlDocument;

// The shared logger's level of the readers' failure lines.
constexpr int kReaderFailureLevel = 0;

// The module's own document behind an interface pointer, or null for a document of another
// make (whose reads then go through the interface).
XmlDocument* AsModuleDocument(IXmlDocument* document);

// Moves the child cursor to the next child element called name, as FindChild does; straight
// through the tree when own (the same document as the module's class) is given.
bool FindChildElement(IXmlDocument& document, XmlDocument* own, const XmlName& name);

// Visits the children called name of the document's main element in document order: each
// is entered (it becomes the main node), handed to visit and left again, so that the next
// lookup continues after it.
template <class Visit>
void ForEachChildElement(IXmlDocument& document, const wchar_t* name, Visit&& visit) {
  while (document.FindChild(name)) {
    if (!document.EnterChild()) break;
    visit(document);
    document.LeaveToParent();
  }
}

// Enters key := value into a map over the module allocator, replacing an earlier value.
// false when there was no memory for it: the entry is then simply absent, as one the file
// never named.
template <class Map, class Key, class Value>
bool StoreEntry(Map& map, Key&& key, Value&& value) noexcept {
  try {
    map.insert_or_assign(typename Map::key_type(std::forward<Key>(key)), std::forward<Value>(value));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Reads an attribute of the document's main element as a field of chars characters would
// hold it: a longer value is cut to chars - 1 characters. Answers false, with out emptied,
// when the element lacks the attribute (or chars is below 1), so that no reader ever sees the
// text of an earlier element.
bool ReadAttributeField(IXmlDocument& document, const wchar_t* name, int chars, std::wstring& out);
// The same for a fixed name; straight from the node when own (the same document as the
// module's class) is given, through the interface otherwise.
bool ReadAttributeField(IXmlDocument& document, XmlDocument* own, const XmlName& name, int chars,
                        std::wstring& out);
// The same, finding the module's document itself (for readers that read a handful of values).
inline bool ReadAttributeField(IXmlDocument& document, const XmlName& name, int chars, std::wstring& out) {
  return ReadAttributeField(document, AsModuleDocument(&document), name, chars, out);
}

// The field rule for a value read whole: a value that the largest buffer a probing read
// would try (capacity characters) cannot hold counts as present but empty; any other is cut
// to chars - 1 characters.
void CutField(std::wstring& value, int chars, long long capacity);

}  // namespace Orvic
