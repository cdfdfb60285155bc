// The property registry's tables and lookups: sizes, the copy-then-override rule of class
// tables, selection, unknown names, event ids with their markers and sound names, extension
// classes and localized rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "UIPropertyTestFixture.h"
#include "framework/properties/PropertyTableData.h"
#include "orvic/IColorLib.h"
#include "orvic/IUIConfig.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace {

using OrvicTest::ExtensionModuleDouble;
using OrvicTest::RecordingExtensionDescription;
using OrvicTest::RecordingPropertySet;
using LogLine = std::pair<std::wstring, int>;

// Both ids carry a name that the override tests rely on: 290 adds OnClick and TextFontHover to the
// common names, and 1354 gives Content an id of its own. Class id 0 stands in these tests for no
// selection.
constexpr std::int32_t kButtonClass = 290;
constexpr std::int32_t kCardColumnClass = 1354;

// The tests drive one registry through its two ways of lookup: select a class, look up names and
// clear the selection, or name the class in the call itself. Tables appear on the first selection
// or lookup, so whatever shapes them, such as extension modules, must be set up before that. A
// lookup that misses adds a log line, so a test that expects an empty log cannot also probe
// unknown names.
class UIPropertyTablesTest : public OrvicTest::UIPropertyTestBase {
 protected:
  // The id a name stands for with the class selected (0: none), or -1.
  std::int32_t IdIn(std::int32_t classId, const wchar_t* name) {
    // SelectClass leaves the selection alone for an id that has no table. A mistyped class id here
    // would therefore not fail by itself; the name would be looked up among the common rows.
    if (classId != 0) Registry()->SelectClass(classId);
    const std::int32_t id = Registry()->FindPropertyId(name);
    // Without this the class would stay selected, and the next lookup with class 0 would still
    // find that class's names.
    Registry()->ClearSelection();
    return id;
  }
  // A localization file with the given items, named by the configuration.
  void UseTexts(const std::string& items) {
    // The extension test calls this after the tables are built and still gets its translation, so
    // the texts do not have to be in place before the first lookup. The items go into the XML as
    // they are, so attribute values must already be quoted and escaped.
    WriteHostFile("config/Localization/en.xml", "<ZUBLocalization><ItemSet>" + items + "</ItemSet></ZUBLocalization>");
    Config()->SetLocalizationFilePath(L"config\\Localization\\en.xml");
  }
};

// ---------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------

