// A control of a sample page that shows, hides or checks other controls one after another: the
// size pages of the selection page showing the page of the size clicked, the size group moving
// its check for the host, the adapter hiding the size pages at the restore end, the tips binder
// hiding its tips with their host, a user object replacing its sub-layout. A handler of one of
// those controls (the host's listener, or its observer while the page is restored) ends the page
// from there: destroys it, restores another over it, or both. The next page's ids start again at
// 1, so the ids the walking control kept name the next page's controls: the next page must be
// whole (every control of a quiet restore of it there and shown as that restore shows it, its
// window showing it so), its root must hear nothing of the first page's walk, and nothing the
// ending freed may be used (the sanitizer build checks).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ControlLayoutFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ISelectionGroup.h"
#include "orvic/IUILib.h"
#include "runtime/memory/CPropertySet.h"
#include "support/DebugCapture.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingScriptHost.h"
#include "uilib/control_manager/CControlManager.h"
#include "uilib/ui_lib/PageEndingTest.h"
#include "uilib/ui_lib/SamplePageShape.h"
#include "uilib/ui_lib/SampleSkinFile.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace ended_while_a_control_walks_others {
namespace {

class PageEndedWhileAControlWalksOthersTest : public LibraryLayoutTest {
 protected:
  // Where the host hears the first page: a listener of one of its controls, or (while the page is
  // restored, before its controls exist) an observer of every control's events.
  enum class Ear { Listener, Observer };

  struct Case {
    const char* name;
    // The page restored first (null: none), and what the user or the host does on it before the
    // handler listens.
    const wchar_t* page;
    std::function<void()> prepare;
    // The control whose event the handler hears (a name under the scope's name, when given).
    const wchar_t* heard;
    const wchar_t* heardScope;
    std::uint32_t eventKey;
    Ear ear;
    // What makes the control walk the others.
    std::function<void()> act;
    // The page the handler restores.
    const wchar_t* next;
  };

  void SetUp() override {
    LibraryLayoutTest::SetUp();
    for (const char* file : {"config/name2id.xml", "config/style/sample.xml", "config/layout/groups.xml",
                             "config/layout/listbox.xml", "config/layout/extended.xml", "config/layout/userobject.xml",
                             "config/layout/panels.xml", "config/layout/zoom.xml"}) {
      const std::string text = SampleSkinFile(file);
      ASSERT_FALSE(text.empty()) << file;
      WriteHostFile(file, text);
    }
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    m_manager = dynamic_cast<UILib*>(m_lib)->Context().controlManager;
    ASSERT_NE(m_manager, nullptr);
  }

  // Clicks the middle of the control of that name, as the user does.
  void ClickOn(const wchar_t* name) {
    IControl* control = m_lib->GetControl(Find(name));
    ASSERT_NE(control, nullptr) << "no control to click";
    RECT rect{};
    control->GetRect(&rect, TRUE);
    ClickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }
  template <class TInterface>
  TInterface* Interface(const wchar_t* name) {
    auto* control = dynamic_cast<TInterface*>(m_lib->GetControl(Find(name)));
    EXPECT_NE(control, nullptr) << "no such control";
    return control;
  }

  // What a quiet restore of the page holds and shows, where, and the pixels of its window.
  struct Quiet {
    PageShape shape;
    std::map<std::wstring, std::array<LONG, 4>> places;
    std::map<std::wstring, std::uint32_t> pixels;
  };
  const Quiet& QuietPage(const wchar_t* page) {
    auto found = m_quiet.find(page);
    if (found != m_quiet.end()) return found->second;
    Quiet& quiet = m_quiet[page];
    EXPECT_EQ(m_lib->RestoreFromFile(page, 0), TRUE);
    LetTimePass();
    quiet.shape = ShapeOf(m_lib);
    quiet.places = Places();
    quiet.pixels = Middles();
    m_lib->clearall();
    LetTimePass();
    return quiet;
  }
  // Where each named control of the page lies on the screen.
  std::map<std::wstring, std::array<LONG, 4>> Places() {
    std::map<std::wstring, std::array<LONG, 4>> places;
    for (const auto& [name, shown] : ShapeOf(m_lib)) {
      IControl* control = name == kRowLabels ? nullptr : m_lib->GetControl(Find(name.c_str()));
      RECT rect{};
      if (control != nullptr && control->GetRect(&rect, TRUE) != nullptr) places[name] = {rect.left, rect.top, rect.right, rect.bottom};
    }
    return places;
  }
  // The pixel the page's window shows in the middle of each of its named controls.
  std::map<std::wstring, std::uint32_t> Middles() {
    std::map<std::wstring, std::uint32_t> pixels;
    IControl* root = m_lib->GetRootControl();
    if (root == nullptr) return pixels;
    const HWND window = root->GetHostWindow();
    RECT origin{};
    root->GetRect(&origin, TRUE);
    for (const auto& [name, shown] : ShapeOf(m_lib)) {
      if (name == kRowLabels) continue;
      IControl* control = m_lib->GetControl(Find(name.c_str()));
      RECT rect{};
      if (control == nullptr || control->GetRect(&rect, TRUE) == nullptr || rect.right <= rect.left) continue;
      pixels[name] = SettledPixel(window, POINT{(rect.left + rect.right) / 2 - origin.left,
                                                (rect.top + rect.bottom) / 2 - origin.top}, 0);
    }
    return pixels;
  }

