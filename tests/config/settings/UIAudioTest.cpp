// The UI audio configuration: entries of the audio file per type and event, a control's own
// sounds and its switched-off type sounds, base types of windowed variants, and when the file
// is read and sounds play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceReaderTestBase.h"
#include "config/settings/CUIConfig.h"
#include "config/settings/UIAudio.h"
#include "orvic/IUIProperty.h"
#include "support/TypedControlManager.h"

using namespace Orvic;

namespace {

constexpr std::uint32_t kAudioButtonType = 345;
constexpr std::uint32_t kWindowedButton = 417;
constexpr std::uint32_t kAudioEditType = 353;

class UIAudioTest : public OrvicTest::ResourceReaderTestBase {
 protected:
  void SetUp() override {
    ResourceReaderTestBase::SetUp();
    CUIConfig* config = dynamic_cast<CUIConfig*>(Config());
    ASSERT_NE(config, nullptr);
    config->SetAudioConfigFilePath(L"config\\UIAudioConfig.xml");
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Button' ID='345'/><UIClass Name='WinButton' ID='417'/>"
                  "<UIClass Name='Edit' ID='353'/></UIComponentID>");
    Player().Clear();
    m_manager.AddTypedControl(1, kAudioButtonType);
    m_manager.AddTypedControl(2, kWindowedButton);
    m_manager.AddTypedControl(3, kAudioEditType);
  }
  void TearDown() override {
    if (m_audio != nullptr) m_audio->Release(0);
    m_audio = nullptr;
    OrvicTest::DefaultSharedServices().SetSoundPlayer(&Player());
    Player().Clear();
    ResourceReaderTestBase::TearDown();
  }

  static Orvic::Host::CRecordingSoundPlayer& Player() { return OrvicTest::DefaultSharedServices().DefaultSoundPlayer(); }
  static std::vector<int> Played() {
    std::vector<int> ids;
    for (const Orvic::Host::PlayedSound& sound : Player().GetPlayed()) ids.push_back(sound.soundId);
    return ids;
  }
  void WriteAudio(const std::string& entries) const {
    WriteHostFile("config/UIAudioConfig.xml", "<UIAudioConfig>" + entries + "</UIAudioConfig>");
  }
  static std::string Entry(const std::string& type, const std::string& event, const std::string& sound) {
    return "<UIAudio Component='" + type + "' Event='" + event + "' SoundID='" + sound + "'/>";
  }
  // The event number the property registry gives the event name for the class.
  static int EventNumber(std::uint32_t classId, const wchar_t* name) {
    TOrvicPtr<IUIProperty> registry;
    if (!registry) return -1;
    registry->SelectClass(static_cast<std::int32_t>(classId));
    const int id = registry->FindPropertyId(name);
    registry->ClearSelection();
    return id - static_cast<std::int32_t>(kEventIdBase);
  }
  UIAudio* NewAudio(bool withManager = true) {
    m_audio = dynamic_cast<UIAudio*>(OrvicTest::ProductModuleEntries::Get().createComponent(kUIAudioId, 0));
    EXPECT_NE(m_audio, nullptr);
    if (m_audio != nullptr && withManager) {
      EXPECT_EQ(m_audio->SetControlManager(&m_manager), &m_manager);
    }
    return m_audio;
  }

  OrvicTest::TypedControlManager m_manager;
  UIAudio* m_audio = nullptr;
};

TEST_F(UIAudioTest, FileEntriesFollowTheirRules) {
  const int down = EventNumber(kAudioButtonType, L"OnLButtonDown");
  const int init = EventNumber(kAudioButtonType, L"OnInit");
  ASSERT_GT(down, 0);
  ASSERT_EQ(init, 0);
  WriteAudio(Entry("Button", "OnLButtonDown", "11") + Entry("Button", "OnLButtonDown", "12") +
             Entry("Button", "OnInit", "13") + Entry("Nothing", "OnLButtonDown", "14") +
             Entry("Edit", "NoSuchEvent", "15") + Entry("Edit", "OnLButtonDown", "text"));
  UIAudio* audio = NewAudio();
  ASSERT_NE(audio, nullptr);
  struct Case {
    int control;
    int event;
    std::vector<int> played;
  };
  const Case cases[] = {
      {1, down, {11}},  // the first entry for a type and event wins
      {1, init, {}},    // "OnInit" entries are ignored
      {3, down, {0}},   // a sound id that is not a number is 0
      {9, down, {}},    // an unknown control plays nothing
      {1, -1, {}},      // event numbers outside 0..127 are ignored
      {1, 128, {}},
  };
  for (const Case& c : cases) {
    Player().Clear();
    audio->PlaySound(c.control, c.event);
    EXPECT_EQ(Played(), c.played) << "control " << c.control << " event " << c.event;
  }
}

