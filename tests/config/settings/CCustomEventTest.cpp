// Custom events: the table read once from the configured file, and lookups.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ResourceReaderTestBase.h"
#include "config/settings/CCustomEvent.h"
#include "config/settings/CUIConfig.h"

using namespace Orvic;

namespace {

using LogLine = std::pair<std::wstring, int>;

// The table reads its file when it is created, so a test writes the events first and only then
// asks for the table.
class CCustomEventTest : public OrvicTest::ResourceReaderTestBase {
 protected:
  void SetUp() override {
    ResourceReaderTestBase::SetUp();
    CUIConfig* config = dynamic_cast<CUIConfig*>(Config());
    ASSERT_NE(config, nullptr);
    // Set before any test body runs, since creating the table is what reads this path.
    config->SetCustomEventFilePath(L"config\\customevent.xml");
  }
  // The events go in as raw XML; the root name can be changed to produce a file the table must
  // reject.
  void WriteEvents(const std::string& events, const std::string& root = "CustomEvent") const {
    WriteHostFile("config/customevent.xml", "<" + root + ">" + events + "</" + root + ">");
  }
  // Casts to the concrete class because tests call GetEventCount and LoadFile on it; null if the
  // cast fails.
  CCustomEvent* Table() { return dynamic_cast<CCustomEvent*>(Make<ICustomEvent>()); }
  // The value Find writes, or "none" when it answers 0 (the value must stay untouched then).
  static std::string Value(ICustomEvent* table, const wchar_t* name) {
    // A failed Find that still wrote a value comes back as "touched", which matches no expected
    // value and so fails the test.
    int value = -12345;
    if (!table->Find(name, &value)) return value == -12345 ? "none" : "touched";
    return std::to_string(value);
  }
};

TEST_F(CCustomEventTest, ValuesAreReadAsDecimalNumbers) {
  // Reading stops at the first character that is no digit, so "12abc" gives 12 and "abc" gives 0.
  // Values outside the int range are clamped to its ends, and a repeated name takes its last
  // value.
  WriteEvents(
      "<Event Name='OnOpen' Value='12abc'/>"
      "<Event Name='OnLetters' Value='abc'/>"
      "<Event Name='OnBlank' Value='  -5'/>"
      "<Event Name='OnHuge' Value='99999999999'/>"
      "<Event Name='OnTiny' Value='-99999999999'/>"
      "<Event Name='OnTwice' Value='1'/>"
      "<Event Name='OnNoValue'/>"  // an empty value, not the one before it
      "<Event Value='77'/>"        // no name: skipped
      "<Signal Name='OnSignal' Value='3'/>"
      "<Event Name='OnTwice' Value='2'/>");
  CCustomEvent* table = Table();
  ASSERT_NE(table, nullptr);
  struct Case {
    const wchar_t* name;
    std::string value;
  };
  const Case cases[] = {
      {L"OnOpen", "12"},   {L"OnLetters", "0"},  {L"OnBlank", "-5"},  {L"OnHuge", std::to_string(INT_MAX)},
      {L"OnTiny", std::to_string(INT_MIN)}, {L"OnTwice", "2"}, {L"OnNoValue", "0"}, {L"OnSignal", "none"},
      {L"", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(table, c.name), c.value) << std::wstring(c.name).size();
  // Ten elements leave seven entries: the nameless Event and the Signal are skipped, and the
  // second OnTwice replaces the first.
  EXPECT_EQ(table->GetEventCount(), 7u);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(CCustomEventTest, FindIsExactAndLeavesTheValueAloneWhenItFails) {
  WriteEvents("<Event Name='OnOpen' Value='12'/>");
  ICustomEvent* table = Make<ICustomEvent>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Value(table, L"OnOpen"), "12");
  EXPECT_EQ(Value(table, L"onopen"), "none");
  EXPECT_EQ(Value(table, L"ONOPEN"), "none");
  EXPECT_EQ(Value(table, nullptr), "none");
  EXPECT_EQ(table->Find(L"OnOpen", nullptr), 0);
}

TEST_F(CCustomEventTest, AnotherRootIsLoggedAndLeavesTheTableEmpty) {
  // The event itself is valid, so only the root name can keep it out of the table.
  WriteEvents("<Event Name='OnOpen' Value='12'/>", "Events");
  CCustomEvent* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetEventCount(), 0u);
  // Compares the whole log, so exactly one line with this exact text is expected. It is checked
  // before LoadFile runs again on the same bad root.
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{{L"CCustomEvent::LoadFile Bad file formate", 0}}));
  EXPECT_EQ(table->LoadFile(), 0);
}

TEST_F(CCustomEventTest, ARootWithoutEventsLoadsAnEmptyTableQuietly) {
  WriteEvents("");
  CCustomEvent* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetEventCount(), 0u);
  EXPECT_TRUE(LogLines().empty());
  // The result reports that the root was accepted, not how many events were found.
  EXPECT_EQ(table->LoadFile(), 1);
}

TEST_F(CCustomEventTest, AMissingFileLeavesAnEmptyTableWithoutALineOfItsOwn) {
  CCustomEvent* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetEventCount(), 0u);
  // Without this check the loop below would pass on an empty log without comparing anything.
  EXPECT_FALSE(LogLines().empty()) << "the parser factory reports the file";
  for (const LogLine& line : LogLines()) EXPECT_EQ(line.first.find(L"CCustomEvent"), std::wstring::npos);
}

TEST_F(CCustomEventTest, TheFileIsReadOnceAtCreationAndClearEmptiesTheTableForGood) {
  WriteEvents("<Event Name='OnOpen' Value='12'/>");
  ICustomEvent* table = Make<ICustomEvent>();
  ASSERT_NE(table, nullptr);
  // Changes the value and adds a name after the table exists, so a second read would show as 13 or
  // as a found OnClose.
  WriteEvents("<Event Name='OnOpen' Value='13'/><Event Name='OnClose' Value='14'/>");
  EXPECT_EQ(Make<ICustomEvent>(), table);
  EXPECT_EQ(Value(table, L"OnOpen"), "12");
  EXPECT_EQ(Value(table, L"OnClose"), "none");

  table->Clear();
  EXPECT_EQ(Value(table, L"OnOpen"), "none");
  // Asking again returns the same emptied object. The file still holds OnOpen at this point, so a
  // reload would bring it back as 13.
  EXPECT_EQ(Make<ICustomEvent>(), table);
  EXPECT_EQ(Value(table, L"OnOpen"), "none");
}

}  // namespace
