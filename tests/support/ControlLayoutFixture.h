// What the tests of the basic controls share: the product's node tree, control manager, control
// creator and property registry as a UI library would use them (with a recording library
// beside them), the headless window system, real scenes, the canvas module's canvases and the
// text module's font engine with its fixed test face. Controls are made as a layout makes
// them: a creation set of property texts, the creator picking the component, the library's
// services in the set, SetProperty, then Create under the parent.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "canvas/GaxCanvasModule.h"
#include "host/imaging/ImageFixtures.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IControl.h"
#include "orvic/IControlCreator.h"
#include "orvic/IControlManager.h"
#include "orvic/IFontEngine.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IUIProperty.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingImageElement.h"
#include "orvic/IStateImageElements.h"
#include "support/RecordingUILib.h"
#include "support/TestServices.h"
#include "text/CFontEngine.h"
#include "text/CTextRenderer.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "text/TextModuleIds.h"
#include "uilib/ui_lib/UILib.h"
#include "uilib/win_control/SceneServiceDouble.h"
#include "uilib/win_control/WinControl.h"
#include "uilib/win_control/WinControlKeys.h"

namespace OrvicTest {

// The font text of the text module's fixed test face, 20 pixels high.
inline constexpr const wchar_t* kTestFontText = L"-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed";

// Property names and texts as a layout gives them.
using LayoutProperties = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

class ControlLayoutTest : public StandInServiceTest {
 protected:
  using Properties = LayoutProperties;

