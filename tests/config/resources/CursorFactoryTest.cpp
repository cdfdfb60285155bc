// The cursor factory against a temporary host folder: the cursor configuration file and the
// cursor files are written below it (or put in the virtual file system), and cursors are
// shown through the default service host's cursor host unless a case takes it away.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UIConfigTestFixture.h"
#include "config/resources/CursorFactory.h"
#include "orvic/ICursorFactory.h"
#include "platform/User.h"
#include "support/HeadlessDriver.h"

using namespace Orvic;

namespace {

using OrvicTest::DefaultSharedServices;

// The prefix ends in the space that stands before the path. A failure line goes on with the path
// and " failed! lasterror=", so an empty path leaves two spaces in a row.
constexpr const wchar_t* kFailurePrefix = L"CursorFactory Load FileSys xml ";

// Writes the low byte first whatever the byte order of the machine: 0x1234 becomes 0x34, 0x12.
// Bits above the sixteenth are dropped.
void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
// The low half goes first, so 0xFFFFFF is stored as FF FF FF 00.
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The bytes of a 16 x 16 monochrome cursor file with the hot spot given, which tells the
// cursors of a case apart.
std::string CursorFile(int hotX, int hotY) {
  constexpr int kSide = 16;
  // Sixteen pixels of one bit take 2 bytes, but bitmap rows are padded to a multiple of 4.
  constexpr std::uint32_t kRowBytes = 4;
  std::string image;
  // The bitmap header states its own size, 40 bytes. The fields up to the bit count take 16 of
  // them, and the six zero fields after it supply the other 24.
  Put32(image, 40);
  Put32(image, kSide);
  // The height in a cursor's bitmap header covers two stacked masks, the colour mask and the
  // transparency mask, so 16 rows are declared as 32.
  Put32(image, kSide * 2);
  Put16(image, 1);
  Put16(image, 1);
  for (int i = 0; i < 6; ++i) Put32(image, 0);
  // An image of one bit per pixel needs a palette of two entries, here black and white.
  Put32(image, 0x000000);
  Put32(image, 0xFFFFFF);
  // Both masks are left all zero: 4 * 16 * 2 = 128 bytes. With the header and the palette the
  // image comes to 40 + 8 + 128 = 176 bytes, the size the directory entry records below.
  image.append(kRowBytes * kSide * 2, '\0');

  std::string file;
  Put16(file, 0);
  // Type 2 marks a cursor; an icon file has 1 here. The next field says that one image follows.
  Put16(file, 2);
  Put16(file, 1);
  file.push_back(static_cast<char>(kSide));
  file.push_back(static_cast<char>(kSide));
  file.push_back(0);
  file.push_back(0);
  // In a cursor file these two fields of the directory entry hold the hot spot, where an icon has
  // its planes and bit count.
  Put16(file, static_cast<std::uint32_t>(hotX));
  Put16(file, static_cast<std::uint32_t>(hotY));
  Put32(file, static_cast<std::uint32_t>(image.size()));
  // The image starts right behind the 6-byte file header and the single 16-byte directory entry,
  // at offset 22. This has to change if another entry is added.
  Put32(file, 22);
  return file + image;
}

// Answers {-1, -1} when the cursor cannot be queried. No cursor file written here has that hot
// spot, so a failed query cannot pass for an expected cursor.
POINT HotSpotOf(HCURSOR cursor) {
  plat::ICONINFO info;
  if (!plat::GetIconInfo(cursor, &info)) return POINT{-1, -1};
  return POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

// Cases compare points with EXPECT_TRUE(a == b) rather than EXPECT_EQ, because gtest's comparison
// templates do not find an operator declared in this unnamed namespace.
bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// A null instance asks for a predefined system cursor. The cases compare the handles directly, so
// they rely on repeated loads of one id giving the same handle.
HCURSOR SystemCursor(WORD id) { return plat::LoadCursorW(nullptr, plat::MAKEINTRESOURCEW(id)); }

class CursorFactoryTest : public OrvicTest::UIConfigTestBase {
 protected:
  void SetUp() override {
    UIConfigTestBase::SetUp();
    // The cursor host belongs to the shared services, so its count is not taken to start at zero.
    // Shown() reports only the difference from this value.
    m_setsBefore = CursorHost().GetSetCount();
  }
  void TearDown() override {
    // A case may have set the cursor host to null. The services are shared, so the default host is
    // put back before the next case uses them.
    DefaultSharedServices().SetCursorHost(&CursorHost());
    UIConfigTestBase::TearDown();
  }

  // This is the default host itself, not whichever host is set at the moment, so Shown() can still
  // be asked after a case has taken the host away.
  static Orvic::Host::CCursorHost& CursorHost() { return DefaultSharedServices().DefaultCursorHost(); }

  // The cursor configuration below the host folder, named by the configuration.
  void WriteCursorConfig(const std::string& xml) {
    WriteHostFile("config/cursor.xml", xml);
    // The name is relative to the host folder. Storing a name other than the one that failed is
    // also what lets the factory try again after a failure.
    Config()->SetCursorConfigFilePath(L"config\\cursor.xml");
  }
  static std::string CursorXml(const std::string& body) { return "<CursorConfig>" + body + "</CursorConfig>"; }

  // The factory is requested through the module's entry on first use and the pointer is kept for
  // the rest of the case. A case can therefore write its configuration before the factory exists.
  CursorFactory* Cursors() {
    if (m_cursors == nullptr) {
      IComponent* component = OrvicTest::ProductModuleEntries::Get().createComponent(kCursorFactoryId, 0);
      m_cursors = dynamic_cast<CursorFactory*>(component);
      EXPECT_NE(m_cursors, nullptr);
    }
    return m_cursors;
  }

  // Cursors shown through the cursor host during the case, and the last one.
  int Shown() const { return CursorHost().GetSetCount() - m_setsBefore; }
  // The value stays from the previous call when nothing new is shown, so a case that expects no
  // change must look at Shown() as well.
  static HCURSOR LastShown() { return CursorHost().GetCurrentCursor(); }

  int FailureLines() const {
    int count = 0;
    for (const auto& [text, level] : LogLines()) {
      // rfind with start position 0 can match only at the beginning, so this is a "starts with"
      // test. Lines with the same text at another level are not counted.
      if (text.rfind(kFailurePrefix, 0) == 0 && level == 0) ++count;
    }
    return count;
  }

  OrvicTest::HeadlessDriver m_driver;
  CursorFactory* m_cursors = nullptr;
  int m_setsBefore = 0;
};

// ---------------------------------------------------------------------------------------
// Standard cursors and their system fallbacks
// ---------------------------------------------------------------------------------------

TEST_F(CursorFactoryTest, WithoutConfiguredFilesEachKindShowsItsSystemCursorAndAnswersZero) {
  WriteCursorConfig(CursorXml("<StandardCursor/>"));
  // Ordered by standard cursor index, since the loop reads fallbacks[index]. The arrow stands at
  // 0, 5 and 8, so those kinds cannot be told apart by their fallback.
  const WORD fallbacks[] = {plat::kCursorIdArrow, plat::kCursorIdIBeam, plat::kCursorIdWait,
                            plat::kCursorIdSizeWe, plat::kCursorIdSizeNs, plat::kCursorIdArrow,
                            plat::kCursorIdNo,    plat::kCursorIdHand,   plat::kCursorIdArrow};
  for (int index = 0; index < kStandardCursorCount; ++index) {
    // The answer says whether a configured cursor file was shown. A fallback is shown and still
    // answers FALSE.
    EXPECT_EQ(Cursors()->SetStandardCursor(index), FALSE) << index;
    EXPECT_EQ(LastShown(), SystemCursor(fallbacks[index])) << index;
  }
  EXPECT_EQ(Shown(), kStandardCursorCount);
  // An index outside the table shows the default cursor.
  for (const int index : {-1, 9, 1000}) {
    // The loop above ends on index 8, whose fallback is the arrow too. Without this reset the
    // check below would pass even if the call showed nothing.
    CursorHost().SetCursor(nullptr, nullptr);
    EXPECT_EQ(Cursors()->SetStandardCursor(index), FALSE) << index;
    EXPECT_EQ(LastShown(), SystemCursor(plat::kCursorIdArrow)) << index;
  }
}

TEST_F(CursorFactoryTest, AConfiguredKindShowsItsFileThroughTheCursorHostWithTheCursorWindow) {
  // The file's hot spot (3, 4) differs from the configured (7, 8), so the checks can tell which of
  // the two a result comes from.
  WriteHostFile("cursor/edit.cur", CursorFile(3, 4));
  WriteCursorConfig(CursorXml(R"(<StandardCursor><Cursor Name="Edit" Path="cursor\edit.cur" HotSpotX="7" HotSpotY="8"/></StandardCursor>)"));
  // An arbitrary value that is only passed along and compared; no window stands behind it.
  const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x4242));
  EXPECT_EQ(Cursors()->SetCursorWindow(window), window);

  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorEdit), TRUE);
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(HotSpotOf(LastShown()) == (POINT{3, 4}));
  EXPECT_EQ(CursorHost().GetLastWindow(), window);
  // The configured hot spot is reported, the file's own is what the cursor carries.
  POINT hotSpot{};
  EXPECT_EQ(Cursors()->GetStandardHotSpot(&hotSpot, kCursorEdit), &hotSpot);
  EXPECT_TRUE(hotSpot == (POINT{7, 8}));
  // Loaded once: the next use shows the same handle.
  const HCURSOR first = LastShown();
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorEdit), TRUE);
  EXPECT_EQ(LastShown(), first);
}

