// What the drag-and-drop tests share: a control manager made by the product module over a real
// node tree, a headless host window at screen (100, 100) of 400 x 300 on the virtual clock, the
// configuration read from a temporary host folder, and drag doubles for the controls, their
// scene, the drag image (element 337) and the cursor component (408).
//
// Controls (rectangles in the parent's frame; the root fills the window):
//   1 root, 2 Source (10,10,60,60) draggable, 3 Target (100,10,150,60) takes drops,
//   4 Plain (200,10,250,60) neither, 5 Panel (0,100,200,250) takes drops, holding
//   6 Child (10,10,60,60) draggable, 7 Other (300,10,350,60) draggable and takes drops.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "orvic/IControlManager.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/DragDropDoubles.h"
#include "support/HeadlessDriver.h"
#include "support/ProductModuleSetup.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"

namespace OrvicTest {

constexpr std::uint32_t kDragControlType = 290;

class DragDropTest : public ::testing::Test {
 protected:
  enum : int { kRoot = 1, kSource = 2, kTarget = 3, kPlain = 4, kPanel = 5, kChild = 6, kOther = 7 };

  void SetUp() override {
    ASSERT_TRUE(PrepareProductModule());
    m_loadedFactory = Orvic::FindLoadedFactory();
    ASSERT_NE(m_loadedFactory, nullptr);
    m_loadedFactory->SetTraceMasks(0, Orvic::TraceContext::kTraceBit, 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "orvic-drag-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    plat::test::SetHostExecutablePath(plat::Utf8ToWide((m_dir / "host").string()));
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == 337) return static_cast<IImageElementComponent*>(&m_image);
      if (id == kCursorFactoryId) return &m_cursor;
      CreateComponentFn create = ProductModuleEntries::Get().createComponent;
      return create != nullptr ? create(id, 0) : nullptr;
    });
    Logger().Clear();
    plat::WNDCLASSW wc;
    wc.lpfnWndProc = &plat::DefWindowProcW;
    wc.lpszClassName = L"DragTestWindow";
    plat::RegisterClassW(&wc);
    m_window = plat::CreateWindowExW(0, L"DragTestWindow", L"", plat::WS_POPUP | plat::WS_VISIBLE, 100, 100, 400,
                                     300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    m_tree = Make<IUINodeTree>(kUINodeTreeId);
    ASSERT_NE(m_tree, nullptr);
    ASSERT_EQ(m_tree->EnsureStore(), 1);
    m_manager = Make<IControlManager>(kControlManagerId);
    ASSERT_NE(m_manager, nullptr);
    ASSERT_EQ(m_manager->Init(&m_library, m_tree), 1);
    m_manager->SetHostWindow(m_window);
    ASSERT_NO_FATAL_FAILURE(AddPage());
  }

  // The controls of the page (see the head of this file), from id 1 on.
  void AddPage() {
    ASSERT_EQ(Add(0, RECT{0, 0, 400, 300}, 0, 0), kRoot);
    ASSERT_EQ(Add(kRoot, RECT{10, 10, 60, 60}, 1, 0), kSource);
    ASSERT_EQ(Add(kRoot, RECT{100, 10, 150, 60}, 0, 1), kTarget);
    ASSERT_EQ(Add(kRoot, RECT{200, 10, 250, 60}, 0, 0), kPlain);
    ASSERT_EQ(Add(kRoot, RECT{0, 100, 200, 250}, 0, 1), kPanel);
    ASSERT_EQ(Add(kPanel, RECT{10, 10, 60, 60}, 1, 0), kChild);
    ASSERT_EQ(Add(kRoot, RECT{300, 10, 350, 60}, 1, 1), kOther);
  }

  void TearDown() override {
    if (m_manager != nullptr) m_manager->Release(0);
    if (m_tree != nullptr) m_tree->Release(0);
    const auto registrations = m_factory.Registry().Registrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
    m_loadedFactory->SetTraceMasks(0, 0, 0);
    Logger().Clear();
    plat::test::SetHostExecutablePath(L"");
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }

  template <class T>
  static T* Make(std::uint32_t componentId) {
    return dynamic_cast<T*>(ProductModuleEntries::Get().createComponent(componentId, 0));
  }
  static Orvic::Host::CConsoleLogger& Logger() { return DefaultSharedServices().DefaultLogger(); }
  // The shared logger's lines of a level, oldest first.
  static std::vector<std::wstring> Lines(int level) {
    std::vector<std::wstring> lines;
    for (const auto& line : Logger().GetLines())
      if (line.level == level) lines.push_back(line.text);
    return lines;
  }

