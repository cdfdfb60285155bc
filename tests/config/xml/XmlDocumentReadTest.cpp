// The document's cursor, its reading operations and the conversion of its text.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <string>

#include "support/DebugCapture.h"
#include "support/TestServices.h"
#include "config/xml/XmlDocument.h"
#include "platform/Kernel.h"

using namespace Orvic;

namespace {

// Readers make documents directly and delete them; the component path is tested on its own.
using DocumentPtr = std::unique_ptr<XmlDocument>;

// A marker that no reader is expected to produce, so a test can tell "nothing was written" from
// "an empty string was written". The two differ: a missing attribute leaves the marker standing,
// while an attribute index out of range writes an empty string over it.
constexpr const wchar_t* kReadUntouched = L"(untouched)";
// Read passes its count on as the buffer's size without checking it, so a count given to it must
// not exceed this.
constexpr int kReadBufferChars = 256;

// The tests lean on details of this text: the first Item spells its attribute "ID" and the second
// "id", the comment stands before both, and group begins with an element, so its "tail" does not
// count as its text.
const char* const kSample =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE root>\n"
    "<root>\n"
    "  <!-- note -->\n"
    "  <Item ID=\"1\" name=\"first\">one</Item>\n"
    "  <item id=\"2\"><![CDATA[<raw>]]></item>\n"
    "  <group><sub/>tail</group>\n"
    "</root>\n"
    "<second/>\n";

// Each test gets a document of its own, so no tree, cursor or bookmark carries over. The cursor
// has two levels: FindSibling moves the main node, FindChild moves the child node below it,
// EnterChild makes that child the main node, and LeaveToParent goes back up with the node just
// left as the child. The helpers read through that cursor, so what they answer depends on the
// searches made before them.
class XmlDocumentReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    m_doc.reset(new XmlDocument);
  }

  // A failed ASSERT_TRUE ends only this helper, not the test that called it; the test then runs on
  // against a document without a tree.
  void Load(const char* text) { ASSERT_TRUE(m_doc->LoadXmlText(text)) << text; }

  // Runs a text reader into a buffer that starts as kReadUntouched; answers what the buffer holds.
  template <class Reader>
  std::wstring Read(Reader reader, BOOL* result = nullptr, int count = kReadBufferChars) {
    wchar_t buffer[kReadBufferChars];
    std::wcscpy(buffer, kReadUntouched);
    // The answer and the buffer are kept apart because they do not follow each other: some readers
    // answer TRUE and write nothing, for instance GetTagName on the document node.
    const BOOL r = reader(buffer, count);
    if (result) *result = r;
    return buffer;
  }
  std::wstring Tag() {
    return Read([&](wchar_t* b, int n) { return m_doc->GetTagName(b, n); });
  }
  std::wstring ChildTag() {
    return Read([&](wchar_t* b, int n) { return m_doc->GetChildTagName(b, n); });
  }
  std::wstring Text() {
    return Read([&](wchar_t* b, int n) { return m_doc->GetText(b, n); });
  }
  std::wstring Attribute(const wchar_t* name, BOOL* result = nullptr) {
    return Read([&](wchar_t* b, int n) { return m_doc->GetAttribute(name, b, n); }, result);
  }

  DocumentPtr m_doc;
};

TEST_F(XmlDocumentReadTest, FindChildOnAFreshCursorEntersTheFirstTopLevelElement) {
  Load(kSample);
  // With no main node yet, one call does two steps: it takes the first top-level element, root, as
  // the main node and then finds that element's first child. The declaration and the DOCTYPE are
  // passed over.
  ASSERT_TRUE(m_doc->FindChild(nullptr));
  EXPECT_EQ(Tag(), L"root");
  EXPECT_EQ(ChildTag(), L"Item");
}

