// Point paths from ".pth" files: which names are taken, how the file is read (and what a
// short or inconsistent one leaves), where a name resolves below the resource root, and how
// the cache shares one loaded path per file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UIConfigTestFixture.h"
#include "config/resources/PathData.h"
#include "orvic/IPathData.h"

namespace {

using OrvicTest::UIConfigTestBase;

// Writes the lowest byte first whatever the byte order of the host, so 0x7FFFFFFF goes out as FF
// FF FF 7F.
void AppendInt32(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A path file: the count as given (it need not match the points), then the points.
std::string PathFile(std::uint32_t count, const std::vector<POINT>& points) {
  std::string bytes;
  AppendInt32(bytes, count);
  // Each point takes 8 bytes, x before y. The cast keeps a negative coordinate in two's
  // complement: -5 becomes 0xFFFFFFFB and is written as FB FF FF FF.
  for (const POINT& point : points) {
    AppendInt32(bytes, static_cast<std::uint32_t>(point.x));
    AppendInt32(bytes, static_cast<std::uint32_t>(point.y));
  }
  return bytes;
}

// The first and last points are equal, so a search for (10, 20) has two candidates, and the -5
// shows whether the sign survives reading.
const std::vector<POINT> kThreePoints{{10, 20}, {-5, 7}, {10, 20}};

// Gives each test its own path component, with the resource root pointing at "res" under the
// test's folder, so a file placed by WriteRes is found by its bare name.
class PathDataTest : public UIConfigTestBase {
 protected:
  void SetUp() override {
    UIConfigTestBase::SetUp();
    ASSERT_NE(Config(), nullptr);
    Config()->SetResRootPath(ResRoot().c_str());
    m_path = Create<IPathData>(kPathDataId);
    ASSERT_NE(m_path, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when an assertion stops SetUp early, so the component may still be null
    // here. It is released before the base fixture is taken down.
    if (m_path != nullptr) m_path->Release(0);
    UIConfigTestBase::TearDown();
  }

  std::wstring ResRoot() const { return plat::Utf8ToWide((m_dir / "res").string()); }
  void WriteRes(const std::string& name, const std::string& bytes) const { WriteHostFile("res/" + name, bytes); }

  // Null when the id yields no component or one that does not implement T, so callers assert on
  // the result before using it.
  template <class T>
  static T* Create(std::uint32_t id) {
    return dynamic_cast<T*>(OrvicTest::ProductModuleEntries::Get().createComponent(id, 0));
  }

  // Every point the component answers, in index order, up to the first refused index.
  std::vector<std::pair<int, int>> Points() const {
    std::vector<std::pair<int, int>> points;
    POINT point;
    // Only a refused index ends this loop, so the result also shows how many points are held.
    for (int i = 0; m_path->GetPoint(i, &point); ++i) points.emplace_back(point.x, point.y);
    return points;
  }

  IPathData* m_path = nullptr;
};

TEST_F(PathDataTest, ReadsThePointsAndIgnoresTrailingBytes) {
  // The count covers 4 + 3 * 8 = 28 bytes; the four bytes of "tail" lie beyond it and must not
  // turn the load into a failure.
  WriteRes("a.pth", PathFile(3, kThreePoints) + "tail");
  ASSERT_TRUE(m_path->LoadPathFile(L"a.pth"));
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{10, 20}, {-5, 7}, {10, 20}}));
  EXPECT_EQ(m_path->FindPoint(10, 20), 0) << "the first equal point";
  EXPECT_EQ(m_path->FindPoint(-5, 7), 1);
  EXPECT_EQ(m_path->FindPoint(7, -5), -1);
  // 99 occurs in no point of the file, so a refused call that wrote to its output would show.
  POINT point{99, 99};
  EXPECT_FALSE(m_path->GetPoint(-1, &point));
  EXPECT_FALSE(m_path->GetPoint(3, &point));
  EXPECT_FALSE(m_path->GetPoint(0, nullptr));
  EXPECT_EQ(point.x, 99);
}

TEST_F(PathDataTest, AnEmptyPathLoadsWithoutPoints) {
  // The file is just the four count bytes. Loading it succeeds, so success alone does not promise
  // that index 0 exists.
  WriteRes("empty.pth", PathFile(0, {}));
  ASSERT_TRUE(m_path->LoadPathFile(L"empty.pth"));
  POINT point;
  EXPECT_FALSE(m_path->GetPoint(0, &point));
  EXPECT_EQ(m_path->FindPoint(0, 0), -1);
}

TEST_F(PathDataTest, RefusesNamesThatAreNotPathFiles) {
  // These files exist with valid content, so a refusal of one of their names comes from the name
  // and not from a missing or damaged file.
  WriteRes("a.pth", PathFile(1, {{1, 1}}));
  WriteRes("a.PTH", PathFile(1, {{1, 1}}));
  WriteRes(".pth", PathFile(1, {{1, 1}}));
  WriteRes("a.txt", PathFile(1, {{1, 1}}));
  const wchar_t* refused[] = {nullptr, L"", L".pth", L"a.PTH", L"a.txt", L"missing.pth", L"a.pth.bak"};
  for (const wchar_t* name : refused) {
    EXPECT_FALSE(m_path->LoadPathFile(name)) << (name != nullptr ? plat::WideToUtf8(name) : "null");
  }
  // Every file above holds (1, 1), so finding it would mean a refused load had still taken points.
  EXPECT_EQ(m_path->FindPoint(1, 1), -1);
}

