// The soft keyboard: it binds its direct children at the restore end of its own layout (keys by
// name, "Backspace", the "Shift" and "CapsLock" check boxes), listens on its own id only with
// both modifiers bound, turns a click on a key into one key event carrying the character it
// shows, recaptions and recolours its keys after every modifier change, shuffles its character
// keys among the places recorded at binding, and leaves no hook behind at its release.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/extended/soft_keyboard/CTSoftKeyboardCtrl.h"
#include "controls/extended/soft_keyboard/SoftKeyboardKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IButton.h"
#include "orvic/ICheckBox.h"
#include "orvic/ISoftKeyboard.h"
#include "orvic/IStaticText.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/ModuleRandom.h"
#include "support/LibraryHookBridge.h"
#include "support/RectCompare.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Notes the character of every key event the keyboard's hooks hear.
struct KeyEventRecorder final : IControlEventSink {
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override {
    if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) == kEventKeySoftKey)
      characters.push_back(set->GetByte(kSetKeySoftKeyChar, 0));
  }
  std::vector<int> characters;
};

class SoftKeyboardTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot({{L"Width", L"200"}, {L"Height", L"120"}});
    ASSERT_NE(m_root, 0);
    m_library.SetControlManager(&m_manager);
    m_rootHooks = m_library.HooksFor(kLibraryHookId).size();
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    if (m_board != 0) {
      m_manager->RemoveControlHook(m_board, &m_bridge);
      m_manager->RemoveControlHook(m_board, &m_recorder);
    }
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }
  // A keyboard under the root that has had its creation message; its events reach the bridge
  // and the recorder.
  int MakeKeyboard(const Properties& more = {}) {
    Properties texts = {{L"Width", L"200"}, {L"Height", L"120"}};
    texts.insert(texts.end(), more.begin(), more.end());
    m_board = CreateControl(kSoftKeyboardCtrlId, L"Keyboard", Control(m_root), texts);
    if (m_board == 0) return 0;
    LRESULT result = 0;
    m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, m_board);
    m_bridge.SetId(m_board);
    m_manager->AddControlHook(m_board, &m_bridge, 0);
    m_manager->AddControlHook(m_board, &m_recorder, 0);
    Control(m_board)->SetScriptFunction(kHandlerSoftKey, L"OnKey");
    return m_board;
  }
  // Destroys the keyboard (and forgets it).
  void ReleaseKeyboard() {
    m_manager->RemoveControlHook(m_board, &m_bridge);
    m_manager->RemoveControlHook(m_board, &m_recorder);
    m_manager->RemoveControl(m_board);
    std::erase(m_made, m_board);
    m_board = 0;
  }
  int MakeChild(std::uint32_t type, const wchar_t* name, int parent, int x = 0, int y = 0) {
    return CreateControl(type, name, Control(parent),
                         {{L"XOffset", std::to_wstring(x).c_str()}, {L"YOffset", std::to_wstring(y).c_str()},
                          {L"Width", L"10"}, {L"Height", L"10"}});
  }
  // A two-character key with its two labels: the first in layout order shows the second
  // character, the last the first.
  int MakeDualKey(const wchar_t* name, int x = 0, int y = 0) {
    const int key = MakeChild(kButtonCtrlId, name, m_board, x, y);
    m_shiftedLabel = MakeChild(kStaticTextCtrlId, L"Shifted", key);
    m_normalLabel = MakeChild(kStaticTextCtrlId, L"Normal", key);
    return key;
  }
  void MakeModifiers(bool withCapsLock = true) {
    m_shift = MakeChild(kCheckBoxCtrlId, L"Shift", m_board);
    if (withCapsLock) m_caps = MakeChild(kCheckBoxCtrlId, L"CapsLock", m_board);
  }
  void RestoreEnd(int root) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyRestoreEnd));
    set->SetInt(kSetKeyRestoredRoot, root);
    m_library.DispatchLibraryEvent(set.Get());
  }
  // A click of a button as its hooks and ancestors hear it.
  void Click(int button) {
    CPropertySetHolder set;
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyButtonClick));
    Control(button)->SendUIEvent(set.Get());
  }
  CTSoftKeyboardCtrl* Board() { return dynamic_cast<CTSoftKeyboardCtrl*>(Control(m_board)); }
  std::wstring Caption(int key) {
    const wchar_t* caption = dynamic_cast<IButton*>(Control(key))->GetCaption();
    return caption != nullptr ? caption : L"";
  }
  COLORREF TextColor(int label) { return dynamic_cast<IStaticText*>(Control(label))->GetTextColor(); }
  // The characters the script heard since the last call, checking the other arguments.
  std::vector<int> Typed() {
    std::vector<int> typed;
    for (const RecordedScriptCall& call : DefaultRecordingScriptHost().GetCallsTo("OnKey")) {
      EXPECT_EQ(call.signature, "oii");
      EXPECT_EQ(call.args.size(), 3u);
      if (call.args.size() != 3) continue;
      EXPECT_EQ(call.args[1].integer, m_board);
      typed.push_back(static_cast<int>(call.args[2].integer));
    }
    EXPECT_EQ(typed, m_recorder.characters) << "the hooks hear what the script heard";
    DefaultRecordingScriptHost().ClearRecords();
    m_recorder.characters.clear();
    return typed;
  }

  int m_root = 0;
  // The library hooks of the root's own.
  std::size_t m_rootHooks = 0;
  int m_board = 0;
  int m_shift = 0;
  int m_caps = 0;
  int m_normalLabel = 0;
  int m_shiftedLabel = 0;
  LibraryHookBridge m_bridge{m_library, 0};
  KeyEventRecorder m_recorder;
};

