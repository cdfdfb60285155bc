// Ini files read and written as the Windows profile functions treat them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "KernelTestFolder.h"
#include "platform/Kernel.h"

namespace {

using OrvicTest::KernelTestFolder;

// Runs the private-profile functions against one real file, test.ini in the fixture's folder, and
// checks both what they answer and the bytes they leave behind. WriteBytes lays down raw content,
// Read and Write go through the functions under test, and FileText fetches the result. Tests count
// on the file being absent when they start, so a table that needs a new file for each row removes
// or overwrites it in its loop. Read also stores the returned count in m_lastCopied, which has to
// be checked before the next Read replaces it.
class KernelIni : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an empty
    // m_ini.
    ASSERT_TRUE(m_folder.IsReady());
    m_ini = m_folder.Path(L"test.ini");
  }

  // ASSERT_TRUE returns from this helper only: a failed write is recorded as a failure, but the
  // calling test carries on.
  void WriteBytes(const std::string& bytes) { ASSERT_TRUE(plat::WriteWholeFile(m_ini, bytes.data(), bytes.size())); }

  // EXPECT is used because ASSERT cannot stand in a function that returns a value. The bytes are
  // not converted, so comparisons see line ends and encoding exactly as stored.
  std::string FileText() const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(plat::ReadWholeFile(m_ini, bytes));
    return std::string(bytes.begin(), bytes.end());
  }

  // The result is cut by the returned count and not at the first null, so lists of names keep
  // their embedded nulls. The default fallback differs from an empty string, which tells "not
  // found" from "found but empty".
  std::wstring Read(const wchar_t* section, const wchar_t* key, const wchar_t* fallback = L"<default>",
                    DWORD size = 256) {
    // At least five characters are allocated, so even size 0 has real memory behind it. The #
    // filler shows up in the result if the count runs past what was written.
    std::wstring buffer(std::max<DWORD>(size, 1) + 4, L'#');
    const DWORD copied = plat::GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, m_ini.c_str());
    // Kept separately because substr stops at the end of the buffer and would hide a count that is
    // too large.
    m_lastCopied = copied;
    return buffer.substr(0, copied);
  }

  BOOL Write(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    return plat::WritePrivateProfileStringW(section, key, value, m_ini.c_str());
  }

  KernelTestFolder m_folder;
  std::wstring m_ini;
  DWORD m_lastCopied = 0;
};

// One row of the table below. An empty string in file means an existing file of no bytes, which is
// not the same as nullopt.
struct ReadCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no file at all
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* fallback;
  DWORD size;
  std::wstring expected;
};