  // Reads "<OtherCfg><Drag .../></OtherCfg>" with the attributes given into the configuration.
  // Attributes not given take their defaults.
  void Configure(const std::string& dragAttributes) {
    std::map<std::string, std::string> values{
        {"DragMode", "0"}, {"StartMode", "2"}, {"DelayTime", "300"}, {"PixelNumber", "5"}, {"DragObjPos", "0"}};
    const std::regex attribute("(\\w+)=\"([^\"]*)\"");
    for (std::sregex_iterator it(dragAttributes.begin(), dragAttributes.end(), attribute), end; it != end; ++it)
      values[(*it)[1]] = (*it)[2];
    std::string attributes;
    for (const auto& [name, value] : values) attributes += name + "=\"" + value + "\" ";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><OtherCfg><Drag " + attributes +
                            "/></OtherCfg></root>\n";
    const std::filesystem::path path = m_dir / "config" / "uiconfig.xml";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), xml.data(), xml.size()));
    Orvic::TOrvicPtr<IUIConfig> config;
    ASSERT_TRUE(config);
    config->SetUIConfigFile(L"config/uiconfig.xml");
  }

  // Registers a drag control under the parent with its node (shown) and its screen rectangle.
  int Add(int parentId, RECT rect, BOOL enableDrag, BOOL enableDragIn) {
    Entry& entry = m_entries.emplace_back();
    entry.control = std::make_unique<DragTestControl>(kDragControlType);
    entry.core = std::make_unique<DragTestCore>();
    const std::wstring name = L"c" + std::to_wstring(m_entries.size());
    const int id = m_manager->AddControl(name.c_str(), parentId, entry.control.get(), entry.core.get());
    if (id == 0) return 0;
    entry.control->id = id;
    entry.control->tree = m_tree;
    entry.control->visible = true;
    entry.control->manager = m_manager;
    entry.core->id = id;
    entry.core->enableDrag = enableDrag;
    entry.core->enableDragIn = enableDragIn;
    entry.core->events = &m_events;
    entry.core->SetScene(&m_scene, nullptr);
    const int inserted = parentId == 0 ? m_tree->SetRootNode(id, rect) : m_tree->AddBottomUINode(parentId, id, rect);
    EXPECT_EQ(inserted, 1);
    m_tree->SetNodeVisible(id, 1);
    const RECT parentScreen = parentId == 0 ? RECT{100, 100, 500, 400} : Control(parentId)->screenRect;
    entry.control->screenRect = RECT{parentScreen.left + rect.left, parentScreen.top + rect.top,
                                     parentScreen.left + rect.right, parentScreen.top + rect.bottom};
    return id;
  }
  DragTestControl* Control(int id) { return dynamic_cast<DragTestControl*>(m_manager->GetControl(id)); }
  DragTestCore* Core(int id) { return dynamic_cast<DragTestCore*>(m_manager->GetControlCore(id)); }

  // A mouse message to the control at (x, y) of its frame; the library's cursor moves there.
  LRESULT Send(UINT message, int id, int x, int y) {
    const RECT& screen = Control(id)->screenRect;
    m_library.cursor = POINT{screen.left + x, screen.top + y};
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, 0, plat::MAKELPARAM(x, y), &result, id);
  }
  void Press(int id, int x = 5, int y = 5) { Send(plat::WM_LBUTTONDOWN, id, x, y); }
  void Release(int id, int x = 5, int y = 5) { Send(plat::WM_LBUTTONUP, id, x, y); }
  void Move(int id, int x, int y) { Send(plat::WM_MOUSEMOVE, id, x, y); }
  // The capture's holder if any, else the control under the point, hears a move to that
  // screen point (as the message dispatcher routes it).
  void MoveToScreen(int x, int y) {
    const int capture = m_manager->GetCaptureControl();
    const POINT point{x, y};
    const int receiver = capture != 0 ? capture : m_manager->ControlFromPoint(&point);
    const RECT& screen = Control(receiver)->screenRect;
    Move(receiver, x - screen.left, y - screen.top);
  }
  void Click(int id, int x = 5, int y = 5) {
    Press(id, x, y);
    Release(id, x, y);
  }
  // Moves the virtual clock and delivers the timers that fell due.
  void Wait(DWORD ms) { m_driver.run_for(ms, 10); }

  // "<event number>@<control id>" of every drag event, oldest first.
  std::vector<std::string> DragEvents() const {
    std::vector<std::string> drag;
    for (const std::string& e : m_events) {
      const int number = std::stoi(e);
      if (number >= 29 && number <= 35) drag.push_back(e);
    }
    return drag;
  }
  bool Began(int id) const {
    for (const std::string& e : m_events)
      if (e == "30@" + std::to_string(id)) return true;
    return false;
  }
  // Every OnDragBegin of the control continues (as its script would answer).
  void ContinueOnBegin(int id) {
    Core(id)->answer = [](int handler, IPropertySet*, const ScriptArg* args, std::size_t) {
      if (handler == 30) *args[3].outInt = 1;
    };
  }

  struct Entry {
    std::unique_ptr<DragTestControl> control;
    std::unique_ptr<DragTestCore> core;
  };

  HeadlessDriver m_driver;
  std::filesystem::path m_dir;
  IComponentFactory* m_loadedFactory = nullptr;
  ScopedRecordingFactory m_factory;
  DragOptionUILib m_library;
  RecordingDragImage m_image;
  RecordingCursorFactory m_cursor;
  RecordingDragScene m_scene;
  HWND m_window = nullptr;
  IUINodeTree* m_tree = nullptr;
  IControlManager* m_manager = nullptr;
  std::deque<Entry> m_entries;
  std::vector<std::string> m_events;
};

}  // namespace OrvicTest
