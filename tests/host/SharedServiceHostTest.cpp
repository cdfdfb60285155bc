// The shared service host's publication and its default services.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/DebugCapture.h"
#include "support/HeapInUse.h"
#include "share/SharedServiceHost.h"

namespace {

using namespace Orvic::Host;

// Takes whatever is published off the name for one test and puts it back afterwards.
class PublicationTest : public ::testing::Test {
 protected:
  // The tests need the process's one name to be free, because Publish fails while another host
  // holds it. The host found here is remembered for TearDown to put back.
  void SetUp() override {
    m_previous = CSharedServiceHost::FindPublished();
    if (m_previous) plat::RemoveNamedObject(CSharedServiceHost::GetPublishedName().c_str());
  }
  // A host that a test left behind fails that test and is also taken off the name. This must come
  // before the previous host is published again, since the name would otherwise still be taken.
  void TearDown() override {
    if (CSharedServiceHost::FindPublished()) {
      ADD_FAILURE() << "a host was left published";
      plat::RemoveNamedObject(CSharedServiceHost::GetPublishedName().c_str());
    }
    if (m_previous) plat::PublishNamedObject(CSharedServiceHost::GetPublishedName().c_str(), m_previous);
  }
  ISharedServiceHost* m_previous = nullptr;
};

TEST_F(PublicationTest, AHostIsFoundUnderTheProcessNameUntilWithdrawn) {
  // The process id leads the name, so hosts in different processes do not meet: process 1234 would
  // use 1234ZUB_Share_Mem.
  EXPECT_EQ(CSharedServiceHost::GetPublishedName(), std::to_wstring(plat::GetCurrentProcessId()) + L"ZUB_Share_Mem");
  CSharedServiceHost host;
  ISharedServiceHost* asInterface = &host;
  EXPECT_FALSE(host.IsPublished());
  ASSERT_TRUE(host.Publish());
  EXPECT_TRUE(host.Publish());  // publishing again changes nothing
  EXPECT_EQ(CSharedServiceHost::FindPublished(), asInterface);
  // The named object is an untyped pointer, so it must hold the address of the ISharedServiceHost
  // part, the type that a finder turns it back into.
  EXPECT_EQ(plat::FindNamedObject(CSharedServiceHost::GetPublishedName().c_str()), static_cast<void*>(asInterface));

  CSharedServiceHost other;
  EXPECT_FALSE(other.Publish());    // the name is taken
  EXPECT_FALSE(other.Unpublish());  // and not other's to withdraw
  EXPECT_EQ(CSharedServiceHost::FindPublished(), asInterface);

  EXPECT_TRUE(host.Unpublish());
  EXPECT_EQ(CSharedServiceHost::FindPublished(), nullptr);
  // Withdrawing succeeds once. After that the host no longer holds the name and the answer is
  // false, as it was for the host that never held it.
  EXPECT_FALSE(host.Unpublish());
}

// The inner scope destroys the host without a call to Unpublish, so only its destructor can have
// cleared the name. A pointer left there would lead later finders to a dead object.
TEST_F(PublicationTest, ADestroyedHostWithdrawsItsPublication) {
  {
    CSharedServiceHost host;
    ASSERT_TRUE(host.Publish());
  }
  EXPECT_EQ(CSharedServiceHost::FindPublished(), nullptr);
}

TEST(SharedServiceHostTest, DefaultServicesCanBeReplacedOrRemoved) {
  CSharedServiceHost host;
  EXPECT_EQ(host.GetLogger(), &host.DefaultLogger());
  EXPECT_EQ(host.GetScriptHost(), &host.DefaultScriptHost());
  EXPECT_EQ(host.GetFileSystem(), &host.DefaultFileSystem());
  EXPECT_EQ(host.GetAllocator(), &host.DefaultAllocator());
  EXPECT_EQ(host.GetCursorHost(), &host.DefaultCursorHost());
  EXPECT_EQ(host.GetSoundPlayer(), &host.DefaultSoundPlayer());

  CHeapAllocator allocator;
  host.SetAllocator(&allocator);
  EXPECT_EQ(host.GetAllocator(), &allocator);
  // Null removes a service; it does not bring the default back, as the null getters below show.
  // For the allocator it also drops the pointer to a local that is destroyed before the host,
  // being declared after it.
  host.SetAllocator(nullptr);
  host.SetScriptHost(nullptr);
  host.SetFileSystem(nullptr);
  host.SetCursorHost(nullptr);
  host.SetSoundPlayer(nullptr);
  EXPECT_EQ(host.GetAllocator(), nullptr);
  EXPECT_EQ(host.GetScriptHost(), nullptr);
  EXPECT_EQ(host.GetFileSystem(), nullptr);
  EXPECT_EQ(host.GetCursorHost(), nullptr);
  EXPECT_EQ(host.GetSoundPlayer(), nullptr);
}

TEST(SharedServiceHostTest, TheDefaultScriptHostReportsToTheLoggerSetOnTheHost) {
  CSharedServiceHost host;
  CConsoleLogger replacement;
  // The logger is replaced after the host has made its script host, so the message can reach the
  // replacement only if the script host uses the logger set at the time of the call. The default
  // logger's zero lines show that nothing went there as well.
  host.SetLogger(&replacement);
  EXPECT_EQ(host.GetScriptHost()->CallFunction("NoSuchFunction", "", nullptr, 0), 0);
  EXPECT_TRUE(replacement.Contains(L"NoSuchFunction", 0));
  EXPECT_EQ(host.DefaultLogger().GetLineCount(), 0u);
}

TEST(ConsoleLoggerTest, LinesAreRecordedUnchangedWithTheirLevels) {
  CConsoleLogger logger;
  // The text must not be used as a printf format: "% d" inside "100% done" is a valid conversion
  // and would be replaced by a number.
  logger.Log(L"100% done\n", 1);
  // A null text is recorded as an empty line, not skipped, which is why three lines are expected
  // below.
  logger.Log(nullptr, 0);
  logger.Log(L"中文", 3);
  std::vector<LoggedLine> lines = logger.GetLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, L"100% done\n");
  EXPECT_EQ(lines[0].level, 1);
  EXPECT_EQ(lines[1].text, L"");
  EXPECT_EQ(lines[2].text, L"中文");
  // Contains looks for part of a line, and a level given with it must match too: "done" is found
  // at level 1 and not at level 0. Without a level, the line logged at level 3 is found.
  EXPECT_TRUE(logger.Contains(L"done", 1));
  EXPECT_FALSE(logger.Contains(L"done", 0));
  EXPECT_TRUE(logger.Contains(L"中"));
  logger.Clear();
  EXPECT_EQ(logger.GetLineCount(), 0u);
}

