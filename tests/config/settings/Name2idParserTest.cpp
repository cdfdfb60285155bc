// The name-to-id table: reading the configured file, the extension modules' classes over
// it, lookups, and the writing operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ResourceReaderTestBase.h"
#include "config/settings/Name2idParser.h"
#include "config/xml/XmlDocument.h"
#include "orvic/IColorLib.h"
#include "orvic/ICustomEvent.h"
#include "orvic/ILocalization.h"
#include "support/DebugCapture.h"

using namespace Orvic;

namespace {

using OrvicTest::ExtensionModuleDouble;
using OrvicTest::RecordingExtensionDescription;
using LogLine = std::pair<std::wstring, int>;

constexpr const char* kName2idFile = "config/name2id.xml";

// The table fills itself when it is created: first from the configured file, then from the
// extension modules, whose classes win. Tests therefore write the file, the ini and the module
// doubles before they ask for the parser, and later changes on disk have no effect unless ReadFile
// is called.
class Name2idParserTest : public OrvicTest::ResourceReaderTestBase {
 protected:
  void WriteName2id(const std::string& classes) const {
    WriteHostFile(kName2idFile, "<UIComponentID>" + classes + "</UIComponentID>");
  }
  // Creates the table on the first call, which reads the file at once. The cast gives access to
  // ReadFile and the writing operations.
  Name2idParser* Parser() {
    IName2idParser* parser = Make<IName2idParser>();
    return dynamic_cast<Name2idParser*>(parser);
  }
  // Looks for the exact text together with its level anywhere in the log, so other lines do not
  // disturb the check.
  static bool Logged(const std::wstring& text, int level) {
    const auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), LogLine(text, level)) != lines.end();
  }
};

// ---------------------------------------------------------------------------------------
// Reading the file
// ---------------------------------------------------------------------------------------

TEST_F(Name2idParserTest, ReadsEveryClassWithItsDecimalId) {
  // Longer than the 63 characters a name keeps, so the class has to be looked up by its shortened
  // name.
  const std::string longName(70, L'L');
  // Ids are decimal: '0x20' stops at the x and gives 0, ' 42' skips its blank, and '-7' is stored
  // as 0xFFFFFFF9. The eleven digits of 'Huge' end at the largest signed value, 0x7FFFFFFF.
  WriteName2id(
      "<UIClass Name='Button' ID='290'/>"
      "<UIClass Name='Hex' ID='0x20'/>"
      "<UIClass Name='Blank' ID=' 42'/>"
      "<UIClass Name='Negative' ID='-7'/>"
      "<UIClass Name='Trailing' ID='12abc'/>"
      "<UIClass Name='Huge' ID='99999999999'/>"
      "<UIClass Name='Before' ID='5'/>"
      "<UIClass Name='NoId'/>"       // reads an empty ID, not the one before it
      "<UIClass ID='77'/>"           // no name: skipped, nothing stored under the last name
      "<Other Name='Other' ID='1'/>"  // not a UIClass
      "<UIClass Name='" + longName + "' ID='9'/>"
      "<UIClass Name='Button' ID='291'/>");  // the later entry wins
  Name2idParser* parser = Parser();
  ASSERT_NE(parser, nullptr);

  struct Case {
    std::wstring name;
    std::uint32_t id;
  };
  const Case cases[] = {
      {L"Button", 291},   {L"Hex", 0},       {L"Blank", 42},     {L"Negative", 0xFFFFFFF9u},
      {L"Trailing", 12},  {L"Huge", 0x7FFFFFFFu}, {L"Before", 5}, {L"NoId", 0},
      {std::wstring(63, L'L'), 9},  // names are read into 64 characters
  };
  for (const Case& c : cases) EXPECT_EQ(parser->GetIdByName(c.name.c_str()), c.id) << std::string(c.name.begin(), c.name.end());
  // A lookup also answers 0 for an unknown name, so the count is what shows that Hex and NoId were
  // stored. Twelve elements, less one without a name, one with another tag and one repeated
  // Button, leave nine.
  EXPECT_EQ(parser->GetClassCount(), static_cast<int>(std::size(cases)));
  EXPECT_EQ(parser->GetIdByName(L"Other"), 0u);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(Name2idParserTest, LookupsAreExactAndCaseSensitive) {
  WriteName2id("<UIClass Name='Button' ID='290'/>");
  IName2idParser* parser = Make<IName2idParser>();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->GetIdByName(L"Button"), 290u);
  // 0 stands for "not found", so a different case, a trailing blank, an empty name and null all
  // look the same to the caller.
  EXPECT_EQ(parser->GetIdByName(L"button"), 0u);
  EXPECT_EQ(parser->GetIdByName(L"Button "), 0u);
  EXPECT_EQ(parser->GetIdByName(L""), 0u);
  EXPECT_EQ(parser->GetIdByName(nullptr), 0u);
}

