// The file loader: where a path leads, the virtual file system before the disk, empty and
// missing files with their lines, and the bytes' ownership.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/UIConfigTestFixture.h"
#include "runtime/io/ZUBFile.h"

using namespace Orvic;

namespace {

using OrvicTest::UIConfigTestBase;
using LogLine = std::pair<std::wstring, int>;

// A file system whose one file reads shorter than its size; counts its handles.
class ShortReadFileSystem final : public IVirtualFileSystem {
 public:
  // Whatever the path, the open succeeds, so the loader gets as far as reading for every name.
  std::intptr_t Open(const wchar_t*) override {
    ++opened;
    return 7;
  }
  // Fills and reports half of what was asked for. A request for the 10 bytes of GetSize brings 5,
  // which the loader can tell from the returned count alone.
  std::uint32_t Read(std::intptr_t, void* buffer, std::uint32_t count) override {
    std::memset(buffer, 'x', count / 2);
    return count / 2;
  }
  std::uint32_t GetSize(std::intptr_t) override { return 10; }
  void Close(std::intptr_t) override { ++closed; }

  int opened = 0;
  int closed = 0;
};

class ZUBFileTest : public UIConfigTestBase {
 protected:
  // The assertion ends a test before its body runs if there is no configuration.
  void SetUp() override {
    UIConfigTestBase::SetUp();
    ASSERT_NE(Config(), nullptr);
  }

  // The loaded bytes with the two terminating zero bytes.
  static std::string Bytes(const ZUBFile& file) {
    // A marker text keeps "no data" apart from an empty file, which has data consisting of two
    // zero bytes.
    if (file.GetData() == nullptr) return "<null>";
    // The length is given explicitly and reaches past GetSize, so zero bytes inside the file are
    // kept and the terminator is compared along with the content.
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize() + Orvic::kZUBFileTerminatorBytes);
  }

  std::wstring LayoutDir() const { return HostDir() + L"config/layout/"; }
  std::wstring Native(const std::string& relative) const { return plat::Utf8ToWide((m_dir / relative).string()); }
};

// Both folders hold a file of the same name with different content, so the bytes show which folder
// the path ID led to.
TEST_F(ZUBFileTest, ARelativePathIsReadBelowTheFolderOfItsPathId) {
  WriteHostFile("config/layout/main.zubx", "ABC");
  WriteHostFile("config/style/main.zubx", "style");
  const ZUBFile file(L"main.zubx", kLayoutRootPathId);
  // The length 5 counts the three letters and two zeros; without it the string would end at the
  // first zero.
  EXPECT_EQ(Bytes(file), std::string("ABC\0\0", 5));
  EXPECT_EQ(file.GetSize(), 3u);
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(Bytes(ZUBFile(L"main.zubx", kStyleRootPathId)), std::string("style\0\0", 7));
}

TEST_F(ZUBFileTest, AnAbsolutePathIsReadUnchangedWhateverThePathId) {
  WriteHostFile("elsewhere/a.bin", "abs");
  const std::wstring path = Native("elsewhere/a.bin");
  for (const int pathId : {int{kResRootPathId}, int{kLayoutRootPathId}, int{kName2IDFileId}, 0, 99}) {
    EXPECT_EQ(Bytes(ZUBFile(path.c_str(), pathId)), std::string("abs\0\0", 5)) << pathId;
  }
  // Both other absolute forms are taken as they are too, with "/" between their parts: from the
  // virtual file system, or failing on disk.
  FileSystem().AddFile(L"\\\\server\\a.bin", std::string("unc"));
  EXPECT_EQ(Bytes(ZUBFile(L"\\\\server\\a.bin", kLayoutRootPathId)), std::string("unc\0\0", 5));
  // No file was added under this name, so the load falls through to the disk and fails there. The
  // line logged below shows the path with its backslashes already turned into slashes.
  EXPECT_EQ(Bytes(ZUBFile(L"C:\\data\\a.bin", kLayoutRootPathId)), "<null>");
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"ZUBFile Load file C:/data/a.bin failed!", 0}}));
}

TEST_F(ZUBFileTest, AnUnknownPathIdPutsNothingInFront) {
  FileSystem().AddFile(L"plain.txt", std::string("v"));
  for (const int pathId : {0, 13, -4}) {
    EXPECT_EQ(Bytes(ZUBFile(L"plain.txt", pathId)), std::string("v\0\0", 3)) << pathId;
  }
}