// The length of expected is also the expected count, without the terminator: "abcdef" read with
// size 4 gives "abc" and 3.
TEST_F(KernelIni, ReadsValuesAsWindowsDoes) {
  // No row names an encoding: the same two characters are expected from UTF-8 bytes and from
  // legacy code page bytes, so the reader has to tell them apart by content. In the duplicate
  // section row, j stands only in the second [S] and is not found, as the search does not go on
  // past the first.
  const ReadCase cases[] = {
      {"missing file gives the default", std::nullopt, L"S", L"k", L"dflt", 64, L"dflt"},
      {"missing key gives the default", "[S]\nother=1\n", L"S", L"k", L"dflt", 64, L"dflt"},
      {"missing section gives the default", "[T]\nk=1\n", L"S", L"k", L"dflt", 64, L"dflt"},
      {"null default is empty", "[S]\n", L"S", L"k", nullptr, 64, L""},
      {"default loses trailing blanks", "", L"S", L"k", L"dflt \t ", 64, L"dflt"},
      {"plain value", "[S]\nk=value\n", L"S", L"k", nullptr, 64, L"value"},
      {"value cut to size - 1", "[S]\nk=abcdef\n", L"S", L"k", nullptr, 4, L"abc"},
      {"default cut to size - 1", "", L"S", L"k", L"abcdef", 3, L"ab"},
      {"size 1 copies only the terminator", "[S]\nk=abc\n", L"S", L"k", nullptr, 1, L""},
      {"double quotes removed", "[S]\nk=\"quoted value\"\n", L"S", L"k", nullptr, 64, L"quoted value"},
      {"single quotes removed", "[S]\nk='x y'\n", L"S", L"k", nullptr, 64, L"x y"},
      {"only one pair of quotes removed", "[S]\nk=\"\"a\"\"\n", L"S", L"k", nullptr, 64, L"\"a\""},
      {"unmatched quote kept", "[S]\nk=\"abc\n", L"S", L"k", nullptr, 64, L"\"abc"},
      {"quotes then blanks inside kept", "[S]\nk=\"  a  \"\n", L"S", L"k", nullptr, 64, L"  a  "},
      {"section and key ignore case", "[SeCtIoN]\nMyKey=v\n", L"section", L"MYKEY", nullptr, 64, L"v"},
      {"blanks trimmed around key and value", "  [ S ]  \n \t k \t=  a b \t\n", L"S", L"k", nullptr, 64, L"a b"},
      {"names looked up trimmed", "[S]\nk=v\n", L" S ", L"\tk ", nullptr, 64, L"v"},
      {"value keeps later equals signs", "[S]\nk=a=b\n", L"S", L"k", nullptr, 64, L"a=b"},
      {"empty value is found, not defaulted", "[S]\nk=\n", L"S", L"k", L"dflt", 64, L""},
      {"comment line is not a key", "[S]\n;k=hidden\n", L"S", L";k", L"dflt", 64, L"dflt"},
      {"key of another section not seen", "[A]\nk=a\n[B]\nj=b\n", L"B", L"k", L"dflt", 64, L"dflt"},
      {"first of duplicate sections wins", "[S]\nk=1\n[S]\nk=2\nj=3\n", L"S", L"j", L"dflt", 64, L"dflt"},
      {"first of duplicate keys wins", "[S]\nk=1\nk=2\n", L"S", L"k", nullptr, 64, L"1"},
      {"CRLF line ends", "[S]\r\nk=v\r\nj=w\r\n", L"S", L"k", nullptr, 64, L"v"},
      {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[S]\nk=v\n", L"S", L"k", nullptr, 64, L"v"},
      {"last line without line end", "[S]\nk=v", L"S", L"k", nullptr, 64, L"v"},
      {"UTF-8 Chinese value", "[S]\nk=\xE4\xB8\xAD\xE6\x96\x87\n", L"S", L"k", nullptr, 64, L"中文"},
      {"legacy code page file", "[S]\nk=\xD6\xD0\xCE\xC4\n", L"S", L"k", nullptr, 64, L"中文"},
      {"section without closing bracket", "[S\nk=v\n", L"S", L"k", nullptr, 64, L"v"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes each row independent of the one before; removing a file that is not there is no error.
    std::filesystem::remove(m_folder.Native() + "/test.ini");
    if (c.file) WriteBytes(*c.file);
    EXPECT_EQ(Read(c.section, c.key, c.fallback, c.size), c.expected);
    EXPECT_EQ(m_lastCopied, c.expected.size());
  }
}

TEST_F(KernelIni, ReadsUtf16LeFileWithByteOrderMark) {
  // The mark is put in front by hand. The blanks around the equals sign and the quotes show that
  // trimming and unquoting work on this encoding too.
  WriteBytes("\xFF\xFE" + plat::WideToUtf16LeBytes(L"[节]\r\n键 = \"中文测试\"\r\n"));
  EXPECT_EQ(Read(L"节", L"键"), L"中文测试");
}

// Size 0 leaves no room even for a terminator, so the first x has to survive. A null buffer also
// gives 0, although 10 is passed as its size.
TEST_F(KernelIni, SizeZeroOrNullBufferWritesNothing) {
  WriteBytes("[S]\nk=value\n");
  wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_EQ(plat::GetPrivateProfileStringW(L"S", L"k", nullptr, buffer, 0, m_ini.c_str()), 0u);
  EXPECT_EQ(buffer[0], L'x');
  EXPECT_EQ(plat::GetPrivateProfileStringW(L"S", L"k", nullptr, nullptr, 10, m_ini.c_str()), 0u);
}

TEST_F(KernelIni, UnreadableFileGivesDefaults) {
  // A folder where the file should be: it exists but cannot be read as a file.
  std::filesystem::create_directory(m_folder.Native() + "/test.ini");
  EXPECT_EQ(Read(L"S", L"k", L"dflt"), L"dflt");
  EXPECT_EQ(plat::GetPrivateProfileIntW(L"S", L"k", 7, m_ini.c_str()), 7u);
  EXPECT_FALSE(Write(L"S", L"k", L"v"));
  // The failed write must not have removed or replaced what stood at the path.
  EXPECT_TRUE(std::filesystem::is_directory(m_folder.Native() + "/test.ini"));
}

TEST_F(KernelIni, NullFileNameGivesDefaults) {
  wchar_t buffer[16] = {};
  EXPECT_EQ(plat::GetPrivateProfileStringW(L"S", L"k", L"dflt", buffer, 16, nullptr), 4u);
  EXPECT_STREQ(buffer, L"dflt");
  // The default goes in signed and comes out as UINT, so -3 is answered as 4294967293.
  EXPECT_EQ(plat::GetPrivateProfileIntW(L"S", L"k", -3, nullptr), static_cast<UINT>(-3));
  EXPECT_FALSE(plat::WritePrivateProfileStringW(L"S", L"k", L"v", nullptr));
}

// 99 is the default and marks the values without digits: a lone sign, a word and an empty value
// all give it, though a string read finds the empty one. Quotes go before the digits are read, so
// "15" in quotes gives 15. For huge, 4294967297 - 4294967296 leaves 1.
TEST_F(KernelIni, ReadsIntegersFromLeadingDigits) {
  WriteBytes(
      "[N]\nplain=42\nneg=-7\nplus=+5\ntail=12abc\nword=abc\nblank=  9  \nempty=\nquoted=\"15\"\nsign=-\n"
      "huge=4294967297\n");
  const struct {
    const wchar_t* key;
    UINT expected;
  } cases[] = {
      {L"plain", 42}, {L"neg", static_cast<UINT>(-7)},
      {L"plus", 5},   {L"tail", 12},
      {L"word", 99},  {L"blank", 9},
      {L"empty", 99}, {L"quoted", 15},
      {L"sign", 99},  {L"missing", 99},
      {L"huge", 1},  // wraps like the 32-bit result it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.key));
    // The section is asked for as n while the file has N, so each row also depends on names
    // ignoring case.
    EXPECT_EQ(plat::GetPrivateProfileIntW(L"n", c.key, 99, m_ini.c_str()), c.expected);
  }
}

// Blanks around a value are stored as given and trimmed only on reading, which is why the DLL line
// in the file is longer than the value read back.
TEST_F(KernelIni, WriteCreatesFileAndReadsBack) {
  ASSERT_TRUE(Write(L"Redirect", L"Path", L"sub\\other.ini"));
  ASSERT_TRUE(Write(L"361", L"DLL", L"  C:\\Program Files\\x\\GaxFact.dll  "));
  EXPECT_EQ(Read(L"Redirect", L"Path"), L"sub\\other.ini");
  EXPECT_EQ(Read(L"361", L"DLL"), L"C:\\Program Files\\x\\GaxFact.dll");
  EXPECT_EQ(FileText(), "[Redirect]\nPath=sub\\other.ini\n[361]\nDLL=  C:\\Program Files\\x\\GaxFact.dll  \n");
}

TEST_F(KernelIni, WriteKeepsCommentsAndOtherLines) {
  WriteBytes("; settings\r\n[A]\r\nx = 1 ; not a comment here\r\n\r\n[B]\r\ny=2\r\n; tail comment\r\n");
  ASSERT_TRUE(Write(L"a", L"X", L"10"));    // replaced in place, keeping the key's spelling
  ASSERT_TRUE(Write(L"A", L"new", L"n"));   // added at the end of its section, before the blank line
  ASSERT_TRUE(Write(L"C", L"z", L"中文"));  // new section at the end
  // The whole file is written anew: the CRLF ends become LF even on untouched lines. Text after
  // the semicolon in x was part of the old value, so it goes with it.
  EXPECT_EQ(FileText(), "; settings\n[A]\nx=10\nnew=n\n\n[B]\ny=2\n; tail comment\n[C]\nz=\xE4\xB8\xAD\xE6\x96\x87\n");
  EXPECT_EQ(plat::GetPrivateProfileIntW(L"A", L"x", 0, m_ini.c_str()), 10u);
}

TEST_F(KernelIni, NullValueDeletesKeyAndNullKeyDeletesSection) {
  WriteBytes("[A]\nx=1\ny=2\n[B]\n; about b\nz=3\n[C]\nw=4\n");
  ASSERT_TRUE(Write(L"A", L"X", nullptr));
  EXPECT_EQ(Read(L"A", L"x", L"gone"), L"gone");
  EXPECT_EQ(Read(L"A", L"y"), L"2");
  // Takes everything from the header to the next one, the comment line included.
  ASSERT_TRUE(Write(L"b", nullptr, nullptr));
  EXPECT_EQ(Read(L"B", L"z", L"gone"), L"gone");
  EXPECT_EQ(FileText(), "[A]\ny=2\n[C]\nw=4\n");
  // Deleting what is not there succeeds and changes nothing.
  EXPECT_TRUE(Write(L"A", L"nothing", nullptr));
  EXPECT_TRUE(Write(L"Nothing", nullptr, nullptr));
  EXPECT_EQ(FileText(), "[A]\ny=2\n[C]\nw=4\n");
}

// Deletion counts as done when there is no file, and must not leave an empty one behind.
TEST_F(KernelIni, DeletingFromMissingFileCreatesNothing) {
  EXPECT_TRUE(Write(L"A", L"x", nullptr));
  EXPECT_TRUE(Write(L"A", nullptr, nullptr));
  EXPECT_FALSE(plat::FileExists(m_ini));
}

// Each text would change the line structure: a line break splits the value in two, a bracket ends
// the section name early, key a=b would read back as key a with value b=v, and [k or ;k would turn
// the line into a header or a comment. The null section leaves the key nowhere to go.
TEST_F(KernelIni, RefusesTextsThatWouldReadBackAsSomethingElse) {
  const struct {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  } cases[] = {
      {L"S", L"k", L"line\nbreak"}, {L"S", L"k", L"carriage\rreturn"},
      {L"S\n", L"k", L"v"},         {L"S]", L"k", L"v"},
      {L"S", L"a=b", L"v"},         {L"S", L"[k", L"v"},
      {L"S", L";k", L"v"},          {nullptr, L"k", L"v"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Write(c.section, c.key, c.value));
    EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_PARAMETER);
  }
  // The refusal comes before the file is touched, so not even an empty one appears.
  EXPECT_FALSE(plat::FileExists(m_ini));
}

// Missing parent folders are not created; the error names the path as the cause.
TEST_F(KernelIni, WriteIntoMissingFolderFails) {
  const std::wstring ini = m_folder.Path(L"no/such/folder/test.ini");
  EXPECT_FALSE(plat::WritePrivateProfileStringW(L"S", L"k", L"v", ini.c_str()));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_PATH_NOT_FOUND);
}