TEST(ConsoleLoggerTest, AMillionLinesKeepTheLoggersMemoryWithinAFixedBound) {
  // Short lines fill the ring by count, long ones by characters; either way the heap the
  // logger holds stops growing, and what it keeps is the newest lines, oldest first.
  struct Case {
    const char* what;
    std::size_t chars;
    int lines;
  };
  const Case cases[] = {{"a million short lines", 60, 1000000}, {"long lines", 2000, 20000}};
  constexpr std::size_t kCapacity = CConsoleLogger::kDefaultRecordCapacity;
  // The kept characters, and each kept line's own record and heap block heads.
  constexpr std::size_t kBound = kCapacity * (CConsoleLogger::kRecordCharsPerLine * sizeof(wchar_t) + 256);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CConsoleLogger logger;
    std::wstring text(c.chars, L'x');
    // Taken after the text has its full length, so that the difference measures what the logger
    // keeps and not the test's own buffer.
    const std::size_t before = OrvicTest::HeapInUse();
    for (int i = 0; i < c.lines; ++i) {
      const std::wstring number = std::to_wstring(i);
      // The number overwrites the leading characters and leaves the length as it was. Numbers
      // never get shorter as i grows, so no digit of an earlier one stays behind.
      text.replace(0, number.size(), number);
      logger.Log(text.c_str(), i % 4);
    }
    const std::size_t after = OrvicTest::HeapInUse();
    // The sizes are unsigned: if the heap shrank, a plain subtraction would wrap to a huge value
    // and fail the bound.
    EXPECT_LT(after > before ? after - before : 0, kBound);
    const std::vector<LoggedLine> kept = logger.GetLines();
    ASSERT_FALSE(kept.empty());
    EXPECT_LE(kept.size(), kCapacity);
    EXPECT_EQ(logger.GetLineCount(), kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const int i = c.lines - static_cast<int>(kept.size() - k);
      ASSERT_EQ(kept[k].text.substr(0, std::to_wstring(i).size()), std::to_wstring(i)) << "kept line " << k;
      ASSERT_EQ(kept[k].level, i % 4);
    }
  }
}

