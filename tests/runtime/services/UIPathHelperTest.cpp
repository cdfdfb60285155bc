// The path helper: absolute paths as they are, relative ones behind the resource root, and
// every failure with the buffer left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StandInServiceFixture.h"
#include "runtime/services/UIPathHelper.h"

using namespace Orvic;

namespace {

using OrvicTest::StandInServiceTest;

class UIPathHelperTest : public StandInServiceTest {
 protected:
  // The helper's answer for path with a buffer of count characters, or "<0>" when it failed;
  // a failure must leave the buffer as it was.
  static std::wstring Resolve(const UIPathHelper& helper, const wchar_t* path, int count) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(count > 0 ? count : 1), L'#');
    buffer.back() = L'\0';
    const std::vector<wchar_t> before = buffer;
    if (helper.MakeFullPath(path, buffer.data(), count) == 0) {
      EXPECT_EQ(buffer, before) << "a failed resolution changed the buffer";
      return L"<0>";
    }
    return buffer.data();
  }
  std::wstring Root() const { return HostDir() + L"data/ui/"; }
};

TEST_F(UIPathHelperTest, AnAbsolutePathIsCopiedWhenShorterThanTheBuffer) {
  const UIPathHelper helper;
  for (const std::wstring path : {L"/opt/skin/a.ico", L"C:\\skin\\a.ico", L"\\\\server\\a.ico"}) {
    const int length = static_cast<int>(path.size());
    EXPECT_EQ(Resolve(helper, path.c_str(), length + 1), path);
    EXPECT_EQ(Resolve(helper, path.c_str(), length), L"<0>") << "no room for the terminator";
  }
}

TEST_F(UIPathHelperTest, ARelativePathGoesBehindTheResourceRootWhenBothFit) {
  const UIPathHelper helper;
  EXPECT_EQ(std::wstring(helper.GetBaseFolder()), Root());
  // The helper puts the name behind the root as it is given.
  const std::wstring full = Root() + L"icons\\a.ico";
  const int length = static_cast<int>(full.size());
  EXPECT_EQ(Resolve(helper, L"icons\\a.ico", length + 1), full);
  EXPECT_EQ(Resolve(helper, L"icons\\a.ico", length), L"<0>");
  EXPECT_EQ(Resolve(helper, L"icons\\a.ico", 4), L"<0>");
  // "C:" alone is not long enough to be absolute.
  EXPECT_EQ(Resolve(helper, L"C:", MAX_PATH), Root() + L"C:");
}

TEST_F(UIPathHelperTest, TheRootIsAskedForAtEveryCall) {
  const UIPathHelper helper;
  Config()->SetResRootPath(L"skins\\blue");
  EXPECT_EQ(Resolve(helper, L"a.ico", MAX_PATH), HostDir() + L"skins/blue/a.ico");
  EXPECT_EQ(std::wstring(helper.GetBaseFolder()), Root()) << "the copy made at construction stays";
}

TEST_F(UIPathHelperTest, EmptyPathsAndEmptyBuffersAnswerZero) {
  const UIPathHelper helper;
  EXPECT_EQ(Resolve(helper, L"", MAX_PATH), L"<0>");
  EXPECT_EQ(Resolve(helper, nullptr, MAX_PATH), L"<0>");
  EXPECT_EQ(Resolve(helper, L"a.ico", 0), L"<0>");
  EXPECT_EQ(Resolve(helper, L"/a.ico", -5), L"<0>");
  EXPECT_EQ(helper.MakeFullPath(L"a.ico", nullptr, MAX_PATH), 0);
}

TEST_F(UIPathHelperTest, WithoutAConfigurationOnlyAbsolutePathsResolve) {
  m_standIns.SetUnavailable(kUIConfigId, true);
  const UIPathHelper helper;
  EXPECT_EQ(helper.GetConfig(), nullptr);
  EXPECT_EQ(std::wstring(helper.GetBaseFolder()), L"");
  EXPECT_EQ(Resolve(helper, L"a.ico", MAX_PATH), L"<0>");
  EXPECT_EQ(Resolve(helper, L"/skin/a.ico", MAX_PATH), L"/skin/a.ico");
}

TEST_F(UIPathHelperTest, TheConfigurationReferenceGoesBackWithTheHelper) {
  IComponent* config = nullptr;
  {
    const UIPathHelper helper;
    config = helper.GetConfig();
    ASSERT_NE(config, nullptr);
  }
  const auto& released = m_factory.Factory().ReleasedComponents();
  EXPECT_EQ(std::count(released.begin(), released.end(), config), 1);
}

}  // namespace
