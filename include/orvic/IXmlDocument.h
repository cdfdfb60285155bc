// The XML document (component 1121): a parsed XML tree with a three-level cursor, named
// bookmarks of cursor positions, and the operations that build, edit and print the tree.
//
// The cursor is three positions: the parent node, the main node among its children, and the
// child node among the main node's children. A null main node stands before the parent's first
// child; a null child node stands before the main node's first child; all three null stand
// before the first top-level node.
//
// Text results go into the caller's wide buffer (count = its size in characters, terminator
// included). A result that does not fit, or an operation with nothing to write, leaves the
// buffer as it was: callers clear it first. Names and texts travel as wide strings and are
// converted to the tree's 8-bit text (UTF-8, or the legacy code page for documents read
// from such bytes).
#pragma once

#include "orvic/IComponent.h"

constexpr std::uint32_t kXmlDocumentId = 1121;

// Node kinds, as FindNode, GetNodeType, AddNode and InsertNode take and answer them.
enum XmlNodeKind : int {
  kXmlNodeElement = 1,
  kXmlNodeText = 2,
  kXmlNodeNothing = 4,      // AddNode/InsertNode: adds nothing, answers 1
  kXmlNodeCData = 8,
  kXmlNodeDeclaration = 16,
  kXmlNodeComment = 32,
  kXmlNodeUnknown = 64,
  kXmlNodeNothingToo = 123,  // AddNode/InsertNode: adds nothing, answers 1
  kXmlNodeElementToo = 128,  // AddNode/InsertNode: an element, as kind 1
};

// Option bit of the element operations: the element's text becomes a CDATA section.
constexpr int kXmlOptionCData = 1;

struct IXmlDocument : IComponent {
  static constexpr std::uint32_t kComponentId = kXmlDocumentId;

  // --- loading ---------------------------------------------------------------------------
  // 9. Parses 8-bit XML text (CR LF and CR become LF); replaces the tree, drops bookmarks,
  //    resets the cursor. 0 for null or unparseable text, leaving no tree.
  virtual BOOL LoadXmlText(const char* text) = 0;
  // 10. Loads a file: "xmlz" (any case, blanks around it ignored) is decrypted; a missing file
  //     is retried with "z" appended. A relative path lies beside the host executable. 0 when
  //     nothing loads; when neither form was there, an empty tree is left for building.
  virtual BOOL Load(const wchar_t* path) = 0;
  // 11. Parses wide XML text as LoadXmlText does; the document then converts as UTF-8.
  virtual BOOL LoadXmlTextW(const wchar_t* text) = 0;
  // 12. Nonzero when a tree exists.
  virtual BOOL IsLoaded() = 0;

  // --- cursor ----------------------------------------------------------------------------
  // 13. Moves the main node to the next element after it among the parent's children (the
  //     first when the main node is null) whose tag equals name ignoring ASCII case (any
  //     element for null). 0, cursor unchanged, when there is none.
  virtual BOOL FindSibling(const wchar_t* name) = 0;
  // 14. The same one level down: moves the child node among the main node's children (the
  //     main node first moves to the first element when it is null). 0 when none matches.
  virtual BOOL FindChild(const wchar_t* name) = 0;
  // 15. Descends: the main element becomes the parent, the child node the main node. 0 when
  //     the main node is not an element.
  virtual BOOL EnterChild() = 0;
  // 16. Climbs: the main node becomes the child node, the parent the main node. 0 without a
  //     parent node.
  virtual BOOL LeaveToParent() = 0;
  // 17. Child node := null.
  virtual void ResetChildCursor() = 0;
  // 18. Main and child node := null.
  virtual void ResetMainCursor() = 0;
  // 19. All three positions := null.
  virtual void ResetCursor() = 0;