TEST(ConsoleLoggerTest, TheRecordKeepsTheNewestLinesUpToItsCapacity) {
  CConsoleLogger logger;
  logger.SetRecordCapacity(3);
  for (const wchar_t* text : {L"one", L"two", L"three", L"four", L"five"}) logger.Log(text, 1);
  const auto texts = [&logger]() {
    std::vector<std::wstring> out;
    for (const LoggedLine& line : logger.GetLines()) out.push_back(line.text);
    return out;
  };
  EXPECT_EQ(texts(), (std::vector<std::wstring>{L"three", L"four", L"five"}));
  EXPECT_FALSE(logger.Contains(L"two"));
  // Lowering the capacity drops the oldest lines at once, without waiting for the next Log: of
  // three, four and five only five stays.
  logger.SetRecordCapacity(1);
  EXPECT_EQ(texts(), std::vector<std::wstring>{L"five"});
  logger.SetRecordCapacity(0);
  EXPECT_EQ(logger.GetLineCount(), 0u);
  logger.Log(L"six", 0);
  EXPECT_EQ(logger.GetLineCount(), 0u) << "a logger that keeps nothing records nothing";
  logger.SetRecordCapacity(2);
  // One line longer than the whole character budget is still kept whole, alone.
  const std::wstring huge(3 * CConsoleLogger::kRecordCharsPerLine, L'h');
  logger.Log(L"seven", 0);
  logger.Log(huge.c_str(), 0);
  EXPECT_EQ(texts(), std::vector<std::wstring>{huge});
  logger.Log(L"eight", 0);
  EXPECT_EQ(texts(), std::vector<std::wstring>{L"eight"}) << "the long line goes to keep within the budget";
  // Clear empties the record but leaves the capacity alone, so the next line is kept.
  logger.Clear();
  logger.Log(L"nine", 0);
  EXPECT_EQ(texts(), std::vector<std::wstring>{L"nine"});
}

// Recording wants every level tried here, whatever the echo. With capacity 0 a level is wanted
// only if echo is on and the level is not above echoMaxLevel: with a maximum of 2, level 2 is
// wanted and level 3 is not. A maximum without echo wants nothing.
TEST(ConsoleLoggerTest, ALevelIsWantedWhileLinesAreRecordedOrThatLevelIsEchoed) {
  struct Case {
    std::size_t capacity;
    bool echo;
    int echoMaxLevel;
    int level;
    BOOL wanted;
  };
  const Case cases[] = {
      {CConsoleLogger::kDefaultRecordCapacity, false, 0, 3, 1},
      {1, false, 0, 0, 1},
      {0, false, CConsoleLogger::kEchoEveryLevel, 0, 0},
      {0, true, 2, 2, 1},
      {0, true, 2, 3, 0},
      {0, true, 0, 0, 1},
      {0, true, CConsoleLogger::kEchoEveryLevel, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "capacity " << c.capacity << ", echo " << c.echo << " to "
                                      << c.echoMaxLevel << ", level " << c.level);
    CConsoleLogger logger;
    logger.SetRecordCapacity(c.capacity);
    logger.SetEcho(c.echo, c.echoMaxLevel);
    ILogger& asInterface = logger;
    EXPECT_EQ(asInterface.WantsLevel(c.level), c.wanted);
  }
}

TEST(MemoryFileSystemTest, PathsMatchWithEitherSeparatorButOtherwiseExactly) {
  CMemoryFileSystem fs;
  fs.AddFile(L"config\\ui\\a.xml", std::string_view("<a/>"));
  struct Case {
    const wchar_t* path;
    bool found;
  };
  const std::vector<Case> cases = {
      {L"config\\ui\\a.xml", true}, {L"config/ui/a.xml", true}, {L"config/ui\\a.xml", true},
      {L"Config/ui/a.xml", false},  {L"config/ui/b.xml", false}, {L"ui/a.xml", false},
      {L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.path));
    std::intptr_t h = fs.Open(c.path);
    EXPECT_EQ(h != CMemoryFileSystem::kInvalidHandle, c.found);
    // Paths that were not found pass kInvalidHandle here, so Close must accept it. The open count
    // of 0 at the end shows that neither kind of handle is left counted.
    fs.Close(h);
  }
  EXPECT_EQ(fs.Open(nullptr), CMemoryFileSystem::kInvalidHandle);
  EXPECT_EQ(fs.GetOpenCount(), 0u);
}