TEST_F(UIPropertyTablesTest, TablesAreBuiltOnFirstUseWithTheirSizes) {
  UIProperty* registry = Registry();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->GetComponentId(), 336u);
  EXPECT_EQ(registry->IsPersistent(), 1);
  EXPECT_EQ(registry->GetCommonTable().Size(), 0u) << "nothing is built at construction";

  // Selecting a class is enough to build the tables. The selection is dropped at once so that the
  // later Width lookup goes through the common table.
  registry->SelectClass(kButtonClass);
  registry->ClearSelection();
  EXPECT_EQ(Orvic::GetCommonPropertyRows().size(), 81u);
  EXPECT_EQ(Orvic::GetCommonEventRows().size(), 37u);
  // Each common event takes two names, its own and the one with the SoundID_ prefix: 81 + 2 * 37 =
  // 155. A new common property raises this by one and a new common event by two, and the class
  // table sizes below grow with it unless the class already has the name.
  EXPECT_EQ(registry->GetCommonTable().Size(), 155u);
  ASSERT_EQ(registry->GetClassTableCount(), 54u);
  EXPECT_EQ(registry->GetConverter().GetEnumerationKeywordCount(), 131u);

  // This starts above the size of every class table, so the first table always replaces it.
  std::size_t smallest = 1000;
  std::size_t largest = 0;
  std::size_t ownRows = 0;
  for (const Orvic::ClassTableData& data : Orvic::GetClassTableData()) {
    const PropertyNameTable* table = registry->GetClassTable(data.classId);
    ASSERT_NE(table, nullptr) << data.classId;
    smallest = std::min(smallest, table->Size());
    largest = std::max(largest, table->Size());
    for (auto group : data.groups) ownRows += group.size();
    // Events count twice for the same reason as in the common table. This sum counts rows as
    // listed, including those that override a common name, so it cannot be derived from the table
    // sizes.
    ownRows += data.rows.size() + 2 * data.events.size();
  }
  // Each class table starts from the 155 common entries, so 156 is a class with one new name and
  // 220 a class with 65. A row that overrides a common name leaves the size unchanged.
  EXPECT_EQ(smallest, 156u);
  EXPECT_EQ(largest, 220u);
  EXPECT_EQ(ownRows, 907u);

  // Built once: a later lookup leaves the same tables in place.
  const PropertyNameTable* button = registry->GetClassTable(kButtonClass);
  EXPECT_EQ(registry->FindPropertyId(L"Width"), 0x100003);
  // The comparison is of addresses, not contents, so it catches a registry that replaces its
  // tables with equal ones on each lookup.
  EXPECT_EQ(registry->GetClassTable(kButtonClass), button);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UIPropertyTablesTest, EveryClassTableHoldsItsOwnRowsAndTheCommonRowsItDoesNotOverride) {
  UIProperty* registry = Registry();
  ASSERT_NE(registry, nullptr);
  registry->BuildTables();
  for (const Orvic::ClassTableData& data : Orvic::GetClassTableData()) {
    const PropertyNameTable& table = *registry->GetClassTable(data.classId);
    std::set<std::wstring> own;
    // ASSERT_NE leaves only this lambda, not the test. It keeps a missing entry from being
    // dereferenced while the loops go on to report the remaining rows. Since a table holds one
    // entry per name, a class that listed a name twice with different ids would fail here.
    auto expectRow = [&](const wchar_t* name, std::uint32_t id, std::int32_t kind) {
      own.insert(name);
      const PropertyNameEntry* entry = table.Find(name);
      ASSERT_NE(entry, nullptr) << data.classId;
      EXPECT_EQ(entry->id, id) << data.classId;
      EXPECT_EQ(entry->kind, kind) << data.classId;
    };
    for (auto group : data.groups) {
      for (const Orvic::PropertyRowData& row : group) expectRow(row.name, row.id, row.kind);
    }
    for (const Orvic::PropertyRowData& row : data.rows) expectRow(row.name, row.id, row.kind);
    for (const Orvic::EventRowData& event : data.events) {
      expectRow(event.name, kEventIdBase + event.number, kTextKindString);
      // The joined name is a temporary that lives until the end of this statement, which is long
      // enough because the lambda copies it into the set. The sound ids run 0x100 above the event
      // ids: OnClick is 0x400029 and its sound 0x400129.
      expectRow((std::wstring(L"SoundID_") + event.name).c_str(), kEventSoundIdBase + event.number, kTextKindDWord);
    }
    for (const Orvic::PropertyRowData& row : Orvic::GetCommonPropertyRows()) {
      // Names the class defines itself were compared above and may have another id here. Every
      // other common name must have come through the copy with its id unchanged.
      if (own.count(row.name) == 0) {
        EXPECT_EQ(table.Find(row.name)->id, row.id) << data.classId << " " << row.id;
      }
    }
  }
}

TEST_F(UIPropertyTablesTest, AClassRowWhoseNameIsCommonReplacesTheCommonPairInThatClassOnly) {
  // Content has its own id under 1354, while Button and the common table keep 0x10001B, so the
  // override did not leak into the shared rows. AutoSize gives the same id under 799 as without a
  // class.
  struct Case {
    std::int32_t classId;
    const wchar_t* name;
    std::int32_t id;
  } cases[] = {
      {kCardColumnClass, L"Content", 0x410080A}, {kButtonClass, L"Content", 0x10001B}, {0, L"Content", 0x10001B},
      {799, L"AutoSize", 0x100209},              {0, L"AutoSize", 0x100209},
      {kButtonClass, L"Width", 0x100003},        // the class table's copy of the common rows
  };
  for (const Case& c : cases) EXPECT_EQ(IdIn(c.classId, c.name), c.id) << c.classId;
}

