// A host that shows one page, lets it go and restores the next, as a host author writes it:
// the first page is destroyed through the library or closed by the user with its own close box
// and then released; the next page is restored into the same library and used with the mouse
// through the input queue. The next page must be whole: its scroll view scrolls its content
// with its bar, its close box closes it, its script hears its restore end once, the host's
// hook for control 1 hears it, and parts and a current layout restore under its root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/lists/scroll_view/CTScrollViewCore.h"
#include "controls/lists/scroll_view/CTScrollViewCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IDialog.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "uilib/ui_lib/PageLayoutText.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class PageAfterPageTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml", kPageClassNames);
    WriteHostFile("config/layout/page_a.xml", Page("PageA", 0));
    // The second page takes more ids than the first and its current layout did.
    WriteHostFile("config/layout/page_b.xml", Page("PageB", 4));
    WriteHostFile("config/layout/part.xml",
                  "<OrvicUILayout Version=\"1\">" +
                      Box("Container", "Part",
                          Prop("XOffset", "220") + Prop("YOffset", "40") + Prop("Width", "70") + Prop("Height", "70"),
                          ScrollView("PartView", 0, 0, 70)) +
                      "</OrvicUILayout>");
    WriteHostFile("config/layout/drag.xml",
                  "<OrvicUILayout Version=\"1\">" + Box("Container", "Drag", Prop("Width", "8") + Prop("Height", "8")) +
                      "</OrvicUILayout>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  // The ways the first page goes.
  enum class End { DestroyedByTheHost, ClosedByItsCloseBox };
  static const char* Named(End end) {
    return end == End::DestroyedByTheHost ? "destroyed by the host" : "closed by its close box, then released";
  }

  // Restores the first page (with a current layout loaded on it) and lets it go as end says.
  void ShowAndEndFirstPage(End end) {
    DefaultRecordingScriptHost().ClearRecords();
    ASSERT_EQ(m_lib->RestoreFromFile(L"page_a.xml", 0), TRUE);
    ASSERT_NE(m_lib->LoadCurrentLayout(L"drag.xml", 0), 0);
    if (end == End::ClosedByItsCloseBox) {
      // The host listens to the page's root, and releases the page once it has closed.
      RecordingControlHook host("host");
      ASSERT_EQ(m_lib->AddHook(1, &host), TRUE);
      ASSERT_NE(PageWindow(L"PageA"), nullptr);
      const HWND window = PageWindow(L"PageA")->GetHwnd();
      ClickAt(kCloseBoxOnScreen);
      ASSERT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageA_OnClose").size(), 1u) << "the first page's close box";
      ASSERT_EQ(plat::IsWindowVisible(window), FALSE);
      const auto close = std::make_pair(1, static_cast<int>(kEventKeyDialogClose));
      ASSERT_EQ(std::count(host.heard.begin(), host.heard.end(), close), 1);
      m_lib->RemoveHook(1, &host);
    }
    ASSERT_NE(m_lib->DestroyControl(1), 0);
    ASSERT_EQ(m_lib->GetRootControl(), nullptr);
  }

  CTScrollViewCore* ViewCore(const wchar_t* name) {
    auto* control = dynamic_cast<CTScrollViewCtrl*>(m_lib->GetControl(Find(name)));
    return control != nullptr ? control->Core() : nullptr;
  }
  // The names of the second page's controls the library finds.
  std::vector<std::wstring> FoundOfPageB() {
    std::vector<std::wstring> found;
    for (const wchar_t* name : {L"PageB", L"PageBView", L"PageBViewContent", L"PageBViewStripe", L"PageBViewBelow",
                                L"PageBClose", L"PageBCaption", L"PageBSpare0", L"PageBSpare1", L"PageBSpare2",
                                L"PageBSpare3"}) {
      if (Find(name) != 0) found.emplace_back(name);
    }
    return found;
  }
};