TEST_F(XmlDocumentReadTest, TagSearchIgnoresCaseButAttributeLookupDoesNot) {
  Load(kSample);
  ASSERT_TRUE(m_doc->FindSibling(L"ROOT"));
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_TRUE(m_doc->FindSibling(L"item"));
  EXPECT_EQ(Tag(), L"Item");
  BOOL result = -1;
  EXPECT_EQ(Attribute(L"id", &result), kReadUntouched);
  EXPECT_FALSE(result);
  EXPECT_EQ(Attribute(L"ID", &result), L"1");
  EXPECT_TRUE(result);
  // The search goes on after the main node.
  ASSERT_TRUE(m_doc->FindSibling(L"item"));
  EXPECT_EQ(Attribute(L"id"), L"2");
  // A search that fails leaves the main node where it was, so the second item can still be read
  // afterwards.
  EXPECT_FALSE(m_doc->FindSibling(L"item"));
  EXPECT_EQ(Attribute(L"id"), L"2");
}

TEST_F(XmlDocumentReadTest, FindChildVisitsNamedChildrenInDocumentOrder) {
  Load("<list><k>1</k><x/><K>2</K><!--c--><k>3</k></list>");
  ASSERT_TRUE(m_doc->FindSibling(L"list"));
  std::wstring seen;
  // Each call goes on after the child found last, which is what ends this loop. It stops at k, K
  // and k, reading "1", "2" and "3", and skips x and the comment.
  while (m_doc->FindChild(L"k")) {
    seen += Read([&](wchar_t* b, int n) { return m_doc->GetChildText(b, n); });
  }
  EXPECT_EQ(seen, L"123");
  EXPECT_EQ(ChildTag(), L"k");  // the failed search left the cursor on the last match
}

TEST_F(XmlDocumentReadTest, EnterChildWithoutChildNodeStandsBeforeTheFirstChild) {
  Load(kSample);
  ASSERT_TRUE(m_doc->FindSibling(L"root"));
  // No child was searched for, so root becomes the parent and there is no main node: the type
  // reads 0 and the tag is not written until FindSibling takes the first element.
  ASSERT_TRUE(m_doc->EnterChild());
  EXPECT_EQ(m_doc->GetNodeType(), 0);
  EXPECT_EQ(Tag(), kReadUntouched);
  ASSERT_TRUE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(Tag(), L"Item");
}

TEST_F(XmlDocumentReadTest, EnterChildNeedsAnElement) {
  Load(kSample);
  EXPECT_FALSE(m_doc->EnterChild());  // no main node
  ASSERT_TRUE(m_doc->FindSibling(L"root"));
  // No comment follows root at its own level, so the search goes down to root's children and stops
  // at " note ". A comment can't be entered, and the refusal leaves the cursor on it.
  ASSERT_EQ(m_doc->FindNode(kXmlNodeComment), kXmlNodeComment);
  EXPECT_FALSE(m_doc->EnterChild());
  EXPECT_EQ(Tag(), L"#comment");
}

TEST_F(XmlDocumentReadTest, LeavingATopLevelElementStandsOnTheDocumentNode) {
  Load(kSample);
  ASSERT_TRUE(m_doc->FindSibling(L"root"));
  ASSERT_TRUE(m_doc->LeaveToParent());
  // The document node answers with the declaration's type, so that type alone does not prove that
  // the cursor stands on a declaration.
  EXPECT_EQ(m_doc->GetNodeType(), kXmlNodeDeclaration);
  BOOL result = 0;
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetTagName(b, n); }, &result), kReadUntouched);
  EXPECT_TRUE(result);
  EXPECT_EQ(ChildTag(), L"root");
  // The document node has no parent, so the way up ends here.
  EXPECT_FALSE(m_doc->LeaveToParent());
}

TEST_F(XmlDocumentReadTest, CDataTextIsNamedBySectionOnlyAtChildLevel) {
  Load(kSample);
  // On the fresh cursor this enters root and finds "Item", since tags match without regard to
  // case; the same call again moves on to the second item, which holds the CDATA section.
  ASSERT_TRUE(m_doc->FindChild(L"item"));
  ASSERT_TRUE(m_doc->FindChild(L"item"));
  ASSERT_EQ(ChildTag(), L"item");
  ASSERT_TRUE(m_doc->EnterChild());  // main: the second item
  ASSERT_TRUE(m_doc->EnterChild());  // before its first child
  ASSERT_EQ(m_doc->FindNode(kXmlNodeText), kXmlNodeText);
  // The same node has two names: "#text" when it is the main node and "#cdata-section" when it is
  // the child. Code that compares these names must know which level it reads.
  EXPECT_EQ(Tag(), L"#text");
  EXPECT_EQ(Text(), L"<raw>");
  ASSERT_TRUE(m_doc->LeaveToParent());
  EXPECT_EQ(Tag(), L"item");
  EXPECT_EQ(ChildTag(), L"#cdata-section");
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetChildText(b, n); }), L"<raw>");
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetElementText(b, n); }), L"<raw>");
}