TEST_F(KernelIni, BackslashFileNameReachesTheSameFile) {
  std::wstring backslashed = m_ini;
  // On a POSIX file system a backslash is an ordinary character in a name. Unless it is converted,
  // the write could not land in the file that Read opens through m_ini.
  std::replace(backslashed.begin(), backslashed.end(), L'/', L'\\');
  ASSERT_TRUE(plat::WritePrivateProfileStringW(L"S", L"k", L"v", backslashed.c_str()));
  EXPECT_EQ(Read(L"S", L"k"), L"v");
}

TEST_F(KernelIni, NullSectionOrKeyListsNames) {
  WriteBytes("[A]\nx=1\ny=2\n[B]\n[a]\nz=3\n");
  using namespace std::string_literals;
  // [A] and [a] count as one section, listed once in the first spelling. The s suffix keeps the
  // nulls inside the literal, which would otherwise end at the first.
  EXPECT_EQ(Read(nullptr, nullptr), L"A\0B\0"s);
  // Only the first of the two sections is listed, so z is absent.
  EXPECT_EQ(Read(L"a", nullptr), L"x\0y\0"s);
  EXPECT_EQ(Read(L"B", nullptr), L"");
  // The fallback is not used for lists: a missing section gives an empty one, just like a section
  // without keys.
  EXPECT_EQ(Read(L"Missing", nullptr, L"dflt"), L"");
  // A list cut to the buffer keeps its double terminator: size - 2 characters are answered.
  wchar_t buffer[4];
  // The full list x, null, y, null needs a fifth character for its end. With four, only x and its
  // null fit before the closing null.
  EXPECT_EQ(plat::GetPrivateProfileStringW(L"A", nullptr, nullptr, buffer, 4, m_ini.c_str()), 2u);
  EXPECT_EQ(std::wstring(buffer, 4), L"x\0\0\0"s);
}


