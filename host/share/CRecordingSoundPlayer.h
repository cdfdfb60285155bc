// The host's sound player: plays nothing, records what it was asked to play.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "orvic/SharedServices.h"

namespace Orvic::Host {

struct PlayedSound {
  bool byName = false;  // Play (by name) rather than PlaySoundId
  int soundId = 0;      // PlaySoundId
  std::wstring name;    // Play; a null name is recorded as empty
};

class CRecordingSoundPlayer final : public ISoundPlayer {
 public:
  // Records the id.
  void PlaySoundId(int soundId) override;
  // Records the name.
  void Play(const wchar_t* name) override;

  // Everything asked for so far, oldest first.
  std::vector<PlayedSound> GetPlayed() const;
  void Clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<PlayedSound> m_played;
};

}  // namespace Orvic::Host