TEST_F(XmlDocumentReadTest, TextOfEachKindOfNode) {
  Load(kSample);
  ASSERT_EQ(m_doc->FindNode(kXmlNodeDeclaration), kXmlNodeDeclaration);
  BOOL result = 0;
  // Only the answer is checked for a declaration; what the buffer then holds is left open.
  Read([&](wchar_t* b, int n) { return m_doc->GetText(b, n); }, &result);
  EXPECT_TRUE(result);
  ASSERT_EQ(m_doc->FindNode(kXmlNodeUnknown), kXmlNodeUnknown);
  EXPECT_EQ(Tag(), L"!DOCTYPE root");
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetText(b, n); }, &result), kReadUntouched);
  EXPECT_FALSE(result);
  ASSERT_TRUE(m_doc->FindSibling(L"root"));
  ASSERT_TRUE(m_doc->FindChild(nullptr));
  ASSERT_TRUE(m_doc->EnterChild());
  EXPECT_EQ(Text(), L"one");
  // The comment stands before Item and the search runs forward, so the main position is reset
  // first. The parent stays root, which is why group is found among its children afterwards.
  m_doc->ResetMainCursor();
  ASSERT_EQ(m_doc->FindNode(kXmlNodeComment), kXmlNodeComment);
  EXPECT_EQ(Tag(), L"#comment");
  EXPECT_EQ(Text(), L" note ");
  // An element whose first child is an element has no text of its own.
  ASSERT_TRUE(m_doc->FindSibling(L"group"));
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetText(b, n); }, &result), kReadUntouched);
  EXPECT_TRUE(result);
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetElementText(b, n); }, &result), kReadUntouched);
  EXPECT_FALSE(result);
}

TEST_F(XmlDocumentReadTest, FindNodeStopsAtTheDocumentTypeForElements) {
  Load(kSample);
  // GetNodeType reports the DOCTYPE as an element, and FindNode goes by the same view, so it stops
  // there before it reaches root. FindSibling does pass over the DOCTYPE, so it is the call that
  // finds real elements.
  EXPECT_EQ(m_doc->FindNode(kXmlNodeElement), kXmlNodeElement);
  EXPECT_EQ(m_doc->GetNodeType(), kXmlNodeElement);
  EXPECT_EQ(Tag(), L"!DOCTYPE root");
  // Asked for the kind it stands on, it stays.
  EXPECT_EQ(m_doc->FindNode(kXmlNodeElement), kXmlNodeElement);
  EXPECT_EQ(Tag(), L"!DOCTYPE root");
}

TEST_F(XmlDocumentReadTest, FindNodeFollowsOnlyTheChainOfFirstChildren) {
  // "deep" comes first in the text but lies one level further down: the search looks through b and
  // its siblings before it would go on to b's own children, so "second" is found.
  Load("<a><b><c/><!--deep--></b><!--second--></a>");
  ASSERT_TRUE(m_doc->FindSibling(L"a"));
  // From a: a's siblings, then a's first child b and its siblings (the comment "second").
  ASSERT_EQ(m_doc->FindNode(kXmlNodeComment), kXmlNodeComment);
  EXPECT_EQ(Text(), L"second");
  m_doc->ResetCursor();
  // A kind that no node has gives -1, and the cursor stays before the first node.
  EXPECT_EQ(m_doc->FindNode(99), -1);
  EXPECT_EQ(m_doc->GetNodeType(), 0);
}

