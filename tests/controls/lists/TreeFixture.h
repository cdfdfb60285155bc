// What the tree tests share: a windowed container root made from a layout (the product's node
// tree, manager, creator and registry), a library double that creates the tree's children as
// the UI library does (creation keys, SetProperty, Create under the parent, WM_CREATE), finds
// controls by name, files hooks with the control manager, restores a custom item layout as a
// label under the tree and can refuse the children of one kind, and the script record; and for
// trees restored through the UI library, the classes of their pages and the arrows' picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/lists/tree/CTTreeCtrl.h"
#include "controls/lists/tree/TreeKeys.h"
#include "controls/lists/tree/ZUBTree.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/ILabel.h"
#include "orvic/IMultiImageAnim.h"
#include "orvic/ITree.h"
#include "orvic/IUIConfig.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "support/NullUILib.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIAudio.h"
#include "support/TestServices.h"

namespace OrvicTest {

// A configuration whose default font is the text module's fixed test face, 12 pixels high (15
// pixels a line): the item labels have no font of their own and measure and draw with it.
inline constexpr const char* kTreeFontConfigFile = "config/tree_font.xml";
inline constexpr const wchar_t* kTreeFontConfigPath = L"config\\tree_font.xml";
inline constexpr const char* kTreeFontConfig =
    "<root><RenderCfg/><PathCfg/><Default><Font value=\"-12;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed\"/></Default>"
    "</root>";

// A UI library that makes, finds and destroys controls through the product's creator and
// manager, as the library does.
class TreeLibrary final : public NullUILib {
 public:
  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override {
    if (refusedTypes.count(static_cast<std::uint32_t>(bag->GetDWord(Orvic::kServiceKeyTypeId, 0))) != 0) return 0;
    return create ? create(bag, name, parentId) : 0;
  }
  // The item layout restored as a label named after the layout and the index.
  int RestoreXMLPath(int parentId, const wchar_t* path, int index, int extra) override {
    restores.push_back(std::wstring(path) + L"#" + std::to_wstring(index) + L"#" + std::to_wstring(extra));
    if (!restore) return 0;
    const std::wstring name = L"Custom_" + std::to_wstring(index);
    return restore(name.c_str(), parentId);
  }
  int DestroyControl(int id) override { return manager != nullptr ? manager->RemoveControl(id) : 0; }
  IControl* GetControl(int id) override { return manager != nullptr ? manager->GetControl(id) : nullptr; }
  int FindControlByName(const wchar_t* name, int scopeId) override {
    return manager != nullptr ? manager->FindControlByName(name, scopeId) : 0;
  }
  BOOL AddHook(int id, IControlEventSink* hook) override {
    return manager != nullptr ? manager->AddControlHook(id, hook, 0) : 0;
  }
  BOOL RemoveHook(int id, IControlEventSink* hook) override {
    return manager != nullptr ? manager->RemoveControlHook(id, hook) : 0;
  }

