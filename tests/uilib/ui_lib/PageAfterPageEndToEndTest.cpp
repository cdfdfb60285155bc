// A host that shows one page, lets it go and restores the next, as a host author writes it:
// the first page is destroyed through the library or closed by the user with its own close box
// and then released; the next page is restored into the same library and used with the mouse
// through the input queue. The next page must be whole: its scroll view scrolls its content
// with its bar, its close box closes it, its script hears its restore end once, the host's
// hook for control 1 hears it, and parts and a current layout restore under its root.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

using namespace Orvic;

namespace OrvicTest {
namespace {

// Every page's window lies at (100, 80) on the screen, 300 x 300.
constexpr POINT kPageOrigin{100, 80};
// In the page: the scroll view at (10, 10), 200 x 200, its content 150 wide (no horizontal bar)
// and 1,000 high, red at y 100..110 and blue a page further down (a page is 16 steps of 12
// pixels), at y 292..302; the vertical bar along the view's right edge (x 185..200), its thumb at
// the top; the close box at (270, 4), 20 x 16.
constexpr POINT kStripeProbe{10 + 60, 10 + 105};
constexpr POINT kBarBelowTheThumbOnScreen{kPageOrigin.x + 10 + 192, kPageOrigin.y + 10 + 190};
constexpr POINT kCloseBoxOnScreen{kPageOrigin.x + 270 + 10, kPageOrigin.y + 4 + 8};
constexpr std::uint32_t kRed = 0xFFC80000u;
constexpr std::uint32_t kBlue = 0xFF0000C8u;

std::string Prop(const char* name, const std::string& value) {
  return "<Property Name=\"" + std::string(name) + "\" Value=\"" + value + "\"/>";
}

std::string Box(const char* type, const std::string& name, const std::string& properties,
                const std::string& children = "") {
  return "<UIObject Type=\"" + std::string(type) + "\" Name=\"" + name + "\"><Properties>" + properties +
         "</Properties><Children>" + children + "</Children></UIObject>";
}

// A scroll view of the given place and size whose content (green, 150 x 1000 unless narrower)
// carries the two stripes.
std::string ScrollView(const std::string& name, int x, int y, int size) {
  const std::string width = std::to_string(std::min(size - 50, 150));
  const auto stripe = [&](const char* suffix, int top, const char* colour) {
    return Box("Container", name + suffix,
               Prop("YOffset", std::to_string(top)) + Prop("Width", width) + Prop("Height", "10") +
                   Prop("Background", std::string("COLOR:RGB:") + colour + ";"));
  };
  const std::string content =
      Box("Container", name + "Content",
          Prop("Width", width) + Prop("Height", "1000") + Prop("Background", "COLOR:RGB:0,160,0;"),
          stripe("Stripe", 100, "200,0,0") + stripe("Below", 292, "0,0,200"));
  return Box("ScrollView", name,
             Prop("XOffset", std::to_string(x)) + Prop("YOffset", std::to_string(y)) +
                 Prop("Width", std::to_string(size)) + Prop("Height", std::to_string(size)),
             content);
}

// A page named name: a dialog with a window of its own, the scroll view, the close box the
// caption buttons bind to the dialog, and spare empty panels (so that pages differ in how many
// ids they take). Its script functions are <name>_OnClose and <name>_OnRestoreEnd.
std::string Page(const std::string& name, int spare) {
  std::string children = ScrollView(name + "View", 10, 10, 200) +
                         Box("Button", name + "Close",
                             Prop("XOffset", "270") + Prop("YOffset", "4") + Prop("Width", "20") +
                                 Prop("Height", "16") + Prop("Background", "COLOR:RGB:255,255,0;")) +
                         Box("CaptionButtons", name + "Caption",
                             Prop("Width", "0") + Prop("Height", "0") + Prop("HostName", name) +
                                 Prop("CloseButtonName", name + "Close"));
  for (int i = 0; i < spare; ++i)
    children += Box("Container", name + "Spare" + std::to_string(i), Prop("Width", "4") + Prop("Height", "4"));
  return "<OrvicUILayout Version=\"1\"><UIObject Type=\"Dialog\" Name=\"" + name +
         "\" ScriptFile=\"pages.lua\"><Properties>" + Prop("CreateType", "win") + Prop("XOffset", "100") +
         Prop("YOffset", "80") + Prop("Width", "300") + Prop("Height", "300") +
         Prop("Background", "COLOR:RGB:255,255,255;") + Prop("Visible", "true") +
         Prop("OnDialogClose", name + "_OnClose") + Prop("OnRestoreEnd", name + "_OnRestoreEnd") +
         "</Properties><Children>" + children + "</Children></UIObject></OrvicUILayout>";
}

class PageAfterPageTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                  "<UIClass Name='Button' ID='290'/><UIClass Name='CaptionButtons' ID='350'/>"
                  "<UIClass Name='ScrollView' ID='821'/><UIClass Name='ScrollBar' ID='364'/></UIComponentID>");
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

}  // namespace
}  // namespace OrvicTest