TEST_F(CursorFactoryTest, WithoutACursorHostTheCursorIsSetThroughThePlatform) {
  WriteHostFile("cursor/hand.cur", CursorFile(9, 9));
  WriteCursorConfig(CursorXml(R"(<StandardCursor><Cursor Name="Hand" Path="cursor\hand.cur"/></StandardCursor>)"));
  DefaultSharedServices().SetCursorHost(nullptr);
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorHand), TRUE);
  EXPECT_TRUE(HotSpotOf(plat::GetCursor()) == (POINT{9, 9}));
  // This kind has no file configured, so the call shows that the system fallback also reaches the
  // platform when there is no cursor host.
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorLink), FALSE);
  EXPECT_EQ(plat::GetCursor(), SystemCursor(plat::kCursorIdWait));
  EXPECT_EQ(Shown(), 0);
}

TEST_F(CursorFactoryTest, WhileChangesAreDisabledNothingIsShown) {
  WriteHostFile("cursor/busy.cur", CursorFile(1, 1));
  WriteCursorConfig(CursorXml(R"(<StandardCursor><Cursor Name="Normal" Path="cursor\busy.cur"/></StandardCursor>)"
                           R"(<CustomCursor><Cursor ID="5" Path="cursor\busy.cur"/></CustomCursor>)"));
  Cursors()->DisableCursorChange();
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorNormal), FALSE);
  // Without the block this unconfigured kind would show its fallback, so the case covers fallbacks
  // as well as configured files.
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorLink), FALSE);
  EXPECT_EQ(Cursors()->SetCustomCursor(5), FALSE);
  EXPECT_EQ(Shown(), 0);
  Cursors()->EnableCursorChange();
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorNormal), TRUE);
  EXPECT_EQ(Cursors()->SetCustomCursor(5), TRUE);
  EXPECT_EQ(Shown(), 2);
}