TEST_F(ZUBFileTest, TheVirtualFileSystemComesBeforeTheDisk) {
  WriteHostFile("config/layout/a.xml", "disk");
  FileSystem().AddFile(LayoutDir() + L"a.xml", std::string("vfs"));
  EXPECT_EQ(Bytes(ZUBFile(L"a.xml", kLayoutRootPathId)), std::string("vfs\0\0", 5));
  // The load above went through this file system, so a count of 0 means that its handle was given
  // back.
  EXPECT_EQ(FileSystem().GetOpenCount(), 0u);

  // Without a file system the disk is read.
  OrvicTest::DefaultSharedServices().SetFileSystem(nullptr);
  EXPECT_EQ(Bytes(ZUBFile(L"a.xml", kLayoutRootPathId)), std::string("disk\0\0", 6));
}

// Both loads get 5 of 10 bytes from the virtual file system and must drop them. The first then
// finds a copy on disk, the second has none and ends with null.
TEST_F(ZUBFileTest, AShortVirtualReadIsNoFileAndTheHandleIsClosed) {
  ShortReadFileSystem shortReads;
  OrvicTest::DefaultSharedServices().SetFileSystem(&shortReads);
  WriteHostFile("config/layout/b.xml", "disk");
  EXPECT_EQ(Bytes(ZUBFile(L"b.xml", kLayoutRootPathId)), std::string("disk\0\0", 6));
  EXPECT_EQ(Bytes(ZUBFile(L"c.xml", kLayoutRootPathId)), "<null>");
  // One open and one close per load: the handle is also closed on the path where the read came up
  // short.
  EXPECT_EQ(shortReads.opened, 2);
  EXPECT_EQ(shortReads.closed, 2);
}

TEST_F(ZUBFileTest, AnEmptyFileGivesTwoZeroBytesAndANote) {
  FileSystem().AddFile(LayoutDir() + L"empty.vfs", std::string());
  WriteHostFile("config/layout/empty.disk", "");
  // The same result is required from both sources, one empty file in the virtual file system and
  // one on disk.
  for (const wchar_t* name : {L"empty.vfs", L"empty.disk"}) {
    // Lines pile up in the logger, so the first round's note has to go before the second is
    // compared.
    Logger().Clear();
    const ZUBFile file(name, kLayoutRootPathId);
    EXPECT_EQ(Bytes(file), std::string("\0\0", 2)) << name;
    EXPECT_EQ(file.GetSize(), 0u);
    // The note carries the number 1, where the failure lines in these tests carry 0.
    EXPECT_EQ(
        LogLines(),
        (std::vector<LogLine>{{L"ZUBFile load file " + LayoutDir() + name + L" success, but file size = 0!", 1}}));
  }
}

TEST_F(ZUBFileTest, AMissingFileGivesNullAndAFailureLine) {
  const ZUBFile file(L"missing.xml", kLayoutRootPathId);
  EXPECT_EQ(file.GetData(), nullptr);
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"ZUBFile Load file " + LayoutDir() + L"missing.xml failed!", 0}}));

  // A folder of that name is no file either.
  Logger().Clear();
  WriteHostFile("config/layout/folder/inner.txt", "x");
  EXPECT_EQ(ZUBFile(L"folder", kLayoutRootPathId).GetData(), nullptr);
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(ZUBFileTest, DiskFilesOfAnyLengthComeBackWholeAndLeaveTheLastErrorAlone) {
  // The lengths lie just below, at and just above 64 KiB, and the last one spans four such blocks
  // and a remainder of 37857 bytes.
  for (const std::size_t length : {std::size_t{1}, std::size_t{65535}, std::size_t{65536}, std::size_t{65537},
                                   std::size_t{300001}}) {
    std::string bytes(length, '\0');
    // The pattern repeats every 23 bytes, which does not divide 65536: the byte at 65536 is "j",
    // not "a". A 64 KiB block lost, doubled or swapped would therefore show in the comparison.
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    WriteHostFile("config/layout/long.bin", bytes);
    // An arbitrary value is planted first. It is read back directly after the load, before another
    // call could change it.
    plat::SetLastError(1234);
    const ZUBFile file(L"long.bin", kLayoutRootPathId);
    EXPECT_EQ(plat::GetLastError(), 1234u) << length;
    EXPECT_EQ(file.GetSize(), length);
    EXPECT_EQ(Bytes(file), bytes + std::string("\0\0", 2)) << length;
  }
  // What a failed load leaves as the last error: the reason the file could not be read.
  WriteHostFile("config/layout/folder/inner.txt", "x");
  const struct {
    const wchar_t* name;
    DWORD error;
  } failures[] = {{L"missing.bin", plat::ERROR_FILE_NOT_FOUND},
                  {L"nowhere/missing.bin", plat::ERROR_PATH_NOT_FOUND},
                  {L"folder", plat::ERROR_ACCESS_DENIED}};
  for (const auto& failure : failures) {
    // Cleared in each round, so an error left by the previous failure cannot pass for this one's.
    plat::SetLastError(0);
    EXPECT_EQ(ZUBFile(failure.name, kLayoutRootPathId).GetData(), nullptr) << failure.name;
    EXPECT_EQ(plat::GetLastError(), failure.error) << failure.name;
  }
}