TEST(MemoryFileSystemTest, ReadsAdvanceThroughTheFile) {
  CMemoryFileSystem fs;
  fs.AddFile(L"a.bin", std::string_view("hello"));
  std::intptr_t h = fs.Open(L"a.bin");
  ASSERT_NE(h, CMemoryFileSystem::kInvalidHandle);
  EXPECT_EQ(fs.GetSize(h), 5u);
  char buffer[16] = {};
  EXPECT_EQ(fs.Read(h, buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "hel");
  // The handle keeps its position: after 3 of the 5 bytes, a request for 10 gets the remaining 2.
  // Further reads answer 0, which is how a caller sees the end.
  EXPECT_EQ(fs.Read(h, buffer, 10), 2u);
  EXPECT_EQ(std::string(buffer, 2), "lo");
  EXPECT_EQ(fs.Read(h, buffer, 10), 0u);
  EXPECT_EQ(fs.Read(h, nullptr, 10), 0u);
  EXPECT_EQ(fs.GetOpenCount(), 1u);
  fs.Close(h);
  EXPECT_EQ(fs.GetOpenCount(), 0u);
  EXPECT_EQ(fs.Read(h, buffer, 10), 0u);  // closed
  EXPECT_EQ(fs.GetSize(h), 0u);
  fs.Close(h);  // twice is harmless
}

TEST(MemoryFileSystemTest, OpenHandlesKeepTheBytesTheyOpened) {
  CMemoryFileSystem fs;
  fs.AddFile(L"a.txt", std::string_view("old"));
  std::intptr_t h = fs.Open(L"a.txt");
  // The file is replaced and then removed while h is open. The handle must hold on to the content
  // it opened, since the entry under that path is gone by the time of the read.
  fs.AddFile(L"a.txt", std::string_view("newer"));
  EXPECT_TRUE(fs.RemoveFile(L"a.txt"));
  EXPECT_FALSE(fs.RemoveFile(L"a.txt"));
  char buffer[8] = {};
  EXPECT_EQ(fs.Read(h, buffer, sizeof buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), "old");
  EXPECT_EQ(fs.Open(L"a.txt"), CMemoryFileSystem::kInvalidHandle);
  fs.Close(h);

  // An empty file differs from a missing one: it opens with a valid handle, has size 0 and reads 0
  // bytes.
  fs.AddFile(L"empty", std::vector<std::uint8_t>{});
  std::intptr_t e = fs.Open(L"empty");
  EXPECT_NE(e, CMemoryFileSystem::kInvalidHandle);
  EXPECT_EQ(fs.GetSize(e), 0u);
  EXPECT_EQ(fs.Read(e, buffer, sizeof buffer), 0u);
  fs.Close(e);
}

TEST(HeapAllocatorTest, SizesAreRaisedToMultiplesOfSixteenAndBlocksAligned) {
  CHeapAllocator allocator;
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases = {
      {0, 16}, {1, 16}, {16, 16}, {17, 32}, {1000, 1008}, {0x200000, 0x200000}};
  std::uint64_t total = 0;
  for (auto [asked, expected] : cases) {
    SCOPED_TRACE(asked);
    // Alloc takes the size by reference and writes the raised size back, so it needs a variable of
    // its own. That raised size is also the one to pass to Free, which counts a different size as
    // a bad free.
    std::uint32_t size = asked;
    void* block = allocator.Alloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, expected);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    std::memset(block, 0xCD, size);  // the whole raised size is usable
    // The statistics count raised sizes, so the total adds up expected and not asked: 16 + 16 + 16
    // + 32 + 1008 + 2097152 = 2098240.
    total += expected;
    allocator.Free(block, size);
  }
  HeapAllocatorStats stats = allocator.GetStats();
  EXPECT_EQ(stats.allocCalls, cases.size());
  EXPECT_EQ(stats.freeCalls, cases.size());
  EXPECT_EQ(stats.bytesHandedOut, total);
  EXPECT_EQ(stats.bytesOutstanding, 0u);
  EXPECT_EQ(stats.blocksOutstanding, 0u);
  EXPECT_EQ(stats.badFrees, 0u);
}