// ---------------------------------------------------------------------------------------
// Structures: hexadecimal bytes and a checksum byte
// ---------------------------------------------------------------------------------------

struct IniRect {
  // Four fixed-width fields without padding make 16 bytes, so a stored value has 32 digits and two
  // more for the checksum.
  std::int32_t left, top, right, bottom;
};

TEST_F(KernelIni, StructWritesHexadecimalBytesAndTheirSumAndReadsThemBack) {
  const IniRect rect{10, 20, 310, 220};
  ASSERT_TRUE(plat::WritePrivateProfileStructW(L"Root\\Dlg", L"pos", &rect, sizeof rect, m_ini.c_str()));
  // Each field is stored low byte first: 310 is hexadecimal 136 and becomes 36010000. The bytes
  // add up to 10 + 20 + 54 + 1 + 220 = 305, hexadecimal 131, of which the low byte 31 is kept.
  EXPECT_EQ(FileText(), "[Root\\Dlg]\npos=0A0000001400000036010000DC00000031\n");
  IniRect back{};
  ASSERT_TRUE(plat::GetPrivateProfileStructW(L"root\\dlg", L"POS", &back, sizeof back, m_ini.c_str()));
  EXPECT_EQ(back.left, 10);
  EXPECT_EQ(back.top, 20);
  EXPECT_EQ(back.right, 310);
  EXPECT_EQ(back.bottom, 220);

  // Negative fields fill the value with FF bytes, testing high digits and a sum that overflows its
  // byte several times: 2291 is kept as F3.
  const IniRect negative{-5, -1, 0, 255};
  ASSERT_TRUE(plat::WritePrivateProfileStructW(L"Root\\Dlg", L"pos", &negative, sizeof negative, m_ini.c_str()));
  ASSERT_TRUE(plat::GetPrivateProfileStructW(L"Root\\Dlg", L"pos", &back, sizeof back, m_ini.c_str()));
  EXPECT_EQ(back.left, -5);
  EXPECT_EQ(back.top, -1);
  EXPECT_EQ(back.bottom, 255);

  ASSERT_TRUE(plat::WritePrivateProfileStructW(L"Root\\Dlg", L"pos", nullptr, 0, m_ini.c_str()));
  EXPECT_FALSE(plat::GetPrivateProfileStructW(L"Root\\Dlg", L"pos", &back, sizeof back, m_ini.c_str()))
      << "null data deletes the key";
}