TEST_F(SoftKeyboardTest, BindsAtTheRestoreEndOfItsOwnLayoutOnly) {
  m_library.ClearHookChanges();
  ASSERT_NE(MakeKeyboard(), 0);
  const int q = MakeChild(kButtonCtrlId, L"q", m_board);
  const int backspace = MakeChild(kButtonCtrlId, L"Backspace", m_board);
  MakeModifiers();
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"AddHook(-1)"})) << "the creation message";

  RestoreEnd(m_root + 1000);
  EXPECT_NE(Board()->IsWaitingForRestore(), 0) << "another layout's restore";
  EXPECT_TRUE(Board()->GetKeyMap().empty());

  RestoreEnd(m_root);
  EXPECT_EQ(Board()->IsWaitingForRestore(), 0);
  EXPECT_NE(Board()->IsListening(), 0);
  const std::vector<std::string>& changes = m_library.HookChanges();
  EXPECT_EQ(std::set<std::string>(changes.begin(), changes.end()),
            (std::set<std::string>{"AddHook(-1)", "RemoveHook(-1)", "AddHook(" + std::to_string(m_board) + ")"}));
  EXPECT_EQ(Board()->GetKeyMap().count(q), 1u);
  EXPECT_EQ(Board()->GetBackspaceId(), backspace);
  EXPECT_EQ(Board()->GetShiftId(), m_shift);
  EXPECT_EQ(Board()->GetCapsLockId(), m_caps);
  EXPECT_EQ(Caption(q), L"q") << "the keys are refreshed";

  // The release takes the own-id hook away.
  m_library.ClearHookChanges();
  ReleaseKeyboard();
  EXPECT_EQ(m_library.HooksFor(kLibraryHookId).size(), m_rootHooks);
  EXPECT_EQ(m_library.HookChanges().back().rfind("RemoveHook(", 0), 0u);
}

TEST_F(SoftKeyboardTest, WithoutCapsLockItStopsWaitingButNeverTypes) {
  ASSERT_NE(MakeKeyboard(), 0);
  const int q = MakeChild(kButtonCtrlId, L"q", m_board);
  MakeModifiers(false);
  m_library.ClearHookChanges();
  RestoreEnd(m_root);
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"RemoveHook(-1)"}));
  EXPECT_EQ(Board()->IsListening(), 0);
  Click(q);
  EXPECT_TRUE(Typed().empty());
  EXPECT_EQ(dynamic_cast<ISoftKeyboard*>(Control(m_board))->SetCapsLock(1), 0);
}

TEST_F(SoftKeyboardTest, ReleasedBeforeTheRestoreEndItLeavesNoLibraryHook) {
  ASSERT_NE(MakeKeyboard(), 0);
  ASSERT_EQ(m_library.HooksFor(kLibraryHookId).size(), m_rootHooks + 1);
  EXPECT_EQ(dynamic_cast<ISoftKeyboard*>(Control(m_board))->SetShift(1), 0) << "unbound";
  ReleaseKeyboard();
  EXPECT_EQ(m_library.HooksFor(kLibraryHookId).size(), m_rootHooks);
}

