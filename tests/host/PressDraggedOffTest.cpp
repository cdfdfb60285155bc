// Every control of the sample pages that holds the pointer while it is pressed (push, latching
// and toggle buttons, the scroll bar's thumb and arrows, the slider, the splitter, the header's
// divider, the edit's selection, list and table rows, the zoom container's pan, the cards, a
// control dragged and dropped), pressed, dragged off and released outside itself, then clicked at
// once where it is, through the platform's input queue in the viewer's process (its modules, the
// sample skin, the real script host and the host's readying of each page): each answers that
// click, and the hover is on what lies under the pointer, after the release and after the click.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HostSession.h"
#include "SamplePage.h"
#include "SampleSkinCopy.h"
#include "SkinConfiguration.h"
#include "factory/FactoryIni.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/lists/header/HeaderKeys.h"
#include "controls/lists/slider/SliderKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ICards.h"
#include "orvic/IControl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IListBox.h"
#include "orvic/IPropertySet.h"
#include "orvic/ITable.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "support/HeadlessDriver.h"
#include "uilib/drag_drop/DragDropKeys.h"

namespace OrvicTest {
namespace {

using Orvic::Viewer::HostSession;
using Orvic::Viewer::SkinConfiguration;

// One event the page's root heard: the control it came from, its key and, for a window message,
// the message.
struct HeardEvent {
  int control = 0;
  std::uint32_t key = 0;
  int message = 0;
};

class RootEars final : public IControlEventSink {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override {
    if (set == nullptr) return;
    const auto key = static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0));
    // The host lets a drag begin and takes the drop, as a page's handlers would.
    if (key == Orvic::kEventKeyDragBegin || key == Orvic::kEventKeyDragDrop) set->SetInt(Orvic::kDragKeyAnswer, 1);
    heard.push_back({controlId, key, set->GetInt(Orvic::kSetKeyMessage, 0)});
  }
  std::vector<HeardEvent> heard;
};

// How a control answers a click: an event it (or a part of it) fires, or a value it holds that
// the click changes.
struct Answer {
  std::uint32_t key = 0;
  int message = 0;                      // for a window message's event (key 0x300010)
  int (*value)(IControl*) = nullptr;    // when set, the click changes this value instead
};

int CardSelection(IControl* control) {
  ICardSet* cards = CardSetOf(dynamic_cast<ICards*>(control));
  return cards != nullptr ? cards->GetFirstSelected() : -2;
}

struct Case {
  const char* what;
  const char* page;
  const wchar_t* control;  // full name of the control that answers
  POINT press;             // in the page's first window, as the viewer's events name points
  POINT off;               // where the press is dragged and released: outside the control
  bool clickAtControl;     // the click goes to the control's middle (it moved with the drag)
  Answer answer;
};