TEST_F(PageAfterPageTest, ThePageRestoredAfterTheFirstWentScrollsClosesAndHearsItsRestoreEndOnce) {
  for (End end : {End::DestroyedByTheHost, End::ClosedByItsCloseBox}) {
    SCOPED_TRACE(Named(end));
    ASSERT_NO_FATAL_FAILURE(ShowAndEndFirstPage(end));
    // The host hooks the next page's root before restoring it, as it did for the first.
    RecordingControlHook host("host");
    m_lib->AddHook(1, &host);
    DefaultRecordingScriptHost().ClearRecords();
    ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    EXPECT_EQ(Find(L"PageB"), 1) << "the page's root is control 1 again";

    const auto ends = DefaultRecordingScriptHost().GetCallsTo("PageB_OnRestoreEnd");
    ASSERT_EQ(ends.size(), 1u) << "the script hears the restore end once";
    ASSERT_GE(ends[0].args.size(), 2u);
    EXPECT_EQ(ends[0].args[1].integer, 1);
    const auto restoreEnd = std::make_pair(1, static_cast<int>(kEventKeyRestoreEnd));
    EXPECT_EQ(std::count(host.heard.begin(), host.heard.end(), restoreEnd), 1) << "the host's hook for control 1";

    // The scroll view took its content: a click on its bar below the thumb scrolls it a page.
    CTScrollViewCore* view = ViewCore(L"PageBView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetContentId(), Find(L"PageBViewContent"));
    Orvic::WinControl* window = PageWindow(L"PageB");
    ASSERT_NE(window, nullptr);
    const HWND hwnd = window->GetHwnd();
    EXPECT_EQ(SettledPixel(hwnd, kStripeProbe), kRed) << "the content before scrolling";
    ClickAt(kBarBelowTheThumbOnScreen);
    EXPECT_EQ(SettledPixel(hwnd, kStripeProbe), kBlue) << "the content a page further down";
    EXPECT_TRUE(SettledLikeRepainted(hwnd));

    // Its close box closes it, and the host hears that from control 1.
    ClickAt(kCloseBoxOnScreen);
    const auto closes = DefaultRecordingScriptHost().GetCallsTo("PageB_OnClose");
    ASSERT_EQ(closes.size(), 1u) << "the close box asked the page's script";
    ASSERT_GE(closes[0].args.size(), 2u);
    EXPECT_EQ(closes[0].args[1].integer, 1);
    EXPECT_EQ(plat::IsWindowVisible(hwnd), FALSE) << "the page closed";
    const auto close = std::make_pair(1, static_cast<int>(kEventKeyDialogClose));
    EXPECT_EQ(std::count(host.heard.begin(), host.heard.end(), close), 1);
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageB_OnRestoreEnd").size(), 1u);
    m_lib->clearall();
  }
}

TEST_F(PageAfterPageTest, PartsAndACurrentLayoutRestoreUnderThePageRestoredAfterTheFirstWent) {
  for (End end : {End::DestroyedByTheHost, End::ClosedByItsCloseBox}) {
    SCOPED_TRACE(Named(end));
    ASSERT_NO_FATAL_FAILURE(ShowAndEndFirstPage(end));
    EXPECT_EQ(m_lib->GetCurrentLayoutRoot(), 0) << "the current layout went with its page";
    ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    const std::vector<std::wstring> pageB = FoundOfPageB();
    ASSERT_EQ(pageB.size(), 11u);

    // A part under the page's root: restored there, and its own scroll view took its content.
    const int part = m_lib->RestoreFromXMLNode(1, L"part.xml/OrvicUILayout/UIObject", 0);
    ASSERT_NE(part, 0);
    EXPECT_EQ(LibraryTree()->GetParentNode(part), 1);
    CTScrollViewCore* partView = ViewCore(L"PartView");
    ASSERT_NE(partView, nullptr);
    EXPECT_EQ(partView->GetContentId(), Find(L"PartViewContent"));

    // A current layout: loaded hidden under the root without touching the page, then unloaded.
    const int current = m_lib->LoadCurrentLayout(L"drag.xml", 0);
    ASSERT_NE(current, 0);
    EXPECT_EQ(Find(L"Drag"), current);
    EXPECT_EQ(LibraryTree()->GetParentNode(current), 1);
    EXPECT_EQ(m_lib->GetControl(current)->IsVisible(), 0);
    EXPECT_EQ(FoundOfPageB(), pageB);
    EXPECT_EQ(m_lib->UnloadCurrentLayout(), TRUE);
    EXPECT_EQ(Find(L"Drag"), 0);
    EXPECT_EQ(m_lib->GetCurrentLayoutRoot(), 0);
    EXPECT_EQ(FoundOfPageB(), pageB);
    EXPECT_NE(Find(L"Part"), 0);
    m_lib->clearall();
  }
}

// However the next page is made at the top after the last one went, the registry starts afresh:
// its root is control 1, its controls answer top level 1, and what looks for the page's top
// level (the accelerator walk, the caption buttons binding the close box at the restore end)
// finds it, as on a fresh library.
TEST_F(PageAfterPageTest, AfterThePageWentTheNextTopLevelControlIsControl1HoweverItIsMade) {
  // A windowed page made control by control, as a host builds one without a layout: its root
  // takes the keys its controls leave as accelerators.
  const auto buildPage = [this]() -> int {
    const auto make = [this](std::uint32_t type, const wchar_t* name, int parent, const Properties& texts) {
      CPropertySetHolder set;
      set->SetDWord(kServiceKeyTypeId, type);
      m_registry->SelectClass(static_cast<std::int32_t>(type));
      for (const auto& [property, text] : texts) EXPECT_EQ(m_registry->SetPropertyFromText(property, text, set.Get()), 1);
      m_registry->ClearSelection();
      return m_lib->CreateControl(set.Get(), name, parent);
    };
    const int root = make(kContainerCtrlId, L"Built", 0,
                          {{L"CreateType", L"win"}, {L"XOffset", L"100"}, {L"YOffset", L"80"}, {L"Width", L"300"},
                           {L"Height", L"300"}, {L"Background", L"COLOR:RGB:255,255,255;"}, {L"Visible", L"true"},
                           {L"OnAccelerator", L"Built_OnKey"}});
    if (root == 0) return 0;
    const int child = make(kContainerCtrlId, L"BuiltChild", root,
                           {{L"XOffset", L"10"}, {L"YOffset", L"10"}, {L"Width", L"40"}, {L"Height", L"40"}});
    EXPECT_NE(child, 0);
    return root;
  };
  struct Path {
    const char* name;
    std::function<int()> make;
    const wchar_t* root;
    const wchar_t* child;
  };
  const Path paths[] = {
      {"a whole layout restored", [this] { return m_lib->RestoreFromFile(L"page_b.xml", 0) != 0 ? Find(L"PageB") : 0; },
       L"PageB", L"PageBView"},
      {"a layout's node restored at the top",
       [this] { return m_lib->RestoreFromXMLNode(0, L"page_b.xml/OrvicUILayout/UIObject", 0); }, L"PageB",
       L"PageBView"},
      {"controls created at the top", buildPage, L"Built", L"BuiltChild"},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    ASSERT_NO_FATAL_FAILURE(ShowAndEndFirstPage(End::DestroyedByTheHost));
    DefaultRecordingScriptHost().ClearRecords();
    ASSERT_EQ(path.make(), 1) << "the new root is control 1";
    EXPECT_EQ(m_lib->GetRootControl(), m_lib->GetControl(1));
    IControl* child = m_lib->GetControl(Find(path.child));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTopLevelId(), 1);

    // A key the page's controls leave reaches the root's accelerator handler, or, on a
    // restored page, its close box (bound at the restore end) closes it.
    const HWND hwnd = m_lib->GetControl(1)->GetHostWindow();
    ASSERT_NE(hwnd, nullptr);
    if (std::wstring(path.root) == L"Built") {
      ClickAt(POINT{kPageOrigin.x + 200, kPageOrigin.y + 200});
      m_driver.key_press('Q');
      m_driver.pump_until_idle();
      const auto keys = DefaultRecordingScriptHost().GetCallsTo("Built_OnKey");
      ASSERT_FALSE(keys.empty()) << "the root hears the key";
      ASSERT_GE(keys[0].args.size(), 4u);
      EXPECT_EQ(keys[0].args[1].integer, 1);
      EXPECT_EQ(keys[0].args[2].integer, 0) << "pressed";
      EXPECT_EQ(keys[0].args[3].integer, 'Q');
    } else {
      ClickAt(kCloseBoxOnScreen);
      EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageB_OnClose").size(), 1u);
      EXPECT_EQ(plat::IsWindowVisible(hwnd), FALSE) << "its close box closed it";
    }
    m_lib->clearall();
  }
}

}  // namespace
}  // namespace OrvicTest
