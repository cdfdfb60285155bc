// What the tooltip tests share: a windowed container root of 300 x 200 made from a layout (the
// product's tree, manager, creator and registry), a library double that creates the tooltip's
// rich text child as the UI library does (SetProperty, Create under the parent, WM_CREATE) and
// answers the last mouse point the test sets, tooltips made the same way (their creation set
// travels with WM_CREATE), a UI clock the test steps, and static texts that carry tips.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/tooltip/TTooltip.h"
#include "controls/basic/tooltip/TooltipKeys.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "orvic/IRichTextBox.h"
#include "orvic/IStaticText.h"
#include "orvic/ITooltipControl.h"
#include "platform/WindowConstants.h"
#include "support/NullScene.h"
#include "support/NullUILib.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIClock.h"

namespace OrvicTest {

// A UI library that makes, finds and destroys controls through the product's creator and
// manager, and answers the mouse point the test sets.
class TooltipLibrary final : public NullUILib {
 public:
  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override {
    created.push_back(name != nullptr ? name : L"");
    return create && !refuseCreate ? create(bag, name, parentId) : 0;
  }
  int DestroyControl(int id) override { return manager != nullptr ? manager->RemoveControl(id) : 0; }
  IControl* GetControl(int id) override { return manager != nullptr ? manager->GetControl(id) : nullptr; }
  BOOL GetCursorScreenPos(POINT* out) override {
    if (out == nullptr) return 0;
    *out = cursor;
    return 1;
  }

  std::function<int(IPropertySet*, const wchar_t*, int)> create;
  IControlManager* manager = nullptr;
  POINT cursor{};
  bool refuseCreate = false;
  std::vector<std::wstring> created;
};

class TooltipTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_context.nodeTree = m_tree;
    m_context.controlManager = m_manager;
    m_lib.manager = m_manager;
    m_lib.create = [this](IPropertySet* bag, const wchar_t* name, int parentId) {
      return CreateChildFromSet(bag, name, parentId, &m_lib, &m_context);
    };
    m_pLibrary = &m_lib;
    m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"200"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    // The tooltips leave the test clock before it goes.
    for (int id : m_tips) {
      if (Orvic::TTooltip* core = Core(id)) core->OnSceneChanging(nullptr);
    }
    ControlLayoutTest::TearDown();
    DefaultRecordingScriptHost().ClearRecords();
  }

  // A tooltip under the root (or the parent) from property texts, made as the UI library makes
  // a control: its creation set goes with WM_CREATE; it steps on the test clock.
  int MakeTooltip(const Properties& texts = {}, const wchar_t* name = L"Tip", int parentId = 0,
                  std::uint32_t type = kTooltipCtrlId) {
    const int parent = parentId != 0 ? parentId : m_root;
    Orvic::CPropertySetHolder set;
    set->SetDWord(Orvic::kServiceKeyTypeId, type);
    m_registry->SelectClass(static_cast<std::int32_t>(kTooltipCtrlId));
    for (const auto& [property, text] : texts) EXPECT_EQ(m_registry->SetPropertyFromText(property, text, set.Get()), 1) << property;
    m_registry->ClearSelection();
    set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
    set->SetInt(Orvic::kServiceKeyParentId, parent);
    set->SetString(Orvic::kServiceKeyControlName, name);
    set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_manager));
    set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
    set->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_lib));
    IComponent* component = m_creator->CreateControlComponent(set.Get());
    auto* control = dynamic_cast<IControl*>(component);
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return 0;
    control->SetProperty(set.Get());
    if (control->Create(name, Control(parent)) == 0) {
      m_creator->ReleaseControlComponent(component);
      return 0;
    }
    const int id = control->GetControlID();
    m_made.push_back(id);
    m_tips.push_back(id);
    UseTestClock(id);
    LRESULT result = 0;
    m_manager->DispatchControlMessage(plat::WM_CREATE, reinterpret_cast<WPARAM>(set.Get()), 0, &result, id);
    return id;
  }
  // A static text under the root at (x, y), 60 x 20, with more texts (its tip among them).
  int MakeTarget(int x, int y, const Properties& more = {}, const wchar_t* name = L"Target") {
    const std::wstring xs = std::to_wstring(x);
    const std::wstring ys = std::to_wstring(y);
    Properties texts = {{L"XOffset", xs.c_str()}, {L"YOffset", ys.c_str()}, {L"Width", L"60"}, {L"Height", L"20"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return CreateControl(kStaticTextCtrlId, name, Control(m_root), texts, [&](IPropertySet* set) {
      set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
    });
  }
  void UseTestClock(int id) {
    if (Orvic::TTooltip* core = Core(id)) core->OnSceneChanging(&m_scene);
  }

  Orvic::TTooltip* Core(int id) { return CoreOf<Orvic::TTooltip>(id); }
  ITooltipControl* Tip(int id) { return dynamic_cast<ITooltipControl*>(Control(id)); }
  IRichTextBox* Child(int id) { return dynamic_cast<IRichTextBox*>(Control(Core(id)->GetRichTextChildId())); }
  RECT RectOf(int id, BOOL screen = FALSE) {
    RECT rect{};
    Control(id)->GetRect(&rect, screen);
    return rect;
  }
  bool Shown(int id) { return Control(id)->IsVisible() != 0; }
  // A relayed message of the control, as the control manager hands it on.
  void Relay(int tipId, int controlId, UINT message) {
    Orvic::CPropertySetHolder set;
    set->SetInt(Orvic::kSetKeyMessage, static_cast<int>(message));
    Tip(tipId)->RelayMessage(controlId, set.Get());
  }
  std::vector<RecordedScriptCall> CallsTo(const char* function) {
    return DefaultRecordingScriptHost().GetCallsTo(function);
  }

  int m_root = 0;
  std::vector<int> m_tips;
  TooltipLibrary m_lib;
  RecordingUIClock m_clock;
  NullScene m_scene{&m_clock};
  ScriptObjectArg m_object = Orvic::MakeScriptObjectArg(static_cast<Orvic::IUILib*>(&m_lib), "Orvic::IUILib");
  Orvic::LibraryContext m_context{.uiLib = &m_lib, .scriptObject = &m_object};
};

}  // namespace OrvicTest
