// Building and changing a document: elements, attributes, fragments, single nodes, texts and
// removal, checked through the printed tree.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "support/TestServices.h"
#include "config/xml/XmlDocument.h"

using namespace Orvic;

namespace {

// Readers make documents directly and delete them; the component path is tested on its own.
using DocumentPtr = std::unique_ptr<XmlDocument>;

constexpr int kBufferChars = 2048;
// Put into a buffer before a getter runs, so that a getter which writes nothing can be told from
// one which writes an empty text. The parentheses keep it apart from any element name used here.
constexpr const wchar_t* kUntouched = L"(untouched)";

// Each test starts with a new document that holds no tree, and some tests depend on that. The
// helpers return what the document's getters write, so the expectations compare plain strings.
class XmlDocumentEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    m_doc.reset(new XmlDocument);
  }

  // Replaces the whole tree, so a test may call it again to start over. A failed assertion ends
  // only this helper, and the test that called it runs on.
  void Load(const char* text) { ASSERT_TRUE(m_doc->LoadXmlText(text)) << text; }

  // The printed tree on one line: line breaks and indentation removed.
  std::wstring Printed() {
    wchar_t buffer[kBufferChars] = {};
    m_doc->GetDocumentTextW(buffer, kBufferChars);
    std::wstring flat;
    // Drops each line break together with the blanks right after it and keeps all other blanks.
    // "<r>\n    <a />\n</r>\n" becomes "<r><a /></r>", where the blank inside the tag stays.
    // Looking at p[1] leaves p on the last skipped blank, which the loop's own step then passes.
    for (const wchar_t* p = buffer; *p; ++p) {
      if (*p == L'\n') {
        while (p[1] == L' ') ++p;
        continue;
      }
      flat.push_back(*p);
    }
    return flat;
  }
  // Gives the name of the main node, or kUntouched when the getter wrote nothing.
  std::wstring Tag() {
    wchar_t buffer[kBufferChars];
    std::wcscpy(buffer, kUntouched);
    m_doc->GetTagName(buffer, kBufferChars);
    return buffer;
  }
  // Gives the name of the node under the child cursor, or kUntouched when no child is selected, as
  // after the last child was removed.
  std::wstring ChildTag() {
    wchar_t buffer[kBufferChars];
    std::wcscpy(buffer, kUntouched);
    m_doc->GetChildTagName(buffer, kBufferChars);
    return buffer;
  }
  // Stands on <name> among the children of the top-level element (parent: that element).
  void StandOn(const wchar_t* name) {
    // The reset makes the search start at the top again, wherever earlier calls left the cursor.
    // FindChild then takes the top-level element as main node and selects the child, and
    // EnterChild turns that child into the main node with the element as its parent.
    m_doc->ResetCursor();
    ASSERT_TRUE(m_doc->FindChild(name)) << name;
    ASSERT_TRUE(m_doc->EnterChild());
  }

  DocumentPtr m_doc;
};

// A load that finds no file still returns false but leaves an empty tree to build in. AddSibling
// makes the new element the main node, while AddChild moves only the child cursor, so Tag() stays
// at "root".
TEST_F(XmlDocumentEditTest, BuildsADocumentAfterAFailedLoad) {
  ASSERT_FALSE(m_doc->Load(L"/nonexistent/folder/a.xml"));
  ASSERT_TRUE(m_doc->AddSibling(L"root", L"", 0));
  EXPECT_EQ(Tag(), L"root");
  ASSERT_TRUE(m_doc->AddChild(L"item", L"x", 0));
  EXPECT_EQ(ChildTag(), L"item");
  EXPECT_EQ(Tag(), L"root");
  EXPECT_EQ(Printed(), L"<root><item>x</item></root>");
}

