// A page ended while it is being restored: the host's observer of the library's control events,
// or its hook on the page's root, hears the OnInit of one of the page's controls and destroys the
// page and restores the next one, or restores the next one over it. The restore of the first page
// stops there and answers FALSE, and the next page is whole: its controls are those a quiet
// restore of it has (by full name), nothing of the first page is made in it, its restore end is
// heard once, its bar scrolls its view, its close box closes it, and what the first page held is
// released. Layouts are restored from their XML form and from their ".zubx" form.
// A control that makes controls of its own through the library (a scroll view its bars, a scroll
// bar its parts, a combo box its list, edit and button, a zoom container its pool, a header its
// item labels, an accordion its tab buttons, an icon grid its cells, a list box its bar, a tree
// the controls of an item, a modal dialog its mask) and whose page ends at such a control's
// OnInit goes on with nothing of the next page, and makes nothing more when the host only
// destroyed the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvic/IControlManager.h"
#include "orvic/IDialog.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/ITree.h"
#include "orvic/IUILayoutParser.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/CPropertySet.h"
#include "support/BinaryLayoutBuilder.h"
#include "support/DebugCapture.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"
#include "uilib/ui_lib/PageLayoutTest.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace page_ended_while_restored {
namespace {

POINT InPage(int x, int y) { return POINT{kPageOrigin.x + x, kPageOrigin.y + y}; }

// The classes the pages use.
const std::map<std::wstring, std::uint32_t>& ClassIds() {
  static const std::map<std::wstring, std::uint32_t> ids = {
      {L"Container", 345}, {L"Dialog", 289},   {L"Button", 290},      {L"CaptionButtons", 350},
      {L"ScrollView", 821}, {L"ScrollBar", 364}, {L"ListBox", 368},   {L"ComboBox", 372},
      {L"Label", 799},     {L"Header", 793},   {L"Tree", 1163},       {L"ZoomContainer", 1394},
      {L"Accordion", 16777231}, {L"IconBox", 1244}, {L"IconBoxGrid", 1245}};
  return ids;
}

std::string ClassNamesFile() {
  std::string text = "<UIComponentID>";
  for (const auto& [name, id] : ClassIds())
    text += "<UIClass Name='" + std::string(name.begin(), name.end()) + "' ID='" + std::to_string(id) + "'/>";
  return text + "</UIComponentID>";
}

// Reads a layout file as the XML reader walks it (a parser without a library makes nothing and
// tells its listeners every object and property) and writes its ".zubx" form: each object's
// property texts converted by the property registry in name order, as the reader converts them.
class ZubxWriter final : public ILayoutParserListener {
 public:
  int IsAlive() override { return 1; }
  void OnLayoutBegin(const wchar_t*, const wchar_t*, int*) override {}
  void OnObjectBegin(INT_PTR parentValue, const wchar_t*, const wchar_t* type, const wchar_t* name,
                     const wchar_t* scriptFile, INT_PTR* value) override {
    m_objects.push_back(Object{parentValue, type, name, {}});
    if (m_scriptFile.empty() && scriptFile != nullptr) m_scriptFile = scriptFile;
    *value = static_cast<INT_PTR>(m_objects.size());
  }
  void OnProperty(INT_PTR value, const wchar_t*, const wchar_t* property, const wchar_t* text) override {
    m_objects[static_cast<std::size_t>(value) - 1].texts[property] = text;
  }
  void OnStylePath(INT_PTR, const wchar_t*, const wchar_t*) override {}
  void OnObjectCreated(INT_PTR, int, const wchar_t*) override {}

  std::string Bytes(IUIProperty& registry) {
    BinaryLayoutBuilder out;
    out.Header(L"", m_scriptFile);
    Write(0, registry, out);
    return out.Bytes();
  }

 private:
  struct Object {
    INT_PTR parent;
    std::wstring type;
    std::wstring name;
    std::map<std::wstring, std::wstring> texts;
  };
  void Write(std::size_t index, IUIProperty& registry, BinaryLayoutBuilder& out) {
    const Object& object = m_objects[index];
    const std::uint32_t type = ClassIds().at(object.type);
    out.Begin(type, object.name);
    CPropertySetHolder bag;
    registry.SelectClass(static_cast<std::int32_t>(type));
    for (const auto& [property, text] : object.texts) registry.SetPropertyFromText(property.c_str(), text.c_str(), bag.Get());
    registry.ClearSelection();
    out.Values(*bag.Get());
    for (std::size_t i = index + 1; i < m_objects.size(); ++i)
      if (m_objects[i].parent == static_cast<INT_PTR>(index + 1)) Write(i, registry, out);
    out.End();
  }
  std::vector<Object> m_objects;
  std::wstring m_scriptFile;
};

// The host's listener of a layout parser of its own: ends the page at the notice asked for (the
// notice's name and the object it is about) and keeps what it hears after that.
class EndingParserListener final : public ILayoutParserListener {
 public:
  EndingParserListener(std::wstring notice, std::wstring object, std::function<void()> end)
      : m_notice(std::move(notice)), m_object(std::move(object)), m_end(std::move(end)) {}