TEST_F(KernelIni, StructReadRefusesWrongLengthDigitsOrChecksumAndLeavesTheOutput) {
  const std::pair<const char*, const char*> cases[] = {
      {"0A0000001400000036010000DC0000003", "one digit short"},
      {"0A0000001400000036010000DC000000", "no checksum"},
      {"0A0000001400000036010000DC0000003100", "one byte long"},
      {"0A0000001400000036010000DC00000032", "wrong checksum"},
      {"0A0000001400000036010000DC0000G031", "not hexadecimal"},
      {"", "empty"},
  };
  for (const auto& [value, what] : cases) {
    WriteBytes(std::string("[S]\npos=") + value + "\n");
    // These values show any early write: decoding straight into out would leave 10 in left before
    // the checksum at the end is found wrong.
    IniRect out{1, 2, 3, 4};
    EXPECT_FALSE(plat::GetPrivateProfileStructW(L"S", L"pos", &out, sizeof out, m_ini.c_str())) << what;
    EXPECT_EQ(plat::GetLastError(), plat::ERROR_INVALID_PARAMETER) << what;
    EXPECT_EQ(out.left, 1) << what;
    EXPECT_EQ(out.bottom, 4) << what;
  }
  WriteBytes("[S]\npos=0a0000001400000036010000dc00000031\n");
  IniRect out{};
  EXPECT_TRUE(plat::GetPrivateProfileStructW(L"S", L"pos", &out, sizeof out, m_ini.c_str())) << "lower case digits";
  EXPECT_EQ(out.right, 310);
  EXPECT_FALSE(plat::GetPrivateProfileStructW(L"S", L"other", &out, sizeof out, m_ini.c_str()));
  // A missing key has its own error, so a caller can tell it from a value that is there but
  // malformed.
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(plat::GetPrivateProfileStructW(L"S", L"pos", nullptr, sizeof out, m_ini.c_str()));
}

}  // namespace
