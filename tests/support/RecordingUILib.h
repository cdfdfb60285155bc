// A UI library for tests of the control cores: keeps the hooks registered per control id (and
// for the library, id -1) in order (a null hook clears the id's, as the library does), hands
// out a settable cursor position, user value, audio configuration, scene and element host and, once given
// a control manager, its controls, and writes every hook change down ("AddHook(3)",
// "RemoveHook(-1)").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "NullUILib.h"
#include "orvic/IControlManager.h"

namespace OrvicTest {

class RecordingUILib final : public NullUILib {
 public:
  RecordingUILib() = default;

  // FALSE for a null hook (which clears the id's hooks) or one already registered for the id.
  BOOL AddHook(int id, IControlEventSink* hook) override;
  // Removes the first registration; FALSE when absent.
  BOOL RemoveHook(int id, IControlEventSink* hook) override;
  void GetScene(IScene** scene, IElementHost** host) override;
  // The position SetCursorPosition set; FALSE for a null out.
  BOOL GetCursorScreenPos(POINT* out) override;
  IUIAudio* GetUIAudio() override;
  // The control of the manager SetControlManager named; null before.
  IControl* GetControl(int id) override;
  // The manager is read through the pointer at every call (a fixture sets it in its SetUp).
  void SetControlManager(IControlManager** manager) { m_ppManager = manager; }
  // The configuration SetUIConfig gave (none until then); not owned.
  IUIConfig* GetUIConfig() override { return m_config; }
  float GetHeightRatio() override { return m_heightRatio; }
  float GetScale() override { return m_scale; }

  void SetCursorPosition(POINT screen) { m_cursor = screen; }
  void SetScaleFactors(float heightRatio, float scale) {
    m_heightRatio = heightRatio;
    m_scale = scale;
  }
  void SetAudioConfig(IUIAudio* audio) { m_audio = audio; }
  void SetUIConfig(IUIConfig* config) { m_config = config; }
  IMessageSink* GetMessageSink() override { return m_sink; }
  // The host's value, kept as the library keeps it (0 until set).
  void SetUserData(INT_PTR value) override { m_userData = value; }
  INT_PTR GetUserData() override { return m_userData; }
  void SetMessageSink(IMessageSink* sink) { m_sink = sink; }
  void SetSceneAndHost(IScene* scene, IElementHost* host) {
    m_scene = scene;
    m_host = host;
  }
  // The hooks registered for an id, in registration order.
  std::vector<IControlEventSink*> HooksFor(int id) const;
  // Hands the set to every library hook (id -1), as the library does at the end of a restore;
  // hooks may change the registrations meanwhile.
  void DispatchLibraryEvent(IPropertySet* set);
  const std::vector<std::string>& HookChanges() const { return m_hookChanges; }
  void ClearHookChanges() { m_hookChanges.clear(); }

 private:
  std::map<int, std::vector<IControlEventSink*>> m_hooks;
  std::vector<std::string> m_hookChanges;
  POINT m_cursor{};
  float m_heightRatio = 1.0f;
  float m_scale = 1.0f;
  IUIAudio* m_audio = nullptr;
  IUIConfig* m_config = nullptr;
  IScene* m_scene = nullptr;
  IElementHost* m_host = nullptr;
  IMessageSink* m_sink = nullptr;
  IControlManager** m_ppManager = nullptr;
  INT_PTR m_userData = 0;
};

}  // namespace OrvicTest
