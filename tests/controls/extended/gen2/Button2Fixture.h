// What the tests of the second-generation button share: a windowed container root from a layout
// (the product's tree, manager, creator and registry, painted headless), the library context
// record the button takes from its creation set, and recording cursor, audio and hook doubles.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/extended/gen2/Button2Keys.h"
#include "controls/extended/gen2/CTButton2Ctrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/LibraryContext.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "host/imaging/ImageFixtures.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IButton.h"
#include "platform/WindowConstants.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIAudio.h"
#include "support/TestServices.h"

namespace OrvicTest {

// The pictures as the layered window shows them (0xAARRGGBB).
inline constexpr std::uint32_t kButton2RootColor = 0xFF4040FFu;
inline constexpr std::uint32_t kButton2White = 0xFFFFFFFFu;

inline bool Button2Among(std::span<const std::uint32_t> ids, std::uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

inline LPARAM Button2Point(int x, int y) {
  return static_cast<LPARAM>((static_cast<unsigned>(y & 0xFFFF) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
}

class Button2Test : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    // The tree and the manager exist once the base fixture has set up.
    m_context.nodeTree = m_tree;
    m_context.controlManager = m_manager;
    // Real images: the imaging module decodes them and the canvas module draws them. A test may
    // put a property registry of its own in front.
    m_extraRoute = [this](std::uint32_t id) -> IComponent* {
      if (id == kUIPropertyId && m_registryDouble != nullptr) return m_registryDouble;
      if (Button2Among(Orvic::Host::ImagingModuleIds(), id)) return Orvic::Host::CreateImagingModuleComponent(id);
      if (Button2Among(Orvic::Host::CanvasModuleIds(), id)) return Orvic::Host::CreateCanvasModuleComponent(id);
      return nullptr;
    };
    m_root = MakeRoot({{L"Background", L"COLOR:RGB:64,64,255;"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
    Logger().Clear();
  }
  void TearDown() override {
    for (const auto& [id, key] : m_listening) {
      if (auto* button = Button2(id)) button->RemoveEventListener(key, &m_events);
    }
    ControlLayoutTest::TearDown();
    if (!m_folder.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(m_folder, ignored);
    }
  }

  // A second-generation button under the root (or under parent) from property texts, with the
  // library context in its creation set; the creation message follows, as the library sends it.
  int MakeButton(const Properties& more = {}, const wchar_t* name = L"Ok", int parent = 0) {
    Properties texts = {{L"XOffset", L"20"}, {L"YOffset", L"10"}, {L"Width", L"100"}, {L"Height", L"40"}};
    texts.insert(texts.end(), more.begin(), more.end());
    const int parentId = parent != 0 ? parent : m_root;
    const int id = CreateControl(Orvic::kButton2CtrlId, name, Control(parentId), texts, [&](IPropertySet* set) {
      set->SetDWord(Orvic::kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
      set->SetInt(Orvic::kServiceKeyParentId, parentId);
      set->SetString(Orvic::kServiceKeyControlName, name);
    });
    if (id != 0) Send(id, plat::WM_CREATE);
    return id;
  }
  Orvic::CTButton2Ctrl* Button2(int id) { return dynamic_cast<Orvic::CTButton2Ctrl*>(Control(id)); }
  // Answers whether the button handled the message.
  LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, id);
  }
  void Listen(int id, std::uint32_t key) {
    if (Button2(id)->AddEventListener(key, &m_events) != 0) m_listening.emplace_back(id, key);
  }
  std::vector<std::uint32_t> Heard() const {
    std::vector<std::uint32_t> keys;
    for (const auto& heard : m_events.heard) keys.push_back(heard.eventKey);
    return keys;
  }
  std::vector<RecordedScriptCall> CallsTo(const std::string& name) {
    return DefaultRecordingScriptHost().GetCallsTo(name);
  }
  std::uint32_t ShownAt(int x, int y) {
    const auto capture = Present(WindowOf(m_root));
    return capture.has_value() ? Pixel(*capture, x, y) : 0;
  }
  // Writes a PNG of columns of colours (RGBA, one entry per column range) into the test's own
  // folder; its absolute path.
  std::wstring WriteStrip(const char* name, int height, const std::vector<std::pair<int, std::uint32_t>>& columns) {
    if (m_folder.empty()) {
      m_folder = std::filesystem::temp_directory_path() /
                 ("orvic_button2_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(m_folder);
    }
    int width = 0;
    for (const auto& column : columns) width += column.first;
    RgbaPixels pixels = FilledPixels(width, height, 0);
    int x0 = 0;
    for (const auto& [count, rgba] : columns) {
      for (int x = x0; x < x0 + count; ++x) {
        for (int y = 0; y < height; ++y) {
          std::uint8_t* at = pixels.At(x, y);
          at[0] = static_cast<std::uint8_t>(rgba >> 24);
          at[1] = static_cast<std::uint8_t>(rgba >> 16);
          at[2] = static_cast<std::uint8_t>(rgba >> 8);
          at[3] = static_cast<std::uint8_t>(rgba);
        }
      }
      x0 += count;
    }
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path, std::ios::binary) << EncodePng(pixels, true);
    return path.wstring();
  }

  int m_root = 0;
  IComponent* m_registryDouble = nullptr;
  RecordingCursorFactory m_cursors;
  RecordingUIAudio m_audio;
  ScriptObjectArg m_object = Orvic::MakeScriptObjectArg(static_cast<Orvic::IUILib*>(&m_library), "Orvic::IUILib");
  Orvic::LibraryContext m_context{.uiLib = &m_library,
                                  .nodeTree = nullptr,
                                  .controlManager = nullptr,
                                  .cursorFactory = &m_cursors,
                                  .uiAudio = &m_audio,
                                  .scriptObject = &m_object};
  RecordingEventListener m_events;
  std::vector<std::pair<int, std::uint32_t>> m_listening;
  std::filesystem::path m_folder;
};

}  // namespace OrvicTest
