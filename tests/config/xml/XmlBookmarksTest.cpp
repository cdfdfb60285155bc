// Bookmarks of cursor positions: buckets, overwriting, growth, levels and removal.
#include <gtest/gtest.h>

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

// Must agree with the number of buckets in the document, or the names chosen here would not
// collide there and the size checks would fail.
constexpr int kBuckets = 7;

// Repeats the document's own spread of names over buckets, the sum of the character codes modulo
// 7. For example a is 97 and h is 104, and both leave 6.
int BucketOf(const std::wstring& asciiName) {
  int sum = 0;
  for (const wchar_t c : asciiName) sum += static_cast<int>(c);
  return sum % kBuckets;
}

// count ASCII names that share the bucket of "a".
std::vector<std::wstring> NamesOfOneBucket(std::size_t count) {
  std::vector<std::wstring> names;
  // Tries n0, n1, n2 and so on, and keeps those that land in bucket 6. The first four are n2, n9,
  // n12 and n19.
  for (int i = 0; names.size() < count; ++i) {
    std::wstring name = L"n" + std::to_wstring(i);
    if (BucketOf(name) == BucketOf(L"a")) names.push_back(name);
  }
  return names;
}

// Gives each test a fresh document in which r holds a, b and c, and a holds x. Every element below
// r has an id equal to its tag, so reading the id tells where the cursor stands.
class XmlBookmarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvicTest::EnsureSharedServices();
    m_doc.reset(new XmlDocument);
    ASSERT_TRUE(m_doc->LoadXmlText("<r><a id=\"a\"><x id=\"x\"/></a><b id=\"b\"/><c id=\"c\"/></r>"));
  }

  // Main node := the child of r with that id.
  void StandOn(const wchar_t* name) {
    // Starting from the top makes the result independent of where the cursor was, so tests can
    // call this at any point.
    m_doc->ResetCursor();
    ASSERT_TRUE(m_doc->FindChild(name));
    ASSERT_TRUE(m_doc->EnterChild());
  }

  // Reads the id through the given reader. The buffer starts as a dash, which is what comes back
  // when the reader has no node to read from and leaves the buffer alone.
  std::wstring Read(BOOL (XmlDocument::*reader)(const wchar_t*, wchar_t*, int)) {
    wchar_t buffer[64] = L"-";
    (m_doc.get()->*reader)(L"id", buffer, 64);
    return buffer;
  }
  std::wstring MainId() { return Read(&XmlDocument::GetAttribute); }
  std::wstring ChildId() { return Read(&XmlDocument::GetChildAttribute); }
  std::wstring MainTag() {
    wchar_t buffer[64] = L"-";
    m_doc->GetTagName(buffer, 64);
    return buffer;
  }

  DocumentPtr m_doc;
};

TEST_F(XmlBookmarksTest, TwoNamesOfOneBucketBothStay) {
  ASSERT_EQ(BucketOf(L"a"), BucketOf(L"h"));
  StandOn(L"a");
  ASSERT_TRUE(m_doc->SaveBookmark(L"a"));
  StandOn(L"c");
  ASSERT_TRUE(m_doc->SaveBookmark(L"h"));
  // The size counts the places in the bucket, not the bookmarks in it. Two is what a bucket gets
  // with its first bookmark, so both names fit without growth.
  EXPECT_EQ(m_doc->GetBookmarkBucketSize(L"a"), 2);
  ASSERT_TRUE(m_doc->RestoreBookmark(L"a"));
  EXPECT_EQ(MainId(), L"a");
  ASSERT_TRUE(m_doc->RestoreBookmark(L"h"));
  EXPECT_EQ(MainId(), L"c");
}

TEST_F(XmlBookmarksTest, SavingANameAgainOverwritesIt) {
  StandOn(L"a");
  ASSERT_TRUE(m_doc->SaveBookmark(L"mark"));
  StandOn(L"b");
  ASSERT_TRUE(m_doc->SaveBookmark(L"mark"));
  // Moves the cursor off b, so that the check below can pass through the restore alone.
  StandOn(L"c");
  ASSERT_TRUE(m_doc->RestoreBookmark(L"mark"));
  EXPECT_EQ(MainId(), L"b");
  EXPECT_EQ(m_doc->GetBookmarkBucketSize(L"mark"), 2);
}