TEST_F(XmlDocumentReadTest, NodeTypes) {
  Load("<?xml version=\"1.0\"?><!DOCTYPE d><r>t<!--c--><e/></r>");
  // The kind to search for and the type reported are listed separately because they differ for the
  // DOCTYPE: it is found as unknown but reported as an element.
  const struct {
    int findKind;
    int type;
  } cases[] = {{kXmlNodeDeclaration, kXmlNodeDeclaration}, {kXmlNodeUnknown, kXmlNodeElement}};
  for (const auto& c : cases) {
    m_doc->ResetCursor();
    ASSERT_EQ(m_doc->FindNode(c.findKind), c.findKind);
    EXPECT_EQ(m_doc->GetNodeType(), c.type) << c.findKind;
  }
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  EXPECT_EQ(m_doc->GetNodeType(), kXmlNodeElement);
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_EQ(m_doc->FindNode(kXmlNodeText), kXmlNodeText);
  EXPECT_EQ(m_doc->GetNodeType(), kXmlNodeText);
  ASSERT_EQ(m_doc->FindNode(kXmlNodeComment), kXmlNodeComment);
  EXPECT_EQ(m_doc->GetNodeType(), kXmlNodeComment);
}

TEST_F(XmlDocumentReadTest, AttributeNamesByIndex) {
  Load(kSample);
  ASSERT_TRUE(m_doc->FindSibling(L"root"));
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_TRUE(m_doc->FindSibling(L"Item"));
  auto nameAt = [&](int index) {
    return Read([&](wchar_t* b, int n) { return m_doc->GetAttributeNameAt(index, b, n); });
  };
  EXPECT_EQ(nameAt(0), L"ID");
  EXPECT_EQ(nameAt(1), L"name");
  // Two attributes make 0 and 1 the valid indexes. Outside them, or with no main node at all, the
  // buffer is overwritten with an empty string rather than left alone.
  EXPECT_EQ(nameAt(2), L"");
  EXPECT_EQ(nameAt(-1), L"");
  m_doc->ResetCursor();
  EXPECT_EQ(nameAt(0), L"");
  EXPECT_FALSE(m_doc->GetAttributeNameAt(0, nullptr, 10));
}

TEST_F(XmlDocumentReadTest, ResultsThatDoNotFitAreNotWritten) {
  Load(kSample);
  ASSERT_TRUE(m_doc->FindChild(L"Item"));
  ASSERT_TRUE(m_doc->EnterChild());  // main: Item
  const struct {
    const char* what;
    std::function<BOOL(wchar_t*, int)> reader;
    int fits;  // the smallest count that takes the result
    BOOL result;
  } cases[] = {
      {"tag", [&](wchar_t* b, int n) { return m_doc->GetTagName(b, n); }, 5, TRUE},
      {"text", [&](wchar_t* b, int n) { return m_doc->GetText(b, n); }, 4, TRUE},
      {"element text", [&](wchar_t* b, int n) { return m_doc->GetElementText(b, n); }, 4, TRUE},
      {"attribute", [&](wchar_t* b, int n) { return m_doc->GetAttribute(L"name", b, n); }, 6, TRUE},
  };
  for (const auto& c : cases) {
    BOOL result = -1;
    // The count includes the closing zero: "Item" needs 5, so with 4 nothing is written, not even
    // a shortened text.
    EXPECT_EQ(Read(c.reader, &result, c.fits - 1), kReadUntouched) << c.what;
    // The answer is TRUE even when the result did not fit, so a caller can't learn from it that
    // the buffer was left untouched.
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_NE(Read(c.reader, &result, c.fits), kReadUntouched) << c.what;
  }
  // Attribute names by index differ from the other readers: "name" needs 5, and a count of 4 gives
  // an empty string instead of leaving the buffer as it was.
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetAttributeNameAt(1, b, n); }, nullptr, 4), L"");
}

TEST_F(XmlDocumentReadTest, LineEndsOfTextAreNormalised) {
  Load("<a><![CDATA[x\r\ny\rz]]></a>");
  ASSERT_TRUE(m_doc->FindSibling(L"a"));
  // CR LF becomes one line feed and so does a lone CR, also inside a CDATA section: the six
  // characters loaded are read back as five.
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetElementText(b, n); }), L"x\ny\nz");
}

