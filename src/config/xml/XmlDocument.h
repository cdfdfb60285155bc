// The XML document component over a TinyXML tree: loading (plain, encrypted "xmlz", text in
// memory), the three-level cursor, reading, bookmarks, editing and printing.
//
// Sources: XmlDocument.cpp (text conversion, loading, cursor, reading), XmlBookmarks.cpp
// (bookmark table), XmlDocumentEdit.cpp (elements, attributes, fragments, nodes, removal,
// printing and saving).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/xml/XmlName.h"
#include "config/xml/XmlTextScan.h"
#include "orvic/IXmlDocument.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/io/ZUBFile.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

namespace Orvic {
// The UTF-8 byte-order mark: read as "this text is UTF-8", written first in every saved file.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Where a document path lies: an absolute path (leading "/" or "\", or one holding ":")
// stays, a relative one is put beside the host executable; trailing blanks are dropped.
// Empty when the path is empty or the result would reach 260 characters.
std::wstring ResolveXmlPath(std::wstring_view path);

// Made through the factory (released with Release) or directly by a reader as a new, member or
// local object (ended by delete or its owner's scope).
class XmlDocument final : public TComponentImpl<IXmlDocument, kXmlDocumentId> {
 public:
  XmlDocument();
  ~XmlDocument() override;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Loading
  BOOL LoadXmlText(const char* text) override;
  BOOL Load(const wchar_t* path) override;
  BOOL LoadXmlTextW(const wchar_t* text) override;
  BOOL IsLoaded() override;

  // Cursor
  BOOL FindSibling(const wchar_t* name) override;
  BOOL FindChild(const wchar_t* name) override;
  BOOL EnterChild() override;
  BOOL LeaveToParent() override;
  void ResetChildCursor() override;
  void ResetMainCursor() override;
  void ResetCursor() override;

  // Reading
  BOOL GetTagName(wchar_t* buffer, int count) override;
  BOOL GetChildTagName(wchar_t* buffer, int count) override;
  BOOL GetText(wchar_t* buffer, int count) override;
  BOOL GetChildText(wchar_t* buffer, int count) override;
  BOOL GetElementText(wchar_t* buffer, int count) override;
  BOOL GetAttribute(const wchar_t* name, wchar_t* buffer, int count) override;
  BOOL GetChildAttribute(const wchar_t* name, wchar_t* buffer, int count) override;
  BOOL GetAttributeNameAt(int index, wchar_t* buffer, int count) override;
  int FindNode(int kind) override;
  int GetNodeType() override;
  BOOL SaveBookmark(const wchar_t* name) override;
  BOOL RestoreBookmark(const wchar_t* name) override;
  void* Reserved32() override;
  void Reserved33(const wchar_t* text) override;

  // Writing and editing
  BOOL SaveFile(const wchar_t* path) override;
  void GetDocumentTextW(wchar_t* buffer, int count) override;
  BOOL AddSiblingInt(const wchar_t* name, int value, int options) override;
  BOOL AddSibling(const wchar_t* name, const wchar_t* text, int options) override;
  BOOL InsertSiblingInt(const wchar_t* name, int value, int options) override;
  BOOL InsertSibling(const wchar_t* name, const wchar_t* text, int options) override;
  BOOL AddChildInt(const wchar_t* name, int value, int options) override;
  BOOL AddChild(const wchar_t* name, const wchar_t* text, int options) override;
  BOOL InsertChildInt(const wchar_t* name, int value, int options) override;
  BOOL InsertChild(const wchar_t* name, const wchar_t* text, int options) override;
  BOOL SetAttributeInt(const wchar_t* name, int value) override;
  BOOL SetAttribute(const wchar_t* name, const wchar_t* value) override;
  BOOL SetChildAttributeInt(const wchar_t* name, int value) override;
  BOOL SetChildAttribute(const wchar_t* name, const wchar_t* value) override;
  BOOL AddSiblingXml(const wchar_t* fragment) override;
  BOOL InsertSiblingXml(const wchar_t* fragment) override;
  void GetElementXml(wchar_t* buffer, int count) override;
  BOOL AddChildXml(const wchar_t* fragment) override;
  BOOL InsertChildXml(const wchar_t* fragment) override;
  void GetChildElementXml(wchar_t* buffer, int count) override;
  BOOL AddNode(int kind, const wchar_t* text) override;
  BOOL InsertNode(int kind, const wchar_t* text) override;
  BOOL RemoveMainElement() override;
  BOOL RemoveChildElement() override;
  BOOL RemoveMainNode() override;
  BOOL RemoveAttribute(const wchar_t* name) override;
  BOOL SetAttributeInt2(const wchar_t* name, int value) override;
  BOOL SetAttribute2(const wchar_t* name, const wchar_t* value) override;
  BOOL SetChildAttributeInt2(const wchar_t* name, int value) override;
  BOOL SetChildAttribute2(const wchar_t* name, const wchar_t* value) override;
  BOOL AddCDataInt(int value) override;
  BOOL AddCData(const wchar_t* text) override;
  BOOL AddChildCDataInt(int value) override;
  BOOL AddChildCData(const wchar_t* text) override;
  BOOL SetText(const wchar_t* text) override;
  void Reserved69() override;