  // --- reading ---------------------------------------------------------------------------
  // 20. The main node's tag ("#text", "#comment" or the node's value); nothing for no node or
  //     the document node. Nonzero whenever buffer is set and count positive.
  virtual BOOL GetTagName(wchar_t* buffer, int count) = 0;
  // 21. The child node's tag; a CDATA text answers "#cdata-section". As GetTagName.
  virtual BOOL GetChildTagName(wchar_t* buffer, int count) = 0;
  // 22. The main node's text (an element's first text child). 0 for an unknown node;
  //     otherwise nonzero whenever buffer is set and count positive.
  virtual BOOL GetText(wchar_t* buffer, int count) = 0;
  // 23. The child node's text, as GetText.
  virtual BOOL GetChildText(wchar_t* buffer, int count) = 0;
  // 24. The text of the main element's first child when that is a text; 0 otherwise.
  virtual BOOL GetElementText(wchar_t* buffer, int count) = 0;
  // 25. The value of the main element's attribute (case-sensitive name); 0 when missing.
  virtual BOOL GetAttribute(const wchar_t* name, wchar_t* buffer, int count) = 0;
  // 26. The same on the child node.
  virtual BOOL GetChildAttribute(const wchar_t* name, wchar_t* buffer, int count) = 0;
  // 27. Empties the buffer, then writes the name of the main element's attribute at index
  //     (0 first). Nonzero whenever buffer is set and count at least 1.
  virtual BOOL GetAttributeNameAt(int index, wchar_t* buffer, int count) = 0;
  // 28. Moves the main node to the first node of the kind (1, 2, 16, 32, 64; 1 also finds
  //     unknown nodes) from the main node on, then down the chain of first children; answers
  //     the kind, or -1 with the cursor unchanged.
  virtual int FindNode(int kind) = 0;
  // 29. The main node's kind (element and unknown 1, text 2, declaration and document 16,
  //     comment 32); 0 without a main node.
  virtual int GetNodeType() = 0;
  // 30. Saves the cursor position under a name (the deepest set position and its level);
  //     saving a name again overwrites it. 0 for a null name.
  virtual BOOL SaveBookmark(const wchar_t* name) = 0;
  // 31. Restores a saved position; 0, cursor unchanged, for an unknown name or one whose
  //     node was removed.
  virtual BOOL RestoreBookmark(const wchar_t* name) = 0;
  // 32. Reserved; answers null.
  virtual void* Reserved32() = 0;
  // 33. Reserved; does nothing.
  virtual void Reserved33(const wchar_t* text) = 0;

  // --- writing ---------------------------------------------------------------------------
  // 34. Writes the tree to a file: EF BB BF, then the printed tree (four-space indentation)
  //     with CR LF line ends, in UTF-8. A relative path lies beside the host executable.
  //     0 without a tree or when the file cannot be written.
  virtual BOOL SaveFile(const wchar_t* path) = 0;
  // 35. The printed tree (four-space indentation, LF line ends); nothing without a tree.
  virtual void GetDocumentTextW(wchar_t* buffer, int count) = 0;

  // --- elements: sibling operations work among the parent's children and make the new
  //     element the main node; child operations work among the main element's children and
  //     make it the child node. Add appends, Insert puts it first. An empty name gives " ";
  //     a non-empty text becomes the element's text (CDATA with kXmlOptionCData).
  // 36. AddSibling with a decimal text.
  virtual BOOL AddSiblingInt(const wchar_t* name, int value, int options) = 0;
  // 37. Appends an element after the last sibling; without a main node, to the parent (or the
  //     top level, creating a tree when there is none). 0 without a place to put it.
  virtual BOOL AddSibling(const wchar_t* name, const wchar_t* text, int options) = 0;
  // 38. InsertSibling with a decimal text.
  virtual BOOL InsertSiblingInt(const wchar_t* name, int value, int options) = 0;
  // 39. Puts an element first among the parent's children.
  virtual BOOL InsertSibling(const wchar_t* name, const wchar_t* text, int options) = 0;
  // 40. AddChild with a decimal text.
  virtual BOOL AddChildInt(const wchar_t* name, int value, int options) = 0;
  // 41. Appends an element to the main node's children. 0 without a main element.
  virtual BOOL AddChild(const wchar_t* name, const wchar_t* text, int options) = 0;
  // 42. InsertChild with a decimal text.
  virtual BOOL InsertChildInt(const wchar_t* name, int value, int options) = 0;
  // 43. Puts an element first among the main node's children (appends when it has none).
  virtual BOOL InsertChild(const wchar_t* name, const wchar_t* text, int options) = 0;