  int IsAlive() override { return 1; }
  void OnLayoutBegin(const wchar_t*, const wchar_t*, int*) override { Heard(L"OnLayoutBegin", L""); }
  void OnObjectBegin(INT_PTR, const wchar_t*, const wchar_t*, const wchar_t* name, const wchar_t*, INT_PTR*) override {
    Heard(L"OnObjectBegin", name);
  }
  void OnProperty(INT_PTR, const wchar_t* name, const wchar_t*, const wchar_t*) override { Heard(L"OnProperty", name); }
  void OnStylePath(INT_PTR, const wchar_t* name, const wchar_t*) override { Heard(L"OnStylePath", name); }
  void OnObjectCreated(INT_PTR, int, const wchar_t* name) override { Heard(L"OnObjectCreated", name); }

  int ended = 0;
  std::vector<std::string> heardAfter;

 private:
  void Heard(const wchar_t* notice, const wchar_t* name) {
    const std::wstring object = name != nullptr ? name : L"";
    if (ended != 0) {
      heardAfter.push_back(std::string(notice, notice + std::wcslen(notice)) + " of " +
                           std::string(object.begin(), object.end()));
    } else if (m_notice == notice && m_object == object) {
      ++ended;
      m_end();
    }
  }
  std::wstring m_notice;
  std::wstring m_object;
  std::function<void()> m_end;
};

// Another listener of the same parser, which hears each notice after the one that ends the page:
// keeps what it hears once the page ended.
class LaterParserListener final : public ILayoutParserListener {
 public:
  explicit LaterParserListener(const EndingParserListener& ender) : m_ender(ender) {}

  int IsAlive() override { return 1; }
  void OnLayoutBegin(const wchar_t*, const wchar_t*, int*) override { Heard("OnLayoutBegin", L""); }
  void OnObjectBegin(INT_PTR, const wchar_t*, const wchar_t*, const wchar_t* name, const wchar_t*, INT_PTR*) override {
    Heard("OnObjectBegin", name);
  }
  void OnProperty(INT_PTR, const wchar_t* name, const wchar_t*, const wchar_t*) override { Heard("OnProperty", name); }
  void OnStylePath(INT_PTR, const wchar_t* name, const wchar_t*) override { Heard("OnStylePath", name); }
  void OnObjectCreated(INT_PTR, int id, const wchar_t* name) override {
    Heard("OnObjectCreated (id " + std::to_string(id) + ")", name);
  }

  std::vector<std::string> heardAfter;

 private:
  void Heard(const std::string& notice, const wchar_t* name) {
    const std::wstring object = name != nullptr ? name : L"";
    if (m_ender.ended != 0) heardAfter.push_back(notice + " of " + std::string(object.begin(), object.end()));
  }
  const EndingParserListener& m_ender;
};

// The two listeners in one object: the parser calls its listeners in the order of their
// addresses, so the one that ends the page is called first.
struct ParserEars {
  EndingParserListener ender;
  LaterParserListener later{ender};
};

enum class Form { Xml, Binary };
enum class Ending { DestroyThenRestore, RestoreOnly, DestroyOnly };
enum class Ear { Observer, HookOnTheRoot };

std::string Named(Form form, Ending ending, Ear ear) {
  const char* ended = ending == Ending::DestroyThenRestore ? ", destroyed and the next restored"
                      : ending == Ending::RestoreOnly      ? ", the next restored over it"
                                                           : ", destroyed";
  return std::string(form == Form::Xml ? "XML" : ".zubx") + ended +
         (ear == Ear::Observer ? ", by the host's observer" : ", by the host's hook on the root");
}

// The windowless dialog at (20, 215) in the page, hidden until shown, with a mask over the page
// while it is modal, and the button at (240, 240) whose script opens it modal.
std::string ModalDialogAndItsButton() {
  return Box("Dialog", "PageAModal",
             Prop("CreateType", "winless") + Prop("XOffset", "20") + Prop("YOffset", "215") + Prop("Width", "120") +
                 Prop("Height", "70") + Prop("Visible", "false") + Prop("Background", "COLOR:RGB:64,96,160;") +
                 Prop("ModalMaskBG", "COLOR:RGB:40,48,64;")) +
         Box("Button", "PageAOpen",
             Prop("XOffset", "240") + Prop("YOffset", "240") + Prop("Width", "40") + Prop("Height", "20") +
                 Prop("Background", "COLOR:RGB:0,255,255;") + Prop("OnClick", "PageA_OnOpen"));
}

constexpr int kNextPageSpares = 80;

class PageEndedWhileRestoredTest : public PageLayoutTest {
 public:
  // The tables' steps take the fixture as an argument.
  using PageLayoutTest::ClickAt;
  using PageLayoutTest::Find;
  using PageLayoutTest::m_lib;

 protected:
  // Which control's OnInit ends the page.
  using Target = std::function<bool(PageEndedWhileRestoredTest&, IControl*)>;

