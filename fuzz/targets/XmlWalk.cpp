#include "targets/XmlWalk.h"

#include <algorithm>
#include <array>
#include <vector>

#include "config/xml/XmlDocument.h"
#include "platform/Kernel.h"
#include "runtime/component/ComponentRegistry.h"
#include "targets/FuzzSupport.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

// Bounds that keep one input's walk short while still reaching every node of a layout-sized
// document.
constexpr int kMaxWalkSteps = 4096;
constexpr int kMaxWalkDepth = 128;
constexpr int kMaxAttributes = 32;
constexpr std::size_t kMaxBookmarks = 64;
constexpr int kNameChars = 1024;
// The printed document is tried in a buffer of this many characters (and in a small one).
constexpr int kPrintChars = 1 << 20;
// The kinds FindNode knows, one it only knows for adding, and two it does not know.
constexpr std::array<int, 8> kNodeKinds = {kXmlNodeElement, kXmlNodeText, kXmlNodeCData, kXmlNodeDeclaration,
                                   kXmlNodeComment, kXmlNodeUnknown, 0, -1};

// Calls a text operation with a buffer of exactly size characters. Answers the text written
// up to its terminator, or nothing when the buffer was left as it was; a write without a
// terminator inside the buffer is a fault.
template <class Call>
std::optional<std::wstring> ReadInto(int size, const char* what, Call call) {
  std::vector<wchar_t> buffer = MakeFuzzBuffer(size);
  call(buffer.data(), size);
  if (std::all_of(buffer.begin(), buffer.end(), [](wchar_t c) { return c == kFuzzBufferMarker; })) return std::nullopt;
  const auto end = std::find(buffer.begin(), buffer.end(), L'\0');
  if (!FuzzCheck(end != buffer.end(), std::string("xml: ") + what + " wrote a text without a terminator")) {
    return std::nullopt;
  }
  return std::wstring(buffer.begin(), end);
}

class DocumentWalk {
 public:
  DocumentWalk(IXmlDocument& document, bool exactText) : m_doc(document), m_exactText(exactText) {}

  void Run() {
    m_doc.ResetCursor();
    while (m_steps < kMaxWalkSteps && m_doc.FindSibling(nullptr)) {
      ++m_steps;
      VisitMain(0);
    }
    SearchNodes();
    RestoreBookmarks();
    ClimbToTheTop();
  }

 private:
  int NextSize() { return kFuzzBufferSizes[m_sizeIndex++ % std::size(kFuzzBufferSizes)]; }

  // Lists the main element's attributes by index and looks each one up by its name.
  void ReadAttributes() {
    for (int index = 0; index < kMaxAttributes; ++index) {
      const auto name = ReadInto(kNameChars, "GetAttributeNameAt", [&](wchar_t* b, int n) {
        FuzzCheck(m_doc.GetAttributeNameAt(index, b, n) != FALSE, "xml: GetAttributeNameAt answered 0");
      });
      if (!name || name->empty()) break;
      bool found = false;
      ReadInto(NextSize(), "GetAttribute", [&](wchar_t* b, int n) { found = m_doc.GetAttribute(name->c_str(), b, n); });
      if (m_exactText) FuzzCheck(found, "xml: attribute \"" + plat::WideToUtf8(*name) + "\" is listed but not found");
    }
  }

  void ReadMain() {
    const auto tag = ReadInto(NextSize(), "GetTagName", [&](wchar_t* b, int n) {
      FuzzCheck(m_doc.GetTagName(b, n) != FALSE, "xml: GetTagName answered 0");
    });
    ReadInto(NextSize(), "GetText", [&](wchar_t* b, int n) { m_doc.GetText(b, n); });
    ReadInto(NextSize(), "GetElementText", [&](wchar_t* b, int n) { m_doc.GetElementText(b, n); });
    ReadInto(NextSize(), "GetElementXml", [&](wchar_t* b, int n) { m_doc.GetElementXml(b, n); });
    m_doc.GetNodeType();
    ReadAttributes();
    if (tag && m_bookmarks.size() < kMaxBookmarks) {
      m_doc.SaveBookmark(tag->c_str());
      m_bookmarks.push_back(*tag);
    }
  }