TEST_F(XmlDocumentReadTest, TextEncodingFollowsTheBytes) {
  const struct {
    const char* what;
    const char* text;
    bool utf8;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF<a v=\"\xE4\xBD\xA0\xE5\xA5\xBD\">\xE4\xBD\xA0\xE5\xA5\xBD</a>", true},
      {"valid UTF-8", "<a v=\"\xE4\xBD\xA0\xE5\xA5\xBD\">\xE4\xBD\xA0\xE5\xA5\xBD</a>", true},
      {"legacy code page", "<a v=\"\xC4\xE3\xBA\xC3\">\xC4\xE3\xBA\xC3</a>", false},
  };
  // The same two characters are spelled in UTF-8 and in the legacy code page. Bytes that are not
  // valid UTF-8 switch the whole document to the code page, and each load replaces the tree and
  // decides this again.
  for (const auto& c : cases) {
    ASSERT_TRUE(m_doc->LoadXmlText(c.text)) << c.what;
    EXPECT_EQ(m_doc->IsUtf8(), c.utf8) << c.what;
    ASSERT_TRUE(m_doc->FindSibling(L"a"));
    EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetElementText(b, n); }), L"你好") << c.what;
    EXPECT_EQ(Attribute(L"v"), L"你好") << c.what;
    // Names go the other way through the same conversion.
    ASSERT_TRUE(m_doc->SetAttribute(L"名", L"值"));
    EXPECT_EQ(Attribute(L"名"), L"值") << c.what;
  }
}

TEST_F(XmlDocumentReadTest, LegacyTagsAreComparedAsCharacters) {
  // "\x81\x41" and "\x81\x61" are two different characters whose second bytes are 'A' and 'a'.
  Load("<r><\x81\x41/><\x81\x61 k=\"2\"/></r>");
  ASSERT_FALSE(m_doc->IsUtf8());
  std::wstring lower;
  // The name is made with the code page the document itself uses, so the search compares like with
  // like.
  ASSERT_TRUE(plat::CodePageToWide(plat::GetLegacyCodePage(), "\x81\x61", lower));
  ASSERT_TRUE(m_doc->FindSibling(L"r"));
  // Folding case byte by byte would take the two tags for one and stop at the first element, which
  // has no k. Reading "2" shows that the second was found.
  ASSERT_TRUE(m_doc->FindChild(lower.c_str()));
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetChildAttribute(L"k", b, n); }), L"2");
}

TEST_F(XmlDocumentReadTest, WideTextLoadsAsUtf8) {
  ASSERT_TRUE(m_doc->LoadXmlTextW(L"<a>你好</a>"));
  EXPECT_TRUE(m_doc->IsUtf8());
  ASSERT_TRUE(m_doc->FindSibling(L"a"));
  EXPECT_EQ(Text(), L"你好");
  // Loading wide text again, now with a tree in place, replaces it.
  ASSERT_TRUE(m_doc->LoadXmlTextW(L"<b>x</b>"));
  // The failed search does not move the cursor, so the next line still finds b from the start of
  // the new tree.
  EXPECT_FALSE(m_doc->FindSibling(L"a"));
  EXPECT_TRUE(m_doc->FindSibling(L"b"));
}