TEST_F(CursorFactoryTest, AConfigurationWithOnlyNormalGivesDragTheSameFile) {
  WriteHostFile("cursor/normal.cur", CursorFile(2, 5));
  WriteCursorConfig(CursorXml(R"(<StandardCursor><Cursor Name="Normal" Path="cursor\normal.cur" HotSpotX="2" HotSpotY="5"/></StandardCursor>)"));
  // TRUE means a configured file was shown and not the fallback, although no Drag entry exists.
  // Path and hot spot are both taken over from Normal.
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorDrag), TRUE);
  EXPECT_TRUE(HotSpotOf(LastShown()) == (POINT{2, 5}));
  EXPECT_STREQ(Cursors()->GetStandardPath(kCursorDrag), L"cursor\\normal.cur");
  POINT hotSpot{};
  Cursors()->GetStandardHotSpot(&hotSpot, kCursorDrag);
  EXPECT_TRUE(hotSpot == (POINT{2, 5}));
}

TEST_F(CursorFactoryTest, CursorFilesAreReadFromTheVirtualFileSystemFirst) {
  // The file is registered under its full name, host folder included, and is not written to disk.
  // The cursor can therefore come only from the virtual file system.
  FileSystem().AddFile(HostDir() + L"cursor\\virtual.cur", CursorFile(6, 2));
  WriteCursorConfig(CursorXml(R"(<CustomCursor><Cursor ID="100" Path="cursor\virtual.cur"/></CustomCursor>)"));
  EXPECT_EQ(Cursors()->SetCustomCursor(100), TRUE);
  EXPECT_TRUE(HotSpotOf(LastShown()) == (POINT{6, 2}));
}