  void SetUp() override {
    PageLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml", ClassNamesFile());
    // The next page takes more ids than any first page (a zoom container's pool is 64), so each
    // id of the first names one of its controls once it is restored.
    WriteHostFile("config/layout/page_b.xml", Page("PageB", kNextPageSpares));
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    m_manager = dynamic_cast<UILib*>(m_lib)->Context().controlManager;
    ASSERT_NE(m_manager, nullptr);
    m_restoreEnds.onEvent = [this](int id, IPropertySet* set) {
      if (set != nullptr && static_cast<std::uint32_t>(set->GetInt(kEventBagKeyEvent, 0)) == kEventKeyLibRestoreEnd &&
          NameOf(id) == L"PageB")
        ++m_nextRestoreEnds;
    };
    ASSERT_NE(m_manager->AddEventObserver(&m_restoreEnds), FALSE);
    m_ear.onEvent = [this](int id, IPropertySet* set) {
      if (m_ended != 0 || set == nullptr ||
          static_cast<std::uint32_t>(set->GetInt(kEventBagKeyEvent, 0)) != kEventKeyControlInit)
        return;
      IControl* control = m_lib->GetControl(id);
      if (control != nullptr && m_target && m_target(*this, control)) End();
    };
    // What a quiet restore of the next page has, and what is live once it is cleared again.
    ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    m_quietNames = FullNames();
    ASSERT_FALSE(m_quietNames.empty());
    m_lib->clearall();
    m_driver.pump_until_idle();
    m_liveBaseline = ComponentRegistry::GetLiveCount();
  }
  void TearDown() override {
    if (m_manager != nullptr) {
      m_manager->RemoveEventObserver(&m_ear);
      m_manager->RemoveEventObserver(&m_restoreEnds);
    }
    PageLayoutTest::TearDown();
  }

  static std::wstring NameOfControl(IControl* control) {
    wchar_t name[64] = {};
    if (control != nullptr) control->GetName(name, 64);
    return name;
  }
  std::wstring NameOf(int id) {
    wchar_t name[64] = {};
    m_lib->GetControlName(id, name, 64);
    return name;
  }
  // A target: the control of that name.
  static Target Called(std::wstring name) {
    return [name](PageEndedWhileRestoredTest&, IControl* control) { return NameOfControl(control) == name; };
  }
  // A target: a control of the class (0: any) directly under the control of that name.
  static Target Under(std::wstring parent, std::uint32_t type = 0) {
    return [parent, type](PageEndedWhileRestoredTest&, IControl* control) {
      return (type == 0 || control->GetTypeID() == type) && NameOfControl(control->GetParent()) == parent;
    };
  }

