// Editing and writing: elements, attributes, fragments, single nodes, texts, removal,
// printing and saving.
//
// Texts and CDATA sections only go into elements, and elements, comments and unknown nodes
// only into elements or the document: a child of any other node would be kept but never
// printed, and a text at the top level ends a later parse of the saved file.
#include <tinyxml.h>

#include <string>

#include "config/xml/XmlDocument.h"
#include "platform/Kernel.h"

namespace Orvic {

namespace {

// SaveFile puts a carriage return in front of each line feed, so the line break here has to stay a
// bare \n; with \r\n the saved lines would end in \r\r\n.
constexpr const char* kPrintIndent = "    ";
constexpr const char* kPrintLineBreak = "\n";
// An element created with an empty name is named with one space.
constexpr const char* kUnnamedElement = " ";

// Null counts as neither kind, so an unset cursor can be passed straight in and is refused like a
// text or comment node.
bool IsElementOrDocument(const TiXmlNode* node) {
  return node != nullptr && (node->ToElement() != nullptr || node->ToDocument() != nullptr);
}

// Whether a node of the kind may be a child of the container.
bool CanHold(const TiXmlNode* container, int kind) {
  // A text directly under the document is refused here while a comment there passes on the next
  // line. Declarations take the next line too, with the document as container.
  if (kind == kXmlNodeText || kind == kXmlNodeCData) return container != nullptr && container->ToElement() != nullptr;
  return IsElementOrDocument(container);
}

// The empty name is blank as well, since the search finds nothing in it. Just spaces count: a name
// of one tab is not blank.
bool IsBlank(const std::string& name) { return name.find_first_not_of(' ') == std::string::npos; }

std::wstring DecimalText(int value) { return std::to_wstring(value); }

// Picks where a cursor goes when its node is removed. The node must have a parent and still be
// linked. With children comment, a, b and the flag set, removing a gives null although the comment
// precedes it, and removing b gives a.
TiXmlNode* PreviousOrNull(TiXmlNode* node, bool nullForFirstElement) {
  TiXmlNode* parent = node->Parent();
  if (nullForFirstElement && parent->FirstChildElement() == node) return nullptr;
  return node->PreviousSibling();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Elements
// ---------------------------------------------------------------------------------------

BOOL XmlDocument::AddElement(const wchar_t* name, const wchar_t* text, int position, int options) {
  // Name and text are both converted before any node is linked, so a failed conversion returns
  // with no half-built element in the tree.
  std::string treeName = kUnnamedElement;
  if (name != nullptr && *name != L'\0') {
    const std::optional<std::string> converted = ToTree(name);
    if (!converted) return FALSE;
    treeName = *converted;
  }
  const std::optional<std::string> treeText = ToTreeText(text);
  if (!treeText) return FALSE;

  auto element = std::make_unique<TiXmlElement>(treeName);
  // An empty text creates no text node, so the element stays childless and kXmlOptionCData has no
  // effect on it. LinkEndChild takes ownership of the node made with new.
  if (!treeText->empty()) {
    auto* textNode = new TiXmlText(*treeText);
    textNode->SetCDATA((options & kXmlOptionCData) != 0);
    element->LinkEndChild(textNode);
  }

  // The position bits choose the level and the end: 0 works on m_pParent and moves the main
  // cursor, kChildLevel works on m_pMain and moves the child cursor, and kAtFront asks for the
  // first place instead of the last.
  const bool childLevel = (position & kChildLevel) != 0;
  // Without a main node there is no sibling to relate to: the element is appended to the parent,
  // or to the document, which is created here on first use. kAtFront is not consulted on this
  // path.
  if (!childLevel && m_pMain == nullptr) {
    TiXmlNode* container = m_pParent;
    if (container == nullptr) {
      // If this allocation fails the container stays null, and the check below turns that into
      // FALSE before the element is released, so the unique_ptr still frees it.
      if (!m_pTree) m_pTree.reset(new (std::nothrow) TiXmlDocument);
      container = m_pTree.get();
    }
    if (!IsElementOrDocument(container)) return FALSE;
    MoveMainTo(container->LinkEndChild(element.release()));
    return TRUE;
  }

  TiXmlNode* target = childLevel ? m_pMain : m_pParent;
  if (!IsElementOrDocument(target)) return FALSE;
  TiXmlNode* added = nullptr;
  // InsertBeforeChild links a copy and leaves the original to the unique_ptr, whereas LinkEndChild
  // takes over the node itself. The cursor must therefore use the returned pointer, not the
  // element built above. A target without children has nothing to insert before and takes the
  // append path.
  if ((position & kAtFront) != 0 && target->FirstChild() != nullptr) {
    added = target->InsertBeforeChild(target->FirstChild(), *element);
  } else {
    added = target->LinkEndChild(element.release());
  }
  if (added == nullptr) return FALSE;
  // A new main node makes the old child cursor meaningless, because that child belonged to the
  // previous main node; a new child leaves parent and main as they are.
  if (childLevel) {
    m_pChild = added;
  } else {
    m_pParent = target;
    m_pMain = added;
    m_pChild = nullptr;
  }
  return TRUE;
}

// The number is stored as decimal text, -7 as "-7". The temporary string lives until the call
// returns, so its pointer stays valid throughout. The guard is entered again on the same object by
// the inner call, so it has to allow nesting.
BOOL XmlDocument::AddSiblingInt(const wchar_t* name, int value, int options) {
  const ComponentCallGuard guard(this);
  return AddSibling(name, DecimalText(value).c_str(), options);
}

BOOL XmlDocument::AddSibling(const wchar_t* name, const wchar_t* text, int options) {
  const ComponentCallGuard guard(this);
  return AddElement(name, text, 0, options);
}

BOOL XmlDocument::InsertSiblingInt(const wchar_t* name, int value, int options) {
  const ComponentCallGuard guard(this);
  return InsertSibling(name, DecimalText(value).c_str(), options);
}

BOOL XmlDocument::InsertSibling(const wchar_t* name, const wchar_t* text, int options) {
  const ComponentCallGuard guard(this);
  return AddElement(name, text, kAtFront, options);
}

BOOL XmlDocument::AddChildInt(const wchar_t* name, int value, int options) {
  const ComponentCallGuard guard(this);
  return AddChild(name, DecimalText(value).c_str(), options);
}

BOOL XmlDocument::AddChild(const wchar_t* name, const wchar_t* text, int options) {
  const ComponentCallGuard guard(this);
  return AddElement(name, text, kChildLevel, options);
}

BOOL XmlDocument::InsertChildInt(const wchar_t* name, int value, int options) {
  const ComponentCallGuard guard(this);
  return InsertChild(name, DecimalText(value).c_str(), options);
}

// Both bits together put the element before the first child of the main node, and the child cursor
// ends on it.
BOOL XmlDocument::InsertChild(const wchar_t* name, const wchar_t* text, int options) {
  const ComponentCallGuard guard(this);
  return AddElement(name, text, kChildLevel | kAtFront, options);
}

// ---------------------------------------------------------------------------------------
// Attributes
// ---------------------------------------------------------------------------------------

BOOL XmlDocument::SetElementAttribute(TiXmlNode* node, const wchar_t* name, const wchar_t* value) {
  // The setters for the main and the child node end here, so an unset cursor or one on a comment
  // or text answers FALSE. An attribute that already exists gets the new value instead of a second
  // entry.
  TiXmlElement* element = node ? node->ToElement() : nullptr;
  if (element == nullptr) return FALSE;
  const std::optional<std::string> treeName = ToTree(name);
  const std::optional<std::string> treeValue = ToTree(value);
  // An attribute without a name would print as text that no parser reads back.
  if (!treeName || !treeValue || IsBlank(*treeName)) return FALSE;
  element->SetAttribute(*treeName, *treeValue);
  return TRUE;
}

BOOL XmlDocument::SetAttributeInt(const wchar_t* name, int value) {
  const ComponentCallGuard guard(this);
  return SetAttribute(name, DecimalText(value).c_str());
}

BOOL XmlDocument::SetAttribute(const wchar_t* name, const wchar_t* value) {
  const ComponentCallGuard guard(this);
  return SetElementAttribute(m_pMain, name, value);
}

BOOL XmlDocument::SetChildAttributeInt(const wchar_t* name, int value) {
  const ComponentCallGuard guard(this);
  return SetChildAttribute(name, DecimalText(value).c_str());
}

BOOL XmlDocument::SetChildAttribute(const wchar_t* name, const wchar_t* value) {
  const ComponentCallGuard guard(this);
  return SetElementAttribute(m_pChild, name, value);
}

// This and the other setters whose names end in 2 forward their arguments unchanged, so a change
// to the plain versions reaches them too.
BOOL XmlDocument::SetAttributeInt2(const wchar_t* name, int value) {
  const ComponentCallGuard guard(this);
  return SetAttributeInt(name, value);
}

BOOL XmlDocument::SetAttribute2(const wchar_t* name, const wchar_t* value) {
  const ComponentCallGuard guard(this);
  return SetAttribute(name, value);
}

BOOL XmlDocument::SetChildAttributeInt2(const wchar_t* name, int value) {
  const ComponentCallGuard guard(this);
  return SetChildAttributeInt(name, value);
}

BOOL XmlDocument::SetChildAttribute2(const wchar_t* name, const wchar_t* value) {
  const ComponentCallGuard guard(this);
  return SetChildAttribute(name, value);
}

BOOL XmlDocument::RemoveAttribute(const wchar_t* name) {
  const ComponentCallGuard guard(this);
  TiXmlElement* element = m_pMain ? m_pMain->ToElement() : nullptr;
  if (element == nullptr) return FALSE;
  const std::optional<std::string> treeName = ToTree(name);
  if (!treeName || IsBlank(*treeName)) return FALSE;
  // Removing an attribute the element does not have changes nothing and still answers TRUE; FALSE
  // is left for a main node that is no element and for an unusable name.
  element->RemoveAttribute(treeName->c_str());
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Fragments
// ---------------------------------------------------------------------------------------

namespace {

// Parses a fragment as a sequence of top-level nodes, stopping where no node is recognised.
// A node whose own parse failed is dropped, so nothing half-read reaches the tree.
void ParseFragment(const std::string& text, TiXmlEncoding encoding, TiXmlDocument& nodes) {
  // TinyXML parses nested elements recursively, so the depth is checked before parsing starts. A
  // text nested too deeply leaves nodes empty, and InsertFragment then adds nothing but still
  // answers TRUE.
  if (Orvic::ExceedsXmlNesting(text)) return;
  nodes.Parse(text.c_str(), nullptr, encoding);
  // For "<a/><b>" the unclosed b sets the error and is the last child, so it is removed and a is
  // kept.
  if (nodes.Error() && nodes.LastChild() != nullptr) nodes.RemoveChild(nodes.LastChild());
}

}  // namespace

BOOL XmlDocument::InsertFragment(const wchar_t* fragment, int position) {
  // The fragment is parsed into a separate document and its top-level nodes are copied over, so
  // the parsed originals are freed with that document. What the base is decides the rest: an
  // element, the document, nothing, or another kind of node.
  const bool childLevel = (position & kChildLevel) != 0;
  TiXmlNode* base = childLevel ? m_pMain : m_pParent;
  const std::optional<std::string> text = ToTree(fragment);
  const TiXmlEncoding encoding = m_bUtf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;
  // The cursor of the call's level goes to the base's first child.
  auto pointAtFirstChild = [&] {
    if (childLevel) {
      m_pChild = base->FirstChild();
    } else {
      m_pMain = base->FirstChild();
      m_pChild = nullptr;
    }
  };

  if (base != nullptr && base->ToElement() != nullptr) {
    TiXmlDocument nodes;
    if (text) ParseFragment(*text, encoding, nodes);
    for (const TiXmlNode* node = nodes.FirstChild(); node != nullptr; node = node->NextSibling()) {
      // Each node goes before whatever is first at that moment: putting "<a/><b/>" in front of x
      // gives a, x and then b, a, x.
      if ((position & kAtFront) != 0 && base->FirstChildElement() != nullptr) {
        base->InsertBeforeChild(base->FirstChild(), *node);
      } else {
        base->InsertEndChild(*node);
      }
    }
    // The cursor goes to the first child of the base, not to the first node added: after appending
    // c to a base holding a, it stands on a. It is null when the base is still empty.
    pointAtFirstChild();
    return TRUE;
  }

  // This covers the document itself as base and a cursor that points nowhere. Nodes are appended
  // whatever kAtFront says, and unlike AddElement no document is created when there is none.
  if ((base != nullptr && base == m_pTree.get()) || (base == nullptr && m_pMain == nullptr)) {
    if (!m_pTree) return FALSE;
    TiXmlDocument nodes;
    if (text) ParseFragment(*text, encoding, nodes);
    for (const TiXmlNode* node = nodes.FirstChild(); node != nullptr; node = node->NextSibling()) {
      m_pTree->InsertEndChild(*node);
    }
    // At child level the document becomes the main node and so has no parent; at sibling level it
    // becomes the parent and its first child the main node.
    if (childLevel) {
      m_pParent = nullptr;
      m_pMain = m_pTree.get();
      m_pChild = m_pTree->FirstChild();
    } else {
      m_pParent = m_pTree.get();
      m_pMain = m_pTree->FirstChild();
      m_pChild = nullptr;
    }
    return TRUE;
  }

  // Reached at sibling level when a main node is set without a parent; at child level a null base
  // means a null main node, which was handled above.
  if (base == nullptr) return FALSE;
  // A base of another kind holds no fragment; the cursor moves as if nothing was parsed.
  pointAtFirstChild();
  return TRUE;
}

BOOL XmlDocument::AddSiblingXml(const wchar_t* fragment) {
  const ComponentCallGuard guard(this);
  return InsertFragment(fragment, 0);
}

BOOL XmlDocument::InsertSiblingXml(const wchar_t* fragment) {
  const ComponentCallGuard guard(this);
  return InsertFragment(fragment, kAtFront);
}

BOOL XmlDocument::AddChildXml(const wchar_t* fragment) {
  const ComponentCallGuard guard(this);
  return InsertFragment(fragment, kChildLevel);
}

BOOL XmlDocument::InsertChildXml(const wchar_t* fragment) {
  const ComponentCallGuard guard(this);
  return InsertFragment(fragment, kChildLevel | kAtFront);
}

// ---------------------------------------------------------------------------------------
// Single nodes and texts
// ---------------------------------------------------------------------------------------

std::unique_ptr<TiXmlNode> XmlDocument::MakeNode(int kind, const wchar_t* text) const {
  // A text that cannot be converted yields null, which AddNode and InsertNode answer with FALSE.
  const std::optional<std::string> treeText = ToTreeText(text);
  return treeText ? MakeNode(kind, *treeText) : nullptr;
}

std::unique_ptr<TiXmlNode> XmlDocument::MakeNode(int kind, const std::string& text) const {
  switch (kind) {
    case kXmlNodeText:
    case kXmlNodeCData: {
      auto node = std::make_unique<TiXmlText>(text);
      node->SetCDATA(kind == kXmlNodeCData);
      return node;
    }
    case kXmlNodeDeclaration:
      // The text becomes the version while encoding and standalone stay empty and are not printed:
      // "1.0" prints as <?xml version="1.0" ?>.
      return std::make_unique<TiXmlDeclaration>(text, std::string(), std::string());
    case kXmlNodeComment:
      return std::make_unique<TiXmlComment>(text.c_str());
    case kXmlNodeUnknown: {
      auto node = std::make_unique<TiXmlUnknown>();
      node->SetValue(text);
      return node;
    }
    default:
      return nullptr;
  }
}

// The kinds answered with Node must match those MakeNode can build. A kind added here alone gets a
// null node and FALSE, and one added to MakeNode alone is refused before it gets there.
XmlDocument::NodeRequest XmlDocument::ClassifyNodeKind(int kind) {
  switch (kind) {
    case kXmlNodeElement:
    case kXmlNodeElementToo:
      return NodeRequest::Element;
    case kXmlNodeNothing:
    case kXmlNodeNothingToo:
      return NodeRequest::Nothing;
    case kXmlNodeText:
    case kXmlNodeCData:
    case kXmlNodeDeclaration:
    case kXmlNodeComment:
    case kXmlNodeUnknown:
      return NodeRequest::Node;
    default:
      return NodeRequest::Refused;
  }
}

TiXmlNode* XmlDocument::CurrentNode() const {
  if (m_pMain != nullptr) return m_pMain;
  if (m_pParent != nullptr) return m_pParent;
  return m_pTree.get();
}

// Settles the requests that need no node from MakeNode; an empty optional tells the caller to go
// on. For an element the text serves as its name, and the element starts without content.
std::optional<BOOL> XmlDocument::AnswerWithoutNode(int kind, const wchar_t* text, bool atFront) {
  switch (ClassifyNodeKind(kind)) {
    case NodeRequest::Element:
      return atFront ? InsertSibling(text, L"", 0) : AddSibling(text, L"", 0);
    case NodeRequest::Nothing:
      return TRUE;
    case NodeRequest::Refused:
      return FALSE;
    case NodeRequest::Node:
      break;
  }
  return std::nullopt;
}

BOOL XmlDocument::AddNode(int kind, const wchar_t* text) {
  const ComponentCallGuard guard(this);
  // The test asks whether there is an answer, not what it is: a FALSE answer also ends the call
  // here.
  if (const std::optional<BOOL> answer = AnswerWithoutNode(kind, text, false)) return *answer;
  std::unique_ptr<TiXmlNode> node = MakeNode(kind, text);
  // A declaration goes to the document wherever the cursor stands; other kinds go inside the
  // current node, and the cursor does not move. A refused node is freed by its unique_ptr.
  TiXmlNode* container = kind == kXmlNodeDeclaration ? m_pTree.get() : CurrentNode();
  if (node == nullptr || !CanHold(container, kind)) return FALSE;
  container->LinkEndChild(node.release());
  return TRUE;
}

BOOL XmlDocument::InsertNode(int kind, const wchar_t* text) {
  const ComponentCallGuard guard(this);
  if (const std::optional<BOOL> answer = AnswerWithoutNode(kind, text, true)) return *answer;
  std::unique_ptr<TiXmlNode> node = MakeNode(kind, text);
  if (node == nullptr) return FALSE;

  if (kind == kXmlNodeDeclaration) {
    // The declaration goes first in the document; the cursor stays.
    if (!m_pTree) return FALSE;
    if (m_pTree->FirstChild() != nullptr) {
      m_pTree->InsertBeforeChild(m_pTree->FirstChild(), *node);
    } else {
      m_pTree->LinkEndChild(node.release());
    }
    return TRUE;
  }

  // Unlike AddNode, this places the node beside the main node, just before it, and makes it the
  // new main node. With main on a in <r><a/></r> a text lands in r; with main on a top-level
  // element the parent is the document and a text is refused.
  if (m_pMain != nullptr && m_pMain->Parent() != nullptr) {
    TiXmlNode* parent = m_pMain->Parent();
    if (!CanHold(parent, kind)) return FALSE;
    TiXmlNode* inserted = parent->InsertBeforeChild(m_pMain, *node);
    if (inserted == nullptr) return FALSE;
    MoveMainTo(inserted);
    return TRUE;
  }
  // Also taken when the main node is the document, which has no parent: the new node is then
  // appended at the top level.
  TiXmlNode* container = m_pParent != nullptr ? m_pParent : m_pTree.get();
  if (!CanHold(container, kind)) return FALSE;
  MoveMainTo(container->LinkEndChild(node.release()));
  return TRUE;
}

BOOL XmlDocument::AppendCData(TiXmlNode* node, const wchar_t* text) {
  // Each call appends another section and replaces nothing, and unlike AddElement an empty text
  // still creates one.
  if (node == nullptr || node->ToElement() == nullptr) return FALSE;
  const std::optional<std::string> treeText = ToTreeText(text);
  if (!treeText) return FALSE;
  auto* section = new TiXmlText(*treeText);
  section->SetCDATA(true);
  node->LinkEndChild(section);
  return TRUE;
}

BOOL XmlDocument::AddCDataInt(int value) {
  const ComponentCallGuard guard(this);
  return AddCData(DecimalText(value).c_str());
}

BOOL XmlDocument::AddCData(const wchar_t* text) {
  const ComponentCallGuard guard(this);
  return AppendCData(m_pMain, text);
}

BOOL XmlDocument::AddChildCDataInt(int value) {
  const ComponentCallGuard guard(this);
  return AddChildCData(DecimalText(value).c_str());
}

BOOL XmlDocument::AddChildCData(const wchar_t* text) {
  const ComponentCallGuard guard(this);
  return AppendCData(m_pChild, text);
}

BOOL XmlDocument::SetText(const wchar_t* text) {
  const ComponentCallGuard guard(this);
  if (m_pMain == nullptr) return FALSE;
  const std::optional<std::string> treeText = ToTreeText(text);
  if (!treeText) return FALSE;
  // A text node under the cursor keeps its CDATA state and changes just its value, whereas an
  // element's leading text is turned into plain text below.
  if (TiXmlText* textNode = m_pMain->ToText(); textNode != nullptr) {
    textNode->SetValue(*treeText);
    return TRUE;
  }
  TiXmlElement* element = m_pMain->ToElement();
  if (element == nullptr) return FALSE;
  // Setting the text of an element twice leaves one text, the one readers see first.
  if (TiXmlNode* first = element->FirstChild(); first != nullptr && first->ToText() != nullptr) {
    first->ToText()->SetCDATA(false);
    first->SetValue(*treeText);
  } else {
    element->LinkEndChild(new TiXmlText(*treeText));
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Removal
// ---------------------------------------------------------------------------------------

BOOL XmlDocument::RemoveNode(TiXmlNode*& position, bool nullForFirstElement) {
  // position refers to the caller's cursor itself, so the node is saved before the cursor changes.
  // RemoveChild deletes the node, which is why the previous sibling is looked up, and bookmarks
  // and deferred parsing are dealt with, while its links are still valid.
  TiXmlNode* node = position;
  if (node == nullptr || node->Parent() == nullptr) {
    position = nullptr;
    return FALSE;
  }
  TiXmlNode* previous = PreviousOrNull(node, nullForFirstElement);
  ForgetBookmarksUnder(node);
  // A run whose element goes with the node is not parsed any further.
  for (const TiXmlNode* above = m_deferredUnder; above != nullptr; above = above->Parent()) {
    if (above == node) {
      DropDeferred();
      break;
    }
  }
  node->Parent()->RemoveChild(node);
  position = previous;
  return TRUE;
}

BOOL XmlDocument::RemoveMainElement() {
  const ComponentCallGuard guard(this);
  // The child may lie inside the main node and would dangle once that is deleted, so it is cleared
  // first. The answer is TRUE even when there was nothing to remove.
  m_pChild = nullptr;
  RemoveNode(m_pMain, true);
  return TRUE;
}

BOOL XmlDocument::RemoveChildElement() {
  const ComponentCallGuard guard(this);
  RemoveNode(m_pChild, true);
  return TRUE;
}

BOOL XmlDocument::RemoveMainNode() {
  const ComponentCallGuard guard(this);
  if (m_pMain == nullptr) return FALSE;
  m_pChild = nullptr;
  // Returning here keeps the main cursor on a node without a parent, such as the document;
  // RemoveNode would have set it to null.
  if (m_pMain->Parent() == nullptr) return FALSE;
  // The kind has to be read now, because the node no longer exists after RemoveNode. A comment or
  // text leaves the cursor on its previous sibling, while the first element leaves it null.
  const bool elementLike = m_pMain->ToElement() != nullptr || m_pMain->ToUnknown() != nullptr;
  RemoveNode(m_pMain, elementLike);
  return TRUE;
}

// ---------------------------------------------------------------------------------------
// Printing and saving
// ---------------------------------------------------------------------------------------

std::string XmlDocument::Print(const TiXmlNode& node) const {
  // The result is in the tree's own encoding, so callers pass it through FromTree before using it
  // as wide text.
  TiXmlPrinter printer;
  printer.SetIndent(kPrintIndent);
  printer.SetLineBreak(kPrintLineBreak);
  node.Accept(&printer);
  return printer.Str();
}

void XmlDocument::WritePrinted(const TiXmlNode* node, wchar_t* buffer, int count) const {
  // Without a node the buffer is not written at all, so the caller's earlier content stays in it.
  if (node == nullptr) return;
  WriteResult(FromTree(Print(*node)), buffer, count);
}

void XmlDocument::GetDocumentTextW(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  WritePrinted(m_pTree.get(), buffer, count);
}

void XmlDocument::GetElementXml(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  // A main node that is the document, a comment or a text writes nothing, leaving the buffer as it
  // was.
  if (m_pMain != nullptr && m_pMain->ToElement() != nullptr) WritePrinted(m_pMain, buffer, count);
}

void XmlDocument::GetChildElementXml(wchar_t* buffer, int count) {
  const ComponentCallGuard guard(this);
  if (m_pChild != nullptr && m_pChild->ToElement() != nullptr) WritePrinted(m_pChild, buffer, count);
}

BOOL XmlDocument::SaveFile(const wchar_t* path) {
  const ComponentCallGuard guard(this);
  if (!m_pTree || path == nullptr) return FALSE;
  const std::wstring resolved = Orvic::ResolveXmlPath(path);
  if (resolved.empty()) return FALSE;
  std::string printed = Print(*m_pTree);
  // The file says UTF-8 in its first bytes, so a tree read from legacy bytes is written as
  // UTF-8 too; otherwise reading the file back would garble every non-ASCII character.
  if (!m_bUtf8) printed = plat::WideToUtf8(FromTree(printed));
  std::string file(Orvic::kUtf8Bom);
  // The extra sixteenth is room for the added carriage returns: 1600 printed bytes reserve 100
  // more, enough for a line break every 16 bytes. Shorter lines merely cost a reallocation.
  file.reserve(Orvic::kUtf8Bom.size() + printed.size() + printed.size() / 16);
  // The printed text has bare line feeds, and each becomes \r\n here: the three bytes of "a\nb"
  // are saved as four. Going byte by byte is sound because no multi-byte UTF-8 sequence contains
  // the line feed byte.
  for (const char c : printed) {
    if (c == '\n') file.push_back('\r');
    file.push_back(c);
  }
  return plat::WriteWholeFile(resolved, file.data(), file.size()) ? TRUE : FALSE;
}

}  // namespace Orvic
