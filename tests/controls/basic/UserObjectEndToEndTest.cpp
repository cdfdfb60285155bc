// A page restored through the UI library: a window holding two labels, an input forwarding
// control and a user object that loads a small panel layout (a blue container with a red
// caption). The headless window shows the panel filling the user object; a click injected on
// the second label reaches the label's script and, in the window's coordinates, the forwarding
// control's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/user_object/CTUserObjectCtrl.h"
#include "orvic/IComboBox.h"
#include "orvic/IListBox.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IUserObject.h"
#include "platform/User.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; the user object at (100, 10) in it, 90 x 60.
constexpr POINT kPageOrigin{100, 80};
constexpr RECT kUserObjectArea{100, 10, 190, 70};
constexpr std::uint32_t kPanelBlue = 0xFF0000FFu;

std::string PageProperties(int x, int y, int width, int height, const std::string& more = "") {
  const auto property = [](const std::string& name, const std::string& value) {
    return "<Property Name=\"" + name + "\" Value=\"" + value + "\"/>";
  };
  return "<Properties>" + property("XOffset", std::to_string(x)) + property("YOffset", std::to_string(y)) +
         property("Width", std::to_string(width)) + property("Height", std::to_string(height)) + more + "</Properties>";
}

class UserObjectEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Label' ID='799'/>"
                  "<UIClass Name='InputForward' ID='1379'/><UIClass Name='UserObject' ID='1171'/>"
                  "<UIClass Name='ComboBox' ID='372'/></UIComponentID>");
    const std::string font = "<Property Name=\"LogFont\" Value=\"-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed\"/>";
    const auto label = [&](const char* name, int y, const char* caption) {
      return std::string("<UIObject Type=\"Label\" Name=\"") + name + "\">" +
             PageProperties(10, y, 80, 24,
                            font + "<Property Name=\"LabelType\" Value=\"TEXT\"/><Property Name=\"Caption\" Value=\"" +
                                caption + "\"/><Property Name=\"OnLButtonDown\" Value=\"" + name +
                                "_OnLButtonDown\"/>") +
             "</UIObject>";
    };
    WriteHostFile("config/layout/page.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\">" +
                      PageProperties(kPageOrigin.x, kPageOrigin.y, 200, 120,
                                     "<Property Name=\"CreateType\" Value=\"win\"/>"
                                     "<Property Name=\"Background\" Value=\"COLOR:RGB:255,255,255;\"/>") +
                      "<Children>" + label("First", 10, "One") + label("Second", 40, "Two") +
                      "<UIObject Type=\"InputForward\" Name=\"Forward\"><Properties>"
                      "<Property Name=\"OnLButtonDown\" Value=\"Forward_OnLButtonDown\"/></Properties></UIObject>"
                      "<UIObject Type=\"UserObject\" Name=\"Panel\">" +
                      PageProperties(kUserObjectArea.left, kUserObjectArea.top, 90, 60,
                                     "<Property Name=\"Content\" Value=\"sub.xml/OrvicUILayout/UIObject\"/>"
                                     "<Property Name=\"OnRestoreSuccess\" Value=\"Panel_OnRestoreSuccess\"/>") +
                      "</UIObject></Children></UIObject></OrvicUILayout>");
    WriteHostFile("config/layout/sub.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"SubRoot\">" +
                      PageProperties(0, 0, 10, 10, "<Property Name=\"Background\" Value=\"COLOR:RGB:0,0,255;\"/>") +
                      "<Children><UIObject Type=\"Label\" Name=\"SubCaption\">" +
                      PageProperties(5, 5, 80, 24,
                                     font + "<Property Name=\"LabelType\" Value=\"TEXT\"/>"
                                            "<Property Name=\"Caption\" Value=\"Hello\"/>"
                                            "<Property Name=\"TextColor\" Value=\"RGB:255,0,0\"/>") +
                      "</UIObject></Children></UIObject></OrvicUILayout>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  // A page whose user object "Panel" (90 x 60) has the Content given and, beside the sub-layout
  // of sub.xml, a combo box panel.
  void WritePanelPage(const std::string& content) {
    WriteHostFile("config/layout/panel_page.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\">" +
                      PageProperties(kPageOrigin.x, kPageOrigin.y, 200, 120,
                                     "<Property Name=\"CreateType\" Value=\"win\"/>") +
                      "<Children><UIObject Type=\"UserObject\" Name=\"Panel\">" +
                      PageProperties(kUserObjectArea.left, kUserObjectArea.top, 90, 60,
                                     "<Property Name=\"Content\" Value=\"" + content +
                                         "\"/><Property Name=\"OnRestoreSuccess\" Value=\"Panel_OnRestoreSuccess\"/>") +
                      "</UIObject></Children></UIObject></OrvicUILayout>");
    WriteHostFile("config/layout/combo.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"ComboPanel\">" +
                      PageProperties(0, 0, 90, 60) + "<Children><UIObject Type=\"ComboBox\" Name=\"Choice\">" +
                      PageProperties(5, 5, 80, 20) + "</UIObject></Children></UIObject></OrvicUILayout>");
  }
  // The controls of the library whose type is typeId.
  int CountOfType(std::uint32_t typeId) {
    IUINodeTree* tree = LibraryTree();
    int count = 0;
    std::vector<int> pending{tree->GetRootNode()};
    while (!pending.empty()) {
      const int node = pending.back();
      pending.pop_back();
      if (IControl* control = m_lib->GetControl(node); control != nullptr && control->GetTypeID() == typeId) ++count;
      for (int child = tree->GetLastChildNode(node); child != -1; child = tree->GetPrevSiblingNode(child))
        pending.push_back(child);
    }
    return count;
  }
};