TEST_F(ZUBFileTest, AFullPathThatWouldNotFitFails) {
  // The name is sized so that folder and name make exactly 260 characters: a folder of 40 leaves
  // 220. The folder must be shorter than 260, or the unsigned subtraction would wrap.
  const std::wstring name(260 - LayoutDir().size(), L'n');
  // The file does exist under the full path, so the failure can only come from the length and not
  // from a missing file.
  FileSystem().AddFile(LayoutDir() + name, std::string("never read"));
  EXPECT_EQ(ZUBFile(name.c_str(), kLayoutRootPathId).GetData(), nullptr);
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"ZUBFile Load file " + LayoutDir() + name + L" failed!", 0}}));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_FILENAME_EXCED_RANGE);

  // One character less fits.
  const std::wstring shorter = name.substr(1);
  FileSystem().AddFile(LayoutDir() + shorter, std::string("read"));
  EXPECT_EQ(Bytes(ZUBFile(shorter.c_str(), kLayoutRootPathId)), std::string("read\0\0", 6));
}

TEST_F(ZUBFileTest, ANullPathLoadsNothingAndLogsNothing) {
  const ZUBFile file(nullptr, kLayoutRootPathId);
  EXPECT_EQ(file.GetData(), nullptr);
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ZUBFileTest, FreeDropsTheBytesAndKeepsTheSize) {
  FileSystem().AddFile(LayoutDir() + L"f.bin", std::string("12345"));
  ZUBFile file(L"f.bin", kLayoutRootPathId);
  ASSERT_NE(file.GetData(), nullptr);
  file.Free();
  EXPECT_EQ(file.GetData(), nullptr);
  // The size still tells what was loaded, so a non-zero size is no proof that there are bytes to
  // read; GetData has to be checked.
  EXPECT_EQ(file.GetSize(), 5u);
  // A second call finds nothing left to free and must be harmless.
  file.Free();
  EXPECT_EQ(file.GetData(), nullptr);
}

TEST_F(ZUBFileTest, TakenBytesOutliveTheLoaderWithTheirTerminator) {
  WriteHostFile("config/layout/t.zubx", "hello");
  // Declared outside the block below, so the loader is destroyed before the bytes are compared.
  ZUBFileBytes taken;
  {
    ZUBFile file(L"t.zubx", kLayoutRootPathId);
    // Remembered before the bytes are taken, because GetData answers null afterwards.
    const std::uint8_t* loaded = file.GetData();
    taken = file.TakeData();
    EXPECT_EQ(taken.get(), loaded) << "handed over, not copied";
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.GetSize(), 5u);
    EXPECT_EQ(file.TakeData(), nullptr) << "nothing is left to take";
  }
  ASSERT_NE(taken, nullptr);
  // Seven bytes are the five of the text and the two zeros, so the terminator went along with the
  // ownership.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(taken.get()), 7), std::string("hello\0\0", 7));
  ZUBFile missing(L"absent.zubx", kLayoutRootPathId);
  EXPECT_EQ(missing.TakeData(), nullptr);
}

TEST_F(ZUBFileTest, BinaryBytesComeBackWhole) {
  // The length is stated because the content holds zeros. Two of them stand in a row before the
  // last byte, so a loader that took the first zero pair for the end would lose the 0x01.
  const std::string bytes("\xFF\xFE<\0a\0>\0\0\x01", 10);
  WriteHostFile("data/ui/icon.bin", bytes);
  const ZUBFile file(L"icon.bin", kResRootPathId);
  EXPECT_EQ(file.GetSize(), bytes.size());
  EXPECT_EQ(Bytes(file), bytes + std::string("\0\0", 2));
}

}  // namespace