  // Each named control of the next page has what a quiet restore gave it.
  template <class TValue>
  static void ExpectEach(const std::map<std::wstring, TValue>& now, const std::map<std::wstring, TValue>& quiet,
                         const char* what) {
    for (const auto& [name, value] : quiet) {
      const auto found = now.find(name);
      EXPECT_TRUE(found != now.end() && found->second == value)
          << "its control \"" << std::string(name.begin(), name.end()) << "\" " << what;
    }
  }

  // The first page ended as the case's handler ends it; the next page then is whole.
  void Run(const Case& c, Ending ending) {
    SCOPED_TRACE(std::string(c.name) + ", " + Named(ending));
    const Quiet& next = QuietPage(c.next);
    if (c.page != nullptr) {
      ASSERT_EQ(m_lib->RestoreFromFile(c.page, 0), TRUE);
      LetTimePass();
      if (c.prepare) {
        ASSERT_NO_FATAL_FAILURE(c.prepare());
      }
    }
    // (A control whose OnDenit handler destroys its page hears its OnDenit again as the page goes.)
    bool ended = false;
    RecordingControlHook nextRoot("next page's root");
    const auto end = [&] {
      if (ended) return;
      ended = true;
      if (ending != Ending::RestoreOnly) {
        EXPECT_NE(m_lib->DestroyControl(1), 0);
      }
      DefaultRecordingScriptHost().ClearRecords();
      if (ending == Ending::DestroyOnly) return;
      EXPECT_EQ(m_lib->RestoreFromFile(c.next, 0), TRUE);
      EXPECT_EQ(m_lib->AddHook(1, &nextRoot), TRUE);
    };
    const auto heardId = [&] { return m_lib->FindControlByName(c.heard, c.heardScope != nullptr ? Find(c.heardScope) : 0); };
    RecordingEventListener listener("host");
    listener.onEvent = [&](int, std::uint32_t, IPropertySet*) { end(); };
    RecordingControlHook observer("host");
    observer.onEvent = [&](int id, IPropertySet* set) {
      if (!ended && set != nullptr && static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) == c.eventKey &&
          id == heardId())
        end();
    };
    if (c.ear == Ear::Listener) {
      ASSERT_NE(heardId(), 0);
      ASSERT_EQ(m_lib->AddControlEventListener(heardId(), c.eventKey, &listener), TRUE);
    } else {
      ASSERT_NE(m_manager->AddEventObserver(&observer), FALSE);
    }
    {
      const DebugCapture debug;
      c.act();
      LetTimePass();
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
    }
    if (c.ear == Ear::Observer) m_manager->RemoveEventObserver(&observer);
    ASSERT_TRUE(ended) << "the handler heard the event";
    if (ending == Ending::DestroyOnly) {
      EXPECT_EQ(m_lib->GetRootControl(), nullptr) << "nothing is left or made after the page was destroyed";
      m_lib->clearall();
      LetTimePass();
      ASSERT_EQ(m_lib->RestoreFromFile(c.next, 0), TRUE);
      EXPECT_EQ(m_lib->AddHook(1, &nextRoot), TRUE);
      LetTimePass();
    }
    ExpectShapeOf(m_lib, next.shape);
    ExpectEach(Places(), next.places, "lies where a quiet restore puts it");
    ExpectEach(Middles(), next.pixels, "shows in the page's window as a quiet restore shows it");
    for (const auto& [id, key] : nextRoot.heard) {
      const auto event = static_cast<std::uint32_t>(key);
      EXPECT_TRUE(event != kEventKeyHide && event != kEventKeyShow && event != kEventKeySignaled &&
                  event != kEventKeyUnSignaled)
          << "the next page's root heard event 0x" << std::hex << event << " of its control " << std::dec << id;
    }
    for (const char* function : {"GroupsPage_OnSizeChanged", "UserObjectPage_OnRestored"}) {
      EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo(function).empty()) << function << " ran for the next page";
    }
    m_lib->clearall();
    LetTimePass();
  }

  IControlManager* m_manager = nullptr;
  std::map<std::wstring, Quiet> m_quiet;
};