TEST_F(XmlBookmarksTest, AFullBucketGrowsToTwiceItsSizePlusTen) {
  const std::vector<std::wstring> names = NamesOfOneBucket(15);
  const wchar_t* ids[] = {L"a", L"b", L"c"};
  // The third name finds both places taken and the bucket grows to 2 * 2 + 10 = 14. The fifteenth
  // finds 14 taken and it grows to 14 * 2 + 10 = 38.
  const std::vector<std::size_t> expectedSizes = {2, 2, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 38};
  for (std::size_t i = 0; i < names.size(); ++i) {
    StandOn(ids[i % 3]);
    ASSERT_TRUE(m_doc->SaveBookmark(names[i].c_str()));
    EXPECT_EQ(m_doc->GetBookmarkBucketSize(names[i].c_str()), static_cast<int>(expectedSizes[i])) << i;
  }
  // Reads everything back after both growths, since moving the records to a larger bucket must not
  // lose or mix up any of them.
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(m_doc->RestoreBookmark(names[i].c_str())) << i;
    EXPECT_EQ(MainId(), ids[i % 3]) << i;
  }
}

TEST_F(XmlBookmarksTest, NamesCompareWhole) {
  // Equal letters in another order give the same sum, so both names share a bucket and only the
  // comparison of the names tells them apart.
  ASSERT_EQ(BucketOf(L"ab"), BucketOf(L"ba"));
  StandOn(L"a");
  ASSERT_TRUE(m_doc->SaveBookmark(L"ab"));
  StandOn(L"b");
  ASSERT_TRUE(m_doc->SaveBookmark(L"ba"));
  EXPECT_FALSE(m_doc->RestoreBookmark(L"AB"));
  // The name a falls into bucket 6 as well, next to ab and ba, so a comparison that stopped at a
  // common beginning would wrongly find one.
  EXPECT_FALSE(m_doc->RestoreBookmark(L"a"));
  EXPECT_EQ(MainId(), L"b");  // failed restores leave the cursor alone
  ASSERT_TRUE(m_doc->RestoreBookmark(L"ab"));
  EXPECT_EQ(MainId(), L"a");
}

TEST_F(XmlBookmarksTest, EachLevelIsRestoredWithItsNeighbours) {
  // Child level: child x, main a, parent r.
  StandOn(L"a");
  ASSERT_TRUE(m_doc->FindChild(L"x"));
  ASSERT_TRUE(m_doc->SaveBookmark(L"child"));
  // Main level: main b, parent r.
  StandOn(L"b");
  ASSERT_TRUE(m_doc->SaveBookmark(L"main"));
  // Parent level: inside a, before its first child.
  StandOn(L"a");
  // No child was looked up before this call, so the cursor enters a without standing on any node.
  // The main level is empty and a is the parent.
  ASSERT_TRUE(m_doc->EnterChild());
  ASSERT_TRUE(m_doc->SaveBookmark(L"parent"));
  // Nothing set: before the first top-level node.
  m_doc->ResetCursor();
  ASSERT_TRUE(m_doc->SaveBookmark(L"top"));

  // Puts the cursor on a node that none of the four bookmarks names.
  StandOn(L"c");
  ASSERT_TRUE(m_doc->RestoreBookmark(L"child"));
  EXPECT_EQ(ChildId(), L"x");
  EXPECT_EQ(MainId(), L"a");
  ASSERT_TRUE(m_doc->LeaveToParent());
  EXPECT_EQ(MainTag(), L"r");

  ASSERT_TRUE(m_doc->RestoreBookmark(L"main"));
  EXPECT_EQ(MainId(), L"b");
  // A bookmark on the main level also clears the child level, so nothing of the earlier walk shows
  // through.
  EXPECT_EQ(ChildId(), L"-");
  ASSERT_TRUE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(MainId(), L"c");

  ASSERT_TRUE(m_doc->RestoreBookmark(L"parent"));
  // Type 0 means that no main node is set. The next sibling step then lands on the first child.
  EXPECT_EQ(m_doc->GetNodeType(), 0);
  ASSERT_TRUE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(MainId(), L"x");

  ASSERT_TRUE(m_doc->RestoreBookmark(L"top"));
  // At the top there is no parent to go back to, and the failed call leaves the cursor where the
  // sibling step can still reach r.
  EXPECT_FALSE(m_doc->LeaveToParent());
  ASSERT_TRUE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(MainTag(), L"r");
}