  // The full names of every control of the library, sorted.
  std::vector<std::wstring> FullNames() {
    std::vector<std::wstring> names;
    IUINodeTree* tree = LibraryTree();
    const std::function<void(int)> visit = [&](int id) {
      wchar_t name[512] = {};
      m_lib->GetControlFullName(id, name, 512);
      names.emplace_back(name);
      for (int child = tree->GetLastChildNode(id); child != -1; child = tree->GetPrevSiblingNode(child)) visit(child);
    };
    if (tree != nullptr && tree->GetRootNode() != -1) visit(tree->GetRootNode());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Writes the first page in the form asked for under a file name of its own (the library keeps
  // what it read); the name to restore it by. Its ".zubx" form has no XML beside it, so that the
  // restore reads the binary form or nothing.
  std::wstring WriteFirstPage(const std::string& controls, Form form) {
    const std::string number = std::to_string(++m_pages);
    const std::string text = Page("PageA", 0, controls, Prop("OnInit", "PageA_OnInit"));
    if (form == Form::Xml) {
      WriteHostFile("config/layout/page_a" + number + ".xml", text);
    } else {
      WriteHostFile("config/layout/source" + number + ".xml", text);
      WriteHostFile("config/layout/page_a" + number + ".zubx", ZubxOf(L"source" + std::wstring(number.begin(), number.end()) + L".xml"));
    }
    return L"page_a" + std::wstring(number.begin(), number.end()) + L".xml";
  }
  std::string ZubxOf(const std::wstring& file) {
    auto* parser = Make<IUILayoutParser>(kUILayoutParserId);
    EXPECT_NE(parser, nullptr);
    if (parser == nullptr) return {};
    ZubxWriter writer;
    dynamic_cast<IListenerRegistry*>(parser)->AddListener(&writer, 0);
    EXPECT_EQ(parser->RestoreXMLFile(file.c_str(), 0), 1);
    dynamic_cast<IListenerRegistry*>(parser)->RemoveListener(&writer);
    parser->Release(0);
    return writer.Bytes(*m_registry);
  }

  void End() {
    ++m_ended;
    if (m_endAction) {
      m_endAction();
      return;
    }
    if (m_ending != Ending::RestoreOnly) {
      EXPECT_NE(m_lib->DestroyControl(1), 0);
    }
    if (m_ending != Ending::DestroyOnly) {
      EXPECT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    }
  }

  // Restores the first page with the host's ear on it; the restore's answer.
  BOOL RestoreFirstPage(const std::wstring& file, Ear ear) {
    std::optional<ScopedScriptAction> hookTheRoot;
    if (ear == Ear::Observer) {
      EXPECT_NE(m_manager->AddEventObserver(&m_ear), FALSE);
    } else {
      // The host hooks the page's root as soon as it is there.
      hookTheRoot.emplace(DefaultRecordingScriptHost(), "PageA_OnInit",
                          [this] { EXPECT_EQ(m_lib->AddHook(m_lib->GetRootControl()->GetControlID(), &m_ear), TRUE); });
    }
    return m_lib->RestoreFromFile(file.c_str(), 0);
  }

  // Restores the page with nothing ending it, and clears it again: what it loads once for good
  // is loaded, and what is live then is what the case must come back to.
  void RestoreQuietly(const std::wstring& file) {
    ASSERT_EQ(m_lib->RestoreFromFile(file.c_str(), 0), TRUE);
    m_lib->clearall();
    m_driver.pump_until_idle();
    m_liveBaseline = ComponentRegistry::GetLiveCount();
  }

  void StartCase(Ending ending, Target target) {
    m_ended = 0;
    m_nextRestoreEnds = 0;
    m_ending = ending;
    m_target = std::move(target);
    DefaultRecordingScriptHost().ClearRecords();
  }

  // The next page is whole, as a quiet restore makes it, and works; once it is cleared, what
  // the first page held is released too.
  void ExpectTheNextPageWhole() {
    const std::vector<std::wstring> names = FullNames();
    for (const std::wstring& name : m_quietNames) {
      if (!std::binary_search(names.begin(), names.end(), name))
        ADD_FAILURE() << "the next page lacks " << std::string(name.begin(), name.end());
    }
    for (const std::wstring& name : names) {
      if (!std::binary_search(m_quietNames.begin(), m_quietNames.end(), name))
        ADD_FAILURE() << "the next page has " << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(names.size(), m_quietNames.size());
    ExpectSparesInPlace("PageB", kNextPageSpares);
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageB_OnRestoreEnd").size(), 1u)
        << "the next page's script hears its restore end once";
    EXPECT_EQ(m_nextRestoreEnds, 1) << "the host hears the next page's restore end once";
    const HWND hwnd = ExpectItsBarScrolls(L"PageB");
    if (hwnd != nullptr) ExpectItsCloseBoxCloses(hwnd, "PageB");
  }
  // Nothing of the page that ended was asked of the library after it ended: no creation the
  // reader saw fail, none the library refused for want of a parent (a second root).
  void ExpectNoCreationAfterTheEnd() {
    for (const Orvic::Host::LoggedLine& line : DefaultSharedServices().DefaultLogger().GetLines()) {
      const bool refused = line.text.rfind(L"UILayoutParser CreateControl", 0) == 0 ||
                           line.text.rfind(L"CControlManager, try to create two root control!", 0) == 0;
      EXPECT_FALSE(refused) << "the reader went on with what ended: " << std::string(line.text.begin(), line.text.end());
    }
  }
  // A host that only destroyed the page left the library empty; one that restored the next
  // page has it whole.
  void ExpectWhatTheEndingLeft(Ending ending) {
    if (ending != Ending::DestroyOnly) {
      ExpectTheNextPageWhole();
      return;
    }
    for (const std::wstring& name : FullNames())
      ADD_FAILURE() << "the library, emptied by the host, has " << std::string(name.begin(), name.end());
  }
  void FinishCase() {
    m_manager->RemoveEventObserver(&m_ear);
    m_target = nullptr;
    m_lib->clearall();
    m_driver.pump_until_idle();
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), m_liveBaseline) << "live components once the pages are cleared";
  }

  IControlManager* m_manager = nullptr;
  RecordingControlHook m_ear{"host"};
  RecordingControlHook m_restoreEnds{"restore ends"};
  std::vector<std::wstring> m_quietNames;
  std::size_t m_liveBaseline = 0;
  Target m_target;
  // What the host does instead of ending the page, when set.
  std::function<void()> m_endAction;
  Ending m_ending = Ending::DestroyThenRestore;
  int m_ended = 0;
  int m_nextRestoreEnds = 0;
  int m_pages = 0;
};

TEST_F(PageEndedWhileRestoredTest, TheRestoreStopsAndTheNextPageIsWhole) {
  struct Case {
    const char* name;
    Target target;
  };
  const std::vector<Case> cases = {
      {"a panel's OnInit", Called(L"PageAViewContent")},
      {"the OnInit of a scroll view's own VScroll", Called(L"VScroll")},
      {"the root's own OnInit", Called(L"PageA")},
  };
  for (const Case& item : cases) {
    for (Form form : {Form::Xml, Form::Binary}) {
      for (Ending ending : {Ending::DestroyThenRestore, Ending::RestoreOnly}) {
        for (Ear ear : {Ear::Observer, Ear::HookOnTheRoot}) {
          SCOPED_TRACE(std::string(item.name) + ", " + Named(form, ending, ear));
          StartCase(ending, item.target);
          const std::wstring file = WriteFirstPage("", form);
          const DebugCapture debug;
          DefaultSharedServices().DefaultLogger().Clear();
          EXPECT_EQ(RestoreFirstPage(file, ear), FALSE) << "the first page was not restored";
          ASSERT_EQ(m_ended, 1) << "the host heard the OnInit and ended the page";
          EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
          ExpectNoCreationAfterTheEnd();
          ExpectTheNextPageWhole();
          FinishCase();
        }
      }
    }
  }
}

TEST_F(PageEndedWhileRestoredTest, AControlThatMakesItsOwnControlsStopsWhenItsPageEndsAtOneOfThem) {
  struct Case {
    const char* name;
    std::string controls;
    Target target;
    // What makes the control make its own, once the page is restored; none: the restore does.
    std::function<void(PageEndedWhileRestoredTest&)> after = nullptr;
  };
  const std::vector<Case> cases = {
      {"a scroll view, at its vertical bar", "", Under(L"PageAView", 364)},
      {"a scroll bar, at its first part", "", Under(L"VScroll")},
      {"a combo box, at its drop-down list beside it",
       Box("ComboBox", "PageACombo",
           Prop("XOffset", "20") + Prop("YOffset", "215") + Prop("Width", "120") + Prop("Height", "20") +
               Prop("Droplist", "true") + Prop("Content", "One,Two,Three")),
       Under(L"PageA", 368)},
      {"a combo box, at its edit",
       Box("ComboBox", "PageACombo",
           Prop("XOffset", "20") + Prop("YOffset", "215") + Prop("Width", "120") + Prop("Height", "20") +
               Prop("Content", "One,Two,Three")),
       Called(L"PageACombo__Edit__")},
      {"a zoom container, at the first of its pool",
       Box("ZoomContainer", "PageAZoom",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "80")),
       Under(L"PageAZoom")},
      {"a header, at its first item's label",
       Box("Header", "PageAHeader",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "20") +
               Prop("Background", "COLOR:RGB:208,216,232;") + Prop("Divider", "COLOR:RGB:32,32,32;") +
               Prop("HeaderInitParam", "One, ,0,40,Left,10,0, ,Two, ,0,40,Left,10,0, ")),
       Under(L"PageAHeader", 799)},
      {"an accordion, at its first tab button",
       Box("Accordion", "PageAAccordion",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "80") +
               Prop("InitPages", "One,PageAAccOne;Two,PageAAccTwo") + Prop("ButtonHeight", "20"),
           Box("Container", "PageAAccOne", Prop("Width", "10") + Prop("Height", "10")) +
               Box("Container", "PageAAccTwo", Prop("Width", "10") + Prop("Height", "10"))),
       Under(L"PageAAccordion", 290)},
      {"an icon grid, at its first cell",
       Box("IconBoxGrid", "PageAIcons",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "80") +
               Prop("IconboxWidth", "30") + Prop("IconboxHeight", "30") + Prop("IconboxCount", "4")),
       Under(L"PageAIcons", 1244)},
      {"a list box, at its bar",
       Box("ListBox", "PageAList",
           Prop("XOffset", "215") + Prop("YOffset", "30") + Prop("Width", "80") + Prop("Height", "60") +
               Prop("Content", "One,Two,Three")),
       Under(L"PageAList", 364)},
      {"a windowed list box, at its first row's label",
       Box("ListBox", "PageAWinList",
           Prop("CreateType", "win") + Prop("XOffset", "215") + Prop("YOffset", "30") + Prop("Width", "80") +
               Prop("Height", "60") + Prop("ItemHeight", "20") + Prop("Content", "One,Two,Three")),
       Under(L"PageAWinList", 799)},
      {"a tree, at the first control of an item the host inserts",
       Box("Tree", "PageATree",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "80") +
               Prop("ItemHeight", "20")),
       Under(L"PageATree"),
       [](PageEndedWhileRestoredTest& test) {
         auto* tree = dynamic_cast<ITree*>(test.m_lib->GetControl(test.Find(L"PageATree")));
         ASSERT_NE(tree, nullptr);
         tree->InsertTextItem(L"Ash", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1);
       }},
      {"a modal dialog, at its mask as its button's script opens it", ModalDialogAndItsButton(),
       Under(L"PageA", 345),
       [](PageEndedWhileRestoredTest& test) {
         int returned = 0;
         const ScopedScriptAction open(DefaultRecordingScriptHost(), "PageA_OnOpen", [&test, &returned] {
           auto* dialog = dynamic_cast<IDialog*>(test.m_lib->GetControl(test.Find(L"PageAModal")));
           ASSERT_NE(dialog, nullptr);
           dialog->DoModal();
           ++returned;
         });
         test.ClickAt(InPage(260, 250));
         EXPECT_EQ(returned, 1) << "DoModal returned";
       }},
  };
  // How the reader stops in either form is the first test's; here it is the controls' own code.
  for (const Case& item : cases) {
    for (Ending ending : {Ending::DestroyThenRestore, Ending::RestoreOnly, Ending::DestroyOnly}) {
      SCOPED_TRACE(std::string(item.name) + ", " + Named(Form::Xml, ending, Ear::Observer));
      const std::wstring file = WriteFirstPage(item.controls, Form::Xml);
      ASSERT_NO_FATAL_FAILURE(RestoreQuietly(file));
      StartCase(ending, item.target);
      const DebugCapture debug;
      const BOOL restored = RestoreFirstPage(file, Ear::Observer);
      if (item.after) {
        ASSERT_EQ(restored, TRUE);
        ASSERT_EQ(m_ended, 0);
        item.after(*this);
      } else {
        EXPECT_EQ(restored, FALSE) << "the first page was not restored";
      }
      ASSERT_EQ(m_ended, 1) << "the host heard the OnInit and ended the page";
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      ExpectWhatTheEndingLeft(ending);
      FinishCase();
    }
  }
}

