// The colour library: loading (merging) files below the library folder, the entry and file
// operations, and saving all 64 entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ResourceReaderTestBase.h"
#include "config/settings/ColorLibComponent.h"
#include "config/xml/XmlDocument.h"

using namespace Orvic;

namespace {

// Ends in a slash so that a file name can be appended directly. It is relative to the host folder
// and has to match the library path the configuration starts with.
constexpr const char* kLibFolder = "config/lib/";

// Each test gets its own colour library and an existing library folder. WriteLibrary puts a file
// on disk, LoadFile names it and merges it into the table, and NameOf and Table read the result
// back through the public getters, so the checks depend on nothing inside the component.
class ColorLibComponentTest : public OrvicTest::ResourceReaderTestBase {
 protected:
  // The base set-up has to run first, since Make and m_dir depend on it. A failed ASSERT leaves
  // SetUp before the folder is made, and the test body is then skipped.
  void SetUp() override {
    ResourceReaderTestBase::SetUp();
    m_lib = Make<IColorLib>();
    ASSERT_NE(m_lib, nullptr);
    // Saving writes into the library folder; it does not make one.
    std::filesystem::create_directories(m_dir / kLibFolder);
  }

  void WriteLibrary(const std::string& name, const std::string& colors) const {
    WriteHostFile(kLibFolder + name, "<colorlib>" + colors + "</colorlib>");
  }
  // SetFile is expected to succeed for any name passed here, so a false result comes from Load.
  // Tests of bad files rely on that distinction.
  bool LoadFile(const wchar_t* name) {
    EXPECT_TRUE(m_lib->SetFile(name));
    return m_lib->Load() != FALSE;
  }
  // The buffer starts zeroed, so a GetName that fails without writing is recorded and yields an
  // empty string rather than stray characters.
  std::wstring NameOf(std::uint32_t index) {
    wchar_t buffer[kColorLibNameChars] = {};
    EXPECT_TRUE(m_lib->GetName(index, buffer, kColorLibNameChars));
    return buffer;
  }
  // Colours and names of all entries.
  std::vector<std::pair<COLORREF, std::wstring>> Table() {
    std::vector<std::pair<COLORREF, std::wstring>> table;
    for (std::uint32_t i = 0; i < kColorLibEntries; ++i) table.emplace_back(m_lib->GetColor(i), NameOf(i));
    return table;
  }

