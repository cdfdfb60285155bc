// A page whose host moves the focus to a search field on the first key typed on the page,
// restored through the UI library and typed into through the platform's input queue: the key
// that moved the focus types its character into the field, and so do the keys after it.
#include <gtest/gtest.h>

#include <string>

#include "ControlLayoutFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IEdit.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; the field within it at (20, 20), 200 x 24.
constexpr POINT kSearchPageOrigin{100, 80};
constexpr POINT kOnPageGround{120, 80};

// The host's hook on the page: a key going down on any other control of the page gives the
// search field the focus, before the key's character comes.
class TypeToSearch final : public IControlEventSink {
 public:
  TypeToSearch(IUILib* library, int search) : m_library(library), m_search(search) {}
  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override {
    if (set == nullptr || controlId == m_search) return;
    if (set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeyMessage) ||
        set->GetInt(kSetKeyMessage, 0) != static_cast<int>(plat::WM_KEYDOWN))
      return;
    ++moves;
    if (IControl* search = m_library->GetControl(m_search)) search->SetFocus();
  }
  int moves = 0;

 private:
  IUILib* m_library;
  int m_search;
};

class KeyDownFocusMoveEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Edit' ID='353'/>"
                  "</UIComponentID>");
    WriteHostFile("config/layout/search.xml", R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="240"/>
      <Property Name="Height" Value="120"/>
      <Property Name="Background" Value="COLOR:RGB:200,200,200;"/>
    </Properties>
    <Children>
      <UIObject Type="Edit" Name="Search">
        <Properties>
          <Property Name="XOffset" Value="20"/>
          <Property Name="YOffset" Value="20"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="24"/>
          <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
          <Property Name="LogFont" Value="-16;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"/>
        </Properties>
      </UIObject>
    </Children>
  </UIObject>
</OrvicUILayout>)xml");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_EQ(m_lib->RestoreFromFile(L"search.xml", 0), TRUE);
  }
};

// The page has the focus (a press on its ground); "A" and "B" are typed: the hook moves the focus
// to the field as "A" goes down, and both characters land there.
TEST_F(KeyDownFocusMoveEndToEndTest, TheKeyThatMovedTheFocusTypesItsCharacterWhereTheFocusWent) {
  auto* search = dynamic_cast<IEdit*>(m_lib->GetControl(Find(L"Search")));
  ASSERT_NE(search, nullptr);
  const int page = Find(L"Page");
  TypeToSearch hook(m_lib, Find(L"Search"));
  ASSERT_NE(m_lib->AddHook(page, &hook), 0);
  const POINT at{kSearchPageOrigin.x + kOnPageGround.x, kSearchPageOrigin.y + kOnPageGround.y};
  plat::headless::InjectMouseMove(at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
  plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
  m_driver.pump_until_idle();
  ASSERT_EQ(m_lib->GetFocusControl(), page);

  m_driver.press(HeadlessDriver::Keystroke{0, 'A'});
  EXPECT_EQ(hook.moves, 1);
  ASSERT_EQ(m_lib->GetFocusControl(), Find(L"Search"));
  m_driver.press(HeadlessDriver::Keystroke{0, 'B'});
  EXPECT_EQ(hook.moves, 1) << "the field keeps the focus";
  EXPECT_EQ(std::wstring(search->GetText()), L"ab");
  m_lib->RemoveHook(page, &hook);
}

}  // namespace
}  // namespace OrvicTest