  void SetUp() override {
    StandInServiceTest::SetUp();
    Orvic::Host::CTextRenderer::SetSurfaceAccessor(nullptr);
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (m_refusedIds.count(id) != 0) return nullptr;
      if (m_extraRoute) {
        if (IComponent* component = m_extraRoute(id); component != nullptr) return component;
      }
      if (id == kSceneServiceId) return &m_sceneService;
      if (id == kNormalCanvasId || id == kChannel4CanvasId || id == kThirdCanvasId)
        return Orvic::Host::CreateCanvasModuleComponent(id);
      if (id == kFontEngine0Id || id == kFontEngine2Id) return &m_engine;
      if (id == kImageElementId && m_recordingImages) return &m_images.emplace_back();
      // Recording mode: the cores fall back from the state image to the recorded element.
      if (id == kStateImageId && m_recordingImages) return nullptr;
      if (id == Orvic::Host::kTextDrawerFormat1Id || id == Orvic::Host::kTextDrawerFormat2Id ||
          id == Orvic::Host::kTextDrawerFormat3Id)
        return new Orvic::Host::CTextRenderer(id, nullptr);
      return m_standIns.Create(id);
    });
    m_tree = Make<IUINodeTree>(kUINodeTreeId);
    ASSERT_NE(m_tree, nullptr);
    ASSERT_EQ(m_tree->EnsureStore(), 1);
    m_manager = Make<IControlManager>(kControlManagerId);
    ASSERT_NE(m_manager, nullptr);
    ASSERT_EQ(m_manager->Init(&m_library, m_tree), 1);
    m_creator = Make<IControlCreator>(kControlCreatorId);
    ASSERT_NE(m_creator, nullptr);
    m_registry = Make<IUIProperty>(kUIPropertyId);
    ASSERT_NE(m_registry, nullptr);
  }
  void TearDown() override {
    // The children first, as the library destroys a subtree.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) m_manager->RemoveControl(*it);
    m_made.clear();
    if (m_manager != nullptr) m_manager->Release(0);
    if (m_tree != nullptr) m_tree->Release(0);
    StandInServiceTest::TearDown();
  }

  // Makes a control of type under parent (null: a root) from property texts; extra adds typed
  // entries the texts cannot give. The control's id, 0 on failure.
  template <class TExtra = void (*)(IPropertySet*)>
  int CreateControl(std::uint32_t type, const wchar_t* name, IControl* parent, const Properties& texts,
                    TExtra extra = [](IPropertySet*) {}) {
    Orvic::CPropertySetHolder set;
    set->SetDWord(Orvic::kServiceKeyTypeId, type);
    m_registry->SelectClass(static_cast<std::int32_t>(type));
    for (const auto& [property, text] : texts) EXPECT_EQ(m_registry->SetPropertyFromText(property, text, set.Get()), 1) << property;
    m_registry->ClearSelection();
    extra(set.Get());
    IComponent* component = m_creator->CreateControlComponent(set.Get());
    auto* control = dynamic_cast<IControl*>(component);
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return 0;
    set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_manager));
    set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
    set->SetDWord(Orvic::kServiceKeyUILib,
                  reinterpret_cast<DWORD_PTR>(m_pLibrary != nullptr ? m_pLibrary : &m_library));
    control->SetProperty(set.Get());
    if (control->Create(name, parent) == 0) {
      m_creator->ReleaseControlComponent(component);
      return 0;
    }
    m_made.push_back(control->GetControlID());
    return control->GetControlID();
  }
  // A control from a ready creation set, made as the UI library makes a composite's child: the
  // library, its context record and the services in the set, SetProperty, Create under the
  // parent, then WM_CREATE. The control's id, 0 on failure.
  int CreateChildFromSet(IPropertySet* set, const wchar_t* name, int parentId, Orvic::IUILib* library,
                         const void* context) {
    set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(context));
    set->SetInt(Orvic::kServiceKeyParentId, parentId);
    set->SetString(Orvic::kServiceKeyControlName, name);
    set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_manager));
    set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
    set->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(library));
    IComponent* component = m_creator->CreateControlComponent(set);
    auto* control = dynamic_cast<IControl*>(component);
    if (control == nullptr) return 0;
    control->SetProperty(set);
    if (control->Create(name, Control(parentId)) == 0) {
      m_creator->ReleaseControlComponent(component);
      return 0;
    }
    const int id = control->GetControlID();
    m_made.push_back(id);
    LRESULT result = 0;
    m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, id);
    return id;
  }
  IControl* Control(int id) { return m_manager->GetControl(id); }
  // The core of a control as its class, null for another class.
  template <class TCore>
  TCore* CoreOf(int id) {
    return dynamic_cast<TCore*>(m_manager->GetControlCore(id));
  }
  // A windowed container root of 160 x 80 in a layered window, for the controls under test.
  int MakeRoot(const Properties& more = {}) {
    Properties texts = {{L"CreateType", L"win"}, {L"XOffset", L"0"}, {L"YOffset", L"0"},
                        {L"Width", L"160"},      {L"Height", L"80"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return CreateControl(kContainerCtrlId, L"Main", nullptr, texts,
                         [](IPropertySet* set) { set->SetInt(Orvic::kPropLayeredWindow, 1); });
  }

  // The window of a windowed control, null when it has none.
  Orvic::WinControl* WindowOf(int id) {
    const HWND hwnd = m_manager->GetControlWindow(id);
    if (hwnd == nullptr) return nullptr;
    return reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  }

  // Repaints the whole window and presents it; the shown pixels of a layered window.
  std::optional<plat::headless::LayeredCapture> Present(Orvic::WinControl* window) {
    if (!Repaint(window)) return std::nullopt;
    return m_driver.layered_capture(window->GetHwnd());
  }
  // Repaints the whole of a plain (not layered) window; what it shows, every pixel opaque.
  std::optional<plat::headless::LayeredCapture> PresentPlain(Orvic::WinControl* window) {
    if (!Repaint(window)) return std::nullopt;
    return m_driver.window_capture(window->GetHwnd());
  }
  // The user moves the pointer to a screen point and clicks the left button there; the
  // windows handle each step before the next.
  void ClickAtScreen(POINT at) {
    plat::headless::InjectMouseMove(at);
    m_driver.pump_until_idle();
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, true, at);
    m_driver.pump_until_idle();
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, false, at);
    m_driver.pump_until_idle();
  }
  // Invalidates the whole window and lets its clock and the queue run; false without a window.
  // For what a page looks like however it came to be; after input, Settled shows what the user
  // would see.
  bool Repaint(Orvic::WinControl* window) {
    if (window == nullptr || window->GetElementHost() == nullptr) return false;
    for (int i = 0; i < 8; ++i) window->OnUIClock();
    RECT client{};
    plat::GetClientRect(window->GetHwnd(), &client);
    window->GetElementHost()->InvalidateRect(&client);
    for (int i = 0; i < 8; ++i) window->OnUIClock();
    m_driver.pump_until_idle();
    return true;
  }
  // A pixel of a window after a full repaint, 0 without one.
  std::uint32_t RepaintedPixel(HWND hwnd, int x, int y) {
    if (!Repaint(WinControlOf(hwnd))) return 0;
    return m_driver.screen_pixel(hwnd, x, y).value_or(0);
  }
  // How many pixels of a window inside area (window coordinates) show colour after a full
  // repaint; -1 without a window.
  int RepaintedCount(HWND hwnd, RECT area, std::uint32_t colour) {
    if (!Repaint(WinControlOf(hwnd))) return -1;
    return CountShown(hwnd, area, colour);
  }
  // How many pixels of a window inside area (window coordinates) show colour now.
  int CountShown(HWND hwnd, RECT area, std::uint32_t colour) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += m_driver.screen_pixel(hwnd, x, y).value_or(0) == colour;
    }
    return count;
  }

  // Time passes as it does for a user: the virtual clock runs in small steps and the queue is
  // pumped after each, so the UI clock ticks and every window paints and presents what its
  // scene collected. Nothing is invalidated or ticked by hand: a control that forgot to
  // invalidate, or whose frame timer never started, is still seen as it was.
  void LetTimePass(DWORD ms = kSettleMs) { m_driver.run_for(ms, kSettleStepMs); }
  // What a layered window shows once time has passed; nothing without a window.
  std::optional<plat::headless::LayeredCapture> Settled(Orvic::WinControl* window, DWORD ms = kSettleMs) {
    if (window == nullptr) return std::nullopt;
    LetTimePass(ms);
    return m_driver.layered_capture(window->GetHwnd());
  }
  // What a plain (not layered) window shows once time has passed, every pixel opaque.
  std::optional<plat::headless::LayeredCapture> SettledPlain(Orvic::WinControl* window, DWORD ms = kSettleMs) {
    if (window == nullptr) return std::nullopt;
    LetTimePass(ms);
    return m_driver.window_capture(window->GetHwnd());
  }
  // A pixel of a window (layered or plain) once time has passed, 0 when it shows nothing there.
  std::uint32_t SettledPixel(HWND hwnd, POINT at, DWORD ms = kSettleMs) {
    LetTimePass(ms);
    auto capture = m_driver.layered_capture(hwnd);
    if (!capture.has_value()) capture = m_driver.window_capture(hwnd);
    if (!capture.has_value() || at.x < 0 || at.y < 0 || at.x >= capture->size.cx || at.y >= capture->size.cy) return 0;
    return Pixel(*capture, at.x, at.y);
  }
  // A pixel as 0xAARRGGBB text.
  static std::string Hex(std::uint32_t pixel) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "0x%08X", pixel);
    return text;
  }
  // Whether what a window shows once time has passed (only what the controls invalidated
  // redrawn) is what a full repaint shows: a control that leaves stale pixels fails, with the
  // count of differing pixels and the first of them.
  testing::AssertionResult SettledLikeRepainted(HWND hwnd) {
    LetTimePass();
    const auto capture = [&] {
      auto shot = m_driver.layered_capture(hwnd);
      return shot.has_value() ? shot : m_driver.window_capture(hwnd);
    };
    const auto settled = capture();
    if (!settled.has_value() || !Repaint(WinControlOf(hwnd))) return testing::AssertionFailure() << "no window";
    const auto repainted = capture();
    if (!repainted.has_value() || repainted->size.cx != settled->size.cx || repainted->size.cy != settled->size.cy)
      return testing::AssertionFailure() << "the window changed its size";
    int differing = 0;
    POINT first{-1, -1};
    for (int y = 0; y < settled->size.cy; ++y) {
      for (int x = 0; x < settled->size.cx; ++x) {
        if (Pixel(*settled, x, y) == Pixel(*repainted, x, y)) continue;
        if (differing++ == 0) first = POINT{x, y};
      }
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ from a full repaint, the first at (" << first.x
                                       << ", " << first.y << "): " << Hex(Pixel(*settled, first.x, first.y)) << " shown, "
                                       << Hex(Pixel(*repainted, first.x, first.y)) << " repainted";
  }
  // The window object behind a window handle, null for none.
  static Orvic::WinControl* WinControlOf(HWND hwnd) {
    return reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  }
  // A left click at a screen point, as the mouse gives it: a move there, a press and a release;
  // the queue runs afterwards.
  void ClickAt(POINT screen) {
    m_driver.mouse_move(screen.x, screen.y);
    m_driver.click(screen.x, screen.y);
    m_driver.pump_until_idle();
  }
  // Real images from here on: the imaging module decodes them and the canvas module draws them.
  void UseRealImageModules() {
    m_extraRoute = [](std::uint32_t id) -> IComponent* {
      const auto among = [id](std::span<const std::uint32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
      if (among(Orvic::Host::ImagingModuleIds())) return Orvic::Host::CreateImagingModuleComponent(id);
      if (among(Orvic::Host::CanvasModuleIds())) return Orvic::Host::CreateCanvasModuleComponent(id);
      return nullptr;
    };
  }
  // Writes pixels as a PNG file into the test's folder (gone at the end); its absolute path.
  std::wstring WritePngFile(const char* name, const RgbaPixels& pixels) {
    const std::filesystem::path path = m_dir / name;
    const std::string bytes = EncodePng(pixels, true);
    EXPECT_TRUE(plat::WriteWholeFile(plat::Utf8ToWide(path.string()), bytes.data(), bytes.size())) << name;
    return plat::Utf8ToWide(path.string());
  }

  // A shown pixel as 0xAARRGGBB.
  static std::uint32_t Pixel(const plat::headless::LayeredCapture& capture, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(capture.size.cx) + x) * 4;
    return static_cast<std::uint32_t>(capture.pixels[at]) | (static_cast<std::uint32_t>(capture.pixels[at + 1]) << 8) |
           (static_cast<std::uint32_t>(capture.pixels[at + 2]) << 16) |
           (static_cast<std::uint32_t>(capture.pixels[at + 3]) << 24);
  }
  // The box of the pixels inside area for which keep answers true; right < left when none.
  template <class Keep>
  static RECT BoxOf(const plat::headless::LayeredCapture& capture, RECT area, Keep keep) {
    RECT box{area.right, area.bottom, -1, -1};
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        if (!keep(Pixel(capture, x, y))) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x);
        box.bottom = std::max<LONG>(box.bottom, y);
      }
    }
    return box;
  }

  // Long enough for a present after the last invalidation (four ticks of the UI clock, 30 ms
  // each) with time to spare; steps finer than a tick.
  static constexpr DWORD kSettleMs = 300;
  static constexpr DWORD kSettleStepMs = 10;

  HeadlessDriver m_driver;
  SceneServiceDouble m_sceneService;
  Orvic::Host::CFontEngine m_engine{kFontEngine0Id, nullptr};
  RecordingUILib m_library;
  // When set, the library the next controls are given in place of m_library.
  Orvic::IUILib* m_pLibrary = nullptr;
  IUINodeTree* m_tree = nullptr;
  IControlManager* m_manager = nullptr;
  IControlCreator* m_creator = nullptr;
  IUIProperty* m_registry = nullptr;
  std::vector<int> m_made;
  // When set, image elements (backgrounds, icons) are recording doubles whose size is what
  // they are given; they live as long as the fixture.
  bool m_recordingImages = false;
  // Asked first for every component; null passes the id on to the fixture's own route.
  std::function<IComponent*(std::uint32_t)> m_extraRoute;
  // Ids the factory refuses to make (as when the module cannot allocate them).
  std::set<std::uint32_t> m_refusedIds;
  std::deque<RecordingImageElement> m_images;
};