TEST_F(PageEndedWhileAControlWalksOthersTest, AHandlerThatEndsThePageWhileAControlWalksOthersLeavesTheNextPageWhole) {
  const auto clickSmall = [this] { ClickOn(L"Small"); };
  const Case cases[] = {
      {"the size pages hide the small page as Medium is clicked, its OnHide ends the page", L"groups.xml",
       clickSmall, L"SmallPage", nullptr, kEventKeyHide, Ear::Listener,
       [this] { ClickOn(L"Medium"); }, L"listbox.xml"},
      {"the size group unchecks Small for the host's SelectIndex, its OnUnSignaled restores the page",
       L"groups.xml", clickSmall, L"Small", nullptr, kEventKeyUnSignaled, Ear::Listener,
       [this] {
         Interface<ISelectionGroup>(L"SizeGroup")->SelectIndex(1);
       },
       L"groups.xml"},
      {"the size group unchecks Small for the host's SelectId, its OnUnSignaled restores the page", L"groups.xml",
       clickSmall, L"Small", nullptr, kEventKeyUnSignaled, Ear::Listener,
       [this] {
         Interface<ISelectionGroup>(L"SizeGroup")->SelectId(Find(L"Large"));
       },
       L"groups.xml"},
      {"the adapter hides the size pages at the restore end, the small page's OnHide ends the page", nullptr,
       nullptr, L"SmallPage", nullptr, kEventKeyHide, Ear::Observer,
       [this] { m_lib->RestoreFromFile(L"groups.xml", 0); },
       L"listbox.xml"},
      {"the tips binder hides its tips with their host, the first tip's OnHide ends the page", L"extended.xml",
       [this] {
         // Shown again, the host lays its tips out beside it.
         IControl* host = m_lib->GetControl(Find(L"TipHost"));
         ASSERT_NE(host, nullptr);
         host->Show(0);
         host->Show(1);
         ASSERT_NE(m_lib->GetControl(Find(L"CopyTip"))->IsVisible(), 0) << "the tips show with their host";
       },
       L"CopyTip", nullptr, kEventKeyHide, Ear::Listener,
       [this] { m_lib->GetControl(Find(L"TipHost"))->Show(0); },
       L"zoom.xml"},
      {"the tips binder shows its tips with their host, the first tip's OnShow ends the page", L"extended.xml",
       [this] {
         IControl* host = m_lib->GetControl(Find(L"TipHost"));
         ASSERT_NE(host, nullptr);
         host->Show(0);
       },
       L"CopyTip", nullptr, kEventKeyShow, Ear::Listener,
       [this] { m_lib->GetControl(Find(L"TipHost"))->Show(1); }, L"zoom.xml"},
      {"a user object given new content, its old content's OnDenit ends the page", L"userobject.xml", nullptr,
       L"SharedPanel", L"LeftPanel", kEventKeyDenit, Ear::Listener,
       [this] {
         CPropertySetHolder content;
         content->SetString(kPropContent, L"panels.xml/OrvicUILayout/UIObject/Children/UIObject?SharedPanel");
         m_lib->GetControl(Find(L"LeftPanel"))->SetProperty(content.Get());
       },
       L"listbox.xml"},
  };
  for (const Case& c : cases) {
    for (Ending ending : {Ending::DestroyOnly, Ending::DestroyThenRestore, Ending::RestoreOnly}) Run(c, ending);
  }
}

}  // namespace
}  // namespace ended_while_a_control_walks_others
}  // namespace OrvicTest