// The host restores the first page with a layout parser of its own, or applies a layout to it,
// and the parser's listener hears each of its objects and properties as the walk reads them and
// ends the page at one of them. The walk stops there: neither that listener nor another one of
// the parser, whose turn came after it, hears anything more of the first page (not the id of a
// control it made, which the next page may give out again), a restore answers 0, nothing is
// applied to the next page's controls by the ids the first page had, and the next page is whole
// (the walk ends no update of its root, which would then never present).
TEST_F(PageEndedWhileRestoredTest, AHostsParserWhoseListenerEndsThePageStopsThereAndTheNextPageIsWhole) {
  struct Case {
    const char* name;
    const wchar_t* notice;
    const wchar_t* object;
    std::vector<Ending> endings;
    bool apply = false;
  };
  const std::vector<Ending> every = {Ending::DestroyThenRestore, Ending::RestoreOnly, Ending::DestroyOnly};
  const std::vector<Case> cases = {
      {"as the layout begins", L"OnLayoutBegin", L"", {Ending::RestoreOnly}},
      {"at the root's creation", L"OnObjectCreated", L"PageA", every},
      {"at a panel's begin", L"OnObjectBegin", L"PageAViewStripe", every},
      {"at a property of the close box", L"OnProperty", L"PageAClose", every},
      {"at the creation of the root's last child", L"OnObjectCreated", L"PageACaption", every},
      {"at a property of the close box, applied to the page", L"OnProperty", L"PageAClose", every, true},
  };
  const std::wstring file = WriteFirstPage("", Form::Xml);
  // What the host applies: the first page with a magenta close box.
  std::string applied = Page("PageA", 0);
  const std::string closeColour = "COLOR:RGB:255,255,0;";
  ASSERT_NE(applied.find(closeColour), std::string::npos);
  applied.replace(applied.find(closeColour), closeColour.size(), "COLOR:RGB:255,0,255;");
  WriteHostFile("config/layout/page_a_applied.xml", applied);
  for (const Case& item : cases) {
    for (Ending ending : item.endings) {
      SCOPED_TRACE(std::string(item.name) + ", " + Named(Form::Xml, ending, Ear::Observer));
      if (item.apply) {
        ASSERT_EQ(m_lib->RestoreFromFile(file.c_str(), 0), TRUE);
      }
      StartCase(ending, nullptr);
      ParserEars ears{EndingParserListener(item.notice, item.object, [this] { End(); })};
      EndingParserListener& listener = ears.ender;
      auto* parser = Make<IUILayoutParser>(kUILayoutParserId);
      ASSERT_NE(parser, nullptr);
      parser->SetUILib(m_lib);
      dynamic_cast<IListenerRegistry*>(parser)->AddListener(&ears.later, 0);
      dynamic_cast<IListenerRegistry*>(parser)->AddListener(&listener, 0);
      const DebugCapture debug;
      if (item.apply) {
        parser->ApplyXMLFile(L"page_a_applied.xml", 0);
      } else {
        EXPECT_EQ(parser->RestoreXMLFile(file.c_str(), 0), 0) << "the first page was not restored";
      }
      dynamic_cast<IListenerRegistry*>(parser)->RemoveListener(&listener);
      dynamic_cast<IListenerRegistry*>(parser)->RemoveListener(&ears.later);
      parser->Release(0);
      ASSERT_EQ(listener.ended, 1) << "the listener heard the notice and ended the page";
      for (const std::string& heard : listener.heardAfter) ADD_FAILURE() << "the listener then heard " << heard;
      for (const std::string& heard : ears.later.heardAfter)
        ADD_FAILURE() << "the parser's other listener then heard " << heard;
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      if (Orvic::WinControl* window = ending != Ending::DestroyOnly ? PageWindow(L"PageB") : nullptr) {
        EXPECT_EQ(SettledPixel(window->GetHwnd(), POINT{270 + 10, 4 + 8}), 0xFFFFFF00u)
            << "the next page's close box keeps its colour";
      }
      ExpectWhatTheEndingLeft(ending);
      FinishCase();
    }
  }
}