  IColorLib* m_lib = nullptr;
};

// ---------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------

TEST_F(ColorLibComponentTest, LoadingSetsTheEntriesTheFileNames) {
  // Entries 3 and 4 are filled beforehand because a colour element may lack its value or its name.
  // Only an older content can show that the missing half is kept.
  m_lib->SetColor(3, 0x333333);
  ASSERT_TRUE(m_lib->SetName(3, L"kept name"));
  ASSERT_TRUE(m_lib->SetName(4, L"old name"));
  // Values are hexadecimal with or without 0x: 'abc' gives 0xABC and ' 12zz' gives 0x12 after its
  // leading blank. Nine F digits do not fit into 32 bits and end as 0xFFFFFFFF.
  WriteLibrary("colors.xml",
               "<color id='1' value='ff0000' name='Blue'/>"
               "<color id='2' value='0x00FF00' name='Green'/>"
               "<color id='3' name='no value'/>"        // keeps the colour
               "<color id='4' value='abc'/>"            // keeps the name
               "<color id='5' value=' 12zz' name=''/>"  // stops at the first non-digit
               "<color id='63' value='FFFFFFFFF' name='Last'/>"  // beyond 32 bits
               "<color id='64' value='1' name='Outside'/>"
               "<color id='-1' value='1' name='Negative'/>"
               "<color value='1' name='No id'/>"
               "<shade id='6' value='1' name='Not a colour'/>");
  ASSERT_TRUE(LoadFile(L"colors.xml"));

  struct Case {
    std::uint32_t index;
    COLORREF color;
    std::wstring name;
  };
  // The zero rows matter as much as the filled ones. Entry 0 shows that a negative or missing id
  // does not fall back to zero, and entry 6 that an element with another tag is passed over.
  const Case cases[] = {
      {0, 0, L""},         {1, 0xFF0000, L"Blue"}, {2, 0x00FF00, L"Green"}, {3, 0x333333, L"no value"},
      {4, 0xABC, L"old name"}, {5, 0x12, L""},      {6, 0, L""},             {62, 0, L""},
      {63, 0xFFFFFFFF, L"Last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(m_lib->GetColor(c.index), c.color);
    EXPECT_EQ(NameOf(c.index), c.name);
  }
  // Elements that are skipped for a bad id or tag leave no trace in the log.
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ColorLibComponentTest, AnIdThatIsNotANumberSetsEntryZero) {
  // An id is read as a decimal number up to the first character that does not fit, so 'abc' reads
  // as 0 and ' 7x' as 7. This differs from a missing id, which skips the element.
  WriteLibrary("letters.xml", "<color id='abc' value='123456' name='Zero'/><color id=' 7x' value='7'/>");
  ASSERT_TRUE(LoadFile(L"letters.xml"));
  EXPECT_EQ(m_lib->GetColor(0), 0x123456u);
  EXPECT_EQ(NameOf(0), L"Zero");
  EXPECT_EQ(m_lib->GetColor(7), 7u);
}

TEST_F(ColorLibComponentTest, ASecondFileMergesOverTheFirstAndClearZeroesEverything) {
  // Id 1 is only in the first file, id 2 in both and id 3 only in the second. After both loads
  // that gives one entry kept, one replaced and one added.
  WriteLibrary("first.xml", "<color id='1' value='11' name='One'/><color id='2' value='22' name='Two'/>");
  WriteLibrary("second.xml", "<color id='2' value='2222' name='Second two'/><color id='3' value='33' name='Three'/>");
  ASSERT_TRUE(LoadFile(L"first.xml"));
  ASSERT_TRUE(LoadFile(L"second.xml"));
  EXPECT_EQ(m_lib->GetColor(1), 0x11u);
  EXPECT_EQ(NameOf(1), L"One");
  EXPECT_EQ(m_lib->GetColor(2), 0x2222u);
  EXPECT_EQ(NameOf(2), L"Second two");
  EXPECT_EQ(m_lib->GetColor(3), 0x33u);

  // Clear resets colours and names but not the file name, so a later Load or Save still works on
  // second.xml.
  m_lib->Clear();
  for (const auto& [color, name] : Table()) {
    EXPECT_EQ(color, 0u);
    EXPECT_EQ(name, L"");
  }
  wchar_t file[MAX_PATH] = {};
  ASSERT_TRUE(m_lib->GetFile(file, MAX_PATH));
  EXPECT_STREQ(file, L"second.xml");
}

TEST_F(ColorLibComponentTest, RelativeNamesLieBelowTheLibraryFolderAndAbsoluteOnesStay) {
  WriteHostFile("elsewhere/abs.xml", "<colorlib><color id='9' value='99'/></colorlib>");
  WriteLibrary("sub/rel.xml", "<color id='8' value='88'/>");
  // The name uses a backslash although the file was written with a slash; both have to lead to the
  // same subfolder.
  ASSERT_TRUE(LoadFile(L"sub\\rel.xml"));
  EXPECT_EQ(m_lib->GetColor(8), 0x88u);
  ASSERT_TRUE(LoadFile(HostPath("elsewhere/abs.xml").c_str()));
  EXPECT_EQ(m_lib->GetColor(9), 0x99u);
  // Not below the library folder.
  EXPECT_FALSE(LoadFile(L"elsewhere\\abs.xml"));

  // The library folder follows the configuration.
  WriteHostFile("other/lib/moved.xml", "<colorlib><color id='10' value='1010'/></colorlib>");
  // The folder is looked up when a file is loaded, not when the library is created, so the
  // existing object follows the change. The path carries no trailing separator, which the library
  // has to supply.
  Config()->SetLibPath(L"other\\lib");
  ASSERT_TRUE(LoadFile(L"moved.xml"));
  EXPECT_EQ(m_lib->GetColor(10), 0x1010u);
}

TEST_F(ColorLibComponentTest, FilesThatGiveNoLibraryChangeNothing) {
  m_lib->SetColor(1, 0x111111);
  ASSERT_TRUE(m_lib->SetName(1, L"One"));
  WriteHostFile(std::string(kLibFolder) + "rootless.xml", "<palette><color id='1' value='2' name='x'/></palette>");
  WriteHostFile(std::string(kLibFolder) + "broken.xml", "<colorlib><color id='1' value='2'");
  struct Case {
    const wchar_t* file;
    bool expectLogLine;
  };
  // A well-formed document with another root and an empty name fail without a log line, while a
  // parse error and a missing file are logged. Both written files carry value 2 for entry 1, so
  // anything applied by mistake would show.
  const Case cases[] = {{L"rootless.xml", false}, {L"broken.xml", true}, {L"missing.xml", true}, {L"", false}};
  for (const Case& c : cases) {
    // The trace shows the length of the name, which tells the cases apart: 12, 10, 11 and 0.
    SCOPED_TRACE(std::wstring(c.file).size());
    // Without this the line logged for broken.xml would still be there when the later cases are
    // checked.
    Logger().Clear();
    EXPECT_FALSE(LoadFile(c.file));
    EXPECT_EQ(m_lib->GetColor(1), 0x111111u);
    EXPECT_EQ(NameOf(1), L"One");
    EXPECT_EQ(LogLines().empty(), !c.expectLogLine) << "the parser factory logs file failures";
  }
}

// ---------------------------------------------------------------------------------------
// Entries and the file name
// ---------------------------------------------------------------------------------------

TEST_F(ColorLibComponentTest, IndexesAbove63AreRefused) {
  ASSERT_TRUE(m_lib->SetColor(63, 0xABCDEF));
  ASSERT_TRUE(m_lib->SetName(63, L"Last"));
  // 64 is the first index past the end, and 0xFFFFFFFF would turn into -1 in a signed comparison
  // and slip under an upper limit.
  for (const std::uint32_t index : {64u, 65u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(m_lib->SetColor(index, 0x123456));
    EXPECT_EQ(m_lib->GetColor(index), 0u);
    // The preset text shows that a refused GetName leaves the caller's buffer as it was.
    wchar_t buffer[8] = L"same";
    EXPECT_FALSE(m_lib->GetName(index, buffer, 8));
    EXPECT_STREQ(buffer, L"same");
    EXPECT_FALSE(m_lib->SetName(index, L"x"));
  }
  // Refused writes must not be clamped onto the last entry either.
  EXPECT_EQ(m_lib->GetColor(63), 0xABCDEFu);
  EXPECT_EQ(NameOf(63), L"Last");
}

TEST_F(ColorLibComponentTest, TextsThatDoNotFitAreRefusedAndChangeNothing) {
  ASSERT_TRUE(m_lib->SetName(0, L"short"));
  // A name has room for 255 characters and its terminator, so 256 is the first length refused. A
  // refusal keeps the old name instead of cutting the new one.
  EXPECT_FALSE(m_lib->SetName(0, std::wstring(256, L'n').c_str()));
  EXPECT_FALSE(m_lib->SetName(0, nullptr));
  EXPECT_EQ(NameOf(0), L"short");
  EXPECT_TRUE(m_lib->SetName(0, std::wstring(255, L'n').c_str()));
  EXPECT_EQ(NameOf(0), std::wstring(255, L'n'));

  ASSERT_TRUE(m_lib->SetFile(L"a.xml"));
  // The same rule with MAX_PATH: 259 characters and the terminator make 260.
  EXPECT_FALSE(m_lib->SetFile(std::wstring(260, L'f').c_str()));
  EXPECT_FALSE(m_lib->SetFile(nullptr));
  wchar_t file[MAX_PATH] = {};
  ASSERT_TRUE(m_lib->GetFile(file, MAX_PATH));
  EXPECT_STREQ(file, L"a.xml");
  EXPECT_TRUE(m_lib->SetFile(std::wstring(259, L'f').c_str()));

  // Getters write only what fits with its terminator.
  wchar_t small[6] = L"same";
  // Six characters need seven places, one more than the buffer has. Below, the five of "abcde" are
  // refused with a size of 5 and fit with 6.
  ASSERT_TRUE(m_lib->SetName(1, L"sixsix"));
  EXPECT_FALSE(m_lib->GetName(1, small, 6));
  EXPECT_STREQ(small, L"same");
  EXPECT_FALSE(m_lib->GetName(1, nullptr, 6));
  ASSERT_TRUE(m_lib->SetFile(L"abcde"));
  EXPECT_FALSE(m_lib->GetFile(small, 5));
  EXPECT_FALSE(m_lib->GetFile(nullptr, 6));
  EXPECT_TRUE(m_lib->GetFile(small, 6));
  EXPECT_STREQ(small, L"abcde");
}

// ---------------------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------------------

TEST_F(ColorLibComponentTest, SaveWritesAll64EntriesInOrder) {
  // Colours are written as lower-case hexadecimal without padding or prefix, so 0x00ABCDEF becomes
  // "abcdef" and an untouched entry "0".
  m_lib->SetColor(0, 0x00ABCDEF);
  m_lib->SetColor(1, 0xFFFFFFFF);
  m_lib->SetColor(2, 0x10);
  ASSERT_TRUE(m_lib->SetName(2, L"Sixteen"));
  ASSERT_TRUE(m_lib->SetFile(L"saved.xml"));
  ASSERT_TRUE(m_lib->Save());

  XmlDocument saved;
  ASSERT_TRUE(saved.Load(HostPath("config/lib/saved.xml").c_str()));
  ASSERT_TRUE(saved.FindSibling(L"colorlib"));
  int count = 0;
  // LeaveToParent at the end of the body returns to the root, from where the next FindChild goes
  // on to the following element. Without it the search would start inside the current one.
  while (saved.FindChild(L"color")) {
    ASSERT_TRUE(saved.EnterChild());
    wchar_t attribute[16] = {};
    for (int i = 0; saved.GetAttributeNameAt(i, attribute, 16) && attribute[0] != L'\0'; ++i) {
      const wchar_t* expected[] = {L"id", L"value", L"name"};
      // Keeps the index inside expected. That none of the three attributes is missing is checked
      // by the GetAttribute calls below.
      ASSERT_LT(i, 3);
      EXPECT_STREQ(attribute, expected[i]);
    }
    wchar_t id[16] = {};
    wchar_t value[16] = {};
    // The preset value tells a name attribute that is present but empty from one that was not
    // read.
    wchar_t name[16] = L"<none>";
    ASSERT_TRUE(saved.GetAttribute(L"id", id, 16));
    ASSERT_TRUE(saved.GetAttribute(L"value", value, 16));
    ASSERT_TRUE(saved.GetAttribute(L"name", name, 16));
    EXPECT_EQ(std::wstring(id), std::to_wstring(count));
    const wchar_t* expectedValue = count == 0 ? L"abcdef" : count == 1 ? L"ffffffff" : count == 2 ? L"10" : L"0";
    EXPECT_STREQ(value, expectedValue) << count;
    EXPECT_STREQ(name, count == 2 ? L"Sixteen" : L"") << count;
    ASSERT_TRUE(saved.LeaveToParent());
    ++count;
  }
  EXPECT_EQ(count, 64);
}

TEST_F(ColorLibComponentTest, SavingAndLoadingBackGivesTheSameTable) {
  for (std::uint32_t i = 0; i < kColorLibEntries; ++i) {
    // Gives every entry a different colour with a non-zero top byte, from 0x01000193 up to
    // 0x400064C0, so a lost high byte or two swapped entries would show.
    m_lib->SetColor(i, 0x01000193u * (i + 1));
    if (i % 3 != 0) {
      // Mixes characters that XML must escape with two outside ASCII. Every third entry stays
      // unnamed, which takes empty names through the round trip as well.
      ASSERT_TRUE(m_lib->SetName(i, (L"Colour <" + std::to_wstring(i) + L"> & \"\u00e9\u4e2d\"").c_str()));
    }
  }
  ASSERT_TRUE(m_lib->SetName(5, std::wstring(255, L'z').c_str()));
  const auto before = Table();
  ASSERT_TRUE(m_lib->SetFile(L"roundtrip.xml"));
  ASSERT_TRUE(m_lib->Save());
  // Load merges into what is there, so without clearing first the old table would hide anything
  // missing from the file.
  m_lib->Clear();
  ASSERT_TRUE(m_lib->Load());
  EXPECT_EQ(Table(), before);
}

TEST_F(ColorLibComponentTest, WhereSaveWrites) {
  // A "/" path is absolute here; a drive letter names no folder on this system.
  ASSERT_TRUE(m_lib->SetFile(HostPath("absolute.xml").c_str()));
  EXPECT_TRUE(m_lib->Save());
  EXPECT_FALSE(ReadHostFile("absolute.xml").empty());

  ASSERT_TRUE(m_lib->SetFile(L"C:\\colors.xml"));
  EXPECT_FALSE(m_lib->Save());

  // Two leading backslashes do not make a path absolute for saving.
  ASSERT_TRUE(m_lib->SetFile(L"\\\\unc.xml"));
  // The name ends up as unc.xml inside the library folder.
  EXPECT_TRUE(m_lib->Save());
  EXPECT_FALSE(ReadHostFile("config/lib/unc.xml").empty());

  // SetFile takes an empty name, and it is Save that refuses it.
  ASSERT_TRUE(m_lib->SetFile(L""));
  EXPECT_FALSE(m_lib->Save());
  // Library folder and name together must stay below 260 characters.
  ASSERT_TRUE(m_lib->SetFile(std::wstring(259, L'f').c_str()));
  // The name alone is within the limit of SetFile, but "config/lib/" in front adds 11 characters
  // and makes 270.
  EXPECT_FALSE(m_lib->Save());
}

}  // namespace