// A control-layout test that restores its pages through the product's UI library (component
// 186). The library reads its files when it is made: MakeLibrary goes at the end of SetUp,
// after the files are written. The script host's records start empty and end cleared.
class LibraryLayoutTest : public ControlLayoutTest {
 protected:
  void TearDown() override {
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }
  void MakeLibrary() {
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
    DefaultRecordingScriptHost().ClearRecords();
  }
  // The id of the control of that name anywhere in the library, 0 when none.
  int Find(const wchar_t* name) { return m_lib->FindControlByName(name, 0); }
  // The class names of a page of buttons in a container.
  void WriteContainerAndButtonNames() {
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "</UIComponentID>");
  }
  // The window of a restored windowed page of that name; null when there is none.
  Orvic::WinControl* PageWindow(const wchar_t* page) {
    IControl* control = m_lib->GetControl(Find(page));
    const HWND hwnd = control != nullptr ? control->GetHostWindow() : nullptr;
    return hwnd != nullptr ? reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA))
                           : nullptr;
  }
  // The library's own node tree (not the fixture's m_tree).
  IUINodeTree* LibraryTree() {
    Orvic::CPropertySetHolder bag;
    m_lib->QueryService(bag.Get(), Orvic::kQueryNodeTree);
    return reinterpret_cast<IUINodeTree*>(bag->GetDWord(Orvic::kQueryNodeTree, 0));
  }

  Orvic::IUILib* m_lib = nullptr;
};

}  // namespace OrvicTest