TEST(HeapAllocatorTest, RefusalAnswersNullAndLeavesTheSize) {
  CHeapAllocator allocator;
  std::uint32_t size = 100;
  allocator.SetRefusing(true);
  EXPECT_EQ(allocator.Alloc(size), nullptr);
  EXPECT_EQ(size, 100u);
  allocator.SetRefusing(false);

  // Two more requests are served and the following ones refused, so the third block is null. A
  // negative count lifts the limit again.
  allocator.RefuseAfter(2);
  std::vector<void*> blocks;
  for (int i = 0; i < 3; ++i) {
    std::uint32_t s = 32;
    blocks.push_back(allocator.Alloc(s));
  }
  EXPECT_NE(blocks[0], nullptr);
  EXPECT_NE(blocks[1], nullptr);
  EXPECT_EQ(blocks[2], nullptr);
  allocator.RefuseAfter(-1);
  std::uint32_t s = 32;
  void* again = allocator.Alloc(s);
  EXPECT_NE(again, nullptr);

  // The next multiple of sixteen is 0x100000000, which wraps to 0 in 32 bits. The request must be
  // refused, or the caller would get a tiny block for a huge size.
  std::uint32_t huge = 0xFFFFFFFF;  // cannot be raised within 32 bits
  EXPECT_EQ(allocator.Alloc(huge), nullptr);

  HeapAllocatorStats stats = allocator.GetStats();
  // The three refusals are the one under SetRefusing, the third block and the huge request.
  // Outstanding are blocks 0 and 1 and the later one, 3 * 32 = 96 bytes.
  EXPECT_EQ(stats.refusedCalls, 3u);
  EXPECT_EQ(stats.blocksOutstanding, 3u);
  EXPECT_EQ(stats.bytesOutstanding, 96u);
  allocator.Free(blocks[0], 32);
  allocator.Free(blocks[1], 32);
  allocator.Free(again, 32);
}

TEST(HeapAllocatorTest, BadFreesAreCountedNotObeyed) {
  CHeapAllocator allocator;
  OrvicTest::DebugCapture capture;
  int notAHeapBlock = 0;
  // Freeing null is ignored altogether: it counts neither as a free nor as a bad one.
  allocator.Free(nullptr, 16);
  EXPECT_EQ(allocator.GetStats().freeCalls, 0u);
  // This address never came from Alloc, so it must be recognised as unknown and kept from the
  // heap, which could be corrupted by it.
  allocator.Free(&notAHeapBlock, 16);
  std::uint32_t size = 40;
  void* block = allocator.Alloc(size);
  // The block was raised from 40 to 48 bytes, so 16 does not match. It still leaves the
  // outstanding count, and unlike the unknown address it adds no debug line.
  allocator.Free(block, 16);  // wrong size: freed, but counted
  HeapAllocatorStats stats = allocator.GetStats();
  EXPECT_EQ(stats.badFrees, 2u);
  EXPECT_EQ(stats.blocksOutstanding, 0u);
  EXPECT_EQ(capture.lines().size(), 1u);  // the unknown block
}