TEST_F(UserObjectEndToEndTest, TheSubLayoutFillsTheUserObjectAndAClickReachesTheForwardingControl) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  auto* panel = dynamic_cast<CTUserObjectCtrl*>(m_lib->GetControl(Find(L"Panel")));
  ASSERT_NE(panel, nullptr);
  const int subRoot = Find(L"SubRoot");
  ASSERT_NE(subRoot, 0);
  EXPECT_EQ(panel->GetRootId(), subRoot);
  EXPECT_EQ(panel->IsLoaded(), 1);
  const auto restored = DefaultRecordingScriptHost().GetCallsTo("Panel_OnRestoreSuccess");
  ASSERT_EQ(restored.size(), 1u) << "restored once, at the creation message";
  EXPECT_EQ(restored[0].args[2].integer, subRoot);

  // The panel fills the user object (its own 10 x 10 grew to 90 x 60); its caption lies in it.
  const HWND window = panel->GetHostWindow();
  ASSERT_NE(window, nullptr);
  auto* page = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(window, plat::GWLP_USERDATA));
  const auto capture = PresentPlain(page);
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, kUserObjectArea.right - 2, kUserObjectArea.bottom - 2), kPanelBlue);
  EXPECT_EQ(Pixel(*capture, kUserObjectArea.right + 2, kUserObjectArea.bottom - 2), 0xFFFFFFFFu);
  const RECT caption = BoxOf(*capture, RECT{0, 0, 200, 120}, [](std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFFu) > 0x80u && (pixel & 0xFFu) < 0x80u;
  });
  ASSERT_LE(caption.left, caption.right) << "red caption pixels are shown";
  EXPECT_GE(caption.left, kUserObjectArea.left + 5);
  EXPECT_GE(caption.top, kUserObjectArea.top + 5);
  EXPECT_LT(caption.right, kUserObjectArea.right);
  EXPECT_GT(caption.right, kUserObjectArea.left + 40) << "the caption is not cut at the panel's first 10 pixels";
  EXPECT_LT(caption.bottom, kUserObjectArea.bottom);

  // A click at (20, 45) of the page: (10, 5) of the second label.
  DefaultRecordingScriptHost().ClearRecords();
  ClickAt(POINT{kPageOrigin.x + 20, kPageOrigin.y + 45});
  std::vector<RecordedScriptCall> presses;
  for (const RecordedScriptCall& call : DefaultRecordingScriptHost().GetCalls()) {
    if (call.name.find("_OnLButtonDown") != std::string::npos) presses.push_back(call);
  }
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].name, "Second_OnLButtonDown");
  EXPECT_EQ(presses[0].args[2].integer, 10);
  EXPECT_EQ(presses[0].args[3].integer, 5);
  EXPECT_EQ(presses[1].name, "Forward_OnLButtonDown");
  EXPECT_EQ(presses[1].signature, "oiiiibbb");
  EXPECT_EQ(presses[1].args[1].integer, Find(L"Forward"));
  EXPECT_EQ(presses[1].args[2].integer, 20);
  EXPECT_EQ(presses[1].args[3].integer, 45);
}