  std::function<int(IPropertySet*, const wchar_t*, int)> create;
  std::function<int(const wchar_t*, int)> restore;
  IControlManager* manager = nullptr;
  std::set<std::uint32_t> refusedTypes;
  std::vector<std::wstring> restores;
};

class TreeTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_context.nodeTree = m_tree;
    m_context.controlManager = m_manager;
    m_lib.manager = m_manager;
    m_lib.create = [this](IPropertySet* bag, const wchar_t* name, int parentId) { return CreateFromSet(bag, name, parentId); };
    m_lib.restore = [this](const wchar_t* name, int parentId) {
      Orvic::CPropertySetHolder set;
      set->SetDWord(Orvic::kServiceKeyTypeId, kLabelCtrlId);
      return CreateFromSet(set.Get(), name, parentId);
    };
    m_pLibrary = &m_lib;
    WriteHostFile(kTreeFontConfigFile, kTreeFontConfig);
    Orvic::TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    config->SetUIConfigFile(kTreeFontConfigPath);
    m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"240"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
    Logger().Clear();
  }

  int CreateFromSet(IPropertySet* set, const wchar_t* name, int parentId) {
    return CreateChildFromSet(set, name, parentId, &m_lib, &m_context);
  }

  // A tree under the root from property texts (120 x 100 at 0,0 unless they say otherwise) and
  // a pool size (which has no layout name), created and, unless told not to, sent WM_CREATE.
  int MakeTree(const Properties& more = {}, bool sendCreate = true, const wchar_t* name = L"Tree", int poolSize = 0) {
    Properties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"120"}, {L"Height", L"100"}};
    texts.insert(texts.end(), more.begin(), more.end());
    const int id = CreateControl(kTreeCtrlId, name, Control(m_root), texts, [&](IPropertySet* set) {
      set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
      set->SetInt(Orvic::kServiceKeyParentId, m_root);
      set->SetString(Orvic::kServiceKeyControlName, name);
      if (poolSize != 0) set->SetInt(Orvic::kPropTreePoolSize, poolSize);
    });
    if (id != 0 && sendCreate) Send(id, plat::WM_CREATE);
    m_treeId = id;
    return id;
  }
  Orvic::ZUBTree* Core() { return CoreOf<Orvic::ZUBTree>(m_treeId); }
  ITree* Tree() { return dynamic_cast<ITree*>(Control(m_treeId)); }
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }

  // A top-level item shown last, with the text and data.
  std::uint32_t Add(const wchar_t* text, std::uint32_t parent = kTreeRootHandle, std::uint32_t data = 0,
                    std::uint32_t after = kTreeInsertLast) {
    return Tree()->InsertItem(0x000000, text, -1, -1, data, parent, after, 0);
  }
  // The children of an item in the order shown, by GetChildItem and GetNextSiblingItem.
  std::vector<std::uint32_t> Shown(std::uint32_t parent) {
    std::vector<std::uint32_t> items;
    std::uint32_t item = parent == kTreeRootItem ? Tree()->GetRootItem() : Tree()->GetChildItem(parent);
    for (; item != 0 && items.size() < 64; item = Tree()->GetNextSiblingItem(item)) items.push_back(item);
    return items;
  }
  // The same children walked backwards from the last shown by GetPrevSiblingItem.
  std::vector<std::uint32_t> ShownBackwards(std::uint32_t parent) {
    std::vector<std::uint32_t> forward = Shown(parent);
    std::vector<std::uint32_t> items;
    for (std::uint32_t item = forward.empty() ? 0 : forward.back(); item != 0 && items.size() < 64;
         item = Tree()->GetPrevSiblingItem(item))
      items.insert(items.begin(), item);
    return items;
  }
  std::wstring ItemText(std::uint32_t item, int capacity = 64) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity) + 1, L'\0');
    return Tree()->GetItemText(item, buffer.data(), capacity) != 0 ? std::wstring(buffer.data()) : L"<refused>";
  }
  // A control's name as the control manager knows it.
  std::wstring NameOf(int id) {
    wchar_t name[64] = {};
    m_manager->GetControlName(id, name, 64);
    return name;
  }
  // What the label of an item shows now.
  std::wstring LabelText(std::uint32_t item) {
    auto* label = dynamic_cast<ILabel*>(Tree()->GetItemPtr(item));
    const wchar_t* text = label != nullptr ? label->GetText() : nullptr;
    return text != nullptr ? text : L"<none>";
  }
  // The item events fired to scripts, as "name(item,data)".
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
  // The failure lines of the shared log (level 0).
  static std::vector<std::wstring> FailureLines() {
    std::vector<std::wstring> lines;
    for (const auto& [text, level] : LogLines())
      if (level == 0) lines.push_back(text);
    return lines;
  }
  static Properties Scripts() {
    return {{L"OnTreeSelectItem", L"Select"}, {L"OnTreeExpandItem", L"Expand"}, {L"OnTreeCollapseItem", L"Collapse"},
            {L"OnSCDocOffSetChange", L"Offset"}, {L"OnSCDocChange", L"Size"}};
  }

  int m_root = 0;
  int m_treeId = 0;
  TreeLibrary m_lib;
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

// Trees restored by the UI library: the page classes (container, scroll view, file image list,
// tree) and the fixed test face; the script record starts empty.
class TreeLibraryTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='ScrollView' ID='821'/>"
                  "<UIClass Name='FileImageList' ID='1162'/><UIClass Name='Tree' ID='1163'/></UIComponentID>");
    MakeLibrary();
    WriteHostFile(kTreeFontConfigFile, kTreeFontConfig);
    Orvic::TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    config->SetUIConfigFile(kTreeFontConfigPath);
    DefaultRecordingScriptHost().ClearRecords();
  }
  // A layout's property line.
  static std::string Prop(const char* name, const std::string& value) {
    return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
  }
  // A picture of two 10 x 10 arrows side by side in those colours (RGBA), the closed one first,
  // written as a PNG file; its absolute path.
  std::string WriteArrows(std::uint32_t closedRgba, std::uint32_t openRgba) {
    RgbaPixels pixels = FilledPixels(20, 10, closedRgba);
    for (int y = 0; y < 10; ++y) {
      for (int x = 10; x < 20; ++x) {
        for (int channel = 0; channel < 4; ++channel)
          pixels.At(x, y)[channel] = static_cast<std::uint8_t>(openRgba >> (24 - 8 * channel));
      }
    }
    return plat::WideToUtf8(WritePngFile("arrows.png", pixels));
  }
};

}  // namespace OrvicTest