TEST_F(Name2idParserTest, AMissingFileIsLoggedAndLeavesOnlyTheExtensionClasses) {
  RecordingExtensionDescription description;
  // The module is set up but no name-to-id file is written, which shows that a failed file does
  // not stop the extension classes from being added.
  description.AddClass(L"Gauge", 5001);
  ExtensionModuleDouble::Register(L"ExtA.dll", &description);
  WriteDllsIni("ExtA.dll");

  Name2idParser* parser = Parser();
  ASSERT_NE(parser, nullptr);
  EXPECT_TRUE(Logged(L"Name2idParser Load file failed", 0));
  EXPECT_EQ(parser->GetClassCount(), 1);
  EXPECT_EQ(parser->GetIdByName(L"Gauge"), 5001u);
  EXPECT_EQ(parser->GetIdByName(L"Button"), 0u);
}

TEST_F(Name2idParserTest, AFileWithoutTheRootReadsNothingAndLogsNothing) {
  WriteHostFile(kName2idFile, "<Classes><UIClass Name='Button' ID='290'/></Classes>");
  Name2idParser* parser = Parser();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->GetClassCount(), 0);
  EXPECT_TRUE(LogLines().empty());

  // Read into a filled map, such a document leaves it as it was.
  XmlDocument good;
  ASSERT_TRUE(good.LoadXmlText("<UIComponentID><UIClass Name='Edit' ID='353'/></UIComponentID>"));
  parser->ReadFile(good);
  XmlDocument rootless;
  ASSERT_TRUE(rootless.LoadXmlText("<Classes><UIClass Name='Button' ID='290'/></Classes>"));
  // ReadFile replaces the entries only once it has found the root, so Edit survives this document.
  // A document with the root would have removed it.
  parser->ReadFile(rootless);
  EXPECT_EQ(parser->GetClassCount(), 1);
  EXPECT_EQ(parser->GetIdByName(L"Edit"), 353u);
}

TEST_F(Name2idParserTest, ClearClassesEmptiesTheMapForGood) {
  WriteName2id("<UIClass Name='Button' ID='290'/><UIClass Name='Edit' ID='353'/>");
  IName2idParser* parser = Make<IName2idParser>();
  ASSERT_NE(parser, nullptr);
  ASSERT_EQ(parser->GetClassCount(), 2);
  // Empties only the table in memory. The file still lists both classes, so the zero lookup after
  // the second Make shows that nothing was read again.
  parser->ClearClasses();
  EXPECT_EQ(parser->GetClassCount(), 0);
  // The singleton is not read again by a later creation.
  EXPECT_EQ(Make<IName2idParser>(), parser);
  EXPECT_EQ(parser->GetIdByName(L"Button"), 0u);
  EXPECT_EQ(m_factory.Registry().GetSingletonCount(), 3);  // configuration, parser factory, table
}

// ---------------------------------------------------------------------------------------
// Extension modules
// ---------------------------------------------------------------------------------------

TEST_F(Name2idParserTest, ListedModulesAreFoundByTheirTrimmedNamesAndNeverLoaded) {
  RecordingExtensionDescription first;
  first.AddClass(L"Gauge", 5001);
  RecordingExtensionDescription second;
  second.AddClass(L"Dial", 5002);
  second.AddClass(L"Knob", 5003);
  ExtensionModuleDouble::Register(L"ExtA.dll", &first);
  ExtensionModuleDouble::Register(L"ExtB.dll", &second);
  // A module file lies beside the host executable, but nothing has loaded it.
  std::filesystem::copy_file(std::filesystem::path(ORVIC_BIN_DIR) / "libGaxShare.so", m_dir / "libExtFile.so");
  // Blanks around the names are trimmed. ExtFile.dll exists only as a file on disk and
  // ExtNowhere.dll not at all, so just the two registered modules may be found.
  WriteDllsIni(" ExtA.dll , ExtFile.dll,ExtB.dll , ExtNowhere.dll ");

  OrvicTest::DebugCapture capture;
  // With null the function only returns the number, which tells the caller how large the array for
  // the second call has to be.
  ASSERT_EQ(GetExtensionDescriptions(nullptr), 2u);
  IExtensionDescription* descriptions[2] = {};
  EXPECT_EQ(GetExtensionDescriptions(descriptions), 2u);
  // The descriptions come in the order of the ini list.
  EXPECT_EQ(descriptions[0], &first);
  EXPECT_EQ(descriptions[1], &second);
  EXPECT_EQ(plat::GetModuleHandleW(L"ExtFile.dll"), nullptr);
  EXPECT_TRUE(capture.lines().empty()) << "no load was tried";

  // An empty root gives a valid file without classes, so the three entries counted below come from
  // the modules alone: Gauge, Dial and Knob.
  WriteName2id("");
  IName2idParser* parser = Make<IName2idParser>();
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->GetClassCount(), 3);
  EXPECT_EQ(parser->GetIdByName(L"Gauge"), 5001u);
  EXPECT_EQ(parser->GetIdByName(L"Knob"), 5003u);
  EXPECT_TRUE(first.Calls().empty()) << "the table asks only for classes";
}