const Case kCases[] = {
    {"push button", "dialog.xml", L"SampleDialog\\Ok", {108, 165}, {200, 120}, false, {Orvic::kEventKeyButtonClick}},
    {"push button, released outside its window", "drag_drop.xml", L"DragWindow\\Panel\\Inner", {60, 120}, {250, 40},
     false, {Orvic::kEventKeyButtonClick}},
    {"latching button", "dialog.xml", L"SampleDialog\\Latch", {72, 80}, {200, 120}, false, {Orvic::kEventKeyButtonClick}},
    {"toggle button", "dialog.xml", L"SampleDialog\\Toggle", {180, 80}, {200, 120}, false, {Orvic::kEventKeyUnSignaled}},
    {"scroll bar arrow", "scrollbar.xml", L"ScrollBarWindow\\Across\\Across_NextButton", {208, 24}, {120, 120}, false,
     {Orvic::kEventKeyButtonClick}},
    {"scroll bar thumb", "scrollbar.xml", L"ScrollBarWindow\\Down\\Down_Thumb", {236, 80}, {120, 120}, true,
     {Orvic::kEventKeyButtonClick}},
    {"slider", "slider.xml", L"SliderWindow\\Volume", {96, 68}, {150, 150}, false, {Orvic::kEventKeySliderPosChangeEnd}},
    {"splitter", "splitter.xml", L"SplitterWindow\\Divider", {162, 80}, {300, 150}, true,
     {Orvic::kEventKeyMessage, plat::WM_LBUTTONDOWN}},
    {"header divider", "header.xml", L"HeaderWindow\\Columns", {157, 57}, {187, 90}, false,
     {Orvic::kEventKeyHeaderClick}},
    {"edit selection", "edit.xml", L"EditWindow\\NameEdit", {150, 55}, {150, 150}, false,
     {Orvic::kEventKeyMessage, plat::WM_LBUTTONDOWN}},
    {"list row", "listbox.xml", L"ListBoxWindow\\Fruits", {60, 46}, {250, 140}, false,
     {kEventKeyListBoxSelectItem}},
    {"table row", "table.xml", L"TableWindow\\FruitList\\Fruits", {60, 60}, {150, 142}, false,
     {kEventKeyTableItemClick}},
    {"zoom container", "zoom.xml", L"ZoomWindow\\Map", {260, 190}, {10, 350}, false,
     {Orvic::kEventKeyMessage, plat::WM_LBUTTONDOWN}},
    {"cards", "card_table.xml", L"CardTable\\Hand", {90, 120}, {300, 400}, false, {0, 0, &CardSelection}},
    {"dragged and dropped", "drag_drop.xml", L"DragWindow\\Source", {60, 32}, {230, 100}, false,
     {Orvic::kEventKeyButtonClick}},
};

// A page of the sample skin's style that no sample page has: a button that can be dragged, a box
// that takes drops, and a button in a window of its own inside the page's window.
constexpr const char* kDragPage = R"xml(<?xml version="1.0" encoding="utf-8"?>
<OrvicUILayout Version="1">
    <UIObject Type="Container" Name="DragWindow">
        <Properties>
            <Property Name="CreateType" Value="win"/>
            <Property Name="XOffset" Value="40"/>
            <Property Name="YOffset" Value="40"/>
            <Property Name="Width" Value="320"/>
            <Property Name="Height" Value="160"/>
            <Property Name="Background" Value="COLOR:RGB:236,240,248;"/>
        </Properties>
        <Children>
            <UIObject Type="Button" Name="Source">
                <Properties StylePath="sample.xml/Button/Push">
                    <Property Name="XOffset" Value="16"/>
                    <Property Name="YOffset" Value="16"/>
                    <Property Name="Caption" Value="Drag me"/>
                    <Property Name="EnableDrag" Value="true"/>
                </Properties>
            </UIObject>
            <UIObject Type="Container" Name="Target">
                <Properties>
                    <Property Name="XOffset" Value="160"/>
                    <Property Name="YOffset" Value="60"/>
                    <Property Name="Width" Value="140"/>
                    <Property Name="Height" Value="80"/>
                    <Property Name="Background" Value="COLOR:RGB:200,220,200;"/>
                    <Property Name="EnableDragIn" Value="true"/>
                </Properties>
            </UIObject>
            <UIObject Type="Container" Name="Panel">
                <Properties>
                    <Property Name="CreateType" Value="win"/>
                    <Property Name="XOffset" Value="8"/>
                    <Property Name="YOffset" Value="96"/>
                    <Property Name="Width" Value="120"/>
                    <Property Name="Height" Value="56"/>
                    <Property Name="Background" Value="COLOR:RGB:220,228,240;"/>
                </Properties>
                <Children>
                    <UIObject Type="Button" Name="Inner">
                        <Properties StylePath="sample.xml/Button/Push">
                            <Property Name="XOffset" Value="12"/>
                            <Property Name="YOffset" Value="12"/>
                            <Property Name="Caption" Value="Inner"/>
                        </Properties>
                    </UIObject>
                </Children>
            </UIObject>
        </Children>
    </UIObject>
</OrvicUILayout>
)xml";

class PressDraggedOffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      std::FILE* file = std::fopen((m_skinCopy.Root() / "config/layout/drag_drop.xml").string().c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fputs(kDragPage, file);
      std::fclose(file);
    }
    std::string failure;
    ASSERT_TRUE(m_session.Open(plat::Utf8ToWide(ORVIC_BIN_DIR "/") + Orvic::Host::kDefaultIniName, 0, failure)) << failure;
    m_configComponent = m_session.Create(kUIConfigId);
    auto* config = dynamic_cast<IUIConfig*>(m_configComponent);
    ASSERT_NE(config, nullptr);
    m_skin.emplace(*config, plat::Utf8ToWide(m_skinCopy.Root().string()));
    std::string error;
    ASSERT_TRUE(m_skin->Apply(error)) << error;
    plat::WNDCLASSW wc;
    wc.lpfnWndProc = &plat::DefWindowProcW;
    wc.lpszClassName = L"PressDraggedOffHost";
    plat::RegisterClassW(&wc);
    m_hostWindow = plat::CreateWindowExW(0, L"PressDraggedOffHost", L"host", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0,
                                         1024, 768, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hostWindow, nullptr);
    m_libComponent = m_session.Create(kUILibId);
    m_lib = dynamic_cast<Orvic::IUILib*>(m_libComponent);
    ASSERT_NE(m_lib, nullptr);
    m_lib->AttachWindow(m_hostWindow);
  }
  void TearDown() override {
    m_lib = nullptr;
    if (m_libComponent != nullptr) m_session.Release(m_libComponent);
    m_driver.pump_until_idle();
    if (m_configComponent != nullptr) m_session.Release(m_configComponent);
    if (m_hostWindow != nullptr) plat::DestroyWindow(m_hostWindow);
    m_driver.pump_until_idle();
    m_session.Close();
  }

  bool Restore(const std::string& page) {
    std::string reason;
    const std::wstring file = m_skin->ReadableLayout(m_skin->LayoutPath(plat::Utf8ToWide(page)), reason);
    if (file.empty() || m_lib->RestoreFromFile(file.c_str(), 0) == 0 || m_lib->GetRootControl() == nullptr) return false;
    Orvic::Viewer::PrepareSamplePage(*m_lib, [lib = m_lib, root = m_lib->GetRootControl()] {
      return lib->GetRootControl() == root;
    });
    m_ears.heard.clear();
    return m_lib->AddHook(m_lib->GetRootControl()->GetControlID(), &m_ears) != 0;
  }
  // A point of the page's first window (as the viewer's events name them) on the screen.
  POINT OnScreen(POINT inWindow) {
    HWND window = m_lib->GetRootControl()->GetHostWindow();
    if (window == nullptr) window = m_hostWindow;
    plat::ClientToScreen(window, &inWindow);
    return inWindow;
  }
  // The case's page restored and settled, its control pressed, dragged off and released there;
  // id is the control's.
  void PressDragOffAndRelease(const Case& c, int* id) {
    ASSERT_TRUE(Restore(c.page));
    *id = Find(c.control);
    ASSERT_NE(*id, 0);
    m_driver.run_for(1000, 50);  // the page settles
    const POINT at = OnScreen(c.press);
    const POINT off = OnScreen(c.off);
    m_driver.mouse_move(at.x, at.y);
    m_driver.pump_until_idle();
    m_driver.mouse_down(at.x, at.y);
    m_driver.pump_until_idle();
    // The drag takes longer than a double click: the click after it is a click of its own.
    m_driver.run_for(300, 50);
    m_driver.mouse_move((at.x + off.x) / 2, (at.y + off.y) / 2);
    m_driver.pump_until_idle();
    m_driver.run_for(300, 50);
    m_driver.mouse_move(off.x, off.y);
    m_driver.pump_until_idle();
    m_driver.mouse_up(off.x, off.y);
    m_driver.pump_until_idle();
  }
  // The control of that full name on the page, 0 when none.
  int Find(const std::wstring& fullName) {
    std::function<int(IControl*, int)> walk = [&](IControl* control, int depth) -> int {
      if (control == nullptr || depth > 64) return 0;
      if (Name(control->GetControlID()) == plat::WideToUtf8(fullName)) return control->GetControlID();
      for (IControl* child = control->GetLastChild(); child != nullptr; child = child->GetPrevSibling()) {
        if (const int found = walk(child, depth + 1)) return found;
      }
      return 0;
    };
    return walk(m_lib->GetRootControl(), 0);
  }
  // The middle of a control on the screen.
  POINT Middle(int id) {
    RECT rect{};
    if (IControl* control = m_lib->GetControl(id)) control->GetRect(&rect, TRUE);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // Whether the control or a part inside it fired the answer's event since the last look.
  bool Heard(int id, const Answer& answer) {
    for (const HeardEvent& e : m_ears.heard) {
      if (e.key != answer.key || (answer.key == Orvic::kEventKeyMessage && e.message != answer.message)) continue;
      IControl* control = m_lib->GetControl(id);
      if (e.control == id || (control != nullptr && control->IsAncestorOf(e.control) != 0)) return true;
    }
    return false;
  }
  // The hover is on what lies under the pointer: a move by one pixel, onto the same control,
  // hovers and leaves nothing.
  ::testing::AssertionResult HoverStaysOnANudge(POINT at) {
    m_ears.heard.clear();
    m_driver.mouse_move(at.x + 1, at.y);
    m_driver.pump_until_idle();
    for (const HeardEvent& e : m_ears.heard) {
      if (e.key == Orvic::kEventKeyMessage && (e.message == plat::WM_MOUSEHOVER || e.message == plat::WM_MOUSELEAVE))
        return ::testing::AssertionFailure() << Name(e.control) << (e.message == plat::WM_MOUSEHOVER ? " hovered" : " left");
    }
    return ::testing::AssertionSuccess();
  }
  std::string Name(int id) {
    wchar_t name[512] = {};
    if (m_lib->GetControlFullName(id, name, 512) == 0) return "#" + std::to_string(id);
    return plat::WideToUtf8(name);
  }
  HeadlessDriver m_driver;
  HostSession m_session;
  SampleSkinCopy m_skinCopy;
  std::optional<SkinConfiguration> m_skin;
  IComponent* m_configComponent = nullptr;
  HWND m_hostWindow = nullptr;
  IComponent* m_libComponent = nullptr;
  Orvic::IUILib* m_lib = nullptr;
  RootEars m_ears;
};

