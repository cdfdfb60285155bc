/*
 * Appends each request to a list under a mutex instead of sounding it; GetPlayed returns a copy,
 * so later requests or Clear do not change what the caller holds.
 */
#include "share/CRecordingSoundPlayer.h"

namespace Orvic::Host {

void CRecordingSoundPlayer::PlaySoundId(int soundId) {
  std::lock_guard lock(m_mutex);
  m_played.push_back(PlayedSound{false, soundId, {}});
}

void CRecordingSoundPlayer::Play(const wchar_t* name) {
  std::lock_guard lock(m_mutex);
  m_played.push_back(PlayedSound{true, 0, name ? name : L""});
}

std::vector<PlayedSound> CRecordingSoundPlayer::GetPlayed() const {
  std::lock_guard lock(m_mutex);
  return m_played;
}

void CRecordingSoundPlayer::Clear() {
  std::lock_guard lock(m_mutex);
  m_played.clear();
}

}  // namespace Orvic::Host