TEST_F(Name2idParserTest, AnExtensionClassOverridesTheFileEntryOfItsName) {
  RecordingExtensionDescription description;
  description.AddClass(L"Button", 7000);
  description.AddClass(L"Gauge", 5001);
  // Index 1 is Gauge, the second class added. Dial lies behind the hole and must still be read, so
  // the loop may not stop at the first null.
  description.SetNullClassAt(1);  // a hole in the module's table is passed over
  description.AddClass(L"Dial", 5002);
  ExtensionModuleDouble::Register(L"ExtA.dll", &description);
  WriteDllsIni("ExtA.dll");
  WriteName2id("<UIClass Name='Button' ID='290'/><UIClass Name='Edit' ID='353'/>");

  IName2idParser* parser = Make<IName2idParser>();
  ASSERT_NE(parser, nullptr);
  // The module's 7000 replaces the 290 of the file. The name keeps a single entry, which is why
  // the total is three: Button, Edit and Dial.
  EXPECT_EQ(parser->GetIdByName(L"Button"), 7000u);
  EXPECT_EQ(parser->GetIdByName(L"Edit"), 353u);
  EXPECT_EQ(parser->GetIdByName(L"Gauge"), 0u);
  EXPECT_EQ(parser->GetIdByName(L"Dial"), 5002u);
  EXPECT_EQ(parser->GetClassCount(), 3);
}

TEST_F(Name2idParserTest, TheListIsBuiltOnceAndIgnoresModulesLoadedLater) {
  RecordingExtensionDescription early;
  RecordingExtensionDescription late;
  ExtensionModuleDouble::Register(L"ExtA.dll", &early);
  WriteDllsIni("ExtA.dll,ExtLate.dll");
  // This first call builds the list. ExtLate.dll is named in the ini but not yet registered, so it
  // is left out for good.
  ASSERT_EQ(GetExtensionDescriptions(nullptr), 1u);

  // Both conditions change here, the loaded modules and the ini, and neither makes the list grow
  // or change.
  ExtensionModuleDouble::Register(L"ExtLate.dll", &late);
  WriteDllsIni("ExtLate.dll");
  EXPECT_EQ(GetExtensionDescriptions(nullptr), 1u);
  IExtensionDescription* descriptions[1] = {};
  EXPECT_EQ(GetExtensionDescriptions(descriptions), 1u);
  EXPECT_EQ(descriptions[0], &early);
}