TEST_F(XmlBookmarksTest, RemovingTheNodeOrItsParentForgetsTheBookmark) {
  // All four share one bucket, so removal has to pick out single records among neighbours that
  // must survive.
  const std::vector<std::wstring> names = NamesOfOneBucket(4);
  StandOn(L"a");
  ASSERT_TRUE(m_doc->FindChild(L"x"));
  ASSERT_TRUE(m_doc->SaveBookmark(names[0].c_str()));  // x, below a
  StandOn(L"a");
  ASSERT_TRUE(m_doc->SaveBookmark(names[1].c_str()));  // a itself
  StandOn(L"c");
  ASSERT_TRUE(m_doc->SaveBookmark(names[2].c_str()));  // c, kept
  StandOn(L"b");
  ASSERT_TRUE(m_doc->SaveBookmark(names[3].c_str()));  // b, removed on its own later

  StandOn(L"a");
  ASSERT_TRUE(m_doc->RemoveMainElement());
  // Removing a takes x with it, so the bookmark on x must go too. Otherwise a restore would put
  // the cursor on a deleted node.
  EXPECT_FALSE(m_doc->RestoreBookmark(names[0].c_str()));
  EXPECT_FALSE(m_doc->RestoreBookmark(names[1].c_str()));
  ASSERT_TRUE(m_doc->RestoreBookmark(names[2].c_str()));
  EXPECT_EQ(MainId(), L"c");
  ASSERT_TRUE(m_doc->RestoreBookmark(names[3].c_str()));
  EXPECT_EQ(MainId(), L"b");
  ASSERT_TRUE(m_doc->RemoveMainNode());
  EXPECT_FALSE(m_doc->RestoreBookmark(names[3].c_str()));
  ASSERT_TRUE(m_doc->RestoreBookmark(names[2].c_str()));
  EXPECT_EQ(MainId(), L"c");

  // The freed records are used again.
  EXPECT_EQ(m_doc->GetBookmarkBucketSize(names[0].c_str()), 14);
  // The cursor stands on c now, so this name, which once meant x, must come back as c.
  ASSERT_TRUE(m_doc->SaveBookmark(names[0].c_str()));
  ASSERT_TRUE(m_doc->RestoreBookmark(names[0].c_str()));
  EXPECT_EQ(MainId(), L"c");
}

TEST_F(XmlBookmarksTest, RemovingTheChildElementForgetsItsBookmark) {
  StandOn(L"a");
  ASSERT_TRUE(m_doc->FindChild(L"x"));
  ASSERT_TRUE(m_doc->SaveBookmark(L"x"));
  ASSERT_TRUE(m_doc->RemoveChildElement());
  EXPECT_FALSE(m_doc->RestoreBookmark(L"x"));
}

TEST_F(XmlBookmarksTest, LoadingDropsEveryBookmark) {
  StandOn(L"a");
  ASSERT_TRUE(m_doc->SaveBookmark(L"a"));
  ASSERT_TRUE(m_doc->LoadXmlText("<r><a id=\"new\"/></r>"));
  // The new text has an element a as well, but a bookmark belongs to the node it was saved on and
  // not to a name or path.
  EXPECT_FALSE(m_doc->RestoreBookmark(L"a"));
  // Zero shows that loading gives up the bucket itself, not just the records in it.
  EXPECT_EQ(m_doc->GetBookmarkBucketSize(L"a"), 0);
}

TEST_F(XmlBookmarksTest, NullNamesAreRefused) {
  EXPECT_FALSE(m_doc->SaveBookmark(nullptr));
  EXPECT_FALSE(m_doc->RestoreBookmark(nullptr));
  EXPECT_FALSE(m_doc->RestoreBookmark(L"never saved"));
}

TEST_F(XmlBookmarksTest, NestedWalksShareADocumentThroughBookmarks) {
  StandOn(L"a");
  ASSERT_TRUE(m_doc->SaveBookmark(L"outer"));
  // Another reader walks elsewhere, then the first one picks up where it was.
  m_doc->ResetCursor();
  ASSERT_TRUE(m_doc->FindChild(L"c"));
  ASSERT_TRUE(m_doc->RestoreBookmark(L"outer"));
  // The next sibling after a is b. Had the restore not worked, the step would have started from
  // the other reader's place.
  ASSERT_TRUE(m_doc->FindSibling(nullptr));
  EXPECT_EQ(MainId(), L"b");
}

}  // namespace