// ---------------------------------------------------------------------------------------
// Custom cursors
// ---------------------------------------------------------------------------------------

TEST_F(CursorFactoryTest, CustomIdsOutsideOneToHundredAnswerZeroAndShowNothing) {
  WriteHostFile("cursor/custom.cur", CursorFile(4, 4));
  WriteCursorConfig(CursorXml(R"(<CustomCursor><Cursor ID="1" Path="cursor\custom.cur" HotSpotX="4" HotSpotY="4"/></CustomCursor>)"));
  // 0, 101 and -1 lie outside the range, while 2 is a valid id without an entry. Both kinds of id
  // get the same answers.
  for (const int id : {0, 101, -1, 2}) {
    EXPECT_EQ(Cursors()->SetCustomCursor(id), FALSE) << id;
    // Starts away from zero, so that the check shows the getter really writes {0, 0} for an
    // unusable id.
    POINT hotSpot{9, 9};
    EXPECT_EQ(Cursors()->GetCustomHotSpot(&hotSpot, id), &hotSpot);
    EXPECT_TRUE(hotSpot == (POINT{0, 0})) << id;
  }
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Cursors()->SetCustomCursor(1), TRUE);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Cursors()->GetCustomHotSpot(nullptr, 1), nullptr);
}

TEST_F(CursorFactoryTest, ACursorFileThatDoesNotLoadEmptiesItsEntry) {
  WriteHostFile("cursor/broken.cur", "not a cursor at all");
  WriteCursorConfig(CursorXml(R"(<StandardCursor><Cursor Name="Forbid" Path="cursor\broken.cur"/></StandardCursor>)"
                           R"(<CustomCursor><Cursor ID="7" Path="cursor\missing.cur"/></CustomCursor>)"));
  EXPECT_EQ(Cursors()->SetCustomCursor(7), FALSE);
  // The failed load clears the stored path. Custom cursors have no system fallback, so nothing is
  // shown either.
  EXPECT_STREQ(Cursors()->GetCustomPath(7), L"");
  EXPECT_EQ(Shown(), 0);
  // A standard kind then falls back to its system cursor, now and later.
  for (int round = 0; round < 2; ++round) {
    // The first round meets the broken file, the second an entry already emptied. Both must end at
    // the same fallback.
    EXPECT_EQ(Cursors()->SetStandardCursor(kCursorForbid), FALSE);
    EXPECT_EQ(LastShown(), SystemCursor(plat::kCursorIdNo));
  }
  EXPECT_STREQ(Cursors()->GetStandardPath(kCursorForbid), L"");
}

// ---------------------------------------------------------------------------------------
// The configuration file
// ---------------------------------------------------------------------------------------

TEST_F(CursorFactoryTest, WithoutAConfigurationFileEveryReadingOperationTriesAgainAndLogs) {
  Config();  // "uiconfig.xml" names no cursor configuration
  EXPECT_EQ(Cursors()->IsHideTimeSet(), FALSE);
  EXPECT_EQ(Cursors()->GetStandardCursorHandle(1), nullptr);
  EXPECT_EQ(FailureLines(), 0);  // these do not read the configuration

  // Each of the five calls below tries to read the configuration and logs one failure, because
  // with no file named there is no failed name to remember.
  Cursors()->SetStandardCursor(kCursorNormal);
  Cursors()->SetCustomCursor(1);
  POINT hotSpot{};
  Cursors()->GetCustomHotSpot(&hotSpot, 1);
  Cursors()->GetStandardHotSpot(&hotSpot, 0);
  // This index counts from 1, unlike the index of SetStandardCursor and GetStandardHotSpot, which
  // counts from 0.
  Cursors()->SetStandardCursorPath(1, L"cursor\\x.cur");
  EXPECT_EQ(FailureLines(), 5);
  EXPECT_FALSE(Cursors()->IsLoaded());
  bool exact = false;
  for (const auto& [text, level] : LogLines()) {
    if (text.rfind(kFailurePrefix, 0) == 0) exact = exact || text.rfind(L"CursorFactory Load FileSys xml  failed! lasterror=", 0) == 0;
  }
  EXPECT_TRUE(exact) << "the empty path stands between the two spaces";
}