TEST_F(Name2idParserTest, ModulesThatCannotDescribeThemselvesAreSkippedSilently) {
  RecordingExtensionDescription description;
  ExtensionModuleDouble::Register(L"ExtA.dll", &description);
  // The last argument leaves out the export, while the null description below keeps the export but
  // makes it answer null. These are two separate ways of failing.
  ExtensionModuleDouble::Register(L"ExtNoExport.dll", &description, false);
  ExtensionModuleDouble::Register(L"ExtNull.dll", nullptr);
  struct Case {
    const char* name;
    const char* ini;  // null: no ini file
    std::uint32_t count;
  };
  // The last row puts a usable module between unusable ones, so a failure must skip one name and
  // not end the walk through the list.
  const Case cases[] = {
      {"no ini file", nullptr, 0},
      {"no Dlls key", "[DefaultValue]\nDllPath=x\n", 0},
      {"empty Dlls", "[DefaultValue]\nDlls=\n", 0},
      {"only separators and blanks", "[DefaultValue]\nDlls= , ,, \n", 0},
      {"module not loaded", "[DefaultValue]\nDlls=ExtNowhere.dll\n", 0},
      {"module without the export", "[DefaultValue]\nDlls=ExtNoExport.dll\n", 0},
      {"export answering null", "[DefaultValue]\nDlls=ExtNull.dll\n", 0},
      {"the others around a good one", "[DefaultValue]\nDlls=ExtNull.dll,ExtA.dll,ExtNoExport.dll,ExtNowhere.dll\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the ini of the case before, so that a case with null really runs without one.
    std::filesystem::remove(m_dir / "Orvic.ini");
    if (c.ini != nullptr) WriteHostFile("Orvic.ini", c.ini);
    // The list is built only once, so without the reset every case would get the 0 of the first
    // one, and the last would fail.
    Orvic::test::ResetExtensionDescriptions();
    OrvicTest::DebugCapture capture;
    EXPECT_EQ(GetExtensionDescriptions(nullptr), c.count);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(LogLines().empty());
  }
}

// ---------------------------------------------------------------------------------------
// Writing a name-to-id file
// ---------------------------------------------------------------------------------------

TEST_F(Name2idParserTest, TheWritingOperationsWriteAFileThatReadsBackAndLeaveTheMapAlone) {
  WriteName2id("<UIClass Name='Button' ID='290'/>");
  Name2idParser* parser = Parser();
  ASSERT_NE(parser, nullptr);
  // Saving needs a document that was begun before; without one it reports 0.
  EXPECT_EQ(parser->SaveFile(HostPath("early.xml").c_str()), 0) << "nothing written yet";

  parser->BeginDocument();
  EXPECT_EQ(parser->AddClass(L"Stale", 1), 1);
  parser->EndDocument();
  // A new document replaces the one begun before.
  parser->BeginDocument();
  EXPECT_EQ(parser->AddClass(L"Edit", 353), 1);
  // The name holds all five characters with predefined XML entities. The id is above the signed
  // range: written as 2147483649 it would be cut to 0x7FFFFFFF on reading, as 'Huge' is, so it has
  // to be written as -2147483647.
  EXPECT_EQ(parser->AddClass(L"Wide <&\"'>", 0x80000001u), 1);
  // A refused class adds no element, as the count of three after reading back confirms.
  EXPECT_EQ(parser->AddClass(nullptr, 5), 0);
  EXPECT_EQ(parser->AddClass(L"Table", 808), 1);
  parser->EndDocument();
  // A failed save keeps the document, since the next call writes it in full.
  EXPECT_EQ(parser->SaveFile(nullptr), 0);
  ASSERT_EQ(parser->SaveFile(HostPath("written.xml").c_str()), 1);

  // The document being written and the lookup table are separate: Button is still the only class,
  // and Edit is unknown until the file is read.
  EXPECT_EQ(parser->GetClassCount(), 1);
  EXPECT_EQ(parser->GetIdByName(L"Edit"), 0u);

  const std::string bytes = ReadHostFile("written.xml");
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // of the first bytes: the byte order mark and then the root, with nothing between.
  EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF<UIComponentID>", 0), 0u) << "no declaration line of its own";
  EXPECT_EQ(bytes.find("Stale"), std::string::npos);

  XmlDocument readBack;
  ASSERT_TRUE(readBack.Load(HostPath("written.xml").c_str()));
  // Reading replaces the whole table: the three written classes are there and Button is gone.
  parser->ReadFile(readBack);
  EXPECT_EQ(parser->GetClassCount(), 3);
  EXPECT_EQ(parser->GetIdByName(L"Edit"), 353u);
  EXPECT_EQ(parser->GetIdByName(L"Wide <&\"'>"), 0x80000001u);
  EXPECT_EQ(parser->GetIdByName(L"Table"), 808u);
  EXPECT_EQ(parser->GetIdByName(L"Button"), 0u);
}

// ---------------------------------------------------------------------------------------
// The catalogue rows of the resource readers
// ---------------------------------------------------------------------------------------

TEST_F(Name2idParserTest, TheResourceReadersAreSingletonsInTheirCatalogueOrder) {
  struct Case {
    std::uint32_t id;
    const char* name;
  };
  const Case cases[] = {{kColorLibId, "colour library"},
                        {kCustomEventId, "custom events"},
                        {kName2idParserId, "name-to-id table"},
                        {kLocalizationId, "localization"}};
  const auto& entries = OrvicTest::ProductModuleEntries::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IComponent* first = entries.createComponent(c.id, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponentId(), c.id);
    // Asking again gives the same object, as does asking after an ordinary release, and the
    // registry lists that object under the same id.
    EXPECT_EQ(entries.createComponent(c.id, 0), first);
    first->Release(0);  // persistent: an ordinary release leaves it alive
    EXPECT_EQ(entries.createComponent(c.id, 0), first);
    EXPECT_EQ(m_factory.Registry().FindSingleton(c.id), first);
  }

  std::vector<std::uint32_t> ids(1024);
  // The call fills the array and returns the number of ids, and only then does resize cut off the
  // unused rest.
  ids.resize(entries.listComponentIds(ids.data(), static_cast<int>(ids.size())));
  // An id that is not listed gets the position behind the last one, so it fails a comparison when
  // it stands on the left side.
  auto position = [&](std::uint32_t id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
  EXPECT_LT(position(kColorLibId), position(kCustomEventId));
  EXPECT_LT(position(kCustomEventId), position(kName2idParserId));
  EXPECT_LT(position(kName2idParserId), position(kXmlParserFactoryId));
  EXPECT_LT(position(kUIConfigId), position(kLocalizationId));
  // Localization stands on the right side above, where a missing id would pass, so its presence is
  // checked separately.
  EXPECT_LT(position(kLocalizationId), static_cast<std::ptrdiff_t>(ids.size()));
}

}  // namespace