TEST_F(SoftKeyboardTest, KeysTypeWhatTheModifiersMakeThemShow) {
  ASSERT_NE(MakeKeyboard({{L"TextColorNormal", L"RGB:0,0,255"}}), 0);
  const int q = MakeChild(kButtonCtrlId, L"q", m_board);
  const int one = MakeDualKey(L"1!");
  const int backspace = MakeChild(kButtonCtrlId, L"Backspace", m_board);
  MakeModifiers();
  RestoreEnd(m_root);
  auto* board = dynamic_cast<ISoftKeyboard*>(Control(m_board));

  // (Shift, CapsLock) → what "q" and "1!" type, q's caption, which label of "1!" is active.
  struct Case {
    int shift;
    int caps;
    int letter;
    int dual;
  };
  for (const Case& c : {Case{0, 0, 0x71, 0x31}, Case{1, 0, 0x51, 0x21}, Case{0, 1, 0x51, 0x31}, Case{1, 1, 0x71, 0x21}}) {
    SCOPED_TRACE(testing::Message() << "shift " << c.shift << " caps " << c.caps);
    EXPECT_EQ(board->SetShift(c.shift), 1);
    EXPECT_EQ(board->SetCapsLock(c.caps), 1);
    EXPECT_EQ(Caption(q), std::wstring(1, static_cast<wchar_t>(c.letter)));
    const bool normal = c.dual == 0x31;
    EXPECT_EQ(TextColor(m_normalLabel), normal ? 0xFF0000u : 0xCDCDCDu);
    EXPECT_EQ(TextColor(m_shiftedLabel), normal ? 0xCDCDCDu : 0xFF0000u);
    Click(q);
    Click(one);
    Click(backspace);
    EXPECT_EQ(Typed(), (std::vector<int>{c.letter, c.dual, 8}));
    EXPECT_EQ(Board()->GetShiftState(), c.shift) << "a key leaves the modifiers as they were";
    EXPECT_EQ(Board()->GetCapsLockState(), c.caps);
  }

  // A new colour recolours the two-character keys at once.
  board->SetShift(0);
  CPropertySetHolder set;
  set->SetDWord(kPropKeyTextColorGray, 0x00FF00);
  Control(m_board)->SetProperty(set.Get());
  EXPECT_EQ(TextColor(m_shiftedLabel), 0x00FF00u);
  EXPECT_EQ(TextColor(m_normalLabel), 0xFF0000u);
}

TEST_F(SoftKeyboardTest, OtherNamesAndTypesAreNotKeys) {
  ASSERT_NE(MakeKeyboard(), 0);
  std::vector<int> inert;
  for (const wchar_t* name : {L"5", L"abc", L"backspace", L"Q"}) inert.push_back(MakeChild(kButtonCtrlId, name, m_board));
  inert.push_back(MakeChild(kStaticTextCtrlId, L"w", m_board));
  inert.push_back(MakeChild(kCheckBoxCtrlId, L"e", m_board));
  // A two-character key without labels is a key all the same.
  const int bare = MakeChild(kButtonCtrlId, L"2@", m_board);
  MakeModifiers();
  RestoreEnd(m_root);
  EXPECT_EQ(Board()->GetKeyMap().size(), 1u);
  EXPECT_EQ(Board()->GetKeyRects().size(), 1u);
  for (int id : inert) Click(id);
  EXPECT_TRUE(Typed().empty());
  Click(bare);
  dynamic_cast<ISoftKeyboard*>(Control(m_board))->SetShift(1);
  Click(bare);
  EXPECT_EQ(Typed(), (std::vector<int>{'2', '@'}));
}