// The host applies a ".zubx" form of the page to it, and the first record's properties hide the
// page's root, whose hide a host's observer answers by restoring the same page anew: the rest of
// the records belong to the page that ended, and set nothing on the new one's controls, though
// they have the same ids and names.
TEST_F(PageEndedWhileRestoredTest, ABinaryApplyWhosePropertiesEndedThePageSetsNothingOnThePageRestoredAnew) {
  const std::wstring file = WriteFirstPage("", Form::Xml);
  std::string applied = Page("PageA", 0);
  const std::string shown = Prop("Visible", "true");
  const std::string closeColour = Prop("Background", "COLOR:RGB:255,255,0;");
  ASSERT_NE(applied.find(shown), std::string::npos);
  ASSERT_NE(applied.find(closeColour), std::string::npos);
  applied.replace(applied.find(shown), shown.size(), Prop("Visible", "false"));
  applied.replace(applied.find(closeColour), closeColour.size(), Prop("Background", "COLOR:RGB:255,0,255;"));
  WriteHostFile("config/layout/appliedsource.xml", applied);
  WriteHostFile("config/layout/page_a_applied.zubx", ZubxOf(L"appliedsource.xml"));
  ASSERT_EQ(m_lib->RestoreFromFile(file.c_str(), 0), TRUE);
  StartCase(Ending::RestoreOnly, nullptr);
  m_endAction = [&] { EXPECT_EQ(m_lib->RestoreFromFile(file.c_str(), 0), TRUE); };
  RecordingControlHook host("host");
  host.onEvent = [&](int id, IPropertySet* set) {
    if (m_ended == 0 && set != nullptr && id == 1 &&
        static_cast<std::uint32_t>(set->GetInt(kEventBagKeyEvent, 0)) == kEventKeyHide)
      End();
  };
  ASSERT_NE(m_manager->AddEventObserver(&host), FALSE);
  auto* parser = Make<IUILayoutParser>(kUILayoutParserId);
  ASSERT_NE(parser, nullptr);
  parser->SetUILib(m_lib);
  EXPECT_EQ(parser->ApplyBinaryNode(1, L"page_a_applied.zubx", 0), 0) << "the apply stopped with its page";
  parser->Release(0);
  m_manager->RemoveEventObserver(&host);
  m_endAction = nullptr;
  ASSERT_EQ(m_ended, 1) << "the apply hid the page's root";
  Orvic::WinControl* window = PageWindow(L"PageA");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SettledPixel(window->GetHwnd(), POINT{270 + 10, 4 + 8}), 0xFFFFFF00u)
      << "the close box of the page restored anew keeps its colour";
  FinishCase();
}