TEST_F(PathDataTest, AShortOrImpossibleCountLeavesNoPoints) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The first case keeps 4 + 16 + 3 = 23 of 28 bytes: two whole points and part of a third, and
  // not even the whole ones may remain. In the last, 0xFFFFFFFF points of 8 bytes wrap to
  // 0xFFFFFFF8 in 32-bit arithmetic, so the size check must not rely on that product.
  const Case cases[] = {
      {"points cut short", PathFile(3, kThreePoints).substr(0, 4 + 8 * 2 + 3)},
      {"count beyond the file", PathFile(0x7FFFFFFF, {{1, 2}})},
      {"count with an overflowing byte size", PathFile(0xFFFFFFFF, {{1, 2}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRes("good.pth", PathFile(1, {{4, 4}}));
    WriteRes("bad.pth", c.bytes);
    // A good load comes first in every pass; without held points, the checks below could not tell
    // clearing from never having had any.
    ASSERT_TRUE(m_path->LoadPathFile(L"good.pth"));
    EXPECT_FALSE(m_path->LoadPathFile(L"bad.pth"));
    EXPECT_TRUE(Points().empty()) << "the points held before are gone as well";
    EXPECT_EQ(m_path->FindPoint(4, 4), -1);
  }
}

TEST_F(PathDataTest, AFileWithoutACountKeepsThePointsHeldBefore) {
  WriteRes("good.pth", PathFile(1, {{4, 4}}));
  // The explicit length is needed because the bytes contain zeros: built from the literal alone,
  // the string would end after \x01. Three bytes are one short of a count, so the load fails
  // before the held points are dropped.
  WriteRes("tiny.pth", std::string("\x01\x00\x00", 3));
  ASSERT_TRUE(m_path->LoadPathFile(L"good.pth"));
  EXPECT_FALSE(m_path->LoadPathFile(L"tiny.pth"));
  EXPECT_FALSE(m_path->LoadPathFile(L"missing.pth"));
  EXPECT_EQ(m_path->FindPoint(4, 4), 0);
}

TEST_F(PathDataTest, ResolvesBelowTheResourceRootWithOneSeparator) {
  const std::wstring root = ResRoot();
  struct Case {
    std::wstring configuredRoot;
    std::wstring path;
    std::wstring expected;
  };
  // A leading backslash is dropped and the rest joined to the root, while a leading "/" or a drive
  // letter marks a full path that is returned unchanged. Separators inside the path stay as they
  // are. The last name has MAX_PATH + 4 characters and resolves to an empty string.
  const Case cases[] = {
      {root, L"a.pth", root + L"\\a.pth"},
      {root + L"\\", L"\\a.pth", root + L"\\a.pth"},
      {root + L"/", L"sub\\a.pth", root + L"\\sub\\a.pth"},
      {root, L"/abs/a.pth", L"/abs/a.pth"},
      {root, L"C:\\x\\a.pth", L"C:\\x\\a.pth"},
      {root, L"ab", L""},
      {root, std::wstring(MAX_PATH, L'x') + L".pth", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.configuredRoot + L" + " + c.path.substr(0, 40)));
    Config()->SetResRootPath(c.configuredRoot.c_str());
    EXPECT_EQ(Orvic::ResolvePathDataFile(c.path.c_str()), c.expected);
  }
  EXPECT_EQ(Orvic::ResolvePathDataFile(nullptr), L"");
}

TEST_F(PathDataTest, LoadsThroughALeadingSeparatorAndARootEndingInOne) {
  // Root and name both bring a separator at the joint, the one "/" and the other a backslash; the
  // load works only if they are reduced to one.
  Config()->SetResRootPath((ResRoot() + L"/").c_str());
  WriteRes("sub/a.pth", PathFile(1, {{3, 9}}));
  ASSERT_TRUE(m_path->LoadPathFile(L"\\sub\\a.pth"));
  EXPECT_EQ(m_path->FindPoint(3, 9), 0);
}

TEST_F(PathDataTest, TheCacheSharesOneLoadedPathPerFile) {
  auto* cache = Create<IPathCache>(kPathCacheId);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->GetComponentId(), kPathCacheId);
  EXPECT_EQ(Create<IPathCache>(kPathCacheId), cache) << "a singleton";
  // Has to be asked before the file is written: the later success under the same name shows that
  // the miss was not remembered.
  EXPECT_EQ(cache->GetPathData(L"late.pth"), nullptr) << "no file yet";
  EXPECT_EQ(cache->GetPathData(L"ab"), nullptr);
  WriteRes("late.pth", PathFile(2, {{1, 2}, {3, 4}}));
  IPathData* first = cache->GetPathData(L"late.pth");
  ASSERT_NE(first, nullptr) << "a failed load cached nothing";
  EXPECT_EQ(first->FindPoint(3, 4), 1);
  EXPECT_EQ(cache->GetPathData(L"late.pth"), first);
  EXPECT_EQ(cache->GetPathData(L"\\late.pth"), first) << "both names resolve to the same file";
  // A second file must give a second object, which rules out a cache that answers every name with
  // the first path.
  WriteRes("other.pth", PathFile(1, {{0, 0}}));
  IPathData* other = cache->GetPathData(L"other.pth");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_EQ(cache->GetFileSystem(), &FileSystem());
  cache->Reserved10(5);
}

}  // namespace