  // Not part of the interface: records in the bookmark array of the name's bucket (0 before
  // the bucket's first save). Lets a caller see the array grow.
  int GetBookmarkBucketSize(const wchar_t* name) const;
  // Whether tree text converts as UTF-8 (else in the legacy code page).
  bool IsUtf8() const { return m_bUtf8 != 0; }
  // The parsed tree, or null; the document owns it. For readers that walk TinyXML directly.
  const TiXmlDocument* GetTree() const { return m_pTree.get(); }

  // Module-internal reads for this module's readers, not on the interface: fixed names are
  // matched in the tree's form and values come straight from the nodes, with the same results
  // as the interface's reads.
  // FindChild with a fixed name: the same search and the same cursor moves.
  BOOL FindChildNamed(const Orvic::XmlName& name);
  // The attribute's value on the main (or child) element as the tree holds it; null when the
  // node is missing, no element, or lacks the attribute. The text belongs to the tree and
  // lasts until the tree changes.
  const char* AttributeValue(bool childLevel, const Orvic::XmlName& name) const;
  // Tree text as the interface's reads hand it out (UTF-8 or legacy, as the document is).
  void TreeTextToWide(std::string_view text, std::wstring& out) const;

  // Loads text (a file's bytes, taken over) for one reader that takes each element once, in
  // order, through the child searches, and may remove what it has read: a long run of small
  // sibling elements (a layout's list of objects) is then parsed one child at a time as the
  // searches reach past the children parsed so far, so that each child is read while its
  // parse is still in the cache and its memory serves the next. The answer is LoadXmlText's
  // for the same text: the text is checked in full before anything of the run is handed out.
  // Any other use of such a document (editing, printing, bookmarks, searches by sibling)
  // sees only the children parsed so far. A run shorter than minRunBytes is parsed with the
  // rest: by default a run whose tree stays small enough to be read warm anyway.
  static constexpr std::size_t kMinDeferredRunBytes = 16 * 1024;
  BOOL LoadXmlTextForOneWalk(Orvic::ZUBFileBytes text, std::size_t minRunBytes = kMinDeferredRunBytes);
  // Whether children of a run are still to be parsed (for tests).
  bool HasDeferredChildren() const { return m_deferredUnder != nullptr; }

 private:
  // Position word bits of the element and fragment workers.
  static constexpr int kAtFront = 0x2000;
  static constexpr int kChildLevel = 0x4000;
  static constexpr int kBookmarkBuckets = 7;

  enum BookmarkFlags : std::uint32_t {
    kBookmarkMainLevel = 1,
    kBookmarkChildLevel = 2,
    kBookmarkInUse = 4,
    kBookmarkLast = 8,
  };
  using ModuleWString = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  struct XmlBookmark {
    ModuleWString name;
    TiXmlNode* node = nullptr;
    std::uint32_t flags = 0;
  };
  using BookmarkArray = std::vector<XmlBookmark, Orvic::ModuleStdAllocator<XmlBookmark>>;
  struct BookmarkTable : Orvic::ModuleAllocated {
    std::array<BookmarkArray, kBookmarkBuckets> buckets;
  };

  // Text conversion between the callers' wide strings and the tree's 8-bit text; ToTree
  // answers nothing for a null or unconvertibly long text, ToTreeText takes null as empty.
  std::optional<std::string> ToTree(const wchar_t* text) const;
  std::optional<std::string> ToTreeText(const wchar_t* text) const { return ToTree(text ? text : L""); }
  std::wstring FromTree(std::string_view text) const;
  // Writes a result with its terminator when it fits; the buffer stays as it was otherwise.
  static bool WriteResult(std::wstring_view text, wchar_t* buffer, int count);
  bool WriteTreeText(const char* text, wchar_t* buffer, int count) const;

