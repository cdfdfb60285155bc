// A UI audio configuration for tests: records every PlaySound request (and notes it in a shared
// journal as "PlaySound(id,event)").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CallJournal.h"
#include "StandInComponent.h"
#include "orvic/IUIAudio.h"

namespace OrvicTest {

class RecordingUIAudio final : public TStandInComponent<IUIAudio> {
 public:
  RecordingUIAudio() : TStandInComponent<IUIAudio>(kUIAudioId) {}

  void PlaySound(int controlId, int eventNumber) override {
    played.emplace_back(controlId, eventNumber);
    OrvicTest::Note(journal, "PlaySound(" + std::to_string(controlId) + "," + std::to_string(eventNumber) + ")");
  }
  IControlManager* SetControlManager(IControlManager* manager) override { return manager; }
  void SetControlSound(int, int, int) override {}
  void DisableDefaultSound(int) override {}
  void EnableDefaultSound(int) override {}

  // (control id, event number) of every request, oldest first.
  std::vector<std::pair<int, int>> played;
  CallJournal* journal = nullptr;
};

}  // namespace OrvicTest