// ---------------------------------------------------------------------------------------
// Lookup and selection
// ---------------------------------------------------------------------------------------

TEST_F(UIPropertyTablesTest, WithoutASelectionOnlyCommonNamesConvertAndUnknownNamesAreLogged) {
  EXPECT_EQ(Writes(L"Width", L"120"), std::vector<std::wstring>{IntLine(0x100003, 120)});

  RecordingPropertySet set;
  EXPECT_EQ(Registry()->SetPropertyFromText(L"TextFontHover", L"Arial", &set), 0);
  // CustomName is refused like the name before it, yet the expected log has no line for it.
  // Logging it would put a third entry in the list below.
  EXPECT_EQ(Registry()->SetPropertyFromText(L"CustomName", L"x", &set), 0);
  EXPECT_EQ(Registry()->FindPropertyId(L"Nowhere"), -1);
  EXPECT_TRUE(set.calls.empty());
  const std::vector<LogLine> expected = {
      {L"UIProperty can't find property name TextFontHover, value: Arial", 1},
      {L"UIProperty can't find property name Nowhere, value: ", 1},
  };
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(UIPropertyTablesTest, ANameIsFoundOnlyAsWrittenToTheLetterAndTheCase) {
  struct Case {
    std::wstring name;
    std::int32_t id;
  };
  // Besides case and stray spaces, the list has one name cut short and one with a letter too many,
  // so a comparison by prefix fails in either direction.
  const Case cases[] = {
      {L"Width", 0x100003},        {L"width", -1},   {L"WIDTH", -1}, {L"Widt", -1},
      {L"Width ", -1},             {L" Width", -1},  {L"Widths", -1},
      {L"TextFontHover", 0x100205}, {L"textfonthover", -1},
  };
  for (const Case& c : cases) {
    Registry()->SelectClass(kButtonClass);
    RecordingPropertySet set;
    // The text 7 can be stored both as the number Width takes and as the string TextFontHover
    // takes. An empty call list therefore means the name was not found, not that the value could
    // not be read.
    const int found = Registry()->SetPropertyFromText(c.name.c_str(), L"7", &set);
    Registry()->ClearSelection();
    EXPECT_EQ(found, c.id == -1 ? 0 : 1) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(set.calls.empty(), c.id == -1) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(IdIn(kButtonClass, c.name.c_str()), c.id) << std::string(c.name.begin(), c.name.end());
  }
}

TEST_F(UIPropertyTablesTest, ASelectedClassAddsItsNamesUntilTheSelectionIsCleared) {
  UIProperty* registry = Registry();
  registry->SelectClass(kButtonClass);
  RecordingPropertySet set;
  EXPECT_EQ(registry->SetPropertyFromText(L"TextFontHover", L"Arial", &set), 1);
  EXPECT_EQ(set.calls, std::vector<std::wstring>{StringLine(0x100205, L"Arial")});

  // An id without a table keeps the selection.
  registry->SelectClass(99999);
  // TextFontHover exists only while Button is selected, so finding it shows that the call with the
  // unknown id neither cleared nor changed the selection.
  EXPECT_EQ(registry->FindPropertyId(L"TextFontHover"), 0x100205);
  // A name of another class is not found under this one.
  EXPECT_EQ(registry->FindPropertyId(L"Password"), -1);
  registry->ClearSelection();
  EXPECT_EQ(registry->FindPropertyId(L"TextFontHover"), -1);

  // The one-pair form leaves no selection behind.
  EXPECT_EQ(Writes(L"RenderOptimize", L"true", 1375), std::vector<std::wstring>{IntLine(0x102311, 1)});
  EXPECT_EQ(registry->FindPropertyId(L"RenderOptimize"), -1);
  const std::vector<LogLine> expected = {
      {L"UIProperty can't find property name Password, value: ", 1},
      {L"UIProperty can't find property name TextFontHover, value: ", 1},
      {L"UIProperty can't find property name RenderOptimize, value: ", 1},
  };
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(UIPropertyTablesTest, NullArgumentsAnswerZeroAndLogNothing) {
  RecordingPropertySet set;
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    IPropertySet* set;
  } cases[] = {{nullptr, L"1", &set}, {L"Width", nullptr, &set}, {L"Width", L"1", nullptr}, {L"Nowhere", nullptr, &set}};
  for (const Case& c : cases) {
    EXPECT_EQ(Registry()->SetPropertyFromText(c.name, c.text, c.set), 0);
    EXPECT_EQ(Registry()->SetClassPropertyFromText(kButtonClass, c.name, c.text, c.set), 0);
  }
  EXPECT_EQ(Registry()->FindPropertyId(nullptr), -1);
  EXPECT_TRUE(set.calls.empty());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UIPropertyTablesTest, AValueItsConverterCannotReadStillCountsAsFound) {
  EXPECT_TRUE(Writes(L"AlignMode", L"Stretch").empty());
  EXPECT_TRUE(Writes(L"TipPosition", L"Nowhere").empty());
  // A font text has 14 parts, as in the localized rows test. With only two of them nothing is
  // stored, not even the parts that are present.
  EXPECT_TRUE(Writes(L"LogFont", L"1;2").empty());
}

// ---------------------------------------------------------------------------------------
// Events and sounds
// ---------------------------------------------------------------------------------------

TEST_F(UIPropertyTablesTest, AnEventStoresItsFunctionNameAndTheScriptEventMarker) {
  // The order matters in this comparison: the value is written first and the marker after it.
  // Sounds follow the same pattern with a marker of their own.
  EXPECT_EQ(Writes(L"OnClick", L"Button_OnClick", kButtonClass),
            (std::vector<std::wstring>{StringLine(0x400029, L"Button_OnClick"), IntLine(kHasScriptEventsMarker, 1)}));
  EXPECT_EQ(Writes(L"SoundID_OnClick", L"12", kButtonClass),
            (std::vector<std::wstring>{DWordLine(0x400129, 12), IntLine(kHasEventSoundsMarker, 1)}));
  // Plain text and number rows set no marker.
  EXPECT_EQ(Writes(L"Caption", L"OK"), std::vector<std::wstring>{StringLine(0x101A02, L"OK")});
  EXPECT_EQ(Writes(L"CustomID", L"7"), std::vector<std::wstring>{DWordLine(0x10001D, 7)});

  // A marker already present is left as it is.
  CPropertySetHolder holder;
  // The registry itself writes 1, so a 5 that survives both calls shows that the marker is tested
  // for presence and not overwritten.
  holder->SetInt(kHasScriptEventsMarker, 5);
  EXPECT_EQ(Registry()->SetClassPropertyFromText(kButtonClass, L"OnClick", L"f", holder.Get()), 1);
  // OnShow is a common event, so it needs no class.
  EXPECT_EQ(Registry()->SetPropertyFromText(L"OnShow", L"g", holder.Get()), 1);
  EXPECT_EQ(holder->GetInt(kHasScriptEventsMarker, 0), 5);
  // The length 1 is that of the text g: an existing marker holds back only the marker write, not
  // the function name.
  EXPECT_EQ(holder->GetStringLength(0x400006), 1);
}

TEST_F(UIPropertyTablesTest, NumberTextsAreReadIn64BitsAndCutTo32) {
  struct Case {
    const wchar_t* text;
    std::uint64_t stored;
  } cases[] = {{L"4294967295", 0xFFFFFFFF}, {L"-1", 0xFFFFFFFF}, {L"99999999999", 0x4876E7FF},
               {L"4294967296", 0},          {L"x", 0},           {L"99999999999999999999999", 0xFFFFFFFF}};
  // 99999999999 is 0x174876E7FF, and its low 32 bits are 0x4876E7FF; 4294967296 is 2^32, which
  // leaves 0. A text with too many digits for 64 bits ends up with all low bits set. Text that is
  // no number is stored as 0 instead of being rejected, unlike an unknown enumeration word.
  for (const Case& c : cases) {
    EXPECT_EQ(Writes(L"CustomID", c.text), std::vector<std::wstring>{DWordLine(0x10001D, c.stored)}) << c.text;
  }
}

TEST_F(UIPropertyTablesTest, TheSoundNameOfOnClickExistsOnlyInTheClassesThatHaveOnClick) {
  Registry()->BuildTables();
  // The sound names come from the same event rows as the events, so a class that gains OnClick has
  // to be added to this set.
  const std::set<std::int32_t> withOnClick = {290, 0x1000009, 0x100000F};
  for (const Orvic::ClassTableData& data : Orvic::GetClassTableData()) {
    const std::int32_t expected = withOnClick.count(data.classId) != 0 ? 0x400129 : -1;
    EXPECT_EQ(IdIn(data.classId, L"SoundID_OnClick"), expected) << data.classId;
  }
  // OnShow belongs to the common events, so its sound name resolves with no class selected.
  EXPECT_EQ(IdIn(0, L"SoundID_OnShow"), 0x400106);
}

// ---------------------------------------------------------------------------------------
// Extension classes
// ---------------------------------------------------------------------------------------

class UIPropertyExtensionTest : public UIPropertyTablesTest {
 protected:
  void SetUp() override {
    UIPropertyTablesTest::SetUp();
    // This has to be the first class added, because SetNullClassAt(0) below makes the entry at
    // index 0 come back as null.
    m_description.AddClass(L"Hole", 7777);
    m_description.AddClass(L"Button", kButtonClass);
    m_description.AddProperty(kButtonClass, 0x500001, kTextKindInt, L"Springiness", 0);
    m_description.AddClass(L"Gauge", 5001);
    m_description.AddProperty(5001, 0x400030, kTextKindString, L"OnGaugeFull", 1);
    m_description.AddProperty(5001, 0x4000FF, kTextKindString, L"OnGaugeLast", 1);
    m_description.AddProperty(5001, 0x500010, kTextKindLocalized, L"GaugeText_LID", 3);
    m_description.AddProperty(5001, 0x500011, kTextKindHex, L"Mask", 0);
    m_description.AddProperty(5001, 0x500012, kTextKindEnum, L"Shape", 0);
    // Kind 17 stands for a kind the converter has no special reading for; the entries test expects
    // its text to be stored unchanged as a string.
    m_description.AddProperty(5001, 0x500013, 17, L"Seventeen", 0);
    m_description.SetNullClassAt(0);
    // The modules and the ini naming them must be ready before a test makes its first lookup,
    // since that is when the tables are built.
    ExtensionModuleDouble::Register(L"ExtA.dll", &m_description);
    ExtensionModuleDouble::Register(L"ExtB.dll", &m_fullName);
    WriteDllsIni("ExtA.dll,ExtB.dll");
  }

  // A module whose one property name fills its record, without a terminator.
  struct FullNameDescription : IExtensionDescription {
    FullNameDescription() {
      gauge.componentId = 5002;
      property.propertyId = 0x500014;
      // The fill covers the last element too, so a reader that looks for a terminator would run
      // past the array. The length has to be limited by the array size, 64 characters.
      std::fill(std::begin(property.name), std::end(property.name), L'N');
    }
    int GetClassCount() override { return 1; }
    const ExtensionClassEntry* GetClass(int) override { return &gauge; }
    void SelectClass(std::int32_t) override {}
    void EndClass() override {}
    // The count is one more than the entries there are: index 1 answers null, so the reader also
    // has to step over a null property.
    int GetPropertyCount() override { return 2; }
    const ExtensionPropertyEntry* GetProperty(int index) override { return index == 0 ? &property : nullptr; }
    ExtensionClassEntry gauge;
    ExtensionPropertyEntry property;
  };

  // Both descriptions are registered by address, so they are members of the fixture and not locals
  // of SetUp, which would be gone before the tables are built.
  RecordingExtensionDescription m_description;
  FullNameDescription m_fullName;
};

TEST_F(UIPropertyExtensionTest, AnExtensionClassReusingABuiltInIdReplacesThatTable) {
  EXPECT_EQ(IdIn(kButtonClass, L"Springiness"), 0x500001);
  EXPECT_EQ(IdIn(kButtonClass, L"TextFontHover"), -1);
  EXPECT_EQ(IdIn(kButtonClass, L"OnClick"), -1);
  // The new table started as a copy of the common table.
  EXPECT_EQ(Registry()->GetClassTable(kButtonClass)->Size(), 156u);
  for (const Orvic::PropertyRowData& row : Orvic::GetCommonPropertyRows()) {
    EXPECT_EQ(IdIn(kButtonClass, row.name), static_cast<std::int32_t>(row.id)) << row.id;
  }
  // The 54 built-in tables plus 5001 and 5002. Button takes the place of an existing table, and
  // the null entry adds none.
  EXPECT_EQ(Registry()->GetClassTableCount(), 56u);
  EXPECT_EQ(Registry()->GetClassTable(7777), nullptr) << "a null class entry is skipped";
  // Each class is opened and closed before the next one starts, and the null entry causes no call
  // at all.
  const std::vector<std::string> calls = {"SelectClass 290", "EndClass", "SelectClass 5001", "EndClass"};
  EXPECT_EQ(m_description.Calls(), calls);
}

TEST_F(UIPropertyExtensionTest, ExtensionEntriesAddEventsLocalizableTextsAndPlainRows) {
  EXPECT_EQ(IdIn(5001, L"OnGaugeFull"), 0x400030);
  // The description gives only the event; its sound name and id, 0x400030 + 0x100, are added by
  // the registry.
  EXPECT_EQ(IdIn(5001, L"SoundID_OnGaugeFull"), 0x400130);
  EXPECT_EQ(IdIn(5002, std::wstring(64, L'N').c_str()), 0x500014) << "a full name has no terminator";
  EXPECT_EQ(Registry()->GetLocalizableKind(0x500010), 1);

  EXPECT_EQ(Writes(L"OnGaugeFull", L"f", 5001),
            (std::vector<std::wstring>{StringLine(0x400030, L"f"), IntLine(kHasScriptEventsMarker, 1)}));
  // Event number 255 is beyond the numbers the markers stand for.
  EXPECT_EQ(Writes(L"OnGaugeLast", L"f", 5001), std::vector<std::wstring>{StringLine(0x4000FF, L"f")});
  EXPECT_EQ(Writes(L"SoundID_OnGaugeLast", L"3", 5001), std::vector<std::wstring>{DWordLine(0x4001FF, 3)});
  EXPECT_EQ(Writes(L"Mask", L"0x1F", 5001), std::vector<std::wstring>{DWordLine(0x500011, 0x1F)});
  EXPECT_TRUE(Writes(L"Shape", L"Tile", 5001).empty()) << "no enumeration answers the id";
  EXPECT_EQ(Writes(L"Seventeen", L"as is", 5001), std::vector<std::wstring>{StringLine(0x500013, L"as is")});

  UseTexts("<Item ID='5' Translation='Full'/>");
  EXPECT_EQ(Writes(L"GaugeText_LID", L"5", 5001), std::vector<std::wstring>{StringLine(0x500010, L"Full")});
}

// ---------------------------------------------------------------------------------------
// Localized rows
// ---------------------------------------------------------------------------------------

TEST_F(UIPropertyTablesTest, LocalizedRowsStoreTheTranslationUnderThePropertyTheyLocalize) {
  UseTexts(
      "<Item ID='1001' Translation='Start'/>"
      "<Item ID='7' Translation='-12;0;0;0;700;0;0;0;134;0;0;0;0;Song'/>"
      "<Item ID='8' Translation='Arial'/>");
  EXPECT_EQ(Writes(L"Caption_LID", L"1001"), std::vector<std::wstring>{StringLine(0x101A02, L"Start")});
  // An id without an item and a text that is no id both store nothing, so the caller never
  // receives the raw text as a caption. Neither is logged, as the check at the end of the test
  // shows.
  EXPECT_TRUE(Writes(L"Caption_LID", L"1002").empty());
  EXPECT_TRUE(Writes(L"Caption_LID", L"none").empty());
  EXPECT_EQ(Writes(L"TextFont_LID", L"8", kButtonClass), std::vector<std::wstring>{StringLine(0x100204, L"Arial")});
  EXPECT_EQ(Writes(L"ItemTextFontHover_LID", L"8", 1053), std::vector<std::wstring>{StringLine(0x10190A, L"Arial")});

  const std::vector<std::wstring> font = Writes(L"LogFont_LID", L"7");
  // One translated text becomes 14 writes, in the order of its parts and not of their ids: the
  // first five parts go to 0x200109 through 0x20010D, the next eight to 0x200100 through 0x200107,
  // and the face name to 0x200108.
  const std::vector<std::wstring> expected = {
      IntLine(0x200109, -12), IntLine(0x20010A, 0), IntLine(0x20010B, 0), IntLine(0x20010C, 0),
      IntLine(0x20010D, 700), ByteLine(0x200100, 0), ByteLine(0x200101, 0), ByteLine(0x200102, 0),
      ByteLine(0x200103, 134), ByteLine(0x200104, 0), ByteLine(0x200105, 0), ByteLine(0x200106, 0),
      ByteLine(0x200107, 0), StringLine(0x200108, L"Song"),
  };
  EXPECT_EQ(font, expected);

  // These are the ids of the properties that receive the translation, not of the _LID rows. The
  // last pair is a property that cannot be localized and answers 0.
  const std::int32_t kinds[][2] = {{0x101A02, 1}, {0x101A03, 8}, {0x100009, 1}, {0x100021, 1}, {0x10001B, 1},
                                   {0x100204, 1}, {0x101909, 1}, {0x101A00, 0}};
  for (const auto& k : kinds) EXPECT_EQ(Registry()->GetLocalizableKind(k[0]), k[1]) << k[0];
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(UIPropertyTablesTest, WithoutTranslationsALocalizedRowStoresNothing) {
  // No localization file is configured.
  EXPECT_TRUE(Writes(L"Caption_LID", L"1001").empty());
  EXPECT_TRUE(Writes(L"LogFont_LID", L"7").empty());
}

// ---------------------------------------------------------------------------------------
// Release
// ---------------------------------------------------------------------------------------

TEST_F(UIPropertyTablesTest, UninitEmptiesTheNameTablesOnly) {
  UIProperty* registry = Registry();
  registry->SelectClass(kButtonClass);
  registry->Uninit();
  EXPECT_EQ(registry->GetCommonTable().Size(), 0u);
  EXPECT_EQ(registry->GetClassTableCount(), 0u);
  // The enumeration keywords and the localizable kinds are not part of the name tables, so they
  // keep answering after Uninit.
  EXPECT_EQ(registry->GetConverter().GetEnumerationKeywordCount(), 131u);
  EXPECT_EQ(registry->GetLocalizableKind(0x101A03), 8);
  // The selection went with the tables; a lookup builds them again.
  EXPECT_EQ(registry->FindPropertyId(L"TextFontHover"), -1);
  // Even a lookup that finds nothing brings back all the class tables, not just the common one.
  EXPECT_EQ(registry->GetClassTableCount(), 54u);
}

}  // namespace