TEST_F(CursorFactoryTest, ANamedConfigurationThatFailsIsReadAndLoggedOnceUntilAnotherIsNamed) {
  Config()->SetCursorConfigFilePath(L"config\\missing_cursor.xml");
  // Six reading operations leave one log line: the factory remembers the name that failed and does
  // not try it again.
  for (int round = 0; round < 3; ++round) {
    Cursors()->SetStandardCursor(kCursorNormal);
    Cursors()->SetCustomCursor(1);
  }
  EXPECT_EQ(FailureLines(), 1);
  EXPECT_FALSE(Cursors()->IsLoaded());
  // Another file named: it is read; once it is there, it loads.
  WriteCursorConfig(CursorXml("<OtherConfig><Cursor HideTime=\"3000\"/></OtherConfig>"));
  Cursors()->SetStandardCursor(kCursorNormal);
  EXPECT_TRUE(Cursors()->IsLoaded());
  EXPECT_EQ(FailureLines(), 1);
  // Uninit forgets the failure too: the missing file is tried (and logged) again.
  Cursors()->Uninit();
  Config()->SetCursorConfigFilePath(L"config\\missing_cursor.xml");
  Cursors()->SetStandardCursor(kCursorNormal);
  Cursors()->SetStandardCursor(kCursorNormal);
  // One line from the first part and one after Uninit; the second call after Uninit meets the
  // remembered failure again.
  EXPECT_EQ(FailureLines(), 2);
}

TEST_F(CursorFactoryTest, AFailedConfigurationStaysFailedWhileOtherPathsOrTheSameNameAreStored) {
  Config()->SetCursorConfigFilePath(L"config\\missing_cursor.xml");
  Cursors()->SetStandardCursor(kCursorNormal);
  EXPECT_EQ(FailureLines(), 1);
  // Another path of the configuration changes, then the same file is named again: the file
  // is still the one that failed.
  Config()->SetStyleRootPath(L"config\\other_style\\");
  Cursors()->SetCustomCursor(1);
  Config()->SetCursorConfigFilePath(L"config\\missing_cursor.xml");
  Cursors()->SetStandardCursor(kCursorNormal);
  EXPECT_EQ(FailureLines(), 1);
  EXPECT_EQ(LastShown(), SystemCursor(plat::kCursorIdArrow));
  // Another file named is read.
  WriteCursorConfig(CursorXml("<OtherConfig><Cursor HideTime=\"25\"/></OtherConfig>"));
  Cursors()->SetCustomCursor(1);
  EXPECT_TRUE(Cursors()->IsLoaded());
  // The value 25 appears only in the new file, so it proves that this file was read.
  EXPECT_EQ(Cursors()->GetHideTime(), 25);
}

TEST_F(CursorFactoryTest, ALoadedConfigurationIsReadOnce) {
  WriteCursorConfig(CursorXml("<OtherConfig><Cursor HideTime=\"3000\"/></OtherConfig>"));
  Cursors()->SetStandardCursor(kCursorNormal);
  Cursors()->SetCustomCursor(3);
  EXPECT_TRUE(Cursors()->IsLoaded());
  EXPECT_EQ(FailureLines(), 0);
  // Uninit forgets it, so the next use reads it again.
  Cursors()->Uninit();
  EXPECT_FALSE(Cursors()->IsLoaded());
  Cursors()->SetCustomCursor(3);
  EXPECT_TRUE(Cursors()->IsLoaded());
}

TEST_F(CursorFactoryTest, HideTimeSetsTheTimeAndItsFlagOnceAnOperationHasReadTheFile) {
  WriteCursorConfig(CursorXml("<OtherConfig><Cursor HideTime=\"3000\"/><Cursor HideTime=\"10\"/></OtherConfig>"));
  // Both getters answer from what has been read so far and do not read the file themselves, hence
  // FALSE and 0 although the file is already named.
  EXPECT_EQ(Cursors()->IsHideTimeSet(), FALSE);
  EXPECT_EQ(Cursors()->GetHideTime(), 0);
  Cursors()->SetCustomCursor(1);
  EXPECT_EQ(Cursors()->IsHideTimeSet(), TRUE);
  EXPECT_EQ(Cursors()->GetHideTime(), 3000);  // only the first Cursor of OtherConfig counts
}