class SoftKeyboardShuffleTest : public SoftKeyboardTest {
 protected:
  void TearDown() override {
    SetModuleRandomSource({});
    SoftKeyboardTest::TearDown();
  }
  // count character keys (letters first, then two-character keys) on a grid of 12 columns.
  std::vector<int> MakeKeys(int count) {
    std::vector<int> keys;
    for (int i = 0; i < count; ++i) {
      std::wstring name = i < 26 ? std::wstring(1, static_cast<wchar_t>(L'a' + i))
                                 : std::wstring{static_cast<wchar_t>(L'0' + (i - 26) % 10), static_cast<wchar_t>(L'A' + (i - 26))};
      keys.push_back(MakeChild(kButtonCtrlId, name.c_str(), m_board, (i % 12) * 12, (i / 12) * 12));
    }
    return keys;
  }
  // Every key's rectangle relative to the keyboard.
  std::vector<RECT> Places(const std::vector<int>& keys) {
    std::vector<RECT> places;
    for (int key : keys) {
      RECT rect{};
      Control(key)->GetRect(&rect, 0);
      places.push_back(rect);
    }
    return places;
  }
  void Draws(std::vector<int> values) {
    m_draws = std::move(values);
    m_next = 0;
    SetModuleRandomSource([this] { return m_draws[m_next++ % m_draws.size()]; });
  }
  // What the key at each place should have: rows of the given lengths, each turned by its draw.
  static std::vector<RECT> Expected(const std::vector<RECT>& recorded, const std::vector<int>& rows,
                                    const std::vector<int>& draws) {
    std::vector<RECT> expected;
    std::size_t start = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const std::size_t length = static_cast<std::size_t>(rows[row]);
      for (std::size_t j = 0; j < length; ++j)
        expected.push_back(recorded[start + (j + static_cast<std::size_t>(draws[row])) % length]);
      start += length;
    }
    return expected;
  }

  std::vector<int> m_draws;
  std::size_t m_next = 0;
};

TEST_F(SoftKeyboardShuffleTest, RowsOfFortySevenKeysTurnAmongTheirRecordedPlaces) {
  ASSERT_NE(MakeKeyboard(), 0);
  const std::vector<int> keys = MakeKeys(47);
  MakeModifiers();
  RestoreEnd(m_root);
  ASSERT_EQ(Board()->GetKeyMap().size(), 47u);
  const std::vector<RECT> recorded = Board()->GetKeyRects();
  ASSERT_EQ(recorded.size(), 47u);
  // Recorded newest first: the first place is the last key's.
  EXPECT_EQ(recorded.front(), Places(keys).back());

  for (const std::vector<int>& draws : {std::vector<int>{3, 25, 13, 30000}, std::vector<int>{1, 0, 12, 7}}) {
    Draws(draws);
    dynamic_cast<ISoftKeyboard*>(Control(m_board))->ShuffleKeys();
    EXPECT_EQ(m_next, 4u) << "one draw per row";
    const std::vector<RECT> places = Places(keys);
    EXPECT_EQ(places, Expected(recorded, {11, 10, 13, 13}, draws));
    std::set<std::tuple<LONG, LONG>> distinct;
    for (const RECT& place : places) distinct.emplace(place.left, place.top);
    EXPECT_EQ(distinct.size(), 47u) << "every key has a place of its own";
    EXPECT_EQ(Board()->GetKeyRects(), recorded) << "the recorded places never change";
  }
}

TEST_F(SoftKeyboardShuffleTest, AShortLastRowTurnsAmongItsOwnPlaces) {
  ASSERT_NE(MakeKeyboard(), 0);
  const std::vector<int> keys = MakeKeys(30);
  MakeModifiers();
  RestoreEnd(m_root);
  const std::vector<RECT> recorded = Board()->GetKeyRects();
  ASSERT_EQ(recorded.size(), 30u);
  Draws({4, 9, 20});
  dynamic_cast<ISoftKeyboard*>(Control(m_board))->ShuffleKeys();
  EXPECT_EQ(Places(keys), Expected(recorded, {11, 10, 9}, {4, 9, 20}));

  // A key gone since binding keeps no place but still counts.
  m_manager->RemoveControl(keys[0]);
  std::erase(m_made, keys[0]);
  Draws({1, 1, 1});
  dynamic_cast<ISoftKeyboard*>(Control(m_board))->ShuffleKeys();
  const std::vector<RECT> expected = Expected(recorded, {11, 10, 9}, {1, 1, 1});
  const std::vector<RECT> places = Places(std::vector<int>(keys.begin() + 1, keys.end()));
  EXPECT_EQ(places, std::vector<RECT>(expected.begin() + 1, expected.end()));
}

}  // namespace
}  // namespace OrvicTest
