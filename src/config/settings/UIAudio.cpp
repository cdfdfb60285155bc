/*
 * Chooses the sound for a control's event and passes it to the host's sound player. PlaySound
 * looks first for a sound set on the control itself, then, unless the control's default is
 * switched off, for one belonging to its component type. The type sounds come from an XML file
 * that Load reads on the first request that finds a player. Both sources hold one map per event
 * number, keyed by control id or by type id. Nothing plays until SetControlManager has supplied a
 * manager.
 */
#include "config/settings/UIAudio.h"

#include <new>
#include <string>

#include "config/xml/XmlFieldReader.h"
#include "runtime/io/TextScan.h"
#include "orvic/IControl.h"
#include "orvic/IName2idParser.h"
#include "orvic/IUIConfig.h"
#include "orvic/IXmlParserFactory.h"
#include "orvic/SharedServices.h"
#include "runtime/services/SharedServiceLookup.h"

namespace Orvic {

namespace {

// Enters key := value unless the map holds the key already; without memory the entry is
// simply absent, as one the file never named.
void AddFirst(std::map<std::uint32_t, std::int32_t, std::less<>,
                       Orvic::ModuleStdAllocator<std::pair<const std::uint32_t, std::int32_t>>>& map,
              std::uint32_t key, std::int32_t value) noexcept {
  try {
    map.emplace(key, value);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

void UIAudio::Load() {
  // Set before anything can fail, so a missing factory or file is not tried again on each event.
  m_loaded = true;
  TOrvicPtr<IXmlParserFactory> parserFactory;
  TOrvicPtr<IName2idParser> name2id;
  if (!parserFactory) return;
  IXmlDocument* document = parserFactory->OpenXml(kAudioConfigFileId, L"", FALSE);
  if (document == nullptr) return;
  std::wstring component;
  std::wstring event;
  std::wstring sound;
  // With the cursor reset, the first lookup steps into the first top-level element.
  document->ResetCursor();
  Orvic::ForEachChildElement(*document, Orvic::kAudioEntryElement, [&](IXmlDocument& entry) {
    Orvic::ReadAttributeField(entry, Orvic::kAudioComponentAttribute, Orvic::kAudioFieldChars, component);
    Orvic::ReadAttributeField(entry, Orvic::kAudioEventAttribute, Orvic::kAudioFieldChars, event);
    Orvic::ReadAttributeField(entry, Orvic::kAudioSoundIdAttribute, Orvic::kAudioFieldChars, sound);
    const std::uint32_t typeId = name2id ? name2id->GetIdByName(component.c_str()) : 0;
    // A component name that doesn't resolve gives id 0, and its entry is dropped.
    if (typeId == 0 || !m_properties) return;
    // The event name is looked up within the selected class, so the selection must come first. It
    // is cleared straight after, before the range check can leave the lambda.
    m_properties->SelectClass(static_cast<std::int32_t>(typeId));
    const std::int32_t propertyId = m_properties->FindPropertyId(event.c_str());
    m_properties->ClearSelection();
    // Event numbers are offsets from kEventIdBase: a property id of kEventIdBase + 3 is event 3
    // and goes into the fourth map.
    const std::int32_t eventNumber = propertyId - static_cast<std::int32_t>(kEventIdBase);
    // "OnInit" (event 0) and ids outside the event range carry no sound.
    if (eventNumber < Orvic::kAudioFirstFileEvent || eventNumber >= Orvic::kAudioEventCount) return;
    // The first entry for a type and event wins; a later duplicate in the file is ignored.
    AddFirst(m_typeSounds[static_cast<std::size_t>(eventNumber)], typeId, Orvic::ParseDecimalInt32(sound));
  });
  parserFactory->ReleaseXml(document);
}

void UIAudio::PlaySound(int controlId, int eventNumber) {
  // Every event of every control asks; once the file is read, an event that no control and no
  // type has a sound for is answered before anything is looked up.
  if (m_loaded && !HasAnySound(eventNumber)) return;
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  ISharedServiceHost* host = GetSharedServiceHost();
  // Looked up before Load, so that a host without a player never causes the file to be read.
  ISoundPlayer* player = host != nullptr ? host->GetSoundPlayer() : nullptr;
  if (player == nullptr) return;
  if (!m_loaded) Load();
  // The event number is checked again because the early test above is skipped while the file is
  // unread, and the number is about to index the arrays.
  if (m_manager == nullptr || !IsEventNumber(eventNumber)) return;

  const SoundMap& own = m_controlSounds[static_cast<std::size_t>(eventNumber)];
  const auto found = own.find(static_cast<std::uint32_t>(controlId));
  std::int32_t soundId = 0;
  // A control's own sound plays even when its default sound is disabled; that switch affects only
  // the type lookup.
  if (found != own.end()) {
    soundId = found->second;
  } else if (m_defaultSoundOff.count(controlId) != 0 || !FindTypeSound(controlId, eventNumber, soundId)) {
    return;
  }
  player->PlaySoundId(soundId);
}

bool UIAudio::HasAnySound(int eventNumber) const {
  if (!IsEventNumber(eventNumber)) return false;
  const auto index = static_cast<std::size_t>(eventNumber);
  return !m_controlSounds[index].empty() || !m_typeSounds[index].empty();
}

// Relies on PlaySound having checked the manager and the event number. Leaves soundId untouched
// when it answers false.
bool UIAudio::FindTypeSound(int controlId, int eventNumber, std::int32_t& soundId) {
  IControl* control = m_manager->GetControl(controlId);
  if (control == nullptr) return false;
  std::uint32_t typeId = control->GetComponentId();
  const SoundMap& sounds = m_typeSounds[static_cast<std::size_t>(eventNumber)];
  auto found = sounds.find(typeId);
  if (found == sounds.end()) {
    // The control's exact type goes first, and only without an entry for it is the base type
    // tried. If a variant has no sound but its base has 7, the answer is 7. The fallback goes one
    // step and doesn't look for a base of the base.
    for (const Orvic::AudioVariantBase& pair : Orvic::kAudioVariantBases) {
      if (pair.variant != typeId) continue;
      found = sounds.find(pair.base);
      break;
    }
  }
  if (found == sounds.end()) return false;
  soundId = found->second;
  return true;
}

IControlManager* UIAudio::SetControlManager(IControlManager* manager) {
  // Passing null silences PlaySound until a manager is set again.
  m_manager = manager;
  return m_manager;
}

void UIAudio::SetControlSound(int controlId, int eventNumber, int soundId) {
  if (!IsEventNumber(eventNumber)) return;
  SoundMap& sounds = m_controlSounds[static_cast<std::size_t>(eventNumber)];
  try {
    // Unlike the file's entries, a later call replaces the earlier sound. Without memory for a new
    // entry the control falls back to its type's sound.
    sounds.insert_or_assign(static_cast<std::uint32_t>(controlId), soundId);
  } catch (const std::bad_alloc&) {
  }
}

void UIAudio::DisableDefaultSound(int controlId) {
  try {
    m_defaultSoundOff.insert(controlId);
  } catch (const std::bad_alloc&) {
  }
}

// Enabling a control that was never disabled changes nothing.
void UIAudio::EnableDefaultSound(int controlId) { m_defaultSoundOff.erase(controlId); }

}  // namespace Orvic
