// Localization: texts by number, read on the first request and again whenever a
// localization file is set; the configuration listener's life.
#include <gtest/gtest.h>

#include <string>

#include "ResourceReaderTestBase.h"
#include "config/settings/CUIConfig.h"
#include "config/settings/LocalizationManager.h"

using namespace Orvic;

namespace {

// The tests steer the manager from outside in two ways: WriteTexts changes a file on disk, and
// UseFile changes the file name in the configuration. Only the second can reach a manager as a
// notification, and only after its first text request, so the order of these calls decides what
// each test shows.
class LocalizationManagerTest : public OrvicTest::ResourceReaderTestBase {
 protected:
  // A localization file below the host folder, named as the configuration's file.
  void WriteTexts(const std::string& name, const std::string& items, const std::string& root = "ZUBLocalization") {
    WriteHostFile("config/Localization/" + name,
                  "<" + root + "><ItemSet>" + items + "</ItemSet></" + root + ">");
  }
  void UseFile(const std::string& name) {
    // Uses backslashes for the file that WriteTexts wrote with slashes. Setting the path also
    // notifies the listeners, even when the name is the same as before.
    Config()->SetLocalizationFilePath(plat::Utf8ToWide("config\\Localization\\" + name).c_str());
  }
  // The concrete type is needed for IsLoaded, Load and the listener cast. A failed creation or
  // cast gives null, which callers check before use.
  LocalizationManager* Manager() { return dynamic_cast<LocalizationManager*>(Make<ILocalization>()); }
  // Keeps an unknown number, which answers null, apart from a known one with an empty text.
  static std::wstring Text(const wchar_t* text) { return text != nullptr ? text : L"<null>"; }
  // The configuration knows the manager by its listener base, whose address may differ from that
  // of the whole object, so the cast has to go through that base.
  static ICallbackBase* ListenerOf(LocalizationManager* manager) {
    return static_cast<IUIConfigListener*>(manager);
  }
};

TEST_F(LocalizationManagerTest, TheFileIsReadOnTheFirstRequestOnly) {
  UseFile("en.xml");
  LocalizationManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  // Written after creation: nothing has been read yet.
  WriteTexts("en.xml", "<Item ID='1' Translation='One'/>");
  EXPECT_EQ(manager->IsLoaded(), 0);
  EXPECT_EQ(Text(manager->GetTranslation(1)), L"One");
  EXPECT_EQ(manager->IsLoaded(), 1);

  // A changed file on disk is not noticed by itself; the text read before stays until the
  // configuration sets a file again.
  WriteTexts("en.xml", "<Item ID='1' Translation='Changed'/>");
  EXPECT_EQ(Text(manager->GetTranslation(1)), L"One");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(LocalizationManagerTest, ItemsAreStoredUnderTheirDecimalNumbers) {
  // Longer than a text may be: the expected result keeps the first 4095 characters.
  const std::string longText(5000, 't');
  // Ids are decimal and end at the first character that does not fit: '12abc' is 12 and ' -3' is
  // -3. The id of 63 zeros and a 6 loses its last digit and becomes 0, where the final item 'abc',
  // also 0, replaces its text.
  WriteTexts("en.xml",
             "<Item ID='1' Translation='First'/>"
             "<Item ID='1' Translation='Later'/>"  // the later text wins
             "<Item ID='12abc' Translation='Twelve'/>"
             "<Item ID=' -3' Translation='Minus three'/>"
             "<Item ID='4' Translation='Four'/>"
             "<Item ID='5'/>"  // no text: empty, not the text before it
             "<Item ID='" + std::string(63, '0') + "6' Translation='Cut id'/>"  // read as 63 zeros
             "<Item ID='7' Translation='" + longText + "'/>"
             "<Text ID='8' Translation='Not an item'/>"
             "<Item ID='abc' Translation='Zero'/>");
  UseFile("en.xml");
  ILocalization* localization = Make<ILocalization>();
  ASSERT_NE(localization, nullptr);

  struct Case {
    std::int32_t id;
    std::wstring text;
  };
  const Case cases[] = {
      {1, L"Later"}, {12, L"Twelve"}, {-3, L"Minus three"}, {4, L"Four"}, {5, L""},
      {6, L"<null>"}, {0, L"Zero"},    {7, std::wstring(4095, L't')},     {8, L"<null>"},
      {2, L"<null>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(localization->GetTranslation(c.id)), c.text) << c.id;
}

TEST_F(LocalizationManagerTest, WhatTheRootAndItemSetMayLookLike) {
  struct Case {
    const char* name;
    std::string xml;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"root in capitals", "<ZUBLOCALIZATION><ItemSet><Item ID='1' Translation='Yes'/></ItemSet></ZUBLOCALIZATION>",
       L"Yes"},
      {"root after another element",
       "<?xml version='1.0'?><Other/><ZUBLocalization><ItemSet><Item ID='1' Translation='Yes'/></ItemSet></ZUBLocalization>",
       L"Yes"},
      {"second ItemSet ignored",
       "<ZUBLocalization><ItemSet><Item ID='1' Translation='First set'/></ItemSet>"
       "<ItemSet><Item ID='1' Translation='Second set'/><Item ID='2' Translation='Only second'/></ItemSet>"
       "</ZUBLocalization>",
       L"First set"},
      {"no ItemSet", "<ZUBLocalization><Item ID='1' Translation='No'/></ZUBLocalization>", L"<null>"},
      {"other root", "<Localization><ItemSet><Item ID='1' Translation='No'/></ItemSet></Localization>", L"<null>"},
      {"not XML", "<ZUBLocalization><ItemSet><Item ID='1' Translation='No'", L"<null>"},
      {"empty file", "", L"<null>"},
  };
  // One manager serves all cases, so a document without usable texts also has to remove those of
  // the case before. "no ItemSet" follows a case that stored "First set" and still expects null.
  LocalizationManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  int file = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "case" + std::to_string(file++) + ".xml";
    WriteHostFile("config/Localization/" + name, c.xml);
    UseFile(name);
    // Called explicitly so that each case reads its file whether or not the manager is already
    // listening, which it is not in the first round.
    manager->Load();
    EXPECT_EQ(Text(manager->GetTranslation(1)), c.expected);
    // Only the second ItemSet holds an item 2, so null here shows that this set was not merged.
    EXPECT_EQ(manager->GetTranslation(2), nullptr);
  }
}

TEST_F(LocalizationManagerTest, SettingALocalizationFileReplacesEveryText) {
  WriteTexts("en.xml", "<Item ID='1' Translation='One'/><Item ID='2' Translation='Two'/>");
  WriteTexts("de.xml", "<Item ID='2' Translation='Zwei'/><Item ID='3' Translation='Drei'/>");
  UseFile("en.xml");
  LocalizationManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  // This request reads the file and also starts the listening. Without it the switch to de.xml
  // would reach nobody.
  ASSERT_EQ(Text(manager->GetTranslation(1)), L"One");

  UseFile("de.xml");
  // Text 1 exists only in en.xml, so the new file replaces the table and is not merged into it.
  EXPECT_EQ(manager->GetTranslation(1), nullptr);
  EXPECT_EQ(Text(manager->GetTranslation(2)), L"Zwei");
  EXPECT_EQ(Text(manager->GetTranslation(3)), L"Drei");

  // Setting the same file reads it again; a missing file leaves no texts.
  WriteTexts("de.xml", "<Item ID='2' Translation='Neu'/>");
  UseFile("de.xml");
  EXPECT_EQ(Text(manager->GetTranslation(2)), L"Neu");
  UseFile("missing.xml");
  EXPECT_EQ(manager->GetTextCount(), 0u);
  EXPECT_EQ(manager->GetTranslation(2), nullptr);
}

TEST_F(LocalizationManagerTest, NoFileChangeIsFollowedBeforeTheFirstRequest) {
  WriteTexts("en.xml", "<Item ID='1' Translation='One'/>");
  LocalizationManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  UseFile("en.xml");  // not listening yet
  EXPECT_EQ(manager->IsLoaded(), 0);
  // Asking for the count does not trigger reading, unlike asking for a text. The request below
  // then uses the file name the configuration holds at that moment.
  EXPECT_EQ(manager->GetTextCount(), 0u);
  EXPECT_EQ(Text(manager->GetTranslation(1)), L"One");
}

TEST_F(LocalizationManagerTest, ReleasingTheManagerTakesItsListenerBack) {
  WriteTexts("en.xml", "<Item ID='1' Translation='One'/>");
  UseFile("en.xml");
  LocalizationManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  // The first request registers the listener; without it there would be nothing to take back.
  ASSERT_NE(manager->GetTranslation(1), nullptr);
  IListenerRegistry* registry = dynamic_cast<IListenerRegistry*>(Config());
  ASSERT_NE(registry, nullptr);
  // Taken while the manager is alive, because converting the pointer after its end would be
  // undefined.
  ICallbackBase* listener = ListenerOf(manager);
  const int creations = m_factory.Factory().CountCreations(kUIConfigId);

  // The argument 1 ends the singleton, where Release(0) would leave it alive.
  manager->Release(1);
  // Nothing is left for the configuration to call (the address is only compared).
  EXPECT_EQ(registry->RemoveListener(listener), 0);
  UseFile("de.xml");
  EXPECT_EQ(m_factory.Factory().CountCreations(kUIConfigId), creations + 1) << "one TOrvicPtr to remove it";
  // The manager has already ended, so the general release must leave it out.
  ReleaseSingletonsExcept({manager});
}

TEST_F(LocalizationManagerTest, AConfigurationThatEndedFirstIsNotMadeAgain) {
  WriteTexts("en.xml", "<Item ID='1' Translation='One'/>");
  // The manager exists before the configuration, so the configuration is released first.
  LocalizationManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  UseFile("en.xml");
  ASSERT_NE(manager->GetTranslation(1), nullptr);
  const int creations = m_factory.Factory().CountCreations(kUIConfigId);

  IUIConfig* config = Config();
  // The configuration ends while the manager is still registered with it. The manager, released
  // next, has to cope without a configuration to sign off from.
  config->Release(1);
  manager->Release(1);
  ReleaseSingletonsExcept({config, manager});
  // An unchanged count and an empty slot together show that the manager did not bring the
  // configuration back just to remove its listener.
  EXPECT_EQ(m_factory.Factory().CountCreations(kUIConfigId), creations);
  EXPECT_EQ(Orvic::TSingletonSlot<CUIConfig>::instance, nullptr);
}

}  // namespace