TEST_F(UIAudioTest, TheFileIsReadOnceOnTheFirstPlaySound) {
  const int down = EventNumber(kAudioButtonType, L"OnLButtonDown");
  WriteAudio(Entry("Button", "OnLButtonDown", "21"));
  UIAudio* audio = NewAudio();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->IsLoaded());
  // The file changed after creation but before the first PlaySound: the new text counts.
  WriteAudio(Entry("Button", "OnLButtonDown", "22"));
  audio->PlaySound(1, down);
  EXPECT_TRUE(audio->IsLoaded());
  WriteAudio(Entry("Button", "OnLButtonDown", "23"));
  audio->PlaySound(1, down);
  EXPECT_EQ(Played(), (std::vector<int>{22, 22}));
}

TEST_F(UIAudioTest, OwnSoundsDefaultSoundsAndBaseTypesDecideWhatPlays) {
  const int down = EventNumber(kAudioButtonType, L"OnLButtonDown");
  WriteAudio(Entry("Button", "OnLButtonDown", "31"));
  UIAudio* audio = NewAudio();
  ASSERT_NE(audio, nullptr);

  audio->PlaySound(2, down);  // the windowed variant plays its base type's sound
  audio->SetControlSound(1, down, 40);
  audio->SetControlSound(1, down, 41);  // replaces
  audio->DisableDefaultSound(1);
  audio->PlaySound(1, down);  // its own sound plays with the default off
  audio->DisableDefaultSound(2);
  audio->PlaySound(2, down);  // default off, no own sound: nothing
  audio->EnableDefaultSound(2);
  audio->PlaySound(2, down);
  audio->PlaySound(3, down);  // no entry for the type: nothing
  audio->SetControlSound(3, 200, 50);  // out of range: ignored
  audio->SetControlSound(3, -1, 51);
  audio->PlaySound(3, down);
  EXPECT_EQ(Played(), (std::vector<int>{31, 41, 31}));
}

TEST_F(UIAudioTest, WithoutAControlManagerTheFileIsReadButNothingPlays) {
  const int down = EventNumber(kAudioButtonType, L"OnLButtonDown");
  WriteAudio(Entry("Button", "OnLButtonDown", "61"));
  UIAudio* audio = NewAudio(false);
  ASSERT_NE(audio, nullptr);
  audio->SetControlSound(1, down, 62);
  audio->PlaySound(1, down);
  EXPECT_TRUE(audio->IsLoaded());
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(m_manager.Lookups().empty());
}

TEST_F(UIAudioTest, WithoutASoundPlayerTheFileIsNotRead) {
  const int down = EventNumber(kAudioButtonType, L"OnLButtonDown");
  UIAudio* audio = NewAudio();
  ASSERT_NE(audio, nullptr);
  OrvicTest::DefaultSharedServices().SetSoundPlayer(nullptr);
  audio->PlaySound(1, down);
  EXPECT_FALSE(audio->IsLoaded());
  OrvicTest::DefaultSharedServices().SetSoundPlayer(&Player());
  WriteAudio(Entry("Button", "OnLButtonDown", "71"));
  audio->PlaySound(1, down);
  EXPECT_EQ(Played(), (std::vector<int>{71}));
}

TEST_F(UIAudioTest, AMissingFileLeavesOnlyTheControlsOwnSounds) {
  const int down = EventNumber(kAudioButtonType, L"OnLButtonDown");
  UIAudio* audio = NewAudio();
  ASSERT_NE(audio, nullptr);
  audio->PlaySound(1, down);
  audio->SetControlSound(1, down, 81);
  audio->PlaySound(1, down);
  EXPECT_TRUE(audio->IsLoaded());
  EXPECT_EQ(Played(), (std::vector<int>{81}));
}

}  // namespace