TEST_F(XmlDocumentReadTest, TextThatDoesNotParseLeavesNoTree) {
  // The services and the capture are in place before the first load, so a line logged by any of
  // the cases would be counted at the end.
  OrvicTest::ScopedSharedServices services;
  OrvicTest::DebugCapture debug;
  const struct {
    const char* what;
    std::function<BOOL(XmlDocument&)> load;
  } cases[] = {
      {"unclosed", [](XmlDocument& d) { return d.LoadXmlText("<a><b></a>"); }},
      {"empty", [](XmlDocument& d) { return d.LoadXmlText(""); }},
      {"blank", [](XmlDocument& d) { return d.LoadXmlText(" \r\n "); }},
      {"null", [](XmlDocument& d) { return d.LoadXmlText(nullptr); }},
      {"plain words", [](XmlDocument& d) { return d.LoadXmlText("not xml"); }},
      {"wide unclosed", [](XmlDocument& d) { return d.LoadXmlTextW(L"<a><b></a>"); }},
      {"wide null", [](XmlDocument& d) { return d.LoadXmlTextW(nullptr); }},
  };
  for (const auto& c : cases) {
    // Every case starts from a good tree with a cursor and a bookmark, so the failed load has
    // something to drop: a text that does not parse takes the earlier tree with it.
    Load(kSample);
    ASSERT_TRUE(m_doc->FindSibling(L"root"));
    ASSERT_TRUE(m_doc->SaveBookmark(L"mark"));
    EXPECT_FALSE(c.load(*m_doc)) << c.what;
    EXPECT_FALSE(m_doc->IsLoaded()) << c.what;
    EXPECT_FALSE(m_doc->RestoreBookmark(L"mark")) << c.what;
    EXPECT_EQ(m_doc->GetBookmarkBucketSize(L"mark"), 0) << c.what;
    // Reading and walking act as on an empty tree.
    EXPECT_FALSE(m_doc->FindSibling(nullptr)) << c.what;
    EXPECT_FALSE(m_doc->FindChild(nullptr)) << c.what;
    EXPECT_EQ(m_doc->FindNode(kXmlNodeElement), -1) << c.what;
    EXPECT_EQ(m_doc->GetNodeType(), 0) << c.what;
    EXPECT_EQ(Tag(), kReadUntouched) << c.what;
    EXPECT_EQ(Read([&](wchar_t* b, int n) {
                m_doc->GetDocumentTextW(b, n);
                return TRUE;
              }),
              kReadUntouched)
        << c.what;
  }
  // The document itself stays silent about a failed load; a caller that wants the failure on
  // record has to log it.
  EXPECT_TRUE(debug.lines().empty());
  EXPECT_EQ(services.Logger().GetLineCount(), 0u);
}

TEST_F(XmlDocumentReadTest, AFreshDocumentActsAsAnEmptyTree) {
  EXPECT_FALSE(m_doc->IsLoaded());
  EXPECT_TRUE(m_doc->IsUtf8());
  EXPECT_FALSE(m_doc->FindChild(L"x"));
  EXPECT_FALSE(m_doc->LeaveToParent());
  EXPECT_FALSE(m_doc->RestoreBookmark(L"x"));
  EXPECT_EQ(m_doc->FindNode(kXmlNodeComment), -1);
  BOOL result = 0;
  EXPECT_EQ(Read([&](wchar_t* b, int n) { return m_doc->GetText(b, n); }, &result), kReadUntouched);
  // Having no main node is not an error for this reader: it answers TRUE and writes nothing. A
  // null buffer, by contrast, is answered with FALSE.
  EXPECT_TRUE(result);
  EXPECT_FALSE(m_doc->GetTagName(nullptr, 10));
  EXPECT_FALSE(m_doc->GetText(nullptr, 10));
  EXPECT_EQ(m_doc->GetComponentId(), kXmlDocumentId);
  EXPECT_EQ(m_doc->GetVersion(), 1);
  EXPECT_EQ(m_doc->Reserved32(), nullptr);
}

TEST_F(XmlDocumentReadTest, FindChildInsideAnElementWithoutElementsStaysThere) {
  Load("<x><a>text only</a></x>");
  ASSERT_TRUE(m_doc->FindChild(L"a"));
  ASSERT_TRUE(m_doc->EnterChild());  // parent x, main a
  ASSERT_TRUE(m_doc->EnterChild());  // parent a, main before its first child
  // The document does have a top-level x, but below a parent the search does not start over from
  // the top as it does on a fresh cursor. It looks only among the children of a, finds no element
  // and stays put.
  EXPECT_FALSE(m_doc->FindChild(L"x"));
  EXPECT_FALSE(m_doc->FindChild(nullptr));
  EXPECT_EQ(m_doc->GetNodeType(), 0);
}

}  // namespace
