// The UI audio configuration (component 0x100000c, a new one per UI library): which sound
// plays when a control fires an event. Sounds come per control type and event from the audio
// configuration file, read once on the first PlaySound; controls may add their own sounds and
// switch their type's sounds off. The sound id goes to the host's sound player.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "config/xml/XmlName.h"
#include "orvic/IControlManager.h"
#include "orvic/IUIAudio.h"
#include "orvic/IUIProperty.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {
// Elements and attributes of the audio configuration file.
constexpr XmlName kAudioEntryElement = MakeXmlName<"UIAudio">();
constexpr XmlName kAudioComponentAttribute = MakeXmlName<"Component">();
constexpr XmlName kAudioEventAttribute = MakeXmlName<"Event">();
constexpr XmlName kAudioSoundIdAttribute = MakeXmlName<"SoundID">();
// Characters of the buffers each attribute is read into, terminator included.
constexpr int kAudioFieldChars = 260;
// Event numbers the configuration holds sounds for.
constexpr int kAudioEventCount = 128;
// Event property ids are kEventIdBase (orvic/IUIProperty.h) plus the event number; the file may
// name events 1 to 127.
constexpr std::int32_t kAudioFirstFileEvent = 1;

// Windowed and windowless variants of a control type share the sounds of their base type.
struct AudioVariantBase {
  std::uint32_t variant;
  std::uint32_t base;
};
constexpr AudioVariantBase kAudioVariantBases[] = {{388, 368}, {417, 345}, {418, 364},
                                                   {829, 289}, {1055, 1053}, {1062, 415}};

class UIAudio final : public TComponentImpl<IUIAudio, kUIAudioId> {
 public:
  UIAudio() = default;
  ~UIAudio() override = default;
  UIAudio(const UIAudio&) = delete;
  UIAudio& operator=(const UIAudio&) = delete;

  void PlaySound(int controlId, int eventNumber) override;
  IControlManager* SetControlManager(IControlManager* manager) override;
  void SetControlSound(int controlId, int eventNumber, int soundId) override;
  void DisableDefaultSound(int controlId) override;
  void EnableDefaultSound(int controlId) override;

  // Whether the configuration file has been read (or its reading failed).
  bool IsLoaded() const { return m_loaded; }

 private:
  using SoundMap = std::map<std::uint32_t, std::int32_t, std::less<>,
                            Orvic::ModuleStdAllocator<std::pair<const std::uint32_t, std::int32_t>>>;
  using ControlSet = std::set<std::int32_t, std::less<>, Orvic::ModuleStdAllocator<std::int32_t>>;

  // Reads the configuration file's entries into the type sounds; marks the file loaded in
  // every case.
  void Load();
  // Whether a control or a type has a sound for the event.
  bool HasAnySound(int eventNumber) const;
  // The sound of the control's type (or of its base type) for the event; false when none.
  bool FindTypeSound(int controlId, int eventNumber, std::int32_t& soundId);
  static bool IsEventNumber(int eventNumber) { return eventNumber >= 0 && eventNumber < Orvic::kAudioEventCount; }

  TraceContext m_trace{kUIAudioId};
  bool m_loaded = false;
  IControlManager* m_manager = nullptr;
  TOrvicPtr<IUIProperty> m_properties;
  std::array<SoundMap, Orvic::kAudioEventCount> m_typeSounds;
  std::array<SoundMap, Orvic::kAudioEventCount> m_controlSounds;
  ControlSet m_defaultSoundOff;
};

}  // namespace Orvic
