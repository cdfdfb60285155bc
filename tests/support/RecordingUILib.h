// A UI library for tests of the control cores: keeps the hooks registered per control id (and
// for the library, id -1) in order, hands out a settable cursor position, audio configuration,
// scene and element host, and writes every hook change down ("AddHook(3)", "RemoveHook(-1)").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/IUILib.h"

namespace OrvicTest {

class RecordingUILib final : public TStandInComponent<Orvic::IUILib> {
 public:
  RecordingUILib() : TStandInComponent<Orvic::IUILib>(kUILibId) {}

  // Not used by the cores: each answers 0 and does nothing.
  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override;
  int SetControlProperty(int id, IPropertySet* bag) override;
  void GetControlName(int id, wchar_t* buffer, int count) override;
  int FindControlByPath(const wchar_t* path, int parentId) override;
  void BeginRootUpdate() override;
  void EndRootUpdate() override;
  void clearall() override;
  IControl* GetControl(int id) override;
  // FALSE for a null hook or one already registered for the id.
  BOOL AddHook(int id, IControlEventSink* hook) override;
  // Removes the first registration; FALSE when absent.
  BOOL RemoveHook(int id, IControlEventSink* hook) override;
  void GetLibrarySceneAndHost(IScene** scene, IElementHost** host) override;
  void GetCursorPosition(POINT* out) override;
  IUIAudio* GetAudioConfig() override;
  float GetHeightRatio() override { return m_heightRatio; }
  float GetScale() override { return m_scale; }

  void SetCursorPosition(POINT screen) { m_cursor = screen; }
  void SetScaleFactors(float heightRatio, float scale) {
    m_heightRatio = heightRatio;
    m_scale = scale;
  }
  void SetAudioConfig(IUIAudio* audio) { m_audio = audio; }
  IMessageSink* GetMessageSink() override { return m_sink; }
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
  IScene* m_scene = nullptr;
  IElementHost* m_host = nullptr;
  IMessageSink* m_sink = nullptr;
};

}  // namespace OrvicTest