// AddSibling is enough to create the tree when none exists. The second call appends after the
// first element, which gives a document with two top-level elements.
TEST_F(XmlDocumentEditTest, BuildingWithoutAnyTreeCreatesOne) {
  ASSERT_TRUE(m_doc->AddSibling(L"first", L"", 0));
  EXPECT_TRUE(m_doc->IsLoaded());
  ASSERT_TRUE(m_doc->AddSibling(L"second", L"", 0));
  EXPECT_EQ(Printed(), L"<first /><second />");
  // The cursor stands among the top-level nodes, so it can climb to the document.
  ASSERT_TRUE(m_doc->LeaveToParent());
  // Climbing makes the former main node the selected child, here the element added last.
  EXPECT_EQ(ChildTag(), L"second");
}

// Covers how name, text and options turn into printed XML. An empty or null name becomes one
// space, so the tag prints as "<", that space and " />".
TEST_F(XmlDocumentEditTest, ElementNamesAndTexts) {
  Load("<r/>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  // The printed field holds only what is expected between <r> and </r>. With kXmlOptionCData the
  // "<" stays as it is inside the section, without it the "<" is escaped. A null text makes no
  // section at all, even when the option is set.
  const struct {
    const wchar_t* name;
    const wchar_t* text;
    int options;
    const wchar_t* printed;
  } cases[] = {
      {L"", L"", 0, L"<  />"},  // the name is one space
      {nullptr, L"", 0, L"<  />"},
      {L"plain", L"a<b", 0, L"<plain>a&lt;b</plain>"},
      {L"cdata", L"a<b", kXmlOptionCData, L"<cdata><![CDATA[a<b]]></cdata>"},
      {L"empty", nullptr, kXmlOptionCData, L"<empty />"},
  };
  for (const auto& c : cases) {
    // Loading again in each round gives every case an empty <r>, so the elements of earlier cases
    // don't pile up in the printed tree.
    Load("<r/>");
    ASSERT_TRUE(m_doc->FindSibling(L"r"));
    ASSERT_TRUE(m_doc->AddChild(c.name, c.text, c.options));
    EXPECT_EQ(Printed(), std::wstring(L"<r>") + c.printed + L"</r>") << c.printed;
  }
  Load("<r/>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->AddSibling(L"c", L"1 < 2", kXmlOptionCData));
  EXPECT_EQ(Printed(), L"<r /><c><![CDATA[1 < 2]]></c>");
}

// All numbers end up in one tree, so the order of the calls decides where each one lands. The
// calls on <r> and its child come first, because the sibling calls move the main node away from
// <r>.
TEST_F(XmlDocumentEditTest, IntegersAreWrittenInDecimal) {
  Load("<r/>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->AddChildInt(L"n", -42, 0));
  // The inserted <m> goes in front of <n> and becomes the selected child, so the child attributes
  // b and d below land on <m>.
  ASSERT_TRUE(m_doc->InsertChildInt(L"m", 7, 0));
  ASSERT_TRUE(m_doc->SetAttributeInt(L"a", 2147483647));
  ASSERT_TRUE(m_doc->SetChildAttributeInt(L"b", -1));
  ASSERT_TRUE(m_doc->SetAttributeInt2(L"c", 0));
  ASSERT_TRUE(m_doc->SetChildAttributeInt2(L"d", 3));
  ASSERT_TRUE(m_doc->AddSiblingInt(L"s", 5, 0));
  // The main node is <s> by now, yet <t> goes before <r>, since an insert takes the first place
  // among all siblings.
  ASSERT_TRUE(m_doc->InsertSiblingInt(L"t", 6, 0));
  EXPECT_EQ(Printed(), L"<t>6</t><r a=\"2147483647\" c=\"0\"><m b=\"-1\" d=\"3\">7</m><n>-42</n></r><s>5</s>");
}

// The cursor stands on <a>, but the new element goes behind <b>: the place is the end of the
// sibling list, not the spot after the cursor.
TEST_F(XmlDocumentEditTest, AddSiblingAppendsAfterTheLastSibling) {
  Load("<r><a/><b/></r>");
  StandOn(L"a");
  ASSERT_TRUE(m_doc->AddSibling(L"n", L"", 0));
  EXPECT_EQ(Tag(), L"n");
  EXPECT_EQ(Printed(), L"<r><a /><b /><n /></r>");
}

// The cursor is on <c>, the third child, and the new element still becomes the first one. It is
// the main node afterwards, so the next search for any name goes on from there and finds <a>.
TEST_F(XmlDocumentEditTest, InsertSiblingPutsTheElementFirst) {
  Load("<r><a/><b/><c/><d/></r>");
  StandOn(L"c");
  ASSERT_TRUE(m_doc->InsertSibling(L"n", L"", 0));
  EXPECT_EQ(Tag(), L"n");
  EXPECT_EQ(Printed(), L"<r><n /><a /><b /><c /><d /></r>");
  ASSERT_TRUE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(Tag(), L"a");
}

// With no child to stand before, as in <e>, the insert becomes the only child. In <f> it goes
// before <x>. Both times the child cursor moves to the new element.
TEST_F(XmlDocumentEditTest, InsertChildPutsFirstOrAppendsToAnEmptyElement) {
  Load("<r><e/><f><x/></f></r>");
  StandOn(L"e");
  ASSERT_TRUE(m_doc->InsertChild(L"only", L"1", 0));
  EXPECT_EQ(ChildTag(), L"only");
  StandOn(L"f");
  ASSERT_TRUE(m_doc->InsertChild(L"first", L"", 0));
  EXPECT_EQ(ChildTag(), L"first");
  EXPECT_EQ(Printed(), L"<r><e><only>1</only></e><f><first /><x /></f></r>");
}

// AddChild needs a main node that can hold elements. Both refused calls must leave the tree as it
// was, which the print at the end confirms.
TEST_F(XmlDocumentEditTest, ElementsNeedAPlace) {
  Load("<r>text<!--c--></r>");
  m_doc->ResetCursor();
  EXPECT_FALSE(m_doc->AddChild(L"x", L"", 0));  // no main node
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  // No child is selected, so this step goes inside <r> without a main node, and FindNode then
  // searches all of its children, past the text to the comment.
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_EQ(m_doc->FindNode(kXmlNodeComment), kXmlNodeComment);
  EXPECT_FALSE(m_doc->AddChild(L"x", L"", 0));  // a comment holds no elements
  EXPECT_EQ(Printed(), L"<r>text<!--c--></r>");
}

// SetAttribute and SetAttribute2 write the same attribute: the second call replaces the value "1"
// with "2" instead of adding another k.
TEST_F(XmlDocumentEditTest, AttributesOnElementsOnly) {
  Load("<r>text</r>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->SetAttribute(L"k", L"1"));
  ASSERT_TRUE(m_doc->SetAttribute2(L"k", L"2"));
  // TinyXML puts a value that contains a double quote between single quotes and also escapes the
  // quotes inside, hence j='&quot;q&quot;' in the print.
  ASSERT_TRUE(m_doc->SetAttribute(L"j", L"\"q\""));
  EXPECT_FALSE(m_doc->SetAttribute(L"", L"v"));
  EXPECT_FALSE(m_doc->SetAttribute(nullptr, L"v"));
  EXPECT_FALSE(m_doc->SetAttribute(L"v", nullptr));
  EXPECT_EQ(Printed(), L"<r k=\"2\" j='&quot;q&quot;'>text</r>");
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_EQ(m_doc->FindNode(kXmlNodeText), kXmlNodeText);
  EXPECT_FALSE(m_doc->SetAttribute(L"k", L"3"));
  EXPECT_FALSE(m_doc->RemoveAttribute(L"k"));
}

// An existing attribute keeps its place when its value changes, and a new one goes to the end: a
// stays first with "9", and z follows b.
TEST_F(XmlDocumentEditTest, ChildAttributesAndRemoval) {
  Load("<r><c a=\"1\" b=\"2\"/></r>");
  ASSERT_TRUE(m_doc->FindChild(L"c"));
  ASSERT_TRUE(m_doc->SetChildAttribute(L"a", L"9"));
  ASSERT_TRUE(m_doc->SetChildAttribute2(L"z", L"0"));
  EXPECT_EQ(Printed(), L"<r><c a=\"9\" b=\"2\" z=\"0\" /></r>");
  ASSERT_TRUE(m_doc->EnterChild());
  EXPECT_TRUE(m_doc->RemoveAttribute(L"b"));
  // Removing an attribute that isn't there counts as success. Only a blank or null name is
  // refused.
  EXPECT_TRUE(m_doc->RemoveAttribute(L"missing"));
  EXPECT_FALSE(m_doc->RemoveAttribute(L"  "));
  EXPECT_FALSE(m_doc->RemoveAttribute(nullptr));
  EXPECT_EQ(Printed(), L"<r><c a=\"9\" z=\"0\" /></r>");
}

// Appending puts the nodes of a fragment behind the existing children in their written order. The
// child cursor then goes to the first child of the element, which is still <old>.
TEST_F(XmlDocumentEditTest, ChildFragmentsAppendInOrderAndInsertInReverse) {
  Load("<r><old/></r>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->AddChildXml(L"<a/><b/>"));
  EXPECT_EQ(Printed(), L"<r><old /><a /><b /></r>");
  EXPECT_EQ(ChildTag(), L"old");
  Load("<r><old/></r>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  // Each node goes to the front in turn: <a/> first gives <a /><old />, then <b/> gives <b /><a
  // /><old />. So the fragment ends up reversed, and the first child is <b>.
  ASSERT_TRUE(m_doc->InsertChildXml(L"<a/><b/>"));
  EXPECT_EQ(Printed(), L"<r><b /><a /><old /></r>");
  EXPECT_EQ(ChildTag(), L"b");
  EXPECT_EQ(Tag(), L"r");
}

TEST_F(XmlDocumentEditTest, SiblingFragmentsGoIntoTheParent) {
  Load("<r><x/><y/></r>");
  StandOn(L"y");
  // Blanks and line breaks around the nodes of the fragment add no text nodes. Both nodes go
  // behind <y>, at the end of the parent's children.
  ASSERT_TRUE(m_doc->AddSiblingXml(L"  <!--c-->\n <z k=\"1\">t</z>"));
  EXPECT_EQ(Printed(), L"<r><x /><y /><!--c--><z k=\"1\">t</z></r>");
  EXPECT_EQ(Tag(), L"x");  // the main node moves to the parent's first child
  ASSERT_TRUE(m_doc->InsertSiblingXml(L"<f/>"));
  EXPECT_EQ(Printed(), L"<r><f /><x /><y /><!--c--><z k=\"1\">t</z></r>");
}

// A true result doesn't mean that something was added: words without markup, an empty text and
// null are all accepted and change nothing.
TEST_F(XmlDocumentEditTest, FragmentsThatDoNotParseAddNothing) {
  Load("<r><x/></r>");
  StandOn(L"x");
  EXPECT_TRUE(m_doc->AddSiblingXml(L"not xml"));
  EXPECT_TRUE(m_doc->AddChildXml(L""));
  EXPECT_TRUE(m_doc->AddSiblingXml(nullptr));
  EXPECT_EQ(Printed(), L"<r><x /></r>");
  // Parsing stops at the first node that is not whole; what came before it stays.
  StandOn(L"x");
  // <a/> is whole and is kept. <b> is closed before its <c>, so parsing ends there, and <d/> is
  // not reached although it is well formed.
  EXPECT_TRUE(m_doc->AddChildXml(L"<a/><b><c></b><d/>"));
  EXPECT_TRUE(m_doc->AddChildXml(L"<e/> trailing words"));
  EXPECT_EQ(Printed(), L"<r><x><a /><e /></x></r>");
}

// Unlike AddSibling, AddSiblingXml doesn't create a tree and fails without one. With a tree but no
// main node, the fragment goes to the top level, and the cursor moves to the first top-level node.
TEST_F(XmlDocumentEditTest, FragmentsAtTheTopLevel) {
  EXPECT_FALSE(m_doc->AddSiblingXml(L"<a/>"));  // no tree at all
  Load("<r/>");
  m_doc->ResetCursor();
  ASSERT_TRUE(m_doc->AddSiblingXml(L"<s/>"));
  EXPECT_EQ(Printed(), L"<r /><s />");
  EXPECT_EQ(Tag(), L"r");
  ASSERT_TRUE(m_doc->LeaveToParent());  // main: the document node
  ASSERT_TRUE(m_doc->AddChildXml(L"<!--end-->"));
  EXPECT_EQ(Printed(), L"<r /><s /><!--end-->");
  EXPECT_EQ(ChildTag(), L"r");
}

// A text node can't take children, yet the call returns true. The child cursor is empty
// afterwards, so ChildTag() gives kUntouched.
TEST_F(XmlDocumentEditTest, FragmentIntoANodeThatHoldsNoneMovesTheCursorOnly) {
  Load("<r>text</r>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_EQ(m_doc->FindNode(kXmlNodeText), kXmlNodeText);
  EXPECT_TRUE(m_doc->AddChildXml(L"<a/>"));
  EXPECT_EQ(ChildTag(), kUntouched);
  EXPECT_EQ(Printed(), L"<r>text</r>");
}

// The printed element starts at column zero however deep it lies, and each level below it is
// indented by four blanks.
TEST_F(XmlDocumentEditTest, ElementXmlPrintsTheSubtree) {
  Load("<r><a k=\"1\"><b/></a>text</r>");
  ASSERT_TRUE(m_doc->FindChild(L"a"));
  wchar_t buffer[kBufferChars];
  std::wcscpy(buffer, kUntouched);
  m_doc->GetChildElementXml(buffer, kBufferChars);
  EXPECT_STREQ(buffer, L"<a k=\"1\">\n    <b />\n</a>\n");
  m_doc->GetElementXml(buffer, kBufferChars);
  EXPECT_STREQ(buffer, L"<r>\n    <a k=\"1\">\n        <b />\n    </a>\n    text\n</r>\n");
  std::wcscpy(buffer, kUntouched);
  // Ten characters can't hold the subtree. The getter then writes nothing at all, not even a
  // shortened text.
  m_doc->GetElementXml(buffer, 10);  // does not fit
  EXPECT_STREQ(buffer, kUntouched);
  ASSERT_TRUE(m_doc->EnterChild());
  // Clears the main node but stays among the children of <r>, so FindNode can still find the text
  // there. A text is no element, so GetElementXml leaves the buffer alone.
  m_doc->ResetMainCursor();
  ASSERT_EQ(m_doc->FindNode(kXmlNodeText), kXmlNodeText);
  m_doc->GetElementXml(buffer, kBufferChars);
  EXPECT_STREQ(buffer, kUntouched);
}

// TinyXML prints by following the next-sibling links, so a wrong previous-sibling link would not
// show in the printed tree. That is why this test walks the list in both directions.
TEST_F(XmlDocumentEditTest, InsertNodeBeforeTheFirstChildKeepsLinksBothWays) {
  Load("<r><a/><b/></r>");
  StandOn(L"a");
  ASSERT_TRUE(m_doc->InsertNode(kXmlNodeComment, L"note"));
  EXPECT_EQ(Tag(), L"#comment");
  EXPECT_EQ(m_doc->GetNodeType(), kXmlNodeComment);

  const TiXmlElement* root = m_doc->GetTree()->FirstChildElement("r");
  ASSERT_NE(root, nullptr);
  std::vector<const TiXmlNode*> forwards;
  for (const TiXmlNode* n = root->FirstChild(); n; n = n->NextSibling()) forwards.push_back(n);
  std::vector<const TiXmlNode*> backwards;
  // Walks from the last child to the first and puts each node at the front, so the result equals
  // the forward list only when both chains hold the same nodes in the same order.
  for (const TiXmlNode* n = root->LastChild(); n; n = n->PreviousSibling()) backwards.insert(backwards.begin(), n);
  EXPECT_EQ(forwards, backwards);
  ASSERT_EQ(forwards.size(), 3u);
  EXPECT_NE(forwards[0]->ToComment(), nullptr);
  EXPECT_EQ(Printed(), L"<r><!--note--><a /><b /></r>");
}

// Text, CDATA, comment and unknown nodes go into the main node <r>. A declaration goes to the top
// level instead, here behind <r>. The two "nothing" kinds succeed without adding a node, and the
// kinds 5 and 0 are refused.
TEST_F(XmlDocumentEditTest, AddNodeOfEachKind) {
  Load("<r/>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  const struct {
    int kind;
    const wchar_t* text;
    BOOL result;
  } cases[] = {
      {kXmlNodeText, L"t&", TRUE},       {kXmlNodeCData, L"<c>", TRUE}, {kXmlNodeComment, L"m", TRUE},
      {kXmlNodeUnknown, L"!X y", TRUE},  {kXmlNodeNothing, L"z", TRUE}, {kXmlNodeNothingToo, L"z", TRUE},
      {kXmlNodeDeclaration, L"1.0", TRUE}, {5, L"z", FALSE},          {0, L"z", FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_doc->AddNode(c.kind, c.text), c.result) << c.kind;
    EXPECT_EQ(Tag(), L"r") << c.kind;  // the cursor stays
  }
  EXPECT_EQ(Printed(), L"<r>t&amp;<![CDATA[<c>]]><!--m--><!X y></r><?xml version=\"1.0\" ?>");
  // The element kinds work like AddSibling: the new elements go behind the last top-level node,
  // and the main node moves to each of them. The other kinds leave the cursor where it was.
  ASSERT_TRUE(m_doc->AddNode(kXmlNodeElement, L"e"));
  ASSERT_TRUE(m_doc->AddNode(kXmlNodeElementToo, L"f"));
  EXPECT_EQ(Tag(), L"f");
  EXPECT_EQ(Printed(), L"<r>t&amp;<![CDATA[<c>]]><!--m--><!X y></r><?xml version=\"1.0\" ?><e /><f />");
}

// Without a tree, adding and inserting both fail, even for a declaration, which needs no main
// node. Unlike AddSibling, these kinds don't create a tree.
TEST_F(XmlDocumentEditTest, NodesNeedAPlaceThatHoldsThem) {
  EXPECT_FALSE(m_doc->AddNode(kXmlNodeComment, L"c"));  // no tree
  EXPECT_FALSE(m_doc->AddNode(kXmlNodeDeclaration, L"1.0"));
  EXPECT_FALSE(m_doc->InsertNode(kXmlNodeComment, L"c"));
  EXPECT_FALSE(m_doc->InsertNode(kXmlNodeDeclaration, L"1.0"));
  Load("<r><!--c--></r>");
  EXPECT_FALSE(m_doc->AddNode(kXmlNodeText, L"top"));  // texts stay inside elements
  EXPECT_FALSE(m_doc->InsertNode(kXmlNodeCData, L"top"));
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_EQ(m_doc->FindNode(kXmlNodeComment), kXmlNodeComment);
  EXPECT_FALSE(m_doc->AddNode(kXmlNodeText, L"in a comment"));
  EXPECT_EQ(Printed(), L"<r><!--c--></r>");
}

// With no main node, the comment goes behind <r> at the end of the top level and becomes the main
// node. A declaration goes to the very front, whatever stands there.
TEST_F(XmlDocumentEditTest, InsertNodeAtTheTopLevelAndDeclarationsFirst) {
  Load("<r/>");
  m_doc->ResetCursor();
  ASSERT_TRUE(m_doc->InsertNode(kXmlNodeComment, L"end"));
  EXPECT_EQ(Tag(), L"#comment");
  ASSERT_TRUE(m_doc->LeaveToParent());  // the parent became the document node
  ASSERT_TRUE(m_doc->InsertNode(kXmlNodeDeclaration, L"1.0"));
  EXPECT_EQ(m_doc->GetNodeType(), kXmlNodeDeclaration);  // still on the document node
  EXPECT_EQ(Printed(), L"<?xml version=\"1.0\" ?><r /><!--end-->");
  ASSERT_TRUE(m_doc->InsertNode(kXmlNodeNothing, L""));
  ASSERT_FALSE(m_doc->InsertNode(3, L""));
}

// The cursor is on <b>, but the element becomes the first child, just as with InsertSibling.
TEST_F(XmlDocumentEditTest, InsertNodeOfElementKindInsertsASibling) {
  Load("<r><a/><b/></r>");
  StandOn(L"b");
  ASSERT_TRUE(m_doc->InsertNode(kXmlNodeElement, L"n"));
  EXPECT_EQ(Tag(), L"n");
  EXPECT_EQ(Printed(), L"<r><n /><a /><b /></r>");
}

// After a removal the main node is the previous element, if there is one. Before <a> there is only
// a comment, which doesn't count, so no main node is left and the next search starts with the
// first remaining element, <b>.
TEST_F(XmlDocumentEditTest, RemovingTheFirstElementChildLetsTheSearchGoOn) {
  Load("<r><!--c--><a/><b/><c/></r>");
  StandOn(L"a");
  ASSERT_TRUE(m_doc->RemoveMainElement());
  EXPECT_EQ(m_doc->GetNodeType(), 0);
  ASSERT_TRUE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(Tag(), L"b");
  // A later element leaves its previous sibling as the main node.
  ASSERT_TRUE(m_doc->FindSibling(L"c"));
  ASSERT_TRUE(m_doc->RemoveMainElement());
  EXPECT_EQ(Tag(), L"b");
  EXPECT_FALSE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(Printed(), L"<r><!--c--><b /></r>");
  m_doc->ResetCursor();
  EXPECT_TRUE(m_doc->RemoveMainElement());  // nothing to remove, still 1
}

// The child cursor steps back to the previous element: from <b> to <a>, then to none. A further
// call has nothing to remove and still succeeds, and the main node stays on <r>.
TEST_F(XmlDocumentEditTest, RemovingTheChildElement) {
  Load("<r><a/><b/></r>");
  ASSERT_TRUE(m_doc->FindChild(L"b"));
  ASSERT_TRUE(m_doc->RemoveChildElement());
  EXPECT_EQ(ChildTag(), L"a");
  EXPECT_EQ(Tag(), L"r");
  ASSERT_TRUE(m_doc->RemoveChildElement());
  EXPECT_EQ(ChildTag(), kUntouched);
  EXPECT_TRUE(m_doc->RemoveChildElement());
  EXPECT_EQ(Printed(), L"<r />");
}

// Here the previous node may be of another kind: after the comment is removed, the element <a> is
// the main node. Without a main node the call fails, where RemoveMainElement reports success.
TEST_F(XmlDocumentEditTest, RemoveMainNodeOfEachKind) {
  Load("<r>first<a/><!--c--></r>");
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_EQ(m_doc->FindNode(kXmlNodeText), kXmlNodeText);
  ASSERT_TRUE(m_doc->RemoveMainNode());
  EXPECT_EQ(m_doc->GetNodeType(), 0);
  ASSERT_EQ(m_doc->FindNode(kXmlNodeComment), kXmlNodeComment);
  ASSERT_TRUE(m_doc->RemoveMainNode());
  EXPECT_EQ(Tag(), L"a");
  EXPECT_EQ(Printed(), L"<r><a /></r>");
  EXPECT_TRUE(m_doc->RemoveMainNode());
  EXPECT_EQ(Printed(), L"<r />");
  EXPECT_FALSE(m_doc->RemoveMainNode());  // no main node
  m_doc->ResetCursor();
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->LeaveToParent());
  EXPECT_FALSE(m_doc->RemoveMainNode());  // the document node stays
  EXPECT_EQ(Printed(), L"<r />");
}

// AddCData writes into the main node <r>, behind its text, and AddChildCData into the selected
// child <c>. That is why the sections added last are printed first.
TEST_F(XmlDocumentEditTest, CDataSections) {
  Load("<r><c/>t</r>");
  ASSERT_TRUE(m_doc->FindChild(L"c"));
  ASSERT_TRUE(m_doc->AddCData(L"x<y"));
  ASSERT_TRUE(m_doc->AddCDataInt(12));
  ASSERT_TRUE(m_doc->AddChildCData(L"]"));
  ASSERT_TRUE(m_doc->AddChildCDataInt(-3));
  EXPECT_EQ(Printed(), L"<r><c><![CDATA[]]]><![CDATA[-3]]></c>t<![CDATA[x<y]]><![CDATA[12]]></r>");
  m_doc->ResetChildCursor();
  EXPECT_FALSE(m_doc->AddChildCData(L"no child"));
  m_doc->ResetCursor();
  EXPECT_FALSE(m_doc->AddCData(L"no main"));
}

// The first call gives the empty <e> a text node, and the second replaces its content, so "one" is
// gone. When the main node is itself a text, its own content changes. A comment is refused.
TEST_F(XmlDocumentEditTest, SetTextAppendsOnceThenReplaces) {
  Load("<r><e/><!--c--></r>");
  StandOn(L"e");
  ASSERT_TRUE(m_doc->SetText(L"one"));
  ASSERT_TRUE(m_doc->SetText(L"two"));
  EXPECT_EQ(Printed(), L"<r><e>two</e><!--c--></r>");
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_EQ(m_doc->FindNode(kXmlNodeText), kXmlNodeText);
  ASSERT_TRUE(m_doc->SetText(L"three"));
  EXPECT_EQ(Printed(), L"<r><e>three</e><!--c--></r>");
  StandOn(L"e");
  ASSERT_TRUE(m_doc->FindNode(kXmlNodeComment));
  EXPECT_FALSE(m_doc->SetText(L"into a comment"));
  m_doc->ResetCursor();
  EXPECT_FALSE(m_doc->SetText(L"nowhere"));
}

// The bytes C4 E3 are 你 in GBK and are not valid UTF-8, so the document counts as legacy. Names
// and texts added as wide strings are then stored in that code page too.
TEST_F(XmlDocumentEditTest, LegacyDocumentsTakeWideTextInTheirCodePage) {
  Load("<r>\xC4\xE3</r>");
  ASSERT_FALSE(m_doc->IsUtf8());
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  ASSERT_TRUE(m_doc->AddChild(L"好", L"你", 0));
  ASSERT_TRUE(m_doc->AddChild(L"e", L"\U0001F600", 0));  // not in the code page: '?'
  const TiXmlElement* added = m_doc->GetTree()->RootElement()->FirstChildElement();
  ASSERT_NE(added, nullptr);
  // Looks at the bytes in the tree itself, since Printed() turns them back into wide characters
  // and would not show which encoding they are stored in.
  EXPECT_STREQ(added->Value(), "\xBA\xC3");
  EXPECT_STREQ(added->GetText(), "\xC4\xE3");
  EXPECT_EQ(Printed(), L"<r>你<好>你</好><e>?</e></r>");
}

}  // namespace