TEST_F(CursorFactoryTest, AConfigurationWithoutHideTimeLeavesTheFlagClear) {
  WriteCursorConfig(CursorXml("<OtherConfig><Cursor/></OtherConfig>"));
  Cursors()->SetCustomCursor(1);
  EXPECT_TRUE(Cursors()->IsLoaded());
  EXPECT_EQ(Cursors()->IsHideTimeSet(), FALSE);
}

TEST_F(CursorFactoryTest, SectionsAreReadInTheirOrderEachAfterTheLastFound) {
  // CustomCursor before StandardCursor is not seen: its lookup starts after StandardCursor.
  WriteCursorConfig(CursorXml(R"(<CustomCursor><Cursor ID="1" Path="a.cur"/></CustomCursor>)"
                           R"(<StandardCursor><Cursor Name="Edit" Path="b.cur"/></StandardCursor>)"
                           R"(<OtherConfig><Cursor HideTime="5"/></OtherConfig>)"));
  // Id 2 has no entry; the call is there only to make the factory read the file.
  Cursors()->SetCustomCursor(2);
  EXPECT_STREQ(Cursors()->GetStandardPath(kCursorEdit), L"b.cur");
  EXPECT_STREQ(Cursors()->GetCustomPath(1), L"");
  // OtherConfig is still found: the failed search for CustomCursor leaves the position at
  // StandardCursor and does not end the reading.
  EXPECT_EQ(Cursors()->GetHideTime(), 5);
}

// One configuration and the single entry to look at in it. A kind of 0 or more selects a standard
// cursor; -1 selects the custom cursor given by id. The name becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct ReadCase {
  const char* name;
  const char* standard;  // the StandardCursor element's content
  const char* custom;    // the CustomCursor element's content
  int kind;              // standard index to look at, or -1
  int id;                // custom id to look at, or 0
  // The expected path; an empty text means the entry must stay unconfigured.
  const wchar_t* path;
  POINT hotSpot;
};

class CursorFactoryReadTest : public CursorFactoryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CursorFactoryReadTest, ReadsTheEntry) {
  const ReadCase& c = GetParam();
  WriteCursorConfig(CursorXml(std::string("<StandardCursor>") + c.standard + "</StandardCursor><CustomCursor>" + c.custom +
                           "</CustomCursor>"));
  // Starts at {-1, -1}, so an expected zero must have been written by the getter. The hot spot
  // call comes before the path check because it is one of the operations that read the
  // configuration.
  POINT hotSpot{-1, -1};
  if (c.kind >= 0) {
    Cursors()->GetStandardHotSpot(&hotSpot, c.kind);
    EXPECT_STREQ(Cursors()->GetStandardPath(c.kind), c.path);
  } else {
    Cursors()->GetCustomHotSpot(&hotSpot, c.id);
    EXPECT_STREQ(Cursors()->GetCustomPath(c.id), c.path);
  }
  EXPECT_EQ(hotSpot.x, c.hotSpot.x);
  EXPECT_EQ(hotSpot.y, c.hotSpot.y);
}

// One character too many: 259 is the longest path SetStandardCursorPath accepts, which fills 260
// places together with its terminator.
const std::string kLongPath(260, 'p');