  // Loading
  BOOL LoadPlainFile(const std::wstring& path);
  BOOL LoadEncrypted(const std::wstring& path);
  // Both text loads: the parse, and the tree discarded when it fails.
  BOOL LoadText(const char* text, Orvic::ZUBFileBytes* keep, std::size_t minRunBytes = kMinDeferredRunBytes);
  // Parses text into the tree; on success validUtf8 tells whether the text was valid UTF-8.
  // With keep given (the text's own bytes), a run of small children may be left to be parsed
  // as the searches reach it, the text then kept for them.
  bool ParseText(const char* text, bool& validUtf8, Orvic::ZUBFileBytes* keep = nullptr,
                 std::size_t minRunBytes = kMinDeferredRunBytes);
  // Parses the text with the run's content cut out and finds the run's element; false, the
  // tree emptied, when the element is not where the check pass placed it.
  bool ParseAroundRun(std::string_view source, std::size_t begin, std::size_t end,
                      const std::vector<std::uint32_t>& path);
  // Parses the run's next child (an element or a comment) at the end of its element; null when
  // none is left.
  TiXmlNode* TakeDeferredChild();
  // Forgets the run and the text kept for it.
  void DropDeferred();
  // A search for a child element below under after a node, parsing more of a run as needed.
  template <class Search>
  TiXmlElement* SearchChildren(TiXmlNode* under, TiXmlNode* after, const Search& find);
  void DiscardTree();
  bool EnsureTree();
  void SetUtf8FromText(std::string_view text, bool validUtf8);

  // Cursor and reading
  TiXmlElement* FindElementFrom(TiXmlNode* under, TiXmlNode* after, const wchar_t* name) const;
  TiXmlElement* FirstCandidate(TiXmlNode* under, TiXmlNode* after) const;
  TiXmlElement* FindTagFrom(TiXmlElement* candidate, std::string_view treeName, std::wstring_view wideName) const;
  bool TagMatches(const char* tag, std::string_view treeName, std::wstring_view wideName) const;
  // FindChild's cursor rules around a search find(under, after); defined where it is used.
  template <class Search>
  BOOL FindChildWith(const Search& find);
  BOOL WriteTagName(TiXmlNode* node, bool childLevel, wchar_t* buffer, int count) const;
  BOOL WriteNodeText(TiXmlNode* node, wchar_t* buffer, int count) const;
  BOOL WriteAttribute(TiXmlNode* node, const wchar_t* name, wchar_t* buffer, int count) const;
  void MoveMainTo(TiXmlNode* node);
  void MoveChildTo(TiXmlNode* node);

  // Bookmarks
  int BookmarkBucket(const wchar_t* name) const;
  void DropBookmarks();
  void ForgetBookmarksUnder(const TiXmlNode* removed);

  // Editing
  enum class NodeRequest { Element, Nothing, Node, Refused };
  static NodeRequest ClassifyNodeKind(int kind);
  BOOL AddElement(const wchar_t* name, const wchar_t* text, int position, int options);
  BOOL InsertFragment(const wchar_t* fragment, int position);
  std::unique_ptr<TiXmlNode> MakeNode(int kind, const std::string& text) const;
  // The node of the kind holding the text; null when the text does not convert.
  std::unique_ptr<TiXmlNode> MakeNode(int kind, const wchar_t* text) const;
  // AddNode's and InsertNode's answer for a kind that makes no node of its own (an element
  // goes through AddSibling or InsertSibling); none for a kind that does.
  std::optional<BOOL> AnswerWithoutNode(int kind, const wchar_t* text, bool atFront);
  TiXmlNode* CurrentNode() const;
  BOOL RemoveNode(TiXmlNode*& position, bool elementRule);
  BOOL SetElementAttribute(TiXmlNode* node, const wchar_t* name, const wchar_t* value);
  BOOL AppendCData(TiXmlNode* node, const wchar_t* text);
  std::string Print(const TiXmlNode& node) const;
  void WritePrinted(const TiXmlNode* node, wchar_t* buffer, int count) const;

  TiXmlNode* m_pParent = nullptr;
  TiXmlNode* m_pMain = nullptr;
  TiXmlNode* m_pChild = nullptr;
  std::unique_ptr<TiXmlDocument> m_pTree;
  std::unique_ptr<BookmarkTable> m_pBookmarks;
  BOOL m_bUtf8 = TRUE;
  // The run of children still to be parsed: their element, and the part of the kept text
  // (the file's bytes, or the copy with its line ends made LF) they are in.
  TiXmlElement* m_deferredUnder = nullptr;
  const char* m_deferredAt = nullptr;
  const char* m_deferredEnd = nullptr;
  Orvic::ZUBFileBytes m_deferredBytes;
  std::string m_deferredCopy;
  // Registered under the document's id; the document itself writes no lines.
  TraceContext m_trace{kXmlDocumentId};
};

}  // namespace Orvic