TEST(HeapAllocatorTest, ManyBlocksFreedInAnyOrderAreEachKnownUntilFreedOnce) {
  // Enough blocks to grow the table of blocks several times; frees from both ends and the
  // middle, and a second free of a block already freed, which is counted and not obeyed.
  CHeapAllocator allocator;
  OrvicTest::DebugCapture capture;
  std::vector<std::pair<void*, std::uint32_t>> blocks;
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < 1000; ++i) {
    // The sizes spread between 1 and 3000 bytes: i = 100 gives 1 + 3700 % 3000 = 701, which Alloc
    // raises to 704.
    std::uint32_t size = 1 + (i * 37) % 3000;
    void* block = allocator.Alloc(size);
    ASSERT_NE(block, nullptr);
    std::memset(block, static_cast<int>(i & 0xFF), size);
    blocks.emplace_back(block, size);
    total += size;
  }
  EXPECT_EQ(allocator.GetStats().blocksOutstanding, 1000u);
  EXPECT_EQ(allocator.GetStats().bytesOutstanding, total);
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    // 0, 999, 1, 998, ...: runs of the table lose entries at either end and in between.
    const std::size_t i = k % 2 == 0 ? k / 2 : blocks.size() - 1 - k / 2;
    const auto [block, size] = blocks[i];
    // Each block was filled to its raised size with its own index's low byte. An intact last byte
    // shows that no neighbour's fill or free has written over its end.
    EXPECT_EQ(static_cast<unsigned char*>(block)[size - 1], static_cast<unsigned char>(i & 0xFF)) << i;
    allocator.Free(block, size);
    // Block 0 went at k = 0, and nothing has been allocated since that could have received its
    // address. This second free is therefore the one bad free and the one debug line expected, and
    // it brings freeCalls to 1001.
    if (k == 500) allocator.Free(blocks[0].first, blocks[0].second);
  }
  const HeapAllocatorStats stats = allocator.GetStats();
  EXPECT_EQ(stats.freeCalls, 1001u);
  EXPECT_EQ(stats.badFrees, 1u);
  EXPECT_EQ(stats.blocksOutstanding, 0u);
  EXPECT_EQ(stats.bytesOutstanding, 0u);
  EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(HeapAllocatorTest, AFreedBlockServesTheNextRequestOfItsSizeOnly) {
  // A page of controls gives back its cores and takes them again at the next restore: a freed
  // block up to 4 KB is handed out again for its own raised size, counted like a new one, and
  // never for another size; refusing still refuses. Under the address sanitizer no block is
  // kept: each goes back to the sanitizer's heap, which hands none out again at once.
  struct Case {
    std::uint32_t freed;
    std::uint32_t asked;
    bool same;
  };
  // What counts is the raised size: 1450 becomes 1456 and 1 becomes 16, so those requests get the
  // freed block back. 1104 and 1472 are other multiples of sixteen and must not share a block with
  // 1456. 4096 is the largest size that is kept.
  const Case cases[] = {{1456, 1456, true}, {1450, 1456, true}, {1104, 1456, false}, {4096, 4096, true},
                        {16, 1, true}, {1456, 1472, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.freed << " then " << c.asked);
    CHeapAllocator allocator;
    std::uint32_t size = c.freed;
    void* freed = allocator.Alloc(size);
    allocator.Free(freed, size);
    std::uint32_t asked = c.asked;
    void* again = allocator.Alloc(asked);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again == freed, c.same && CHeapAllocator::kKeepsFreedBlocks);
    std::memset(again, 0xAB, asked);
    const HeapAllocatorStats stats = allocator.GetStats();
    EXPECT_EQ(stats.allocCalls, 2u);
    EXPECT_EQ(stats.blocksOutstanding, 1u);
    EXPECT_EQ(stats.bytesOutstanding, asked);
    allocator.Free(again, asked);
  }
  CHeapAllocator refusing;
  std::uint32_t size = 64;
  // The size is already a multiple of sixteen, so Alloc leaves it at 64 and the order in which the
  // two arguments are evaluated does not matter. The freed block could serve the next request, yet
  // refusing must win over it.
  refusing.Free(refusing.Alloc(size), size);
  refusing.SetRefusing(true);
  EXPECT_EQ(refusing.Alloc(size), nullptr);
}

TEST(CursorHostTest, RemembersTheCursorAndItsWindow) {
  CCursorHost cursors;
  // Made-up handle values serve here because the test only compares them.
  auto cursor1 = reinterpret_cast<HCURSOR>(std::uintptr_t{0x10});
  auto cursor2 = reinterpret_cast<HCURSOR>(std::uintptr_t{0x20});
  auto window = reinterpret_cast<HWND>(std::uintptr_t{0x30});
  EXPECT_EQ(cursors.GetCurrentCursor(), nullptr);
  EXPECT_EQ(cursors.SetCursor(cursor1, window), nullptr);
  // SetCursor answers the cursor it replaces, null the first time. The null window given here
  // replaces the earlier one and is not ignored, as GetLastWindow shows.
  EXPECT_EQ(cursors.SetCursor(cursor2, nullptr), cursor1);
  EXPECT_EQ(cursors.GetCurrentCursor(), cursor2);
  EXPECT_EQ(cursors.GetLastWindow(), nullptr);
  EXPECT_EQ(cursors.GetSetCount(), 2);
}

TEST(SoundPlayerTest, RecordsWhatItWouldPlay) {
  CRecordingSoundPlayer player;
  player.PlaySoundId(7);
  player.Play(L"click.wav");
  // A null name is still recorded, as a sound with an empty name, so the third entry exists.
  player.Play(nullptr);
  std::vector<PlayedSound> played = player.GetPlayed();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_FALSE(played[0].byName);
  EXPECT_EQ(played[0].soundId, 7);
  EXPECT_TRUE(played[1].byName);
  EXPECT_EQ(played[1].name, L"click.wav");
  EXPECT_EQ(played[2].name, L"");
  player.Clear();
  EXPECT_TRUE(player.GetPlayed().empty());
}

}  // namespace
