// A handler that runs while the library removes a control of a sample page, and restores the page
// from there: a listener of the "Toggle" button's OnHide while the host destroys the dialog page
// (the button is hidden as it goes), and a listener of the drop-down list's OnDenit while the host
// removes the combo box "Size" alone (the combo box destroys the list it made as it goes), which
// also gives the focus to the restored page's "Size". Whatever the removal did next went on with
// the ids the first page had, which the restored page gave to its own controls: the restored page
// must be whole (every control of a quiet restore of it there, by name, shown as that restore
// shows it, and the focus where the handler put it), its root must hear nothing of the first
// page's end, nothing freed may be used (the sanitizer build checks), and once it goes no
// component of it may be left.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "ControlLayoutFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IComboBox.h"
#include "orvic/IUILib.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/DebugCapture.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingEventListener.h"
#include "uilib/ui_lib/SamplePageShape.h"
#include "uilib/ui_lib/SampleSkinFile.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace ended_inside_a_removal {
namespace {

class PageEndedInsideARemovalTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    for (const char* file : {"config/name2id.xml", "config/style/sample.xml", "config/layout/dialog.xml",
                             "config/layout/combobox.xml"}) {
      const std::string text = SampleSkinFile(file);
      ASSERT_FALSE(text.empty()) << file;
      WriteHostFile(file, text);
    }
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  PageShape Shape() { return ShapeOf(m_lib); }
};

TEST_F(PageEndedInsideARemovalTest, AHandlerThatRestoresThePageWhileTheLibraryRemovesOneOfItsControlsGetsItWhole) {
  struct Case {
    const char* name;
    const wchar_t* page;
    // The control the host removes: 0 for the page's root.
    const wchar_t* removed;
    // Where the listener goes and what it hears, given the page's control of that name.
    const wchar_t* heard;
    std::uint32_t eventKey;
    // The control the handler gives the focus, null for none.
    const wchar_t* focused;
  };
  const Case cases[] = {
      {"the dialog page destroyed by its host, the Toggle button's OnHide restoring it", L"dialog.xml", nullptr,
       L"Toggle", kEventKeyHide, nullptr},
      {"the combo box \"Size\" removed alone, its drop-down's OnDenit restoring the page and focusing \"Size\"",
       L"combobox.xml", L"Size", nullptr, kEventKeyControlDenit, L"Size"},
  };
  // What each page is, restored quietly, and what any library leaves once its page went.
  std::map<std::wstring, PageShape> quiet;
  for (const Case& c : cases) {
    ASSERT_EQ(m_lib->RestoreFromFile(c.page, 0), TRUE);
    quiet[c.page] = Shape();
    m_lib->clearall();
  }
  LetTimePass();
  const std::size_t baseline = ComponentRegistry::GetLiveCount();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(m_lib->RestoreFromFile(c.page, 0), TRUE);
    const int removed = c.removed != nullptr ? Find(c.removed) : 1;
    ASSERT_NE(removed, 0);
    // The drop-down list has no name: the combo box knows it.
    int heard = 0;
    if (c.heard != nullptr) {
      heard = Find(c.heard);
    } else {
      auto* combo = dynamic_cast<IComboBox*>(m_lib->GetControl(removed));
      ASSERT_NE(combo, nullptr);
      ASSERT_NE(combo->GetListBox(), nullptr);
      heard = combo->GetListBox()->GetControlID();
    }
    ASSERT_NE(heard, 0);
    RecordingControlHook nextRoot("next page's root");
    int restored = 0;
    RecordingEventListener listener("host");
    listener.onEvent = [&](int, std::uint32_t, IPropertySet*) {
      if (restored++ != 0) return;
      EXPECT_EQ(m_lib->RestoreFromFile(c.page, 0), TRUE);
      EXPECT_EQ(m_lib->AddHook(1, &nextRoot), TRUE);
      if (c.focused != nullptr) m_lib->SetFocusControl(Find(c.focused));
    };
    ASSERT_EQ(m_lib->AddControlEventListener(heard, c.eventKey, &listener), TRUE);
    {
      const DebugCapture debug;
      m_lib->DestroyControl(removed);
      LetTimePass();
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
    }
    ASSERT_NE(restored, 0) << "the handler heard the event";

    ExpectShapeOf(m_lib, quiet[c.page]);
    if (c.focused != nullptr) {
      EXPECT_EQ(m_lib->GetFocusControl(), Find(c.focused)) << "the focus stays where the handler put it";
    }
    for (const auto& [id, key] : nextRoot.heard) {
      const auto event = static_cast<std::uint32_t>(key);
      EXPECT_NE(event, kEventKeyControlDenit) << "the restored page's root heard OnDenit of its control " << id;
      EXPECT_NE(event, kEventKeyHide) << "the restored page's root heard OnHide of its control " << id;
    }

    m_lib->clearall();
    LetTimePass();
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "the restored page left components once it went";
  }
}

}  // namespace
}  // namespace ended_inside_a_removal
}  // namespace OrvicTest