// The keys held while the user presses come to the press handler as they are at the press:
// held down at the keyboard before the click, let go after it.
TEST_F(UserObjectEndToEndTest, KeysHeldAtThePressReachThePressHandler) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  const struct {
    std::vector<UINT> held;
    bool ctrl, shift, alt;
  } cases[] = {{{}, false, false, false},
               {{plat::VK_RCONTROL}, true, false, false},
               {{plat::VK_LSHIFT, plat::VK_LMENU}, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held.size());
    m_driver.advance(plat::GetDoubleClickTime() + 1);  // each press a click of its own
    for (UINT key : c.held) m_driver.key_down(key);
    m_driver.pump_until_idle();
    DefaultRecordingScriptHost().ClearRecords();
    ClickAt(POINT{kPageOrigin.x + 20, kPageOrigin.y + 45});
    for (UINT key : c.held) m_driver.key_up(key);
    m_driver.pump_until_idle();
    const auto presses = DefaultRecordingScriptHost().GetCallsTo("Second_OnLButtonDown");
    ASSERT_EQ(presses.size(), 1u);
    ASSERT_EQ(presses[0].args.size(), 8u);
    EXPECT_EQ(presses[0].args[5].boolean, c.ctrl);
    EXPECT_EQ(presses[0].args[6].boolean, c.shift);
    EXPECT_EQ(presses[0].args[7].boolean, c.alt);
  }
}

// A Content that is a bare layout file name restores the file's top object, as its node path
// does.
TEST_F(UserObjectEndToEndTest, ABareLayoutFileNameRestoresItsTopObject) {
  for (const std::string content : {"sub.xml", "sub.xml/OrvicUILayout/UIObject"}) {
    SCOPED_TRACE(content);
    WritePanelPage(content);
    Logger().Clear();
    DefaultRecordingScriptHost().ClearRecords();
    ASSERT_EQ(m_lib->RestoreFromFile(L"panel_page.xml", 0), TRUE);
    auto* panel = dynamic_cast<CTUserObjectCtrl*>(m_lib->GetControl(Find(L"Panel")));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::wstring(panel->GetContent()), std::wstring(content.begin(), content.end()));
    const int subRoot = Find(L"SubRoot");
    ASSERT_NE(subRoot, 0);
    EXPECT_EQ(LibraryTree()->GetParentNode(subRoot), panel->GetControlID());
    EXPECT_EQ(panel->GetRootId(), subRoot);
    EXPECT_EQ(panel->IsLoaded(), 1);
    const auto restored = DefaultRecordingScriptHost().GetCallsTo("Panel_OnRestoreSuccess");
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].args[2].integer, subRoot);
    bool restoredTheTopObject = false;
    for (const Orvic::Host::LoggedLine& line : Logger().GetLines()) {
      EXPECT_EQ(line.text.find(L"userobject"), std::wstring::npos) << "no restore error";
      if (line.text.starts_with(L"UILib RestoreFromXMLNode(sub.xml/OrvicUILayout/UIObject)")) restoredTheTopObject = true;
    }
    EXPECT_TRUE(restoredTheTopObject);
  }
}

// A combo box keeps its drop-down list beside the page, not under itself: unloading the
// sub-layout that holds it takes the list (and its items) too, so reloads leave nothing behind.
TEST_F(UserObjectEndToEndTest, UnloadingAComboBoxTakesItsDropDownListAlong) {
  WritePanelPage("combo.xml");
  ASSERT_EQ(m_lib->RestoreFromFile(L"panel_page.xml", 0), TRUE);
  auto* panel = dynamic_cast<IUserObject*>(m_lib->GetControl(Find(L"Panel")));
  ASSERT_NE(panel, nullptr);
  const auto fillCombo = [&] {
    auto* combo = dynamic_cast<IComboBox*>(m_lib->GetControl(Find(L"Choice")));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_NE(combo->AddString((L"Item " + std::to_wstring(i)).c_str()), 0);
    ASSERT_EQ(combo->GetCount(), 10);
  };
  ASSERT_NO_FATAL_FAILURE(fillCombo());
  EXPECT_EQ(CountOfType(kListBoxCtrlId), 1);
  // The first reload also makes the process's image loader, which stays: the count of live
  // components is taken after it.
  std::size_t live = 0;
  for (int cycle = 0; cycle <= 10; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_NE(panel->Unload(), 0);
    EXPECT_EQ(Find(L"Choice"), 0);
    EXPECT_EQ(CountOfType(kListBoxCtrlId), 0) << "the drop-down went with its combo box";
    ASSERT_EQ(panel->Load(), 1);
    ASSERT_NO_FATAL_FAILURE(fillCombo());
    EXPECT_EQ(CountOfType(kListBoxCtrlId), 1);
    if (cycle == 0) live = Orvic::ComponentRegistry::GetLiveCount();
    EXPECT_EQ(Orvic::ComponentRegistry::GetLiveCount(), live);
  }
}

}  // namespace
}  // namespace OrvicTest
