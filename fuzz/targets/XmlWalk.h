// Reading a loaded XML document the way the system's readers do, for the XML targets: a
// bounded walk of the cursor over every element with tag, text and attribute reads, node
// searches, bookmarks, and the printed document.
#pragma once

#include <optional>
#include <string>

#include "orvic/IXmlDocument.h"

namespace OrvicTest {

// A document made by id through the module's registry, as other modules make one, and
// released at the end of its scope. Reports a fault when the module cannot make one.
class FuzzXmlDocumentHandle {
 public:
  FuzzXmlDocumentHandle();
  ~FuzzXmlDocumentHandle();
  FuzzXmlDocumentHandle(const FuzzXmlDocumentHandle&) = delete;
  FuzzXmlDocumentHandle& operator=(const FuzzXmlDocumentHandle&) = delete;

  // The document, or null when none could be made.
  IXmlDocument* Get() const { return m_pDocument; }

 private:
  IXmlDocument* m_pDocument = nullptr;
};

// Walks the whole document (bounded in steps and depth) with every read operation and a
// cycle of buffer sizes. With exactText (the document's text converts to wide and back
// unchanged) it also checks that every attribute name it lists can be looked up.
void WalkXmlDocument(IXmlDocument& document, bool exactText);

// The printed document, or nothing when it does not fit the largest buffer tried.
std::optional<std::wstring> PrintXmlDocument(IXmlDocument& document);

}  // namespace OrvicTest
