// What the list box tests share: a windowed container root made from a layout (the product's
// tree, manager, creator and registry, painted headless), a library double that creates the
// list box's row labels and scroll bar as the UI library does (creation keys, SetProperty,
// Create under the parent, WM_CREATE), files their hooks with the control manager and hands
// out the configuration with the row delimiter "|", and the script record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/label/CTLabelCore.h"
#include "controls/lists/list_box/CTListBoxCore.h"
#include "controls/lists/list_box/ListBoxKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IListBox.h"
#include "orvic/IScrollBar.h"
#include "orvic/IUIConfig.h"
#include "platform/WindowConstants.h"
#include "support/NullUILib.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIAudio.h"
#include "support/TestServices.h"

namespace OrvicTest {

inline LPARAM ListBoxPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<unsigned>(y & 0xFFFF) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
}
inline WPARAM ListBoxWheel(int delta) { return static_cast<WPARAM>((static_cast<unsigned>(delta) & 0xFFFFu) << 16); }

// A UI library that makes, finds and destroys controls through the product's creator and
// manager, as the library does.
class ListBoxLibrary final : public NullUILib {
 public:
  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override {
    if (failLabels && bag->GetDWord(Orvic::kServiceKeyTypeId, 0) == kLabelCtrlId) return 0;
    if (failScrollBar && bag->GetDWord(Orvic::kServiceKeyTypeId, 0) == kScrollBarCtrlId) return 0;
    return create ? create(bag, name, parentId) : 0;
  }
  int DestroyControl(int id) override { return manager != nullptr ? manager->RemoveControl(id) : 0; }
  IControl* GetControl(int id) override { return manager != nullptr ? manager->GetControl(id) : nullptr; }
  BOOL AddHook(int id, IControlEventSink* hook) override {
    return manager != nullptr ? manager->AddControlHook(id, hook, 0) : 0;
  }
  BOOL RemoveHook(int id, IControlEventSink* hook) override {
    return manager != nullptr ? manager->RemoveControlHook(id, hook) : 0;
  }
  IUIConfig* GetUIConfig() override { return config; }

  std::function<int(IPropertySet*, const wchar_t*, int)> create;
  IControlManager* manager = nullptr;
  IUIConfig* config = nullptr;
  bool failLabels = false;
  bool failScrollBar = false;
};

class ListBoxTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    WriteConfig("<root><OtherCfg><Delimiter Value=\"|\"/></OtherCfg></root>");
    ASSERT_NE(Config(), nullptr);
    Config()->SetUIConfigFile(L"config/uiconfig.xml");
    m_context.nodeTree = m_tree;
    m_context.controlManager = m_manager;
    m_lib.manager = m_manager;
    m_lib.config = Config();
    m_lib.create = [this](IPropertySet* bag, const wchar_t* name, int parentId) { return CreateFromSet(bag, name, parentId); };
    m_pLibrary = &m_lib;
    m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"240"}, {L"Background", L"COLOR:RGB:255,255,255;"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
    Logger().Clear();
  }

  // A control from a ready creation set, made as the library makes it.
  int CreateFromSet(IPropertySet* set, const wchar_t* name, int parentId) {
    return CreateChildFromSet(set, name, parentId, &m_lib, &m_context);
  }

  // A list box under the root from property texts (XOffset 0, YOffset 0, 120 x 60 unless the
  // texts say otherwise), created and sent WM_CREATE.
  int MakeList(const Properties& more = {}, const wchar_t* name = L"List", bool sendCreate = true) {
    Properties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"120"}, {L"Height", L"60"}};
    texts.insert(texts.end(), more.begin(), more.end());
    const int id = CreateControl(kListBoxCtrlId, name, Control(m_root), texts, [&](IPropertySet* set) {
      set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
      set->SetInt(Orvic::kServiceKeyParentId, m_root);
      set->SetString(Orvic::kServiceKeyControlName, name);
    });
    if (id != 0 && sendCreate) Send(id, plat::WM_CREATE);
    m_list = id;
    return id;
  }
  // A list box of rows 20 pixels high in a box 60 high, without margins, with the texts.
  int MakeRows(std::initializer_list<const wchar_t*> rows, const Properties& more = {}, const wchar_t* name = L"List") {
    Properties texts = {{L"ItemHeight", L"20"}};
    texts.insert(texts.end(), more.begin(), more.end());
    if (MakeList(texts, name) == 0) return 0;
    for (const wchar_t* row : rows) List()->AddString(row);
    return m_list;
  }
  Orvic::CTListBoxCore* Core(int id = 0) { return CoreOf<Orvic::CTListBoxCore>(id != 0 ? id : m_list); }
  IListBox* List(int id = 0) { return dynamic_cast<IListBox*>(Control(id != 0 ? id : m_list)); }
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }
  LRESULT SendList(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return Send(m_list, message, wParam, lParam); }
  // A left click at a point of the list box.
  void ClickAt(int x, int y) {
    SendList(plat::WM_LBUTTONDOWN, 1, ListBoxPoint(x, y));
    SendList(plat::WM_LBUTTONUP, 0, ListBoxPoint(x, y));
  }
  // The events the list box fired to its scripts, as "name(index,data)".
  std::vector<std::string> Fired() {
    std::vector<std::string> lines;
    for (const auto& call : DefaultRecordingScriptHost().GetCalls()) {
      std::string line = call.name;
      if (call.args.size() == 4)
        line += "(" + std::to_string(call.args[2].integer) + "," + std::to_string(call.args[3].integer) + ")";
      lines.push_back(line);
    }
    return lines;
  }
  // The scripts bound to the three events.
  static Properties Scripts() {
    return {{L"OnLBoxSelectItem", L"Select"}, {L"OnLBoxRClickItem", L"RClick"}, {L"OnLBoxHoverItem", L"Hover"}};
  }
  // The text colour a row's label was last given.
  COLORREF RowColor(int index) { return LabelColor(List()->GetItemControl(index)); }
  COLORREF LabelColor(IControl* label) {
    auto* core = label != nullptr ? CoreOf<Orvic::CTLabelCore>(label->GetControlID()) : nullptr;
    IEffectTextElement* caption = core != nullptr ? core->GetCaptionElement() : nullptr;
    return caption != nullptr ? caption->GetTextColor() : 0xFFFFFFFFu;
  }
  RECT LabelRect(int index) {
    RECT rect{};
    if (IControl* label = List()->GetItemControl(index)) label->GetRect(&rect, 0);
    return rect;
  }

  int m_root = 0;
  int m_list = 0;
  ListBoxLibrary m_lib;
  RecordingCursorFactory m_cursors;
  RecordingUIAudio m_audio;
  ScriptObjectArg m_object = Orvic::MakeScriptObjectArg(static_cast<Orvic::IUILib*>(&m_lib), "Orvic::IUILib");
  Orvic::LibraryContext m_context{.uiLib = &m_lib,
                                  .nodeTree = nullptr,
                                  .controlManager = nullptr,
                                  .cursorFactory = &m_cursors,
                                  .uiAudio = &m_audio,
                                  .scriptObject = &m_object};
};

}  // namespace OrvicTest
