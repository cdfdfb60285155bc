// The UI audio configuration (component 0x100000c, one per UI library): decides which sound
// plays when a control fires an event and hands its id to the host's sound player.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

struct IControlManager;

constexpr std::uint32_t kUIAudioId = 0x100000c;

struct IUIAudio : IComponent {
  static constexpr std::uint32_t kComponentId = kUIAudioId;

  // 9. Plays the sound of a control's event number (0..127); nothing for other numbers.
  virtual void PlaySound(int controlId, int eventNumber) = 0;
  // 10. Sets the control manager through which controls are found; answers the same pointer.
  virtual IControlManager* SetControlManager(IControlManager* manager) = 0;
  // 11. Sets a control's own sound for an event number, replacing an earlier one.
  virtual void SetControlSound(int controlId, int eventNumber, int soundId) = 0;
  // 12. Switches the sounds of the control's type off for the control.
  virtual void DisableDefaultSound(int controlId) = 0;
  // 13. Switches the sounds of the control's type on again for the control.
  virtual void EnableDefaultSound(int controlId) = 0;

 protected:
  ~IUIAudio() = default;
};