// A handler that ends only a panel of the page, at the panel's own OnInit or at its first
// child's, leaves the page: the rest of the panel's children are made nowhere, nor asked of the
// library (at its own, the library tells the reader that the panel ended rather than was
// refused, whose children would go to the top, where the page's root refuses them), and the rest
// of the page is restored, in either form, and hears its restore end once.
TEST_F(PageEndedWhileRestoredTest, APanelEndedAloneWhileItIsMadeGetsNoMoreChildrenAndThePageComes) {
  struct Case {
    const char* name;
    Target target;
  };
  const std::vector<Case> cases = {{"at its own OnInit", Called(L"PageAViewContent")},
                                   {"at its first child's OnInit", Called(L"PageAViewStripe")}};
  for (const Case& item : cases) {
    for (Form form : {Form::Xml, Form::Binary}) {
      SCOPED_TRACE(std::string(item.name) + (form == Form::Xml ? ", XML" : ", .zubx"));
      const std::wstring file = WriteFirstPage("", form);
      StartCase(Ending::DestroyOnly, item.target);
      m_endAction = [this] { EXPECT_NE(m_lib->DestroyControl(Find(L"PageAViewContent")), 0); };
      const DebugCapture debug;
      DefaultSharedServices().DefaultLogger().Clear();
      EXPECT_EQ(RestoreFirstPage(file, Ear::Observer), TRUE);
      m_endAction = nullptr;
      ASSERT_EQ(m_ended, 1);
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      ExpectNoCreationAfterTheEnd();
      for (const wchar_t* gone : {L"PageAViewContent", L"PageAViewBelow"}) EXPECT_EQ(Find(gone), 0);
      for (const wchar_t* kept : {L"PageAView", L"VScroll", L"PageAClose", L"PageACaption"}) EXPECT_NE(Find(kept), 0);
      EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageA_OnRestoreEnd").size(), 1u);
      FinishCase();
    }
  }
}

// A host that only destroys the page at its root's own OnInit (once, or twice as a host that
// does not know the first one took) leaves the library empty: the reader makes none of the
// page's other controls, none of which becomes a page of its own at the top, and the restore
// answers FALSE.
TEST_F(PageEndedWhileRestoredTest, APageDestroyedAtItsRootsOwnOnInitLeavesNothingBehind) {
  for (const int times : {1, 2}) {
    for (Form form : {Form::Xml, Form::Binary}) {
      for (Ear ear : {Ear::Observer, Ear::HookOnTheRoot}) {
        SCOPED_TRACE(std::string(times == 1 ? "destroyed once, " : "destroyed twice, ") +
                     Named(form, Ending::DestroyOnly, ear));
        const std::wstring file = WriteFirstPage("", form);
        StartCase(Ending::DestroyOnly, Called(L"PageA"));
        m_endAction = [this, times] {
          const int root = m_lib->GetRootControl()->GetControlID();
          for (int i = 0; i < times; ++i) m_lib->DestroyControl(root);
        };
        const DebugCapture debug;
        DefaultSharedServices().DefaultLogger().Clear();
        EXPECT_EQ(RestoreFirstPage(file, ear), FALSE) << "the page was not restored";
        m_endAction = nullptr;
        ASSERT_EQ(m_ended, 1) << "the host heard the OnInit and destroyed the page";
        EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
        EXPECT_EQ(m_lib->GetRootControl(), nullptr) << "no page stands";
        for (const std::wstring& name : FullNames())
          ADD_FAILURE() << "the library, emptied by the host, has " << std::string(name.begin(), name.end());
        ExpectNoCreationAfterTheEnd();
        EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("PageA_OnRestoreEnd").empty());
        FinishCase();
      }
    }
  }
}