  void ReadChild() {
    ReadInto(NextSize(), "GetChildTagName", [&](wchar_t* b, int n) {
      FuzzCheck(m_doc.GetChildTagName(b, n) != FALSE, "xml: GetChildTagName answered 0");
    });
    ReadInto(NextSize(), "GetChildText", [&](wchar_t* b, int n) { m_doc.GetChildText(b, n); });
    ReadInto(NextSize(), "GetChildElementXml", [&](wchar_t* b, int n) { m_doc.GetChildElementXml(b, n); });
    ReadInto(NextSize(), "GetChildAttribute", [&](wchar_t* b, int n) { m_doc.GetChildAttribute(L"Name", b, n); });
  }

  // Reads the main element, then each child element in order, descending into it.
  void VisitMain(int depth) {
    ReadMain();
    while (m_steps < kMaxWalkSteps && m_doc.FindChild(nullptr)) {
      ++m_steps;
      ReadChild();
      if (depth + 1 >= kMaxWalkDepth) continue;
      if (!FuzzCheck(m_doc.EnterChild() != FALSE, "xml: EnterChild refused an element")) return;
      VisitMain(depth + 1);
      if (!FuzzCheck(m_doc.LeaveToParent() != FALSE, "xml: LeaveToParent refused after EnterChild")) return;
    }
  }

  void SearchNodes() {
    for (const int kind : kNodeKinds) {
      m_doc.ResetCursor();
      const int found = m_doc.FindNode(kind);
      if (found == -1) continue;
      FuzzCheck(found == kind, "xml: FindNode answered another kind");
      ReadInto(NextSize(), "GetText", [&](wchar_t* b, int n) { m_doc.GetText(b, n); });
      m_doc.GetNodeType();
      // The search includes its start node: asking again stays put.
      FuzzCheck(m_doc.FindNode(kind) == kind, "xml: FindNode moved off a node of the kind asked for");
    }
  }

  void RestoreBookmarks() {
    for (const std::wstring& name : m_bookmarks) {
      if (!m_doc.RestoreBookmark(name.c_str())) continue;
      ReadInto(NextSize(), "GetTagName", [&](wchar_t* b, int n) { m_doc.GetTagName(b, n); });
      m_doc.FindChild(nullptr);
      m_doc.LeaveToParent();
      m_doc.FindSibling(nullptr);
    }
    m_doc.RestoreBookmark(L"never saved");
  }

  // Up past the top-level element to the document node and beyond.
  void ClimbToTheTop() {
    m_doc.ResetCursor();
    if (!m_doc.FindSibling(nullptr)) return;
    for (int i = 0; i < 3; ++i) m_doc.LeaveToParent();
    ReadInto(NextSize(), "GetTagName", [&](wchar_t* b, int n) { m_doc.GetTagName(b, n); });
    m_doc.FindChild(nullptr);
    m_doc.ResetMainCursor();
    m_doc.ResetChildCursor();
  }

  IXmlDocument& m_doc;
  const bool m_exactText;
  int m_steps = 0;
  std::size_t m_sizeIndex = 0;
  std::vector<std::wstring> m_bookmarks;
};

}  // namespace

FuzzXmlDocumentHandle::FuzzXmlDocumentHandle() {
  IComponent* component = ComponentRegistry::CreateComponent(kXmlDocumentId, 0);
  m_pDocument = dynamic_cast<IXmlDocument*>(component);
  if (m_pDocument == nullptr) {
    if (component != nullptr) component->Release(0);
    ReportFuzzFailure("xml: the module made no XML document");
  }
}

FuzzXmlDocumentHandle::~FuzzXmlDocumentHandle() {
  if (m_pDocument != nullptr) m_pDocument->Release(0);
}

void WalkXmlDocument(IXmlDocument& document, bool exactText) { DocumentWalk(document, exactText).Run(); }

std::optional<std::wstring> PrintXmlDocument(IXmlDocument& document) {
  // Reused: a buffer this size costs more to make than most inputs cost to parse.
  static std::vector<wchar_t> whole(kPrintChars);
  whole[0] = L'\0';
  document.GetDocumentTextW(whole.data(), kPrintChars);
  ReadInto(kFuzzBufferSizes[3], "GetDocumentTextW", [&](wchar_t* b, int n) { document.GetDocumentTextW(b, n); });
  const auto end = std::find(whole.begin(), whole.end(), L'\0');
  if (!FuzzCheck(end != whole.end(), "xml: GetDocumentTextW wrote a text without a terminator")) return std::nullopt;
  // An empty answer is also what a text too long for the buffer gives.
  if (end == whole.begin()) return std::nullopt;
  return std::wstring(whole.begin(), end);
}

}  // namespace OrvicTest
