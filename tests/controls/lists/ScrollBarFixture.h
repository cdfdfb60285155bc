// What the scroll bar tests share: a windowed container root made from a layout (the product's
// tree, manager, creator and registry, painted headless), real second-generation buttons as the
// bar's parts (a library double creates them as the UI library does and files the bar's hooks
// with the control manager), part images written as PNG files, and the script and hook records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/extended/gen2/Button2Keys.h"
#include "controls/lists/scroll_bar/CTScrollBarCore.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "host/imaging/ImageFixtures.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IScrollBar.h"
#include "platform/WindowConstants.h"
#include "support/NullUILib.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIAudio.h"
#include "support/TestServices.h"

namespace OrvicTest {

// The part pictures (RGBA) and the root's colour as the layered window shows them (0xAARRGGBB).
inline constexpr std::uint32_t kScrollBarPreRgba = 0xC80000FFu;
inline constexpr std::uint32_t kScrollBarNextRgba = 0x00C800FFu;
inline constexpr std::uint32_t kScrollBarChannelRgba = 0x808080FFu;
inline constexpr std::uint32_t kScrollBarThumbRgba = 0x0000C8FFu;
inline constexpr std::uint32_t ScrollBarShown(std::uint32_t rgba) { return 0xFF000000u | (rgba >> 8); }

inline LPARAM ScrollBarPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<unsigned>(y & 0xFFFF) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
}
inline WPARAM ScrollBarWheel(int delta) { return static_cast<WPARAM>((static_cast<unsigned>(delta) & 0xFFFFu) << 16); }

// A UI library that creates controls as the product's library does (creation keys, SetProperty,
// Create under the parent, WM_CREATE) and files hooks with the control manager.
class ScrollBarPartLibrary final : public NullUILib {
 public:
  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override {
    if (failCreation || !create) return 0;
    return create(bag, name, parentId);
  }
  BOOL AddHook(int id, IControlEventSink* hook) override {
    return manager != nullptr ? manager->AddControlHook(id, hook, 0) : 0;
  }
  BOOL RemoveHook(int id, IControlEventSink* hook) override {
    return manager != nullptr ? manager->RemoveControlHook(id, hook) : 0;
  }
  BOOL GetCursorScreenPos(POINT* out) override {
    if (out == nullptr) return 0;
    *out = cursor;
    return 1;
  }

  std::function<int(IPropertySet*, const wchar_t*, int)> create;
  IControlManager* manager = nullptr;
  POINT cursor{};
  bool failCreation = false;
};

class ScrollBarTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_context.nodeTree = m_tree;
    m_context.controlManager = m_manager;
    m_parts.manager = m_manager;
    m_parts.create = [this](IPropertySet* bag, const wchar_t* name, int parentId) { return CreateFromSet(bag, name, parentId); };
    m_pLibrary = &m_parts;
    m_extraRoute = [this](std::uint32_t id) -> IComponent* {
      if (id == kUIPropertyId && m_registryDouble != nullptr) return m_registryDouble;
      const auto among = [id](std::span<const std::uint32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
      if (among(Orvic::Host::ImagingModuleIds())) return Orvic::Host::CreateImagingModuleComponent(id);
      if (among(Orvic::Host::CanvasModuleIds())) return Orvic::Host::CreateCanvasModuleComponent(id);
      return nullptr;
    };
    m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"240"}, {L"Background", L"COLOR:RGB:64,64,255;"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
    Logger().Clear();
  }
  void TearDown() override {
    ControlLayoutTest::TearDown();
    if (!m_folder.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(m_folder, ignored);
    }
  }

  // A control from a ready creation set, made as the library makes it.
  int CreateFromSet(IPropertySet* set, const wchar_t* name, int parentId) {
    return CreateChildFromSet(set, name, parentId, &m_parts, &m_context);
  }

  // A scroll bar under the root from property texts, created and sent WM_CREATE.
  int MakeBar(const Properties& texts, const wchar_t* name = L"Bar", bool sendCreate = true) {
    const int id = CreateControl(kScrollBarCtrlId, name, Control(m_root), texts, [&](IPropertySet* set) {
      set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
      set->SetInt(Orvic::kServiceKeyParentId, m_root);
      set->SetString(Orvic::kServiceKeyControlName, name);
    });
    if (id != 0 && sendCreate) Send(id, plat::WM_CREATE);
    return id;
  }
  Orvic::CTScrollBarCore* Core(int id) { return CoreOf<Orvic::CTScrollBarCore>(id); }
  IScrollBar* Bar(int id) { return dynamic_cast<IScrollBar*>(Control(id)); }
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }
  int PartId(int bar, Orvic::ScrollBarPart part) { return Core(bar)->GetPartId(part); }
  RECT PartRect(int bar, Orvic::ScrollBarPart part) { return Core(bar)->GetPartRect(part); }
  // A message to a part at a point in the part's coordinates, as the dispatcher delivers it.
  void SendToPart(int bar, Orvic::ScrollBarPart part, UINT message, int x, int y, WPARAM wParam = 0) {
    Send(PartId(bar, part), message, wParam, ScrollBarPoint(x, y));
  }
  // Puts the library's cursor at a point of a part (part coordinates).
  void PointAt(int bar, Orvic::ScrollBarPart part, int x, int y) {
    RECT screen{};
    Control(bar)->GetRect(&screen, 1);
    const RECT rect = PartRect(bar, part);
    m_parts.cursor = POINT{screen.left + rect.left + x, screen.top + rect.top + y};
  }

  // The test's own folder (gone at the end), with a trailing separator.
  std::wstring Folder() {
    if (m_folder.empty()) {
      m_folder = std::filesystem::temp_directory_path() /
                 ("orvic_scrollbar_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(m_folder);
    }
    return m_folder.wstring() + L"/";
  }
  // A PNG of one colour (RGBA) in the test's folder.
  void WriteImage(const std::wstring& name, int width, int height, std::uint32_t rgba) {
    RgbaPixels pixels = FilledPixels(width, height, rgba);
    std::ofstream(std::filesystem::path(Folder() + name), std::ios::binary) << EncodePng(pixels, true);
  }
  // The Normal images of every part, 16 x 16 buttons and pieces of one colour per part.
  void WritePartImages() {
    WriteImage(L"PreButton_Normal.png", 16, 16, kScrollBarPreRgba);
    WriteImage(L"NextButton_Normal.png", 16, 16, kScrollBarNextRgba);
    for (const wchar_t* piece : {L"First", L"Center", L"Last"}) {
      WriteImage(std::wstring(L"SlippedChannel_Normal_") + piece + L".png", 16, 16, kScrollBarChannelRgba);
      WriteImage(std::wstring(L"UnslippedChannel_Normal_") + piece + L".png", 16, 16, kScrollBarChannelRgba);
      WriteImage(std::wstring(L"Thumb_Normal_") + piece + L".png", 16, 16, kScrollBarThumbRgba);
    }
  }
  // A bar of path-form images over the written pictures.
  int MakeImageBar(const Properties& more, const wchar_t* name = L"Bar") {
    WritePartImages();
    m_path = Folder();
    Properties texts = {{L"ScrollBarImagePath", m_path.c_str()}, {L"ScrollBarImagePostfixName", L"png"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return MakeBar(texts, name);
  }

  int m_root = 0;
  IComponent* m_registryDouble = nullptr;
  ScrollBarPartLibrary m_parts;
  RecordingCursorFactory m_cursors;
  RecordingUIAudio m_audio;
  ScriptObjectArg m_object = Orvic::MakeScriptObjectArg(static_cast<Orvic::IUILib*>(&m_parts), "Orvic::IUILib");
  Orvic::LibraryContext m_context{.uiLib = &m_parts,
                                  .nodeTree = nullptr,
                                  .controlManager = nullptr,
                                  .cursorFactory = &m_cursors,
                                  .uiAudio = &m_audio,
                                  .scriptObject = &m_object};
  std::filesystem::path m_folder;
  std::wstring m_path;
};

}  // namespace OrvicTest