// A part restored under the page whose top object a handler ends at its own OnInit (the part
// alone, or the whole page) is not restored: none of its children is made, under the part's
// parent or at the top (where, with the page gone, the first would become a page), and the
// restore answers 0, in either form.
TEST_F(PageEndedWhileRestoredTest, APartEndedAtItsOwnOnInitWhileItIsRestoredUnderThePageTakesNothingAlong) {
  const std::string part = "<OrvicUILayout Version=\"1\">" +
                           Box("Container", "Part", Prop("Width", "40") + Prop("Height", "40"),
                               Box("Container", "PartFirst", Prop("Width", "10") + Prop("Height", "10")) +
                                   Box("Container", "PartSecond", Prop("Width", "10") + Prop("Height", "10"))) +
                           "</OrvicUILayout>";
  WriteHostFile("config/layout/part.xml", part);
  WriteHostFile("config/layout/partsource.xml", part);
  WriteHostFile("config/layout/binarypart.zubx", ZubxOf(L"partsource.xml"));
  struct Case {
    const char* name;
    bool wholePage;
  };
  for (const Case& item : {Case{"the part destroyed alone", false}, Case{"the page destroyed", true}}) {
    for (Form form : {Form::Xml, Form::Binary}) {
      SCOPED_TRACE(std::string(item.name) + (form == Form::Xml ? ", XML" : ", .zubx"));
      const std::wstring file = WriteFirstPage("", Form::Xml);
      ASSERT_EQ(m_lib->RestoreFromFile(file.c_str(), 0), TRUE);
      const std::vector<std::wstring> pageNames = FullNames();
      StartCase(Ending::DestroyOnly, Called(L"Part"));
      ASSERT_NE(m_manager->AddEventObserver(&m_ear), FALSE);
      m_endAction = [this, &item] { EXPECT_NE(m_lib->DestroyControl(item.wholePage ? 1 : Find(L"Part")), 0); };
      const DebugCapture debug;
      DefaultSharedServices().DefaultLogger().Clear();
      const wchar_t* path = form == Form::Xml ? L"part.xml/OrvicUILayout/UIObject" : L"binarypart.xml/OrvicUILayout/UIObject";
      EXPECT_EQ(m_lib->RestoreFromXMLNode(1, path, 0), 0) << "the part was not restored";
      m_endAction = nullptr;
      ASSERT_EQ(m_ended, 1) << "the host heard the part's OnInit and ended it";
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      ExpectNoCreationAfterTheEnd();
      EXPECT_EQ(FullNames(), item.wholePage ? std::vector<std::wstring>{} : pageNames)
          << "what the library holds once the part ended";
      FinishCase();
    }
  }
}

// The combo box's list and the modal dialog's mask lie beside the control that makes them,
// under its parent: when the host destroys that control alone at their OnInit, its teardown has
// run before they were there, and they would stay behind (the mask over the whole page).
TEST_F(PageEndedWhileRestoredTest, AControlDestroyedAtTheOnInitOfWhatItMakesBesideItselfTakesItAlong) {
  struct Case {
    const char* name;
    std::string controls;
    Target target;
    const wchar_t* destroyed;
    std::function<void(PageEndedWhileRestoredTest&)> after = nullptr;
  };
  int opened = 0;
  const ScopedScriptAction open(DefaultRecordingScriptHost(), "PageA_OnOpen", [this, &opened] {
    ++opened;
    if (auto* dialog = dynamic_cast<IDialog*>(m_lib->GetControl(Find(L"PageAModal")))) dialog->DoModal();
  });
  const std::vector<Case> cases = {
      {"a combo box, at its drop-down list",
       Box("ComboBox", "PageACombo",
           Prop("XOffset", "20") + Prop("YOffset", "215") + Prop("Width", "120") + Prop("Height", "20") +
               Prop("Droplist", "true") + Prop("Content", "One,Two,Three")),
       Under(L"PageA", 368), L"PageACombo"},
      {"a modal dialog, at its mask as its button's script opens it", ModalDialogAndItsButton(), Under(L"PageA", 345),
       L"PageAModal", [](PageEndedWhileRestoredTest& test) { test.ClickAt(InPage(260, 250)); }},
  };
  for (const Case& item : cases) {
    for (Form form : {Form::Xml, Form::Binary}) {
      SCOPED_TRACE(std::string(item.name) + (form == Form::Xml ? ", XML" : ", .zubx"));
      const std::wstring file = WriteFirstPage(item.controls, form);
      ASSERT_NO_FATAL_FAILURE(RestoreQuietly(file));
      StartCase(Ending::DestroyOnly, item.target);
      m_endAction = [this, &item] { EXPECT_NE(m_lib->DestroyControl(Find(item.destroyed)), 0); };
      opened = 0;
      const DebugCapture debug;
      ASSERT_EQ(RestoreFirstPage(file, Ear::Observer), TRUE);
      if (item.after) item.after(*this);
      m_endAction = nullptr;
      ASSERT_EQ(m_ended, 1) << "the host heard the OnInit and destroyed the control";
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      EXPECT_EQ(Find(item.destroyed), 0);
      for (const std::wstring& name : FullNames()) {
        if (name.find(L"NoNameControl") != std::wstring::npos)
          ADD_FAILURE() << "the page keeps " << std::string(name.begin(), name.end());
      }
      if (item.after) {
        // Nothing covers the page: the button takes the next click, once the double-click time
        // has passed.
        LetTimePass(plat::GetDoubleClickTime() + 100);
        ClickAt(InPage(260, 250));
        EXPECT_EQ(opened, 2) << "the page takes clicks";
      }
      FinishCase();
    }
  }
}

}  // namespace
}  // namespace page_ended_while_restored
}  // namespace OrvicTest