TEST_F(PressDraggedOffTest, AControlReleasedOutsideItselfAnswersTheNextClickAndTheHoverFollowsThePointer) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The click comes at once: the pointer goes straight back onto the control.
    int id = 0;
    ASSERT_NO_FATAL_FAILURE(PressDragOffAndRelease(c, &id));
    POINT click = OnScreen(c.press);
    if (c.clickAtControl) click = Middle(id);
    IControl* control = m_lib->GetControl(id);
    ASSERT_NE(control, nullptr);
    const int before = c.answer.value != nullptr ? c.answer.value(control) : 0;
    m_ears.heard.clear();
    m_driver.mouse_move(click.x, click.y);
    m_driver.pump_until_idle();
    m_driver.mouse_down(click.x, click.y);
    m_driver.pump_until_idle();
    m_driver.mouse_up(click.x, click.y);
    m_driver.pump_until_idle();
    if (c.answer.value != nullptr) {
      EXPECT_NE(c.answer.value(control), before) << "the click changes the control";
    } else {
      EXPECT_TRUE(Heard(id, c.answer)) << "the click reaches the control";
    }
    EXPECT_TRUE(HoverStaysOnANudge(click)) << "after the click";

    // Again, and the pointer rests where it was released: the hover is already on what lies
    // there.
    ASSERT_NO_FATAL_FAILURE(PressDragOffAndRelease(c, &id));
    EXPECT_TRUE(HoverStaysOnANudge(OnScreen(c.off))) << "after the release";
  }
}

}  // namespace
}  // namespace OrvicTest
