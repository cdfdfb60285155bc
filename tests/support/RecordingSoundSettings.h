// An audio configuration for tests of the common properties: records the per-control sound
// settings a core makes ("SetControlSound(3,5,77)", "DisableDefaultSound(3)").
#pragma once

#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/IUIAudio.h"

namespace OrvicTest {

// Appends each sound call to calls as text, with the arguments in parameter order, separated by
// commas without spaces. Nothing is played and no setting is kept, so a disable followed by an
// enable simply leaves two lines.
class RecordingSoundSettings final : public TStandInComponent<IUIAudio> {
 public:
  RecordingSoundSettings() : TStandInComponent<IUIAudio>(kUIAudioId) {}

  void PlaySound(int controlId, int eventNumber) override {
    calls.push_back("PlaySound(" + std::to_string(controlId) + "," + std::to_string(eventNumber) + ")");
  }
  // Hands back the manager it was given, not a previous one, and neither stores nor records it.
  IControlManager* SetControlManager(IControlManager* manager) override { return manager; }
  void SetControlSound(int controlId, int eventNumber, int soundId) override {
    calls.push_back("SetControlSound(" + std::to_string(controlId) + "," + std::to_string(eventNumber) + "," +
                    std::to_string(soundId) + ")");
  }
  void DisableDefaultSound(int controlId) override {
    calls.push_back("DisableDefaultSound(" + std::to_string(controlId) + ")");
  }
  void EnableDefaultSound(int controlId) override {
    calls.push_back("EnableDefaultSound(" + std::to_string(controlId) + ")");
  }

  // Grows until the test clears it.
  std::vector<std::string> calls;
};

}  // namespace OrvicTest