  // --- attributes ------------------------------------------------------------------------
  // 44. SetAttribute with a decimal value.
  virtual BOOL SetAttributeInt(const wchar_t* name, int value) = 0;
  // 45. Sets (replaces or appends) an attribute of the main element. 0 when the main node is
  //     not an element or the name is empty.
  virtual BOOL SetAttribute(const wchar_t* name, const wchar_t* value) = 0;
  // 46. SetChildAttribute with a decimal value.
  virtual BOOL SetChildAttributeInt(const wchar_t* name, int value) = 0;
  // 47. Sets an attribute of the child element, as SetAttribute.
  virtual BOOL SetChildAttribute(const wchar_t* name, const wchar_t* value) = 0;

  // --- fragments: XML text parsed node by node into an element's children (parsing stops
  //     where no node is recognised); 1 also when nothing parsed ---------------------------
  // 48. Appends the fragment's nodes to the parent node; main node := its first child.
  virtual BOOL AddSiblingXml(const wchar_t* fragment) = 0;
  // 49. Puts each node of the fragment first among the parent's children (so in reverse).
  virtual BOOL InsertSiblingXml(const wchar_t* fragment) = 0;
  // 50. The printed main element with its subtree; nothing for a non-element.
  virtual void GetElementXml(wchar_t* buffer, int count) = 0;
  // 51. Appends the fragment's nodes to the main element; child node := its first child.
  virtual BOOL AddChildXml(const wchar_t* fragment) = 0;
  // 52. Puts each node of the fragment first among the main element's children.
  virtual BOOL InsertChildXml(const wchar_t* fragment) = 0;
  // 53. The printed child element with its subtree; nothing for a non-element.
  virtual void GetChildElementXml(wchar_t* buffer, int count) = 0;

  // --- single nodes ----------------------------------------------------------------------
  // 54. Appends a node of a kind (element, text, CDATA, declaration, comment, unknown) to the
  //     main node, else the parent, else the top level; the cursor stays except for elements.
  //     0 for an unknown kind or without a place (texts only go into elements).
  virtual BOOL AddNode(int kind, const wchar_t* text) = 0;
  // 55. Puts a node of a kind just before the main node and makes it the main node (a
  //     declaration goes first in the document). 0 for an unknown kind or without a place.
  virtual BOOL InsertNode(int kind, const wchar_t* text) = 0;

  // --- removal: a removed node takes its subtree and the bookmarks into it along ----------
  // 56. Removes the main node; the main node becomes its previous sibling (null when it was
  //     the first element child), so FindSibling continues after it. Always 1.
  virtual BOOL RemoveMainElement() = 0;
  // 57. Removes the child node the same way. Always 1.
  virtual BOOL RemoveChildElement() = 0;
  // 58. Removes the main node of any kind but the document node. 0 without a main node or
  //     for the document node.
  virtual BOOL RemoveMainNode() = 0;
  // 59. Removes an attribute of the main element; 1 whether or not it was there, 0 when the
  //     main node is not an element or the name is blank.
  virtual BOOL RemoveAttribute(const wchar_t* name) = 0;

  // --- the same attribute operations under a second name -----------------------------------
  // 60. As SetAttributeInt.
  virtual BOOL SetAttributeInt2(const wchar_t* name, int value) = 0;
  // 61. As SetAttribute.
  virtual BOOL SetAttribute2(const wchar_t* name, const wchar_t* value) = 0;
  // 62. As SetChildAttributeInt.
  virtual BOOL SetChildAttributeInt2(const wchar_t* name, int value) = 0;
  // 63. As SetChildAttribute.
  virtual BOOL SetChildAttribute2(const wchar_t* name, const wchar_t* value) = 0;

  // --- texts -----------------------------------------------------------------------------
  // 64. AddCData with a decimal text.
  virtual BOOL AddCDataInt(int value) = 0;
  // 65. Appends a CDATA section to the main element. 0 when it is not an element.
  virtual BOOL AddCData(const wchar_t* text) = 0;
  // 66. AddChildCData with a decimal text.
  virtual BOOL AddChildCDataInt(int value) = 0;
  // 67. Appends a CDATA section to the child element. 0 when it is not an element.
  virtual BOOL AddChildCData(const wchar_t* text) = 0;
  // 68. Sets the main node's text: a text node takes the new value, an element's first text
  //     child is replaced (a text is appended when it has none). 0 without a main node or on
  //     any other kind of node.
  virtual BOOL SetText(const wchar_t* text) = 0;
  // 69. Reserved; does nothing.
  virtual void Reserved69() = 0;

 protected:
  ~IXmlDocument() = default;
};