// Numbers are read as leading decimal digits after optional blanks: " 12px" gives 12 and "x" gives
// 0. An ID of "abc" therefore becomes 0 and is ignored as out of range. Normal also overwrites
// Drag when it is read, so a Drag entry keeps its own file only if it comes later.
INSTANTIATE_TEST_SUITE_P(
    Entries, CursorFactoryReadTest,
    ::testing::Values(
        ReadCase{"AbsentHotSpotReadsAsZeroNotAsThePreviousElements",
                 R"(<Cursor Name="Edit" Path="e.cur" HotSpotX="3" HotSpotY="4"/><Cursor Name="Hand" Path="h.cur"/>)", "",
                 kCursorHand, 0, L"h.cur", {0, 0}},
        ReadCase{"WithoutPathTheEntryStaysUnconfigured", R"(<Cursor Name="Edit" Path="e.cur"/><Cursor Name="Link" HotSpotX="5"/>)",
                 "", kCursorLink, 0, L"", {0, 0}},
        ReadCase{"WithoutNameNothingIsStored", R"(<Cursor Name="Edit" Path="e.cur"/><Cursor Path="x.cur" HotSpotX="5"/>)", "",
                 kCursorEdit, 0, L"e.cur", {0, 0}},
        ReadCase{"NamesCompareExactly", R"(<Cursor Name="normal" Path="n.cur"/><Cursor Name="Other" Path="o.cur"/>)", "",
                 kCursorNormal, 0, L"", {0, 0}},
        ReadCase{"ALaterEntryReplacesAnEarlierOne",
                 R"(<Cursor Name="Click" Path="1.cur" HotSpotX="1"/><Cursor Name="Click" Path="2.cur" HotSpotX="2"/>)", "",
                 kCursorClick, 0, L"2.cur", {2, 0}},
        ReadCase{"DragBeforeNormalIsReplacedByNormal",
                 R"(<Cursor Name="Drag" Path="d.cur"/><Cursor Name="Normal" Path="n.cur" HotSpotY="3"/>)", "", kCursorDrag, 0,
                 L"n.cur", {0, 3}},
        ReadCase{"DragAfterNormalKeepsItsOwnFile",
                 R"(<Cursor Name="Normal" Path="n.cur"/><Cursor Name="Drag" Path="d.cur" HotSpotX="-4"/>)", "", kCursorDrag, 0,
                 L"d.cur", {-4, 0}},
        ReadCase{"HotSpotsReadAsDecimalNumbers", R"(<Cursor Name="Vertical" Path="v.cur" HotSpotX=" 12px" HotSpotY="x"/>)",
                 "", kCursorVertical, 0, L"v.cur", {12, 0}},
        ReadCase{"CustomIdsReadAsDecimalNumbers", "", R"(<Cursor ID="42" Path="c.cur" HotSpotX="1" HotSpotY="2"/>)", -1, 42,
                 L"c.cur", {1, 2}},
        ReadCase{"CustomIdsOutsideTheRangeAreIgnored",
                 "", R"(<Cursor ID="0" Path="z.cur"/><Cursor ID="101" Path="h.cur"/><Cursor ID="abc" Path="a.cur"/>)", -1, 100,
                 L"", {0, 0}},
        ReadCase{"ACustomElementWithoutIdIsIgnored", "", R"(<Cursor ID="9" Path="9.cur"/><Cursor Path="x.cur"/>)", -1, 9,
                 L"9.cur", {0, 0}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(CursorFactoryTest, APathOfTwoHundredSixtyCharactersInTheFileIsNotTaken) {
  WriteCursorConfig(CursorXml(R"(<StandardCursor><Cursor Name="Normal" Path=")" + kLongPath + R"("/></StandardCursor>)"));
  Cursors()->SetCustomCursor(1);
  EXPECT_STREQ(Cursors()->GetStandardPath(kCursorNormal), L"");
}

// ---------------------------------------------------------------------------------------
// Paths and handles set by callers
// ---------------------------------------------------------------------------------------

TEST_F(CursorFactoryTest, SetStandardCursorPathRefusesBadIndicesAndPaths) {
  WriteCursorConfig(CursorXml(R"(<StandardCursor><Cursor Name="Normal" Path="keep.cur"/></StandardCursor>)"));
  const std::wstring tooLong(260, L'x');
  const std::wstring longest(259, L'x');
  struct Case {
    int index;
    const wchar_t* path;
    BOOL answer;
  };
  // Indices run from 1 to 9 and paths from 1 to 259 characters. Each refused row breaks one of
  // these rules; the last row sits on both upper limits.
  const Case cases[] = {{0, L"a.cur", FALSE},         {10, L"a.cur", FALSE}, {-5, L"a.cur", FALSE},
                        {1, nullptr, FALSE},          {1, L"", FALSE},       {1, tooLong.c_str(), FALSE},
                        {9, longest.c_str(), TRUE}};
  for (const Case& c : cases) EXPECT_EQ(Cursors()->SetStandardCursorPath(c.index, c.path), c.answer) << c.index;
  EXPECT_STREQ(Cursors()->GetStandardPath(kCursorNormal), L"keep.cur");
  // Index 9 here is the kind that the getter, counting from 0, knows as kCursorDrag.
  EXPECT_EQ(std::wstring(Cursors()->GetStandardPath(kCursorDrag)), longest);
}

TEST_F(CursorFactoryTest, ANewStandardPathIsLoadedOnItsNextUse) {
  WriteHostFile("cursor/old.cur", CursorFile(1, 1));
  WriteHostFile("cursor/new.cur", CursorFile(8, 8));
  WriteCursorConfig(CursorXml(R"(<StandardCursor><Cursor Name="Normal" Path="cursor\old.cur"/></StandardCursor>)"));
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorNormal), TRUE);
  EXPECT_TRUE(HotSpotOf(LastShown()) == (POINT{1, 1}));

  // Index 1 is kCursorNormal. Its old cursor is already loaded, so a new path has to discard that
  // handle, or the next use would still show hot spot (1, 1).
  EXPECT_EQ(Cursors()->SetStandardCursorPath(1, L"cursor\\new.cur"), TRUE);
  EXPECT_STREQ(Cursors()->GetStandardPath(kCursorNormal), L"cursor\\new.cur");
  EXPECT_EQ(Cursors()->SetStandardCursor(kCursorNormal), TRUE);
  EXPECT_TRUE(HotSpotOf(LastShown()) == (POINT{8, 8}));
}

TEST_F(CursorFactoryTest, HandleGettersLoadStraightFromThePathAndRefuseOtherIndices) {
  // Straight from the path means no host folder in front: an absolute path finds its file.
  WriteHostFile("cursor/direct.cur", CursorFile(5, 5));
  const std::wstring direct = plat::Utf8ToWide((m_dir / "cursor" / "direct.cur").string());
  // Entry 3 holds the full path and entry 4 the path relative to the host folder. The file exists
  // for both, so only the missing host folder in front can make entry 4 fail.
  WriteCursorConfig(CursorXml("<CustomCursor><Cursor ID=\"3\" Path=\"" + (m_dir / "cursor" / "direct.cur").string() +
                           "\"/><Cursor ID=\"4\" Path=\"cursor\\direct.cur\"/></CustomCursor>"));
  Cursors()->SetCustomCursor(50);  // reads the configuration
  const HCURSOR custom = Cursors()->GetCustomCursorHandle(3);
  EXPECT_TRUE(HotSpotOf(custom) == (POINT{5, 5}));
  // The second request gives the same handle, so the getter keeps the cursor it has loaded.
  EXPECT_EQ(Cursors()->GetCustomCursorHandle(3), custom);
  EXPECT_EQ(Cursors()->GetCustomCursorHandle(4), nullptr);  // relative to the current folder: not there

  EXPECT_EQ(Cursors()->SetStandardCursorPath(1, direct.c_str()), TRUE);
  const HCURSOR normal = Cursors()->GetStandardCursorHandle(1);
  EXPECT_TRUE(HotSpotOf(normal) == (POINT{5, 5}));
  for (const int index : {0, 10, -1}) EXPECT_EQ(Cursors()->GetStandardCursorHandle(index), nullptr) << index;
  for (const int id : {0, 101, 2}) EXPECT_EQ(Cursors()->GetCustomCursorHandle(id), nullptr) << id;
  // Fetching a handle only loads the cursor; nothing goes to the cursor host.
  EXPECT_EQ(Shown(), 0);
}

TEST_F(CursorFactoryTest, TheFactoryIsASingletonWithSystemCursorsAtHand) {
  IComponent* again = OrvicTest::ProductModuleEntries::Get().createComponent(kCursorFactoryId, 0);
  // The cast compares both pointers as the same base type, the one the module's entry returns.
  EXPECT_EQ(again, static_cast<IComponent*>(Cursors()));
  EXPECT_EQ(Cursors()->GetComponentId(), kCursorFactoryId);
  EXPECT_EQ(Cursors()->LoadSystemCursor(plat::kCursorIdHand), SystemCursor(plat::kCursorIdHand));
  // 0x10000 does not fit a 16-bit resource id and would be cut to 0. 32000 fits, but no system
  // cursor has that id.
  for (const int id : {0, -1, 0x10000, 32000}) EXPECT_EQ(Cursors()->LoadSystemCursor(id), nullptr) << id;
  // Nothing is checked about the effect; the call only has to return.
  Cursors()->Reserved19(5);
}

}  // namespace
